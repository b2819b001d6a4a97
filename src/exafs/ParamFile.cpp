#include "exafs/ParamFile.h"

#include "base/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QString ParamFileMissingText(const QString& path)
{
    return QCoreApplication::translate("ParamFile", "パラメータファイル %1 がありません。").arg(path) +
           QStringLiteral("\r\n") +
           QCoreApplication::translate("ParamFile", "パラメータファイルの入ったディスクをセットして下さい。");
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
        if (FileExists(path)) return QDir::toNativeSeparators(path);
    }
    return dirs.isEmpty() ? name : QDir::toNativeSeparators(QDir(dirs.front()).filePath(name));
}

std::optional<TextReader> OpenParamFile(const QString& name, const QString& signature, Prompter& prompter,
                                        const ParamFileContext& context)
{
    for (;;) {
        const QString path = ParamFilePath(context.dirs, name);
        QFile file(path);
        // A file that exists but cannot be read is no better than a missing one: the person
        // may put it right and look again.
        if (FileExists(path) && file.open(QIODevice::ReadOnly)) {
            TextReader in = TextReader::fromDevice(file);
            if (in.readTextLine().contains(signature)) return in;
            RefuseParamFile(path, prompter, context);
            return std::nullopt;
        }
        const MsgButton answer =
            prompter.ask(ParamFileMissingText(path), kParamFileMissingTitle, MsgIcon::Critical,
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
