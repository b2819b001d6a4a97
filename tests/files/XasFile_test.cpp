/*
 * Runs the spectrum file reader and writer on whole files in bytes. A test makes a synthetic file,
 * may edit or break it at fixed byte offsets, reads it into a Spectrum, and compares the store or
 * the saved bytes with what went in. Expected dialogs are scripted on a ScriptedPrompter before
 * the call that raises them. The offsets follow one layout: a header of 226 bytes, 14 bytes for
 * each scan block, then 8 bytes for each point. A test that saves through SaveXasTo calls
 * resetAfterOpen on the spectrum it has read first.
 */
#include "files/XasFile.h"

#include "base/Cp932.h"
#include "store/EnergyAngle.h"
#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "synth/XasSynth.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The text with which the writer refuses data; the reader's refusals carry a different text and
// window title.
const QString kBadData = QStringLiteral("異常なデータです。");

// Only the axis, point count, crystal spacing and sample text vary. The other recipe fields keep
// their defaults, and the tests count on these giving three scan blocks, as in PairAt(3, i) and
// the 42 block bytes from offset 226.
XasSynthFile Synth(bool angleAxis, int points = 400, float dspacing = 3.13551f,
                   const QString& sample = QStringLiteral("Cu foil"))
{
    XasSynthRecipe recipe;
    recipe.angleAxis = angleAxis;
    recipe.scan.points = points;
    recipe.dspacing = dspacing;
    recipe.sampleText = sample;
    return MakeXasSynth(recipe);
}

// What the previous file left in the store: a refused read must leave all of it as it is, and
// a successful one must keep what a spectrum file does not carry.
Spectrum PreviousSpectrum()
{
    // Three points and five blocks differ from the files read over this store, which have three
    // blocks and 20 or more points, so a leftover value can be told from one that was read.
    Spectrum s;
    MeasHeader::setText(s.DataHeader.SpectrumTitle, QStringLiteral("TECHNOS(Photon Energy/eV)"));
    s.DataHeader.NumPoints = 3;
    s.DataHeader.NumBlocks = 5;
    for (int b = 1; b <= 5; ++b) s.DataHeader.block(b) = {float(b), 0.5f, 1.0f, qint16(b)};
    for (FloatArray* a : {&s.Angle, &s.Energy, &s.Mue, &s.MueOrg, &s.IRate, &s.IoRate, &s.WaveNo, &s.Chi}) {
        a->redim(1, 3);
        a->fill(7.0f);
    }
    // The value differs from the 7 in the other arrays, so a mix-up between the encoder angles and
    // one of those would show.
    s.EncoderAngle.redim(1, 3);
    s.EncoderAngle.fill(11.0f);
    return s;
}

// Compares member by member, so that a failure names the array that differs. An array added to
// Spectrum is covered only once it gets a line here.
void ExpectSameStore(const Spectrum& a, const Spectrum& b)
{
    EXPECT_EQ(a.DataHeader, b.DataHeader);
    EXPECT_EQ(a.Angle, b.Angle);
    EXPECT_EQ(a.Energy, b.Energy);
    EXPECT_EQ(a.Mue, b.Mue);
    EXPECT_EQ(a.MueOrg, b.MueOrg);
    EXPECT_EQ(a.WaveNo, b.WaveNo);
    EXPECT_EQ(a.Chi, b.Chi);
    EXPECT_EQ(a.IRate, b.IRate);
    EXPECT_EQ(a.IoRate, b.IoRate);
    EXPECT_EQ(a.EncoderAngle, b.EncoderAngle);
}

// The folder is local to the call, so each read starts from a fresh IN.XAS, and the spectrum must
// hold everything it needs by the time this returns.
bool ReadBytes(const QByteArray& bytes, Spectrum& spectrum, Prompter& prompter)
{
    TestDir dir;
    return RunReaderOnFile(ReadXasFile, dir.write("IN.XAS", bytes), spectrum, prompter);
}

// Overwrites two bytes in place, low byte first, without changing the length. There is no bounds
// check: offset + 2 must not exceed the array's size. PutSingle does the same with four bytes.
void PutInt16(QByteArray& b, int offset, qint16 v) { qToLittleEndian(v, b.data() + offset); }
void PutSingle(QByteArray& b, qint64 offset, float v) { qToLittleEndian(v, b.data() + offset); }
// The title fills bytes 0 to 39. A shorter text is padded with blanks so that nothing behind it
// moves; leftJustified does not cut a longer one, so a title must fit in 40 bytes.
void PutTitle(QByteArray& b, const char* title) { b.replace(0, 40, QByteArray(title).leftJustified(40, ' ')); }
float SingleAt(const QByteArray& b, qint64 offset) { return qFromLittleEndian<float>(b.constData() + offset); }
qint16 Int16At(const QByteArray& b, int offset) { return qFromLittleEndian<qint16>(b.constData() + offset); }

// The byte offset of the x of point i (from 1) of a file with `blocks` blocks.
qint64 PairAt(int blocks, int i) { return 226 + 14 * blocks + 8 * qint64(i - 1); }

} // namespace

// The two cases cover both directions of the conversion: the file holds either angles or energies,
// and the reader must work out the other from the crystal spacing in the header.
TEST(XasFile, ReadsEitherAxisAndWritesTheSameBytesBack)
{
    struct Case { bool angleAxis; float dspacing; const char* sample; };
    const Case cases[] = {
        {true, 3.13551f, "Cu foil"},
        {false, 1.63747f, "銅箔 標準試料"},  // Si(311): the angles come from the file's own d
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleAxis ? "angle axis" : "energy axis");
        const XasSynthFile synth = Synth(c.angleAxis, 400, c.dspacing, QString::fromUtf8(c.sample));
        const Spectrum previous = PreviousSpectrum();
        Spectrum s = previous;
        ScriptedPrompter prompter;
        prompter.expectMeasInfo();
        ASSERT_TRUE(ReadBytes(synth.bytes, s, prompter));

        MeasHeader expected = synth.header;
        // The file has three blocks, so the table entries 4 to 10 must still be those of the
        // previous spectrum. Of these, 4 and 5 were filled by PreviousSpectrum and would show a
        // table that was cleared.
        for (int b = 4; b <= 10; ++b) expected.block(b) = previous.DataHeader.block(b);
        EXPECT_EQ(s.DataHeader, expected);
        const int n = 400;
        ASSERT_EQ(s.Angle.count(), n);
        // The constant comes from this case's own spacing, so a reader that used a fixed crystal
        // would fail the second case. Results are compared exactly, because both sides should go
        // through the same function in single precision.
        const float cst = EnergyConstant(c.dspacing);
        for (int i = 1; i <= n; ++i) {
            const float x = synth.x[i - 1];
            if (c.angleAxis) {
                ASSERT_EQ(s.Angle[i], x);
                ASSERT_EQ(s.Energy[i], EnergyFromAngle(cst, x)) << i;
            } else {
                ASSERT_EQ(s.Energy[i], x);
                // AngleFromEnergy yields a result that may be absent; it can be dereferenced here
                // because the synthetic energies all have an angle.
                ASSERT_EQ(s.Angle[i], *AngleFromEnergy(cst, x)) << i;
            }
            ASSERT_EQ(s.Mue[i], synth.mu[i - 1]);
        }
        EXPECT_EQ(s.MueOrg, s.Mue);
        // Only the size of these two is checked: they must follow the new point count instead of
        // keeping the three points of the previous spectrum.
        EXPECT_EQ(s.WaveNo.count(), n);
        EXPECT_EQ(s.Chi.count(), n);
        // A spectrum file has no intensities and no encoder angles, so these arrays keep even
        // their old length of 3.
        EXPECT_EQ(s.IRate, previous.IRate);
        EXPECT_EQ(s.IoRate, previous.IoRate);
        EXPECT_EQ(s.EncoderAngle, previous.EncoderAngle);

        TestDir out;
        ScriptedPrompter quiet;
        ASSERT_TRUE(WriteXasFile(out.path("OUT.XAS"), s.DataHeader, s.Angle, s.Energy, s.Mue, 1, n, quiet));
        // Equality of the whole file also shows that the stale blocks 4 and 5 in the header are
        // not written: only NumBlocks of them go out.
        EXPECT_EQ(out.read("OUT.XAS"), synth.bytes);
    }
}

// Each case breaks one thing in an otherwise good file. The late end mark is made by replacing
// four bytes with four, so the length stays right and only the position of the mark is wrong.
TEST(XasFile, RefusesBrokenFilesAndChangesNothing)
{
    struct Case {
        const char* name;
        bool angleAxis;
        std::function<void(QByteArray&)> spoil;
    };
    const Case cases[] = {
        {"no kind of spectrum", true, [](QByteArray& b) { PutTitle(b, "KEK-PF(Bragg Angle/degree)"); }},
        {"EXAFS chi title", true, [](QByteArray& b) { PutTitle(b, "EXAFS Chi(Bragg Angle/degree)"); }},
        {"no axis", true, [](QByteArray& b) { PutTitle(b, "X-ray Abs. Spectr.(Wave Number)"); }},
        {"end mark not CR LF SUB", true, [](QByteArray& b) { b[109] = ' '; }},
        {"end mark one byte late", true,
         [](QByteArray& b) { b.replace(107, 4, QByteArray(" \r\n\x1a", 4)); }},
        {"shorter than the header", true, [](QByteArray& b) { b.truncate(200); }},
        {"one byte short of the points", true, [](QByteArray& b) { b.chop(1); }},
        // Well-formed but for the count: the pairs stand where that many blocks put them.
        {"no blocks", true,
         [](QByteArray& b) {
             // Taking out 42 bytes, three blocks of 14, puts the first pair at 226, just where a
             // file with no blocks would have it. The count is then the only ground for refusal,
             // not a misplaced point.
             PutInt16(b, 218, 0);
             b.remove(226, 42);
         }},
        {"eleven blocks", true,
         [](QByteArray& b) {
             // Eight copies of the first block go in at 268, right behind the third: 3 + 8 = 11
             // blocks, so the length agrees with the count, which is one more than the table's
             // ten.
             PutInt16(b, 218, 11);
             b.insert(268, b.mid(226, 14).repeated(8));
         }},
        {"no points", true, [](QByteArray& b) { PutInt16(b, 224, 0); }},
        {"negative point count", true, [](QByteArray& b) { PutInt16(b, 224, -3); }},
        {"energy below c", false, [](QByteArray& b) { PutSingle(b, PairAt(3, 5), 1000.0f); }},
        {"energy zero", false, [](QByteArray& b) { PutSingle(b, PairAt(3, 20), 0.0f); }},
        {"infinite energy", false,
         [](QByteArray& b) { PutSingle(b, PairAt(3, 7), std::numeric_limits<float>::infinity()); }},
        {"angle with no energy", true, [](QByteArray& b) { PutSingle(b, PairAt(3, 2), 0.0f); }},
        {"no crystal spacing", true, [](QByteArray& b) { PutSingle(b, 160, 0.0f); }},
        {"negative crystal spacing", false, [](QByteArray& b) { PutSingle(b, 160, -3.13551f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Twenty points make point 20 the last one. The zero energy placed there is met after 19
        // good points, so the reader must not have touched the store before it has checked them
        // all.
        QByteArray bytes = Synth(c.angleAxis, 20).bytes;
        c.spoil(bytes);
        const Spectrum previous = PreviousSpectrum();
        Spectrum s = previous;
        ScriptedPrompter prompter;
        // One message serves all the faults, so a failing case is told apart by its trace name and
        // not by the text.
        prompter.expectMessage(QStringLiteral("解析できないデータ形式です"),
                               QStringLiteral("Orvane データファイル読み込み"), MsgIcon::Critical);
        EXPECT_FALSE(ReadBytes(bytes, s, prompter));
        ExpectSameStore(s, previous);
    }
}

// Bytes already in memory are read where they are: the same spectrum as from the file on disk, or
// the same refusal, whatever follows the points.
TEST(XasFile, BytesInMemoryReadAsTheFileOnDisk)
{
    // An energy axis is used, so the angles derived by the reader are compared between the two
    // ways of reading as well.
    const QByteArray whole = Synth(false, 50).bytes;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool ok;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"bytes after the points", whole + QByteArray(300000, '\x7f'), true},
        {"one byte short", whole.left(whole.size() - 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expectations are set separately on each prompter, because the file and the buffer
        // must each raise the same dialog on their own.
        const auto prompterFor = [&c](ScriptedPrompter& p) {
            if (c.ok) p.expectMeasInfo();
            else
                p.expectMessage(QStringLiteral("解析できないデータ形式です"),
                                QStringLiteral("Orvane データファイル読み込み"), MsgIcon::Critical);
        };
        Spectrum onDisk = PreviousSpectrum();
        ScriptedPrompter diskPrompter;
        prompterFor(diskPrompter);
        EXPECT_EQ(ReadBytes(c.bytes, onDisk, diskPrompter), c.ok);

        QBuffer buffer;
        buffer.setData(c.bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        Spectrum inMemory = PreviousSpectrum();
        ScriptedPrompter memoryPrompter;
        prompterFor(memoryPrompter);
        ReadContext ctx(buffer, QStringLiteral("IN.XAS"), inMemory, memoryPrompter);
        EXPECT_EQ(ReadXasFile(ctx), c.ok);
        // The reader closes the device it was given, whether it accepted or refused the bytes, so
        // a caller must not go on reading from it.
        EXPECT_FALSE(buffer.isOpen());
        // After a refusal both stores should still equal PreviousSpectrum; after a success both
        // hold the 50 points, with the 300000 trailing bytes ignored.
        ExpectSameStore(inMemory, onDisk);
    }
}

TEST(XasFile, SavesTheUsedRangeWithoutDeletedPoints)
{
    const XasSynthFile synth = Synth(true, 400);
    Spectrum s;
    ScriptedPrompter reading;
    reading.allowReports();
    ASSERT_TRUE(ReadBytes(synth.bytes, s, reading));
    s.resetAfterOpen();
    // The range includes both ends: 11 to 390 is 380 points. Five of the six deleted points lie in
    // it, two of them right at the ends, which leaves 375.
    s.SaveFirst = 11;
    s.SaveLast = 390;
    for (int i : {5, 11, 100, 200, 300, 390}) s.PointColor[i] = PointDeleted;  // 5 lies outside
    // A corrected point stays in the file, unlike a deleted one, and must carry its new value.
    s.Mue[50] = 9.5f;
    s.PointColor[50] = PointCorrected;
    s.IsChanged = true;
    const MeasHeader before = s.DataHeader;

    TestDir dir;
    ScriptedPrompter prompter;
    ASSERT_TRUE(SaveXasTo(dir.path("S1.XAS"), s, prompter));
    const QByteArray b = dir.read("S1.XAS");
    // 226 + 42 + 3000 = 3268 bytes, so deleted points leave no gap behind, and the count at offset
    // 224 must agree.
    ASSERT_EQ(b.size(), 226 + 14 * 3 + 8 * 375);
    EXPECT_EQ(Int16At(b, 224), 375);
    EXPECT_EQ(b.mid(226, 42), synth.bytes.mid(226, 42)) << "the blocks describe the scan as measured";
    // The position in the file runs separately from the point number, since each deleted point
    // closes up the pairs behind it. The mu stands four bytes after its x: pair 1 has x at 268 and
    // mu at 272.
    int pair = 1;
    for (int i = 11; i <= 390; ++i) {
        if (s.PointColor[i] == PointDeleted) continue;
        ASSERT_EQ(SingleAt(b, PairAt(3, pair)), s.Angle[i]) << "point " << i;
        ASSERT_EQ(SingleAt(b, PairAt(3, pair) + 4), s.Mue[i]) << "point " << i;
        ++pair;
    }
    // Point 11 is deleted, so the file begins with point 12.
    EXPECT_EQ(SingleAt(b, PairAt(3, 1)), s.Angle[12]);
    // Points 12 to 50 come before the next deleted point, 100, so point 50 is pair 50 - 11 = 39.
    EXPECT_EQ(SingleAt(b, PairAt(3, 50 - 11) + 4), 9.5f) << "the corrected value, not MueOrg";
    EXPECT_EQ(s.DataHeader, before) << "saving never changes the loaded header";
    EXPECT_FALSE(s.IsChanged);

    // The arrays end at the count, with no spare room for the points left out.
    const SavedPoints points = CollectSavedPoints(s);
    EXPECT_EQ(points.count, 375);
    EXPECT_EQ(points.mus.hi(), 375);
}

TEST(XasFile, HalfCharactersCutByAnotherWriterAreSavedAsBlanks)
{
    // The sample text, file name, station and crystal each end in the first byte of a Japanese
    // character whose second byte the other writer cut off.
    struct Cut {
        // Offset and width of a text field in the header. The sample text takes 65 bytes from 42
        // and so ends right before the end mark at 107.
        int offset, width;
        QByteArray bytes;
    };
    const Cut cuts[] = {
        {42, 65, Cp932::encode(QStringLiteral("銅箔 標準試料 ")).leftJustified(64, 'x') + "\x8c"},
        {110, 12, QByteArray("CU01\x93\xba\x94\x93.DA\x8c")},  // CU01銅箔.DA
        {138, 12, QByteArray("BL01B1-\x95\x57\x8f\x80\x8c")},  // BL01B1-標準
        {150, 10, QByteArray("Si(111)\x8c\xea\x8c")},          // Si(111)語
    };
    QByteArray file = Synth(true, 40).bytes;
    QByteArray expected = file;
    for (const Cut& c : cuts) {
        // The cut byte must be the last one of its field. A text of another length would leave the
        // lead byte inside the field or overwrite the next one.
        ASSERT_EQ(c.bytes.size(), c.width) << "offset " << c.offset;
        file.replace(c.offset, c.bytes.size(), c.bytes);
        // The expected file differs from the input only in the last byte of each field; the whole
        // characters before it must come back unchanged.
        expected.replace(c.offset, c.bytes.size(), c.bytes.chopped(1) + ' ');
    }
    Spectrum s;
    ScriptedPrompter prompter;
    prompter.expectMeasInfo();
    ASSERT_TRUE(ReadBytes(file, s, prompter));
    EXPECT_TRUE(s.DataHeader.SampleText.endsWith(u' ')) << "no stand-in for the half character is shown";
    EXPECT_FALSE(s.DataHeader.SampleText.contains(u'?'));
    s.resetAfterOpen();

    TestDir dir;
    ASSERT_TRUE(SaveXasTo(dir.path("S1.XAS"), s, prompter));
    EXPECT_EQ(dir.read("S1.XAS"), expected);
}

// A leading F- or E- stays while the source name behind it is replaced by the common one, and the
// axis is kept. A normalized title stays as it is, even without an axis, and selects the other
// filter and extension.
TEST(XasFile, TitleRewriteAndDialogSettings)
{
    const QString xasFilter = QStringLiteral("吸収スペクトル (.XAS)|*.XAS|All Files|*.*");
    const QString orvFilter = QStringLiteral("規格化吸収スペクトル (.ORV)|*.ORV|All Files|*.*");
    struct Case { const char* title; const char* saved; bool normalized; };
    const Case cases[] = {
        {"F-SPring-8(Bragg Angle/degree)", "F-X-ray Abs. Spectr.(Bragg Angle/degree)", false},
        {"E-KEK-PF(Bragg Angle/degree)", "E-X-ray Abs. Spectr.(Bragg Angle/degree)", false},
        {"TECHNOS(Photon Energy/eV)", "X-ray Abs. Spectr.(Photon Energy/eV)", false},
        {"DL SRS(Bragg Angle/degree)", "X-ray Abs. Spectr.(Bragg Angle/degree)", false},
        {"KEK-PF(", "X-ray Abs. Spectr.(Photon Energy/eV)", false},  // no axis: energy
        {"Normalized XAS(Photon Energy/eV)", "Normalized XAS(Photon Energy/eV)", true},
        {"Normalized XAS(", "Normalized XAS(", true},
    };
    for (const Case& c : cases) {
        MeasHeader h;
        MeasHeader::setText(h.SpectrumTitle, QString::fromLatin1(c.title));
        const XasSaveKind kind = XasSaveKindFor(h);
        // The title comes back padded to the 40 bytes of its field, so the expected text is padded
        // too.
        EXPECT_EQ(kind.title, QString::fromLatin1(c.saved).leftJustified(40)) << c.title;
        EXPECT_EQ(kind.filter, c.normalized ? orvFilter : xasFilter) << c.title;
        EXPECT_EQ(kind.defaultExt, QString::fromLatin1(c.normalized ? "ORV|ORV" : "XAS|XAS")) << c.title;
    }
}

// A raw file may carry any byte in its sample text; a SUB there would put a CR LF SUB before the
// end mark, and the saved file would not be known as a spectrum file.
TEST(XasFile, SampleTextWithAnEndMarkOfItsOwnStillReadsBack)
{
    Spectrum s;
    ScriptedPrompter reading;
    reading.allowReports();
    ASSERT_TRUE(ReadBytes(Synth(true, 20).bytes, s, reading));
    MeasHeader::setText(s.DataHeader.SampleText, QStringLiteral("Cu foil\r\n\x1a 10um"));
    const std::optional<QByteArray> bytes = XasFileBytes(s.DataHeader, s.Angle, s.Energy, s.Mue, 1, 20);
    ASSERT_TRUE(bytes);
    // The text starts at 42, so its own mark would be found at 42 + 7 = 49. The first one must be
    // the real mark at 107.
    EXPECT_EQ(bytes->indexOf("\r\n\x1a"), 107);
    Spectrum again;
    ScriptedPrompter prompter;
    prompter.allowReports();
    ASSERT_TRUE(ReadBytes(*bytes, again, prompter));
    // Only the SUB turns into a blank; the CR LF before it stays, since the two alone do not make
    // an end mark.
    EXPECT_TRUE(again.DataHeader.SampleText.startsWith(QStringLiteral("Cu foil\r\n  10um ")));
}

TEST(XasFile, DataTheWriterCannotLayOutIsRefusedAndNothingIsWritten)
{
    TestDir dir;
    const QByteArray old("the previous file");
    // Every case saves over this file, so a writer that opened its target before checking the data
    // would lose the old bytes.
    const QString path = dir.write("OLD.XAS", old);
    Spectrum s;
    ScriptedPrompter reading;
    reading.allowReports();
    ASSERT_TRUE(ReadBytes(Synth(true, 20).bytes, s, reading));
    s.resetAfterOpen();
    s.IsChanged = true;

    struct Case { const char* name; std::function<void(Spectrum&)> spoil; };
    const Case cases[] = {
        {"normalized title without axis",
         [](Spectrum& x) {
             MeasHeader::setText(x.DataHeader.SpectrumTitle, QStringLiteral("Normalized XAS("));
         }},
        {"every point deleted", [](Spectrum& x) { x.PointColor.fill(PointDeleted); }},
        {"more blocks than the table holds", [](Spectrum& x) { x.DataHeader.NumBlocks = 11; }},
        // The reader would refuse the whole file for one point it cannot convert.
        {"an angle of 0", [](Spectrum& x) { x.Angle[7] = 0; }},
        {"no crystal spacing", [](Spectrum& x) { x.DataHeader.Dspacing = 0; }},
        {"an energy below c",
         [](Spectrum& x) {
             MeasHeader::setText(x.DataHeader.SpectrumTitle, QStringLiteral("TECHNOS(Photon Energy/eV)"));
             x.Energy[3] = 100;
         }},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so faults do not add up and s stays good for the check
        // after the loop.
        Spectrum broken = s;
        c.spoil(broken);
        ScriptedPrompter prompter;
        prompter.expectMessage(kBadData, QStringLiteral("XASファイル保存中"), MsgIcon::Critical);
        EXPECT_FALSE(SaveXasTo(path, broken, prompter)) << c.name;
        // The spectrum still counts as changed, since nothing was saved.
        EXPECT_TRUE(broken.IsChanged) << c.name;
        EXPECT_EQ(ReadAll(path), old) << c.name;
    }

    // The intensity exports write the same layout under their own title.
    MeasHeader noAxis = s.DataHeader;
    // WriteXasFile takes the title as given and does not choose an axis. That happens in
    // XasSaveKindFor, which gives a raw title without an axis the energy one.
    MeasHeader::setText(noAxis.SpectrumTitle, QStringLiteral("X-ray Abs. Spectr.("));
    ScriptedPrompter prompter;
    prompter.expectMessage(kBadData, QStringLiteral("Miravel"), MsgIcon::Critical);
    EXPECT_FALSE(WriteXasFile(dir.path("NEW.XAI"), noAxis, s.Angle, s.Energy, s.Mue, 1, 20, prompter,
                              QStringLiteral("Miravel")));
    EXPECT_FALSE(QFile::exists(dir.path("NEW.XAI")));
}
