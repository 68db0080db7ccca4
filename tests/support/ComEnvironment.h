// ComEnvironment.h — COM, apartment-threaded, for the whole of a Windows test program.
#pragma once

#include <gtest/gtest.h>
#include <objbase.h>

namespace zi::test {

class ComEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { CoUninitialize(); }
};

// Include in one source file of a test program.
inline const auto* const kComEnvironment = ::testing::AddGlobalTestEnvironment(new ComEnvironment);

}  // namespace zi::test
