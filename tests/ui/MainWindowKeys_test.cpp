/*
 * Checks what the keys of the plot view do, at two levels. The cursor keys go through a shown
 * window: each row of a table opens a spectrum, narrows the drawn range, places the cursor, sends
 * one key and compares the point reached. The command keys are only looked up with LookUpKey,
 * without a window, so none of the commands runs. Two further tests press keys repeatedly, to see
 * the cursor stop at the drawn end and F1 leave a single usage window.
 */
#include "MainWindowFixture.h"

#include "ui/UsageWindow.h"

namespace {
constexpr auto None = Qt::NoModifier;
// Qt gives a keypad digit the same key code as the digit of the main row and sets only this flag
// apart. The two mean different moves: 4 steps back one point, from 200 to 199, keypad 4 ten
// points, to 190.
constexpr auto Pad = Qt::KeypadModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;

// One key press and its outcome; start and expected are point numbers counted from 1. Rows that
// leave out beeps expect no beep.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int start;
    int expected;
    bool beeps = false;
};

// A 400-point spectrum drawn over points 101..300, the cursor starting inside that range.
const KeyCase kKeyCases[] = {
    {"4", Qt::Key_4, None, 200, 199},
    {"Left", Qt::Key_Left, None, 200, 199},
    {"keypad 1", Qt::Key_1, Pad, 200, 199},
    {"6", Qt::Key_6, None, 200, 201},
    {"Right", Qt::Key_Right, None, 200, 201},
    {"keypad 3", Qt::Key_3, Pad, 200, 201},
    {"3", Qt::Key_3, None, 200, 190},
    {"keypad 4", Qt::Key_4, Pad, 200, 190},
    {"7", Qt::Key_7, None, 200, 210},
    {"keypad 6", Qt::Key_6, Pad, 200, 210},
    {"2", Qt::Key_2, None, 200, 180},
    {"8", Qt::Key_8, None, 200, 220},
    {"1", Qt::Key_1, None, 200, 150},
    {"keypad 7", Qt::Key_7, Pad, 200, 150},
    {"9", Qt::Key_9, None, 200, 250},
    {"keypad 9", Qt::Key_9, Pad, 200, 250},
    {"Home", Qt::Key_Home, None, 200, 101},
    {"H", Qt::Key_H, None, 200, 101},
    {"End", Qt::Key_End, None, 200, 300},
    {"Z", Qt::Key_Z, None, 200, 300},
    // NumLock off: the keypad's keys come as the cursor keys and act as those.
    {"keypad 7, NumLock off", Qt::Key_Home, Pad, 200, 101},
    {"keypad 1, NumLock off", Qt::Key_End, Pad, 200, 300},
    {"keypad 4, NumLock off", Qt::Key_Left, Pad, 200, 199},
    {"keypad 6, NumLock off", Qt::Key_Right, Pad, 200, 201},
    // Steps past the drawn range stop at its ends.
    {"1 near the start", Qt::Key_1, None, 120, 101},
    {"9 near the end", Qt::Key_9, None, 280, 300},
    // Keys without a meaning here beep and leave the cursor.
    {"keypad 2", Qt::Key_2, Pad, 200, 200, true},
    {"keypad 8, NumLock off", Qt::Key_Up, Pad, 200, 200, true},
    {"Up", Qt::Key_Up, None, 200, 200, true},
    {"Q", Qt::Key_Q, None, 200, 200, true},
    {"Tab", Qt::Key_Tab, None, 200, 200, true},
    {"Ctrl+Q", Qt::Key_Q, Ctrl, 200, 200, true},
    {"Shift+4", Qt::Key_Dollar, Shift, 200, 200, true},
    {"Alt+Q", Qt::Key_Q, Alt, 200, 200, true},
    // Modifier keys alone, and combinations of modifiers, do nothing.
    {"Ctrl alone", Qt::Key_Control, Ctrl, 200, 200},
    {"Shift alone", Qt::Key_Shift, Shift, 200, 200},
    {"Alt alone", Qt::Key_Alt, Alt, 200, 200},
    {"Ctrl+Shift+4", Qt::Key_4, Ctrl | Shift, 200, 200},
    {"Ctrl+Left", Qt::Key_Left, Ctrl, 200, 200, true},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of KeyCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// MainWindowTest is already a test fixture, so the parameter comes from the bare interface;
// TestWithParam would bring in a second Test base.
class KeyTableTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};
}  // namespace

TEST_P(KeyTableTest, MovesTheCursorAsTheTableSays)
{
    const KeyCase& c = GetParam();
    open(writeXas("k.XAS", 400));
    // Both ends lie inside the 400 points, so stopping at the drawn range differs from stopping at
    // the data: 9 from 280 would reach 330 and stops at 300, 1 from 120 would reach 70 and stops
    // at 101.
    setUp([](Spectrum& s) {
        s.PlotFirst = 101;
        s.PlotLast = 300;
    });
    w().paintView();
    w().setXAScursor(c.start);
    // The beep has to be expected before the key is sent, as the press is handled at once.
    if (c.beeps) prompter.expectBeep();
    key(c.key, c.modifiers);
    EXPECT_EQ(w().XAScursor(), c.expected) << c.name;
}

// Test names may hold only letters, digits and underscores, so "keypad 7, NumLock off" becomes
// "keypad_7__NumLock_off". Names in the table must still differ after this, as GoogleTest refuses
// duplicates.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest, ::testing::ValuesIn(kKeyCases), [](const auto& c) {
    std::string n = c.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

using MainKeys = MainWindowTest;

TEST_F(MainKeys, NineFivePressesFromTheFirstPointReach251OrTheDrawnEnd)
{
    open(writeXas("k.XAS", 400));
    // Five steps of 50 from point 1 give 51, 101, 151, 201 and 251, all within the 400 points
    // drawn.
    w().setXAScursor(1);
    for (int i = 0; i < 5; ++i) key(Qt::Key_9);
    EXPECT_EQ(w().XAScursor(), 251);

    // Now the fifth step, from 201, would pass the drawn end and stops at 230.
    setUp([](Spectrum& s) { s.PlotLast = 230; });
    w().setXAScursor(1);
    for (int i = 0; i < 5; ++i) key(Qt::Key_9);
    EXPECT_EQ(w().XAScursor(), 230);
}

// F1 is the usage item's shortcut and a key of the view: one press shows one message.
TEST_F(MainKeys, FOneShowsOneUsageWindow)
{
    open(writeXas("k.XAS", 50));
    // Counts only visible windows: a usage window that is hidden but still alive does not matter.
    auto usageWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<UsageWindow*>(w) && w->isVisible()) ++n;
        return n;
    };
    key(Qt::Key_F1);
    EXPECT_EQ(usageWindows(), 1);
    // The usage window may have taken the focus; the second press has to start from the view
    // again.
    activate();
    key(Qt::Key_F1);
    EXPECT_EQ(usageWindows(), 1);
}

// The keys that start commands rather than cursor moves, by what the table gives them to do.
TEST(KeyTable, CommandKeys)
{
    // The action is compared whole, with its amount: Ctrl+Up and Ctrl+Down share the command Nudge
    // and differ only in 1 and -1.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        KeyAction action;
    };
    using C = KeyCommand;
    // Shift with comma or period is listed under both key codes, since the layout decides whether
    // Qt reports the plain or the shifted character. Nothing and Beep are distinct results: Ctrl+O
    // is passed over silently, Alt+G beeps.
    const Case cases[] = {
        {Qt::Key_F1, None, {C::Usage}},
        {Qt::Key_Delete, None, {C::DeletePoint}},
        {Qt::Key_Delete, Pad, {C::DeletePoint}},
        {Qt::Key_R, None, {C::CorrectPoint}},
        {Qt::Key_Return, None, {C::CorrectPoint}},
        {Qt::Key_Enter, Pad, {C::CorrectPoint}},
        {Qt::Key_S, None, {C::UsedRangeStart}},
        {Qt::Key_E, None, {C::UsedRangeEnd}},
        {Qt::Key_PageUp, None, {C::DrawUsedRange}},
        {Qt::Key_PageDown, Pad, {C::DrawDisplayRange}},
        {Qt::Key_A, None, {C::UseAllPoints}},
        {Qt::Key_D, None, {C::EdgeAtCursor}},
        {Qt::Key_M, None, {C::ManualAngle}},
        {Qt::Key_Up, Ctrl, {C::Nudge, 1}},
        {Qt::Key_Down, Ctrl, {C::Nudge, -1}},
        {Qt::Key_R, Ctrl, {C::UndoPoint}},
        {Qt::Key_H, Ctrl, {C::DisplayRangeStart}},
        {Qt::Key_Z, Ctrl, {C::DisplayRangeEnd}},
        {Qt::Key_Comma, Shift, {C::ChiRegionStart}},
        {Qt::Key_Less, Shift, {C::ChiRegionStart}},
        {Qt::Key_Period, Shift, {C::ChiRegionEnd}},
        {Qt::Key_Greater, Shift, {C::ChiRegionEnd}},
        {Qt::Key_O, Ctrl, {C::Nothing}},
        {Qt::Key_X, Ctrl, {C::Nothing}},
        {Qt::Key_C, Ctrl, {C::Nothing}},
        {Qt::Key_F, Alt, {C::Nothing}},
        {Qt::Key_Space, Alt, {C::Nothing}},
        {Qt::Key_G, Alt, {C::Beep}},
        {Qt::Key_Comma, None, {C::Beep}},
    };
    // A failing row does not stop the loop. std::hex stays set on the stream, so the modifiers are
    // printed in hexadecimal as well.
    for (const Case& c : cases)
        EXPECT_EQ(LookUpKey(c.key, c.modifiers), c.action)
            << "key " << std::hex << c.key << " modifiers " << int(c.modifiers);
}
