#pragma once
// The client area of the main window: it shows the window's own surface (the tick numbers and
// axis titles printed around the view) and reports its size changes, on which the window lays
// its controls out.
#include <QWidget>

class PlotSurface;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    // The surface must outlive the widget's painting.
    ClientArea(const PlotSurface& surface, QWidget* parent);

signals:
    void resized(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const PlotSurface& surface_;
};
