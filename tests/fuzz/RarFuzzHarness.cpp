// RarFuzzHarness.cpp — list, test and extract in every open mode, with a callback that answers like a caller
// (and gives a password).
#include "tests/fuzz/RarFuzzHarness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "common/core/Text.h"
#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"

namespace zi::test {
namespace {

// The corpus' usual password, so that its encrypted archives reach the decryption.
// It is given in the extracting walk only: keys take long to derive on purpose.
constexpr wchar_t kPassword[] = L"password";

int UNRAR_CALL Answer(unsigned int msg, UnRarLParam withPassword, UnRarLParam p1, UnRarLParam p2) {
  if (msg == UCM_PROCESSDATA) return 1;
  if (msg == UCM_NEEDPASSWORDW && withPassword && static_cast<std::size_t>(p2) > std::size(kPassword)) {
    std::copy(std::begin(kPassword), std::end(kPassword), reinterpret_cast<wchar_t*>(p1));
    return 1;
  }
  if (msg == UCM_CHANGEVOLUME || msg == UCM_CHANGEVOLUMEW) return p2 == RAR_VOL_NOTIFY ? 1 : -1;
  return -1;
}

namespace fs = std::filesystem;

// One scratch folder per process, in memory-backed storage where there is some:
// the input as "in.rar" and the destination "out" beside it.
const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    const fs::path shm("/dev/shm");
    const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    const fs::path made = base / ("zi-rar-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

void RemoveScratchFolder() {
  std::error_code ignored;
  fs::remove_all(ScratchFolder(), ignored);
}

// Whatever the input, extraction stays inside "out" and makes no link: anything
// else is a fault the fuzzer must see as a crash.
void CheckNothingEscaped(const fs::path& folder) {
  for (const auto& item : fs::directory_iterator(folder)) {
    if (item.path().filename() != "in.rar" && item.path().filename() != "out") std::abort();
  }
  if (!fs::exists(folder / "out")) return;
  for (const auto& item : fs::recursive_directory_iterator(folder / "out")) {
    if (item.is_symlink()) std::abort();
  }
  fs::remove_all(folder / "out");
}

void Walk(const String& name, unsigned int mode, int operation, const String& destination = {},
          bool withPassword = false) {
  std::wstring wide = ToWide(name);
  std::wstring dest = ToWide(destination);
  RAROpenArchiveDataEx open{};
  open.ArcNameW = wide.data();
  open.OpenMode = mode;
  open.Callback = &Answer;
  open.UserData = withPassword ? 1 : 0;
  // Comments are unpacked at open, through every decoder: list mode asks for
  // the narrow text, the others for the wide one, in a buffer some will not fit.
  std::string comment(256, '\0');
  std::wstring wideComment(256, L'\0');
  if (mode == RAR_OM_LIST) open.CmtBuf = comment.data();
  if (mode != RAR_OM_LIST) open.CmtBufW = wideComment.data();
  open.CmtBufSize = 256;
  UnRarHandle handle = RAROpenArchiveEx(&open);
  if (!handle) return;
  auto header = std::make_unique<RARHeaderDataEx>();
  std::wstring redirect(512, L'\0');
  for (int i = 0; i < 100000; ++i) {
    *header = RARHeaderDataEx{};
    header->RedirName = redirect.data();
    header->RedirNameSize = static_cast<unsigned int>(redirect.size());
    if (RARReadHeaderEx(handle, header.get()) != ERAR_SUCCESS) break;
    RARProcessFileW(handle, operation, dest.empty() ? nullptr : dest.data(), nullptr);
  }
  RARCloseArchive(handle);
}

}  // namespace

void RunRarFuzzInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = ScratchFolder();
  static const bool removedAtExit = std::atexit(&RemoveScratchFolder) == 0;
  (void)removedAtExit;
  const fs::path file = folder / "in.rar";
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) return;
    std::fwrite(data, 1, size, out.get());
  }
  const String name = file.u16string();
  Walk(name, RAR_OM_LIST, RAR_SKIP);
  Walk(name, RAR_OM_LIST_INCSPLIT, RAR_SKIP);
  Walk(name, RAR_OM_EXTRACT, RAR_TEST);
  Walk(name, RAR_OM_EXTRACT, RAR_EXTRACT, (folder / "out").u16string(), true);
  CheckNothingEscaped(folder);
}

}  // namespace zi::test
