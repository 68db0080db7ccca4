// RarWriteFuzzTarget.cpp — the libFuzzer entry point over the RAR writer's encoder.
#include "tests/fuzz/RarWriteFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zi::test::RunRarWriteFuzzInput(data, size);
  return 0;
}
