#pragma once
// A readout of the main window: a bordered label in the window colour that shows its text
// as it is ("&" included) and tells when it is double-clicked.
#include <QLabel>

class Readout : public QLabel {
    Q_OBJECT
public:
    explicit Readout(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
