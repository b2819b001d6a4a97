#pragma once
// The coupling of the main window and its EXAFS window. Each window says what happened by its
// signals and neither includes the other; this one place connects them, and opens the EXAFS
// window when the main window asks for it.
class RawXAS;
class RoughChi;

// Called once by the main window as it is built; the link lives as long as the window.
void AttachExafsWindow(RawXAS& main);
// The EXAFS window while it is open, for tests; null otherwise.
RoughChi* ExafsWindowOf(const RawXAS& main);
