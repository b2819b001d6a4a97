#pragma once
// The client area of the main window: it shows the window's own surface (the tick numbers and
// axis titles printed around the view) and lays the controls out when its size changes.
#include <QWidget>

class RawXAS;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(RawXAS* window);
    // The main window is going away: no more layout or painting from its state.
    void detach() { window_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    RawXAS* window_;
};
