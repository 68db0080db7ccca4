// TextId.h — every text the installer shows a user: its pages, controls, questions, run stages and messages.
// Each language's table gives a text for an id; "%1" to "%9" stand for what the installer puts in.
#pragma once

namespace zi {

enum class TextId {
  // Pages
  WelcomeTitle,
  WelcomeText,  // %1 the application's name
  LicenceTitle,
  LicenceText,
  LocationTitle,
  LocationText,
  InstallingTitle,
  InstallingText,  // %1 the name
  UninstallingTitle,
  UninstallingText,  // %1 the name
  InstallCompleteTitle,
  UninstallCompleteTitle,
  InstallCompleteText,    // %1 the name
  UninstallCompleteText,  // %1 the name
  NoErrors,
  RestartToFinish,
  ExitInstaller,
  ExitUninstaller,
  InstallFailedTitle,
  UninstallFailedTitle,
  InstallUnsuccessful,
  UninstallUnsuccessful,
  ErrorMessageLine,  // %1 the error
  InstallCancelledTitle,
  UninstallCancelledTitle,
  InstallCancelledText,    // %1 the name
  UninstallCancelledText,  // %1 the name
  // The window's caption and the complete page's offer
  InstallationCaption,    // %1 the name
  UninstallationCaption,  // %1 the name
  StartCaption,           // %1 the name, its "&" doubled
  // Questions
  UninstallQuestion,  // %1 the name
  CancelInstallQuestion,
  CancelUninstallQuestion,
  RefusedAgreement,
  LeaveQuestion,
  FilesInUseInstall,    // %1 the applications, one a line
  FilesInUseUninstall,  // %1 the applications, one a line
  VersionNamed,         // %1 the version
  EarlierVersion,
  UpgradeQuestion,  // %1 the name, %2 the installed version, %3 the offered one (VersionNamed or EarlierVersion)
  NewerInstalled,   // the same
  // Controls; "&" marks the access key
  InstallButton,
  OptionsButton,
  ExitButton,
  AllUsersRadio,
  CurrentUserRadio,
  AgreementBox,
  ProceedButton,
  BrowseButton,
  ApplyButton,
  BackButton,
  CancelButton,
  CloseButton,
  StatusPlaceholder,
  // The location page
  LocationCaptions,  // four captions, each followed by two line breaks but the last by one
  Megabytes,
  BrowseTitle,
  UnableToFindDrive,
  WillBeInstalledTo,  // %1 the folder
  DriveNotFound,      // %1 the drive
  NotEnoughSpace,
  FolderNameRefused,
  FolderIsDevice,
  FolderIsDriveRoot,
  FolderInWindows,
  FolderIsProgramFiles,
  // The run's stages and outcomes
  PreparingToInstall,
  PreparingToUninstall,
  InstallingFile,  // %1 the file
  RemovingProgramFiles,
  Cancelling,
  CreatingDesktopIcons,
  RemovingDesktopIcons,
  CreatingProgramGroups,
  RemovingProgramGroups,
  RegisteringComponents,
  UnregisteringComponents,
  FinalisingInstallation,
  FinalisingUninstallation,
  SoftwareNotInstalled,
  SetupCancelled,
  MissingSupportFiles,
  ExtractionFailed,              // %1 the reason
  UninstallerCopyFailed,         // %1 the target
  UninstallerCopyFailedBecause,  // %1 the target, %2 the system's reason
  ArchiveUnreadable,
  RecordUnusable,          // %1 the record, %2 why
  RecordNamesOtherFolder,  // %1 the folder
  EmptyInstallRecord,      // %1 the record
  ManifestUnusable,        // %1 the manifest, %2 why
  ManifestDamaged,
  InstallThroughLink,  // %1 the link
  CannotReplace,       // %1 the file
  SetAsideFailed,      // %1 the folder
  ListingFailed,
  // Before the window
  NeedsVista,
  AlreadyRunning,
  UnpackFailed,
  RelocationFailed,         // %1 the copy
  RelocatedCopyNotStarted,  // %1 the copy
  ElevationRefused,
  DamagedInstaller,
  Count
};

}  // namespace zi
