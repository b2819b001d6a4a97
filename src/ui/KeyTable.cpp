/*
 * Turns a key press in the view into an action, and puts the same table into words for display.
 * The entries are built once and then only read: LookUpKey searches them by modifier group, key
 * code and, for digits, the side of the keyboard, while KeyActionText and KeyName word an entry's
 * action and key. The small helpers fix an entry's modifier and pad, so that a row states little
 * more than key and effect. A new command needs a row in the table and a text in KeyActionText.
 */
#include "ui/KeyTable.h"

#include <QCoreApplication>

namespace {
// The sign gives the direction: negative steps go left, positive ones right, as StepText words
// them.
KeyAction Move(int step) { return {KeyCommand::MoveBy, step}; }
KeyAction Do(KeyCommand command) { return {command, 0}; }

KeyEntry Plain(int key, KeyAction action) { return {KeyHeld::None, key, KeyPad::Either, action}; }
// A digit bound on both sides of the keyboard needs two entries, since its step differs: 4 moves
// by -1 on the main keys and by -10 on the keypad.
KeyEntry MainDigit(int key, int step) { return {KeyHeld::None, key, KeyPad::Main, Move(step)}; }
// The keypad's 2, 5, 8 and 0 have no entry: they beep.
KeyEntry PadDigit(int key, int step) { return {KeyHeld::None, key, KeyPad::Keypad, Move(step)}; }
KeyEntry Ctrl(int key, KeyAction action) { return {KeyHeld::Control, key, KeyPad::Either, action}; }
KeyEntry Shift(int key, KeyAction action) { return {KeyHeld::Shift, key, KeyPad::Either, action}; }
// Takes no action because Alt combinations belong to the menu; the entry is there only to keep
// LookUpKey from answering with a beep.
KeyEntry Alt(int key) { return {KeyHeld::Alt, key, KeyPad::Either, Do(KeyCommand::Nothing)}; }

std::vector<KeyEntry> BuildEntries()
{
    // On the main keys the step grows with the distance from 5: 4 and 6 move by 1, 3 and 7 by 10,
    // 2 and 8 by 20, 1 and 9 by 50. On the keypad the row decides: 1 and 3 move by 1, 4 and 6 by
    // 10, 7 and 9 by 50.
    std::vector<KeyEntry> e = {
        MainDigit(Qt::Key_4, -1),
        PadDigit(Qt::Key_1, -1),
        Plain(Qt::Key_Left, Move(-1)),
        MainDigit(Qt::Key_6, 1),
        PadDigit(Qt::Key_3, 1),
        Plain(Qt::Key_Right, Move(1)),
        MainDigit(Qt::Key_3, -10),
        PadDigit(Qt::Key_4, -10),
        MainDigit(Qt::Key_7, 10),
        PadDigit(Qt::Key_6, 10),
        MainDigit(Qt::Key_2, -20),
        MainDigit(Qt::Key_8, 20),
        MainDigit(Qt::Key_1, -50),
        PadDigit(Qt::Key_7, -50),
        MainDigit(Qt::Key_9, 50),
        PadDigit(Qt::Key_9, 50),
        Plain(Qt::Key_Home, Do(KeyCommand::MoveToPlotFirst)),
        Plain(Qt::Key_H, Do(KeyCommand::MoveToPlotFirst)),
        Plain(Qt::Key_End, Do(KeyCommand::MoveToPlotLast)),
        Plain(Qt::Key_Z, Do(KeyCommand::MoveToPlotLast)),
        Plain(Qt::Key_F1, Do(KeyCommand::Usage)),
        Plain(Qt::Key_Delete, Do(KeyCommand::DeletePoint)),
        Plain(Qt::Key_R, Do(KeyCommand::CorrectPoint)),
        Plain(Qt::Key_Return, Do(KeyCommand::CorrectPoint)),
        Plain(Qt::Key_Enter, Do(KeyCommand::CorrectPoint)),
        Plain(Qt::Key_S, Do(KeyCommand::UsedRangeStart)),
        Plain(Qt::Key_E, Do(KeyCommand::UsedRangeEnd)),
        Plain(Qt::Key_PageUp, Do(KeyCommand::DrawUsedRange)),
        Plain(Qt::Key_PageDown, Do(KeyCommand::DrawDisplayRange)),
        Plain(Qt::Key_A, Do(KeyCommand::UseAllPoints)),
        Plain(Qt::Key_D, Do(KeyCommand::EdgeAtCursor)),
        Plain(Qt::Key_M, Do(KeyCommand::ManualAngle)),
        // Some platforms report the press of a modifier key before its own modifier is held.
        Plain(Qt::Key_Control, Do(KeyCommand::Nothing)),
        Plain(Qt::Key_Shift, Do(KeyCommand::Nothing)),
        Plain(Qt::Key_Alt, Do(KeyCommand::Nothing)),

        Ctrl(Qt::Key_Up, {KeyCommand::Nudge, 1}),
        Ctrl(Qt::Key_Down, {KeyCommand::Nudge, -1}),
        Ctrl(Qt::Key_R, Do(KeyCommand::UndoPoint)),
        Ctrl(Qt::Key_H, Do(KeyCommand::DisplayRangeStart)),
        Ctrl(Qt::Key_Z, Do(KeyCommand::DisplayRangeEnd)),

        // Shift with the comma key arrives as "<" and with the full stop as ">" on most layouts.
        Shift(Qt::Key_Comma, Do(KeyCommand::ChiRegionStart)),
        Shift(Qt::Key_Less, Do(KeyCommand::ChiRegionStart)),
        Shift(Qt::Key_Period, Do(KeyCommand::ChiRegionEnd)),
        Shift(Qt::Key_Greater, Do(KeyCommand::ChiRegionEnd)),
        Shift(Qt::Key_Shift, Do(KeyCommand::Nothing)),
    };
    // Menu shortcuts with Ctrl, and the menu access keys with Alt.
    for (int key : {Qt::Key_Control, Qt::Key_O, Qt::Key_S, Qt::Key_U, Qt::Key_A, Qt::Key_N, Qt::Key_M,
                    Qt::Key_E, Qt::Key_D, Qt::Key_C, Qt::Key_X})
        e.push_back(Ctrl(key, Do(KeyCommand::Nothing)));
    for (int key : {Qt::Key_Alt, Qt::Key_Space, Qt::Key_F, Qt::Key_E, Qt::Key_D, Qt::Key_V, Qt::Key_H})
        e.push_back(Alt(key));
    return e;
}

// Only digits are told apart by pad. For the keypad's 4, the Main entry fails here and the search
// goes on to the Keypad entry with step -10.
bool PadMatches(KeyPad pad, int key, bool keypad)
{
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (!digit || pad == KeyPad::Either) return true;
    return (pad == KeyPad::Keypad) == keypad;
}

// The context must stay the same as in the QT_TRANSLATE markers, or the translation is not found.
// The default n of -1 means a text without a count.
QString Text(const char* source, int n = -1)
{
    return QCoreApplication::translate("KeyTable", source, nullptr, n);
}

// Qt fills in %n only for a count of zero or more, so a left step is negated: -10 becomes a count
// of 10 with the text for left.
QString StepText(int step)
{
    return step < 0 ? Text(QT_TRANSLATE_N_NOOP("KeyTable", "カーソルを%n点左へ"), -step)
                    : Text(QT_TRANSLATE_N_NOOP("KeyTable", "カーソルを%n点右へ"), step);
}
}  // namespace

const std::vector<KeyEntry>& KeyEntries()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<KeyEntry> entries = BuildEntries();
    return entries;
}

KeyAction LookUpKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Drops the keypad flag, already read above, so that an arrow key from the keypad still counts
    // as pressed without modifiers.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    KeyHeld group;
    // The comparisons are exact: Ctrl+Shift, or Meta alone, fits no group and returns Nothing,
    // silently. An unlisted key within a group, such as Ctrl+Left, beeps instead.
    if (held == Qt::NoModifier) group = KeyHeld::None;
    else if (held == Qt::ControlModifier) group = KeyHeld::Control;
    else if (held == Qt::ShiftModifier) group = KeyHeld::Shift;
    else if (held == Qt::AltModifier) group = KeyHeld::Alt;
    else return Do(KeyCommand::Nothing);
    // The first match wins, so a second entry for the same modifier, key and pad would never be
    // reached.
    for (const KeyEntry& e : KeyEntries())
        if (e.held == group && e.key == key && PadMatches(e.pad, key, keypad)) return e.action;
    return Do(KeyCommand::Beep);
}

QString KeyActionText(const KeyAction& action)
{
    switch (action.command) {
    // An empty text marks an action with nothing to describe.
    case KeyCommand::Nothing: return {};
    case KeyCommand::Beep: return {};
    case KeyCommand::MoveBy: return StepText(action.step);
    case KeyCommand::MoveToPlotFirst:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "カーソルを表示の最初の点へ"));
    case KeyCommand::MoveToPlotLast: return Text(QT_TRANSLATE_NOOP("KeyTable", "カーソルを表示の最後の点へ"));
    case KeyCommand::Usage: return Text(QT_TRANSLATE_NOOP("KeyTable", "この使い方を表示"));
    case KeyCommand::DeletePoint:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "カーソルの点を削除 (灰色で残り、保存されません)"));
    case KeyCommand::CorrectPoint:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "カーソルの点を前後の点から修正"));
    case KeyCommand::UndoPoint: return Text(QT_TRANSLATE_NOOP("KeyTable", "カーソルの点の削除・修正を戻す"));
    case KeyCommand::UsedRangeStart:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "使用範囲の最初をカーソルの点に"));
    case KeyCommand::UsedRangeEnd:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "使用範囲の最後をカーソルの点に"));
    case KeyCommand::DrawUsedRange: return Text(QT_TRANSLATE_NOOP("KeyTable", "使用範囲を表示"));
    case KeyCommand::DrawDisplayRange: return Text(QT_TRANSLATE_NOOP("KeyTable", "表示範囲を表示"));
    case KeyCommand::UseAllPoints: return Text(QT_TRANSLATE_NOOP("KeyTable", "全範囲を使用"));
    case KeyCommand::EdgeAtCursor: return Text(QT_TRANSLATE_NOOP("KeyTable", "吸収端をカーソルの点に"));
    case KeyCommand::ManualAngle: return Text(QT_TRANSLATE_NOOP("KeyTable", "角度修正 (マニュアル)"));
    // Only the sign of the step is read; the wording of one pixel fits the table's steps of 1 and
    // -1.
    case KeyCommand::Nudge:
        return action.step > 0 ? Text(QT_TRANSLATE_NOOP("KeyTable", "カーソルの点のμxを1画素上げる"))
                               : Text(QT_TRANSLATE_NOOP("KeyTable", "カーソルの点のμxを1画素下げる"));
    case KeyCommand::DisplayRangeStart:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "表示範囲の最初をカーソルの点に"));
    case KeyCommand::DisplayRangeEnd:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "表示範囲の最後をカーソルの点に"));
    case KeyCommand::ChiRegionStart:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "EXAFS領域の最初をカーソルの点に"));
    case KeyCommand::ChiRegionEnd:
        return Text(QT_TRANSLATE_NOOP("KeyTable", "EXAFS領域の最後をカーソルの点に"));
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return {};
}

QString KeyName(const KeyEntry& entry)
{
    QString name;
    switch (entry.key) {
    case Qt::Key_Left: name = QStringLiteral("←"); break;
    case Qt::Key_Right: name = QStringLiteral("→"); break;
    case Qt::Key_Up: name = QStringLiteral("↑"); break;
    case Qt::Key_Down: name = QStringLiteral("↓"); break;
    case Qt::Key_Home: name = QStringLiteral("Home"); break;
    case Qt::Key_End: name = QStringLiteral("End"); break;
    case Qt::Key_PageUp: name = QStringLiteral("Page Up"); break;
    case Qt::Key_PageDown: name = QStringLiteral("Page Down"); break;
    case Qt::Key_Delete: name = QStringLiteral("Delete"); break;
    // Both key codes give one name, so two entries can read the same.
    case Qt::Key_Return:
    case Qt::Key_Enter: name = QStringLiteral("Enter"); break;
    case Qt::Key_F1: name = QStringLiteral("F1"); break;
    // The keys as printed on them: Shift with "," arrives as "<", with "." as ">".
    case Qt::Key_Comma:
    case Qt::Key_Less: name = QStringLiteral(","); break;
    case Qt::Key_Period:
    case Qt::Key_Greater: name = QStringLiteral("."); break;
    // Letter and digit codes in Qt equal their character codes, so Qt::Key_R gives "R". A key
    // whose code is no character needs its own case above.
    default: name = QChar(entry.key); break;
    }
    // The pad is added before the modifier, which therefore stands in front of the whole name.
    if (entry.pad == KeyPad::Keypad) name = Text(QT_TRANSLATE_NOOP("KeyTable", "テンキー%1")).arg(name);
    switch (entry.held) {
    case KeyHeld::None: break;
    case KeyHeld::Control: name = QStringLiteral("Ctrl+") + name; break;
    case KeyHeld::Shift: name = QStringLiteral("Shift+") + name; break;
    case KeyHeld::Alt: name = QStringLiteral("Alt+") + name; break;
    }
    return name;
}
