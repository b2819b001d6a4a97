#include "exafs/ParamFile.h"

#include "base/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ParamFileMissingText(const QString& path, const QStringList& dirs)
{
    QString text =
        QCoreApplication::translate("ParamFile", "パラメータファイル %1 がありません。").arg(path) +
        QStringLiteral("\r\n") +
        QCoreApplication::translate("ParamFile", "パラメータファイルの入ったディスクをセットして下さい。");
    // The person has to know where to put it: every folder looked in, and the one they may add.
    text += QStringLiteral("\r\n") + QCoreApplication::translate("ParamFile", "探したフォルダ:");
    for (const QString& dir : dirs) text += QStringLiteral("\r\n  ") + QDir::toNativeSeparators(dir);
    text += QStringLiteral("\r\n") +
            QCoreApplication::translate("ParamFile",
                                        "環境変数 MIRAVEL_PARAMETER_DIR で探すフォルダを加えられます。");
    return text;
}

QString ParamFileBadText(const QString& path)
{
    return QCoreApplication::translate("ParamFile", "%1 が異常です。").arg(path) + QStringLiteral("\r") +
           QCoreApplication::translate("ParamFile", "プログラムを終了します。");
}

ParamFileContext DefaultParamFileContext() { return {ParameterDirs(), {}}; }

QString ParamFilePath(const QStringList& dirs, const QString& name)
{
    for (const QString& dir : dirs) {
        const QString path = QDir(dir).filePath(name);
        if (QFileInfo::exists(LocalPath(path))) return QDir::toNativeSeparators(path);
    }
    return dirs.isEmpty() ? name : QDir::toNativeSeparators(QDir(dirs.front()).filePath(name));
}

std::optional<TextReader> OpenParamFile(const QString& name, const QString& signature, Prompter& prompter,
                                        const ParamFileContext& context)
{
    for (;;) {
        const QString path = ParamFilePath(context.dirs, name);
        if (QFileInfo::exists(LocalPath(path))) {
            // Something that is there but cannot be read (a folder, a FIFO, a file without the
            // right to read it) is no missing file: looking again would not change it.
            QFile file(LocalPath(path));
            if (!QFileInfo(LocalPath(path)).isFile() || !file.open(QIODevice::ReadOnly)) {
                RefuseParamFile(path, prompter, context);
                return std::nullopt;
            }
            TextReader in = TextReader::fromDevice(file);
            if (in.readTextLine().contains(signature)) return in;
            RefuseParamFile(path, prompter, context);
            return std::nullopt;
        }
        const MsgButton answer =
            prompter.ask(ParamFileMissingText(path, context.dirs), kParamFileMissingTitle, MsgIcon::Critical,
                         MsgButtons::AbortRetryIgnore, MsgButton::Abort);
        // Retry and Ignore look again; whatever else comes back ends the search rather than
        // asking for ever.
        if (answer != MsgButton::Retry && answer != MsgButton::Ignore) return std::nullopt;
    }
}

void RefuseParamFile(const QString& path, Prompter& prompter, const ParamFileContext& context)
{
    if (context.openInEditor) context.openInEditor(path);
    prompter.message(ParamFileBadText(path), kParamFileBadTitle, MsgIcon::Critical);
}
