/*
 * Text fields, rounding and block division for the Photon Factory builders. Rounding goes through
 * the same printf format as the printed fields, so values in memory and in the file agree.
 */
#include "synth/PfSynthText.h"

#include "base/Cp932.h"

#include <cmath>
#include <cstdio>

namespace PfSynth {

QByteArray Left(const QString& text, int width) { return Cp932::encodeFixed(text, width); }

QByteArray Right(const QByteArray& text, int width)
{
    if (text.size() >= width) return text.right(width);
    return QByteArray(width - text.size(), ' ') + text;
}

QByteArray Fixed(double value, int width, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return Right(QByteArray(buf), width);
}

double Rounded(double value, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return std::strtod(buf, nullptr);
}

QVector<Block> SplitBlocks(const QVector<double>& angles)
{
    const int n = int(angles.size());
    // 60 points are divided at 12 and 30. The lower limits serve short scans: 2 points make two
    // blocks of one, and a single point makes one block, the empty ones being skipped below.
    const int firstEnd = std::max(1, n / 5);
    const int secondEnd = std::max(firstEnd + (n > firstEnd ? 1 : 0), n / 2);
    const int bounds[] = {0, firstEnd, secondEnd, n};
    const double times[] = {1.0, 1.0, 2.0};
    QVector<Block> blocks;
    for (int b = 0; b < 3; ++b) {
        const int from = bounds[b], to = bounds[b + 1];
        if (to <= from) continue;
        Block k;
        k.start = angles[from];
        k.points = to - from;
        // The mean step, negative when the angles fall.
        k.step = k.points > 1 ? (angles[to - 1] - angles[from]) / (k.points - 1) : 0.0;
        k.time = times[b];
        k.end = to < n ? angles[to] : angles[n - 1];
        blocks.push_back(k);
    }
    return blocks;
}

int BlockOf(const QVector<Block>& blocks, int point)
{
    int end = 0;
    for (int b = 0; b < blocks.size(); ++b) {
        end += blocks[b].points;
        if (point < end) return b;
    }
    // A point beyond the last block counts as in it; without blocks the result is -1.
    return int(blocks.size()) - 1;
}

} // namespace PfSynth
