/*
 * Puts bytes into a real temporary file and runs a spectrum reader on it, either called directly
 * or by way of LoadWithReader. On the direct path ReadBytesWith writes the file, RunReaderOnFile
 * calls the reader, and its answer comes back in a ReadResult. The refusal check slips
 * RecordingReader between dispatcher and reader; the two share file-level variables, which have to
 * be set before the load.
 */
#include "support/ReaderTesting.h"

#include "import/Detect.h"
#include "import/LoadRawFile.h"
#include "support/TestFiles.h"
#include "synth/XasSynth.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Answers every question with its default and lets every message pass.
class PassivePrompter : public ScriptedPrompter {
public:
    // These overrides bypass the script, so they need no queued step. Prompts not overridden here,
    // such as a text input or a beep, still go to the script and fail the test.
    void message(const QString&, const QString&, MsgIcon) override {}
    MsgButton ask(const QString&, const QString&, MsgIcon, MsgButtons, MsgButton byDefault) override { return byDefault; }
    void showConditions(const QString&, const QString&) override {}
    std::optional<ChannelChoice> chooseChannels(const ChannelSetup& setup) override { return setup.proposed; }
};

// What the reader under test answered, beneath the dispatcher: the dispatcher's reader is a plain
// function, so the reader it wraps and its answer live here.
RawReader gInnerReader = nullptr;
bool gInnerAnswer = true;

bool RecordingReader(ReadContext& ctx)
{
    gInnerAnswer = gInnerReader(ctx);
    return gInnerAnswer;
}

} // namespace

bool RunReaderOnFile(RawReader reader, const QString& path, Spectrum& spectrum, Prompter& prompter,
                     ReadOutcome* outcome)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    ReadContext ctx{file, spectrum, prompter};
    const bool ok = reader(ctx);
    if (outcome) *outcome = ctx.outcome;
    // Checked while `file` is in scope, since its destructor would close it and hide a reader that
    // left it open.
    EXPECT_FALSE(file.isOpen()) << "the reader closes the file on every exit";
    return ok;
}

ReadResult ReadBytesWith(RawReader reader, const QByteArray& bytes, Prompter& prompter, Spectrum start,
                         const QString& name)
{
    TestDir dir;
    const QString path = dir.write(name, bytes);
    ReadResult r;
    r.spectrum = std::move(start);
    r.ok = RunReaderOnFile(reader, path, r.spectrum, prompter, &r.outcome);
    return r;
}

void ExpectEveryCutFailsOrReadsWhatItHolds(const QByteArray& whole,
                                           const std::function<ReadResult(const QByteArray&, ScriptedPrompter&)>& read)
{
    // A file of 3 bytes is read with 0, 1 and 2 of them; the whole file is left out.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        PassivePrompter prompter;
        const ReadResult r = read(whole.left(n), prompter);
        if (r.ok) {
            EXPECT_GE(r.spectrum.numPoints(), 1);
            // Points are numbered from 1, so two points end at index 2: the top index equals the
            // count, not one less.
            EXPECT_EQ(r.spectrum.Mue.hi(), r.spectrum.numPoints());
        }
    }
}

void ExpectRefusedUnderDispatcher(int format, RawReader reader, const QByteArray& bytes, const Spectrum& loaded,
                                  ScriptedPrompter& prompter)
{
    TestDir dir;
    QFile file(dir.write(QStringLiteral("bad.dat"), bytes));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Spectrum spectrum = loaded;
    prompter.expectMessage(ReadFailedText(file.fileName()), QStringLiteral("データファイル読み込み"),
                           MsgIcon::Critical);
    LoadResult result;
    // Starting the answer at true makes the check below fail if the dispatcher gives up without
    // running the reader at all.
    gInnerReader = reader;
    gInnerAnswer = true;
    EXPECT_FALSE(LoadWithReader(format, RecordingReader, file, spectrum, prompter, result));
    EXPECT_FALSE(gInnerAnswer);
    EXPECT_EQ(spectrum.DataHeader, loaded.DataHeader);
    EXPECT_EQ(spectrum.Mue, loaded.Mue);
    EXPECT_FALSE(file.isOpen());
}

void DetectAndLoad(int format, RawReader reader, const QByteArray& bytes, const QString& name, Spectrum& spectrum,
                   LoadResult& result)
{
    TestDir dir;
    QFile file(dir.write(name, bytes));
    // A failed ASSERT leaves just this helper; the calling test goes on with `spectrum` and
    // `result` as they stand.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ScriptedPrompter prompter;
    prompter.allowReports();
    ASSERT_EQ(DetectFileFormat(file, prompter), format) << "the synthetic file is one the detector knows";
    ASSERT_TRUE(LoadWithReader(format, reader, file, spectrum, prompter, result));
}

QByteArray SyntheticXasBytes(int points, float edgeEnergy)
{
    XasSynthRecipe recipe;
    recipe.scan.points = points;
    XasSynthFile file = MakeXasSynth(recipe);
    // Has to be set before the header is turned into bytes on the next line.
    file.header.EdgeEnergy = edgeEnergy;
    QByteArray bytes = file.header.toBytes() + file.header.blocksToBytes(file.header.NumBlocks);
    for (qsizetype i = 0; i < file.x.size(); ++i) {
        // One point is 8 bytes, x at offset 0 and mu at offset 4, so 3 points add 24 bytes. The
        // append gives the length because the bytes may include zeros, which would end a C string.
        char b[8];
        qToLittleEndian(file.x[i], b);
        qToLittleEndian(file.mu[i], b + 4);
        bytes.append(b, 8);
    }
    return bytes;
}
