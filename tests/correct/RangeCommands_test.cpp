/*
 * Exercises the commands that set the used range (Save), the EXAFS region (Chi), the display range
 * (Disp) and the edge from a cursor point. The command tests build a Spectrum with With, run
 * commands that change it in place, and compare its fields and the returned RangeResult: the
 * labels marked, the refusal and what the EXAFS window has to do. One table covers the cursor
 * bounds, a second the ranges pulled along, and single tests trace the resulting values. A random
 * sequence at the end checks that the ranges stay nested.
 */
#include "correct/RangeCommands.h"

#include "TestStore.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// 400 points, energies 8901 .. 9300 eV; ranges set per test.
struct Ranges {
    // The defaults span all points, with the region starting two points after the edge, the
    // closest a command allows. The tables use designated initializers, which must follow the
    // order of declaration, so reordering these fields breaks them.
    int saveFirst = 1, saveLast = 400, chiFirst = 102, chiLast = 400, edge = 100;
    int dispFirst = 1, dispLast = 400;
};

// Writes the fields directly, past the checks of the commands, so the caller has to pass ranges
// that are nested. IsChanged is cleared last, so that a flag found set afterwards comes from the
// command under test.
Spectrum With(const Ranges& r)
{
    Spectrum s = MakeTestSpectrum(400);
    s.SaveFirst = r.saveFirst;
    s.SaveLast = r.saveLast;
    s.ChiFirst = r.chiFirst;
    s.ChiLast = r.chiLast;
    s.EdgePoint = r.edge;
    s.DispFirst = r.dispFirst;
    s.DispLast = r.dispLast;
    s.IsChanged = false;
    return s;
}

// Energy of point i, one eV per point: E(150) = 9050. Whole numbers of this size are exact in
// single precision, which is why the tests can compare with ==.
float E(int i) { return 8900.0f + float(i); }

// Searches from the back because one command can mark a label twice and the last mark is the one
// that stands. The search ends at the first match, so an earlier mark with the expected value does
// not count.
bool Shows(const RangeResult& r, RangeLabel label, float value)
{
    for (auto it = r.shown.rbegin(); it != r.shown.rend(); ++it)
        if (it->label == label) return it->value == value && it->unit == QStringLiteral("eV");
    return false;
}

// Ignores the value, which suits checks that a label was not marked at all.
bool Marks(const RangeResult& r, RangeLabel label)
{
    for (const Marker& m : r.shown)
        if (m.label == label) return true;
    return false;
}

using Command = RangeResult (*)(Spectrum&, int);

struct BoundCase {
    // Becomes part of the test's name, so it must be unique within its table and made of letters,
    // digits or underscores.
    const char* name;
    Command command;
    Ranges ranges;
    int cursor;
    bool allowed;
};

class RangeBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(RangeBounds, AllowsOrRefusesAtTheCursor)
{
    const BoundCase c = GetParam();
    Spectrum s = With(c.ranges);
    const Spectrum before = s;
    const RangeResult r = c.command(s, c.cursor);
    // An allowed cursor is recognised by its marks, not by a clear refused flag:
    // UsedStartAtChiEndMinus6 moves the used start and still reports the refusal of the edge that
    // could not follow. Which ranges are pulled is left to RangePulls.
    if (c.allowed) {
        EXPECT_FALSE(r.shown.empty());
    } else {
        EXPECT_TRUE(r.refused);
        EXPECT_TRUE(r.shown.empty());
        // A refused cursor has to be turned down before the first write; a command that moved one
        // range and then gave up would fail here.
        EXPECT_EQ(s.SaveFirst, before.SaveFirst);
        EXPECT_EQ(s.SaveLast, before.SaveLast);
        EXPECT_EQ(s.ChiFirst, before.ChiFirst);
        EXPECT_EQ(s.ChiLast, before.ChiLast);
        EXPECT_EQ(s.EdgePoint, before.EdgePoint);
        EXPECT_EQ(s.DispFirst, before.DispFirst);
        EXPECT_EQ(s.DispLast, before.DispLast);
        EXPECT_FALSE(s.IsChanged);
    }
}

// The region ends at 300 but the used range at 320, so the limit 300 - 6 = 294 can only come from
// the region end; measured from the used end it would be 314.
const Ranges kChi300{.saveLast = 320, .chiLast = 300, .dispLast = 320};
// The bounds all differ, so a case shows which of them stopped the cursor. The region must end at
// least six points after its start (102 + 6 = 108), and the edge must stay seven before the region
// end (340 - 7 = 333).
const Ranges kInner{.saveFirst = 50, .saveLast = 350, .chiFirst = 102, .chiLast = 340, .edge = 100,
                    .dispFirst = 80, .dispLast = 200};

// A table laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Marks, RangeBounds, testing::Values(
    BoundCase{"ChiStartAt294", SetChiFirstAt, kChi300, 294, true},
    BoundCase{"ChiStartAt295", SetChiFirstAt, kChi300, 295, false},
    BoundCase{"ChiStartAtEdgePlus1", SetChiFirstAt, kInner, 101, false},
    BoundCase{"ChiStartAtEdgePlus2", SetChiFirstAt, kInner, 102, true},
    BoundCase{"ChiStartBeforeUsedRange", SetChiFirstAt, {.saveFirst = 120, .chiFirst = 130, .edge = 20}, 119, false},
    BoundCase{"ChiEndAtStartPlus5", SetChiLastAt, kInner, 107, false},
    BoundCase{"ChiEndAtStartPlus6", SetChiLastAt, kInner, 108, true},
    BoundCase{"ChiEndAtUsedEnd", SetChiLastAt, kInner, 350, true},
    BoundCase{"ChiEndPastUsedEnd", SetChiLastAt, kInner, 351, false},
    BoundCase{"EdgeJustBeforeUsedRange", SetEdgeAt, kInner, 49, true},
    BoundCase{"EdgeTwoBeforeUsedRange", SetEdgeAt, kInner, 48, false},
    BoundCase{"EdgeAtChiEndMinus7", SetEdgeAt, kInner, 333, true},
    BoundCase{"EdgeAtChiEndMinus6", SetEdgeAt, kInner, 334, false},
    BoundCase{"DispStartAtUsedStart", SetDispFirstAt, kInner, 50, true},
    BoundCase{"DispStartBeforeUsedStart", SetDispFirstAt, kInner, 49, false},
    BoundCase{"DispStartAtDispEnd", SetDispFirstAt, kInner, 200, false},
    BoundCase{"DispEndAtDispStart", SetDispLastAt, kInner, 80, false},
    BoundCase{"DispEndAfterDispStart", SetDispLastAt, kInner, 81, true},
    BoundCase{"DispEndAtUsedEnd", SetDispLastAt, kInner, 350, true},
    BoundCase{"DispEndPastUsedEnd", SetDispLastAt, kInner, 351, false},
    BoundCase{"UsedStartAtChiEndMinus6", SetSaveFirstAt, kInner, 334, true},
    BoundCase{"UsedStartAtChiEndMinus5", SetSaveFirstAt, kInner, 335, false},
    BoundCase{"UsedEndAtChiStartPlus5", SetSaveLastAt, kInner, 107, false},
    BoundCase{"UsedEndAtChiStartPlus6", SetSaveLastAt, kInner, 108, true},
    BoundCase{"UsedEndPastOldEnd", SetSaveLastAt, kInner, 400, true},
    // a cursor off the arrays (a store reloaded with fewer points) is refused, never indexed
    BoundCase{"UsedEndPastLastPoint", SetSaveLastAt, kInner, 401, false},
    BoundCase{"EdgeAtPointZero", SetEdgeAt, {.saveFirst = 1}, 0, false}),
    [](const testing::TestParamInfo<BoundCase>& c) { return c.param.name; });
// clang-format on

std::vector<RangeLabel> MarkedLabels(const RangeResult& r)
{
    // Order and repeats are kept, since a label marked twice is part of what the cases expect.
    std::vector<RangeLabel> labels;
    for (const Marker& m : r.shown) labels.push_back(m.label);
    return labels;
}

// The ranges a command pulls along, with the cursor exactly on the bound of each pull: which
// labels it marks, in order, tells which pulls ran.
struct PullCase {
    const char* name;
    Command command;
    Ranges ranges;
    int cursor;
    std::vector<RangeLabel> marked;
};

class RangePulls : public testing::TestWithParam<PullCase> {};

TEST_P(RangePulls, MarkExactlyTheRangesPulled)
{
    const PullCase c = GetParam();
    Spectrum s = With(c.ranges);
    // In UsedStartPastChiStart the cursor 103 passes the region start 102. The region start moves
    // to 103, then the edge is set at 103 and pushes the region start on to 103 + 2 = 105, hence
    // ChiStart before and after Edge.
    EXPECT_EQ(MarkedLabels(c.command(s, c.cursor)), c.marked);
}

using L = RangeLabel;
// The region starts at 250, beyond the display end at 200, so the used start can reach the display
// end without pulling the region as well.
const Ranges kLateChi{.saveFirst = 50, .saveLast = 350, .chiFirst = 250, .chiLast = 340, .edge = 100,
                      .dispFirst = 80, .dispLast = 200};
// The used end cannot go below 102 + 6 = 108, so the display start of kInner, 80, is out of its
// reach. Here the display starts at 150, where the pull can be tested.
const Ranges kLateDisp{.saveFirst = 50, .saveLast = 350, .chiFirst = 102, .chiLast = 340, .edge = 100,
                       .dispFirst = 150, .dispLast = 200};

// A table laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Bounds, RangePulls, testing::Values(
    PullCase{"UsedStartAtDispStart", SetSaveFirstAt, kInner, 80, {L::DataStart}},
    PullCase{"UsedStartAtDispEnd", SetSaveFirstAt, kLateChi, 200, {L::DataStart, L::DispStart, L::DispEnd}},
    PullCase{"UsedStartBeforeDispEnd", SetSaveFirstAt, kLateChi, 199, {L::DataStart, L::DispStart}},
    PullCase{"UsedStartAtChiStart", SetSaveFirstAt, kInner, 102, {L::DataStart, L::DispStart}},
    PullCase{"UsedStartPastChiStart", SetSaveFirstAt, kInner, 103,
             {L::DataStart, L::DispStart, L::ChiStart, L::Edge, L::ChiStart}},
    PullCase{"EdgeTwoBeforeChiStart", SetEdgeAt, kInner, 100, {L::Edge}},
    PullCase{"EdgeOneBeforeChiStart", SetEdgeAt, kInner, 101, {L::Edge, L::ChiStart}},
    PullCase{"UsedEndAtDispEnd", SetSaveLastAt, kInner, 200, {L::DataEnd, L::ChiEnd}},
    PullCase{"UsedEndAtDispStart", SetSaveLastAt, kLateDisp, 150, {L::DataEnd, L::DispEnd, L::DispStart, L::ChiEnd}},
    PullCase{"UsedEndAfterDispStart", SetSaveLastAt, kLateDisp, 151, {L::DataEnd, L::DispEnd, L::ChiEnd}},
    PullCase{"UsedEndAtChiEnd", SetSaveLastAt, kInner, 340, {L::DataEnd}}),
    [](const testing::TestParamInfo<PullCase>& c) { return c.param.name; });
// clang-format on

TEST(SetEdgeAt, MovesTheRegionStartOnlyWhenTheRegionStartedEarlier)
{
    Spectrum s = With({.chiFirst = 102, .edge = 100});
    RangeResult r = SetEdgeAt(s, 150);
    EXPECT_EQ(s.EdgePoint, 150);
    EXPECT_EQ(s.ChiFirst, 152);
    EXPECT_TRUE(Shows(r, RangeLabel::Edge, E(150)));
    EXPECT_TRUE(Shows(r, RangeLabel::ChiStart, E(152)));
    EXPECT_EQ(r.exafs, ExafsFollow::ExtractAndRedraw);

    // An edge at 150 needs a region start of at least 152; 200 already satisfies that and stays.
    s = With({.chiFirst = 200, .edge = 100});
    r = SetEdgeAt(s, 150);
    EXPECT_EQ(s.EdgePoint, 150);
    EXPECT_EQ(s.ChiFirst, 200);
    EXPECT_FALSE(Marks(r, RangeLabel::ChiStart));
}

TEST(SetEdgeAt, RawDataTakeTheEdgeEnergyFromTheMarkSpectrumFilesKeepTheirs)
{
    Spectrum raw = With({});
    SetEdgeAt(raw, 150);
    EXPECT_EQ(raw.DataHeader.EdgeEnergy, E(150));

    Spectrum file = With({});
    // This flag is what separates the two cases. The edge point moves in both, and 8979 differs
    // from E(150) = 9050, so an overwritten header would show.
    file.HasIntensity = false;
    file.DataHeader.EdgeEnergy = 8979.0f;
    SetEdgeAt(file, 150);
    EXPECT_EQ(file.EdgePoint, 150);
    EXPECT_EQ(file.DataHeader.EdgeEnergy, 8979.0f);
}

TEST(SetEdgeAt, ARefusedEdgeStillLetsTheExafsWindowFollow)
{
    Spectrum s = With({});
    // The region ends at 400, so the last possible edge is 393.
    const RangeResult r = SetEdgeAt(s, 399);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.exafs, ExafsFollow::ExtractAndRedraw);
}

TEST(SetSaveFirstAt, AStartPastTheDisplayEndMovesTheDisplayRangeToTheUsedEnd)
{
    Spectrum s = With(kInner);
    // 250 lies past the old display end 200, so the display start goes to the cursor and the
    // display end to the used end, 350. SetSaveLastAt differs in the mirrored case: it leaves a
    // single point.
    const RangeResult r = SetSaveFirstAt(s, 250);
    EXPECT_EQ(s.SaveFirst, 250);
    EXPECT_EQ(s.DispFirst, 250);
    EXPECT_EQ(s.DispLast, 350);
    EXPECT_TRUE(Shows(r, RangeLabel::DataStart, E(250)));
    EXPECT_TRUE(Shows(r, RangeLabel::DispStart, E(250)));
    EXPECT_TRUE(Shows(r, RangeLabel::DispEnd, E(350)));
    EXPECT_TRUE(s.IsChanged);
    EXPECT_TRUE(r.setChanged);
}

TEST(SetSaveFirstAt, AStartPastTheEdgeTakesTheEdgeAndTheRegionAlong)
{
    Spectrum s = With(kInner);
    const RangeResult r = SetSaveFirstAt(s, 250);
    EXPECT_EQ(s.EdgePoint, 250);
    EXPECT_EQ(s.ChiFirst, 252);
    EXPECT_TRUE(Shows(r, RangeLabel::Edge, E(250)));
    EXPECT_TRUE(Shows(r, RangeLabel::ChiStart, E(252)));  // the later mark wins
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.exafs, ExafsFollow::ExtractAndRedraw);
}

TEST(SetSaveFirstAt, AStartTheEdgeCannotFollowLeavesTheEdgeBehindIt)
{
    Spectrum s = With(kInner);  // ChiLast 340: 334 is a used-range start but no edge
    // The used start may go up to 340 - 6 = 334, the edge only up to 340 - 7 = 333. Used start and
    // region start are already written when the edge is refused, and they are not rolled back, so
    // refused does not mean that nothing changed.
    const RangeResult r = SetSaveFirstAt(s, 334);
    EXPECT_EQ(s.SaveFirst, 334);
    EXPECT_EQ(s.ChiFirst, 334);
    EXPECT_EQ(s.EdgePoint, 100);
    EXPECT_TRUE(r.refused);  // the edge command's refusal
    EXPECT_TRUE(s.IsChanged);
}

TEST(SetSaveFirstAt, AStartInsideTheRangesMovesOnlyTheUsedStart)
{
    Spectrum s = With(kInner);
    // 60 lies before the display start 80, the edge 100 and the region start 102, so nothing is
    // pulled and chi need not be extracted again.
    const RangeResult r = SetSaveFirstAt(s, 60);
    EXPECT_EQ(s.SaveFirst, 60);
    EXPECT_EQ(s.DispFirst, 80);
    EXPECT_EQ(s.ChiFirst, 102);
    EXPECT_EQ(s.EdgePoint, 100);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.exafs, ExafsFollow::None);
}

TEST(SetSaveLastAt, AnEndBeforeTheDisplayStartLeavesADisplayRangeOfOnePoint)
{
    Spectrum s = With({.chiFirst = 22, .edge = 20, .dispFirst = 200, .dispLast = 300});
    // 150 lies before the display start 200, so both display bounds land on it. The region end
    // comes down from 400 to 150 as well, which is allowed because the region starts at 22.
    const RangeResult r = SetSaveLastAt(s, 150);
    EXPECT_EQ(s.SaveLast, 150);
    EXPECT_EQ(s.DispFirst, 150);
    EXPECT_EQ(s.DispLast, 150);
    EXPECT_EQ(s.ChiLast, 150);
    for (RangeLabel l : {RangeLabel::DataEnd, RangeLabel::DispEnd, RangeLabel::DispStart, RangeLabel::ChiEnd})
        EXPECT_TRUE(Shows(r, l, E(150)));
    EXPECT_TRUE(s.IsChanged);

    // The single point is drawn like any range, and the display commands still work from it.
    DrawDisplayRange(s);
    EXPECT_EQ(s.PlotFirst, 150);
    EXPECT_EQ(s.PlotLast, 150);
    EXPECT_FALSE(SetDispFirstAt(s, 140).refused);
    EXPECT_EQ(s.DispFirst, 140);
}

TEST(SetSaveLastAt, AnEndPastTheRegionEndLeavesTheRegionAndTheDisplayRange)
{
    Spectrum s = With(kInner);
    // The used end may grow past its old value 350, up to the last point. Ranges are pulled only
    // when they would stick out, so the region and the display range do not grow with it.
    const RangeResult r = SetSaveLastAt(s, 380);
    EXPECT_EQ(s.SaveLast, 380);
    EXPECT_EQ(s.ChiLast, 340);
    EXPECT_EQ(s.DispLast, 200);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].label, RangeLabel::DataEnd);
}

TEST(UseAllPoints, RestoresTheFullRangeAndHidesOnlyTheUsedRangeLabels)
{
    Spectrum s = With(kInner);
    const RangeResult r = UseAllPoints(s);
    EXPECT_EQ(s.SaveFirst, 1);
    EXPECT_EQ(s.SaveLast, 400);
    EXPECT_EQ(s.DispFirst, 1);
    EXPECT_EQ(s.DispLast, 400);
    EXPECT_EQ(s.PlotFirst, 1);
    EXPECT_EQ(s.PlotLast, 400);
    // The region end follows to the last point while its start stays, so 102..340 becomes 102..400
    // and chi has to be extracted again.
    EXPECT_EQ(s.ChiLast, 400);
    EXPECT_EQ(s.ChiFirst, 102);
    EXPECT_EQ(r.hidden, (std::vector{RangeLabel::DataStart, RangeLabel::DataEnd}));
    EXPECT_TRUE(r.shown.empty());  // display and EXAFS labels keep their old texts
    EXPECT_EQ(r.exafs, ExafsFollow::Extract);
    EXPECT_FALSE(s.IsChanged);
}

TEST(DrawRanges, DrawTheUsedOrTheDisplayRange)
{
    Spectrum s = With(kInner);
    // The display range is drawn first, so the second call has to overwrite both plot bounds.
    DrawDisplayRange(s);
    EXPECT_EQ(std::pair(s.PlotFirst, s.PlotLast), std::pair(80, 200));
    DrawUsedRange(s);
    EXPECT_EQ(std::pair(s.PlotFirst, s.PlotLast), std::pair(50, 350));
}

TEST(SetRangeEnd, MarksInTheUnitAndArrayItIsGiven)
{
    // The array runs from 100 to 140 and the end is a local variable, so the function is shown to
    // work without a Spectrum. The cursor 120 is accepted; 110, equal to the start of the range,
    // is refused and leaves the end at 120.
    FloatArray k(100, 140);
    for (int i = 100; i <= 140; ++i) k[i] = 0.1f * float(i - 100);
    int end = 140;
    const QString unit = QStringLiteral("/ﾅ");
    RangeResult r = SetRangeEnd(RangeLabel::DispEnd, k, unit, end, 120, 140, 110);
    EXPECT_EQ(end, 120);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].value, k[120]);
    EXPECT_EQ(r.shown[0].unit, unit);
    EXPECT_TRUE(SetRangeEnd(RangeLabel::DispEnd, k, unit, end, 110, 140, 110).refused);
    EXPECT_EQ(end, 120);
}

TEST(MarkerText, IsTagTwoSpacesValueSpaceUnit)
{
    // The value is written without trailing zeros: 8979.5 and 12.25 keep their decimals, 8901.0
    // becomes 8901.
    EXPECT_EQ(MarkerText(RangeLabelTag(RangeLabel::Edge), 8979.5f, kEnergyUnit), QStringLiteral("吸収端  8979.5 eV"));
    EXPECT_EQ(MarkerText(RangeLabelTag(RangeLabel::ChiEnd), 12.25f, QStringLiteral("/ﾅ")), QStringLiteral("χ End  12.25 /ﾅ"));
    EXPECT_EQ(MarkerText(RangeLabelTag(RangeLabel::DataStart), 8901.0f, kEnergyUnit), QStringLiteral("Data Start  8901 eV"));
}

// Any sequence of marks keeps the ranges nested as the rough chi extraction and the writers
// rely on.
TEST(RangeCommands, EverySequenceKeepsTheRangesNested)
{
    const std::array<Command, 7> commands{SetEdgeAt, SetChiFirstAt, SetChiLastAt, SetDispFirstAt,
                                          SetDispLastAt, SetSaveFirstAt, SetSaveLastAt};
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing step number
    // comes back on every run. A distribution from the library could differ between
    // implementations; the remainders below do not.
    std::mt19937 random(7);
    Spectrum s = With({});
    for (int step = 0; step < 5000; ++step) {
        // One value more than there are commands: 0 to 6 pick from the array, 7 stands for
        // UseAllPoints, which takes no cursor.
        const int which = int(random() % (commands.size() + 1));
        // The cursor lies on the arrays but often outside what a command allows, so refused and
        // partly refused steps are mixed in and must keep the nesting too.
        const int c = 1 + int(random() % 400);
        if (which == int(commands.size())) UseAllPoints(s);
        else commands[size_t(which)](s, c);
        ASSERT_LE(s.SaveFirst, s.DispFirst) << "step " << step;
        ASSERT_LE(s.DispFirst, s.DispLast) << "step " << step;
        ASSERT_LE(s.DispLast, s.SaveLast) << "step " << step;
        ASSERT_LE(s.SaveFirst, s.ChiFirst) << "step " << step;
        // Five, although the region commands themselves ask for six: an edge at ChiLast - 7 pulls
        // the region start to ChiLast - 5, for example 333 to 335 with the end at 340.
        ASSERT_LE(s.ChiFirst + 5, s.ChiLast) << "step " << step;
        ASSERT_LE(s.ChiLast, s.SaveLast) << "step " << step;
        // The edge is not checked against the used range, because a pull it cannot follow leaves
        // it behind, as at point 100 with the used start at 334.
        ASSERT_GE(s.SaveFirst, 1);
        ASSERT_LE(s.SaveLast, 400);
    }
}
} // namespace
