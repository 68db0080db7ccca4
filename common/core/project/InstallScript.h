// InstallScript.h — the install script: the one document that carries a project
// from the builder to the installer, and the 320-line positional layout it is
// written in and read from.
//
// The install script file is these lines; the project file is a signature line
// followed by them. Line numbers start at 1; i is the slot index 0..32. Which value
// stands on lines 1 to 23 is ProjectFields()'s; values added later follow line 320
// as tagged lines "<name>=<value>", which older readers never look at.
//
//   line       value
//   1          ApplicationName
//   2          PathName (the folder name below Program Files)
//   3          reserved, always written empty and never read
//   4          UninstallKey
//   5          RarFileName      (building machine's path; unused by the installer)
//   6          EulaFileName     (the installer only tests it for emptiness)
//   7          LogoFileName     (unused by the installer)
//   8          ExeIconFileName  (unused by the installer)
//   9..23      the fifteen publish details, Key Name .. Comments
//   24 + 9i    desktop icon i:   Title
//   25 + 9i                      Path
//   26 + 9i    program group i:  GroupName
//   27 + 9i                      Title
//   28 + 9i                      Path
//   29 + 9i    association i:    Ext
//   30 + 9i                      Desc
//   31 + 9i                      ExeFile
//   32 + 9i                      IconFile
//
// Every line ends with CR LF, in the ANSI code page, without byte-order mark.
#pragma once

#include <array>
#include <span>
#include <string>

#include "common/core/Text.h"
#include "common/core/project/SlotRecords.h"

namespace zi {

inline constexpr int kApplicationDetailCount = 8;
inline constexpr int kPublishDetailCount = 15;
inline constexpr int kScriptLineCount = 320;

inline constexpr int kFirstPublishDetailLine = kApplicationDetailCount + 1;
inline constexpr int kFirstSlotLine = 24;
inline constexpr int kLinesPerSlot = 9;

static_assert(kFirstPublishDetailLine + kPublishDetailCount == kFirstSlotLine);
static_assert(kFirstSlotLine + kLinesPerSlot * kSlotCount - 1 == kScriptLineCount);

// Lines 1 to 8 but the reserved one. The four file names are full paths on the
// building machine; the files travel in the bundle under fixed names instead.
struct ApplicationDetails {
  String ApplicationName;
  String PathName;
  String UninstallKey;
  String RarFileName;
  String EulaFileName;
  String LogoFileName;
  String ExeIconFileName;
};

// The publish details in line order, 0-based; the builder's editor numbers them 1 to 15.
enum PublishDetailRow : size_t {
  KeyNameRow,
  DisplayNameRow,
  UninstallStringRow,
  DisplayIconRow,
  ModifyPathRow,
  ProductIdRow,
  PublisherRow,
  DisplayVersionRow,
  ContactRow,
  HelpLinkRow,
  RegisteredCompanyRow,
  RegisteredOwnerRow,
  ReadMeRow,
  UrlUpdateInformationRow,
  CommentsRow
};

// Values added after the fixed layout, kept on tagged lines.
struct InstallOptions {
  String InstallScope;  // see InstallScope.h; empty for all users
  String MainProgram;   // see MainProgram.h: below the install folder; empty when the complete page offers no start
  String Language;      // see InstallLanguage.h: empty or "auto" for the user's display language, or a code
};

struct InstallScript {
  ApplicationDetails Application;
  std::array<String, kPublishDetailCount> PublishDetails;  // indexed by PublishDetailRow
  SlotLists Items;
  InstallOptions Options;
};

// The 320 values in line order, then the tagged lines.
StringList InstallScriptLines(const InstallScript& script);
// The document that lines hold, lines[0] being line 1: a missing line reads as
// empty; past line 320 only tagged lines of known names are taken.
InstallScript InstallScriptFromLines(std::span<const String> lines);

// The file's text: the lines in ANSI, each followed by CR LF.
std::string InstallScriptText(const InstallScript& script);
// A file's text, decoded from ANSI, read as InstallScriptFromLines reads.
InstallScript InstallScriptFromText(std::string_view ansiText);

}  // namespace zi
