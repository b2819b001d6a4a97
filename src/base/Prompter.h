#pragma once
// Everything that asks or tells the person goes through a Prompter, so readers, writers and
// commands run the same way behind a window, on the command line and in tests.
#include "base/ChannelChoice.h"
#include "import/ColumnChoice.h"

#include <QString>
#include <QStringList>
#include <optional>

class MeasHeader;
struct Spectrum;

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, YesNoCancel, AbortRetryIgnore };
enum class MsgButton { Ok, Yes, No, Cancel, Abort, Retry, Ignore };

// The questions of the readers and the open routine that a ReadOptions answers, named so that a
// prompter with no person to ask (the converter's) can tell which one is open and what answers it
// without going by the wording of the question.
enum class ReadQuestion {
    TechnosPc,      // is a short-lined text file of no known format a Technos PC file
    UnknownScaler,  // read a KEK-PF 9809 file of an unknown scaler type as an Ortec 974
    Crystal,        // the monochromator crystal a file does not name
    Instrument,     // the Technos work-station instrument model
    TubeVoltage,    // kV of the X-ray tube of a Technos PC file
    TubeCurrent,    // mA of the same
};

// A file dialog as the commands describe it. The filter list is in the "Name|pattern|Name|pattern"
// form; the filter index is 1-based. The default extension is the "EXT|EXT" pair of the commands.
struct FileDialogSpec {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString defaultExt;
    QString initialDir;
    QString fileName;   // proposed name, or preset path
};

// What a file dialog gave back: no value when the person cancelled.
struct FileDialogResult {
    QString path;        // full path chosen
    int filterIndex = 1; // filter chosen
};

// The absorption edge the person picked for a spectrum: from the edge table, or typed in.
struct EdgeChoice {
    QString element;         // absorbing element, e.g. "Cu" or "O"
    QString shell;           // edge, e.g. "K" or "L3"
    float energy = 0;        // eV
    bool tabulated = false;  // the table's energy: a normalised spectrum keeps its measured E0 instead
    bool operator==(const EdgeChoice&) const = default;
};

// The normalisation of an intensity export: its caption and the numbers proposed, the minimum of
// the values (which becomes 0) and the difference of maximum and minimum (which becomes 1).
struct NormProposal {
    QString caption;
    float offset = 0;
    float constant = 0;
};
// The numbers confirmed: the exported value is (value - offset) / constant. A constant of 0 means
// the person cancelled; otherwise the constant is above 0 and both numbers are finite.
struct NormChoice {
    double offset = 0;
    float constant = 0;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual void message(const QString& text, const QString& title, MsgIcon icon) = 0;
    virtual MsgButton ask(const QString& text, const QString& title, MsgIcon icon,
                          MsgButtons buttons, MsgButton defaultButton) = 0;
    // One-value inputs; no value when cancelled.
    virtual std::optional<QString> inputText(const QString& prompt, const QString& title,
                                             const QString& proposed) = 0;
    virtual std::optional<double> inputNumber(const QString& prompt, const QString& title,
                                              double proposed) = 0;
    // A reader's question that its ReadOptions left open: asked as any other question, unless the
    // prompter answers it by what it is rather than by its wording.
    virtual MsgButton askRead(ReadQuestion question, const QString& text, const QString& title, MsgIcon icon,
                              MsgButtons buttons, MsgButton defaultButton)
    {
        (void)question;
        return ask(text, title, icon, buttons, defaultButton);
    }
    virtual std::optional<QString> inputReadText(ReadQuestion question, const QString& prompt,
                                                 const QString& title, const QString& proposed)
    {
        (void)question;
        return inputText(prompt, title, proposed);
    }
    virtual std::optional<double> inputReadNumber(ReadQuestion question, const QString& prompt,
                                                  const QString& title, double proposed)
    {
        (void)question;
        return inputNumber(prompt, title, proposed);
    }
    // A reader's question that its ReadOptions answered, so nobody was asked; `answer` as a person
    // reads it ("yes", "Si(111)", "30"). A prompter that keeps a record of the read notes it here.
    virtual void readAnswerTaken(ReadQuestion question, const QString& text, const QString& title,
                                 const QString& answer)
    {
        (void)question, (void)text, (void)title, (void)answer;
    }
    virtual std::optional<FileDialogResult> openFileName(const FileDialogSpec& dialogSpec) = 0;
    virtual std::optional<FileDialogResult> saveFileName(const FileDialogSpec& dialogSpec) = 0;
    // The open dialog choosing one or more existing files (a series of scans); no value when
    // cancelled. A prompter without a dialog of several files offers its single choice.
    virtual std::optional<QStringList> openFileNames(const FileDialogSpec& dialogSpec)
    {
        const std::optional<FileDialogResult> one = openFileName(dialogSpec);
        if (!one) return std::nullopt;
        return QStringList{one->path};
    }
    // A measurement-condition report (caption and its text), shown as the file is read.
    virtual void showConditions(const QString& caption, const QString& text) = 0;
    // The measured-data information of the header just read from a spectrum file.
    virtual void showMeasInfo(const MeasHeader& header) = 0;
    // Which I channels of a multi-channel file are summed, and whether the angles come from the
    // encoder; no value when there is no one to answer. A prompter that cannot ask may take
    // setup.proposed.
    virtual std::optional<ChannelChoice> chooseChannels(const ChannelSetup& setup)
    {
        (void)setup;
        return std::nullopt;
    }
    // The channel question answered by the ReadOptions, so the dialog stayed shut.
    virtual void channelsTaken(const ChannelSetup& setup, const ChannelChoice& choice)
    {
        (void)setup, (void)choice;
    }
    // The absorption edge of a spectrum just read from a file that gave no edge energy; its
    // header holds the first guess in EdgeEnergy. No value when there is no one to answer: the
    // first guess then stands.
    virtual std::optional<EdgeChoice> chooseEdge(const Spectrum& spectrum)
    {
        (void)spectrum;
        return std::nullopt;
    }
    // Which columns of a text data file make the spectrum. No value when there is no one to
    // answer: such a file cannot be read on a guess, and the reader says so.
    virtual std::optional<ColumnChoice> chooseColumns(const ColumnSetup& setup)
    {
        (void)setup;
        return std::nullopt;
    }
    // The normalisation dialog of the I and Io exports; no value when there is no one to ask.
    virtual std::optional<NormChoice> askNormalization(const NormProposal& proposal)
    {
        (void)proposal;
        return std::nullopt;
    }
    virtual void beep() = 0;
};
