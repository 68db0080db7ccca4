// RarRunArchive.cpp — the component's events handed to the run only while it extracts or lists.
#include "RarRunArchive.h"

namespace zi {

// Both calls set a component event just before the work and clear it right after, because the
// handler captures the caller's callback by reference and must not be called once the method has
// returned.
std::optional<String> RarRunArchive::Extract(const String& destination,
                                             const std::function<void(const ExtractProgress&)>& onProgress) {
  rar_.OnProgress = [&](TRAR&, const String& fileName, std::uint64_t total, std::uint64_t done, std::uint64_t,
                        std::uint64_t) {
    onProgress({fileName, total, done});
  };
  const bool extracted = rar_.Extract(destination, true, {});
  rar_.OnProgress = nullptr;
  if (extracted) return std::nullopt;
  // A failed extraction with an empty LastError gets a general text, so the message shown is not
  // blank.
  return rar_.LastError().empty() ? String(u"The setup archive could not be extracted.") : rar_.LastError();
}

bool RarRunArchive::List(const std::function<void(const ListedEntry&)>& onEntry) {
  rar_.OnListFile = [&](TRAR&, const TRARFileItem& item) { onEntry({item.FileName, item.IsDirectory()}); };
  const bool listed = rar_.List();
  rar_.OnListFile = nullptr;
  return listed;
}

}  // namespace zi
