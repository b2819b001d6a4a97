// The EXAFS window: its controls, its layout on resizing, its placement for the run, its window
// states, and what it follows of the document.
#include "ui/ExafsWindow.h"

#include "plot/XasView.h"
#include "ui/ClientArea.h"
#include "ui/PlotViewWidget.h"
#include "ui/Readout.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QCloseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
FormPlace gPlace;  // for the run
const QSize kDesignSize(Px(7800), Px(4800));
constexpr int kPlotLeft = Px(1350);  // room for the k^3 chi title beside the tick numbers
constexpr int kPlotTop = Px(375);
constexpr int kPlotBottomMargin = Px(450);  // tick numbers and the k title
constexpr int kButtonSize = Px(345);
constexpr int kReadoutTop = Px(45);
constexpr int kReadoutHeight = Px(315);
// The smallest plot: it must keep a surface however small the window gets.
constexpr int kMinPlotSize = 4;

Readout* MakeReadout(QWidget* parent, int widthTwips, const QString& text)
{
    auto* readout = new Readout(parent);
    readout->setGeometry(0, kReadoutTop, Px(widthTwips), kReadoutHeight);
    readout->setText(text);
    return readout;
}
}  // namespace

ExafsWindow::ExafsWindow(SpectrumDocument& document, Prompter& prompter, QWidget* owner)
    : QWidget(owner, Qt::Window), doc_(document), spectrum_(document.spectrum()), prompter_(prompter)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kRoughChiCaption);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    setFont(font);

    client_ = new ClientArea(parentSurface_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client_);
    BuildControls();
    connect(client_, &ClientArea::resized, this, &ExafsWindow::ClientResized);
    FollowDocument();

    // The design layout fixes the gap kept above and below the plot.
    resize(kDesignSize);
    ClientResized(kDesignSize);
    InitFormPlace(gPlace, kDesignSize, 1000, 1000);  // bottom right at first
    RestoreWindowPlace(gPlace, this);
    active_ = true;
}

// The children outlive this window's own members: what they report while they go (the focus
// leaving the plot) finds no one to tell.
ExafsWindow::~ExafsWindow()
{
    plot_->disconnect(this);
    client_->disconnect(this);
    doc_.disconnect(this);
}

void ExafsWindow::FollowDocument()
{
    connect(&doc_, &SpectrumDocument::aboutToChangePoint, this, &ExafsWindow::ErasePointBeforeChange);
    connect(&doc_, &SpectrumDocument::pointChanged, this, &ExafsWindow::DrawChangedPoint);
    connect(&doc_, &SpectrumDocument::chiRecomputed, this, &ExafsWindow::ChiRecomputed);
    connect(&doc_, &SpectrumDocument::spectrumReplaced, this, &ExafsWindow::ChiRecomputed);
    connect(&doc_, &SpectrumDocument::cursorMoved, this, &ExafsWindow::ShowCursor);
}

void ExafsWindow::BuildControls()
{
    closeMe_ = new QToolButton(client_);
    closeMe_->setGeometry(0, Px(30), kButtonSize, kButtonSize);
    closeMe_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeMe_->setFocusPolicy(Qt::NoFocus);
    connect(closeMe_, &QToolButton::clicked, this, &QWidget::close);
    printChi_ = new QToolButton(client_);  // no printing: the button stays hidden
    printChi_->setGeometry(kButtonSize, Px(30), kButtonSize, kButtonSize);
    printChi_->hide();

    currWaveNo_ = MakeReadout(client_, 2100, QStringLiteral(" k = 1.234567E-89 /\u00C5"));
    currChi_ = MakeReadout(client_, 2400, QStringLiteral(" k^3\u03C7 = -1.234567E-89"));
    QFont chiFont(QStringLiteral("ＭＳ Ｐゴシック"));
    chiFont.setPointSizeF(9);
    currChi_->setFont(chiFont);

    plot_ = new PlotViewWidget(plotSurface_, client_);
    connect(plot_, &PlotViewWidget::keyPressed, this, &ExafsWindow::plotKeyPressed);
    connect(plot_, &PlotViewWidget::mousePressed, this, &ExafsWindow::plotMousePressed);
    connect(plot_, &PlotViewWidget::focusGained, this, &ExafsWindow::plotFocusIn);
    connect(plot_, &PlotViewWidget::focusLost, this, &ExafsWindow::plotFocusOut);
    const int plotHeight = kDesignSize.height() - kPlotTop - kPlotBottomMargin;
    plot_->setGeometry(kPlotLeft, kPlotTop, kDesignSize.width() - kPlotLeft, plotHeight);
    plotSurface_.setBackColor(ViewBackColor);
    plotSurface_.setForeColor(ViewForeColor);
    plotSurface_.setFont(QStringLiteral("ＭＳ ゴシック"), 11.25f);
}

void ExafsWindow::ClientResized(const QSize& client)
{
    if (isMinimized()) return;
    QRect place = plot_->geometry();
    if (layoutGap_ == 0) layoutGap_ = client.height() - place.height();
    else place.setHeight(std::max(kMinPlotSize, client.height() - layoutGap_));
    place.setWidth(std::max(kMinPlotSize, client.width() - place.left()));
    plot_->setGeometry(place);
    plotSurface_.setPlace(place.left(), place.top(), place.width(), place.height());
    parentSurface_.resize(client.width(), client.height());
    currChi_->move(client.width() - currChi_->width(), kReadoutTop);
    currWaveNo_->move(currChi_->x() - currWaveNo_->width(), kReadoutTop);
    if (isVisible()) paintPlot();
}

// Back on screen after being minimised: the document kept chi up to date meanwhile, so the plot
// is drawn anew on the values as they are now.
void ExafsWindow::Displayed()
{
    viewState_.NeedRescale = true;
    paintPlot();
}

void ExafsWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        active_ = isActiveWindow();
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (!isMinimized() && change->oldState().testFlag(Qt::WindowMinimized)) Displayed();
    } else if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(kRoughChiCaption);
    }
    QWidget::changeEvent(event);
}

void ExafsWindow::closeEvent(QCloseEvent* event)
{
    SaveWindowPlace(this, gPlace);
    doc_.hideExafs();
    QWidget::closeEvent(event);
}
