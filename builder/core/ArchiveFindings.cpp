// ArchiveFindings.cpp — the installer's entry-name rule applied at compile time.
#include "builder/core/ArchiveFindings.h"

#include "common/core/EntryNames.h"

namespace zi {
namespace {

// Turns an archive listing into report rows, with the installer's own name check deciding which
// entries are errors. A listing that failed yields its one error and nothing else. Otherwise
// refused names come first, then one row for encrypted entries, and the success row appears only
// when no error was found.
constexpr char16_t kArchiveLocation[] = u"Program Details";

// An installer cannot ask for a password, so it could unpack none of these.
Finding EncryptedFinding(const StringList& names) {
  // Three names give "a.txt and 2 more entries need", a single one "a.txt needs"; the list must
  // not be empty, as front() is read either way.
  const String which = names.size() > 1
                           ? names.front() + u" and " + DecimalText(names.size() - 1) + u" more entries need"
                           : names.front() + u" needs";
  return {FindingKind::Error,
          u"Error - RAR File Is Encrypted: " + which + u" a password, which an installer cannot give",
          kArchiveLocation};
}

}  // namespace

std::vector<Finding> ArchiveFindings(const ArchiveListing& listing) {
  if (!listing.Error.empty()) {
    return {{FindingKind::Error, u"Error - RAR File Cannot Be Read: " + listing.Error, kArchiveLocation}};
  }
  std::vector<Finding> refusals;
  size_t refused = 0;
  for (const String& name : listing.Names) {
    const EntryNameVerdict verdict = CheckEntryName(name);
    if (verdict == EntryNameVerdict::Safe) continue;
    // Counting goes on past the limit, so that 13 refused entries give ten rows and one saying "3
    // more".
    if (++refused <= kListedRefusals) {
      refusals.push_back({FindingKind::Error, u"Error - " + RefusedEntryMessage(name, verdict), kArchiveLocation});
    }
  }
  if (refused > kListedRefusals) {
    refusals.push_back({FindingKind::Error,
                        u"Error - " + DecimalText(refused - kListedRefusals) + u" more archive entries are refused",
                        kArchiveLocation});
  }
  if (!listing.EncryptedNames.empty()) refusals.push_back(EncryptedFinding(listing.EncryptedNames));
  if (refusals.empty()) return {{FindingKind::Success, u"Success - RAR File Can Be Read", kArchiveLocation}};
  return refusals;
}

}  // namespace zi
