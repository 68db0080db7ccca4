// Spanish.cpp — the installer's Spanish texts.
#include "install/core/texts/TextTables.h"

namespace zi {
namespace {

using enum TextId;

constexpr TextEntry kSpanish[] = {
    {WelcomeTitle, u"Bienvenido"},
    {WelcomeText,
     u"Bienvenido al programa de instalación. Instalará y configurará el software de %1 en su equipo.\r\rPara "
     u"comenzar la instalación ahora, haga clic en «Instalar el software». Si desea cambiar las opciones de "
     u"instalación, haga clic en «Opciones de instalación»."},
    {LicenceTitle, u"Contrato de licencia"},
    {LicenceText,
     u"Este contrato de licencia establece las condiciones de uso del software. Si no acepta el contrato de licencia, "
     u"no debe instalar este producto.\r\r"},
    {LocationTitle, u"Ubicación de la instalación"},
    {LocationText,
     u"Indique una carpeta de su disco duro para la instalación. Puede escribir la ubicación usted mismo o hacer clic "
     u"en «Examinar» para buscar una carpeta.\r\r"},
    {InstallingTitle, u"Instalando el software"},
    {InstallingText,
     u"El programa de instalación está instalando y configurando el software de %1 en su equipo. Este proceso puede "
     u"tardar unos minutos.\r\rSe le avisará en cuanto termine la instalación de %1."},
    {UninstallingTitle, u"Desinstalando el software"},
    {UninstallingText,
     u"El programa de desinstalación está quitando el software de %1 de su equipo. Este proceso puede tardar unos "
     u"minutos.\r\rSe le avisará en cuanto termine la desinstalación de %1."},
    {InstallCompleteTitle, u"Instalación completada"},
    {UninstallCompleteTitle, u"Desinstalación completada"},
    {InstallCompleteText, u"La instalación de %1 se ha completado."},
    {UninstallCompleteText, u"La desinstalación de %1 se ha completado."},
    {NoErrors, u"No se encontraron errores."},
    {RestartToFinish, u"Algunos archivos estaban en uso: reinicie Windows para terminar."},
    {ExitInstaller, u"Para salir del programa de instalación, haga clic en «Cerrar»."},
    {ExitUninstaller, u"Para salir del programa de desinstalación, haga clic en «Cerrar»."},
    {InstallFailedTitle, u"Error en la instalación"},
    {UninstallFailedTitle, u"Error en la desinstalación"},
    {InstallUnsuccessful, u"La instalación no se ha podido completar."},
    {UninstallUnsuccessful, u"La desinstalación no se ha podido completar."},
    {ErrorMessageLine, u"Mensaje de error: %1"},
    {InstallCancelledTitle, u"Instalación cancelada"},
    {UninstallCancelledTitle, u"Desinstalación cancelada"},
    {InstallCancelledText, u"La instalación de %1 se ha cancelado y se han deshecho todos sus cambios."},
    {UninstallCancelledText, u"La desinstalación de %1 se ha cancelado: %1 sigue instalado."},
    {InstallationCaption, u"Instalación de %1"},
    {UninstallationCaption, u"Desinstalación de %1"},
    {StartCaption, u"&Iniciar %1"},
    {UninstallQuestion, u"%1 ya está instalado en su equipo. ¿Desea desinstalar %1 de su equipo?"},
    {CancelInstallQuestion, u"¿Cancelar la instalación?"},
    {CancelUninstallQuestion, u"¿Cancelar la desinstalación?"},
    {RefusedAgreement,
     u"No ha aceptado los términos y condiciones de este software, por lo que no puede instalarlo. ¿Desea salir de "
     u"la instalación?"},
    {LeaveQuestion,
     u"Salir del programa de instalación\r\rTenga en cuenta que no se ha modificado ninguno de sus archivos ni se ha "
     u"instalado ningún software en su equipo.\r¿Desea salir del programa de instalación?"},
    {FilesInUseInstall,
     u"El programa de instalación debe reemplazar archivos que estas aplicaciones están usando:\r\r%1\r«Continuar» "
     u"las cierra y sigue adelante; guarde antes su trabajo en ellas.\r«Reintentar» vuelve a comprobarlo cuando las "
     u"haya cerrado usted mismo.\r«Cancelar» sale del programa de instalación sin cambiar nada."},
    {FilesInUseUninstall,
     u"El programa de desinstalación debe quitar archivos que estas aplicaciones están usando:\r\r%1\r«Continuar» "
     u"las cierra y sigue adelante; guarde antes su trabajo en ellas.\r«Reintentar» vuelve a comprobarlo cuando las "
     u"haya cerrado usted mismo.\r«Cancelar» sale del programa de desinstalación sin cambiar nada."},
    {VersionNamed, u"la versión %1"},
    {EarlierVersion, u"una versión anterior"},
    {UpgradeQuestion, u"%1 está instalado en %2. ¿Desea actualizarlo a %3?"},
    {NewerInstalled,
     u"%1 está instalado en %2, que es más reciente que %3; no se ha cambiado nada. /allowdowngrade la reemplaza."},
    {InstallButton, u"&Instalar el software"},
    {OptionsButton, u"&Opciones de instalación"},
    {ExitButton, u"&Salir"},
    {AllUsersRadio, u"Para &todos los usuarios"},
    {CurrentUserRadio, u"Solo para &mí"},
    {AgreementBox, u"&Acepto los términos y condiciones"},
    {ProceedButton, u"&Continuar"},
    {BrowseButton, u"&Examinar"},
    {ApplyButton, u"A&plicar"},
    {BackButton, u"&Volver"},
    {CancelButton, u"&Cancelar"},
    {CloseButton, u"Ce&rrar"},
    {StatusPlaceholder, u"Progreso"},
    {LocationCaptions,
     u"Espacio total en disco\r\rEspacio libre\r\rEspacio necesario\r\rEspacio tras la instalación\r"},
    {Megabytes, u"MB"},
    {BrowseTitle, u"Seleccione una carpeta de instalación"},
    {UnableToFindDrive, u"No se pueden obtener los datos de la unidad"},
    {WillBeInstalledTo, u"El software se instalará en %1"},
    {DriveNotFound, u"No se puede instalar en esta unidad: no se encontró la unidad %1"},
    {NotEnoughSpace, u"No se puede instalar en esta unidad: no hay espacio suficiente"},
    {FolderNameRefused, u"No se puede instalar en esta carpeta: Windows no acepta su nombre"},
    {FolderIsDevice, u"No se puede instalar en esta carpeta: su nombre designa un dispositivo"},
    {FolderIsDriveRoot, u"No se puede instalar en la carpeta raíz de una unidad"},
    {FolderInWindows, u"No se puede instalar en la carpeta de Windows"},
    {FolderIsProgramFiles, u"No se puede instalar directamente en la carpeta Archivos de programa"},
    {PreparingToInstall, u"Preparando la instalación..."},
    {PreparingToUninstall, u"Preparando la desinstalación..."},
    {InstallingFile, u"Instalando el archivo: %1"},
    {RemovingProgramFiles, u"Quitando los archivos del programa..."},
    {Cancelling, u"Cancelando..."},
    {CreatingDesktopIcons, u"Creando los iconos del escritorio..."},
    {RemovingDesktopIcons, u"Quitando los iconos del escritorio..."},
    {CreatingProgramGroups, u"Creando los grupos de programas..."},
    {RemovingProgramGroups, u"Quitando los grupos de programas..."},
    {RegisteringComponents, u"Registrando los componentes..."},
    {UnregisteringComponents, u"Anulando el registro de los componentes..."},
    {FinalisingInstallation, u"Finalizando la instalación..."},
    {FinalisingUninstallation, u"Finalizando la desinstalación..."},
    {SoftwareNotInstalled, u"El software no está instalado"},
    {SetupCancelled, u"Instalación cancelada por el usuario"},
    {MissingSupportFiles, u"Faltan archivos de instalación"},
    {ExtractionFailed, u"No se pudieron instalar los archivos del programa. %1"},
    {UninstallerCopyFailed, u"No se pudo escribir el programa de desinstalación en %1."},
    {UninstallerCopyFailedBecause, u"No se pudo escribir el programa de desinstalación en %1: %2."},
    {ArchiveUnreadable,
     u"No se pudo leer la lista de archivos del archivo de instalación, así que no se instaló nada."},
    {RecordUnusable, u"El registro de instalación %1 no se puede usar, así que no se quitó nada. %2"},
    {RecordNamesOtherFolder, u"No indica la carpeta %1."},
    {EmptyInstallRecord, u"El registro de instalación %1 no indica ninguna carpeta, así que no se quitó nada."},
    {ManifestUnusable, u"El manifiesto de desinstalación %1 no se puede usar, así que no se quitó nada. %2"},
    {ManifestDamaged, u"Está dañado."},
    {InstallThroughLink,
     u"La carpeta de instalación contiene en %1 un vínculo o una unión que podría llevar fuera de ella, así que no se "
     u"instaló nada."},
    {CannotReplace, u"No se puede reemplazar el archivo %1, así que no se instaló nada."},
    {SetAsideFailed, u"Los archivos de %1 no se pueden apartar mientras se reemplazan, así que no se instaló nada."},
    {ListingFailed,
     u"No se pudo leer la lista de archivos instalados del archivo de instalación, así que no se quitó nada."},
    {NeedsVista, u"Error 1062\r\rEl programa de instalación necesita Windows Vista o una versión posterior."},
    {AlreadyRunning,
     u"Error 1048\r\rEl programa de instalación ya se está ejecutando. Espere a que termine la otra instancia antes "
     u"de volver a ejecutarlo. Haga clic en Aceptar para salir."},
    {UnpackFailed, u"Error 1056\r\rError desconocido"},
    {RelocationFailed, u"Error 1056\r\rEl programa de instalación no puede copiarse en %1."},
    {RelocatedCopyNotStarted, u"Error 1056\r\rEl programa de instalación no puede iniciar su copia %1."},
    {ElevationRefused,
     u"El programa de instalación instala para todos los usuarios de este equipo, lo que requiere derechos de "
     u"administrador; no se concedieron, así que no se cambió nada."},
    {DamagedInstaller, u"Este programa de instalación está dañado o incompleto. Descárguelo de nuevo."},
};

}  // namespace

// Gives other files their only way to kSpanish, which is local to this one. VersionNamed and
// EarlierVersion carry their own article, so they fit every slot of UpgradeQuestion and
// NewerInstalled: "la versión 1.0" and "la versión 2.0" give "Foo está instalado en la versión
// 1.0. ¿Desea actualizarlo a la versión 2.0?". An article added to those patterns would appear
// twice. The feminine "la reemplaza" in NewerInstalled refers to the same word, "versión". Names
// in «» match the captions with "&" removed, so «Cerrar» stands for "Ce&rrar" and must follow any
// change to it.
std::span<const TextEntry> SpanishTexts() { return kSpanish; }

}  // namespace zi
