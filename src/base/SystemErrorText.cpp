/*
 * Turns a numeric system error or a Qt file error into a sentence for the user. Both functions
 * switch on the code and look a Japanese source text up through QCoreApplication::translate, under
 * one shared context, so the text appears in the language of the installed translator, or in
 * Japanese when there is none. They keep no state and don't read errno themselves: the caller
 * passes in the number, saved before later calls can overwrite it.
 */
#include "base/SystemErrorText.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace {

// The symbolic name (ENOSPC) of an error number, which reads the same in every language.
QString ErrorName(int systemError)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    // strerrorname_np came with glibc 2.32 and returns null for a number it doesn't know, which
    // then falls through to the digits below.
    if (const char* name = strerrorname_np(systemError)) return QString::fromLatin1(name);
#endif
    return QString::number(systemError);
}

}  // namespace

// Codes that call for the same advice share a sentence. Zero is not treated as success here: it
// reaches the default and gives a message ending in 0, unlike NoError in FileErrorText.
QString SystemErrorText(int systemError)
{
    switch (systemError) {
    // The literal is also the lookup key, so rewording it here without updating the translation
    // files brings back the Japanese text.
    case ENOSPC: return QCoreApplication::translate("SystemErrorText", "ディスクに空きがありません。");
#ifdef EDQUOT
    // Without this macro the case vanishes, and the number would be reported by the default.
    case EDQUOT:
        return QCoreApplication::translate("SystemErrorText", "ディスクの割り当てを使い切りました。");
#endif
    case EACCES:
    case EPERM: return QCoreApplication::translate("SystemErrorText", "許可されていません。");
    case EROFS: return QCoreApplication::translate("SystemErrorText", "読み取り専用の場所です。");
    case ENOENT: return QCoreApplication::translate("SystemErrorText", "ファイルかフォルダがありません。");
    case ENOTDIR:
        return QCoreApplication::translate("SystemErrorText", "パスの途中にフォルダでないものがあります。");
    case EISDIR: return QCoreApplication::translate("SystemErrorText", "フォルダです。");
    case ENAMETOOLONG: return QCoreApplication::translate("SystemErrorText", "ファイル名が長すぎます。");
    case ELOOP:
        return QCoreApplication::translate("SystemErrorText", "パスのシンボリックリンクが多すぎます。");
    case EFBIG:
    case EOVERFLOW: return QCoreApplication::translate("SystemErrorText", "ファイルが大きすぎます。");
    case EIO: return QCoreApplication::translate("SystemErrorText", "装置の読み書きに失敗しました。");
    case EMFILE:
    case ENFILE: return QCoreApplication::translate("SystemErrorText", "開いているファイルが多すぎます。");
    case EBUSY:
    case ETXTBSY: return QCoreApplication::translate("SystemErrorText", "ファイルが使用中です。");
    case EEXIST: return QCoreApplication::translate("SystemErrorText", "同じ名前のものがあります。");
    case ENOMEM: return QCoreApplication::translate("SystemErrorText", "メモリが足りません。");
    case EINVAL:
        return QCoreApplication::translate("SystemErrorText", "このファイルには使えない名前か操作です。");
    case ENXIO:
    case ENODEV: return QCoreApplication::translate("SystemErrorText", "装置がありません。");
    // On Linux EWOULDBLOCK has the same value, so a separate case for it would not compile.
    case EAGAIN:
        return QCoreApplication::translate("SystemErrorText", "いまは使えません。あとでやり直してください。");
    case EINTR: return QCoreApplication::translate("SystemErrorText", "中断されました。");
    case ESTALE:
        return QCoreApplication::translate("SystemErrorText",
                                           "ネットワーク上のファイルが見えなくなりました。");
    case EXDEV: return QCoreApplication::translate("SystemErrorText", "別のディスクへは移せません。");
    default:
        // The name is filled in after translation, so each translation must keep %1. ENOTTY, for
        // example, ends the message with "ENOTTY", or with 25 on Linux with an older glibc.
        return QCoreApplication::translate("SystemErrorText", "システムのエラー %1")
            .arg(ErrorName(systemError));
    }
}

QString FileErrorText(QFileDevice::FileError error)
{
    switch (error) {
    // No error gives an empty string, not a sentence.
    case QFileDevice::NoError: return {};
    case QFileDevice::ReadError:
        return QCoreApplication::translate("SystemErrorText", "読み込みに失敗しました。");
    case QFileDevice::WriteError:
        return QCoreApplication::translate("SystemErrorText", "書き込みに失敗しました。");
    case QFileDevice::OpenError: return QCoreApplication::translate("SystemErrorText", "開けませんでした。");
    case QFileDevice::ResourceError:
        return QCoreApplication::translate("SystemErrorText", "システムの資源が足りません。");
    case QFileDevice::PermissionsError:
        // Same text and context as EACCES above, so one translation serves both.
        return QCoreApplication::translate("SystemErrorText", "許可されていません。");
    case QFileDevice::RenameError:
        return QCoreApplication::translate("SystemErrorText",
                                           "書いたファイルを目的の名前にできませんでした。");
    case QFileDevice::RemoveError:
        return QCoreApplication::translate("SystemErrorText", "ファイルを消せませんでした。");
    case QFileDevice::ResizeError:
        return QCoreApplication::translate("SystemErrorText", "ファイルの大きさを変えられませんでした。");
    case QFileDevice::PositionError:
        return QCoreApplication::translate("SystemErrorText", "ファイル内の位置を移せませんでした。");
    case QFileDevice::CopyError:
        return QCoreApplication::translate("SystemErrorText", "ファイルを複写できませんでした。");
    // FatalError, AbortError, TimeOutError and UnspecifiedError end up here.
    default: return QCoreApplication::translate("SystemErrorText", "書き込みか読み込みに失敗しました。");
    }
}
