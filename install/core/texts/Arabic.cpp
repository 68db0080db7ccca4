// Arabic.cpp — the installer's Arabic texts, shown right to left in a mirrored window.
#include "install/core/texts/TextTables.h"

namespace zi {
namespace {

using enum TextId;

// Holds the Arabic wording as a table that pairs a TextId with a string, handed out as a view by
// the function at the end. The rows carry the same ids in the same order as the English table, so
// a new text belongs at the same place in each. %1, %2 and %3 mark where values go, and \r breaks
// a line, two of them leaving an empty one. The strings are stored in reading order; an editor
// that reorders mixed text may show a placeholder or a quotation mark elsewhere than where it is
// stored.
constexpr TextEntry kArabic[] = {
    {WelcomeTitle, u"مرحبًا"},
    {WelcomeText,
     u"مرحبًا بك في برنامج التثبيت. يقوم هذا البرنامج بتثبيت برنامج %1 وإعداده على جهاز الكمبيوتر لديك.\r\rلبدء "
     u"التثبيت الآن، انقر فوق \"تثبيت البرنامج\". وإذا أردت تغيير خيارات التثبيت، فانقر فوق \"خيارات التثبيت\"."},
    {LicenceTitle, u"اتفاقية الترخيص"},
    {LicenceText,
     u"توضح اتفاقية الترخيص هذه شروط استخدام البرنامج. إذا كنت لا توافق على اتفاقية الترخيص، فيجب ألا تقوم بتثبيت هذا "
     u"المنتج.\r\r"},
    {LocationTitle, u"موقع تثبيت البرنامج"},
    {LocationText,
     u"يرجى تحديد مجلد على القرص الثابت للتثبيت. يمكنك كتابة الموقع بنفسك، أو النقر فوق \"استعراض\" للبحث عن "
     u"مجلد.\r\r"},
    {InstallingTitle, u"جارٍ تثبيت البرنامج"},
    {InstallingText,
     u"يقوم برنامج التثبيت الآن بتثبيت برنامج %1 وإعداده على جهاز الكمبيوتر لديك. قد تستغرق هذه العملية بضع "
     u"دقائق.\r\rسيُعلمك برنامج التثبيت عند اكتمال تثبيت %1."},
    {UninstallingTitle, u"جارٍ إلغاء تثبيت البرنامج"},
    {UninstallingText,
     u"يقوم برنامج إلغاء التثبيت الآن بإزالة برنامج %1 من جهاز الكمبيوتر لديك. قد تستغرق هذه العملية بضع "
     u"دقائق.\r\rسيُعلمك برنامج إلغاء التثبيت عند اكتمال إلغاء تثبيت %1."},
    {InstallCompleteTitle, u"اكتمل التثبيت"},
    {UninstallCompleteTitle, u"اكتمل إلغاء التثبيت"},
    {InstallCompleteText, u"اكتمل تثبيت %1."},
    {UninstallCompleteText, u"اكتمل إلغاء تثبيت %1."},
    {NoErrors, u"لم يتم العثور على أخطاء."},
    {RestartToFinish, u"كانت بعض الملفات قيد الاستخدام: أعد تشغيل Windows لإنهاء العملية."},
    {ExitInstaller, u"للخروج من برنامج التثبيت، انقر فوق \"إغلاق\"."},
    {ExitUninstaller, u"للخروج من برنامج إلغاء التثبيت، انقر فوق \"إغلاق\"."},
    {InstallFailedTitle, u"فشل التثبيت"},
    {UninstallFailedTitle, u"فشل إلغاء التثبيت"},
    {InstallUnsuccessful, u"لم ينجح التثبيت."},
    {UninstallUnsuccessful, u"لم ينجح إلغاء التثبيت."},
    {ErrorMessageLine, u"رسالة الخطأ: %1"},
    {InstallCancelledTitle, u"تم إلغاء التثبيت"},
    {UninstallCancelledTitle, u"تم إلغاء عملية إزالة التثبيت"},
    {InstallCancelledText, u"تم إلغاء تثبيت %1، وتم التراجع عن كل ما قام به."},
    {UninstallCancelledText, u"تم إلغاء عملية إزالة %1: يبقى %1 مثبتًا."},
    {InstallationCaption, u"تثبيت %1"},
    {UninstallationCaption, u"إلغاء تثبيت %1"},
    {StartCaption, u"&تشغيل %1"},
    {UninstallQuestion, u"يبدو أن %1 مثبت حاليًا على جهاز الكمبيوتر لديك. هل تريد إلغاء تثبيت %1 من جهاز الكمبيوتر؟"},
    {CancelInstallQuestion, u"هل تريد إلغاء التثبيت؟"},
    {CancelUninstallQuestion, u"هل تريد إلغاء عملية إزالة التثبيت؟"},
    {RefusedAgreement,
     u"لقد اخترت عدم الموافقة على شروط وأحكام هذا البرنامج، لذلك لا يمكنك تثبيته. هل تريد الخروج من التثبيت؟"},
    {LeaveQuestion,
     u"الخروج من برنامج التثبيت\r\rيرجى الملاحظة: لم يتم تغيير أي من ملفاتك ولم يتم تثبيت أي برنامج على جهاز "
     u"الكمبيوتر.\rهل تريد الخروج من برنامج التثبيت؟"},
    {FilesInUseInstall,
     u"يجب أن يستبدل برنامج التثبيت ملفات تستخدمها هذه التطبيقات:\r\r%1\r\"متابعة\" يغلقها ويكمل؛ احفظ عملك فيها "
     u"أولاً.\r\"إعادة المحاولة\" يتحقق مرة أخرى بعد أن تغلقها بنفسك.\r\"إلغاء الأمر\" ينهي برنامج التثبيت دون تغيير "
     u"أي شيء."},
    {FilesInUseUninstall,
     u"يجب أن يزيل برنامج إلغاء التثبيت ملفات تستخدمها هذه التطبيقات:\r\r%1\r\"متابعة\" يغلقها ويكمل؛ احفظ عملك فيها "
     u"أولاً.\r\"إعادة المحاولة\" يتحقق مرة أخرى بعد أن تغلقها بنفسك.\r\"إلغاء الأمر\" ينهي برنامج إلغاء التثبيت دون "
     u"تغيير أي شيء."},
    {VersionNamed, u"الإصدار %1"},
    {EarlierVersion, u"إصدار سابق"},
    {UpgradeQuestion, u"%1 مثبت في %2. هل تريد ترقيته إلى %3؟"},
    {NewerInstalled, u"%1 مثبت في %2، وهو أحدث من %3؛ لم يتم تغيير أي شيء. الخيار /allowdowngrade يستبدله."},
    {InstallButton, u"&تثبيت البرنامج"},
    {OptionsButton, u"&خيارات التثبيت"},
    {ExitButton, u"إ&نهاء التثبيت"},
    {AllUsersRadio, u"لجميع &مستخدمي هذا الكمبيوتر"},
    {CurrentUserRadio, u"لي &فقط"},
    {AgreementBox, u"&أوافق على الشروط والأحكام"},
    {ProceedButton, u"م&تابعة"},
    {BrowseButton, u"ا&ستعراض"},
    {ApplyButton, u"ت&طبيق"},
    {BackButton, u"&رجوع"},
    {CancelButton, u"إ&لغاء الأمر"},
    {CloseButton, u"إ&غلاق"},
    {StatusPlaceholder, u"معلومات التقدم"},
    {LocationCaptions, u"المساحة الكلية للقرص\r\rالمساحة الفارغة\r\rالمساحة المطلوبة\r\rالمساحة بعد التثبيت\r"},
    {Megabytes, u"ميغابايت"},
    {BrowseTitle, u"يرجى تحديد مجلد للتثبيت"},
    {UnableToFindDrive, u"تعذر العثور على تفاصيل محرك الأقراص"},
    {WillBeInstalledTo, u"سيتم تثبيت البرنامج في %1"},
    {DriveNotFound, u"لا يمكن تثبيت البرنامج على محرك الأقراص هذا - لم يتم العثور على محرك الأقراص %1"},
    {NotEnoughSpace, u"لا يمكن تثبيت البرنامج على محرك الأقراص هذا - المساحة غير كافية"},
    {FolderNameRefused, u"لا يمكن تثبيت البرنامج في هذا المجلد - لا يقبل Windows اسمه"},
    {FolderIsDevice, u"لا يمكن تثبيت البرنامج في هذا المجلد - اسمه اسم جهاز"},
    {FolderIsDriveRoot, u"لا يمكن تثبيت البرنامج في المجلد الجذر لمحرك أقراص"},
    {FolderInWindows, u"لا يمكن تثبيت البرنامج في مجلد Windows"},
    {FolderIsProgramFiles, u"لا يمكن تثبيت البرنامج في مجلد Program Files نفسه"},
    {PreparingToInstall, u"جارٍ التحضير للتثبيت..."},
    {PreparingToUninstall, u"جارٍ التحضير لإلغاء التثبيت..."},
    {InstallingFile, u"جارٍ تثبيت الملف: %1"},
    {RemovingProgramFiles, u"جارٍ إزالة ملفات البرنامج..."},
    {Cancelling, u"جارٍ الإلغاء..."},
    {CreatingDesktopIcons, u"جارٍ إنشاء أيقونات سطح المكتب..."},
    {RemovingDesktopIcons, u"جارٍ إزالة أيقونات سطح المكتب..."},
    {CreatingProgramGroups, u"جارٍ إنشاء مجموعات البرامج..."},
    {RemovingProgramGroups, u"جارٍ إزالة مجموعات البرامج..."},
    {RegisteringComponents, u"جارٍ تسجيل المكونات..."},
    {UnregisteringComponents, u"جارٍ إلغاء تسجيل المكونات..."},
    {FinalisingInstallation, u"جارٍ إنهاء التثبيت..."},
    {FinalisingUninstallation, u"جارٍ إنهاء إلغاء التثبيت..."},
    {SoftwareNotInstalled, u"البرنامج غير مثبت"},
    {SetupCancelled, u"تم إلغاء الإعداد بناءً على طلب المستخدم"},
    {MissingSupportFiles, u"ملفات الإعداد مفقودة"},
    {ExtractionFailed, u"تعذر تثبيت ملفات البرنامج. %1"},
    {UninstallerCopyFailed, u"تعذرت كتابة برنامج إلغاء التثبيت في %1."},
    {UninstallerCopyFailedBecause, u"تعذرت كتابة برنامج إلغاء التثبيت في %1: %2."},
    {ArchiveUnreadable, u"تعذرت قراءة قائمة الملفات من أرشيف الإعداد، لذلك لم يتم تثبيت أي شيء."},
    {RecordUnusable, u"لا يمكن استخدام سجل التثبيت %1، لذلك لم تتم إزالة أي شيء. %2"},
    {RecordNamesOtherFolder, u"لا يذكر المجلد %1."},
    {EmptyInstallRecord, u"لا يذكر سجل التثبيت %1 أي مجلد تثبيت، لذلك لم تتم إزالة أي شيء."},
    {ManifestUnusable, u"لا يمكن استخدام بيان إلغاء التثبيت %1، لذلك لم تتم إزالة أي شيء. %2"},
    {ManifestDamaged, u"إنه تالف."},
    {InstallThroughLink,
     u"يحتوي مجلد التثبيت على ارتباط أو نقطة وصل في %1 قد تؤدي إلى خارجه، لذلك لم يتم تثبيت أي شيء."},
    {CannotReplace, u"لا يمكن استبدال الملف %1، لذلك لم يتم تثبيت أي شيء."},
    {SetAsideFailed, u"لا يمكن نقل الملفات الموجودة في %1 جانبًا أثناء استبدالها، لذلك لم يتم تثبيت أي شيء."},
    {ListingFailed, u"تعذرت قراءة قائمة الملفات المثبتة من أرشيف الإعداد، لذلك لم تتم إزالة أي شيء."},
    {NeedsVista, u"الخطأ 1062\r\rيتطلب برنامج التثبيت نظام التشغيل Windows Vista أو إصدارًا أحدث."},
    {AlreadyRunning,
     u"الخطأ 1048\r\rبرنامج التثبيت قيد التشغيل بالفعل. يرجى الانتظار حتى تنتهي النسخة الأخرى قبل تشغيل برنامج "
     u"التثبيت هذا. انقر فوق \"موافق\" للخروج."},
    {UnpackFailed, u"الخطأ 1056\r\rخطأ غير معروف"},
    {RelocationFailed, u"الخطأ 1056\r\rلا يستطيع برنامج التثبيت نسخ نفسه إلى %1."},
    {RelocatedCopyNotStarted, u"الخطأ 1056\r\rلا يستطيع برنامج التثبيت تشغيل نسخته %1."},
    {ElevationRefused,
     u"يقوم برنامج التثبيت بالتثبيت لجميع مستخدمي هذا الكمبيوتر، وهذا يتطلب صلاحيات المسؤول؛ لم يتم منحها، لذلك لم "
     u"يتم تغيير أي شيء."},
    {DamagedInstaller, u"برنامج التثبيت هذا تالف أو غير مكتمل. قم بتنزيله مرة أخرى."},
};

}  // namespace

// Returns a view of the table, not a copy. The array has static storage, so the view stays valid
// for the whole run, and its length follows the number of rows. When editing captions, note that &
// marks the access key: the words for exit, cancel and close begin with the same letter, so their
// & stands before the second letter, which differs in each. Texts that quote a button, such as
// WelcomeText, must change with that button's caption. The switch /allowdowngrade stays in Latin
// letters because it is typed exactly so.
std::span<const TextEntry> ArabicTexts() { return kArabic; }

}  // namespace zi
