// English.cpp — the installer's English texts, the ones every other language falls back to.
#include "install/core/texts/TextTables.h"

namespace zi {
namespace {

using enum TextId;

// Holds the English wording, keyed by TextId, and hands it out as a read-only view. Numbered
// placeholders receive values when a text is shown: NewerInstalled takes the product, the
// installed version and the offered one. With product Foo and versions 2.0 and 1.5, it begins "Foo
// is installed in version 2.0, which is newer than version 1.5", because VersionNamed first turns
// each number into "version 2.0" and "version 1.5". An install without a recorded version reads
// "an earlier version" instead. Adding the word "version" to the outer sentence would therefore
// double it.
constexpr TextEntry kEnglish[] = {
    {WelcomeTitle, u"Welcome"},
    {WelcomeText,
     u"Welcome to the installer. This application is designed to install and configure the software for %1 on to "
     u"your computer system.\r\rTo begin the installation now, click on install now. If you wish to change the "
     u"installation options, click on custom install"},
    {LicenceTitle, u"Licence Agreement"},
    {LicenceText,
     u"This licence agreement outlines the usage regarding the software. If you do not agree to the licence "
     u"agreement, you must not install this product.\r\r"},
    {LocationTitle, u"Software Install Location"},
    {LocationText,
     u"Please provide a folder on your hard disk for installation. You can either type the location in yourself, or "
     u"click the browse button to search for a folder.\r\r"},
    {InstallingTitle, u"Installing Software"},
    {InstallingText,
     u"The installer is now installing and configuring the software for %1 to your computer system. This process "
     u"could take a number of minutes to complete.\r\rThe installer will inform you once the installation \r for %1 "
     u"is complete"},
    {UninstallingTitle, u"Uninstalling Software"},
    {UninstallingText,
     u"The uninstaller is now uninstalling and removing the software for %1 from your computer system. This process "
     u"could take a number of minutes to complete.\r\rThe uninstaller will inform you once the uninstallation \r for "
     u"%1 is complete"},
    {InstallCompleteTitle, u"Install Complete"},
    {UninstallCompleteTitle, u"Uninstall Complete"},
    {InstallCompleteText, u"The installation is now complete for %1."},
    {UninstallCompleteText, u"The uninstallation is now complete for %1."},
    {NoErrors, u"No Errors Were Found"},
    {RestartToFinish, u"Some files were in use: restart Windows to finish."},
    {ExitInstaller, u"To exit the installer, click on close."},
    {ExitUninstaller, u"To exit the uninstaller, click on close."},
    {InstallFailedTitle, u"Install Failed"},
    {UninstallFailedTitle, u"UnInstall Failed"},
    {InstallUnsuccessful, u"The installation was unsuccessful."},
    {UninstallUnsuccessful, u"The uninstallation was unsuccessful."},
    {ErrorMessageLine, u"Error Message : %1"},
    {InstallCancelledTitle, u"Install Cancelled"},
    {UninstallCancelledTitle, u"Uninstall Cancelled"},
    {InstallCancelledText, u"The installation of %1 was cancelled, and what it had done was undone."},
    {UninstallCancelledText, u"The uninstallation of %1 was cancelled: %1 stays installed."},
    {InstallationCaption, u"%1 Installation"},
    {UninstallationCaption, u"%1 Uninstallation"},
    {StartCaption, u"&Start %1"},
    {UninstallQuestion,
     u"It appears that that software for %1 is currently installed. Do you wish to uninstall %1 from your computer "
     u"system?"},
    {CancelInstallQuestion, u"Cancel the installation?"},
    {CancelUninstallQuestion, u"Cancel the uninstallation?"},
    {RefusedAgreement,
     u"You have chosen not to agree with the terms and conditions of this software therefore You may not install "
     u"this software. Do you wish exit this installation?"},
    {LeaveQuestion,
     u"Leave Installer \r\rPlease note, no changes to your files or software has been installed to your computer "
     u"system.\rDo you wish to leave the installer?"},
    {FilesInUseInstall,
     u"The installer must replace files that these applications are using:\r\r%1\rContinue closes them and goes on; "
     u"save your work in them first.\rTry Again looks again once you have closed them yourself.\rCancel ends the "
     u"installer without changing anything."},
    {FilesInUseUninstall,
     u"The uninstaller must remove files that these applications are using:\r\r%1\rContinue closes them and goes on; "
     u"save your work in them first.\rTry Again looks again once you have closed them yourself.\rCancel ends the "
     u"uninstaller without changing anything."},
    {VersionNamed, u"version %1"},
    {EarlierVersion, u"an earlier version"},
    {UpgradeQuestion, u"%1 is installed in %2. Do you wish to upgrade it to %3?"},
    {NewerInstalled,
     u"%1 is installed in %2, which is newer than %3; nothing was changed. /allowdowngrade replaces it."},
    {InstallButton, u"&Install Software"},
    {OptionsButton, u"Install &Options"},
    {ExitButton, u"E&xit Installer"},
    {AllUsersRadio, u"For &all users of this computer"},
    {CurrentUserRadio, u"Only for &me"},
    {AgreementBox, u"I accept the &terms and conditions"},
    {ProceedButton, u"&Proceed"},
    {BrowseButton, u"&Browse"},
    {ApplyButton, u"&Apply"},
    {BackButton, u"Bac&k"},
    {CancelButton, u"&Cancel"},
    {CloseButton, u"&Close"},
    {StatusPlaceholder, u"Progress Info"},
    {LocationCaptions, u"Total Disk Space\r\rTotal Space Free\r\rTotal Space Required\r\rSpace After Installation\r"},
    {Megabytes, u"Mb"},
    {BrowseTitle, u"Please Select An Installation Folder"},
    {UnableToFindDrive, u"Unable To Find Drive Details"},
    {WillBeInstalledTo, u"Software Will Be Installed To %1"},
    {DriveNotFound, u"Cannot Install Software To This Drive - Drive %1 Was Not Found"},
    {NotEnoughSpace, u"Cannot Install Software To This Drive - Not Enough Drive Space"},
    {FolderNameRefused, u"Cannot Install Software To This Folder - Windows Does Not Accept Its Name"},
    {FolderIsDevice, u"Cannot Install Software To This Folder - It Names A Device"},
    {FolderIsDriveRoot, u"Cannot Install Software To The Root Folder Of A Drive"},
    {FolderInWindows, u"Cannot Install Software Into The Windows Folder"},
    {FolderIsProgramFiles, u"Cannot Install Software Into The Program Files Folder Itself"},
    {PreparingToInstall, u"Preparing To Install..."},
    {PreparingToUninstall, u"Preparing To Uninstall..."},
    {InstallingFile, u"Installing File : %1"},
    {RemovingProgramFiles, u"Removing Program Files..."},
    {Cancelling, u"Cancelling..."},
    {CreatingDesktopIcons, u"Creating Desktop Icons..."},
    {RemovingDesktopIcons, u"Removing Desktop Icons..."},
    {CreatingProgramGroups, u"Creating Program Groups..."},
    {RemovingProgramGroups, u"Removing Program Groups..."},
    {RegisteringComponents, u"Registering Components..."},
    {UnregisteringComponents, u"Unregistering Components..."},
    {FinalisingInstallation, u"Finalising Installation..."},
    {FinalisingUninstallation, u"Finalising Uninstallation..."},
    {SoftwareNotInstalled, u"Software Not Installed"},
    {SetupCancelled, u"Setup Cancelled Due To User Request"},
    {MissingSupportFiles, u"Missing Support Files"},
    {ExtractionFailed, u"The program files could not be installed. %1"},
    {UninstallerCopyFailed, u"The uninstaller could not be written to %1."},
    {UninstallerCopyFailedBecause, u"The uninstaller could not be written to %1: %2."},
    {ArchiveUnreadable, u"The list of files could not be read from the setup archive, so nothing was installed."},
    {RecordUnusable, u"The install record %1 cannot be used, so nothing was removed. %2"},
    {RecordNamesOtherFolder, u"It does not name the folder %1."},
    {EmptyInstallRecord, u"The install record %1 names no install folder, so nothing was removed."},
    {ManifestUnusable, u"The uninstall manifest %1 cannot be used, so nothing was removed. %2"},
    {ManifestDamaged, u"It is damaged."},
    {InstallThroughLink,
     u"The install folder holds a link or junction at %1, which could lead outside it, so nothing was installed."},
    {CannotReplace, u"The file %1 cannot be replaced, so nothing was installed."},
    {SetAsideFailed, u"The files that %1 holds cannot be set aside while they are replaced, so nothing was installed."},
    {ListingFailed, u"The list of installed files could not be read from the setup archive, so nothing was removed."},
    {NeedsVista, u"Error 1062\r\rThe installer requires an operating system of Windows Vista or later to run."},
    {AlreadyRunning,
     u"Errror 1048 \r\rA current version of the installer is running. Please wait until the other instance has "
     u"finished before running this installer Press ok to exit"},
    {UnpackFailed, u"Error 1056 \r\rUnknown Error"},
    {RelocationFailed, u"Error 1056 \r\rThe installer cannot copy itself to %1."},
    {RelocatedCopyNotStarted, u"Error 1056 \r\rThe installer cannot start its copy %1."},
    {ElevationRefused,
     u"The installer installs for all users of this computer, which needs administrator rights; they were not "
     u"given, so nothing was changed."},
    {DamagedInstaller, u"This installer is damaged or incomplete. Download it again."},
};

}  // namespace

// The view covers the whole static array and stays valid for the run; nothing is copied or
// allocated. Punctuation around placeholders is part of the contract with the values:
// UninstallerCopyFailedBecause ends in "%2." and so needs a reason without a full stop, while
// RecordUnusable and ManifestUnusable put %2 after a finished sentence and need a complete
// sentence there. LocationCaptions keeps four captions in one string, parted by \r\r, so a changed
// number of breaks shifts the rows below it. An & before a letter makes it the access key, and
// controls shown together need different letters.
std::span<const TextEntry> EnglishTexts() { return kEnglish; }

}  // namespace zi
