/*
 * Runs the converter on small generated column files and checks how columns are chosen: from XDI
 * labels, from --columns, or not at all. Results are judged by exit code, by messages and by the
 * header of the written file. Code 1 means the columns could not be settled for this file, 2 that
 * the option itself could not be parsed.
 */
#include "ColumnFixtures.h"
#include "ConvertProcess.h"
#include "store/MeasHeader.h"

#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

// An XDI file's labels give mu x two ways: the converter takes the first unless --columns says.
TEST(MiravelConvert, XdiLabelsProposeTheColumnsAndTheOptionOverrides)
{
    TestDir dir;
    const QString in = dir.write(QStringLiteral("cu.xdi"), CopperXdiFile());

    const ConvertRun proposed = Convert({in, QStringLiteral("-o"), dir.path(QStringLiteral("t.XAS"))});
    ASSERT_EQ(proposed.exitCode, 0) << proposed.err.toStdString();
    EXPECT_TRUE(proposed.err.contains(QStringLiteral("kind=trans (proposed; --columns answers it)")))
        << proposed.err.toStdString();
    // The title tells which signal was taken: fluorescence titles start with "F-", so the proposed
    // transmission reading must not start with F.
    EXPECT_FALSE(
        MeasHeader::fromBytes(ReadAll(dir.path(QStringLiteral("t.XAS")))).SpectrumTitle.startsWith(u'F'));

    const ConvertRun fluor =
        Convert({in, QStringLiteral("--columns"), QStringLiteral("i0=i0,i=ifluor,kind=fluor"),
                 QStringLiteral("-o"), dir.path(QStringLiteral("f.XAS"))});
    ASSERT_EQ(fluor.exitCode, 0) << fluor.err.toStdString();
    EXPECT_TRUE(MeasHeader::fromBytes(ReadAll(dir.path(QStringLiteral("f.XAS"))))
                    .SpectrumTitle.startsWith(QStringLiteral("F-")));
}

TEST(MiravelConvert, ColumnsOptionChoosesTheColumnsOfATextFile)
{
    TestDir dir;
    const QString in = dir.write(QStringLiteral("scan.dat"), CopperColumnFile());
    const QString out = dir.path(QStringLiteral("scan.XAS"));

    // Plain text labels bring no proposal, so the run fails and prints an option to copy along
    // with the list of columns.
    const ConvertRun asked = Convert({in, QStringLiteral("-o"), out});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_TRUE(asked.err.contains(QStringLiteral("--columns 'energy=1,i0=2,i=3,kind=trans'")))
        << asked.err.toStdString();
    // The fixture's first row has 8.9 + 0.005 * 0, written as 8.9000 and reported as 8.9.
    EXPECT_TRUE(asked.err.contains(QStringLiteral("  2: energy_kev  (first value 8.9)")))
        << asked.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));

    // The column is labelled energy_kev; a label must match in full, so "energy" finds nothing.
    const ConvertRun badLabel =
        Convert({in, QStringLiteral("--columns"), QStringLiteral("energy=energy,i0=i0,i=itrans,kind=trans"),
                 QStringLiteral("-o"), out});
    EXPECT_EQ(badLabel.exitCode, 1);
    EXPECT_TRUE(badLabel.err.contains(QStringLiteral("energy=energy: no column has that number or label")))
        << badLabel.err.toStdString();

    // The unit is given because the file holds keV.
    const ConvertRun read = Convert({in, QStringLiteral("--columns"),
                                     QStringLiteral("energy=energy_kev,unit=keV,i0=i0,i=itrans,kind=trans"),
                                     QStringLiteral("-o"), out});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QByteArray written = ReadAll(out);
    // Checked before the header is decoded, so a short file stops the test here.
    ASSERT_GE(written.size(), MeasHeader::kDiskSize);
    const MeasHeader h = MeasHeader::fromBytes(written);
    // One point for each of the fixture's 40 rows; the two comment lines are not counted.
    EXPECT_EQ(h.NumPoints, 40);
    EXPECT_TRUE(h.SpectrumTitle.contains(kAxisEnergy));

    const ConvertRun malformed =
        Convert({in, QStringLiteral("--columns"), QStringLiteral("energy"), QStringLiteral("-o"), out});
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_TRUE(malformed.err.contains(QStringLiteral("--columns: \"energy\" is not key=value")));
}
