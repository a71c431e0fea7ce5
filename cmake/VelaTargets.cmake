# Layer libraries. Dependencies point downward only:
#   vela_core   = content + sim + run (no SDL)
#   vela_engine = engine (the only SDL user)
#   vela_game   = platform + services + view + ui

function(vela_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

vela_sources(CORE_SRC
  ${PROJECT_SOURCE_DIR}/src/content/*.cpp
  ${PROJECT_SOURCE_DIR}/src/sim/*.cpp
  ${PROJECT_SOURCE_DIR}/src/run/*.cpp)
add_library(vela_core STATIC ${CORE_SRC})
target_include_directories(vela_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
# Header-only stb for the balance plot's PNG; kept private so no SDL-free user needs it.
target_include_directories(vela_core SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(vela_core PUBLIC nlohmann_json::nlohmann_json fmt::fmt)
target_compile_definitions(vela_core PUBLIC VELA_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")

vela_sources(ENGINE_SRC ${PROJECT_SOURCE_DIR}/src/engine/*.cpp)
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
  # The shipped fonts are copied next to the programs, so a build runs without the system's copy.
  foreach(font ${VELA_FONT_FILES})
    get_filename_component(font_name ${font} NAME)
    configure_file(${font} ${PROJECT_BINARY_DIR}/fonts/${font_name} COPYONLY)
  endforeach()
  target_compile_definitions(vela_engine PRIVATE VELA_FONT_DIR="${PROJECT_BINARY_DIR}/fonts")
endif()

vela_sources(GAME_SRC
  ${PROJECT_SOURCE_DIR}/src/platform/*.cpp
  ${PROJECT_SOURCE_DIR}/src/services/*.cpp
  ${PROJECT_SOURCE_DIR}/src/view/*.cpp
  ${PROJECT_SOURCE_DIR}/src/ui/*.cpp)
if(GAME_SRC)
  add_library(vela_game STATIC ${GAME_SRC})
  target_link_libraries(vela_game PUBLIC vela_engine vela_core)
else()
  add_library(vela_game INTERFACE)
  target_link_libraries(vela_game INTERFACE vela_engine vela_core)
endif()

# The version the game shows comes from the project's version above.
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildVersion.hpp.in ${PROJECT_BINARY_DIR}/generated/BuildVersion.hpp @ONLY)
target_include_directories(vela_game PUBLIC ${PROJECT_BINARY_DIR}/generated)

# Programs.
vela_sources(SIM_APP_SRC ${PROJECT_SOURCE_DIR}/src/app/sim/*.cpp)
add_executable(vela-sim ${SIM_APP_SRC})
# The save and achievement services credit a profile after headless runs, as in the game.
target_link_libraries(vela-sim PRIVATE vela_game)

vela_sources(GAME_APP_SRC ${PROJECT_SOURCE_DIR}/src/app/game/*.cpp)
if(GAME_APP_SRC)
  add_executable(vela ${GAME_APP_SRC})
  target_link_libraries(vela PRIVATE vela_game)
endif()

# Tools: every folder under tools/ with C++ sources becomes the program vela-<folder>.
file(GLOB tool_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tools/*)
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

  vela_sources(TEST_SUPPORT_SRC ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  add_library(vela_test_support STATIC ${TEST_SUPPORT_SRC})
  target_include_directories(vela_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(vela_test_support PUBLIC vela_core GTest::gtest GTest::gtest_main)
  target_compile_definitions(vela_test_support PUBLIC VELA_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")

  vela_sources(CORE_TEST_SRC
    ${PROJECT_SOURCE_DIR}/tests/content/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/sim/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/run/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/app/*.cpp)
  add_executable(vela_core_tests ${CORE_TEST_SRC})
  target_link_libraries(vela_core_tests PRIVATE vela_test_support)
  add_dependencies(vela_core_tests vela-sim)
  target_compile_definitions(vela_core_tests PRIVATE VELA_SIM_EXE="$<TARGET_FILE:vela-sim>")
  gtest_discover_tests(vela_core_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

  vela_sources(GAME_TEST_SRC
    ${PROJECT_SOURCE_DIR}/tests/engine/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/services/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/view/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/*.cpp)
  if(GAME_TEST_SRC)
    add_executable(vela_game_tests ${GAME_TEST_SRC})
    target_link_libraries(vela_game_tests PRIVATE vela_game vela_test_support)
    if(TARGET vela)
      add_dependencies(vela_game_tests vela)
      target_compile_definitions(vela_game_tests PRIVATE VELA_GAME_EXE="$<TARGET_FILE:vela>")
    endif()
    gtest_discover_tests(vela_game_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endif()

  # Screen scripts: every tests/scripts/NAME.vela is played by `vela --script` as the test
  # script.NAME. A line "# vela: ARGS" adds options, "# exit: N" names the exit code expected (0),
  # "# then: FILE" plays FILE in a second start of the program on the same user folder.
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
      string(REPLACE "# vela: " "" script_args "${arg_lines}")
      string(REPLACE ";" " " script_args "${script_args}")
      set(expect 0)
      if(exit_lines)
        string(REPLACE "# exit: " "" expect "${exit_lines}")
      endif()
      add_test(NAME script.${name}
        COMMAND ${CMAKE_COMMAND} -DVELA=$<TARGET_FILE:vela> -DSCRIPT=${file}
          -DWORK=${PROJECT_BINARY_DIR}/scripts/${name} "-DARGS=${script_args}" -DEXPECT=${expect} ${then_arg}
          -P ${PROJECT_SOURCE_DIR}/cmake/RunScript.cmake)
      set_tests_properties(script.${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    endforeach()
  endif()
endif()

# Benchmarks: bench/bench_<name>.cpp each becomes a program; CTest never runs them.
find_package(benchmark QUIET)
if(VELA_BUILD_BENCH AND benchmark_FOUND)
  file(GLOB bench_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/bench_*.cpp)
  foreach(file ${bench_files})
    get_filename_component(name ${file} NAME_WE)
    add_executable(${name} ${file})
    target_link_libraries(${name} PRIVATE vela_game benchmark::benchmark)
  endforeach()
endif()
