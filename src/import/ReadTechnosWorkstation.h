#pragma once
// Reader of the files a Technos EXAC-8xx spectrometer writes on its SUN work station: a
// keyword-value parameter block of 1024 bytes, then per point three big-endian counts.
#include "base/UiText.h"
#include "import/ReaderToolkit.h"
#include "store/RawReader.h"

#include <QIODevice>
#include <optional>

bool ReadTechnosWorkstation(ReadContext& ctx);

// The next four bytes b1 b2 b3 b4 as the big-endian unsigned number they form, divided by 10;
// no value when fewer than four bytes are left.
std::optional<double> ReadScaledInt32(QIODevice& file);

// double(raw) / 10.0 to the bit, without the division: the whole tenths as an integer quotient
// and the last digit's tenth from a table. Three counts of every point go through it, and a
// division costs several times an integer multiply and an addition. Exact because double(raw /
// 10) is an integer below 2^29, and adding the nearest double of d / 10 rounds the same way as
// the true quotient for every raw value: checked over all 2^32 of them, and the tests sweep a
// part of the range.
inline double TenthsOf(quint32 raw)
{
    static constexpr double kTenths[10] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    return double(raw / 10u) + kTenths[raw % 10u];
}

inline constexpr UiText kTechnosWsTitle{
    "ReadTechnosWorkstation",
    QT_TRANSLATE_NOOP("ReadTechnosWorkstation", "EXAC-8xx WorkStation測定データファイル")};

// The two names the file does not carry, asked with a one-value text input: the crystal when it
// is none of the instrument's own, and the instrument model after "EXAC-".
inline constexpr UiText kTechnosCrystalPrompt = kCrystalPrompt;
inline constexpr UiText kTechnosCrystalTitle = kCrystalTitle;
inline const QString kTechnosCrystalProposed = QStringLiteral("Si(111)");
inline const QString kTechnosInstrumentPrompt = QStringLiteral("Technos EXAC-");
inline constexpr UiText kTechnosInstrumentTitle{"ReadTechnosWorkstation",
                                                QT_TRANSLATE_NOOP("ReadTechnosWorkstation", "測定装置名")};
inline const QString kTechnosInstrumentProposed = QStringLiteral("800");
