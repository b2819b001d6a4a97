// The average of a series shown in the main window as a new, unsaved spectrum.
#include "MainWindowFixture.h"

#include "files/XdiFile.h"
#include "series/Calibration.h"
#include "series/MergeScans.h"
#include "series/SeriesCheck.h"
#include "synth/EdgeSynth.h"
#include "ui/ExafsWindow.h"

#include <QAction>

namespace {
struct MergedInMain : MainWindowTest {
    // Three repeated scans of an iron foil, the header naming its edge, averaged.
    std::shared_ptr<const MergeResult> threeScans()
    {
        EdgeSynthRecipe r;
        r.tableEnergy = 7112;
        r.noise = 0.002;
        ScanSeries series;
        for (unsigned k = 1; k <= 3; ++k) {
            Spectrum s = ShiftedCopy(r, k, 0);
            MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Fe"));
            MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("K"));
            MeasHeader::setText(s.DataHeader.SampleText, QStringLiteral("Fe foil"));
            s.DataHeader.EdgeEnergy = 7112;
            series.push_back(MakeSeriesScan(QStringLiteral("/data/fe_%1.dat").arg(k), std::move(s)));
        }
        auto merged = MergeScans(series);
        return std::make_shared<const MergeResult>(std::move(std::get<MergeResult>(merged)));
    }
};
}  // namespace

// The average is shown as any spectrum read: titled "N scans merged", unsaved, with the
// preview of its EXAFS; its XDI file carries the scatter between the scans and the scans' files,
// until another file takes its place.
TEST_F(MergedInMain, TheAverageIsAnUnsavedSpectrumWhoseXdiTellsHowItWasMade)
{
    open(writeXas("cu.XAS", 200));
    w().ShowMergedSpectrum(threeScans());
    activate();
    EXPECT_EQ(w().windowTitle(), QStringLiteral("3 scans merged - Ｘ線吸収スペクトル確認"));
    EXPECT_TRUE(spectrum.DataHeader.SampleText.startsWith(QStringLiteral("3 scans merged: Fe foil")));
    EXPECT_TRUE(spectrum.IsChanged);
    EXPECT_TRUE(spectrum.LoadedFileName.isEmpty());
    EXPECT_EQ(w().XAScursor(), spectrum.EdgePoint);

    w().menus().viewExafs->trigger();
    EXPECT_TRUE(w().exafsWindow());

    const QString xdi = dir.path("avg.xdi");
    prompter.expectSaveFile(xdi);
    w().menus().fileSaveXdi->trigger();
    EXPECT_TRUE(prompter.done());
    const QString text = QString::fromUtf8(ReadAll(xdi));
    EXPECT_TRUE(text.contains(QStringLiteral("# merged: /data/fe_2.dat"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("_stddev")));

    // Asked whether to save the unsaved average, the person gives it up for the next file.
    prompter.expectAsk({}, kSpectrumTitle, MsgButton::No);
    prompter.expectOpenFile(std::nullopt);
    w().FileOpen();  // the dialog cancelled: nothing read, the average stays
    EXPECT_TRUE(doc.merge());
    open(writeXas("zn.XAS", 200, 9659));
    EXPECT_FALSE(doc.merge());
    const QString plain = dir.path("plain.xdi");
    prompter.expectSaveFile(plain);
    w().menus().fileSaveXdi->trigger();
    EXPECT_FALSE(QString::fromUtf8(ReadAll(plain)).contains(QStringLiteral("_stddev")));
}

// スキャンの平均... is on the file menu; a cancelled choice of files leaves the spectrum shown.
TEST_F(MergedInMain, ACancelledChoiceOfFilesChangesNothing)
{
    open(writeXas("cu.XAS", 200));
    EXPECT_EQ(w().menus().fileMerge->text(), QStringLiteral("スキャンの平均..."));
    prompter.expectOpenFile(std::nullopt);
    w().menus().fileMerge->trigger();
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(spectrum.numPoints(), 200);
    EXPECT_EQ(prompter.seen().back().dialog.title, kMergeTitle);
}
