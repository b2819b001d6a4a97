#include "import/SrsBody.h"

#include "base/FreeFormatReader.h"
#include "base/NumberText.h"
#include "base/SpaceRun.h"
#include "base/UiText.h"
#include "store/MeasHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kGroupValues = 5;
constexpr int kRecordValues = 6;
// Values of the groups read at a time: enough that a call costs little beside them.
constexpr int kBatchValues = 64 * kGroupValues;
const QByteArray kEndOfData = "END OF DATA";

constexpr UiText kBodyUnreadable{
    "ReadSrs", QT_TRANSLATE_NOOP("ReadSrs", "データの並びが解析できません。\r\n"
                                            "各点が5個の値の組でも、6個の値で始まる行でもありません。")};
constexpr UiText kNoEndOfData{"ReadSrs",
                              QT_TRANSLATE_NOOP("ReadSrs", "データの終わり (END OF DATA) がありません。")};

// Items are separated by blanks, tabs or one comma, and a line end closes the last of a line.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool EndsItem(char c) { return IsBlank(c) || IsLineEnd(c) || c == ','; }

// Passes blanks (not line ends).
const char* PastBlanks(const char* p, const char* end) { return PastSpaces(p, end, IsBlank); }

// A line end at `p`: CR LF is one, and so is a CR or an LF alone.
const char* PastLineEnd(const char* p, const char* end)
{
    return p + (*p == '\r' && end - p > 1 && p[1] == '\n' ? 2 : 1);
}

// From the end of an item's text to where the next item begins: blanks, the one comma that closes
// the item, blanks again. Each step looks only as far as it must: this runs once for every value.
const char* PastItemEnd(const char* after, const char* end)
{
    const char* p = PastBlanks(after, end);
    return p < end && *p == ',' ? PastBlanks(p + 1, end) : p;
}

// Line ends and the blanks after them, for the groups, which do not care where a line ends.
const char* PastLineEnds(const char* p, const char* end)
{
    while (p < end && IsLineEnd(*p)) p = PastBlanks(PastLineEnd(p, end), end);
    return p;
}

bool IsEndOfData(const char* p, const char* end)
{
    return end - p >= kEndOfData.size() &&
           std::memcmp(p, kEndOfData.constData(), size_t(kEndOfData.size())) == 0;
}

// The item at `p` when it is a plain number that fills it: its value into `value` and the end of
// its text, found in the same pass. Null for any other item ("END OF DATA" among them: a plain
// number begins with a sign, a digit or a point), and `value` is left alone.
const char* PlainItem(const char* p, const char* end, double& value)
{
    const char* after = ReadPlainNumber(p, end, value);
    return after && (after == end || EndsItem(*after)) ? after : nullptr;
}

// Any other item at `p`: its leading number (0 for none; a comma right at `p` closes an empty item)
// and the end of its text. The value is that of the item's bytes alone, as PlainItem gives it too.
const char* OtherItem(const char* p, const char* end, double& value)
{
    const char* q = p;
    if (*q != ',') {
        while (q < end && !EndsItem(*q)) ++q;
    }
    value = ReadNumber(p, q);
    return q;
}

// The items of one line of the records.
struct Line {
    int count = 0;
    bool endOfData = false;        // the line holds "END OF DATA" where an item would begin
    double values[kRecordValues];  // the first ones
};

// Reads the line at `p` up to its end, or up to "END OF DATA" (the items before it counted);
// returns where the next line begins.
const char* ReadLine(const char* p, const char* end, Line& line)
{
    line.count = 0;
    line.endOfData = false;
    p = PastBlanks(p, end);
    for (;;) {
        if (p == end) return p;
        if (IsLineEnd(*p)) return PastLineEnd(p, end);
        double value;
        const char* after = PlainItem(p, end, value);
        if (!after) {
            if (IsEndOfData(p, end)) {
                line.endOfData = true;
                return end;  // nothing after it belongs to the body
            }
            after = OtherItem(p, end, value);
        }
        if (line.count < kRecordValues) line.values[line.count] = value;
        ++line.count;
        p = PastItemEnd(after, end);
    }
}

class BodyScan {
public:
    BodyScan(const QByteArray& bytes, qsizetype from)
        : bytes_(bytes), begin_(bytes.constData() + std::clamp<qsizetype>(from, 0, bytes.size())),
          end_(bytes.constData() + bytes.size())
    {
        // Room for every point of a body whose points take 16 bytes or more, as five numbers with
        // their blanks do, so that the store is not moved while the points come in; a body of
        // still shorter points grows it.
        constexpr qint64 kShortPointBytes = 16;
        body_.raw.reserve(size_t(std::min<qint64>(kMaxPoints, (end_ - begin_) / kShortPointBytes + 1)));
    }

    // The first line with an item tells the layout: six items make a record. The groups read that
    // line again from its start, as part of a run of values that ignores line ends.
    std::variant<SrsBody, QString> run()
    {
        Line line;
        for (const char* p = begin_; p != end_;) {
            const char* start = p;
            p = ReadLine(p, end_, line);
            if (line.count == kRecordValues) return records(p, line);
            if (line.count > 0 || line.endOfData) return groups(start);
        }
        return kNoEndOfData;
    }

private:
    // Every item counts, wherever its line ends; "END OF DATA" must close a group. The plain
    // numbers, nearly every item, come many at a time from the free-format reader, whose items end
    // as they do here: blanks, one comma or line end, and an item after a line end that begins
    // with a comma is an empty one. Each other item is looked at here, one at a time.
    std::variant<SrsBody, QString> groups(const char* p)
    {
        TextReader in(bytes_);  // shares the bytes
        FreeFormatReader values(in);
        const char* const text = bytes_.constData();
        double v[kBatchValues];
        int slot = 0;  // values of the group begun, at the start of `v`
        for (p = PastLineEnds(PastBlanks(p, end_), end_);;) {
            in.seek(p - text);
            const int n = values.plainNumbers(v + slot, kBatchValues - slot);
            p = text + in.position();
            const bool stopped = n < kBatchValues - slot;
            slot = keepGroups(v, slot + n);
            if (!stopped) continue;
            if (p == end_) return kNoEndOfData;
            if (IsEndOfData(p, end_)) break;
            if (*p == '"') body_.quotedItem = true;
            const char* after = OtherItem(p, end_, v[slot]);
            slot = keepGroups(v, slot + 1);
            p = PastLineEnds(PastItemEnd(after, end_), end_);
        }
        if (slot != 0) return kBodyUnreadable;
        return std::move(body_);
    }

    // The whole groups of the first `count` values of `v` are kept; the values of the one begun
    // after them move to the start. Returns how many those are.
    int keepGroups(double* v, int count)
    {
        const int whole = count - count % kGroupValues;
        for (int k = 0; k < whole; k += kGroupValues) keep(v + k);
        if (whole > 0) std::copy(v + whole, v + count, v);
        return count - whole;
    }

    // A line of six items is a record, one of fewer holds further detector values and is passed
    // over; a longer one, or "END OF DATA" after items on its line, is neither.
    std::variant<SrsBody, QString> records(const char* p, Line line)
    {
        body_.layout = SrsLayout::SixValueRecords;
        for (;;) {
            if (line.count == kRecordValues && !line.endOfData) keep(line.values);
            else if (line.count >= kRecordValues || (line.endOfData && line.count > 0))
                return kBodyUnreadable;
            if (line.endOfData) return std::move(body_);
            if (p == end_) return kNoEndOfData;
            p = ReadLine(p, end_, line);
        }
    }

    // A body of more points than a spectrum holds is refused with their number: they are counted,
    // not kept.
    void keep(const double* v)
    {
        if (++body_.points <= kMaxPoints) body_.raw.push_back({v[0], v[1], v[2], v[3]});
    }

    const QByteArray& bytes_;
    const char* begin_;
    const char* end_;
    SrsBody body_;
};

}  // namespace

std::variant<SrsBody, QString> ScanSrsBody(const QByteArray& bytes, qsizetype from)
{
    return BodyScan(bytes, from).run();
}

bool ReadSrsGroupsFreeFormat(const QByteArray& bytes, qsizetype from, std::vector<SrsRawPoint>& raw)
{
    TextReader in(bytes);  // shares the bytes
    in.seek(from);
    FreeFormatReader values(in);
    for (int filePoint = 1;; ++filePoint) {
        if (values.nextItemIs(kEndOfData)) return true;
        double v[kGroupValues];
        if (in.atEnd() || filePoint > kMaxPoints || !values.numbers(v, kGroupValues)) return false;
        raw.push_back({v[0], v[1], v[2], v[3]});
    }
}
