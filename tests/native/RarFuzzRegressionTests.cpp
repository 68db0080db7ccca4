// RarFuzzRegressionTests.cpp — every input the fuzz runs found, replayed through the same harness.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fuzz/RarFuzzHarness.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

TEST(RarFuzzRegressions, EveryKeptInputRunsThroughCleanly) {
  int replayed = 0;
  for (const auto& item : std::filesystem::directory_iterator(RAR_FUZZ_REGRESSIONS_DIR)) {
    if (item.path().extension() == ".md") continue;
    SCOPED_TRACE(item.path().filename().string());
    const std::string bytes = test::TempFolder::ReadBytes(item.path().u16string());
    test::RunRarFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++replayed;
  }
  RecordProperty("replayed", replayed);
}

}  // namespace
}  // namespace zi
