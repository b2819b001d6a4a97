#pragma once
// A plot view on screen: it only shows its surface, where the points and the cursor cross are
// drawn, and reports its keys, mouse presses and focus changes to whoever connects. The spectrum
// view of the main window and the EXAFS view are both one of these.
#include <QWidget>

class PlotSurface;

class PlotViewWidget : public QWidget {
    Q_OBJECT
public:
    // The surface must outlive the widget's painting; a frame is drawn when it has a border.
    PlotViewWidget(const PlotSurface& surface, QWidget* parent);

signals:
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // Any mouse button, at the pointer's position in the widget.
    void mousePressed(const QPoint& widgetPos);
    // Focus that a menu only borrows (opened over the view or from the keyboard) is not reported.
    void focusGained();
    void focusLost();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab and Shift+Tab are keys of the view like any other, not a move of the focus.
    bool focusNextPrevChild(bool next) override;

private:
    const PlotSurface& surface_;
};
