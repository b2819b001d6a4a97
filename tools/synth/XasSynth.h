#pragma once
// A spectrum file of the suite built from the synthetic scan: the header a measurement would
// carry, three scan blocks, and the (x, mu x) pairs, x the Bragg angle or the photon energy.
#include "store/MeasHeader.h"
#include "synth/Synth.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct XasSynthRecipe {
    SynthScan scan;
    bool angleAxis = true;
    QString title;  // empty: "X-ray Abs. Spectr.(" followed by the axis text
    QString sampleText = QStringLiteral("Cu foil");
    float dspacing = 3.13551f;  // Si(111)
};

struct XasSynthFile {
    MeasHeader header;     // as stored in the file, blocks included
    QVector<float> x, mu;  // the pairs, in point order
    QByteArray bytes;      // the whole file
};

XasSynthFile MakeXasSynth(const XasSynthRecipe& recipe);
inline QByteArray MakeXasFile(const XasSynthRecipe& recipe) { return MakeXasSynth(recipe).bytes; }
