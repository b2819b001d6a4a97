// Which editing commands count as an unsaved change: the save prompt at quitting and before
// opening another file relies on it.
#include "correct/PointCommands.h"
#include "correct/RangeCommands.h"

#include "TestStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
struct ChangeCase {
    const char* name;
    std::function<void(Spectrum&)> command;
    bool sets;  // true: IsChanged set; false: left as it was
};

class IsChangedTable : public testing::TestWithParam<ChangeCase> {};

TEST_P(IsChangedTable, SetOrLeftAlone)
{
    const ChangeCase c = GetParam();
    // 200 points, edge at 50, region 52..200; the cursors below are all allowed.
    for (bool before : {false, true}) {
        Spectrum s = MakeTestSpectrum(200);
        s.IsChanged = before;
        c.command(s);
        EXPECT_EQ(s.IsChanged, c.sets || before) << "IsChanged before: " << before;
    }
}

// A table laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Commands, IsChangedTable, testing::Values(
    ChangeCase{"Delete", [](Spectrum& s) { DeletePointAt(s, 30); }, true},
    ChangeCase{"Correct", [](Spectrum& s) { CorrectPointAt(s, 30); }, true},
    ChangeCase{"Undo", [](Spectrum& s) { UndoPointAt(s, 30); }, false},
    ChangeCase{"UsedRangeStart", [](Spectrum& s) { SetSaveFirstAt(s, 10); }, true},
    ChangeCase{"UsedRangeEnd", [](Spectrum& s) { SetSaveLastAt(s, 190); }, true},
    ChangeCase{"Edge", [](Spectrum& s) { SetEdgeAt(s, 60); }, false},
    ChangeCase{"ExafsStart", [](Spectrum& s) { SetChiFirstAt(s, 70); }, false},
    ChangeCase{"ExafsEnd", [](Spectrum& s) { SetChiLastAt(s, 150); }, false},
    ChangeCase{"DisplayStart", [](Spectrum& s) { SetDispFirstAt(s, 20); }, false},
    ChangeCase{"DisplayEnd", [](Spectrum& s) { SetDispLastAt(s, 120); }, false},
    ChangeCase{"DrawUsedRange", [](Spectrum& s) { DrawUsedRange(s); }, false},
    ChangeCase{"DrawDisplayRange", [](Spectrum& s) { DrawDisplayRange(s); }, false},
    ChangeCase{"UseAllPoints", [](Spectrum& s) { UseAllPoints(s); }, false},
    ChangeCase{"RefusedUsedRangeStart", [](Spectrum& s) { SetSaveFirstAt(s, 196); }, false}),
    [](const testing::TestParamInfo<ChangeCase>& c) { return c.param.name; });
// clang-format on
}  // namespace
