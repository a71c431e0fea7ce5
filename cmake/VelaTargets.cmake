# Layer libraries. Dependencies point downward only:
#   vela_core     = content + sim + run: the rules (no SDL)
#   vela_tools    = tools: balance runs, the clear-rate plot, the run autopilot and its policy (no SDL)
#   vela_services = services + platform: saving, achievements, run credit, store backends (no SDL)
#   vela_engine   = engine (the only SDL user)
#   vela_game     = view + ui, and the services that need SDL (services/sdl, platform/sdl)
# Sources are globbed per folder, so a new class file never needs an edit here. A service that needs
# SDL goes in src/services/sdl/ (or src/platform/sdl/); every other service file is SDL-free and
# lands in vela_services, which does not even see SDL's headers.

function(vela_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Libraries that may be empty while a layer is still being written.
function(vela_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# The heavy third-party headers, compiled once per target instead of once per file.
set(VELA_PCH_HEADERS <nlohmann/json.hpp> <fmt/format.h>)
# A file that compiles a header-only library's implementation (STB_*_IMPLEMENTATION) is left out: the
# prefix header changes how gcc sees stb's SIMD paths at -O0.
function(vela_precompile target)
  get_target_property(type ${target} TYPE)
  if(VELA_PCH AND NOT type STREQUAL "INTERFACE_LIBRARY")
    target_precompile_headers(${target} PRIVATE ${VELA_PCH_HEADERS})
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      file(STRINGS ${source} implements REGEX "define STB_[A-Z_]+_IMPLEMENTATION" LIMIT_COUNT 1)
      if(implements)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endif()
endfunction()

vela_sources(CORE_SRC
  ${PROJECT_SOURCE_DIR}/src/content/*.cpp
  ${PROJECT_SOURCE_DIR}/src/sim/*.cpp
  ${PROJECT_SOURCE_DIR}/src/run/*.cpp)
add_library(vela_core STATIC ${CORE_SRC})
target_include_directories(vela_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vela_core PUBLIC nlohmann_json::nlohmann_json fmt::fmt)
vela_precompile(vela_core)

# The programs find their files next to them (ResourceRoot), so a build folder holds the shipped
# folders as links to the source tree: a fresh build runs, and the generators write into the tree.
if(NOT EMSCRIPTEN)
  foreach(dir data assets)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_BINARY_DIR}/${dir} SYMBOLIC)
  endforeach()
endif()

vela_sources(TOOLS_SRC ${PROJECT_SOURCE_DIR}/src/tools/*.cpp)
vela_library(vela_tools SOURCES ${TOOLS_SRC} LINK vela_core)
if(TOOLS_SRC)
  # Header-only stb for the balance plot's PNG; kept private so no user of the tools needs it.
  target_include_directories(vela_tools SYSTEM PRIVATE ${STB_INCLUDE_DIR})
  vela_precompile(vela_tools)
endif()

vela_sources(SERVICES_ALL_SRC
  ${PROJECT_SOURCE_DIR}/src/services/*.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
set(SERVICES_SRC ${SERVICES_ALL_SRC})
list(FILTER SERVICES_SRC EXCLUDE REGEX "/src/(services|platform)/sdl/")
set(SERVICES_SDL_SRC ${SERVICES_ALL_SRC})
list(FILTER SERVICES_SDL_SRC INCLUDE REGEX "/src/(services|platform)/sdl/")
vela_library(vela_services SOURCES ${SERVICES_SRC} LINK vela_core)
vela_precompile(vela_services)

vela_sources(ENGINE_SRC ${PROJECT_SOURCE_DIR}/src/engine/*.cpp)
# The page the browser build runs in; emscripten's headers only exist there.
if(NOT EMSCRIPTEN)
  list(FILTER ENGINE_SRC EXCLUDE REGEX "/src/engine/web/")
endif()
if(ENGINE_SRC)
  add_library(vela_engine STATIC ${ENGINE_SRC})
else()
  add_library(vela_engine INTERFACE)
endif()
target_include_directories(vela_engine SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(vela_engine INTERFACE vela_core SDL2::SDL2)
if(ENGINE_SRC)
  target_include_directories(vela_engine SYSTEM PRIVATE ${STB_INCLUDE_DIR})
  target_link_libraries(vela_engine PRIVATE vela_core SDL2::SDL2)
  vela_precompile(vela_engine)
  # The shipped fonts are copied next to the programs, so a build runs without the system's copy.
  foreach(font ${VELA_FONT_FILES})
    get_filename_component(font_name ${font} NAME)
    configure_file(${font} ${PROJECT_BINARY_DIR}/fonts/${font_name} COPYONLY)
  endforeach()
endif()

vela_sources(GAME_SRC
  ${PROJECT_SOURCE_DIR}/src/view/*.cpp
  ${PROJECT_SOURCE_DIR}/src/ui/*.cpp)
vela_library(vela_game SOURCES ${GAME_SRC} ${SERVICES_SDL_SRC} LINK vela_engine vela_services vela_core)
vela_precompile(vela_game)
# The licence notices the credits show are the copyright files of the packages we link and ship,
# copied beside the programs like the fonts (ResourceRoot::licenses_dir).
set(VELA_LICENSE_FILES
  sdl2=/usr/share/doc/libsdl2-dev/copyright
  stb=/usr/share/doc/libstb-dev/copyright
  nlohmann-json=/usr/share/doc/nlohmann-json3-dev/copyright
  fmt=/usr/share/doc/libfmt-dev/copyright
  dejavu=/usr/share/doc/fonts-dejavu-core/copyright)
foreach(entry ${VELA_LICENSE_FILES})
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 license_name)
  list(GET pair 1 license_file)
  if(EXISTS ${license_file})
    configure_file(${license_file} ${PROJECT_BINARY_DIR}/licenses/${license_name}.txt COPYONLY)
  else()
    message(WARNING "no licence file ${license_file}: the credits will say it is missing")
  endif()
endforeach()

# The version the game shows comes from the project's version above.
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildVersion.hpp.in ${PROJECT_BINARY_DIR}/generated/BuildVersion.hpp @ONLY)
target_include_directories(vela_game PUBLIC ${PROJECT_BINARY_DIR}/generated)

# Programs. The browser gets the game alone, as a page (cmake/VelaWeb.cmake).
if(NOT EMSCRIPTEN)
  vela_sources(SIM_APP_SRC ${PROJECT_SOURCE_DIR}/src/app/sim/*.cpp)
  add_executable(vela-sim ${SIM_APP_SRC})
  # The save and achievement services credit a profile after headless runs, as in the game; no SDL.
  target_link_libraries(vela-sim PRIVATE vela_tools vela_services)
  vela_precompile(vela-sim)
endif()

vela_sources(GAME_APP_SRC ${PROJECT_SOURCE_DIR}/src/app/game/*.cpp)
if(GAME_APP_SRC)
  add_executable(vela ${GAME_APP_SRC})
  # The run policy takes the run decisions of `vela --policy`.
  target_link_libraries(vela PRIVATE vela_game vela_tools)
  if(EMSCRIPTEN)
    vela_web_page(vela)
  endif()
endif()

# Tools: every folder under tools/ with C++ sources becomes the program vela-<folder>.
set(tool_dirs "")
if(NOT EMSCRIPTEN)
  file(GLOB tool_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tools/*)
endif()
foreach(dir ${tool_dirs})
  if(IS_DIRECTORY ${dir})
    vela_sources(tool_src ${dir}/*.cpp)
    if(tool_src)
      get_filename_component(tool_name ${dir} NAME)
      add_executable(vela-${tool_name} ${tool_src})
      target_include_directories(vela-${tool_name} SYSTEM PRIVATE ${STB_INCLUDE_DIR})
      # Generators write their pictures with the engine's PNG writer.
      target_link_libraries(vela-${tool_name} PRIVATE vela_engine)
    endif()
  endif()
endforeach()

if(VELA_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)

  # Tests that take seconds, not milliseconds: CTest label "slow", so `ctest -LE slow` is the quick
  # loop. One gtest filter per suite binary (gtest syntax: patterns joined by ':').
  set(VELA_SLOW_CORE_TESTS "")
  set(VELA_SLOW_GAME_TESTS "")
  include(${PROJECT_SOURCE_DIR}/tests/SlowTests.cmake OPTIONAL)

  # Registers a test binary's cases, the slow ones with the label "slow".
  function(vela_discover_tests target slow)
    cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
    set(props "")
    if(ARG_ENVIRONMENT)
      set(props ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    if(slow)
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${slow}"
        PROPERTIES LABELS quick ${props})
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${slow}"
        PROPERTIES LABELS slow ${props})
    else()
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS quick ${props})
    endif()
  endfunction()

  # tests/support/sdl holds what only the game's tests use (the view and the screens).
  vela_sources(TEST_SUPPORT_SRC ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  list(FILTER TEST_SUPPORT_SRC EXCLUDE REGEX "/tests/support/sdl/")
  add_library(vela_test_support STATIC ${TEST_SUPPORT_SRC})
  target_include_directories(vela_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  # gtest_main is not linked: the support library's own main installs the strict log sink first.
  target_link_libraries(vela_test_support PUBLIC vela_tools GTest::gtest)
  target_compile_definitions(vela_test_support PUBLIC VELA_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VELA_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  vela_precompile(vela_test_support)

  # Everything without SDL in one binary: rules, tools, services and the vela-sim commands. The
  # services that need SDL (tests/services/sdl, tests/platform/sdl) are tested with the game.
  vela_sources(CORE_TEST_SRC
    ${PROJECT_SOURCE_DIR}/tests/content/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/sim/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/run/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/tools/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/services/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/app/*.cpp)
  list(FILTER CORE_TEST_SRC EXCLUDE REGEX "/tests/(services|platform)/sdl/")
  add_executable(vela_core_tests ${CORE_TEST_SRC})
  target_link_libraries(vela_core_tests PRIVATE vela_test_support vela_tools vela_services)
  add_dependencies(vela_core_tests vela-sim)
  target_compile_definitions(vela_core_tests PRIVATE VELA_SIM_EXE="$<TARGET_FILE:vela-sim>")
  vela_precompile(vela_core_tests)
  vela_discover_tests(vela_core_tests "${VELA_SLOW_CORE_TESTS}")

  vela_sources(GAME_TEST_SRC
    ${PROJECT_SOURCE_DIR}/tests/engine/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/services/sdl/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform/sdl/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/sdl/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/*.cpp)
  if(GAME_TEST_SRC)
    add_executable(vela_game_tests ${GAME_TEST_SRC})
    target_link_libraries(vela_game_tests PRIVATE vela_game vela_test_support)
    if(TARGET vela)
      add_dependencies(vela_game_tests vela)
      target_compile_definitions(vela_game_tests PRIVATE VELA_GAME_EXE="$<TARGET_FILE:vela>")
    endif()
    vela_precompile(vela_game_tests)
    vela_discover_tests(vela_game_tests "${VELA_SLOW_GAME_TESTS}"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endif()

  # Screen scripts: every tests/scripts/NAME.vela is played by `vela --script` as the test
  # script.NAME. A line "# vela: ARGS" adds options, "# exit: N" names the exit code expected (0),
  # "# then: FILE" plays FILE in a second start of the program on the same user folder.
  # "# user: DIR" starts it with a copy of that folder (under tests/scripts) as its user folder.
  file(GLOB script_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scripts/*.vela)
  if(TARGET vela)
    foreach(file ${script_files})
      get_filename_component(name ${file} NAME_WE)
      file(STRINGS ${file} arg_lines REGEX "^# vela: ")
      file(STRINGS ${file} exit_lines REGEX "^# exit: ")
      file(STRINGS ${file} then_lines REGEX "^# then: ")
      set(then_arg "")
      if(then_lines)
        string(REPLACE "# then: " "" then_file "${then_lines}")
        set(then_arg "-DTHEN=${PROJECT_SOURCE_DIR}/tests/scripts/${then_file}")
      endif()
      file(STRINGS ${file} user_lines REGEX "^# user: ")
      set(user "")
      if(user_lines)
        string(REPLACE "# user: " "${PROJECT_SOURCE_DIR}/tests/scripts/" user "${user_lines}")
      endif()
      file(STRINGS ${file} sim_lines REGEX "^# sim: ")
      set(sim_arg "")
      if(sim_lines)
        string(REPLACE "# sim: " "" sim_args "${sim_lines}")
        set(sim_arg "-DVELA_SIM=$<TARGET_FILE:vela-sim>" "-DSIM_ARGS=${sim_args}")
      endif()
      string(REPLACE "# vela: " "" script_args "${arg_lines}")
      string(REPLACE ";" " " script_args "${script_args}")
      set(expect 0)
      if(exit_lines)
        string(REPLACE "# exit: " "" expect "${exit_lines}")
      endif()
      add_test(NAME script.${name}
        COMMAND ${CMAKE_COMMAND} -DVELA=$<TARGET_FILE:vela> -DSCRIPT=${file}
          -DWORK=${PROJECT_BINARY_DIR}/scripts/${name} "-DARGS=${script_args}" -DEXPECT=${expect} ${then_arg} "-DUSER_DIR=${user}"
          ${sim_arg}
          -P ${PROJECT_SOURCE_DIR}/cmake/RunScript.cmake)
      set_tests_properties(script.${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    endforeach()
    # The installed game, run from elsewhere (cmake/InstallCheck.cmake).
    add_test(NAME install.runs_from_prefix
      COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DWORK=${PROJECT_BINARY_DIR}/install-check
        -DSCRIPT=${PROJECT_SOURCE_DIR}/tests/scripts/run_to_tally.vela -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
    set_tests_properties(install.runs_from_prefix PROPERTIES LABELS slow
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endif()
endif()

# Benchmarks: bench/bench_<name>.cpp each becomes a program; CTest never runs them.
if(VELA_BUILD_BENCH)
  find_package(benchmark QUIET)
endif()
if(VELA_BUILD_BENCH AND benchmark_FOUND)
  file(GLOB bench_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/bench_*.cpp)
  foreach(file ${bench_files})
    get_filename_component(name ${file} NAME_WE)
    add_executable(${name} ${file})
    target_link_libraries(${name} PRIVATE vela_game vela_tools benchmark::benchmark)
  endforeach()
endif()
