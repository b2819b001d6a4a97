#pragma once
// The prompter behind the windows: real message boxes and file dialogs, the program's own input
// and channel dialogs, and its measurement-condition and measured-data windows.
//
// The windows it opens are owned by its parent, the main window: they stay above it, the main
// window closes them before every read (MainWindow::CloseDataWindows) and they end with it.
#include "base/Prompter.h"

#include <QStringList>
#include <functional>
#include <memory>

class EdgeTable;
class QSettings;
class QWidget;
struct Spectrum;
class SpectrumDocument;

// What the edge question needs from the main window: its edge table (null when there is none to
// offer), and its cursor, which follows the list while the person chooses.
struct EdgeQuestionHooks {
    std::function<const EdgeTable*()> table;
    std::function<void(int point)> followCursor;
};

// "Name|pattern|Name|pattern" as Qt name filters ("Name (pattern)"); the patterns of one entry,
// separated by ";" in the list, become Qt's blank-separated patterns; "*.*" becomes "*".
QStringList QtNameFilters(const QString& filterList);
// The extension a save dialog appends when the person types none: the first part of "EXT|EXT".
QString DefaultSuffixOf(const QString& defaultExt);
// The extension appended while `qtFilter` (one of QtNameFilters) is chosen: its own when it shows
// one extension ("PNG画像 (.PNG) (*.PNG)" gives "PNG"), else DefaultSuffixOf(defaultExt). So a name
// typed without extension under a second filter gets that filter's extension.
QString SuffixForFilter(const QString& qtFilter, const QString& defaultExt);

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr);
    ~QtPrompter() override;
    // The main window: owner of every dialog and window shown here, disabled while the channel
    // question is open.
    void setParent(QWidget* parent) { parent_ = parent; }
    // The document of the loaded spectrum, whose measured-data window showMeasInfo opens.
    void setDocument(SpectrumDocument* loaded) { loaded_ = loaded; }
    void setEdgeHooks(EdgeQuestionHooks hooks) { edgeHooks_ = std::move(hooks); }
    // Where the column dialog remembers its choices: an INI file of this path instead of the
    // person's settings (tests keep theirs in a folder of their own).
    void setColumnMemoryFile(const QString& path);

    void message(const QString& text, const QString& title, MsgIcon icon) override;
    MsgButton ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                  MsgButton defaultButton) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& proposed) override;
    std::optional<double> inputNumber(const QString& prompt, const QString& title,
                                      double proposed) override;
    std::optional<FileDialogResult> openFileName(const FileDialogSpec& dialogSpec) override;
    std::optional<FileDialogResult> saveFileName(const FileDialogSpec& dialogSpec) override;
    std::optional<QStringList> openFileNames(const FileDialogSpec& dialogSpec) override;
    void showConditions(const QString& caption, const QString& text) override;
    // The reader calls this with the header of the copy it reads into; the window shows the
    // loaded spectrum, so it opens once the command has ended, and only if that header is the
    // one that was loaded (a read that fails afterwards shows nothing).
    void showMeasInfo(const MeasHeader& header) override;
    std::optional<ChannelChoice> chooseChannels(const ChannelSetup& setup) override;
    // The edge dialog, centred, on top of the disabled main window without taking the keys from
    // it until the person clicks into it; the cursor follows its list until it closes.
    std::optional<EdgeChoice> chooseEdge(const Spectrum& spectrum) override;
    // The NormalizationDialog dialog; a cancelled dialog gives the constant 0.
    std::optional<NormChoice> askNormalization(const NormProposal& proposal) override;
    // The column dialog, remembering the choice for files with the same labels.
    std::optional<ColumnChoice> chooseColumns(const ColumnSetup& setup) override;
    void beep() override;

private:
    enum class FileChoice { OpenOne, OpenSeveral, Save };
    struct ChosenFiles {
        QStringList paths;
        int filterIndex = 1;
    };
    std::optional<ChosenFiles> fileDialog(const FileDialogSpec& dialogSpec, FileChoice choice);

    QWidget* messageOwner() const;

    QWidget* parent_;
    SpectrumDocument* loaded_ = nullptr;
    EdgeQuestionHooks edgeHooks_;
    std::unique_ptr<QSettings> columnMemory_;
};
