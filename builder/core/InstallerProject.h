// InstallerProject.h — the one installer project the builder edits, and its builder state.
#pragma once

#include <array>

#include "ScriptLayout.h"
#include "SlotRecords.h"
#include "Text.h"

namespace zi {

struct ApplicationDetailsStruct {
  String ApplicationName;
  String PathName;
  String Reserved;  // always empty; both files carry a line for it
  String UninstallKey;
  String RarFileName;
  String EulaFileName;
  String LogoFileName;
  String ExeIconFileName;
};

// The details in the order of their lines in both files.
inline constexpr std::array<String ApplicationDetailsStruct::*, kApplicationDetailCount> kApplicationDetailOrder = {
    &ApplicationDetailsStruct::ApplicationName, &ApplicationDetailsStruct::PathName,
    &ApplicationDetailsStruct::Reserved,        &ApplicationDetailsStruct::UninstallKey,
    &ApplicationDetailsStruct::RarFileName,     &ApplicationDetailsStruct::EulaFileName,
    &ApplicationDetailsStruct::LogoFileName,    &ApplicationDetailsStruct::ExeIconFileName};

// Rows of the publish details, 0-based here; the editor numbers them 1 to 15.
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

inline constexpr std::array<const char16_t*, kPublishDetailCount> kPublishDetailKeys = {u"Key Name",
                                                                                        u"Display Name",
                                                                                        u"Uninstall String",
                                                                                        u"Display Icon",
                                                                                        u"Modify Path",
                                                                                        u"Product ID",
                                                                                        u"Publisher",
                                                                                        u"Display Version",
                                                                                        u"Contact",
                                                                                        u"HelpLink",
                                                                                        u"Registered Company",
                                                                                        u"Registered Owner",
                                                                                        u"Read Me",
                                                                                        u"URL Update Information",
                                                                                        u"Comments"};

inline constexpr char16_t kDefaultUninstallString[] = u"Uninstall.Exe";
inline constexpr char16_t kUninstallerFileName[] = u"Uninstall.EXE";
inline constexpr char16_t kBuilderTitle[] = u"Zoltas Installer Builder - Build(1032)";

struct InstallerProject {
  ApplicationDetailsStruct ApplicationDetails;
  std::array<String, kPublishDetailCount> PublishDetails;
  SlotLists Items;

  // Builder state beside the project; neither file carries it.
  bool Modified = false;
  String ProjectFileName;
  StringList ArchiveFileList;
};

int DesktopIconCount(const InstallerProject& project);
int ProgramGroupCount(const InstallerProject& project);
int AssociationCount(const InstallerProject& project);

// Back to the new-project state: empty values, empty slots, "Uninstall.Exe" in
// the Uninstall String row, the archive list holding only the uninstaller.
void ResetProject(InstallerProject& project);

// "Zoltas Installer Builder - Build(1032)", followed by " - " and the project
// file's path once the project has one.
String BuilderWindowTitle(const InstallerProject& project);

}  // namespace zi
