/*
 * Sorts a key press in the EXAFS view into one of four outcomes and supplies the tables a usage
 * list needs. LookUpChiKey asks the spectrum view's key table first, then the main menu letters,
 * and turns what is left into a numeric range command through ChiCommandCode. The entry and text
 * tables describe those same codes, so a changed code or key must be changed in each of them.
 */
#include "ui/ExafsKeys.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
bool IsMenuLetter(int key)
{
    const std::vector<int>& letters = MainMenuLetters();
    return std::find(letters.begin(), letters.end(), key) != letters.end();
}

// Drops the keypad flag, which Qt reports among the modifiers, so that the test for Ctrl alone can
// compare for equality.
Qt::KeyboardModifiers Held(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
}  // namespace

int ChiCommandCode(int key, Qt::KeyboardModifiers modifiers)
{
    int code = -1;
    // Qt's values for letters and digits equal their ASCII codes; those for the page keys do not,
    // so they are mapped.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) code = key;
    else if (key == Qt::Key_PageUp) code = 33;
    else if (key == Qt::Key_PageDown) code = 34;
    if (code < 0) return -1;
    const int shift = (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) +
                      (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) +
                      (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
    // Ctrl+H gives 72 + 256 * 2 = 584, which is kChiMarkerStart.
    return code + 256 * shift;
}

ChiKeyAction LookUpChiKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt) return {ChiKey::Nothing};
    const KeyAction plot = LookUpKey(key, modifiers);
    if (ActsInExafsView(plot.command)) return {ChiKey::Plot, plot};
    // Ctrl must be held alone: Ctrl+E goes to the main window, while plain E becomes range command
    // 69.
    if (Held(modifiers) == Qt::ControlModifier && IsMenuLetter(key)) return {ChiKey::ToMain, {}, key};
    return {ChiKey::Command, {}, ChiCommandCode(key, modifiers)};
}

// The spectrum view's commands that the EXAFS view has as well.
bool ActsInExafsView(KeyCommand command)
{
    switch (command) {
    case KeyCommand::MoveBy:
    case KeyCommand::MoveToPlotFirst:
    case KeyCommand::MoveToPlotLast:
    case KeyCommand::Usage:
    case KeyCommand::DeletePoint:
    case KeyCommand::CorrectPoint:
    case KeyCommand::UndoPoint:
    case KeyCommand::Nudge: return true;
    // A command not listed above falls through to the menu letters and range codes.
    default: return false;
    }
}

const std::vector<ChiCommandEntry>& ChiCommandEntries()
{
    static const std::vector<ChiCommandEntry> entries = {
        {{KeyHeld::None, Qt::Key_E, KeyPad::Either, {}}, kChiEndUsedRange},
        {{KeyHeld::Control, Qt::Key_H, KeyPad::Either, {}}, kChiMarkerStart},
        {{KeyHeld::Control, Qt::Key_Z, KeyPad::Either, {}}, kChiMarkerEnd},
        {{KeyHeld::None, Qt::Key_PageUp, KeyPad::Either, {}}, kChiShowRegion},
        {{KeyHeld::None, Qt::Key_PageDown, KeyPad::Either, {}}, kChiShowMarkers},
        {{KeyHeld::None, Qt::Key_A, KeyPad::Either, {}}, kChiUseAll},
    };
    return entries;
}

QString ChiCommandText(int code)
{
    switch (code) {
    case kChiEndUsedRange: return QCoreApplication::translate("ExafsKeys", "使用範囲の最後をカーソルの点に");
    case kChiMarkerStart: return QCoreApplication::translate("ExafsKeys", "拡大の始めの印をカーソルの点に");
    case kChiMarkerEnd: return QCoreApplication::translate("ExafsKeys", "拡大の終わりの印をカーソルの点に");
    case kChiShowRegion: return QCoreApplication::translate("ExafsKeys", "EXAFS領域全体を表示");
    case kChiShowMarkers: return QCoreApplication::translate("ExafsKeys", "印の間を拡大して表示");
    case kChiUseAll: return QCoreApplication::translate("ExafsKeys", "全範囲を使用");
    }
    return {};
}

// H and Z must stay out, or Ctrl+H and Ctrl+Z would go to the main window instead of setting the
// markers.
const std::vector<int>& MainMenuLetters()
{
    static const std::vector<int> letters = {Qt::Key_O, Qt::Key_S, Qt::Key_U, Qt::Key_A, Qt::Key_N,
                                             Qt::Key_M, Qt::Key_E, Qt::Key_D, Qt::Key_C, Qt::Key_X};
    return letters;
}
