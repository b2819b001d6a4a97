/*
 * Builds a binary spectrum file in memory from a synthetic scan. The points are converted first,
 * because the block table and point count in the header are derived from them; then header, blocks
 * and little-endian float pairs are joined in that order. The result keeps the header and pairs
 * beside the bytes, so what a reader returns can be compared with them.
 */
#include "synth/XasSynth.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

void AppendSingle(QByteArray& out, float v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Pre-edge, edge and EXAFS blocks, counted longer further out as a real scan would be.
void FillBlocks(MeasHeader& h, const QVector<float>& x)
{
    const int n = int(x.size());
    // The last block takes the remainder: 401 points split into 100, 100 and 201. Below four
    // points the first two are empty and skipped, which leaves one block.
    const int counts[3] = {n / 4, n / 4, n - 2 * (n / 4)};
    const float times[3] = {1.0f, 2.0f, 4.0f};
    int first = 0;
    h.NumBlocks = 0;
    for (int b = 0; b < 3; ++b) {
        if (counts[b] == 0) continue;
        ScanBlock& block = h.block(++h.NumBlocks);
        block.StartValue = x[first];
        // Describes only the first interval of the block. On the angle axis it is negative and
        // drifts from the later points, as the scan is even in energy, not in angle.
        block.StepValue = first + 1 < n ? x[first + 1] - x[first] : 0.0f;
        block.CountTime = times[b];
        block.PointCount = qint16(counts[b]);
        first += counts[b];
    }
    h.ScanEnd = x.back();
}

MeasHeader BaseHeader(const XasSynthRecipe& recipe)
{
    MeasHeader h;
    const QString axis = recipe.angleAxis ? kAxisAngle : kAxisEnergy;
    MeasHeader::setText(h.SpectrumTitle, recipe.title.isEmpty() ? kTitleXas + axis : recipe.title);
    h.TitleBreak = QStringLiteral("\r\n");
    MeasHeader::setText(h.SampleText, recipe.sampleText);
    h.TextEndMark = QStringLiteral("\r\n\x1a");
    MeasHeader::setText(h.DataFileName, QStringLiteral("CUFOIL01.DAT"));
    MeasHeader::setText(h.MeasDate, QStringLiteral("98-10-12"));
    MeasHeader::setText(h.MeasTime, QStringLiteral("14:32:05"));
    MeasHeader::setText(h.StationName, QStringLiteral("KEK-PF BL12C"));
    MeasHeader::setText(h.CrystalName, QStringLiteral("Si(111)"));
    h.Dspacing = recipe.dspacing;
    h.RingEnergy = 2.5f;
    h.RingCurrent = 352.4f;
    h.DarkIo = 12.5f;
    h.DarkI = 8.25f;
    MeasHeader::setText(h.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(h.EdgeShell, QStringLiteral("K"));
    h.EdgeEnergy = float(recipe.scan.edgeEnergy);
    MeasHeader::setText(h.SpareText, QString());
    h.StartAngle = float(BraggAngle(recipe.scan.startEnergy, recipe.dspacing));
    h.Repetition = 1;
    return h;
}

} // namespace

XasSynthFile MakeXasSynth(const XasSynthRecipe& recipe)
{
    XasSynthFile file;
    for (const SynthPoint& p : MakeSynthScan(recipe.scan)) {
        file.x.push_back(float(recipe.angleAxis ? BraggAngle(p.energy, recipe.dspacing) : p.energy));
        // Uses the noisy counts, so it differs slightly from p.mu.
        file.mu.push_back(float(std::log(p.io / p.i)));  // mu x as a transmission measures it
    }
    file.header = BaseHeader(recipe);
    FillBlocks(file.header, file.x);
    // The count is narrowed to 16 bits, so a scan must not exceed 32767 points.
    file.header.NumPoints = qint16(file.x.size());

    file.bytes = file.header.toBytes() + file.header.blocksToBytes(file.header.NumBlocks);
    for (qsizetype i = 0; i < file.x.size(); ++i) {
        AppendSingle(file.bytes, file.x[i]);
        AppendSingle(file.bytes, file.mu[i]);
    }
    return file;
}
