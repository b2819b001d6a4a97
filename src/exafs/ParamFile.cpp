#include "exafs/ParamFile.h"

#include "base/Paths.h"

QString ParamFileMissingText(const QString&) { return {}; }
QString ParamFileBadText(const QString&) { return {}; }
ParamFileContext DefaultParamFileContext() { return {ParameterDirs(), {}}; }
QString ParamFilePath(const QStringList&, const QString&) { return {}; }
std::optional<TextReader> OpenParamFile(const QString&, const QString&, Prompter&, const ParamFileContext&)
{
    return std::nullopt;
}
void RefuseParamFile(const QString&, Prompter&, const ParamFileContext&) {}
