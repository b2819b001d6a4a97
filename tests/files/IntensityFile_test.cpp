#include "files/IntensityFile.h"

#include "ExportTesting.h"
#include "base/Cp932.h"
#include "support/TestFiles.h"

#include <QtEndian>

namespace {

struct Pair {
    float x, value;
};

// The pairs after the header and blocks of an XAS-layout file.
std::vector<Pair> PairsOf(const QByteArray& file)
{
    const MeasHeader h = MeasHeader::fromBytes(file);
    std::vector<Pair> pairs;
    for (qsizetype at = MeasHeader::kDiskSize + ScanBlock::kDiskSize * h.NumBlocks; at + 8 <= file.size();
         at += 8)
        pairs.push_back({qFromLittleEndian<float>(file.constData() + at),
                         qFromLittleEndian<float>(file.constData() + at + 4)});
    return pairs;
}

struct IntensityExport : ::testing::Test {
    TestDir dir;
    Spectrum spectrum = RawSpectrum(60);
    FileDialogState dialogs;
    ScriptedPrompter prompter;
    IntensityExport()
    {
        dialogs.openTag = QStringLiteral("CUFOIL01.DAT");
        dialogs.saveInitialDir = dir.path("");
    }
};

}  // namespace

// I runs from 120 at point 11 to 5120 at point 30 of the used range 11..30.
TEST_F(IntensityExport, ProposesMinimumAndSpanAndWritesZeroToOne)
{
    for (int i = 1; i <= 60; ++i) spectrum.IRate[i] = 2000;
    spectrum.IRate[11] = 120;
    spectrum.IRate[30] = 5120;
    spectrum.IRate[40] = 99999;  // outside the used range: no part of the proposal
    spectrum.SaveFirst = 11;
    spectrum.SaveLast = 30;
    spectrum.PointColor[15] = PointDeleted;  // written all the same
    MeasHeader::setText(spectrum.DataHeader.SpectrumTitle, QStringLiteral("F-KEK-PF(Bragg Angle/degree)"));
    const QString path = dir.write("CUFOIL01.XAI", QByteArray(100000, 'o'));  // a longer older file

    prompter.expectNormalization(QStringLiteral("I 保存条件"), NormChoice{120, 5000}).expectSaveFile(path);
    ASSERT_TRUE(ExportIntensity(spectrum, false, dialogs, prompter));
    EXPECT_EQ(prompter.lastNormProposal()->offset, 120.0f);
    EXPECT_EQ(prompter.lastNormProposal()->constant, 5000.0f);

    const QByteArray file = ReadAll(path);
    MeasHeader h = MeasHeader::fromBytes(file);
    h.blocksFromBytes(file.mid(MeasHeader::kDiskSize, 2 * ScanBlock::kDiskSize), 2);
    EXPECT_EQ(h.SpectrumTitle, QStringLiteral("F-X-ray Abs. Spectr.(Bragg Angle/degree)"));
    EXPECT_EQ(h.NumPoints, 20);
    EXPECT_EQ(h.NumBlocks, 2);
    EXPECT_EQ(h.block(2), spectrum.DataHeader.block(2));
    EXPECT_EQ(h.SampleText, spectrum.DataHeader.SampleText);
    EXPECT_EQ(file.mid(107, 3), QByteArray("\r\n\x1a"));
    ASSERT_EQ(file.size(), MeasHeader::kDiskSize + 2 * ScanBlock::kDiskSize + 20 * 8);  // nothing of the old
    const std::vector<Pair> pairs = PairsOf(file);
    EXPECT_EQ(pairs.front().x, spectrum.Angle[11]);
    EXPECT_EQ(pairs.front().value, 0.0f);
    EXPECT_EQ(pairs.back().value, 1.0f);
    EXPECT_FLOAT_EQ(pairs[4].value, (2000 - 120) / 5000.0f);
    // The spectrum itself is as it was.
    EXPECT_EQ(spectrum.DataHeader.SpectrumTitle,
              FixedWidth(QStringLiteral("F-KEK-PF(Bragg Angle/degree)"), 40));
}

TEST_F(IntensityExport, IoTakesItsOwnTextsAndValuesOnAnEnergyAxis)
{
    MeasHeader::setText(spectrum.DataHeader.SpectrumTitle, QStringLiteral("TECHNOS(Photon Energy/eV)"));
    const QString path = dir.path("IO.XA0");
    prompter.expectNormalization(QStringLiteral("Io保存条件"), NormChoice{0, 2}).expectSaveFile(path);
    ASSERT_TRUE(ExportIntensity(spectrum, true, dialogs, prompter));
    EXPECT_EQ(prompter.lastNormProposal()->offset, 199940.0f);
    EXPECT_EQ(prompter.lastNormProposal()->constant, 59.0f);
    const FileDialogSpec& asked = prompter.seen().at(1).dialog;
    EXPECT_EQ(asked.title, QStringLiteral("Io出力ファイル"));
    EXPECT_EQ(asked.filter, QStringLiteral("Io強度 (.XA0)|*.XA0|All Files|*.*"));
    EXPECT_EQ(asked.defaultExt, QStringLiteral("XA0|XA0"));
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.fileName, QStringLiteral("CUFOIL01"));
    const std::vector<Pair> pairs = PairsOf(ReadAll(path));
    ASSERT_EQ(pairs.size(), 60u);
    EXPECT_EQ(pairs[0].x, 8700.0f);
    EXPECT_EQ(pairs[0].value, 99999.5f);
    EXPECT_EQ(MeasHeader::fromBytes(ReadAll(path)).SpectrumTitle.trimmed(),
              QStringLiteral("X-ray Abs. Spectr.(Photon Energy/eV)"));
}

TEST_F(IntensityExport, CancelInEitherDialogWritesNothing)
{
    prompter.expectNormalization(QStringLiteral("I 保存条件"), NormChoice{5, 0});  // Cancel sets 0
    EXPECT_FALSE(ExportIntensity(spectrum, false, dialogs, prompter));
    prompter.expectNormalization({}, NormChoice{5, 1}).expectSaveFile(std::nullopt);
    EXPECT_FALSE(ExportIntensity(spectrum, false, dialogs, prompter));
    EXPECT_TRUE(FolderEntries(dir.path("")).isEmpty());
}

TEST_F(IntensityExport, AFailedWriteIsToldUnderTheProgramsTitleAndKeepsTheOldFile)
{
    const QString path = dir.write("OLD.XAI", "older");
    prompter.expectNormalization({}, NormChoice{0, 1})
        .expectSaveFile(path)
        .expectMessage({}, QStringLiteral("Miravel"), MsgIcon::Critical);
    {
        FileSizeLimit limit(300);
        EXPECT_FALSE(ExportIntensity(spectrum, false, dialogs, prompter));
    }
    EXPECT_TRUE(prompter.seen().back().text.contains(path));
    EXPECT_EQ(ReadAll(path), QByteArray("older"));
    EXPECT_EQ(FolderEntries(dir.path("")), QStringList{"OLD.XAI"});
}

// What the dialog lets through: a constant above 0 and finite as a single, a finite offset; a
// text that does not start with a number reads as 0.
TEST(IntensityNumbers, WhatTheBoxesAccept)
{
    const struct {
        const char* text;
        std::optional<double> offset;
        std::optional<float> constant;
    } cases[] = {
        {"5000", 5000, 5000.0f},
        {" 12.5abc", 12.5, 12.5f},
        {"0", 0, std::nullopt},
        {"abc", 0, std::nullopt},
        {"-3", -3, std::nullopt},
        {"1E+39", std::nullopt, std::nullopt},  // no single holds it
        {"1E-50", 1e-50, std::nullopt},         // 0 as a single
        {"1E999", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(OffsetFromText(text), c.offset) << c.text;
        EXPECT_EQ(ConstantFromText(text), c.constant) << c.text;
    }
}

// What an unedited dialog exports: the proposal as its boxes show it, at most seven digits read
// back, the offset in double precision. The exact singles would shift every value by a little.
TEST(IntensityNumbers, TheProposalIsTakenAsTheBoxesShowIt)
{
    const struct {
        float offset, constant;
        double shownOffset;
        float shownConstant;
    } cases[] = {
        {120.0f, 5000.0f, 120.0, 5000.0f},
        {0.1f, 0.3f, 0.1, 0.3f},                         // 0.1f is 0.100000001490116...
        {1.2345678f, 98765.4321f, 1.234568, 98765.43f},  // eight digits are cut to seven
        {-2.5e-6f, 3.33333333f, -2.5e-6, 3.333333f},
    };
    for (const auto& c : cases) {
        const NormChoice choice = ProposedChoice({QString(), c.offset, c.constant});
        EXPECT_EQ(choice.offset, c.shownOffset) << c.offset;
        EXPECT_EQ(choice.constant, c.shownConstant) << c.constant;
    }
}
