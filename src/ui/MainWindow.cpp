// The main window's construction, its window events and the painting of the view.
#include "ui/MainWindow.h"

#include "ui/ClientArea.h"
#include "ui/PlotViewWidget.h"
#include "ui/RangePanel.h"
#include "ui/Readout.h"
#include "ui/SplashWindow.h"
#include "ui/Twips.h"
#include "ui/UsageWindow.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace {
// The client area at design: 8880 x 5310 twips, the view within it at 690, 375, 8190 x 4485.
constexpr int kClientWidth = Px(8880);
constexpr int kClientHeight = Px(5310);
constexpr int kViewLeft = Px(690);
constexpr int kViewTop = Px(375);
constexpr int kViewWidth = Px(8190);
constexpr int kViewHeight = Px(4485);

Readout* MakeReadout(QWidget* parent, int left, int topTwips, int widthTwips, int heightTwips,
                     const QColor& textColour = QColor())
{
    auto* readout = new Readout(parent);
    readout->setGeometry(left, Px(topTwips), Px(widthTwips), Px(heightTwips));
    if (textColour.isValid()) {
        QPalette p = readout->palette();
        p.setColor(QPalette::WindowText, textColour);
        readout->setPalette(p);
    }
    return readout;
}

QWidget* SeparatorLine(QWidget* parent, QPalette::ColorRole role, int y)
{
    auto* line = new QWidget(parent);
    line->setBackgroundRole(role);
    line->setAutoFillBackground(true);
    line->setGeometry(0, y, kClientWidth, 1);
    return line;
}
}  // namespace

MainWindow::MainWindow(SpectrumDocument& document, FileDialogState& dialogs, Prompter& prompter,
                       QWidget* parent)
    : QMainWindow(parent), doc_(document), spectrum_(document.spectrum()), dialogs_(dialogs),
      prompter_(prompter)
{
    ShowCaption();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    setFont(font);

    client_ = new ClientArea(parentSurface_, this);
    setCentralWidget(client_);
    connect(client_, &ClientArea::resized, this, &MainWindow::ClientResized);
    BuildMenus();
    BuildToolStrip();
    BuildControls();
    ConnectCommands();
    FollowDocument();

    // The layout of the design size comes first: it fixes the margin kept around the view.
    ClientResized(QSize(kClientWidth, kClientHeight));
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

// The children outlive this window's own members: what they report while they go (the focus
// leaving the view) finds no one to tell.
MainWindow::~MainWindow()
{
    view_->disconnect(this);
    client_->disconnect(this);
    doc_.disconnect(this);
}

QWidget* MainWindow::clientArea() const { return client_; }

// The file's title is data and stays as it is; the program's name follows the language.
void MainWindow::ShowCaption()
{
    setWindowTitle(fileTitle_.isEmpty() ? kMainCaption.text()
                                        : fileTitle_ + QStringLiteral(" - ") + kMainCaption);
}

void MainWindow::BuildControls()
{
    separatorDark_ = SeparatorLine(client_, QPalette::Dark, 0);
    separatorLight_ = SeparatorLine(client_, QPalette::Light, Px(15));

    view_ = new PlotViewWidget(viewSurface_, client_);
    connect(view_, &PlotViewWidget::keyPressed, this, &MainWindow::viewKeyPressed);
    connect(view_, &PlotViewWidget::mousePressed, this, &MainWindow::viewMousePressed);
    connect(view_, &PlotViewWidget::focusGained, this, &MainWindow::viewFocusIn);
    connect(view_, &PlotViewWidget::focusLost, this, &MainWindow::viewFocusOut);
    view_->setGeometry(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    viewSurface_.setPlace(kViewLeft, kViewTop, kViewWidth, kViewHeight);
    viewSurface_.setBackColor(ViewBackColor);
    viewSurface_.setForeColor(ViewForeColor);
    viewSurface_.clear();
    parentSurface_.resize(kClientWidth, kClientHeight);
    parentSurface_.setBackColor(ToVbColor(palette().color(QPalette::Window).rgb()));
    parentSurface_.setForeColor(ToVbColor(palette().color(QPalette::WindowText).rgb()));
    parentSurface_.clear();

    energyReadout_ = MakeReadout(client_, 0, 45, 1560, 315);
    energyReadout_->setText(QStringLiteral(" E = 12345.67 eV"));
    mueReadout_ = MakeReadout(client_, 0, 45, 1770, 315);
    ioReadout_ = MakeReadout(client_, 0, 0, 1620, 270, VbColor(IoPointColor));
    iReadout_ = MakeReadout(client_, 0, 0, 1575, 270, VbColor(IPointColor));
    connect(energyReadout_, &Readout::doubleClicked, menus_.viewAngle, &QAction::toggle);
}

void MainWindow::paintView()
{
    if (viewState_.IsBusy) return;  // a paint asked for meanwhile is dropped, not queued
    cross_.forget();                // the cross goes with the old picture
    paintedFirst_ = spectrum_.PlotFirst;
    paintedLast_ = spectrum_.PlotLast;
    const auto redrawCursor = [this] { RedrawCursor(); };
    if (!PaintSpectrum(viewSurface_, parentSurface_, spectrum_, viewState_, redrawCursor)) return;
    // New tick numbers may want another room left of the view: then paint on the new place.
    if (FitViewToAxisTexts()) {
        cross_.forget();
        PaintSpectrum(viewSurface_, parentSurface_, spectrum_, viewState_, redrawCursor);
    }
    view_->update();
    client_->update();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (AskSaveChanges() == SaveAnswer::Stay) {
        event->ignore();
        return;
    }
    event->accept();
    if (rangePanel_) rangePanel_->CloseForGood();
    emit unloaded();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) active_ = isActiveWindow();
    if (event->type() == QEvent::LanguageChange) {
        RetranslateMenus();
        ShowCaption();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::ShowUsage() { UsageWindow::showFor(this, menuBar()); }

void MainWindow::ShowVersion()
{
    SplashWindow version(this);
    version.exec();
}
