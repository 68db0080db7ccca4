// RarComponent.cpp — the component's call sequences over the UnRAR interface.
#include "common/core/RarComponent.h"

#include <vector>

#include "common/core/SystemFile.h"
#include "common/core/WideText.h"

namespace zi {
namespace {

constexpr std::size_t kFullNameBuffer = 32768;

struct ErrorText {
  int code;
  const char16_t* text;
};

constexpr ErrorText kErrorTexts[] = {
    {ERAR_NO_MEMORY, u"there is not enough memory"},
    {ERAR_BAD_DATA, u"the data is damaged (checksum error)"},
    {ERAR_BAD_ARCHIVE, u"it is not a valid RAR archive"},
    {ERAR_UNKNOWN_FORMAT, u"it uses a format or method that the library cannot unpack"},
    {ERAR_EOPEN, u"a volume of the archive cannot be opened"},
    {ERAR_ECREATE, u"a file cannot be created"},
    {ERAR_ECLOSE, u"a file cannot be closed"},
    {ERAR_EREAD, u"the archive cannot be read"},
    {ERAR_EWRITE, u"a file cannot be written"},
    {ERAR_SMALL_BUF, u"a buffer is too small"},
    {ERAR_MISSING_PASSWORD, u"it is encrypted and no password is given"},
    {ERAR_EREFERENCE, u"a file it refers to is missing"},
    {ERAR_BAD_PASSWORD, u"the password is wrong"},
    {ERAR_LARGE_DICT, u"it needs a larger dictionary than the library allows"},
};

// Failures on the writing side name the file and the system's reason for them.
struct WriteFailureText {
  int code;
  const char16_t* verb;
  const char16_t* withoutReason;  // the library failed without a failed system call
};

constexpr WriteFailureText kWriteFailureTexts[] = {
    {ERAR_ECREATE, u"Cannot create ", u"the name was refused"},
    {ERAR_EWRITE, u"Cannot write ", u"the library gave no reason"},
    {ERAR_ECLOSE, u"Cannot write ", u"the library gave no reason"},
};

const WriteFailureText* WriteFailureFor(int code) {
  for (const WriteFailureText& w : kWriteFailureTexts) {
    if (w.code == code) return &w;
  }
  return nullptr;
}

String DescribeError(int code) {
  for (const ErrorText& e : kErrorTexts) {
    if (e.code == code) return e.text;
  }
  return u"an unknown error occurred";
}

std::uint64_t Combine(unsigned int low, unsigned int high) { return std::uint64_t{high} << 32 | low; }

String BaseName(const String& name) {
  const size_t slash = name.find_last_of(u"/\\");
  return slash == String::npos ? name : name.substr(slash + 1);
}

bool IsSelected(const StringList& files, const String& name) {
  if (files.empty()) return true;
  for (const String& f : files) {
    if (f == name) return true;
  }
  return false;
}

String JoinFolder(const String& folder, const String& name) {
  if (folder.empty() || folder.back() == u'\\' || folder.back() == u'/') return folder + name;
  return folder + kPathSeparator + name;
}

// The entry a header describes; a library that leaves the long-name buffer
// empty still gives the name in the fixed field.
TRARFileItem ItemOf(const RARHeaderDataEx& data, const wchar_t* fullName) {
  TRARFileItem item;
  item.FileName = FromWide(fullName[0] != L'\0' ? fullName : data.FileNameW);
  item.CompressedSize = Combine(data.PackSize, data.PackSizeHigh);
  item.UnCompressedSize = Combine(data.UnpSize, data.UnpSizeHigh);
  item.Flags = data.Flags;
  item.Attributes = data.FileAttr;
  item.FileCRC = data.FileCRC;
  item.FileTime = data.FileTime;
  item.HostOS = data.HostOS;
  item.UnpVer = data.UnpVer;
  item.Method = data.Method;
  item.RedirType = data.RedirType;
  return item;
}

// One archive opened through the interface, closed when it goes out of scope.
class OpenArchive {
 public:
  OpenArchive(const UnRarFunctions& functions, const String& fileName, unsigned int mode, UNRARCALLBACK callback,
              UnRarLParam userData)
      : functions_(functions), name_(ToWide(fileName)) {
    RAROpenArchiveDataEx data{};
    data.ArcNameW = name_.data();
    data.OpenMode = mode;
    data.Callback = callback;
    data.UserData = userData;
    handle_ = functions_.OpenArchiveEx(&data);
    result_ = handle_ ? ERAR_SUCCESS : static_cast<int>(data.OpenResult);
  }
  ~OpenArchive() {
    if (handle_) functions_.CloseArchive(handle_);
  }
  OpenArchive(const OpenArchive&) = delete;
  OpenArchive& operator=(const OpenArchive&) = delete;

  void* Handle() const { return handle_; }
  int Result() const { return result_; }

 private:
  const UnRarFunctions& functions_;
  std::wstring name_;
  void* handle_ = nullptr;
  int result_ = 0;
};

}  // namespace

// A header as the visits see it: the open archive and the entry.
struct TRAR::Header {
  void* archive;
  TRARFileItem item;
};

TRAR::TRAR(String libraryPath) : libraryPath_(std::move(libraryPath)) {}

TRAR::TRAR(const UnRarFunctions& linked) : functions_(linked) {}

TRAR::~TRAR() = default;

void TRAR::Fail(const String& message) {
  if (lastError_.empty()) lastError_ = message;
}

void TRAR::Fail(int code, const String& entry) {
  const WriteFailureText* write = WriteFailureFor(code);
  if (write && !writeFailure_.file.empty()) {
    const std::uint32_t system = writeFailure_.systemError;
    Fail(write->verb + Quoted(writeFailure_.file) + u": " +
         (system != 0 ? SystemErrorCause(system) : String(write->withoutReason)) + u".");
    return;
  }
  const String where = entry.empty() ? Quoted(fileName_) : Quoted(fileName_) + u", entry " + Quoted(entry);
  Fail(u"Cannot read the archive " + where + u": " + DescribeError(code) + u" (error " + DecimalText(code) + u").");
}

bool TRAR::EnsureLibrary() {
  if (library_ || functions_.OpenArchiveEx) return true;
  String reason;
  std::unique_ptr<DynamicLibrary> library = LoadDynamicLibrary(libraryPath_, reason);
  if (!library) {
    Fail(u"Cannot load the UnRAR library " + Quoted(libraryPath_) + u": " + reason);
    return false;
  }
  UnRarFunctions f;
  f.OpenArchiveEx = reinterpret_cast<decltype(f.OpenArchiveEx)>(library->Symbol(kUnRarOpenArchiveExName));
  f.CloseArchive = reinterpret_cast<decltype(f.CloseArchive)>(library->Symbol(kUnRarCloseArchiveName));
  f.ReadHeaderEx = reinterpret_cast<decltype(f.ReadHeaderEx)>(library->Symbol(kUnRarReadHeaderExName));
  f.ProcessFileW = reinterpret_cast<decltype(f.ProcessFileW)>(library->Symbol(kUnRarProcessFileWName));
  if (!f.OpenArchiveEx || !f.CloseArchive || !f.ReadHeaderEx || !f.ProcessFileW) {
    Fail(u"The library " + Quoted(libraryPath_) + u" does not export the UnRAR interface.");
    return false;
  }
  library_ = std::move(library);
  functions_ = f;
  return true;
}

bool TRAR::Walk(unsigned int openMode, const Visit& visit) {
  OpenArchive archive(functions_, fileName_, openMode, &TRAR::Callback, reinterpret_cast<UnRarLParam>(this));
  if (!archive.Handle()) {
    Fail(archive.Result(), {});
    return false;
  }
  const auto data = std::make_unique<RARHeaderDataEx>();
  std::vector<wchar_t> fullName(kFullNameBuffer);
  bool ok = true;
  for (;;) {
    *data = RARHeaderDataEx{};
    fullName[0] = L'\0';
    data->FileNameEx = fullName.data();
    data->FileNameExSize = static_cast<unsigned int>(fullName.size());
    const int read = functions_.ReadHeaderEx(archive.Handle(), data.get());
    if (read == ERAR_END_ARCHIVE) return ok;
    if (read != ERAR_SUCCESS) {
      Fail(read, {});
      return false;
    }
    const Header header{archive.Handle(), ItemOf(*data, fullName.data())};
    const int processed = visit(header);
    if (stopped_) {
      lastError_ = u"The extraction was stopped.";
      return false;
    }
    if (processed != ERAR_SUCCESS) {
      Fail(processed, header.item.FileName);
      ok = false;
    }
  }
}

bool TRAR::ListPass() {
  return Walk(RAR_OM_LIST_INCSPLIT, [this](const Header& h) {
    const TRARFileItem& item = h.item;
    // Every part of a split file is listed; its unpacked size counts once.
    if ((item.Flags & RAR_ENTRY_SPLIT_BEFORE) == 0) information_.UnCompressedSize += item.UnCompressedSize;
    information_.CompressedSize += item.CompressedSize;
    if (OnListFile) OnListFile(*this, item);
    return functions_.ProcessFileW(h.archive, RAR_SKIP, nullptr, nullptr);
  });
}

bool TRAR::OpenFile(const String& fileName) {
  information_ = {};
  lastError_.clear();
  fileName_ = fileName;
  opened_ = false;
  if (!EnsureLibrary()) return false;
  opened_ = true;
  return ListPass();
}

bool TRAR::List() {
  lastError_.clear();
  if (!opened_) {
    Fail(u"No archive is open.");
    return false;
  }
  return ListPass();
}

bool TRAR::Extract(const String& path, bool restoreFolder, const StringList& files) {
  lastError_.clear();
  if (!opened_) {
    Fail(u"No archive is open.");
    return false;
  }
  progress_ = {};
  writeFailure_ = {};
  stopped_ = false;
  // A first quiet pass finds the total that progress is measured against: the
  // bytes that will be unpacked, so links, which unpack nothing, do not count.
  const bool counted = Walk(RAR_OM_LIST, [&](const Header& h) {
    const TRARFileItem& item = h.item;
    if (!item.IsDirectory() && !item.IsLink() && IsSelected(files, item.FileName)) {
      progress_.archiveTotal += item.UnCompressedSize;
    }
    return functions_.ProcessFileW(h.archive, RAR_SKIP, nullptr, nullptr);
  });
  if (!counted) return false;
  return Walk(RAR_OM_EXTRACT, [&](const Header& h) {
    const TRARFileItem& item = h.item;
    if (!IsSelected(files, item.FileName) || (!restoreFolder && item.IsDirectory())) {
      return functions_.ProcessFileW(h.archive, RAR_SKIP, nullptr, nullptr);
    }
    progress_.fileName = item.FileName;
    progress_.fileTotal = item.UnCompressedSize;
    progress_.fileDone = 0;
    std::wstring folder = ToWide(path);
    const std::optional<String> elsewhere = Elsewhere ? Elsewhere(item.FileName) : std::nullopt;
    const bool named = elsewhere || !restoreFolder;
    const String destination =
        elsewhere.value_or(JoinFolder(path, restoreFolder ? item.FileName : BaseName(item.FileName)));
    std::wstring target = ToWide(destination);
    // The library leaves the system's code of a failed create or write; 0 says no system call failed.
    SetLastSystemError(0);
    const int result = named ? functions_.ProcessFileW(h.archive, RAR_EXTRACT, nullptr, target.data())
                             : functions_.ProcessFileW(h.archive, RAR_EXTRACT, folder.data(), nullptr);
    if (result != ERAR_SUCCESS) writeFailure_ = {destination, LastSystemError()};
    return result;
  });
}

void TRAR::DataArrived(std::uint64_t size) {
  progress_.fileDone += size;
  progress_.archiveDone += size;
  if (OnProgress) {
    OnProgress(*this, progress_.fileName, progress_.archiveTotal, progress_.archiveDone, progress_.fileTotal,
               progress_.fileDone);
  }
}

// Unpacked data feeds the progress, whose handler may stop the extraction; passwords and missing volumes are
// never asked for.
int UNRAR_CALL TRAR::Callback(unsigned int msg, UnRarLParam userData, UnRarLParam, UnRarLParam p2) {
  auto* self = reinterpret_cast<TRAR*>(userData);
  switch (msg) {
    case UCM_PROCESSDATA:
      self->DataArrived(static_cast<std::uint64_t>(p2));
      return self->stopped_ ? -1 : 1;
    case UCM_CHANGEVOLUME:
    case UCM_CHANGEVOLUMEW:
      return p2 == RAR_VOL_NOTIFY ? 1 : -1;
    case UCM_NEEDPASSWORD:
    case UCM_NEEDPASSWORDW:
    default:
      return -1;
  }
}

}  // namespace zi
