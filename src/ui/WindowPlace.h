#pragma once
// Window placement on the real screen: the arithmetic of base/FormPlace applied to widgets,
// within the available geometry of the screen the window is on (the desktop less task bars).
#include "base/FormPlace.h"

class QWidget;

// The usable area of the window's screen (the primary screen for a window not yet shown), with
// positions measured from its top-left corner.
UsableArea UsableAreaOf(const QWidget* window);
// Codes -1 left / top, 0 centre, 1 right / bottom, by the window's outer size.
void PlaceWindow(QWidget* window, int horizontal, int vertical);
void RestoreWindowPlace(const FormPlace& place, QWidget* window);
void SaveWindowPlace(const QWidget* window, FormPlace& place);
