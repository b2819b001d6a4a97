#pragma once
// What a key pressed in the spectrum view does, by key code and modifier state. Kept apart from
// the window so the whole table can be checked key by key, and held as one table of entries so
// the usage window lists exactly the keys that act.
#include <QString>
#include <Qt>
#include <vector>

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

// Which modifiers must be held; any other combination of modifiers does nothing.
enum class KeyHeld { None, Control, Shift, Alt };
// Digits tell the keypad from the main keyboard; other keys act the same from both.
enum class KeyPad { Either, Main, Keypad };

struct KeyEntry {
    KeyHeld held;
    int key;
    KeyPad pad;
    KeyAction action;
};
// Every key that does something (or deliberately nothing) in the view; a key not listed beeps.
const std::vector<KeyEntry>& KeyEntries();

// The keypad sets Qt::KeypadModifier: with NumLock on its keys come as digits, with NumLock off
// as Left, Right, Home, End, Page Up and Page Down, which act as those keys do.
KeyAction LookUpKey(int key, Qt::KeyboardModifiers modifiers);

// For the usage window, in Japanese: what an action does, and how a key is written
// ("Ctrl+R", "テンキー7", "←").
QString KeyActionText(const KeyAction& action);
QString KeyName(const KeyEntry& entry);
