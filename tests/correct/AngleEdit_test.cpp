/*
 * Checks that edited angles are collected apart from the spectrum and then committed all together
 * or not at all.
 */
#include "correct/AngleEdit.h"

#include "AngleScan.h"

#include <gtest/gtest.h>

// A corrected angle must leave a usable energy: positive, with a positive sine, and an energy a
// single can hold.
TEST(AngleEdit, OnlyAnglesWithAUsableEnergyAreTaken)
{
    const float c = EnergyConstant(kSi111);
    struct Case {
        float angle;
        bool usable;
    };
    // The sine of 1e-36 degrees is positive, about 1.7e-38, but dividing by it gives an energy
    // beyond the range of a single.
    for (const Case& k : {Case{12.5f, true}, Case{90.0f, true}, Case{0.0f, false}, Case{-0.5f, false},
                          Case{180.0f, false}, Case{181.0f, false}, Case{1e-36f, false}}) {
        EXPECT_EQ(EnergyOfCorrectedAngle(c, k.angle).has_value(), k.usable) << k.angle;
        Spectrum s = AngleScan(10);
        const Spectrum before = s;
        // Point 3 always gets a good angle, so a refusal can only come from point 7, and must hold
        // back point 3 as well.
        AngleEdit edit(s, c);
        edit.setAngle(3, 12.0f);
        edit.setAngle(7, k.angle);
        EXPECT_EQ(edit.usable(), k.usable) << k.angle;
        EXPECT_EQ(edit.commitTo(s), k.usable) << k.angle;
        if (k.usable) {
            EXPECT_EQ(s.Angle[7], k.angle);
            EXPECT_EQ(s.Energy[3], EnergyFromAngle(c, 12.0f));
        } else {
            EXPECT_EQ(edit.badPoint(), 7);
            EXPECT_EQ(s.Angle, before.Angle) << "nothing is put in place";
            EXPECT_EQ(s.Energy, before.Energy);
        }
    }
}
