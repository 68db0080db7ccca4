// RarFuzzHarness.h — one fuzz input through the library's whole call sequence.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi::test {

// Writes the bytes to a scratch file, then opens, lists, tests and extracts
// every entry through the exported interface in each open mode. Returns
// normally whatever the bytes hold; any crash, hang or leak is a fault, and so
// is a file written outside the destination or a link made (it aborts).
void RunRarFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace zi::test
