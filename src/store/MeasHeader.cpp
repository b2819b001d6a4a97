/*
 * Converts the measurement header and its scan blocks to and from their fixed little-endian disk
 * form. RecordWriter and RecordReader each work from a running position, text taking its byte
 * width and numbers their natural alignment, so the order of calls alone sets where a field lies.
 * toBytes and fromBytes must therefore list the same fields in the same order and widths.
 */
#include "store/MeasHeader.h"

#include "base/Cp932.h"

#include <QtEndian>
#include <cstring>

namespace {

// Writes fields one after another at their natural alignment, as the record lies on disk.
class RecordWriter {
public:
    explicit RecordWriter(QByteArray& out) : out_(out) {}
    void text(const QString& value, int width) { out_ += Cp932::encodeFixed(value, width); }
    void single(float v) { align(4); put(v); }
    void int16(qint16 v) { align(2); put(v); }

private:
    template <typename T> void put(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        out_.append(b, sizeof(T));
    }
    // Padding counts from the start of the buffer, so a record has to begin in an empty one.
    void align(int n) { while (out_.size() % n) out_ += '\0'; }
    QByteArray& out_;
};

class RecordReader {
public:
    explicit RecordReader(const char* in) : in_(in) {}
    QString text(int width)
    {
        QString s = Cp932::decodeFixed(QByteArray(in_ + pos_, width));
        pos_ += width;
        // A CP932 character can take two bytes, so a text may have fewer characters than bytes;
        // FixedWidth gives the field its full width in characters.
        return FixedWidth(s, width);
    }
    float single() { align(4); return get<float>(); }
    qint16 int16() { align(2); return get<qint16>(); }

private:
    template <typename T> T get()
    {
        T v = qFromLittleEndian<T>(in_ + pos_);
        pos_ += int(sizeof(T));
        return v;
    }
    // Rounds up to a multiple of n: after SpareText pos_ is 194, and (194 + 3) / 4 * 4 gives 196
    // for Spare1.
    void align(int n) { pos_ = (pos_ + n - 1) / n * n; }
    const char* in_;
    int pos_ = 0;
};

} // namespace

QByteArray ScanBlock::toBytes() const
{
    QByteArray out;
    RecordWriter w(out);
    w.single(StartValue);
    w.single(StepValue);
    w.single(CountTime);
    w.int16(PointCount);
    return out;
}

ScanBlock ScanBlock::fromBytes(const char* bytes)
{
    RecordReader r(bytes);
    ScanBlock b;
    b.StartValue = r.single();
    b.StepValue = r.single();
    b.CountTime = r.single();
    b.PointCount = r.int16();
    return b;
}

void MeasHeader::setText(QString& field, const QString& value)
{
    // The width is the field's present size, so code that assigns a field directly must keep its
    // length.
    field = FixedWidth(value, field.size());
}

QString MeasHeader::modePrefix() const
{
    if (SpectrumTitle.startsWith(QLatin1String("F-"))) return QStringLiteral("F-");
    if (SpectrumTitle.startsWith(QLatin1String("E-"))) return QStringLiteral("E-");
    return {};
}

QByteArray MeasHeader::toBytes() const
{
    QByteArray out;
    out.reserve(kDiskSize);
    RecordWriter w(out);
    w.text(SpectrumTitle, 40);
    w.text(TitleBreak, 2);
    w.text(SampleText, 65);
    w.text(TextEndMark, 3);
    w.text(DataFileName, 12);
    w.text(MeasDate, 8);
    w.text(MeasTime, 8);
    w.text(StationName, 12);
    w.text(CrystalName, 10);
    w.single(Dspacing);
    w.single(MonoExtra);
    w.single(RingEnergy);
    w.single(RingCurrent);
    w.single(DarkIo);
    w.single(DarkI);
    w.text(EdgeElement, 2);
    w.text(EdgeShell, 2);
    w.single(EdgeEnergy);
    w.text(SpareText, 2);
    w.single(Spare1); // after two padding bytes, written as NUL
    w.single(Spare2);
    w.single(Spare3);
    w.single(EdgeJump);
    w.single(StartAngle);
    w.int16(Repetition);
    w.int16(NumBlocks);
    w.single(ScanEnd);
    w.int16(NumPoints);
    Q_ASSERT(out.size() == kDiskSize);
    return out;
}

MeasHeader MeasHeader::fromBytes(const QByteArray& bytes)
{
    // Checked in debug builds only; the caller has to make sure of the length.
    Q_ASSERT(bytes.size() >= kDiskSize);
    RecordReader r(bytes.constData());
    // BlocksInEnergy and BlockTable keep their defaults here; the blocks come through
    // blocksFromBytes.
    MeasHeader h;
    h.SpectrumTitle = r.text(40);
    h.TitleBreak = r.text(2);
    h.SampleText = r.text(65);
    h.TextEndMark = r.text(3);
    h.DataFileName = r.text(12);
    h.MeasDate = r.text(8);
    h.MeasTime = r.text(8);
    h.StationName = r.text(12);
    h.CrystalName = r.text(10);
    h.Dspacing = r.single();
    h.MonoExtra = r.single();
    h.RingEnergy = r.single();
    h.RingCurrent = r.single();
    h.DarkIo = r.single();
    h.DarkI = r.single();
    h.EdgeElement = r.text(2);
    h.EdgeShell = r.text(2);
    h.EdgeEnergy = r.single();
    h.SpareText = r.text(2);
    h.Spare1 = r.single();
    h.Spare2 = r.single();
    h.Spare3 = r.single();
    h.EdgeJump = r.single();
    h.StartAngle = r.single();
    h.Repetition = r.int16();
    h.NumBlocks = r.int16();
    h.ScanEnd = r.single();
    h.NumPoints = r.int16();
    return h;
}

QByteArray MeasHeader::blocksToBytes(int count) const
{
    QByteArray out;
    // Each block gets its own writer, so alignment starts afresh and blocks lie 14 bytes apart;
    // one shared writer would pad the second from 14 to 16.
    for (int i = 1; i <= count && i <= kMaxBlocks; ++i) out += block(i).toBytes();
    return out;
}

void MeasHeader::blocksFromBytes(const QByteArray& bytes, int count)
{
    // Blocks not wholly in the bytes keep their old entries: with count 3 and 30 bytes, 28 serve
    // two blocks and the third is left alone.
    for (int i = 1; i <= count && i <= kMaxBlocks && i * ScanBlock::kDiskSize <= bytes.size(); ++i)
        block(i) = ScanBlock::fromBytes(bytes.constData() + (i - 1) * ScanBlock::kDiskSize);
}
