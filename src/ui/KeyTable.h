#pragma once
// What a key pressed in the spectrum view does, by key code and modifier state. Kept apart from
// the window so the whole table can be checked key by key.
#include <Qt>

enum class KeyCommand {
    Nothing,        // menu shortcuts and menu access keys: the menu does the work
    Beep,           // a key with no meaning here
    MoveBy,         // cursor + step
    MoveToPlotFirst,
    MoveToPlotLast,
    Usage,
    DeletePoint,
    CorrectPoint,
    UndoPoint,
    UsedRangeStart,
    UsedRangeEnd,
    DrawUsedRange,
    DrawDisplayRange,
    UseAllPoints,
    EdgeAtCursor,
    ManualAngle,
    Nudge,          // Ctrl+Up / Ctrl+Down: step is the pixel count
    DisplayRangeStart,
    DisplayRangeEnd,
    ChiRegionStart,
    ChiRegionEnd,
};

struct KeyAction {
    KeyCommand command = KeyCommand::Beep;
    int step = 0;
    bool operator==(const KeyAction&) const = default;
};

// The keypad sets Qt::KeypadModifier: with NumLock on its keys come as digits, with NumLock off
// as Left, Right, Home, End, Page Up and Page Down, which act as those keys do.
KeyAction LookUpKey(int key, Qt::KeyboardModifiers modifiers);
