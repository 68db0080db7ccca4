// German.cpp — the installer's German texts.
#include "install/core/texts/TextTables.h"

namespace zi {
namespace {

using enum TextId;

// Pairs each listed TextId with a German UTF-16 string and hands the rows out as a read-only span
// through GermanTexts. TableOf picks that span for Language::German, OwnText scans it by id, and
// Fill puts arguments in place of "%1" to "%9". Row order therefore carries no meaning, but a
// dropped row still compiles and shows up only as English text among the German. "\r" is the line
// break used throughout, so "\r\r" leaves a blank line, and "&" in a caption marks the letter
// after it as the access key. Adjacent literals join with nothing between them, so a piece ending
// mid-sentence needs its trailing space.
constexpr TextEntry kGerman[] = {
    {WelcomeTitle, u"Willkommen"},
    {WelcomeText,
     u"Willkommen beim Installationsprogramm. Es installiert und konfiguriert die Software für %1 auf Ihrem "
     u"Computer.\r\rKlicken Sie auf „Software installieren“, um jetzt zu beginnen. Wenn Sie die Installationsoptionen "
     u"ändern möchten, klicken Sie auf „Installationsoptionen“."},
    {LicenceTitle, u"Lizenzvereinbarung"},
    {LicenceText,
     u"Diese Lizenzvereinbarung regelt die Nutzung der Software. Wenn Sie ihr nicht zustimmen, dürfen Sie dieses "
     u"Produkt nicht installieren.\r\r"},
    {LocationTitle, u"Installationsort"},
    {LocationText,
     u"Bitte geben Sie einen Ordner auf Ihrer Festplatte für die Installation an. Sie können den Pfad selbst "
     u"eingeben oder auf „Durchsuchen“ klicken, um einen Ordner auszuwählen.\r\r"},
    {InstallingTitle, u"Software wird installiert"},
    {InstallingText,
     u"Das Installationsprogramm installiert und konfiguriert jetzt die Software für %1 auf Ihrem Computer. Dieser "
     u"Vorgang kann einige Minuten dauern.\r\rSie werden benachrichtigt, sobald die Installation von %1 "
     u"abgeschlossen ist."},
    {UninstallingTitle, u"Software wird deinstalliert"},
    {UninstallingText,
     u"Das Deinstallationsprogramm entfernt jetzt die Software für %1 von Ihrem Computer. Dieser Vorgang kann einige "
     u"Minuten dauern.\r\rSie werden benachrichtigt, sobald die Deinstallation von %1 abgeschlossen ist."},
    {InstallCompleteTitle, u"Installation abgeschlossen"},
    {UninstallCompleteTitle, u"Deinstallation abgeschlossen"},
    {InstallCompleteText, u"Die Installation von %1 ist abgeschlossen."},
    {UninstallCompleteText, u"Die Deinstallation von %1 ist abgeschlossen."},
    {NoErrors, u"Es sind keine Fehler aufgetreten."},
    {RestartToFinish, u"Einige Dateien waren in Verwendung: Starten Sie Windows neu, um den Vorgang abzuschließen."},
    {ExitInstaller, u"Klicken Sie auf „Schließen“, um das Installationsprogramm zu beenden."},
    {ExitUninstaller, u"Klicken Sie auf „Schließen“, um das Deinstallationsprogramm zu beenden."},
    {InstallFailedTitle, u"Installation fehlgeschlagen"},
    {UninstallFailedTitle, u"Deinstallation fehlgeschlagen"},
    {InstallUnsuccessful, u"Die Installation war nicht erfolgreich."},
    {UninstallUnsuccessful, u"Die Deinstallation war nicht erfolgreich."},
    {ErrorMessageLine, u"Fehlermeldung: %1"},
    {InstallCancelledTitle, u"Installation abgebrochen"},
    {UninstallCancelledTitle, u"Deinstallation abgebrochen"},
    {InstallCancelledText,
     u"Die Installation von %1 wurde abgebrochen, und alle bisherigen Änderungen wurden rückgängig gemacht."},
    {UninstallCancelledText, u"Die Deinstallation von %1 wurde abgebrochen: %1 bleibt installiert."},
    {InstallationCaption, u"Installation von %1"},
    {UninstallationCaption, u"Deinstallation von %1"},
    {StartCaption, u"%1 s&tarten"},
    {UninstallQuestion, u"%1 ist bereits auf Ihrem Computer installiert. Möchten Sie %1 von Ihrem Computer entfernen?"},
    {CancelInstallQuestion, u"Installation abbrechen?"},
    {CancelUninstallQuestion, u"Deinstallation abbrechen?"},
    {RefusedAgreement,
     u"Sie haben den Lizenzbedingungen dieser Software nicht zugestimmt und dürfen sie daher nicht installieren. "
     u"Möchten Sie die Installation beenden?"},
    {LeaveQuestion,
     u"Installationsprogramm beenden\r\rBitte beachten Sie: Es wurden weder Ihre Dateien geändert noch Software auf "
     u"Ihrem Computer installiert.\rMöchten Sie das Installationsprogramm beenden?"},
    {FilesInUseInstall,
     u"Das Installationsprogramm muss Dateien ersetzen, die von diesen Anwendungen verwendet werden:\r\r%1\r„Weiter“ "
     u"schließt sie und fährt fort; speichern Sie vorher Ihre Arbeit darin.\r„Wiederholen“ prüft erneut, sobald Sie "
     u"sie selbst geschlossen haben.\r„Abbrechen“ beendet das Installationsprogramm, ohne etwas zu ändern."},
    {FilesInUseUninstall,
     u"Das Deinstallationsprogramm muss Dateien entfernen, die von diesen Anwendungen verwendet werden:\r\r%1\r"
     u"„Weiter“ schließt sie und fährt fort; speichern Sie vorher Ihre Arbeit darin.\r„Wiederholen“ prüft erneut, "
     u"sobald Sie sie selbst geschlossen haben.\r„Abbrechen“ beendet das Deinstallationsprogramm, ohne etwas zu "
     u"ändern."},
    {VersionNamed, u"Version %1"},
    {EarlierVersion, u"einer früheren Version"},
    {UpgradeQuestion, u"%1 ist in %2 installiert. Möchten Sie auf %3 aktualisieren?"},
    {NewerInstalled,
     u"%1 ist in %2 installiert, die neuer ist als %3; es wurde nichts geändert. /allowdowngrade ersetzt sie."},
    {InstallButton, u"Software &installieren"},
    {OptionsButton, u"Installations&optionen"},
    {ExitButton, u"&Beenden"},
    {AllUsersRadio, u"Für &alle Benutzer dieses Computers"},
    {CurrentUserRadio, u"Nur für &mich"},
    {AgreementBox, u"Ich &akzeptiere die Lizenzbedingungen"},
    {ProceedButton, u"&Weiter"},
    {BrowseButton, u"&Durchsuchen"},
    {ApplyButton, u"Ü&bernehmen"},
    {BackButton, u"&Zurück"},
    {CancelButton, u"&Abbrechen"},
    {CloseButton, u"&Schließen"},
    {StatusPlaceholder, u"Fortschritt"},
    {LocationCaptions,
     u"Speicherplatz gesamt\r\rFreier Speicherplatz\r\rBenötigter Speicherplatz\r\rFrei nach der Installation\r"},
    {Megabytes, u"MB"},
    {BrowseTitle, u"Bitte wählen Sie einen Installationsordner aus"},
    {UnableToFindDrive, u"Die Laufwerksdaten können nicht ermittelt werden"},
    {WillBeInstalledTo, u"Die Software wird installiert in: %1"},
    {DriveNotFound, u"Installation auf diesem Laufwerk nicht möglich – Laufwerk %1 wurde nicht gefunden"},
    {NotEnoughSpace, u"Installation auf diesem Laufwerk nicht möglich – nicht genügend Speicherplatz"},
    {FolderNameRefused, u"Installation in diesen Ordner nicht möglich – Windows akzeptiert seinen Namen nicht"},
    {FolderIsDevice, u"Installation in diesen Ordner nicht möglich – der Name bezeichnet ein Gerät"},
    {FolderIsDriveRoot, u"Installation im Stammordner eines Laufwerks nicht möglich"},
    {FolderInWindows, u"Installation im Windows-Ordner nicht möglich"},
    {FolderIsProgramFiles, u"Installation direkt im Programmordner nicht möglich"},
    {PreparingToInstall, u"Installation wird vorbereitet..."},
    {PreparingToUninstall, u"Deinstallation wird vorbereitet..."},
    {InstallingFile, u"Datei wird installiert: %1"},
    {RemovingProgramFiles, u"Programmdateien werden entfernt..."},
    {Cancelling, u"Wird abgebrochen..."},
    {CreatingDesktopIcons, u"Desktopsymbole werden erstellt..."},
    {RemovingDesktopIcons, u"Desktopsymbole werden entfernt..."},
    {CreatingProgramGroups, u"Programmgruppen werden erstellt..."},
    {RemovingProgramGroups, u"Programmgruppen werden entfernt..."},
    {RegisteringComponents, u"Komponenten werden registriert..."},
    {UnregisteringComponents, u"Komponenten werden abgemeldet..."},
    {FinalisingInstallation, u"Installation wird abgeschlossen..."},
    {FinalisingUninstallation, u"Deinstallation wird abgeschlossen..."},
    {SoftwareNotInstalled, u"Die Software ist nicht installiert"},
    {SetupCancelled, u"Vom Benutzer abgebrochen"},
    {MissingSupportFiles, u"Installationsdateien fehlen"},
    {ExtractionFailed, u"Die Programmdateien konnten nicht installiert werden. %1"},
    {UninstallerCopyFailed, u"Das Deinstallationsprogramm konnte nicht nach %1 geschrieben werden."},
    {UninstallerCopyFailedBecause, u"Das Deinstallationsprogramm konnte nicht nach %1 geschrieben werden: %2."},
    {ArchiveUnreadable,
     u"Die Dateiliste konnte nicht aus dem Installationsarchiv gelesen werden; es wurde nichts installiert."},
    {RecordUnusable, u"Der Installationseintrag %1 ist nicht verwendbar; es wurde nichts entfernt. %2"},
    {RecordNamesOtherFolder, u"Er nennt nicht den Ordner %1."},
    {EmptyInstallRecord, u"Der Installationseintrag %1 nennt keinen Installationsordner; es wurde nichts entfernt."},
    {ManifestUnusable, u"Die Deinstallationsliste %1 ist nicht verwendbar; es wurde nichts entfernt. %2"},
    {ManifestDamaged, u"Sie ist beschädigt."},
    {InstallThroughLink,
     u"Der Installationsordner enthält bei %1 eine Verknüpfung oder Verbindung, die aus ihm herausführen könnte; es "
     u"wurde nichts installiert."},
    {CannotReplace, u"Die Datei %1 kann nicht ersetzt werden; es wurde nichts installiert."},
    {SetAsideFailed,
     u"Die Dateien in %1 können beim Ersetzen nicht beiseitegelegt werden; es wurde nichts installiert."},
    {ListingFailed,
     u"Die Liste der installierten Dateien konnte nicht aus dem Installationsarchiv gelesen werden; es wurde nichts "
     u"entfernt."},
    {NeedsVista, u"Fehler 1062\r\rDas Installationsprogramm benötigt Windows Vista oder neuer."},
    {AlreadyRunning,
     u"Fehler 1048\r\rDas Installationsprogramm wird bereits ausgeführt. Bitte warten Sie, bis es beendet ist, und "
     u"starten Sie es dann erneut. Klicken Sie auf OK, um es zu beenden."},
    {UnpackFailed, u"Fehler 1056\r\rUnbekannter Fehler"},
    {RelocationFailed, u"Fehler 1056\r\rDas Installationsprogramm kann sich nicht nach %1 kopieren."},
    {RelocatedCopyNotStarted, u"Fehler 1056\r\rDas Installationsprogramm kann seine Kopie %1 nicht starten."},
    {ElevationRefused,
     u"Das Installationsprogramm installiert für alle Benutzer dieses Computers und benötigt dafür "
     u"Administratorrechte. Diese wurden nicht erteilt; es wurde nichts geändert."},
    {DamagedInstaller,
     u"Dieses Installationsprogramm ist beschädigt oder unvollständig. Laden Sie es erneut herunter."},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed, and it stays
// valid for the whole run because kGerman is static. Some rows are inserted into others and must
// agree in grammar: UpgradeQuestion with "Foo", "Version 1.0" and "Version 2.0" gives "Foo ist in
// Version 1.0 installiert. Möchten Sie auf Version 2.0 aktualisieren?", and EarlierVersion is in
// the dative to fit after "in". Likewise "Er" in RecordNamesOtherFolder refers to "Der
// Installationseintrag", and "Sie" in ManifestDamaged to "Die Deinstallationsliste". Button names
// quoted in sentences, such as „Durchsuchen“, repeat the captions without "&", so change both
// together.
std::span<const TextEntry> GermanTexts() { return kGerman; }

}  // namespace zi
