// RarFuzzTarget.cpp — the libFuzzer entry point over the RAR reader.
#include "tests/fuzz/RarFuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zi::test::RunRarFuzzInput(data, size);
  return 0;
}
