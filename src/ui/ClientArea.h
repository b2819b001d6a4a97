#pragma once
// The client area of the main window: it shows the window's own surface (the tick numbers and
// axis titles printed around the view) and lays the controls out when its size changes.
#include <QWidget>

class RawXAS;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(RawXAS* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    RawXAS* window_;
};
