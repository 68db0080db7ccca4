// ResourceUpdateTests.cpp — the support bundle and the icon written into a real copy of the installer runtime.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "builder/core/pe/PeExecutableResources.h"
#include "common/core/FileStream.h"
#include "tests/support/WinTestSupport.h"

namespace zi {
namespace {

using ResourceKey = std::tuple<String, String, WORD>;  // type, name, language

// Numeric ids arrive as small integers in the pointer itself, so they become text with "#": id 10
// gives "#10". Named ids are copied into a String, so the key holds no pointer into the module.
String ResourceIdText(LPCWSTR id) {
  if (!IS_INTRESOURCE(id)) return FromW(id);
  String text = DecimalText(reinterpret_cast<ULONG_PTR>(id));
  text.insert(text.begin(), u'#');
  return text;
}

// A module loaded as data only, freed with its scope.
class DataModule {
 public:
  // Data-file loading runs none of the copied installer's code.
  explicit DataModule(const String& file)
      : module_(LoadLibraryExW(W(file), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~DataModule() {
    if (module_) FreeLibrary(module_);
  }
  DataModule(const DataModule&) = delete;
  DataModule& operator=(const DataModule&) = delete;
  HMODULE Get() const { return module_; }

  // Windows lists resources in three nested steps: types, names of a type, languages of a name.
  // The callbacks capture nothing, so the address of the set travels through the LONG_PTR
  // argument.
  std::set<ResourceKey> Resources() const {
    std::set<ResourceKey> keys;
    EnumResourceTypesW(
        module_,
        [](HMODULE m, LPWSTR type, LONG_PTR keysPtr) -> BOOL {
          EnumResourceNamesW(
              m, type,
              [](HMODULE m2, LPCWSTR type2, LPWSTR name, LONG_PTR keysPtr2) -> BOOL {
                // Lives on the stack, which is enough because the language enumeration finishes
                // before this callback returns.
                struct Context {
                  LPCWSTR type, name;
                  std::set<ResourceKey>* keys;
                } context{type2, name, reinterpret_cast<std::set<ResourceKey>*>(keysPtr2)};
                EnumResourceLanguagesW(
                    m2, type2, name,
                    [](HMODULE, LPCWSTR t, LPCWSTR n, WORD language, LONG_PTR c) -> BOOL {
                      auto* ctx = reinterpret_cast<Context*>(c);
                      ctx->keys->insert({ResourceIdText(t), ResourceIdText(n), language});
                      return TRUE;
                    },
                    reinterpret_cast<LONG_PTR>(&context));
                return TRUE;
              },
              keysPtr);
          return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&keys));
    return keys;
  }

  // Copies the data out, so the result outlives the module; nullopt tells a missing resource from
  // an empty one.
  std::optional<std::string> Bytes(LPCWSTR type, LPCWSTR name, WORD language) const {
    const HRSRC found = FindResourceExW(module_, type, name, language);
    if (!found) return std::nullopt;
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(data, SizeofResource(module_, found));
  }

 private:
  HMODULE module_;
};

class ResourceUpdateTest : public ::testing::Test {
 protected:
  test::WinTempFolder temp;
  String exe;
  std::set<ResourceKey> original;
  PeExecutableResources resources;

  void SetUp() override {
    exe = temp.Path() + u"Installer.EXE";
    const String runtime = test::HostPathToWindows(DIST_DIR_HOST) + u"\\1032\\Software\\Installer.EXE";
    ASSERT_TRUE(CopyFileW(W(runtime), W(exe), FALSE));
    // The temporary module is freed at the end of this statement, so the file is no longer mapped
    // when a test updates it.
    original = DataModule(exe).Resources();
    ASSERT_FALSE(original.empty());
  }
};

TEST_F(ResourceUpdateTest, BundleIsStoredByteForByteAndTheRuntimeKeepsItsResources) {
  // 3,145,745 bytes, one more than a multiple of four, so padding counted into the stored size
  // would show.
  std::string bundle(3 * 1024 * 1024 + 17, '\0');
  // Gives 0, 16, 32, 49 and so on, so shifted or swapped data differs from the original.
  for (size_t i = 0; i < bundle.size(); ++i) bundle[i] = static_cast<char>((i * 131) >> 3);
  test::WriteBytes(temp.Path() + u"Support.zip", bundle);

  ASSERT_TRUE(resources.AddSupportResource(exe, temp.Path() + u"Support.zip", u"SUPPORTFILES"));
  const DataModule updated(exe);
  EXPECT_EQ(updated.Bytes(MAKEINTRESOURCEW(10), L"SUPPORTFILES", 2048), bundle);
  // Comparing whole sets catches a lost resource as well as an unexpected extra one.
  std::set<ResourceKey> expected = original;
  expected.insert({u"#10", u"SUPPORTFILES", 2048});
  EXPECT_EQ(updated.Resources(), expected);
}

TEST_F(ResourceUpdateTest, IconImageOneTakesTheIconsFirstImage) {
  const std::string first = "first image bytes", second = "second image";
  // The length is passed because the header contains zero bytes. It announces an icon file with
  // two images.
  std::string ico("\0\0\1\0\2\0", 6);
  auto entry = [](size_t size, size_t offset) {
    std::string e("\x20\x20\0\0\1\0\x20\0", 8);
    // Size and offset follow as four bytes each, lowest first: 17 becomes 11 00 00 00 in hex.
    for (size_t v : {size, offset}) {
      for (int i = 0; i < 4; ++i) e.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    return e;
  };
  // Image data starts at 38, after the 6-byte header and two 16-byte entries; the second image
  // starts at 38 + 17 = 55.
  ico += entry(first.size(), 38) + entry(second.size(), 38 + first.size()) + first + second;
  test::WriteBytes(temp.Path() + u"app.ico", ico);

  ASSERT_TRUE(resources.ReplaceExeIcon(temp.Path() + u"app.ico", exe));
  const DataModule updated(exe);
  EXPECT_EQ(updated.Bytes(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(1), 0), first);
  std::set<ResourceKey> expected = original;
  // Inserting a key that is already there changes nothing, so this holds whether the icon was
  // replaced or added.
  expected.insert({u"#3", u"#1", 0});
  EXPECT_EQ(updated.Resources(), expected);
}

TEST_F(ResourceUpdateTest, RefusalsAreReported) {
  test::WriteBytes(temp.Path() + u"not.ico", "BM this is a bitmap");
  EXPECT_FALSE(resources.ReplaceExeIcon(temp.Path() + u"not.ico", exe));
  EXPECT_FALSE(resources.ReplaceExeIcon(temp.Path() + u"absent.ico", exe));
  EXPECT_FALSE(resources.AddSupportResource(exe, temp.Path() + u"absent.zip", u"SUPPORTFILES"));
  // This file exists, so the absent executable is what the next call must refuse.
  test::WriteBytes(temp.Path() + u"Support.zip", "PK");
  EXPECT_FALSE(
      resources.AddSupportResource(temp.Path() + u"absent.exe", temp.Path() + u"Support.zip", u"SUPPORTFILES"));
  EXPECT_EQ(DataModule(exe).Resources(), original);
}

}  // namespace
}  // namespace zi
