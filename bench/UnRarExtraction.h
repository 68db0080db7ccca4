// UnRarExtraction.h — extracting a whole archive through the library's interface, as a benchmark times it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"

namespace zi::bench {

struct Extraction {
  int result = 0;             // the open's failure, or the per-entry results or'ed together
  std::uint64_t reported = 0;  // the bytes the callback counted, when it counts them into UserData
};

// Every entry below folder; callback gets a pointer to Extraction::reported as its user data.
inline Extraction ExtractAll(const std::filesystem::path& archive, const std::filesystem::path& folder,
                             UNRARCALLBACK callback) {
  Extraction done;
  std::wstring name = ToWide(archive.u16string());
  std::wstring dest = ToWide(folder.u16string());
  RAROpenArchiveDataEx open{};
  open.ArcNameW = name.data();
  open.OpenMode = RAR_OM_EXTRACT;
  open.Callback = callback;
  open.UserData = reinterpret_cast<UnRarLParam>(&done.reported);
  const UnRarHandle handle = RAROpenArchiveEx(&open);
  if (!handle) {
    done.result = static_cast<int>(open.OpenResult);
    return done;
  }
  auto header = std::make_unique<RARHeaderDataEx>();
  while (RARReadHeaderEx(handle, header.get()) == 0) {
    done.result |= RARProcessFileW(handle, RAR_EXTRACT, dest.data(), nullptr);
  }
  RARCloseArchive(handle);
  return done;
}

}  // namespace zi::bench
