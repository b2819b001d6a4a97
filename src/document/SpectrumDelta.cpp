/*
 * Records what an edit changed between two states of a Spectrum, and can replay it or take it
 * back. The constructor compares the states through tables of member pointers, and apply() walks
 * the same tables, so recording, replay and queries agree on which slot belongs to which member.
 * Members that did not change are not written, so later changes to them survive an undo. append()
 * folds a second edit into the first, and the queries sort the changes into single points,
 * wholesale changes and edits that left chi as it was.
 */
#include "document/SpectrumDelta.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <type_traits>

namespace {
// More single points than this are drawn anew as a whole, not one by one.
constexpr size_t kSinglePointLimit = 64;

// Compares the stored bytes, so a NaN equals an identical NaN and is not recorded as a change at
// every comparison, while 0 and -0 differ and are restored exactly. It suits only plain values
// without padding, such as the float and integer types used here.
template <typename T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// One array: replaced whole when its bounds changed, otherwise the elements that differ.
template <typename T>
struct ArrayDelta {
    bool whole = false;
    PointArray<T> was, now;
    std::vector<int> index;
    std::vector<T> before, after;

    ArrayDelta() = default;
    ArrayDelta(const PointArray<T>& a, const PointArray<T>& b)
    {
        // Indices of the two arrays correspond only when the bounds agree; otherwise both arrays
        // are kept in full, and `index` stays empty although there is a change. Code that looks at
        // `index` alone must therefore test `whole` too.
        if (a.lo() != b.lo() || a.count() != b.count()) {
            whole = true;
            was = a;
            now = b;
            return;
        }
        for (int i = a.lo(); i <= a.hi(); ++i) {
            if (SameBits(a[i], b[i])) continue;
            index.push_back(i);
            before.push_back(a[i]);
            after.push_back(b[i]);
        }
    }
    bool empty() const { return !whole && index.empty(); }
    void apply(PointArray<T>& a, bool forward) const
    {
        if (whole) {
            a = forward ? now : was;
            return;
        }
        // The array must have the bounds it had when the delta was recorded, since the indices are
        // used as they are. Elements not listed keep their present values.
        const std::vector<T>& values = forward ? after : before;
        for (size_t k = 0; k < index.size(); ++k) a[index[k]] = values[k];
    }
};

// One field of any other kind: both values when it changed.
template <typename T>
struct FieldDelta {
    bool set = false;
    T was{}, now{};
    void apply(T& field, bool forward) const
    {
        // Without `set`, was and now hold only default values and must not be written.
        if (set) field = forward ? now : was;
    }
};

// The header field by field: an edit changes a few of its fields, and taking it back must not
// take back the others (a sample name typed since, a title an export gave it).
constexpr QString MeasHeader::*kHeaderTexts[] = {
    &MeasHeader::SpectrumTitle, &MeasHeader::TitleBreak,  &MeasHeader::SampleText, &MeasHeader::TextEndMark,
    &MeasHeader::DataFileName,  &MeasHeader::MeasDate,    &MeasHeader::MeasTime,   &MeasHeader::StationName,
    &MeasHeader::CrystalName,   &MeasHeader::EdgeElement, &MeasHeader::EdgeShell,  &MeasHeader::SpareText};
constexpr float MeasHeader::*kHeaderFloats[] = {
    &MeasHeader::Dspacing, &MeasHeader::MonoExtra, &MeasHeader::RingEnergy, &MeasHeader::RingCurrent,
    &MeasHeader::DarkIo,   &MeasHeader::DarkI,     &MeasHeader::EdgeEnergy, &MeasHeader::Spare1,
    &MeasHeader::Spare2,   &MeasHeader::Spare3,    &MeasHeader::EdgeJump,   &MeasHeader::StartAngle,
    &MeasHeader::ScanEnd};
constexpr qint16 MeasHeader::*kHeaderShorts[] = {&MeasHeader::Repetition, &MeasHeader::NumBlocks,
                                                 &MeasHeader::NumPoints};

// The changed members of one type T, found through a table of N member pointers.
template <typename T, size_t N>
struct HeaderFields {
    // Each entry is a slot in the table, then the value before and the value after. The slot has
    // meaning only with the table it was recorded from, so apply() must be given the same one.
    std::vector<std::pair<size_t, std::pair<T, T>>> changed;
    HeaderFields() = default;
    HeaderFields(const MeasHeader& a, const MeasHeader& b, T MeasHeader::*const (&fields)[N])
    {
        for (size_t k = 0; k < N; ++k) {
            const T& x = a.*fields[k];
            const T& y = b.*fields[k];
            // A QString manages its text through a pointer, so its bytes say nothing reliable
            // about equality; it is compared by content instead.
            if constexpr (std::is_same_v<T, QString>) {
                if (x != y) changed.push_back({k, {x, y}});
            } else if (!SameBits(x, y)) {
                changed.push_back({k, {x, y}});
            }
        }
    }
    void apply(MeasHeader& h, T MeasHeader::*const (&fields)[N], bool forward) const
    {
        for (const auto& [k, values] : changed) h.*fields[k] = forward ? values.second : values.first;
    }
};

struct HeaderDelta {
    HeaderFields<QString, std::size(kHeaderTexts)> texts;
    HeaderFields<float, std::size(kHeaderFloats)> floats;
    HeaderFields<qint16, std::size(kHeaderShorts)> shorts;
    FieldDelta<decltype(MeasHeader::BlockTable)> blocks;

    HeaderDelta() = default;
    HeaderDelta(const MeasHeader& a, const MeasHeader& b)
        : texts(a, b, kHeaderTexts), floats(a, b, kHeaderFloats), shorts(a, b, kHeaderShorts)
    {
        // The blocks are compared by their serialized bytes, from 0 up to and including
        // kMaxBlocks. One difference stores the whole table, so undoing it puts back all blocks
        // together.
        bool same = true;
        for (int i = 0; i <= kMaxBlocks; ++i) same = same && a.block(i).toBytes() == b.block(i).toBytes();
        if (!same) blocks = {true, a.BlockTable, b.BlockTable};
    }
    bool empty() const
    {
        return texts.changed.empty() && floats.changed.empty() && shorts.changed.empty() && !blocks.set;
    }
    void apply(MeasHeader& h, bool forward) const
    {
        texts.apply(h, kHeaderTexts, forward);
        floats.apply(h, kHeaderFloats, forward);
        shorts.apply(h, kHeaderShorts, forward);
        blocks.apply(h.BlockTable, forward);
    }
    bool edgeEnergyChanged() const
    {
        // The slot is looked up instead of written as a number, so reordering kHeaderFloats cannot
        // break the test. As the table stands, the result is 6.
        const auto edge =
            size_t(std::find(std::begin(kHeaderFloats), std::end(kHeaderFloats), &MeasHeader::EdgeEnergy) -
                   std::begin(kHeaderFloats));
        return std::any_of(floats.changed.begin(), floats.changed.end(),
                           [&](const auto& f) { return f.first == edge; });
    }
};

// The order is free, but a Spectrum array left out of this table is neither recorded nor restored.
// An array added here also needs a place in Pointwise or ChiArray, or any change to it counts as
// wholesale in valuesChanged().
constexpr FloatArray Spectrum::*kFloatArrays[] = {
    &Spectrum::Angle,   &Spectrum::EncoderAngle, &Spectrum::Energy, &Spectrum::Mue,
    &Spectrum::MueOrg,  &Spectrum::IRate,        &Spectrum::IoRate, &Spectrum::WaveNo,
    &Spectrum::MueBack, &Spectrum::Chi,          &Spectrum::ChiOrg};
constexpr size_t kFloatArrayCount = std::size(kFloatArrays);

constexpr int Spectrum::*kRangeIndices[] = {&Spectrum::SaveFirst, &Spectrum::SaveLast,  &Spectrum::ChiFirst,
                                            &Spectrum::ChiLast,   &Spectrum::EdgePoint, &Spectrum::DispFirst,
                                            &Spectrum::DispLast,  &Spectrum::PlotFirst, &Spectrum::PlotLast};
constexpr size_t kRangeIndexCount = std::size(kRangeIndices);

// Ask only for members listed in kFloatArrays: any other falls through to slot 0, which belongs to
// Angle.
size_t FloatSlot(FloatArray Spectrum::*member)
{
    for (size_t k = 0; k < kFloatArrayCount; ++k)
        if (kFloatArrays[k] == member) return k;
    return 0;
}

// The same rule holds here: a member that is not in kRangeIndices gets slot 0, that of SaveFirst.
size_t RangeSlot(int Spectrum::*member)
{
    for (size_t k = 0; k < kRangeIndexCount; ++k)
        if (kRangeIndices[k] == member) return k;
    return 0;
}
}  // namespace

struct SpectrumDelta::Parts {
    ArrayDelta<float> floats[kFloatArrayCount];
    ArrayDelta<qint32> colors;
    FieldDelta<int> ranges[kRangeIndexCount];
    HeaderDelta header;
    FieldDelta<QString> loadedFileName;
    FieldDelta<bool> hasIntensity;
    FieldDelta<bool> isChanged;

    const ArrayDelta<float>& of(FloatArray Spectrum::*member) const { return floats[FloatSlot(member)]; }
    bool rangeSet(int Spectrum::*member) const { return ranges[RangeSlot(member)].set; }
};

namespace {
// The caller passes the outcome of the comparison, so the type's own test of equality is used.
// When nothing changed, d keeps its default state and copies no values.
template <typename T>
void Compare(FieldDelta<T>& d, const T& a, const T& b, bool same)
{
    if (same) return;
    d = {true, a, b};
}
}  // namespace

SpectrumDelta::SpectrumDelta(const Spectrum& before, const Spectrum& after)
    : parts_(std::make_unique<Parts>())
{
    Parts& p = *parts_;
    for (size_t k = 0; k < kFloatArrayCount; ++k)
        p.floats[k] = ArrayDelta<float>(before.*kFloatArrays[k], after.*kFloatArrays[k]);
    p.colors = ArrayDelta<qint32>(before.PointColor, after.PointColor);
    for (size_t k = 0; k < kRangeIndexCount; ++k) {
        const int a = before.*kRangeIndices[k], b = after.*kRangeIndices[k];
        Compare(p.ranges[k], a, b, a == b);
    }
    p.header = HeaderDelta(before.DataHeader, after.DataHeader);
    Compare(p.loadedFileName, before.LoadedFileName, after.LoadedFileName,
            before.LoadedFileName == after.LoadedFileName);
    Compare(p.hasIntensity, before.HasIntensity, after.HasIntensity,
            before.HasIntensity == after.HasIntensity);
    Compare(p.isChanged, before.IsChanged, after.IsChanged, before.IsChanged == after.IsChanged);
}

// Defined here, where Parts is complete, because destroying the unique_ptr needs the full type. A
// moved-from delta has no parts, which is why the other methods test parts_ first.
SpectrumDelta::~SpectrumDelta() = default;
SpectrumDelta::SpectrumDelta(SpectrumDelta&&) noexcept = default;
SpectrumDelta& SpectrumDelta::operator=(SpectrumDelta&&) noexcept = default;

bool SpectrumDelta::empty() const
{
    if (!parts_) return true;
    const Parts& p = *parts_;
    for (const auto& a : p.floats)
        if (!a.empty()) return false;
    // Ranges count as changes of their own, so an edit that only moves a display bound is not
    // empty.
    for (const auto& r : p.ranges)
        if (r.set) return false;
    return p.colors.empty() && p.header.empty() && !p.loadedFileName.set && !p.hasIntensity.set &&
           !p.isChanged.set;
}

void SpectrumDelta::apply(Spectrum& s, bool forward) const
{
    if (!parts_) return;
    const Parts& p = *parts_;
    for (size_t k = 0; k < kFloatArrayCount; ++k) p.floats[k].apply(s.*kFloatArrays[k], forward);
    p.colors.apply(s.PointColor, forward);
    for (size_t k = 0; k < kRangeIndexCount; ++k) p.ranges[k].apply(s.*kRangeIndices[k], forward);
    p.header.apply(s.DataHeader, forward);
    p.loadedFileName.apply(s.LoadedFileName, forward);
    p.hasIntensity.apply(s.HasIntensity, forward);
    p.isChanged.apply(s.IsChanged, forward);
}

// The state before both is found by going back from the state after both; the merged delta is
// then that of one edit, and holds no more than either would.
void SpectrumDelta::append(const SpectrumDelta& later, const Spectrum& afterBoth)
{
    // Works on a copy and goes back in reverse order, the later edit first. If Mue(5) went from 1
    // to 2 and then to 3, the copy goes 3, 2, 1 and the merged delta holds 1 to 3. If the second
    // edit had restored 1, that point would drop out altogether.
    Spectrum before = afterBoth;
    later.apply(before, false);
    apply(before, false);
    *this = SpectrumDelta(before, afterBoth);
}

namespace {
// Arrays in which a few changed elements can be treated as single points.
bool Pointwise(FloatArray Spectrum::*m)
{
    return m == &Spectrum::Mue || m == &Spectrum::MueOrg || m == &Spectrum::Chi;
}
// Arrays for which any change at all counts as a change of chi as a whole.
bool ChiArray(FloatArray Spectrum::*m)
{
    return m == &Spectrum::WaveNo || m == &Spectrum::MueBack || m == &Spectrum::ChiOrg;
}
// Exactly 64 changed points still count as single ones; 65, or an array replaced whole, count as
// many.
bool Many(const ArrayDelta<float>& a) { return a.whole || a.index.size() > kSinglePointLimit; }
}  // namespace

// Gathers the points whose colour or values changed, in ascending order and each once. Empty has
// two meanings: no single point changed, or so much changed that valuesChanged() is true, so ask
// that first.
std::vector<int> SpectrumDelta::changedPoints() const
{
    if (!parts_ || valuesChanged()) return {};
    const Parts& p = *parts_;
    std::set<int> points(p.colors.index.begin(), p.colors.index.end());
    for (FloatArray Spectrum::*m : {&Spectrum::Mue, &Spectrum::MueOrg})
        points.insert(p.of(m).index.begin(), p.of(m).index.end());
    // When chi changed as a whole, its indices are left out here, but points changed in colour or
    // mu are still returned.
    if (!chiChanged()) points.insert(p.of(&Spectrum::Chi).index.begin(), p.of(&Spectrum::Chi).index.end());
    return {points.begin(), points.end()};
}

// True when single points do not suffice outside chi: more than 64 colours or mu values changed,
// an array was replaced whole, or an array such as Energy or IRate changed in even one element.
bool SpectrumDelta::valuesChanged() const
{
    if (!parts_) return false;
    const Parts& p = *parts_;
    if (p.colors.whole || p.colors.index.size() > kSinglePointLimit) return true;
    for (FloatArray Spectrum::*m : kFloatArrays) {
        const ArrayDelta<float>& a = p.of(m);
        // The chi arrays are judged by chiChanged() instead, so an edit of chi alone gives false
        // here.
        if (a.empty() || ChiArray(m) || m == &Spectrum::Chi) continue;
        if (!Pointwise(m) || Many(a)) return true;
    }
    return false;
}

// A single altered element of WaveNo, MueBack or ChiOrg is enough, while Chi itself may change in
// up to 64 points before this turns true.
bool SpectrumDelta::chiChanged() const
{
    if (!parts_) return false;
    const Parts& p = *parts_;
    for (FloatArray Spectrum::*m : kFloatArrays)
        if (ChiArray(m) && !p.of(m).empty()) return true;
    return Many(p.of(&Spectrum::Chi));
}

bool SpectrumDelta::rangesChanged() const
{
    if (!parts_) return false;
    for (const auto& r : parts_->ranges)
        if (r.set) return true;
    return false;
}

// The edge can move by its index or by its energy alone, as when the header's EdgeEnergy is
// edited, so both are tested.
bool SpectrumDelta::edgeChanged() const
{
    if (!parts_) return false;
    const Parts& p = *parts_;
    return p.rangeSet(&Spectrum::EdgePoint) || p.header.edgeEnergyChanged();
}

// CorrectPointAt is such an edit: it writes Mue and leaves Chi as it was. An edit that also
// altered Chi gives false.
bool SpectrumDelta::mueWithoutChi() const
{
    return parts_ && !parts_->of(&Spectrum::Mue).empty() && parts_->of(&Spectrum::Chi).empty();
}

// Moving ChiFirst with SetChiFirstAt gives true, as the command computes no background or chi. An
// edit that changed MueBack or Chi along with the region gives false. Display and used ranges do
// not count as the region.
bool SpectrumDelta::regionWithoutChi() const
{
    if (!parts_) return false;
    const Parts& p = *parts_;
    const bool region = p.rangeSet(&Spectrum::EdgePoint) || p.rangeSet(&Spectrum::ChiFirst) ||
                        p.rangeSet(&Spectrum::ChiLast) || !p.of(&Spectrum::Energy).empty();
    return region && p.of(&Spectrum::MueBack).empty() && p.of(&Spectrum::Chi).empty();
}
