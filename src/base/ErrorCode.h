#pragma once
#include "base/UiText.h"

// The failure numbers that commands tell apart. Routines report their own failures through the
// Prompter and return false; these numbers say which kind of failure it was where a caller cares.
enum class ErrorCode : int {
    None = 0,
    DiskFull = 61,
    FileInUse = 70,
    DriveNotReady = 71,
    DialogCancelled = 32755,
    BadData = 2000,
};

// The text shown for error 2000, the program's own "this data is broken".
inline constexpr UiText kBadDataText{"ErrorCode", QT_TRANSLATE_NOOP("ErrorCode", "異常なデータです。")};
