#include "ui/ExafsKeys.h"

namespace {
// The spectrum view's commands that the EXAFS view has as well.
bool SharedWithSpectrumView(KeyCommand c)
{
    switch (c) {
    case KeyCommand::MoveBy:
    case KeyCommand::MoveToPlotFirst:
    case KeyCommand::MoveToPlotLast:
    case KeyCommand::Usage:
    case KeyCommand::DeletePoint:
    case KeyCommand::CorrectPoint:
    case KeyCommand::UndoPoint:
    case KeyCommand::Nudge: return true;
    default: return false;
    }
}

bool IsMenuLetter(int key)
{
    switch (key) {
    case Qt::Key_O:
    case Qt::Key_S:
    case Qt::Key_U:
    case Qt::Key_A:
    case Qt::Key_N:
    case Qt::Key_M:
    case Qt::Key_E:
    case Qt::Key_D:
    case Qt::Key_C:
    case Qt::Key_X: return true;
    }
    return false;
}

Qt::KeyboardModifiers Held(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
}  // namespace

int ChiCommandCode(int key, Qt::KeyboardModifiers modifiers)
{
    int code = -1;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) code = key;
    else if (key == Qt::Key_PageUp) code = 33;
    else if (key == Qt::Key_PageDown) code = 34;
    if (code < 0) return -1;
    const int shift = (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) +
                      (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) +
                      (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
    return code + 256 * shift;
}

ChiKeyAction LookUpChiKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt) return {ChiKey::Nothing};
    const KeyAction plot = LookUpKey(key, modifiers);
    if (SharedWithSpectrumView(plot.command)) return {ChiKey::Plot, plot};
    if (Held(modifiers) == Qt::ControlModifier && IsMenuLetter(key)) return {ChiKey::ToMain, {}, key};
    return {ChiKey::Command, {}, ChiCommandCode(key, modifiers)};
}
