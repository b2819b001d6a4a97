#pragma once
// Pieces shared by the two Photon Factory file builders: fixed-width fields, and the split of a
// synthetic scan into the blocks a beamline scan is programmed in.
#include "synth/Synth.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace PfSynth {

// The crystal table's Si(111) spacing: the readers use it in place of the file's, so the angles
// are computed with it.
inline constexpr double kTableSi111 = 3.13551;

// `text` in code page 932, cut or padded with blanks to `width` bytes (left-aligned).
QByteArray Left(const QString& text, int width);
// `text` right-aligned in `width` bytes (cut on the left when longer).
QByteArray Right(const QByteArray& text, int width);
// A number with `decimals` digits after the point, right-aligned in `width` bytes.
QByteArray Fixed(double value, int width, int decimals);
// The value as the printed text of Fixed would read back.
double Rounded(double value, int decimals);

struct Block {
    double start = 0;  // degrees
    double end = 0;    // next block's start, or the final angle
    double step = 0;
    double time = 0;   // s per point
    int points = 0;
};

// Three blocks over the points' angles (pre-edge, edge, EXAFS) with counting times 1, 1, 2 s.
QVector<Block> SplitBlocks(const QVector<double>& angles);
// The block a point (0-based) falls in.
int BlockOf(const QVector<Block>& blocks, int point);

} // namespace PfSynth
