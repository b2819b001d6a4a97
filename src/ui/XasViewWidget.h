#pragma once
// The spectrum view on screen. It only shows the view's surface, where every point and the
// cursor cross are drawn, and hands its key, mouse and focus events to the main window.
#include <QWidget>

class RawXAS;

class XasViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit XasViewWidget(RawXAS* window, QWidget* parent);
    // The main window is going away: events that come while its children are torn down (the
    // focus leaving the view) find nothing to tell.
    void detach() { window_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab and Shift+Tab are keys of the view like any other, not a move of the focus.
    bool focusNextPrevChild(bool next) override;

private:
    RawXAS* window_;
};
