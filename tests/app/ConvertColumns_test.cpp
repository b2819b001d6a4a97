#include "ConvertProcess.h"
#include "store/MeasHeader.h"

#include "support/TestFiles.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A beamline's column file: time, energy in keV, Io, I, over the Cu K edge.
QByteArray ColumnFile()
{
    QByteArray bytes = "# BL scan of Cu foil\n# time energy_kev i0 itrans\n";
    for (int k = 0; k < 40; ++k) {
        const double e = 8.9 + 0.005 * k;
        const double mu = e > 8.979 ? 1.5 : 0.3;
        bytes += QByteArray::number(k) + "  " + QByteArray::number(e, 'f', 4) + "  100000  " +
                 QByteArray::number(100000 * std::exp(-mu), 'f', 1) + '\n';
    }
    return bytes;
}

}  // namespace

// An XDI file's labels give mu x two ways: the converter takes the first unless --columns says.
TEST(MiravelConvert, XdiLabelsProposeTheColumnsAndTheOptionOverrides)
{
    QByteArray xdi = "# XDI/1.0 Beamline/2.1\n# Column.1: energy eV\n# Column.2: i0\n# Column.3: itrans\n"
                     "# Column.4: ifluor\n# Element.symbol: Cu\n# Element.edge: K\n# ///\n#----\n"
                     "# energy i0 itrans ifluor\n";
    for (int k = 0; k < 40; ++k)
        xdi += QByteArray::number(8900 + 5 * k) + " 100000 " + QByteArray::number(k < 16 ? 70000 : 25000) +
               " " + QByteArray::number(k < 16 ? 100 : 900) + '\n';
    TestDir dir;
    const QString in = dir.write(QStringLiteral("cu.xdi"), xdi);

    const ConvertRun proposed = Convert({in, QStringLiteral("-o"), dir.path(QStringLiteral("t.XAS"))});
    ASSERT_EQ(proposed.exitCode, 0) << proposed.err.toStdString();
    EXPECT_TRUE(proposed.err.contains(QStringLiteral("kind=trans (proposed; --columns answers it)")))
        << proposed.err.toStdString();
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
    const QString in = dir.write(QStringLiteral("scan.dat"), ColumnFile());
    const QString out = dir.path(QStringLiteral("scan.XAS"));

    const ConvertRun asked = Convert({in, QStringLiteral("-o"), out});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_TRUE(asked.err.contains(QStringLiteral("--columns 'energy=1,i0=2,i=3,kind=trans'")))
        << asked.err.toStdString();
    EXPECT_TRUE(asked.err.contains(QStringLiteral("  2: energy_kev  (first value 8.9)")))
        << asked.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));

    const ConvertRun badLabel =
        Convert({in, QStringLiteral("--columns"), QStringLiteral("energy=energy,i0=i0,i=itrans,kind=trans"),
                 QStringLiteral("-o"), out});
    EXPECT_EQ(badLabel.exitCode, 1);
    EXPECT_TRUE(badLabel.err.contains(QStringLiteral("energy=energy: no column has that number or label")))
        << badLabel.err.toStdString();

    const ConvertRun read = Convert({in, QStringLiteral("--columns"),
                                     QStringLiteral("energy=energy_kev,unit=keV,i0=i0,i=itrans,kind=trans"),
                                     QStringLiteral("-o"), out});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QByteArray written = ReadAll(out);
    ASSERT_GE(written.size(), MeasHeader::kDiskSize);
    const MeasHeader h = MeasHeader::fromBytes(written);
    EXPECT_EQ(h.NumPoints, 40);
    EXPECT_TRUE(h.SpectrumTitle.contains(kAxisEnergy));

    const ConvertRun malformed =
        Convert({in, QStringLiteral("--columns"), QStringLiteral("energy"), QStringLiteral("-o"), out});
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_TRUE(malformed.err.contains(QStringLiteral("--columns: \"energy\" is not key=value")));
}
