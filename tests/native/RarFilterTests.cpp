// RarFilterTests.cpp — the RAR 2.9 standard filters on hand-computed blocks, and their register checks.
#include <gtest/gtest.h>

#include <vector>

#include "unrar/decode/rar29/StandardFilters.h"

namespace zi::unrar {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct FilterCase {
  const char* what;
  StandardFilter filter;
  Bytes block;
  FilterRegisters registers;  // [4] is set to the block's size where it is 0
  Bytes expected;
};

std::optional<Bytes> Apply(const FilterCase& c) {
  std::vector<std::uint8_t> memory(kFilterMemorySize + kFilterMemorySlack);
  std::copy(c.block.begin(), c.block.end(), memory.begin());
  FilterRegisters r = c.registers;
  if (r[4] == 0) r[4] = static_cast<std::uint32_t>(c.block.size());
  const auto out = RunFilter(c.filter, r, memory);
  if (!out) return std::nullopt;
  return Bytes(out->begin(), out->end());
}

// Itanium bundle, template 0x10 (only slot 2 holds a branch), opcode 5, 20-bit target at bit 100.
Bytes ItaniumBundle(std::uint32_t target) {
  Bytes b(22, 0);
  b[0] = 0x10;
  const auto put = [&](unsigned bit, std::uint32_t value, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
      if (value & (1u << i)) b[(bit + i) / 8] |= static_cast<std::uint8_t>(1u << ((bit + i) % 8));
    }
  };
  put(87 + 37, 5, 4);
  put(87 + 13, target, 20);
  return b;
}

TEST(Rar29Filters, UndoTheArchiversTransforms) {
  const FilterCase cases[] = {
      // An absolute call target becomes relative to the byte after the opcode, counted from the file's start.
      {"call",
       StandardFilter::E8,
       {0xE8, 0x05, 0x10, 0, 0, 0x90, 0x90, 0x90},
       {0, 0, 0, 0, 0, 0, 0x100},
       {0xE8, 0x04, 0x0F, 0, 0, 0x90, 0x90, 0x90}},
      // A negative target that stays negative after adding the offset is left alone; one that does not wraps up.
      {"negative",
       StandardFilter::E8,
       {0xE8, 0xFF, 0xFF, 0xFF, 0xFF, 0x90},
       {0, 0, 0, 0, 0, 0, 0x10},
       {0xE8, 0xFF, 0xFF, 0xFF, 0x00, 0x90}},
      {"jumps are not calls", StandardFilter::E8, {0xE9, 0x05, 0, 0, 0, 0x90}, {}, {0xE9, 0x05, 0, 0, 0, 0x90}},
      {"jump", StandardFilter::E8E9, {0xE9, 0x05, 0, 0, 0, 0x90}, {}, {0xE9, 0x04, 0, 0, 0, 0x90}},
      {"no call in the last four bytes", StandardFilter::E8, {0x90, 0xE8, 0x05, 0, 0}, {}, {0x90, 0xE8, 0x05, 0, 0}},
      {"branch", StandardFilter::Itanium, ItaniumBundle(0x12345), {0, 0, 0, 0, 0, 0, 0x20}, ItaniumBundle(0x12343)},
      {"delta", StandardFilter::Delta, {0xFF, 0xFF, 0xFE, 0xFE}, {2}, {1, 2, 2, 4}},
      {"rgb", StandardFilter::Rgb, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {9, 0}, {2, 1, 2, 4, 2, 4}},
      {"silence", StandardFilter::Audio, Bytes(8, 0), {2}, Bytes(8, 0)},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Bytes> out = Apply(c);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, c.expected);
  }
}

TEST(Rar29Filters, RefuseRegistersOutsideTheirRange) {
  const std::uint32_t tooLong = kFilterMemorySize / 2 + 1;
  const FilterCase cases[] = {
      {"x86 block shorter than an address", StandardFilter::E8, {0xE8, 0, 0}, {}, {}},
      {"itanium block shorter than a bundle", StandardFilter::Itanium, Bytes(20, 0), {}, {}},
      {"no channels", StandardFilter::Delta, Bytes(4, 0), {0}, {}},
      {"delta result beyond the memory", StandardFilter::Delta, Bytes(4, 0), {1, 0, 0, 0, tooLong}, {}},
      {"rgb row wider than the block", StandardFilter::Rgb, Bytes(6, 0), {12, 0}, {}},
      {"rgb stride below a pixel", StandardFilter::Rgb, Bytes(6, 0), {2, 0}, {}},
      {"red position past the pixel", StandardFilter::Rgb, Bytes(6, 0), {6, 3}, {}},
      {"audio channels", StandardFilter::Audio, Bytes(4, 0), {129}, {}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Apply(c).has_value());
  }
}

TEST(Rar29Filters, OnlyTheStandardProgramsAreKnown) {
  const Bytes code(53, 0x5A);  // the x86 program's length, not its bytes
  EXPECT_FALSE(IdentifyFilter(code).has_value());
  EXPECT_FALSE(IdentifyFilter({}).has_value());
}

}  // namespace
}  // namespace zi::unrar
