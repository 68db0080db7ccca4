// PeResourcesTests.cpp — resource sections written into small PE images and read back.
#include <gtest/gtest.h>

#include "builder/core/pe/PeExecutableResources.h"
#include "builder/core/pe/PeLayout.h"
#include "common/core/FileStream.h"
#include "common/core/LittleEndian.h"
#include "tests/support/TempFolder.h"

namespace zi {
namespace {

constexpr std::uint32_t kHeaders = 0x400, kFileAlign = 0x200, kSectionAlign = 0x1000;
constexpr size_t kCoff = 0x44, kOptional = kCoff + 20, kSections = kOptional + 240;

ResourceData InMemory(const std::string& bytes, std::uint32_t codePage = 0) {
  ResourceData data;
  data.Bytes = bytes;
  data.Size = bytes.size();
  data.CodePage = codePage;
  return data;
}

// A PE32+ image: .text, .rsrc holding table, then .reloc (unless rsrcLast), then the overlay.
std::string SmallImage(const ResourceTable& table, bool rsrcLast, const std::string& overlay) {
  std::string image(kHeaders, '\0');
  image.replace(0, 2, "MZ");
  Put32(image, 0x3C, 0x40);
  image.replace(0x40, 4, std::string("PE\0\0", 4));
  const int sections = rsrcLast ? 2 : 3;
  Put16(image, kCoff, 0x8664);
  Put16(image, kCoff + 2, static_cast<std::uint32_t>(sections));
  Put16(image, kCoff + 16, 240);
  Put16(image, kOptional, 0x20B);
  Put32(image, kOptional + 32, kSectionAlign);
  Put32(image, kOptional + 36, kFileAlign);
  Put32(image, kOptional + 56, (static_cast<std::uint32_t>(sections) + 1) * kSectionAlign);
  Put32(image, kOptional + 60, kHeaders);
  Put32(image, kOptional + 64, 0x1234);
  Put32(image, kOptional + 108, 16);
  const ResourceSectionImage rsrc = LayOutResources(table, 2 * kSectionAlign);
  std::string rsrcBytes = rsrc.Directory;
  for (const auto& [offset, data] : rsrc.Placed) {
    rsrcBytes.resize(offset, '\0');
    rsrcBytes += data->Bytes;
  }
  rsrcBytes.resize(AlignUp(rsrcBytes.size(), kFileAlign), '\0');
  Put32(image, kOptional + 112 + 16, 2 * kSectionAlign);
  Put32(image, kOptional + 112 + 20, static_cast<std::uint32_t>(rsrc.Size));
  const std::string bodies[] = {std::string(kFileAlign, 'T'), rsrcBytes, std::string(kFileAlign, 'R')};
  const char* names[] = {".text", ".rsrc", ".reloc"};
  for (int i = 0; i < sections; ++i) {
    const size_t at = kSections + 40 * static_cast<size_t>(i);
    image.replace(at, std::char_traits<char>::length(names[i]), names[i]);
    Put32(image, at + 8, static_cast<std::uint32_t>(bodies[i].size()));
    Put32(image, at + 12, static_cast<std::uint32_t>(i + 1) * kSectionAlign);
    Put32(image, at + 16, static_cast<std::uint32_t>(bodies[i].size()));
    Put32(image, at + 20, static_cast<std::uint32_t>(image.size()));
    image += bodies[i];
  }
  return image + overlay;
}

struct ReadBack {
  PeLayout layout;
  ResourceTable table;
};

// The file's layout and resources, each resource's bytes read into memory.
std::optional<ReadBack> ReadImage(const String& file) {
  const std::string bytes = ReadWholeFile(file);
  std::optional<PeLayout> layout = PeLayout::Parse(bytes.substr(0, kHeaders), bytes.size());
  if (!layout) return std::nullopt;
  const ImageOffsets offsets = [&](std::uint32_t rva, std::uint32_t size) { return layout->FileOffset(rva, size); };
  const ImageReader read = [&](std::uint32_t rva, std::uint32_t size) -> std::optional<std::string> {
    const auto at = layout->FileOffset(rva, size);
    if (!at) return std::nullopt;
    return bytes.substr(*at, size);
  };
  std::optional<ResourceTable> table = ReadResourceTable(layout->ResourceRva(), read, offsets, file);
  if (!table) return std::nullopt;
  for (auto& [key, data] : *table) data.Bytes = bytes.substr(data.Offset, data.Size);
  return ReadBack{std::move(*layout), std::move(*table)};
}

void WriteBytes(const String& file, const std::string& bytes) {
  FileStream(file, OpenMode::Create).Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

const ResourceKey kIcon{ResourceName::Number(3), ResourceName::Number(1), 1033};
const ResourceKey kManifest{ResourceName::Number(24), ResourceName::Number(1), 1033};
const ResourceKey kNamed{{u"BITMAPS", 0}, {u"LOGO", 0}, 0};
const ResourceKey kBundle{ResourceName::Number(10), {u"SUPPORTFILES", 0}, 0x800};

ResourceTable RuntimeTable() {
  ResourceTable table;
  table[kIcon] = InMemory("icon image bytes");
  table[kManifest] = InMemory("<assembly/>", 65001);
  table[kNamed] = InMemory("BM logo");
  return table;
}

class PeResourcesTest : public ::testing::TestWithParam<bool> {
 protected:
  test::TempFolder temp;
  String exe = temp.File("Installer.EXE");
  String bundle = temp.File("Support.zip");
  std::string bundleBytes = std::string(3 * kFileAlign + 5, 'Z') + "end";
  std::string overlay = "OVERLAY-AFTER-THE-SECTIONS";
};

// With .rsrc in the middle the bundle goes into a new last section; with .rsrc
// last it is rewritten where it stands. Either way every other byte survives.
TEST_P(PeResourcesTest, BundleAndIconAreAddedAndEverythingElseIsKept) {
  const bool rsrcLast = GetParam();
  const std::string original = SmallImage(RuntimeTable(), rsrcLast, rsrcLast ? "" : overlay);
  WriteBytes(exe, original);
  WriteBytes(bundle, bundleBytes);
  WriteBytes(temp.File("app.ico"), std::string("\0\0\1\0\1\0"
                                               "\x20\x20\0\0\1\0\x20\0"
                                               "\x05\0\0\0\x16\0\0\0",
                                               22) +
                                       "FIRST");

  PeExecutableResources resources;
  ASSERT_TRUE(resources.AddSupportResource(exe, bundle, u"SUPPORTFILES"));
  ASSERT_TRUE(resources.ReplaceExeIcon(temp.File("app.ico"), exe));

  const std::optional<ReadBack> image = ReadImage(exe);
  ASSERT_TRUE(image);
  ResourceTable expected = RuntimeTable();
  expected[kBundle] = InMemory(bundleBytes);
  expected[{ResourceName::Number(3), ResourceName::Number(1), 0}] = InMemory("FIRST");
  ASSERT_EQ(image->table.size(), expected.size());
  for (const auto& [key, data] : expected) {
    ASSERT_TRUE(image->table.contains(key));
    EXPECT_EQ(image->table.at(key).Bytes, data.Bytes);
    EXPECT_EQ(image->table.at(key).CodePage, data.CodePage);
  }
  const std::string written = ReadWholeFile(exe);
  const size_t kept = rsrcLast ? kHeaders + kFileAlign : original.size();
  EXPECT_EQ(written.substr(kHeaders, kept - kHeaders), original.substr(kHeaders, kept - kHeaders));
  EXPECT_EQ(written.size() % kFileAlign, 0u) << written.size();
  EXPECT_EQ(Get16(written, kCoff + 2), rsrcLast ? 2u : 4u)
      << "at most one section is added, however often it is updated";
  EXPECT_EQ(Get32(written, kOptional + 64), 0u) << "the old checksum no longer holds";
  EXPECT_EQ(Get32(written, kOptional + 56) % kSectionAlign, 0u);
  if (!rsrcLast) {
    EXPECT_EQ(Get32(written, kSections + 40 * 3 + 20) % 4096, 0u)
        << "an added section starts on a page boundary in the file, so a loader can map it lazily";
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(exe + u".resources")));
}

INSTANTIATE_TEST_SUITE_P(ResourceSectionPlace, PeResourcesTest, ::testing::Bool());

TEST(PeResources, RefusalsLeaveTheFileAsItWas) {
  test::TempFolder temp;
  const String exe = temp.File("x.exe"), bundle = temp.File("Support.zip");
  WriteBytes(bundle, "PK");
  std::string looping = SmallImage(RuntimeTable(), false, "");
  // The root's first entry points back at the root as a directory of names.
  Put32(looping, 3 * kFileAlign + 16 + 4, 0x80000000u);
  const std::pair<const char*, std::string> cases[] = {
      {"not an image", "MZ but nothing more"},
      {"resource directory pointing at itself", looping},
      {"no free section header",
       [] {
         std::string image = SmallImage(RuntimeTable(), false, "");
         std::fill(image.begin() + kSections + 3 * 40, image.begin() + kHeaders, 'x');
         Put32(image, kSections + 20, kSections + 3 * 40);  // .text's data right after the table
         return image;
       }()},
  };
  for (const auto& [label, bytes] : cases) {
    WriteBytes(exe, bytes);
    EXPECT_FALSE(PeExecutableResources().AddSupportResource(exe, bundle, u"SUPPORTFILES")) << label;
    EXPECT_EQ(ReadWholeFile(exe), bytes) << label;
  }
  EXPECT_FALSE(PeExecutableResources().AddSupportResource(exe, temp.File("absent.zip"), u"SUPPORTFILES"));
  EXPECT_FALSE(PeExecutableResources().AddSupportResource(temp.File("absent.exe"), bundle, u"SUPPORTFILES"));
}

}  // namespace
}  // namespace zi
