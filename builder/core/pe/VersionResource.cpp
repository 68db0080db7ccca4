// VersionResource.cpp — nested blocks of length, value length, type and key, every block on a 4-byte boundary.
#include "builder/core/pe/VersionResource.h"

#include <vector>

#include "common/core/LittleEndian.h"

namespace zi {
namespace {

// Builds the bytes of a version resource as a tree of blocks. Each block is made from finished
// children, because its length covers them, so the strings and the translation come first and the
// root last. The root also carries the fixed binary version numbers, which repeat what the version
// strings say.
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructVersion = 0x00010000;
constexpr std::uint32_t kFlagsMask = 0x3F;
constexpr std::uint32_t kWindowsNt32 = 0x00040004;
constexpr std::uint32_t kApplication = 1;
constexpr char16_t kStringTableKey[] = u"040904B0";  // US English, code page 1200 (UTF-16)
constexpr std::uint16_t kUtf16CodePage = 1200;

enum class ValueType : std::uint16_t { Binary = 0, Text = 1 };

void PadTo4(std::string& bytes) { bytes.resize((bytes.size() + 3) / 4 * 4, '\0'); }

void AppendText(std::string& bytes, StringView text) {
  ByteWriter out(bytes);
  for (char16_t c : text) out.U16(c);
  out.U16(0);
}

// valueLength counts bytes for a binary value and characters (terminator included) for text.
std::string Block(StringView key, ValueType type, std::uint16_t valueLength, const std::string& value,
                  const std::vector<std::string>& children = {}) {
  // Room for the three 16-bit header fields, filled in at the end when the length is known.
  std::string bytes(6, '\0');
  AppendText(bytes, key);
  PadTo4(bytes);
  bytes += value;
  for (const std::string& child : children) {
    // Padding goes before each child, so a block's length leaves out any padding behind it.
    // Counting from this block's start suffices, since the block itself is placed on a 4-byte
    // boundary.
    PadTo4(bytes);
    bytes += child;
  }
  Put16(bytes, 0, static_cast<std::uint32_t>(bytes.size()));
  Put16(bytes, 2, valueLength);
  Put16(bytes, 4, static_cast<std::uint32_t>(type));
  return bytes;
}

std::string TextValue(StringView key, StringView value) {
  std::string bytes;
  AppendText(bytes, value);
  // For "1.0" the value length is 4 characters, though the value takes 8 bytes.
  return Block(key, ValueType::Text, static_cast<std::uint16_t>(value.size() + 1), bytes);
}

std::string FixedInfo(const std::array<std::uint16_t, 4>& v) {
  const std::uint32_t high = (std::uint32_t{v[0]} << 16) | v[1];
  const std::uint32_t low = (std::uint32_t{v[2]} << 16) | v[3];
  std::string bytes;
  ByteWriter out(bytes);
  for (std::uint32_t field : {kFixedSignature, kFixedStructVersion, high, low, high, low, kFlagsMask, 0u, kWindowsNt32,
                              kApplication, 0u, 0u, 0u}) {
    out.U32(field);
  }
  return bytes;
}

}  // namespace

std::string VersionResourceBytes(const VersionStamp& stamp) {
  const String version = VersionText(stamp.Version);
  const std::string strings =
      Block(kStringTableKey, ValueType::Text, 0, {},
            {TextValue(u"CompanyName", stamp.CompanyName), TextValue(u"FileDescription", stamp.FileDescription),
             TextValue(u"FileVersion", version), TextValue(u"OriginalFilename", stamp.OriginalFilename),
             TextValue(u"ProductName", stamp.ProductName), TextValue(u"ProductVersion", version)});
  std::string translation;
  // Language, then code page: the same two numbers the string table's key spells in hexadecimal
  // (0x04B0 is 1200), so readers can find the table by this value.
  ByteWriter(translation).U16(kVersionLanguage).U16(kUtf16CodePage);
  const std::string fixed = FixedInfo(stamp.Version);
  return Block(
      u"VS_VERSION_INFO", ValueType::Binary, static_cast<std::uint16_t>(fixed.size()), fixed,
      {Block(u"StringFileInfo", ValueType::Text, 0, {}, {strings}),
       Block(u"VarFileInfo", ValueType::Text, 0, {}, {Block(u"Translation", ValueType::Binary, 4, translation)})});
}

}  // namespace zi
