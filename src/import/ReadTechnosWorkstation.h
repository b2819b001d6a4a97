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
