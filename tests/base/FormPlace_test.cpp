#include "base/FormPlace.h"

#include <gtest/gtest.h>

namespace {
const UsableArea kArea{1000, 700, 1024, 768};
}

TEST(FormPlace, PlaceFormByEdgeCodes)
{
    struct Case { QSize window; int h, v; QPoint expected; };
    const Case cases[] = {
        {{400, 300}, -1, -1, {24, 68}},     // just past the strips the usable area leaves out
        {{400, 300}, 1, 1, {600, 400}},     // right and bottom edges on W and H
        {{400, 300}, 1, -1, {600, 68}},     // the range panel
        {{400, 300}, 0, 0, {300, 200}},
        {{401, 301}, 0, 0, {299, 199}},     // half of an odd remainder is dropped
        {{1201, 300}, 0, 1, {-100, 400}},   // wider than the area: truncated toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceForm(c.window, c.h, c.v, kArea), c.expected) << c.h << "," << c.v;
}

TEST(FormPlace, RestoreTruncatesTowardZero)
{
    struct Case { FormPlace place; QRect expected; };
    const Case cases[] = {
        {{500, 500, 300, 400}, QRect(300, 200, 400, 300)},
        {{333, 500, 300, 400}, QRect(300, 133, 400, 300)},   // 400 * 333 / 1000 = 133.2
        {{1000, 1000, 300, 400}, QRect(600, 400, 400, 300)},
        {{333, 0, 801, 400}, QRect(0, -33, 400, 801)},       // taller than the area: -33.3
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestoreFormPlace(c.place, kArea), c.expected)
            << c.place.VPos << "/" << c.place.HPos;
}

TEST(FormPlace, SaveRemembersPerMilleAndLimitsIt)
{
    FormPlace place{0, 0, 0, 0};
    SaveFormPlace(QRect(300, 133, 400, 300), place, kArea);
    EXPECT_EQ(place.VPos, 332);  // 133000 / 400, truncated
    EXPECT_EQ(place.HPos, 500);
    EXPECT_EQ(place.Height, 300);
    EXPECT_EQ(place.Width, 400);

    SaveFormPlace(QRect(-20, 900, 400, 300), place, kArea);  // dragged off the edges
    EXPECT_EQ(place.HPos, 0);
    EXPECT_EQ(place.VPos, 1000);

    // One pixel of free height: 100 * 1000 is far beyond what the 16-bit field holds.
    SaveFormPlace(QRect(10, 100, 400, 699), place, kArea);
    EXPECT_EQ(place.VPos, 1000);
    EXPECT_EQ(place.HPos, 16);
}

TEST(FormPlace, AWindowAsLargeAsTheAreaKeepsItsOldPosition)
{
    FormPlace place{250, 777, 300, 400};
    SaveFormPlace(QRect(0, 100, 1000, 300), place, kArea);
    EXPECT_EQ(place.HPos, 777);
    EXPECT_EQ(place.VPos, 250);  // 100000 / 400
    EXPECT_EQ(place.Width, 1000);

    SaveFormPlace(QRect(0, 0, 1000, 700), place, kArea);
    EXPECT_EQ(place.HPos, 777);
    EXPECT_EQ(place.VPos, 250);
    EXPECT_EQ(place.Height, 700);
}

TEST(FormPlace, InitFillsOnlyANeverFilledRecord)
{
    FormPlace place;
    InitFormPlace(place, QSize(400, 300), 1000, 1000);
    EXPECT_EQ(RestoreFormPlace(place, kArea), QRect(600, 400, 400, 300));
    InitFormPlace(place, QSize(100, 100), 0, 0);
    EXPECT_EQ(place.Width, 400);
}

// The main window's first size: 592 x 373 was a fair share of the screens it was designed on.
TEST(FormPlace, FairShareGrowsTheDesignInProportion)
{
    struct Case {
        UsableArea area;
        QSize expected;
    };
    const Case cases[] = {
        {{1600, 1000, 1600, 1000}, {952, 600}},   // the height's 60 % comes first
        {{3840, 1080, 3840, 1080}, {1028, 648}},  // a wide screen: the height still decides
        {{1000, 1600, 1000, 1600}, {600, 378}},   // an upright one: the width does
        {{800, 560, 800, 600}, {592, 373}},       // the design is more than 60 % already
    };
    for (const Case& c : cases)
        EXPECT_EQ(FairShareOf({592, 373}, c.area), c.expected) << c.area.width << "x" << c.area.height;
}
