#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Each fuzz target defines the libFuzzer entry point. With clang it links against libFuzzer; with
// any other compiler FuzzReplay.cpp supplies a main that feeds it the files of a corpus, so the
// targets still build and their seeds still run under the sanitizers in CI.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A scratch folder for one fuzzing process, emptied of what the last input left.
std::string fuzz_scratch_dir(const std::string& name);
