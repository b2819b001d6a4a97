#pragma once
// Where windows go on the screen: fixed placement by edge codes, and remembered placement as
// per-mille positions within the free space, kept for the run only.
#include <QPoint>
#include <QRect>
#include <QSize>

// The usable area: W and H of the client area of a maximised window (H with one caption bar
// added), and the full screen size that PlaceForm measures the left and top strips against.
struct UsableArea {
    int width = 0;        // W
    int height = 0;       // H
    int screenWidth = 0;
    int screenHeight = 0;
};

struct FormPlace {
    qint16 VPos = 0;    // per mille of the free height above the window
    qint16 HPos = 0;    // per mille of the free width left of the window
    qint16 Height = 0;
    qint16 Width = 0;   // 0: never filled
};

// Codes: -1 left / top, 0 centre, 1 right / bottom. Returns the window's new top-left corner.
QPoint PlaceForm(const QSize& window, int horizontal, int vertical, const UsableArea& area);
// Fills a record that was never filled with the design size and the given positions.
void InitFormPlace(FormPlace& place, const QSize& designSize, int vPos, int hPos);
QRect RestoreFormPlace(const FormPlace& place, const UsableArea& area);
void SaveFormPlace(const QRect& window, FormPlace& place, const UsableArea& area);
// The first size of a window designed for small screens: its design size grown, in proportion,
// until it takes 60 % of the usable width or height, whichever comes first; never smaller than
// the design.
QSize FairShareOf(const QSize& designSize, const UsableArea& area);
