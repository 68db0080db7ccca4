// Rar29StreamTests.cpp — hand-made RAR 2.9 LZ streams through the decoder: solid continuation, block ends, damage.
//
// The streams use flat codes (every symbol of a table the same length), so a
// symbol's code is its number: literals are 9-bit byte values, distance slots 6 bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"
#include "tests/support/DecoderStreams.h"
#include "tests/support/RarWriter.h"
#include "tests/support/TempFolder.h"
#include "unrar/decode/rar29/Rar29Decoder.h"

namespace zi::unrar {
namespace {

using test::BitWriter;
using test::MemoryInput;
using test::TextOutput;

// Block header with flat codes: 9 bits for the main table, 6 for distances, 5 for the rest.
void FlatTables(BitWriter& w) {
  w.Put(0, 2);                               // LZ, lengths not relative to the previous block
  for (int i = 0; i < 20; ++i) w.Put(5, 4);  // each length symbol 5 bits long: its code is its number
  const auto lengths = [&](int count, unsigned length) {
    for (int i = 0; i < count; ++i) w.Put(length, 5);
  };
  lengths(299, 9);
  lengths(60, 6);
  lengths(17, 5);
  lengths(28, 5);
}

void Literals(BitWriter& w, const std::string& text) {
  for (const char c : text) w.Put(static_cast<unsigned char>(c), 9);
}

// Length 3 (first length slot) at a distance slot below 4, whose distance is slot + 1.
void Match3(BitWriter& w, unsigned distance) {
  w.Put(271, 9);
  w.Put(distance - 1, 6);
}

// End of block: "00" the entry ends, "01" the entry ends and the next starts with new codes.
void EndOfEntry(BitWriter& w, bool newTables) {
  w.Put(256, 9);
  w.Put(newTables ? 1 : 0, 2);
}

struct Decoded {
  DecodeResult result;
  std::string text;
};

Decoded DecodeStream(Rar29Decoder& decoder, const BitWriter& w, std::uint64_t size, bool solid) {
  DecoderProperties p{AlgorithmVersion::Rar29, 3, 64 << 10, solid, size};
  MemoryInput in(w.Bytes());
  TextOutput out;
  const DecodeResult r = decoder.Decode(p, in, out);
  return {r, out.text};
}

TEST(Rar29Stream, LiteralsAndOverlappingMatches) {
  Rar29Decoder decoder;
  BitWriter w;
  FlatTables(w);
  Literals(w, "ab");
  Match3(w, 2);  // "aba"
  Match3(w, 1);  // "aaa"
  EndOfEntry(w, false);
  const Decoded d = DecodeStream(decoder, w, 8, false);
  EXPECT_EQ(d.result, DecodeResult::Ok);
  EXPECT_EQ(d.text, "ababaaaa");
}

TEST(Rar29Stream, SolidEntryContinuesWindowAndCodes) {
  Rar29Decoder decoder;
  BitWriter first;
  FlatTables(first);
  Literals(first, "xyz!");
  EndOfEntry(first, false);  // the next entry keeps these codes
  ASSERT_EQ(DecodeStream(decoder, first, 4, false).text, "xyz!");

  BitWriter second;   // no block header: the codes go on
  Match3(second, 4);  // "xyz", from the entry before
  EndOfEntry(second, true);
  const Decoded d = DecodeStream(decoder, second, 3, true);
  EXPECT_EQ(d.result, DecodeResult::Ok);
  EXPECT_EQ(d.text, "xyz");

  BitWriter third;  // new codes were announced: the entry starts with a block header
  FlatTables(third);
  Match3(third, 3);
  EndOfEntry(third, false);
  EXPECT_EQ(DecodeStream(decoder, third, 3, true).text, "xyz");

  // A non-solid entry starts afresh: before its first byte there are only zeros.
  BitWriter fresh;
  FlatTables(fresh);
  Match3(fresh, 4);
  EndOfEntry(fresh, false);
  EXPECT_EQ(DecodeStream(decoder, fresh, 3, false).text, std::string(3, '\0'));
}

TEST(Rar29Stream, NeverHandsOnMoreThanTheEntryHolds) {
  Rar29Decoder decoder;
  BitWriter w;
  FlatTables(w);
  Literals(w, "abcdef");
  EndOfEntry(w, false);
  const Decoded d = DecodeStream(decoder, w, 4, false);
  EXPECT_EQ(d.text, "abcd");  // the checksums then tell the entry is damaged
}

TEST(Rar29Stream, DamagedStreamsEndWithADataError) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  BitWriter oversubscribed;  // twenty 1-bit codes for the code lengths
  oversubscribed.Put(0, 2);
  for (int i = 0; i < 20; ++i) oversubscribed.Put(1, 4);
  BitWriter noOrder;  // a PPMd block of order 1
  noOrder.Put(0xA0, 8);
  noOrder.Put(0, 8);
  BitWriter noModel;  // a PPMd block that continues a model never started
  noModel.Put(0x80, 8);
  BitWriter unknownFilter;
  FlatTables(unknownFilter);
  unknownFilter.Put(257, 9);
  unknownFilter.Put(0x80, 8);  // a new filter (number 0), body of one byte: no code at all
  unknownFilter.Put(0, 8);
  const Case cases[] = {
      {"over-subscribed code", oversubscribed.Bytes()},
      {"PPMd order 1", noOrder.Bytes()},
      {"PPMd without a model", noModel.Bytes()},
      {"filter without code", unknownFilter.Bytes()},
      {"truncated header", {0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rar29Decoder decoder;
    BitWriter w;
    for (const std::uint8_t b : c.bytes) w.Put(b, 8);
    EXPECT_EQ(DecodeStream(decoder, w, 100, false).result, DecodeResult::DataError);
  }
}

TEST(Rar29Stream, EmptyEntryNeedsNoData) {
  Rar29Decoder decoder;
  EXPECT_EQ(DecodeStream(decoder, BitWriter{}, 0, false).result, DecodeResult::Ok);
  EXPECT_EQ(DecodeStream(decoder, BitWriter{}, 5, false).result, DecodeResult::DataError);
}

std::string AsString(const BitWriter& w) {
  const std::vector<std::uint8_t> bytes = w.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

// Through the interface: a solid RAR 4 archive whose second entry matches into
// the first; skipping the first still decodes it, so the second tests clean.
TEST(Rar29Stream, SolidArchiveEntryAfterASkippedOne) {
  BitWriter first;
  FlatTables(first);
  Literals(first, "xyz!");
  EndOfEntry(first, false);
  BitWriter second;
  Match3(second, 4);
  EndOfEntry(second, false);
  test::Rar4File a("a.txt", AsString(first));
  test::Rar4File b("b.txt", AsString(second), 0x10);  // continues the solid stream
  for (test::Rar4File* f : {&a, &b}) {
    f->method = 0x33;
    f->unpVer = 29;
  }
  a.unpSize = 4;
  a.crc = test::Crc32Of("xyz!");
  b.unpSize = 3;
  b.crc = test::Crc32Of("xyz");
  test::TempFolder temp;
  const String path = (temp.Path() / "solid.rar").u16string();
  test::TempFolder::WriteBytes(path, test::Rar4Archive(test::Rar4Volume({a, b}, 0x0008)));

  std::wstring name = ToWide(path);
  RAROpenArchiveDataEx open{};
  open.ArcNameW = name.data();
  open.OpenMode = RAR_OM_EXTRACT;
  UnRarHandle handle = RAROpenArchiveEx(&open);
  ASSERT_NE(handle, nullptr);
  RARHeaderDataEx header{};
  std::vector<int> results;
  for (const int operation : {RAR_SKIP, RAR_TEST}) {
    ASSERT_EQ(RARReadHeaderEx(handle, &header), 0);
    results.push_back(RARProcessFileW(handle, operation, nullptr, nullptr));
  }
  RARCloseArchive(handle);
  EXPECT_EQ(results, (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace zi::unrar
