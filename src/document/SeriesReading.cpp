/*
 * Reads several files one after another into a series, sharing one ReadOptions so that answers
 * given for the first serve the rest. Each file goes through a temporary SpectrumDocument, and
 * what the series needs is taken from its spectrum by MakeSeriesScan. Questions pass through a
 * wrapper around the caller's prompter that drops two kinds of report. The first failed or
 * cancelled read ends the whole run.
 */
#include "document/SeriesReading.h"

#include "base/ReadOptions.h"
#include "document/SpectrumDocument.h"

namespace {

// The person's prompter for the questions and messages of a read, without the reports that
// describe the loaded spectrum: a scan of a series is read beside it, not into it.
class SeriesPrompter : public Prompter {
public:
    // Keeps a reference only, so the wrapped prompter must outlive this object.
    explicit SeriesPrompter(Prompter& person) : p_(person) {}

    void message(const QString& text, const QString& title, MsgIcon icon) override
    {
        p_.message(text, title, icon);
    }
    MsgButton ask(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                  MsgButton defaultButton) override
    {
        return p_.ask(text, title, icon, buttons, defaultButton);
    }
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& proposed) override
    {
        return p_.inputText(prompt, title, proposed);
    }
    std::optional<double> inputNumber(const QString& prompt, const QString& title, double proposed) override
    {
        return p_.inputNumber(prompt, title, proposed);
    }
    // The read questions go to their own counterparts, not to ask() or the plain inputs, so the
    // wrapped prompter still learns which ReadQuestion is meant.
    MsgButton askRead(ReadQuestion question, const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons, MsgButton defaultButton) override
    {
        return p_.askRead(question, text, title, icon, buttons, defaultButton);
    }
    std::optional<QString> inputReadText(ReadQuestion question, const QString& prompt, const QString& title,
                                         const QString& proposed) override
    {
        return p_.inputReadText(question, prompt, title, proposed);
    }
    std::optional<double> inputReadNumber(ReadQuestion question, const QString& prompt, const QString& title,
                                          double proposed) override
    {
        return p_.inputReadNumber(question, prompt, title, proposed);
    }
    void readAnswerTaken(ReadQuestion question, const QString& text, const QString& title,
                         const QString& answer) override
    {
        p_.readAnswerTaken(question, text, title, answer);
    }
    std::optional<FileDialogResult> openFileName(const FileDialogSpec& dialogSpec) override
    {
        return p_.openFileName(dialogSpec);
    }
    std::optional<FileDialogResult> saveFileName(const FileDialogSpec& dialogSpec) override
    {
        return p_.saveFileName(dialogSpec);
    }
    // These two are swallowed on purpose: they describe a loaded spectrum, and the scan is not
    // one.
    void showConditions(const QString&, const QString&) override {}
    void showMeasInfo(const MeasHeader&) override {}
    std::optional<ChannelChoice> chooseChannels(const ChannelSetup& setup) override
    {
        return p_.chooseChannels(setup);
    }
    void channelsTaken(const ChannelSetup& setup, const ChannelChoice& choice) override
    {
        p_.channelsTaken(setup, choice);
    }
    std::optional<EdgeChoice> chooseEdge(const Spectrum& spectrum) override
    {
        return p_.chooseEdge(spectrum);
    }
    std::optional<NormChoice> askNormalization(const NormProposal& proposal) override
    {
        return p_.askNormalization(proposal);
    }
    void beep() override { p_.beep(); }

private:
    Prompter& p_;
};

}  // namespace

std::optional<ScanSeries> ReadScanSeries(const QStringList& files, Prompter& prompter)
{
    SeriesPrompter quiet(prompter);
    // Must live outside the loop; declared inside it, the answers would be lost after each file.
    ReadOptions answers;  // filled by the first file, consulted by the others
    ScanSeries series;
    for (const QString& file : files) {
        // A fresh document per file, so only `answers` carries over from one scan to the next.
        SpectrumDocument scan;
        // Scans already read are dropped with the local series, so the caller gets all files or
        // none.
        if (!scan.open(file, OpenKind::New, quiet, answers).read()) return std::nullopt;
        series.push_back(MakeSeriesScan(file, scan.spectrum()));
    }
    // An empty file list ends here with an empty series, which is distinct from none.
    return series;
}
