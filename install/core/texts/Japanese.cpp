// Japanese.cpp — the installer's Japanese texts; access keys are Latin letters in brackets, as Windows shows them.
#include "install/core/texts/TextTables.h"

namespace zi {
namespace {

using enum TextId;

// Supplies the Japanese wording as rows of id and UTF-16 text, which JapaneseTexts exposes and
// TableOf selects for Language::Japanese. OwnText finds a row by its id, an id without a row is
// shown in English, and Fill replaces the numbered placeholders. Many sentences are split across
// adjacent literals, some in the middle of a word, as in "［キャンセ" and "ル］"; the compiler joins the
// pieces directly, so a space added at a split would appear on screen. The characters stand
// unescaped in the source, so the file must be saved in the encoding the compiler reads.
constexpr TextEntry kJapanese[] = {
    {WelcomeTitle, u"ようこそ"},
    {WelcomeText,
     u"インストーラーへようこそ。このプログラムは %1 "
     u"のソフトウェアをお使いのコンピューターにインストールし、設定します。"
     u"\r\r今すぐインストールを始めるには、［ソフトウェアのインストール］をクリックしてください。インストール "
     u"オプション"
     u"を変更するには、［インストール オプション］をクリックしてください。"},
    {LicenceTitle, u"使用許諾契約"},
    {LicenceText,
     u"この使用許諾契約には、ソフトウェアの使用条件が記載されています。使用許諾契約に同意いただけない場合は、この製品を"
     u"インストールしないでください。\r\r"},
    {LocationTitle, u"インストール先"},
    {LocationText,
     u"インストール先のフォルダーを指定してください。場所を直接入力するか、［参照］をクリックしてフォルダーを選択できま"
     u"す。"
     u"\r\r"},
    {InstallingTitle, u"ソフトウェアをインストールしています"},
    {InstallingText,
     u"インストーラーは %1 "
     u"のソフトウェアをお使いのコンピューターにインストールし、設定しています。この処理には数分かかる"
     u"ことがあります。\r\r%1 のインストールが完了したらお知らせします。"},
    {UninstallingTitle, u"ソフトウェアをアンインストールしています"},
    {UninstallingText,
     u"アンインストーラーは %1 のソフトウェアをお使いのコンピューターから削除しています。この処理には数分かかることが"
     u"あります。\r\r%1 のアンインストールが完了したらお知らせします。"},
    {InstallCompleteTitle, u"インストール完了"},
    {UninstallCompleteTitle, u"アンインストール完了"},
    {InstallCompleteText, u"%1 のインストールが完了しました。"},
    {UninstallCompleteText, u"%1 のアンインストールが完了しました。"},
    {NoErrors, u"エラーは見つかりませんでした。"},
    {RestartToFinish, u"使用中のファイルがありました。完了するには Windows を再起動してください。"},
    {ExitInstaller, u"インストーラーを終了するには、［閉じる］をクリックしてください。"},
    {ExitUninstaller, u"アンインストーラーを終了するには、［閉じる］をクリックしてください。"},
    {InstallFailedTitle, u"インストール失敗"},
    {UninstallFailedTitle, u"アンインストール失敗"},
    {InstallUnsuccessful, u"インストールを完了できませんでした。"},
    {UninstallUnsuccessful, u"アンインストールを完了できませんでした。"},
    {ErrorMessageLine, u"エラー メッセージ: %1"},
    {InstallCancelledTitle, u"インストールの取り消し"},
    {UninstallCancelledTitle, u"アンインストールの取り消し"},
    {InstallCancelledText, u"%1 のインストールは取り消され、それまでの変更は元に戻されました。"},
    {UninstallCancelledText, u"%1 のアンインストールは取り消されました。%1 はインストールされたままです。"},
    {InstallationCaption, u"%1 のインストール"},
    {UninstallationCaption, u"%1 のアンインストール"},
    {StartCaption, u"%1 を起動する(&S)"},
    {UninstallQuestion,
     u"%1 は既にこのコンピューターにインストールされています。%1 をコンピューターからアンインストールしますか?"},
    {CancelInstallQuestion, u"インストールを取り消しますか?"},
    {CancelUninstallQuestion, u"アンインストールを取り消しますか?"},
    {RefusedAgreement,
     u"このソフトウェアの使用条件に同意されなかったため、インストールできません。インストールを終了しますか?"},
    {LeaveQuestion,
     u"インストーラーの終了\r\rファイルは変更されておらず、ソフトウェアもインストールされていません。\rインストーラーを"
     u"終了しますか?"},
    {FilesInUseInstall,
     u"インストーラーは、次のアプリケーションが使用中のファイルを置き換える必要があります:\r\r%1\r［続行］はそれらを"
     u"閉じて続けます。先に作業内容を保存してください。\r［再試行］はご自分で閉じた後にもう一度確認します。\r［キャンセ"
     u"ル］"
     u"は何も変更せずにインストーラーを終了します。"},
    {FilesInUseUninstall,
     u"アンインストーラーは、次のアプリケーションが使用中のファイルを削除する必要があります:\r\r%1\r［続行］はそれらを"
     u"閉じて続けます。先に作業内容を保存してください。\r［再試行］はご自分で閉じた後にもう一度確認します。\r［キャンセ"
     u"ル］"
     u"は何も変更せずにアンインストーラーを終了します。"},
    {VersionNamed, u"バージョン %1"},
    {EarlierVersion, u"以前のバージョン"},
    {UpgradeQuestion, u"%1 は %2 がインストールされています。%3 にアップグレードしますか?"},
    {NewerInstalled,
     u"%1 は %2 がインストールされており、%3 より新しいため、何も変更しませんでした。/allowdowngrade "
     u"で置き換えられます。"},
    {InstallButton, u"ソフトウェアのインストール(&I)"},
    {OptionsButton, u"インストール オプション(&O)"},
    {ExitButton, u"インストーラーの終了(&X)"},
    {AllUsersRadio, u"このコンピューターのすべてのユーザー(&A)"},
    {CurrentUserRadio, u"自分のみ(&M)"},
    {AgreementBox, u"使用条件に同意します(&T)"},
    {ProceedButton, u"次へ(&P)"},
    {BrowseButton, u"参照(&B)"},
    {ApplyButton, u"適用(&A)"},
    {BackButton, u"戻る(&K)"},
    {CancelButton, u"キャンセル(&C)"},
    {CloseButton, u"閉じる(&C)"},
    {StatusPlaceholder, u"進行状況"},
    {LocationCaptions, u"ディスクの合計容量\r\r空き容量\r\r必要な容量\r\rインストール後の空き容量\r"},
    {Megabytes, u"MB"},
    {BrowseTitle, u"インストール先のフォルダーを選択してください"},
    {UnableToFindDrive, u"ドライブの情報を取得できません"},
    {WillBeInstalledTo, u"ソフトウェアのインストール先: %1"},
    {DriveNotFound, u"このドライブにはインストールできません - ドライブ %1 が見つかりません"},
    {NotEnoughSpace, u"このドライブにはインストールできません - ディスクの空き容量が不足しています"},
    {FolderNameRefused, u"このフォルダーにはインストールできません - Windows で使えない名前です"},
    {FolderIsDevice, u"このフォルダーにはインストールできません - デバイスの名前です"},
    {FolderIsDriveRoot, u"ドライブのルート フォルダーにはインストールできません"},
    {FolderInWindows, u"Windows フォルダーにはインストールできません"},
    {FolderIsProgramFiles, u"Program Files フォルダーの直下にはインストールできません"},
    {PreparingToInstall, u"インストールの準備をしています..."},
    {PreparingToUninstall, u"アンインストールの準備をしています..."},
    {InstallingFile, u"ファイルをインストールしています: %1"},
    {RemovingProgramFiles, u"プログラム ファイルを削除しています..."},
    {Cancelling, u"取り消しています..."},
    {CreatingDesktopIcons, u"デスクトップ アイコンを作成しています..."},
    {RemovingDesktopIcons, u"デスクトップ アイコンを削除しています..."},
    {CreatingProgramGroups, u"プログラム グループを作成しています..."},
    {RemovingProgramGroups, u"プログラム グループを削除しています..."},
    {RegisteringComponents, u"コンポーネントを登録しています..."},
    {UnregisteringComponents, u"コンポーネントの登録を解除しています..."},
    {FinalisingInstallation, u"インストールを完了しています..."},
    {FinalisingUninstallation, u"アンインストールを完了しています..."},
    {SoftwareNotInstalled, u"ソフトウェアはインストールされていません"},
    {SetupCancelled, u"ユーザーの要求によりセットアップは取り消されました"},
    {MissingSupportFiles, u"セットアップに必要なファイルがありません"},
    {ExtractionFailed, u"プログラム ファイルをインストールできませんでした。%1"},
    {UninstallerCopyFailed, u"アンインストーラーを %1 に書き込めませんでした。"},
    {UninstallerCopyFailedBecause, u"アンインストーラーを %1 に書き込めませんでした: %2。"},
    {ArchiveUnreadable,
     u"セットアップ アーカイブからファイルの一覧を読み取れなかったため、何もインストールしませんでした。"},
    {RecordUnusable, u"インストール記録 %1 を使用できないため、何も削除しませんでした。%2"},
    {RecordNamesOtherFolder, u"フォルダー %1 が記録されていません。"},
    {EmptyInstallRecord, u"インストール記録 %1 にインストール先がないため、何も削除しませんでした。"},
    {ManifestUnusable, u"アンインストール マニフェスト %1 を使用できないため、何も削除しませんでした。%2"},
    {ManifestDamaged, u"破損しています。"},
    {InstallThroughLink,
     u"インストール先のフォルダーの %1 に、フォルダーの外を指す可能性のあるリンクまたはジャンクションがあるため、何も"
     u"インストールしませんでした。"},
    {CannotReplace, u"ファイル %1 を置き換えられないため、何もインストールしませんでした。"},
    {SetAsideFailed, u"%1 のファイルを置き換えの間に退避できないため、何もインストールしませんでした。"},
    {ListingFailed,
     u"セットアップ アーカイブからインストール済みファイルの一覧を読み取れなかったため、何も削除しませんでした。"},
    {NeedsVista, u"エラー 1062\r\rこのインストーラーの実行には Windows Vista 以降が必要です。"},
    {AlreadyRunning,
     u"エラー "
     u"1048\r\rインストーラーは既に実行中です。もう一方の処理が終わってから、このインストーラーを実行してください。"
     u"［OK］を押すと終了します。"},
    {UnpackFailed, u"エラー 1056\r\r不明なエラー"},
    {RelocationFailed, u"エラー 1056\r\rインストーラーを %1 にコピーできません。"},
    {RelocatedCopyNotStarted, u"エラー 1056\r\rインストーラーのコピー %1 を起動できません。"},
    {ElevationRefused,
     u"このインストーラーはこのコンピューターのすべてのユーザー向けにインストールするため、管理者の権限が必要です。"
     u"権限が与えられなかったため、何も変更しませんでした。"},
    {DamagedInstaller, u"このインストーラーは破損しているか、不完全です。もう一度ダウンロードしてください。"},
};

}  // namespace

// Exposes the whole static array, so the span and the text pointers in it remain valid until the
// process ends. Names in ［］ repeat the captions without their access key: ［参照］ belongs to
// BrowseButton "参照(&B)" and ［閉じる］ to CloseButton "閉じる(&C)", so a renamed caption needs its
// sentences changed too. RecordUnusable and ManifestUnusable put "%2" straight after "。" with no
// space, and the sentences that can follow, such as ManifestDamaged, name no subject.
// UninstallerCopyFailedBecause adds the final "。" itself, so its reason should come without one.
std::span<const TextEntry> JapaneseTexts() { return kJapanese; }

}  // namespace zi
