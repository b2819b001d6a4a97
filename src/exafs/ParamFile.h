#pragma once
// Opening the program's parameter files (the edge table). A missing file is asked for again
// until the person gives up; a file that is not what its name promises is shown in the text
// editor so that the person can see what is wrong, and the program ends: running on with a
// broken table would give wrong edges without a word.
#include "base/Prompter.h"
#include "base/TextReader.h"
#include "base/UiText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

inline constexpr UiText kParamFileMissingTitle{
    "ParamFile", QT_TRANSLATE_NOOP("ParamFile", "パラメータファイル読み込みエラー")};
inline constexpr UiText kParamFileBadTitle{"ParamFile",
                                           QT_TRANSLATE_NOOP("ParamFile", "パラメータファイル読み込み")};

// "パラメータファイル <path> がありません。", the line asking for the disk, then every folder
// searched (`dirs`) and how to add one (MIRAVEL_PARAMETER_DIR).
QString ParamFileMissingText(const QString& path, const QStringList& dirs);
// "<path> が異常です。" and "プログラムを終了します。".
QString ParamFileBadText(const QString& path);

struct ParamFileContext {
    QStringList dirs;  // folders searched in order
    // Shows a broken parameter file to the person (the desktop's text editor); empty: nobody to
    // show it to, as in the converter and the tests.
    std::function<void(const QString& path)> openInEditor;
};

// The folders of ParameterDirs() and no editor.
ParamFileContext DefaultParamFileContext();

// The file `name` of the first folder that holds something of that name; the path in the first
// folder when none does (the path the missing-file message names).
QString ParamFilePath(const QStringList& dirs, const QString& name);

// Opens the parameter file `name` and reads its first line. While the file is missing, asks
// Abort / Retry / Ignore (Retry and Ignore look again). A first line without `signature`, or a
// file that is there but cannot be read, shows the file in the editor and then tells the person. The reader is positioned after the first
// line; no value when the program is to end (Abort, or a broken file).
std::optional<TextReader> OpenParamFile(const QString& name, const QString& signature, Prompter& prompter,
                                        const ParamFileContext& context);

// Refuses a parameter file whose content cannot be read: the editor, then the message.
void RefuseParamFile(const QString& path, Prompter& prompter, const ParamFileContext& context);
