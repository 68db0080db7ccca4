// French.cpp — the installer's French texts.
#include "install/core/texts/TextTables.h"

namespace zi {
namespace {

using enum TextId;

// Holds the French wording, keyed by TextId like the other tables and returned as a view by the
// function at the end. Some entries are fragments set into others, so their grammar has to agree:
// VersionNamed and EarlierVersion are feminine and bring their own article, and NewerInstalled
// matches them with "plus récente" and "la remplace". With 2.0 installed and 1.5 offered it reads
// "dans la version 2.0, plus récente que la version 1.5". Rewording either fragment in the
// masculine, or without its article, would break UpgradeQuestion and NewerInstalled as well.
constexpr TextEntry kFrench[] = {
    {WelcomeTitle, u"Bienvenue"},
    {WelcomeText,
     u"Bienvenue dans le programme d’installation. Il va installer et configurer le logiciel %1 sur votre "
     u"ordinateur.\r\rPour commencer l’installation maintenant, cliquez sur « Installer le logiciel ». Pour modifier "
     u"les options d’installation, cliquez sur « Options d’installation »."},
    {LicenceTitle, u"Contrat de licence"},
    {LicenceText,
     u"Ce contrat de licence définit les conditions d’utilisation du logiciel. Si vous n’acceptez pas le contrat de "
     u"licence, vous ne devez pas installer ce produit.\r\r"},
    {LocationTitle, u"Dossier d’installation"},
    {LocationText,
     u"Indiquez un dossier de votre disque dur pour l’installation. Vous pouvez saisir son emplacement vous-même ou "
     u"cliquer sur « Parcourir » pour choisir un dossier.\r\r"},
    {InstallingTitle, u"Installation en cours"},
    {InstallingText,
     u"Le programme d’installation installe et configure maintenant le logiciel %1 sur votre ordinateur. Cette "
     u"opération peut prendre quelques minutes.\r\rVous serez averti dès que l’installation de %1 sera terminée."},
    {UninstallingTitle, u"Désinstallation en cours"},
    {UninstallingText,
     u"Le programme de désinstallation supprime maintenant le logiciel %1 de votre ordinateur. Cette opération peut "
     u"prendre quelques minutes.\r\rVous serez averti dès que la désinstallation de %1 sera terminée."},
    {InstallCompleteTitle, u"Installation terminée"},
    {UninstallCompleteTitle, u"Désinstallation terminée"},
    {InstallCompleteText, u"L’installation de %1 est terminée."},
    {UninstallCompleteText, u"La désinstallation de %1 est terminée."},
    {NoErrors, u"Aucune erreur n’a été détectée."},
    {RestartToFinish, u"Certains fichiers étaient en cours d’utilisation : redémarrez Windows pour terminer."},
    {ExitInstaller, u"Pour quitter le programme d’installation, cliquez sur « Fermer »."},
    {ExitUninstaller, u"Pour quitter le programme de désinstallation, cliquez sur « Fermer »."},
    {InstallFailedTitle, u"Échec de l’installation"},
    {UninstallFailedTitle, u"Échec de la désinstallation"},
    {InstallUnsuccessful, u"L’installation n’a pas abouti."},
    {UninstallUnsuccessful, u"La désinstallation n’a pas abouti."},
    {ErrorMessageLine, u"Message d’erreur : %1"},
    {InstallCancelledTitle, u"Installation annulée"},
    {UninstallCancelledTitle, u"Désinstallation annulée"},
    {InstallCancelledText, u"L’installation de %1 a été annulée et toutes ses modifications ont été défaites."},
    {UninstallCancelledText, u"La désinstallation de %1 a été annulée : %1 reste installé."},
    {InstallationCaption, u"Installation de %1"},
    {UninstallationCaption, u"Désinstallation de %1"},
    {StartCaption, u"&Démarrer %1"},
    {UninstallQuestion,
     u"%1 est déjà installé sur votre ordinateur. Voulez-vous désinstaller %1 de votre ordinateur ?"},
    {CancelInstallQuestion, u"Annuler l’installation ?"},
    {CancelUninstallQuestion, u"Annuler la désinstallation ?"},
    {RefusedAgreement,
     u"Vous n’avez pas accepté les conditions d’utilisation de ce logiciel ; vous ne pouvez donc pas l’installer. "
     u"Voulez-vous quitter l’installation ?"},
    {LeaveQuestion,
     u"Quitter le programme d’installation\r\rRemarque : aucun de vos fichiers n’a été modifié et aucun logiciel n’a "
     u"été installé sur votre ordinateur.\rVoulez-vous quitter le programme d’installation ?"},
    {FilesInUseInstall,
     u"Le programme d’installation doit remplacer des fichiers utilisés par ces applications :\r\r%1\r« Continuer » "
     u"les ferme et poursuit ; enregistrez d’abord votre travail.\r« Réessayer » vérifie à nouveau une fois que vous "
     u"les avez fermées vous-même.\r« Annuler » quitte le programme d’installation sans rien modifier."},
    {FilesInUseUninstall,
     u"Le programme de désinstallation doit supprimer des fichiers utilisés par ces applications :\r\r%1\r"
     u"« Continuer » les ferme et poursuit ; enregistrez d’abord votre travail.\r« Réessayer » vérifie à nouveau une "
     u"fois que vous les avez fermées vous-même.\r« Annuler » quitte le programme de désinstallation sans rien "
     u"modifier."},
    {VersionNamed, u"la version %1"},
    {EarlierVersion, u"une version antérieure"},
    {UpgradeQuestion, u"%1 est installé dans %2. Voulez-vous le mettre à jour vers %3 ?"},
    {NewerInstalled,
     u"%1 est installé dans %2, plus récente que %3 ; rien n’a été modifié. /allowdowngrade la remplace."},
    {InstallButton, u"&Installer le logiciel"},
    {OptionsButton, u"&Options d’installation"},
    {ExitButton, u"&Quitter"},
    {AllUsersRadio, u"Pour &tous les utilisateurs"},
    {CurrentUserRadio, u"Pour &moi uniquement"},
    {AgreementBox, u"J’&accepte les conditions d’utilisation"},
    {ProceedButton, u"&Continuer"},
    {BrowseButton, u"&Parcourir"},
    {ApplyButton, u"&Appliquer"},
    {BackButton, u"&Retour"},
    {CancelButton, u"A&nnuler"},
    {CloseButton, u"&Fermer"},
    {StatusPlaceholder, u"Progression"},
    {LocationCaptions,
     u"Espace disque total\r\rEspace libre\r\rEspace nécessaire\r\rEspace restant après l’installation\r"},
    {Megabytes, u"Mo"},
    {BrowseTitle, u"Choisissez un dossier d’installation"},
    {UnableToFindDrive, u"Impossible de lire les informations du lecteur"},
    {WillBeInstalledTo, u"Le logiciel sera installé dans %1"},
    {DriveNotFound, u"Installation impossible sur ce lecteur : le lecteur %1 est introuvable"},
    {NotEnoughSpace, u"Installation impossible sur ce lecteur : espace disque insuffisant"},
    {FolderNameRefused, u"Installation impossible dans ce dossier : Windows n’accepte pas son nom"},
    {FolderIsDevice, u"Installation impossible dans ce dossier : son nom désigne un périphérique"},
    {FolderIsDriveRoot, u"Installation impossible à la racine d’un lecteur"},
    {FolderInWindows, u"Installation impossible dans le dossier Windows"},
    {FolderIsProgramFiles, u"Installation impossible directement dans le dossier Program Files"},
    {PreparingToInstall, u"Préparation de l’installation..."},
    {PreparingToUninstall, u"Préparation de la désinstallation..."},
    {InstallingFile, u"Installation du fichier : %1"},
    {RemovingProgramFiles, u"Suppression des fichiers du programme..."},
    {Cancelling, u"Annulation..."},
    {CreatingDesktopIcons, u"Création des icônes du Bureau..."},
    {RemovingDesktopIcons, u"Suppression des icônes du Bureau..."},
    {CreatingProgramGroups, u"Création des groupes de programmes..."},
    {RemovingProgramGroups, u"Suppression des groupes de programmes..."},
    {RegisteringComponents, u"Inscription des composants..."},
    {UnregisteringComponents, u"Désinscription des composants..."},
    {FinalisingInstallation, u"Finalisation de l’installation..."},
    {FinalisingUninstallation, u"Finalisation de la désinstallation..."},
    {SoftwareNotInstalled, u"Le logiciel n’est pas installé"},
    {SetupCancelled, u"Installation annulée à la demande de l’utilisateur"},
    {MissingSupportFiles, u"Fichiers d’installation manquants"},
    {ExtractionFailed, u"Les fichiers du programme n’ont pas pu être installés. %1"},
    {UninstallerCopyFailed, u"Le programme de désinstallation n’a pas pu être écrit dans %1."},
    {UninstallerCopyFailedBecause, u"Le programme de désinstallation n’a pas pu être écrit dans %1 : %2."},
    {ArchiveUnreadable,
     u"La liste des fichiers n’a pas pu être lue dans l’archive d’installation ; rien n’a été installé."},
    {RecordUnusable, u"L’enregistrement d’installation %1 est inutilisable ; rien n’a été supprimé. %2"},
    {RecordNamesOtherFolder, u"Il n’indique pas le dossier %1."},
    {EmptyInstallRecord,
     u"L’enregistrement d’installation %1 n’indique aucun dossier d’installation ; rien n’a été supprimé."},
    {ManifestUnusable, u"Le manifeste de désinstallation %1 est inutilisable ; rien n’a été supprimé. %2"},
    {ManifestDamaged, u"Il est endommagé."},
    {InstallThroughLink,
     u"Le dossier d’installation contient en %1 un lien ou une jonction qui pourrait mener hors de lui ; rien n’a "
     u"été installé."},
    {CannotReplace, u"Le fichier %1 ne peut pas être remplacé ; rien n’a été installé."},
    {SetAsideFailed,
     u"Les fichiers de %1 ne peuvent pas être mis de côté pendant leur remplacement ; rien n’a été installé."},
    {ListingFailed,
     u"La liste des fichiers installés n’a pas pu être lue dans l’archive d’installation ; rien n’a été supprimé."},
    {NeedsVista, u"Erreur 1062\r\rLe programme d’installation nécessite Windows Vista ou une version ultérieure."},
    {AlreadyRunning,
     u"Erreur 1048\r\rLe programme d’installation est déjà en cours d’exécution. Attendez que l’autre instance soit "
     u"terminée avant de le relancer. Cliquez sur OK pour quitter."},
    {UnpackFailed, u"Erreur 1056\r\rErreur inconnue"},
    {RelocationFailed, u"Erreur 1056\r\rLe programme d’installation ne peut pas se copier dans %1."},
    {RelocatedCopyNotStarted, u"Erreur 1056\r\rLe programme d’installation ne peut pas démarrer sa copie %1."},
    {ElevationRefused,
     u"Le programme d’installation installe pour tous les utilisateurs de cet ordinateur, ce qui nécessite des droits "
     u"d’administrateur ; ils n’ont pas été accordés, donc rien n’a été modifié."},
    {DamagedInstaller, u"Ce programme d’installation est endommagé ou incomplet. Téléchargez-le à nouveau."},
};

}  // namespace

// Gives access to the table, which is otherwise private to this source; the span refers to static
// data, so the caller has nothing to free. Long texts are written as adjacent literals that the
// compiler joins without adding anything, so a piece that stops between two words has to end with
// its own space. Button names inside « » repeat the captions without their &: WelcomeText names
// "Installer le logiciel" and "Options d’installation", LocationText names "Parcourir", and
// ExitInstaller names "Fermer". Renaming one of those buttons means changing these sentences too.
// The error numbers in the texts are the same in the three languages.
std::span<const TextEntry> FrenchTexts() { return kFrench; }

}  // namespace zi
