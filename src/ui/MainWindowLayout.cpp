// The layout of the main window when its client area changes size: the view takes the room
// left of and below the fixed margins, the readouts keep to the right edge and the bottom.
#include "ui/MainWindow.h"

#include "ui/PlotViewWidget.h"
#include "ui/Readout.h"
#include "ui/Twips.h"

#include <QFontMetrics>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {
// The smallest view: it must keep a client area for its surface however small the window gets.
constexpr int kMinViewSize = 4;
// The view's left edge at design; it moves right only when the y texts need more room.
constexpr int kDesignViewLeft = Px(690);
// Pixels kept between a text and the window's edge or the tool strip. The italic title leans
// out to the left of where it is printed, by about a pixel at its size.
constexpr int kTextGap = 2;

// The widest texts the readouts show: seven significant digits, the angle with its degree sign.
const QString kWidestEnergy = QStringLiteral(" E = 88888.88 eV");
const QString kWidestAngle = QStringLiteral(" \u03B8 = 88.88888\u00B0");
const QString kWidestMue = QStringLiteral(" \u00B5x = -0.8888888");
const QString kWidestIo = QStringLiteral(" Io = 8888888 cps");
const QString kWidestI = QStringLiteral(" I = 8888888 cps");

// The width a readout needs for `widest` in its present font: the label's indent (half an x)
// inside its frame on both sides, and never less than its design width.
int FittedWidth(const Readout* readout, int designWidth, const QString& widest)
{
    const QFontMetrics metrics(readout->font());
    const int pad = metrics.horizontalAdvance(u'x') / 2 + readout->frameWidth();
    return std::max(designWidth, metrics.horizontalAdvance(widest) + 2 * pad);
}
}  // namespace

void MainWindow::ClientResized(const QSize& client)
{
    if (isMinimized()) return;
    const int clientWidth = client.width();
    const int clientHeight = client.height();
    QRect place = view_->geometry();
    if (plotMargin_ == 0) plotMargin_ = clientHeight - place.height();
    else place.setHeight(clientHeight > plotMargin_ + 3 ? clientHeight - plotMargin_ : kMinViewSize);
    place.setWidth(std::max(kMinViewSize, clientWidth - place.left()));

    // A resize may arrive while a file is read (a reader's dialog runs the event loop): the flag
    // then stays set for the read.
    const bool wasBusy = viewState_.IsBusy;
    viewState_.IsBusy = true;
    view_->setGeometry(place);
    viewSurface_.setPlace(place.left(), place.top(), place.width(), place.height());
    parentSurface_.resize(clientWidth, clientHeight);

    PlaceReadouts(clientWidth, clientHeight);
    separatorDark_->resize(std::max(1, clientWidth), 1);
    separatorLight_->resize(std::max(1, clientWidth), 1);
    viewState_.IsBusy = wasBusy;

    if (view_->isVisible()) paintView();
}

void MainWindow::PlaceReadouts(int clientWidth, int clientHeight)
{
    energyReadout_->resize(
        FittedWidth(energyReadout_, Px(1560), angleDisplay() ? kWidestAngle : kWidestEnergy),
        energyReadout_->height());
    mueReadout_->resize(FittedWidth(mueReadout_, Px(1770), kWidestMue), mueReadout_->height());
    ioReadout_->resize(FittedWidth(ioReadout_, Px(1620), kWidestIo), ioReadout_->height());
    iReadout_->resize(FittedWidth(iReadout_, Px(1575), kWidestI), iReadout_->height());

    const int bottomTop = clientHeight - iReadout_->height() + 1;
    iReadout_->move(clientWidth - iReadout_->width(), bottomTop);
    ioReadout_->move(iReadout_->x() - ioReadout_->width(), bottomTop);
    mueReadout_->move(clientWidth - mueReadout_->width(), mueReadout_->y());
    energyReadout_->move(mueReadout_->x() - energyReadout_->width(), energyReadout_->y());
}

bool MainWindow::FitViewToAxisTexts()
{
    const YAxisTexts texts = MeasureSpectrumYTexts(parentSurface_, viewState_);
    const int stripRight = exafsButton_->geometry().right() + 1;
    const int stripBottom = saveButton_->geometry().bottom() + 1;
    // The numbers run from the top of the view down, beside the tool strip: they end 0.7 left of
    // the view and must start right of the strip. The title stands 3 left of the widest number,
    // vertically centred on the view, inside the window and clear of the strip where it is
    // as high as the strip.
    const double widest = texts.widestNumber;
    double left = kDesignViewLeft;
    if (widest > 0) left = std::max(left, stripRight + kTextGap + widest + 0.7);
    if (texts.title > 0) {
        const double room = double(texts.title) + 3 + widest;
        const double titleTop = view_->y() + (view_->height() - double(texts.numberHeight)) / 2;
        left = std::max(left, (titleTop < stripBottom ? stripRight : 0) + kTextGap + room);
    }
    const int fitted = int(std::ceil(left));
    if (fitted == view_->x()) return false;

    const bool wasBusy = viewState_.IsBusy;
    viewState_.IsBusy = true;
    QRect place = view_->geometry();
    place.moveLeft(fitted);
    place.setWidth(std::max(kMinViewSize, clientArea()->width() - fitted));
    view_->setGeometry(place);
    viewSurface_.setPlace(place.left(), place.top(), place.width(), place.height());
    viewState_.IsBusy = wasBusy;
    return true;
}
