#pragma once
// Window placement on the real screen: the arithmetic of base/FormPlace applied to widgets,
// within the available geometry of the screen the window is on (the desktop less task bars).
//
// A record holds the window's outer size, frame and caption included, while Qt sizes a window by
// its client area. Restoring and saving take the frame off and put it back through the same rule
// (FrameExtraOf), so a window comes back at the size it was left at however often it is reopened.
#include "base/FormPlace.h"

#include <QSize>

class QWidget;

// The usable area of the window's screen (the primary screen for a window not yet shown), with
// positions measured from its top-left corner.
UsableArea UsableAreaOf(const QWidget* window);
// What the frame and caption add to the client size of a top-level window. Desktops that frame a
// window only once it is on screen report nothing before; the frame last seen on a window of the
// same kind (the same window flags) stands in until then.
QSize FrameExtraOf(QWidget* window);
// The window's outer size: its client size and FrameExtraOf.
QSize OuterSizeOf(QWidget* window);
// Codes -1 left / top, 0 centre, 1 right / bottom, by the window's outer size.
void PlaceWindow(QWidget* window, int horizontal, int vertical);
void RestoreWindowPlace(const FormPlace& place, QWidget* window);
void SaveWindowPlace(QWidget* window, FormPlace& place);
