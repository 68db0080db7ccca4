// RarFuzzHarness.cpp — list, test and skip in every open mode, with a callback that answers like a caller.
#include "RarFuzzHarness.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Text.h"
#include "UnRarApi.h"
#include "WideText.h"

namespace zi::test {
namespace {

int UNRAR_CALL Answer(unsigned int msg, UnRarLParam, UnRarLParam, UnRarLParam p2) {
  if (msg == UCM_PROCESSDATA) return 1;
  if (msg == UCM_CHANGEVOLUME || msg == UCM_CHANGEVOLUMEW) return p2 == RAR_VOL_NOTIFY ? 1 : -1;
  return -1;
}

// One scratch file per process, in memory-backed storage where there is some.
const std::filesystem::path& ScratchFile() {
  static const std::filesystem::path file = [] {
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return folder / ("zi-rar-fuzz-" + std::to_string(getpid()) + ".rar");
  }();
  return file;
}

void Walk(const String& name, unsigned int mode, int operation) {
  std::wstring wide = ToWide(name);
  RAROpenArchiveDataEx open{};
  open.ArcNameW = wide.data();
  open.OpenMode = mode;
  open.Callback = &Answer;
  UnRarHandle handle = RAROpenArchiveEx(&open);
  if (!handle) return;
  auto header = std::make_unique<RARHeaderDataEx>();
  std::wstring redirect(512, L'\0');
  for (int i = 0; i < 100000; ++i) {
    *header = RARHeaderDataEx{};
    header->RedirName = redirect.data();
    header->RedirNameSize = static_cast<unsigned int>(redirect.size());
    if (RARReadHeaderEx(handle, header.get()) != ERAR_SUCCESS) break;
    RARProcessFileW(handle, operation, nullptr, nullptr);
  }
  RARCloseArchive(handle);
}

}  // namespace

void RunRarFuzzInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& file = ScratchFile();
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) return;
    std::fwrite(data, 1, size, out.get());
  }
  const String name = file.u16string();
  Walk(name, RAR_OM_LIST, RAR_SKIP);
  Walk(name, RAR_OM_LIST_INCSPLIT, RAR_SKIP);
  Walk(name, RAR_OM_EXTRACT, RAR_TEST);
}

}  // namespace zi::test
