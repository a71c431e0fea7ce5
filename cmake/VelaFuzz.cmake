# Fuzz targets: fuzz/fuzz_<name>.cpp, each with its seed inputs in fuzz/corpus/<name>/.
# With clang and VELA_FUZZ (preset "fuzz") they are libFuzzer programs. Otherwise each gets a small
# main that replays its corpus, and that replay runs as a test, so the targets never rot in a gcc build.
# The release build (VELA_BUILD_FUZZ_TARGETS off) has none. They need no SDL: vela_services is enough.
if(NOT VELA_BUILD_FUZZ_TARGETS AND NOT VELA_FUZZ)
  return()
endif()
file(GLOB fuzz_targets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/fuzz_*.cpp)
foreach(file ${fuzz_targets})
  get_filename_component(name ${file} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" corpus ${name})
  if(VELA_FUZZ)
    add_executable(${name} ${file} ${PROJECT_SOURCE_DIR}/fuzz/FuzzScratch.cpp)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${file} ${PROJECT_SOURCE_DIR}/fuzz/FuzzScratch.cpp ${PROJECT_SOURCE_DIR}/fuzz/FuzzReplay.cpp)
    if(VELA_BUILD_TESTS)
      add_test(NAME ${name}.corpus COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${corpus})
    endif()
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE vela_services)
endforeach()
