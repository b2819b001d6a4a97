// The manual angle correction without its dialog: the checks of the two energy boxes, the
// correction angle and its application to every point.
#include "correct/ManualAngleCorrection.h"

#include "AngleScan.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
using Check = ManualAngleCorrection::BoxCheck;

// The dialog as it opens at point `cursor`: both boxes checked with the cursor energy.
void Open(ManualAngleCorrection& m, int cursor)
{
    const QString text = m.openingText(cursor);
    ASSERT_TRUE(m.checkBox(EnergyBox::Org, text).accepted);
    ASSERT_TRUE(m.checkBox(EnergyBox::Dest, text).accepted);
}
}  // namespace

TEST(ManualAngleCorrection, OpeningAndApplyingAtOnceChangesNothing)
{
    for (bool changed : {false, true}) {
        Spectrum s = AngleScan(200);
        s.IsChanged = changed;
        const Spectrum before = s;
        ManualAngleCorrection m(s);
        Open(m, 50);
        EXPECT_EQ(m.correctionLabel().text, QStringLiteral("修正角度 (θ) 0 度"));
        EXPECT_FALSE(m.pending());
        const AngleShiftResult r = m.apply();
        EXPECT_FALSE(r.changed);
        EXPECT_FALSE(r.refused);
        EXPECT_EQ(s.Angle, before.Angle);
        EXPECT_EQ(s.Energy, before.Energy);
        EXPECT_EQ(s.IsChanged, changed);
    }
}

// A destination above the origin means a smaller angle; the point that lay at the origin energy
// lies at the destination afterwards, and every other point moved by the same angle.
TEST(ManualAngleCorrection, AHigherDestinationMovesTheOriginPointThere)
{
    Spectrum s = AngleScan(400);
    const Spectrum before = s;
    const int p = 123;
    ManualAngleCorrection m(s);
    Open(m, p);
    const float target = s.Energy[p] + 1.5f;
    const Check dest = m.checkBox(EnergyBox::Dest, QStringLiteral("%1 eV").arg(double(target), 0, 'f', 3));
    ASSERT_TRUE(dest.accepted);
    EXPECT_LT(m.delta(), 0.0f);
    EXPECT_TRUE(m.pending());
    ASSERT_TRUE(m.correctionLabel().fits);
    const float delta = m.delta();
    const AngleShiftResult r = m.apply();
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(s.IsChanged);
    EXPECT_FALSE(m.pending());
    EXPECT_NEAR(s.Energy[p], target, 2e-3f);
    for (int i = 1; i <= 400; ++i) {
        EXPECT_EQ(s.Angle[i], before.Angle[i] + delta) << i;
        EXPECT_EQ(s.Energy[i], EnergyFromAngle(m.energyConstant(), s.Angle[i])) << i;
        EXPECT_EQ(s.Mue[i], before.Mue[i]);
    }
    EXPECT_EQ(s.SaveFirst, before.SaveFirst);
    EXPECT_EQ(s.EdgePoint, before.EdgePoint);
}

TEST(ManualAngleCorrection, BoxTextsAreReadByTheirLeadingNumber)
{
    Spectrum s = AngleScan(100);
    ManualAngleCorrection m(s);
    const float c = m.energyConstant();
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"8979.5 eV", true}, {"8979.5", true},  {"  9000eV", true},  {"100000", true},
        {"eV", false},       {"", false},       {"abc 9000", false}, {"0", false},
        {"-8979", false},    {"100001", false}, {"1500 eV", false},  // below c: no Bragg angle
    };
    for (const Case& k : cases) {
        for (EnergyBox box : {EnergyBox::Org, EnergyBox::Dest}) {
            const Check check = m.checkBox(box, QString::fromUtf8(k.text));
            EXPECT_EQ(check.accepted, k.accepted) << k.text;
            if (!check.accepted) {
                EXPECT_EQ(check.refusal, box == EnergyBox::Org
                                             ? QStringLiteral("修正前エネルギーの値が正しくありません")
                                             : QStringLiteral("修正後エネルギーの値が正しくありません"));
                continue;
            }
            const float v = EnergyBoxValue(QString::fromUtf8(k.text));
            EXPECT_EQ(check.boxText, EvText(v));
            EXPECT_EQ(check.angleText, DegreeText(*AngleFromEnergy(c, v)));
        }
    }
    EXPECT_EQ(EnergyBoxValue(QStringLiteral("8979.5 eV")), 8979.5f);
    EXPECT_EQ(m.checkBox(EnergyBox::Org, QStringLiteral("8979.5 eV")).boxText, QStringLiteral("8979.5 eV"));
    EXPECT_GT(c, 1500.0f);  // the case below c above is one
}

// A refused box keeps the angle it had: the correction stays what it was.
TEST(ManualAngleCorrection, ARefusedBoxLeavesTheAnglesAsTheyWere)
{
    Spectrum s = AngleScan(100);
    ManualAngleCorrection m(s);
    Open(m, 10);
    ASSERT_TRUE(m.checkBox(EnergyBox::Dest, QStringLiteral("9000")).accepted);
    const float dest = m.destAngle();
    EXPECT_FALSE(m.checkBox(EnergyBox::Dest, QStringLiteral("nine thousand")).accepted);
    EXPECT_EQ(m.destAngle(), dest);
    EXPECT_EQ(m.acceptedText(EnergyBox::Dest), QStringLiteral("9000 eV"));
}

// A correction that would bring the smallest angle to zero or below, or leave any point without a
// usable energy, is refused by the label and by the application, and nothing changes.
TEST(ManualAngleCorrection, ACorrectionBeyondTheSmallestAngleIsRefused)
{
    Spectrum s = AngleScan(100, 2.0f, 0.01f);  // the last angle is 1.01 degrees
    const Spectrum before = s;
    ManualAngleCorrection m(s);
    Open(m, 1);
    ASSERT_TRUE(m.checkBox(EnergyBox::Org, QStringLiteral("9000")).accepted);
    ASSERT_TRUE(m.checkBox(EnergyBox::Dest, QStringLiteral("30000")).accepted);
    const ManualAngleCorrection::LabelUpdate label = m.correctionLabel();
    EXPECT_FALSE(label.fits);
    EXPECT_EQ(label.text, QStringLiteral("修正角度が大きすぎます。\r\n") + DegreeText(m.delta()));
    EXPECT_TRUE(label.text.startsWith(QStringLiteral("修正角度が大きすぎます。\r\n")));
    EXPECT_TRUE(m.apply().refused);
    EXPECT_EQ(s.Angle, before.Angle);
    EXPECT_EQ(s.Energy, before.Energy);
    EXPECT_EQ(s.IsChanged, before.IsChanged);
    EXPECT_TRUE(m.pending());  // still waiting: the dialog stays open

    // Exactly to zero is refused as well: the energy there is undefined.
    EXPECT_FALSE(AngleShiftFits(s, -s.Angle[100]));
    EXPECT_TRUE(AngleShiftFits(s, -s.Angle[100] + 0.001f));
    // An angle pushed past 180 degrees has a negative sine.
    EXPECT_FALSE(AngleShiftFits(s, 179.0f));
    EXPECT_TRUE(ApplyAngleShift(s, 179.0f).refused);
    EXPECT_EQ(s.Angle, before.Angle);
}
