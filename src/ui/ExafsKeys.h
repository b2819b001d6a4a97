#pragma once
// What a key pressed in the EXAFS view does. The cursor keys, the point edits and F1 act as in
// the spectrum view; the Ctrl letters of the main window's menus are handed to it; the rest are
// range commands of the EXAFS window, by the key code of the classic keyboard interface plus 256
// times the shift state (Shift 1, Ctrl 2, Alt 4).
#include "ui/KeyTable.h"

#include <Qt>

// Range command codes.
inline constexpr int kChiEndUsedRange = 69;       // E
inline constexpr int kChiMarkerStart = 72 + 512;  // Ctrl+H
inline constexpr int kChiMarkerEnd = 90 + 512;    // Ctrl+Z
inline constexpr int kChiShowRegion = 33;         // Page Up
inline constexpr int kChiShowMarkers = 34;        // Page Down
inline constexpr int kChiUseAll = 65;             // A

enum class ChiKey {
    Nothing,  // a modifier pressed alone
    Plot,     // `plot` says what, as in the spectrum view
    ToMain,   // the main window's menu shortcut Ctrl + the key
    Command,  // ChiCommand(`code`)
};

struct ChiKeyAction {
    ChiKey kind = ChiKey::Command;
    KeyAction plot{};
    int code = 0;
    bool operator==(const ChiKeyAction&) const = default;
};

ChiKeyAction LookUpChiKey(int key, Qt::KeyboardModifiers modifiers);

// The classic key code + 256 x shift state of a key; -1 for a key that has none of the range
// commands' codes (so that it beeps).
int ChiCommandCode(int key, Qt::KeyboardModifiers modifiers);

// For the usage window: which commands of the spectrum view's key table act here as well, the
// range commands with their keys, and the letters that go to the main window's menus with Ctrl.
bool ActsInExafsView(KeyCommand command);
struct ChiCommandEntry {
    KeyEntry key;  // the key that gives `code`, written as the key table writes its keys
    int code;
};
const std::vector<ChiCommandEntry>& ChiCommandEntries();
QString ChiCommandText(int code);
const std::vector<int>& MainMenuLetters();
