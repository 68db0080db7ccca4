// ZipNames.cpp — encoding and decoding entry names.
#include "common/core/zip/ZipNames.h"

#include <algorithm>

#include "common/core/Crc32.h"
#include "common/core/LittleEndian.h"
#include "common/core/zip/ZipFormat.h"

namespace zi::zip {
namespace {

// Code page 437's upper half, 0x80 to 0xFF.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Each byte becomes exactly one UTF-16 unit, so the reserved size is also the final one. Bytes
// below 0x80 pass through as ASCII; the rest index the table from its start, so 0x82 reads
// kCp437High[2] and gives U+00E9.
String FromCp437(std::string_view bytes) {
  String name;
  name.reserve(bytes.size());
  for (const char c : bytes) {
    // Where char is signed, 0x82 would be negative, pass the test below 0x80 and miss the table.
    const auto b = static_cast<unsigned char>(c);
    name.push_back(b < 0x80 ? static_cast<char16_t>(b) : kCp437High[b - 0x80]);
  }
  return name;
}

// The UTF-8 name of a Unicode path field whose CRC matches the header's name, if any.
bool UnicodePath(std::string_view bytes, std::string_view extra, std::string_view& utf8) {
  constexpr std::size_t kFieldHeader = 4, kPrefix = 5;  // version, CRC-32
  // At least four bytes must remain for the id and length reads. A field whose length runs past
  // the end pushes at beyond extra.size() and so ends the loop.
  for (std::size_t at = 0; at + kFieldHeader <= extra.size();) {
    const std::uint16_t id = Get16(extra, at);
    const std::size_t length = Get16(extra, at + 2);
    // substr cuts an overlong field at the end of extra, so the checks below go by data.size() and
    // not by the declared length.
    const std::string_view data = extra.substr(at + kFieldHeader, length);
    at += kFieldHeader + length;
    // The size test has to come first: it covers both data[0] and the four CRC bytes read from
    // offset 1.
    if (id != ExtraId::UnicodePath || data.size() < kPrefix || data[0] != 1) continue;
    // The CRC is taken over the header's raw name bytes. A field left behind by a tool that
    // renamed only the header no longer matches and is skipped, and the search goes on.
    Crc32 crc;
    crc.Update(bytes);
    if (Get32(data, 1) != crc.Value()) continue;
    utf8 = data.substr(kPrefix);
    return true;
  }
  return false;
}

}  // namespace

StoredName StoreName(StringView name) {
  // An empty name counts as ASCII, so it is stored without the flag.
  const bool ascii = std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; });
  return {ToUtf8(name), !ascii};
}

String ReadName(std::string_view bytes, std::uint16_t flags, std::string_view extra) {
  // The flag settles the encoding by itself; extra is searched only when it is clear.
  if (flags & FlagUtf8Name) return FromUtf8(bytes);
  std::string_view utf8;
  if (UnicodePath(bytes, extra, utf8)) return FromUtf8(utf8);
  return FromCp437(bytes);
}

}  // namespace zi::zip
