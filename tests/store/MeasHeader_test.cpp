/*
 * Pins down the byte layout of the measurement header and how its texts behave on the way to disk
 * and back. DistinctHeader supplies a filled header, toBytes turns it into a record of 226 bytes,
 * and the tests compare that record with literal offsets or read it back with fromBytes. The scan
 * blocks travel apart from the record, through blocksToBytes and blocksFromBytes. Text fields have
 * a fixed width in bytes, so double-byte characters at a field's end get tests of their own.
 */
#include "store/MeasHeader.h"

#include "base/Cp932.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Every field set to a value of its own, so a field at a wrong offset shows.
MeasHeader DistinctHeader()
{
    MeasHeader h;
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("F-X-ray Abs. Spectr.(Bragg Angle/degree)"));
    h.TitleBreak = QStringLiteral("\r\n");
    MeasHeader::setText(h.SampleText, QStringLiteral("銅箔 標準試料 (Cu foil 5um)"));
    h.TextEndMark = QStringLiteral("\r\n\x1a");
    MeasHeader::setText(h.DataFileName, QStringLiteral("CU001.DAT"));
    MeasHeader::setText(h.MeasDate, QStringLiteral("98-10-12"));
    MeasHeader::setText(h.MeasTime, QStringLiteral("14:32:05"));
    MeasHeader::setText(h.StationName, QStringLiteral("SP8-BL01B1"));
    MeasHeader::setText(h.CrystalName, QStringLiteral("Si(111)"));
    h.Dspacing = 3.13551f;
    h.MonoExtra = 0.25f;
    h.RingEnergy = 8.0f;
    h.RingCurrent = 99.5f;
    h.DarkIo = 120.5f;
    h.DarkI = 80.25f;
    MeasHeader::setText(h.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(h.EdgeShell, QStringLiteral("K"));
    h.EdgeEnergy = 8979.0f;
    MeasHeader::setText(h.SpareText, QStringLiteral("zq"));
    h.Spare1 = 1.5f;
    h.Spare2 = -2.5f;
    h.Spare3 = 3.75f;
    h.EdgeJump = 1.125f;
    h.StartAngle = 14.25f;
    h.Repetition = 3;
    h.NumBlocks = 2;
    h.ScanEnd = 10.5f;
    h.NumPoints = 812;
    // Blocks count from 1. The figures fit together: 300 steps of -0.01 lead from 14.25 to 11.25,
    // where the second block begins, and 300 + 512 gives the 812 of NumPoints.
    h.block(1) = {14.25f, -0.01f, 1.0f, 300};
    h.block(2) = {11.25f, -0.002f, 2.0f, 512};
    return h;
}

// Both readers fix the byte order, so the checks do not depend on the machine's own. Neither
// checks the length, so the caller makes sure that the bytes are there.
float SingleAt(const QByteArray& b, int offset) { return qFromLittleEndian<float>(b.constData() + offset); }
qint16 Int16At(const QByteArray& b, int offset) { return qFromLittleEndian<qint16>(b.constData() + offset); }

} // namespace

TEST(MeasHeader, DiskRecordFieldByFieldAtItsOffsets)
{
    const QByteArray b = DistinctHeader().toBytes();
    // Must stop the test on a wrong size, since the reads below go up to the last two bytes, at
    // 224 and 225.
    ASSERT_EQ(b.size(), 226);

    struct Text { int offset; QByteArray bytes; };
    // Short texts are filled with blanks to their field's width: CU001.DAT has 9 characters and
    // gets 3 blanks, so the next field starts at 110 + 12 = 122. Texts with control characters or
    // NULs at risk of ending a literal early are given with their length.
    const Text texts[] = {
        {0, "F-X-ray Abs. Spectr.(Bragg Angle/degree)"},
        {40, "\r\n"},
        {42, Cp932::encodeFixed(QStringLiteral("銅箔 標準試料 (Cu foil 5um)"), 65)},
        {107, QByteArray("\r\n\x1a", 3)},
        {110, "CU001.DAT   "},
        {122, "98-10-12"},
        {130, "14:32:05"},
        {138, "SP8-BL01B1  "},
        {150, "Si(111)   "},
        {184, "Cu"},
        {186, "K "},
        {192, "zq"},
        {194, QByteArray(2, '\0')},  // alignment gap before Spare1
    };
    for (const Text& t : texts) EXPECT_EQ(b.mid(t.offset, t.bytes.size()), t.bytes) << "offset " << t.offset;
    // The expected sample text above comes from Cp932 itself, so the bytes of its first two
    // characters are also checked against literals.
    EXPECT_EQ(b.mid(42, 4), QByteArray("\x93\xba\x94\x93"));

    struct Single { int offset; float value; };
    const Single singles[] = {
        {160, 3.13551f}, {164, 0.25f}, {168, 8.0f}, {172, 99.5f}, {176, 120.5f}, {180, 80.25f},
        {188, 8979.0f}, {196, 1.5f}, {200, -2.5f}, {204, 3.75f}, {208, 1.125f}, {212, 14.25f},
        {220, 10.5f},
    };
    for (const Single& s : singles) EXPECT_EQ(SingleAt(b, s.offset), s.value) << "offset " << s.offset;
    // Two 16-bit numbers fill 216 to 219, so the single at 220 follows without a gap.
    EXPECT_EQ(Int16At(b, 216), 3);
    EXPECT_EQ(Int16At(b, 218), 2);
    EXPECT_EQ(Int16At(b, 224), 812);
}

// Three singles and a 16-bit count make 4 + 4 + 4 + 2 = 14 bytes, with no padding at the end as a
// struct in memory might have.
TEST(MeasHeader, ScanBlockIsFourteenBytes)
{
    const QByteArray b = ScanBlock{14.25f, -0.01f, 2.0f, 300}.toBytes();
    ASSERT_EQ(b.size(), 14);
    EXPECT_EQ(SingleAt(b, 0), 14.25f);
    EXPECT_EQ(SingleAt(b, 4), -0.01f);
    EXPECT_EQ(SingleAt(b, 8), 2.0f);
    EXPECT_EQ(Int16At(b, 12), 300);
    EXPECT_EQ(ScanBlock::fromBytes(b.constData()), (ScanBlock{14.25f, -0.01f, 2.0f, 300}));
}

TEST(MeasHeader, WriteAndReadGiveTheSameRecord)
{
    const MeasHeader h = DistinctHeader();
    MeasHeader back = MeasHeader::fromBytes(h.toBytes());
    // The record carries only the number of blocks; their contents have to be put back in this
    // second step before the headers can be compared.
    back.blocksFromBytes(h.blocksToBytes(h.NumBlocks), h.NumBlocks);
    EXPECT_EQ(back, h);
    // Checked one by one as well, so a loss in these fields would show even if the comparison of
    // whole headers passed over them.
    EXPECT_EQ(back.SpareText, QStringLiteral("zq"));
    EXPECT_EQ(back.Spare2, -2.5f);
    EXPECT_EQ(back.MonoExtra, 0.25f);
    EXPECT_EQ(back.EdgeJump, 1.125f);

    // The record before any file was read: NUL texts and zero numbers survive as they are.
    EXPECT_EQ(MeasHeader::fromBytes(MeasHeader{}.toBytes()), MeasHeader{});
}

TEST(MeasHeader, JapaneseSampleTextIsCutAtSixtyFiveBytes)
{
    // 65 Japanese characters are 130 bytes: 32 whole ones fit, the 33rd would be cut in half
    // and gives way to a blank, so the end mark behind the field stays intact.
    MeasHeader h = DistinctHeader();
    MeasHeader::setText(h.SampleText, QString(65, QChar(0x8A9E)));  // 語
    // In memory the width counts characters, so all 65 are still there; the cut to 65 bytes comes
    // in toBytes.
    ASSERT_EQ(h.SampleText.size(), 65);
    const QByteArray b = h.toBytes();
    const QByteArray field = b.mid(42, 65);
    EXPECT_EQ(field.left(64), Cp932::encode(QString(32, QChar(0x8A9E))));
    EXPECT_EQ(field.at(64), ' ');
    EXPECT_EQ(b.mid(107, 3), QByteArray("\r\n\x1a", 3));
    // The field decodes to 32 characters and one blank, 33 in all, and reading fills it up with
    // blanks to 65 characters again.
    EXPECT_EQ(MeasHeader::fromBytes(b).SampleText, QString(32, QChar(0x8A9E)) + QString(33, u' '));
}

TEST(MeasHeader, HalfCharactersAtTheEndOfTextFieldsComeBackAsBlanks)
{
    // A writer that cuts a double-byte character at the field's end leaves its lead byte there.
    struct Field {
        int offset, width;
    };
    // Widths are in bytes. The marks at 40 and 107 are left out, being control characters rather
    // than text that a writer could cut.
    const Field fields[] = {{0, 40},   {42, 65},  {110, 12}, {122, 8}, {130, 8},
                            {138, 12}, {150, 10}, {184, 2},  {186, 2}, {192, 2}};
    QByteArray written = DistinctHeader().toBytes();
    QByteArray expected = written;
    for (const Field& f : fields) {
        // Fills the field to one byte short of its width, leaving room for the lone lead byte.
        // Width 65 takes A, 31 whole characters and a B, 64 bytes in all; width 40 comes out at 39
        // without a B, and width 2 holds just the A.
        QByteArray text("A");
        while (text.size() + 2 < f.width) text += "\x8c\xea";  // 語
        while (text.size() + 1 < f.width) text += 'B';
        text += '\x8c';  // the first half of the next 語
        // The replacement is as long as the field, so the offsets of the later fields stay valid.
        written.replace(f.offset, f.width, text);
        expected.replace(f.offset, f.width, text.chopped(1) + ' ');
    }
    const MeasHeader read = MeasHeader::fromBytes(written);
    // Comparing the whole record also shows that the bytes between the text fields came through
    // unchanged.
    EXPECT_EQ(read.toBytes(), expected);
    EXPECT_EQ(read.SampleText, FixedWidth(QStringLiteral("A") + QString(31, QChar(0x8A9E)) + u'B', 65));
    EXPECT_EQ(read.EdgeShell, QStringLiteral("A "));
}

TEST(MeasHeader, TitleTests)
{
    MeasHeader h;
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("E-KEK-PF(Bragg Angle/degree)"));
    EXPECT_TRUE(h.isAngleAxis());
    EXPECT_FALSE(h.isEnergyAxis());
    EXPECT_EQ(h.modePrefix(), QStringLiteral("E-"));
    MeasHeader::setText(h.SpectrumTitle, QStringLiteral("Normalized XAS(Photon Energy/eV)"));
    EXPECT_TRUE(h.isNormalized());
    EXPECT_TRUE(h.isEnergyAxis());
    // A title without a mode prefix gives an empty string, not its first two characters.
    EXPECT_EQ(h.modePrefix(), QString());
    // The title has 32 characters, so setText has added 8 blanks.
    EXPECT_EQ(h.SpectrumTitle.size(), 40);
}
