#pragma once
// The prompter behind the windows: real message boxes, file dialogs and input boxes.
#include "base/FormPlace.h"
#include "base/Prompter.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

// "Name|pattern|Name|pattern" as Qt name filters ("Name (pattern)"); the patterns of one entry,
// separated by ";" in the list, become Qt's blank-separated patterns; "*.*" becomes "*".
QStringList QtNameFilters(const QString& filterList);
// The extension a save dialog appends when the person types none: the first part of "EXT|EXT".
QString DefaultSuffixOf(const QString& defaultExt);

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, const QString& title, MsgIcon icon) override;
    MsgButton ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                  MsgButton defaultButton) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& proposed) override;
    std::optional<double> inputNumber(const QString& prompt, const QString& title,
                                      double proposed) override;
    std::optional<FileDialogResult> openFileName(const FileDialogSpec& spec) override;
    std::optional<FileDialogResult> saveFileName(const FileDialogSpec& spec) override;
    void showConditions(const QString& caption, const QString& text) override;
    void showMeasInfo(const MeasHeader& header) override;
    void beep() override;

private:
    std::optional<FileDialogResult> fileDialog(const FileDialogSpec& spec, bool forSaving);
    void showTextWindow(QPointer<QPlainTextEdit>& window, FormPlace& place, const QString& caption,
                        const QString& text);

    QWidget* parent_;
    // Simple stand-ins for the measurement-condition and measured-data windows; they come back
    // where the person left them, as those windows do.
    QPointer<QPlainTextEdit> conditionsWindow_;
    QPointer<QPlainTextEdit> measInfoWindow_;
    FormPlace conditionsPlace_;
    FormPlace measInfoPlace_;
};
