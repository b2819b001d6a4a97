#pragma once
// The measurement header record: in memory the description of the loaded measurement, on disk
// the first 226 bytes of a spectrum file. Other programs read and write the same bytes, so the
// disk form below is fixed to the byte.
#include <QByteArray>
#include <QString>
#include <array>

struct ScanBlock {
    float StartValue = 0;   // first angle (deg) or energy (eV) of the block
    float StepValue = 0;
    float CountTime = 0;    // s per point
    qint16 PointCount = 0;

    static constexpr int kDiskSize = 14;
    QByteArray toBytes() const;
    static ScanBlock fromBytes(const char* bytes); // reads kDiskSize bytes
    bool operator==(const ScanBlock&) const = default;
};

inline constexpr int kMaxBlocks = 10;
inline constexpr int kMaxPoints = 32767;

// Texts searched for in SpectrumTitle.
inline const QString kTitleXas = QStringLiteral("X-ray Abs. Spectr.(");
inline const QString kTitleNormalized = QStringLiteral("Normalized XAS(");
inline const QString kAxisAngle = QStringLiteral("Bragg Angle/degree)");
inline const QString kAxisEnergy = QStringLiteral("Photon Energy/eV)");

class MeasHeader {
public:
    // Text fields hold exactly their width in characters (see setText); before the first file
    // is read they are all NUL characters.
    QString SpectrumTitle = QString(40, QChar(0));
    QString TitleBreak = QString(2, QChar(0));
    QString SampleText = QString(65, QChar(0));
    QString TextEndMark = QString(3, QChar(0));
    QString DataFileName = QString(12, QChar(0));
    QString MeasDate = QString(8, QChar(0));
    QString MeasTime = QString(8, QChar(0));
    QString StationName = QString(12, QChar(0));
    QString CrystalName = QString(10, QChar(0));
    float Dspacing = 0;
    float MonoExtra = 0;
    float RingEnergy = 0;
    float RingCurrent = 0;
    float DarkIo = 0;
    float DarkI = 0;
    QString EdgeElement = QString(2, QChar(0));
    QString EdgeShell = QString(2, QChar(0));
    float EdgeEnergy = 0;
    QString SpareText = QString(2, QChar(0));
    float Spare1 = 0;
    float Spare2 = 0;
    float Spare3 = 0;
    float EdgeJump = 0;
    float StartAngle = 0;
    qint16 Repetition = 0;
    qint16 NumBlocks = 0;
    float ScanEnd = 0;
    qint16 NumPoints = 0;

    // In memory only, never on disk: the raw file gave its blocks in eV although the scan is
    // in angle (a KEK-PF file's unit code 2).
    bool BlocksInEnergy = false;

    // Entries 1..10; entries 1..NumBlocks are meaningful.
    std::array<ScanBlock, kMaxBlocks + 1> BlockTable{};
    // A block number taken from a file must be checked against 1..kMaxBlocks before it gets here.
    ScanBlock& block(int i) { Q_ASSERT(i >= 0 && i <= kMaxBlocks); return BlockTable[size_t(i)]; }
    const ScanBlock& block(int i) const { Q_ASSERT(i >= 0 && i <= kMaxBlocks); return BlockTable[size_t(i)]; }

    // Assignment to a text field: left-justified, padded with blanks or cut to its width.
    static void setText(QString& field, const QString& value);

    bool isAngleAxis() const { return SpectrumTitle.contains(kAxisAngle); }
    bool isEnergyAxis() const { return SpectrumTitle.contains(kAxisEnergy); }
    bool isNormalized() const { return SpectrumTitle.contains(kTitleNormalized); }
    // "F-", "E-" or "" from the start of the title.
    QString modePrefix() const;

    static constexpr int kDiskSize = 226;
    QByteArray toBytes() const;                          // the 226-byte record
    static MeasHeader fromBytes(const QByteArray& bytes); // at least kDiskSize bytes
    // The block table's entries 1..count as they follow the record on disk.
    QByteArray blocksToBytes(int count) const;
    void blocksFromBytes(const QByteArray& bytes, int count);

    bool operator==(const MeasHeader&) const = default;
};
