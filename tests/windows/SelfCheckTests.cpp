// SelfCheckTests.cpp — an installer that is cut short, has a byte changed, or was changed after it was
// signed refuses before it writes anything, with its message, 1603 and its log; an intact one installs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "builder/core/pe/PeLayout.h"
#include "builder/core/pe/ResourceTable.h"
#include "common/core/project/BundleLayout.h"
#include "install/core/start/Bootstrap.h"
#include "tests/support/InstallerHarness.h"

namespace zi {
namespace {

using namespace test;

const String kEntry = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZoltaTestApp";

// Where the bundle lies in an installer's file, read from its own headers and resource directory.
FileRange BundleIn(const std::string& bytes, const String& file) {
  const std::optional<PeLayout> layout =
      PeLayout::Parse(bytes.substr(0, PeLayout::HeaderSize(bytes.substr(0, 4096))), bytes.size());
  EXPECT_TRUE(layout);
  if (!layout) return {};
  const ImageOffsets offsets = [&](std::uint32_t rva, std::uint32_t size) { return layout->FileOffset(rva, size); };
  const ImageReader read = [&](std::uint32_t rva, std::uint32_t size) -> std::optional<std::string> {
    const auto at = layout->FileOffset(rva, size);
    if (!at) return std::nullopt;
    return bytes.substr(*at, size);
  };
  const std::optional<ResourceTable> table = ReadResourceTable(layout->ResourceRva(), read, offsets, file);
  const ResourceKey bundle{
      ResourceName::Number(kBundleResourceType), {kBundleResourceName, 0}, kBundleResourceLanguage};
  EXPECT_TRUE(table && table->contains(bundle));
  if (!table || !table->contains(bundle)) return {};
  return {table->at(bundle).Offset, table->at(bundle).Size};
}

std::string Flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
  return bytes;
}

// The application's archive inside the bundle: its data, after the name in its local header.
std::size_t ArchiveIn(const std::string& bytes, FileRange bundle) {
  const std::size_t name = bytes.find(ToUtf8(kBundledArchive), bundle.Offset);
  return name == std::string::npos || name >= bundle.Offset + bundle.Size ? name : name + 9;
}

class SelfCheck : public InstallerEndToEnd {
 protected:
  String windows = Special(CSIDL_WINDOWS) + u"\\";
  String setup = temp.Path() + u"Downloads\\Install.EXE";

  StringList before;  // earlier tests in the same prefix may have left an install folder behind

  void SetUp() override {
    InstallerEndToEnd::SetUp();
    CreateDirectoryW(W(temp.Path() + u"Downloads"), nullptr);
    before = MachineState();
  }

  // What an install would write: the install folder's files, the record, the shortcut, the uninstall entry and
  // work folders.
  StringList MachineState() const {
    StringList state = ListBelowWithFacts(installPath);
    for (const String& folder : FoldersStartingWith(windows, kWorkFolderPrefix)) state.push_back(u"work " + folder);
    const auto mark = [&](bool present, const char16_t* what) {
      if (present) state.push_back(what);
    };
    mark(Exists(installPath), u"install folder");
    mark(Exists(windows + u"ZoltaTestApp.key"), u"record");
    mark(Exists(Special(CSIDL_COMMON_DESKTOPDIRECTORY) + u"\\Zolta Readme.lnk"), u"desktop shortcut");
    mark(RegistryKey::Open(HKEY_LOCAL_MACHINE, kEntry, KEY_READ).IsOpen(), u"uninstall entry");
    return state;
  }

  // Started as a deployment tool starts it: 1603, the message in its log, and nothing else written.
  void ExpectRefused(const std::string& bytes, const std::string& what) {
    WriteBytes(setup, bytes);
    const String log = temp.Path() + u"refused.log";
    DeleteFileW(W(log));
    ASSERT_NO_FATAL_FAILURE(Launch(setup, u"/quiet /log=\"" + log + u"\""));
    EXPECT_EQ(first->Wait(), 1603u) << what;
    const std::string said = Exists(log) ? ReadWholeFile(log) : std::string{};
    EXPECT_NE(said.find(ToUtf8(DamagedInstallerMessage())), std::string::npos) << what << "\n" << said;
    EXPECT_NE(said.find("Ended (exit code 1603)."), std::string::npos) << what << "\n" << said;
    ExpectTheMachineAsItWas(what);
  }

  // Cut inside its sections, the image is refused by the system's loader before any of it runs.
  void ExpectNotStarted(const std::string& bytes, const std::string& what) {
    WriteBytes(setup, bytes);
    StartedProcess refused(setup, u"/quiet");
    EXPECT_FALSE(refused.Started()) << what << ": exit " << (refused.Started() ? refused.Wait() : 0);
    ExpectTheMachineAsItWas(what);
  }

  void ExpectTheMachineAsItWas(const std::string& what) {
    EXPECT_EQ(Changes(before, MachineState()), StringList{}) << what;
  }
};

// A byte of the payload or of the bundle changed, bytes appended, or the file short by a byte: each is
// refused, and the box says so to a user who started it. Cut further, inside the bundle or anywhere in
// the image, the file is no longer an image Windows (here Wine) loads: nothing of it runs.
TEST_F(SelfCheck, ACutOrChangedInstallerRefusesAndWritesNothingButItsLog) {
  const std::string good = ReadWholeFile(Compile());
  const FileRange bundle = BundleIn(good, setup);
  ASSERT_GT(bundle.Size, 0u);
  const std::size_t archive = ArchiveIn(good, bundle);
  ASSERT_NE(archive, std::string::npos);
  const struct {
    std::string what;
    std::string bytes;
  } refused[] = {
      {"cut by one byte", good.substr(0, good.size() - 1)},
      {"bytes appended", good + "appended"},
      {"a byte of the payload changed", Flipped(good, archive + 100)},
      {"the bundle's first byte changed", Flipped(good, bundle.Offset)},
      {"the bundle's last byte changed", Flipped(good, bundle.Offset + bundle.Size - 1)},
  };
  for (const auto& c : refused) ExpectRefused(c.bytes, c.what);
  const struct {
    std::string what;
    std::string bytes;
  } unloadable[] = {
      {"cut inside the bundle's archive", good.substr(0, archive + 200)},
      {"cut inside the bundle", good.substr(0, bundle.Offset + bundle.Size / 2)},
      {"cut inside the resource section, before the bundle", good.substr(0, bundle.Offset - 16)},
      {"cut inside the code", good.substr(0, 0x2000)},
  };
  for (const auto& c : unloadable) ExpectNotStarted(c.bytes, c.what);

  WriteBytes(setup, refused[2].bytes);
  Launch(setup);
  EXPECT_EQ(AnswerBox(L"Zolta Installer", u"damaged or incomplete", IDOK), DamagedInstallerMessage());
  EXPECT_EQ(first->Wait(), 1603u);
  ExpectTheMachineAsItWas("a user's start");
}

// Run by compare-compilers.sh with an installer signed by osslsigncode: one byte changed after signing,
// outside everything the bundle's digest covers (the DOS stub's message), is found by the signature's
// digest; one in the bundle by both. The untouched installer installs (InstallerEndToEnd's test).
TEST_F(SelfCheck, ASignedInstallerChangedAfterSigningIsRefused) {
  const char* signedInstaller = std::getenv("ZI_SIGNED_INSTALLER");
  if (!signedInstaller) GTEST_SKIP() << "run by tests/windows/compare-compilers.sh with a signed Install.EXE";
  const std::string good = ReadWholeFile(FromUtf8(signedInstaller));
  const FileRange bundle = BundleIn(good, FromUtf8(signedInstaller));
  const std::size_t stub = good.find("This program cannot be run in DOS mode");
  ASSERT_NE(stub, std::string::npos);
  ASSERT_LT(stub, 512u);
  ExpectRefused(Flipped(good, stub), "the DOS stub changed after signing");
  ExpectRefused(Flipped(good, bundle.Offset + bundle.Size / 2), "the bundle changed after signing");
}

}  // namespace
}  // namespace zi
