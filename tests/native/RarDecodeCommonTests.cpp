// RarDecodeCommonTests.cpp — the parts every RAR decoder shares: bit reader, Huffman table, sliding window.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/Rar5Compressor.h"
#include "unrar/decode/common/BitReader.h"
#include "unrar/decode/common/HuffmanTable.h"
#include "unrar/decode/common/SlidingWindow.h"

namespace zi {
namespace {

using unrar::BitReader;
using unrar::HuffmanTable;
using unrar::SlidingWindow;

// Hands out its bytes in pieces of the given sizes, in turn, as a slow file or a volume change would.
class ChoppedInput : public unrar::PackedInput {
 public:
  ChoppedInput(std::string bytes, std::vector<std::size_t> pieces) : bytes_(std::move(bytes)), pieces_(pieces) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override {
    // Once all bytes are handed out the remainder is zero, and so is the result, which tells the
    // reader that the data has ended.
    const std::size_t n = std::min({count, bytes_.size() - at_, pieces_[turn_++ % pieces_.size()]});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> pieces_;
  std::size_t at_ = 0;
  std::size_t turn_ = 0;
};

// Despite its name it keeps all it is given, so a test can compare what the window wrote.
class NullOutput : public unrar::UnpackedOutput {
 public:
  bool Write(const std::uint8_t* data, std::size_t size) override {
    bytes.append(reinterpret_cast<const char*>(data), size);
    return true;
  }
  std::string bytes;
};

TEST(RarBitReader, FieldsOfEveryWidthReadBackAcrossRefillsAndShortReads) {
  // The fixed seed gives the same fields on each run, so a failure can be repeated.
  std::mt19937 random(3);
  std::vector<std::pair<std::uint32_t, unsigned>> fields;
  test::Rar5BitWriter writer;
  for (int i = 0; i < 200000; ++i) {
    const auto width = static_cast<unsigned>(random() % 33);
    const auto bits32 = static_cast<std::uint32_t>(random());
    // Shifting a 32-bit one by 32 is undefined in C++, so the full width skips the mask. A width
    // of 5 masks with 31, and a width of 0 leaves the value 0.
    const std::uint32_t value = width == 32 ? bits32 : bits32 & ((1u << width) - 1);
    fields.emplace_back(value, width);
    writer.Put(value, width);
  }
  // Counted before Finish completes the last byte, so it covers the fields alone and can be
  // compared with the reader's position.
  const std::uint64_t bits = writer.BitCount();
  const std::string bytes = writer.Finish();
  for (const std::vector<std::size_t>& pieces : {std::vector<std::size_t>{1 << 20}, {1, 7, 13, 4096, 3}}) {
    ChoppedInput input(bytes, pieces);
    std::vector<std::uint8_t> buffer;
    BitReader in(input, buffer);
    for (const auto& [value, width] : fields) {
      // The reader does not refill itself within Read; the caller has to ask before each field.
      if (in.NeedsRefill()) {
        ASSERT_TRUE(in.Refill());
      }
      ASSERT_EQ(in.Read(width), value);
    }
    EXPECT_EQ(in.BitPosition(), bits);
    EXPECT_FALSE(in.Overrun());
    // Fewer than eight bits can be left over in the last byte, so skipping eight leaves the data
    // whatever the fields added up to.
    in.Skip(8);  // past the last byte: zeros, and known to be past the data
    EXPECT_TRUE(in.Overrun());
  }
}

// Canonical codes of random complete and incomplete length sets, longer and
// shorter than the quick table, decode back to the symbols written.
TEST(RarHuffmanTable, RandomCodesDecodeBackWithEveryQuickTableSize) {
  std::mt19937 random(5);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::uint64_t> counts(20 + random() % 300);
    // About a quarter of the symbols get no code. The other counts run from 2 to 524289, and such
    // uneven weights produce short and long codes in one table.
    for (std::uint64_t& c : counts) c = random() % 4 == 0 ? 0 : 1 + (std::uint64_t{1} << (random() % 20));
    const std::vector<std::uint8_t> lengths = test::HuffmanLengths(counts);
    const std::vector<std::uint32_t> codes = test::CanonicalCodes(lengths);
    std::vector<unsigned> symbols;
    test::Rar5BitWriter writer;
    for (int i = 0; i < 5000; ++i) {
      const unsigned s = static_cast<unsigned>(random() % counts.size());
      // A symbol without a code cannot be written, so a round may hold fewer than 5000 symbols.
      if (lengths[s] == 0) continue;
      symbols.push_back(s);
      writer.Put(codes[s], lengths[s]);
    }
    const std::string bytes = writer.Finish();
    // The same bits are decoded with both table sizes, so the result must not depend on where the
    // quick lookup ends.
    for (const unsigned quickBits : {7u, 10u}) {
      HuffmanTable table;
      ASSERT_TRUE(table.Build(lengths, quickBits));
      ChoppedInput input(bytes, {1 << 20});
      std::vector<std::uint8_t> buffer;
      BitReader in(input, buffer);
      for (const unsigned expected : symbols) {
        if (in.NeedsRefill()) {
          ASSERT_TRUE(in.Refill());
        }
        ASSERT_EQ(table.Decode(in), expected) << "round " << round << ", quick bits " << quickBits;
      }
    }
  }
}

TEST(RarHuffmanTable, DamagedLengthsStillDecodeToSymbolsInRange) {
  // Twenty codes of one bit, where only two can exist.
  const std::vector<std::uint8_t> oversubscribed(20, 1);
  const std::vector<std::uint8_t> empty(306, 0);
  const std::vector<std::uint8_t> tooLong = {16, 1};
  HuffmanTable table;
  // A length of 16 is refused outright, while the two damaged sets below must still build.
  EXPECT_FALSE(table.Build(tooLong));
  for (const auto& lengths : {oversubscribed, empty}) {
    ASSERT_TRUE(table.Build(lengths));
    ChoppedInput input(std::string(64, '\xA5'), {64});
    std::vector<std::uint8_t> buffer;
    BitReader in(input, buffer);
    ASSERT_TRUE(in.Refill());
    // Which symbol comes out does not matter, only that it can serve as an index without leaving
    // the alphabet.
    for (int i = 0; i < 20; ++i) EXPECT_LT(table.Decode(in), lengths.size());
  }
}

TEST(RarSlidingWindow, MatchesOverlapWrapAndSurviveGrowth) {
  SlidingWindow window;
  ASSERT_TRUE(window.Reset(16));
  std::string expected;
  for (const char c : std::string("abcdefghij")) {
    window.Put(static_cast<std::uint8_t>(c));
    expected += c;
  }
  // Ten bytes are in the ring of 16. Copying 9 from a distance of 3 reads bytes that this same
  // copy has just written, and it ends at position 19, past the wrap.
  window.Copy(3, 9);  // overlapping, and around the ring's end
  expected += "hijhijhij";
  window.Copy(1, 4);  // a run
  expected += "jjjj";
  NullOutput out;
  // 23 bytes have been written by now, so the ring holds only positions 7 to 22.
  ASSERT_TRUE(window.Emit(window.Position() - 16, window.Position(), out));
  EXPECT_EQ(out.bytes, expected.substr(expected.size() - 16));

  ASSERT_TRUE(window.Grow(64));  // the last 16 bytes move to their places in the larger ring
  // Reaches back across all 16 bytes kept from the small ring, so one byte misplaced by Grow would
  // show up in the copy.
  window.Copy(16, 16);
  expected += expected.substr(expected.size() - 16);
  std::string read(32, '\0');
  window.Read(window.Position() - 32, reinterpret_cast<std::uint8_t*>(read.data()), read.size());
  EXPECT_EQ(read, expected.substr(expected.size() - 32));

  ASSERT_TRUE(window.Reset(64));
  window.Put('x');
  // One byte is written, so a distance of 5 points before the start. Zeros must come out, not
  // leftovers from before Reset.
  window.Copy(5, 3);  // before the first byte: zeros
  // Filled with question marks so that a byte Read fails to set is noticed.
  read.assign(4, '?');
  window.Read(0, reinterpret_cast<std::uint8_t*>(read.data()), 4);
  // The length is passed because the text would otherwise end at its first zero byte.
  EXPECT_EQ(read, std::string("x\0\0\0", 4));
}

}  // namespace
}  // namespace zi
