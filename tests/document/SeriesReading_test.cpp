#include "document/SeriesReading.h"

#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

// The files of a series are read with the first one's answers: the edge the person chose for
// the first file is the edge of every scan, asked once; the condition reports of the scans are
// not shown (the series is not the spectrum loaded).
TEST(ReadScanSeries, TheFirstFilesAnswersReadTheOthers)
{
    TestDir dir;
    QStringList files;
    for (int k = 1; k <= 3; ++k)
        files << dir.write(QStringLiteral("scan%1.XAS").arg(k), SyntheticXasBytes(300, 0));
    ScriptedPrompter prompter;  // no reports allowed: any would fail the test
    prompter.expectChooseEdge(EdgeChoice{QStringLiteral("Cu"), QStringLiteral("K"), 8979, true});
    const std::optional<ScanSeries> series = ReadScanSeries(files, prompter);
    ASSERT_TRUE(series);
    ASSERT_EQ(series->size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ((*series)[size_t(k)].file, files[k]);
        EXPECT_EQ((*series)[size_t(k)].spectrum.DataHeader.EdgeEnergy, 8979.0f);
        EXPECT_EQ((*series)[size_t(k)].spectrum.numPoints(), 300);
    }
    EXPECT_TRUE(prompter.done());
}

// A file that cannot be read ends the series: its reason is told, and no series comes back.
TEST(ReadScanSeries, AFileThatCannotBeReadEndsTheSeries)
{
    TestDir dir;
    const QStringList files{dir.write(QStringLiteral("a.XAS"), SyntheticXasBytes(300)), dir.path("gone.XAS")};
    ScriptedPrompter prompter;
    prompter.expectMessage({}, {}, MsgIcon::Critical);
    EXPECT_FALSE(ReadScanSeries(files, prompter));
    EXPECT_TRUE(prompter.done());
}
