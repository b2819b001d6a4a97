#pragma once
// The data body of a Daresbury SRS station file, the text after the namelist up to "END OF DATA":
// which of its two layouts it has, how many points it holds and their values, found in one walk
// over its bytes. Files written as the station's description has it hold groups of five values in
// free format, so that a point may span lines; the stations' own files hold records of six values
// on the record's first line (angle, time, Io, I and two more), often followed by lines of further
// detector values.
#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

enum class SrsLayout { FiveValueGroups, SixValueRecords };

// What a point needs of its values, as the file gives them: the angle in millidegrees, the counting
// time in milliseconds, the Io and I counts.
struct SrsRawPoint {
    double angle, time, io, i;
};

struct SrsBody {
    SrsLayout layout = SrsLayout::FiveValueGroups;
    qint64 points = 0;             // every point counted, also beyond what a spectrum holds
    std::vector<SrsRawPoint> raw;  // the first kMaxPoints of them
    // An item of the groups begins with a double quote. The free-format reading takes such an item
    // whole, blanks and commas included, where the layout is judged by items between blanks: the
    // points are then read as free format (ReadSrsGroupsFreeFormat), as they always were.
    bool quotedItem = false;
};

// The body from `from` (the line after the namelist) on; or why it fits neither layout, or that it
// has no "END OF DATA". Judged before any point is used, so that a body of another layout shows one
// clear message instead of a spectrum of nonsense or a message per point.
std::variant<SrsBody, QString> ScanSrsBody(const QByteArray& bytes, qsizetype from);

// The points of a body of five-value groups from `from` on, read as free format into `raw`; false
// when the text ends, or the points pass what a spectrum holds, before "END OF DATA".
bool ReadSrsGroupsFreeFormat(const QByteArray& bytes, qsizetype from, std::vector<SrsRawPoint>& raw);
