// The layout of the main window when its client area changes size: the view takes the room
// left of and below the fixed margins, the readouts keep to the right edge and the bottom.
#include "ui/RawXAS.h"

#include "ui/Readout.h"
#include "ui/PlotViewWidget.h"

#include <algorithm>

namespace {
// The smallest view: it must keep a client area for its surface however small the window gets.
constexpr int kMinViewSize = 4;
}

void RawXAS::ClientResized(const QSize& client)
{
    if (isMinimized()) return;
    const int clientWidth = client.width();
    const int clientHeight = client.height();
    QRect place = view_->geometry();
    if (plotMargin_ == 0)
        plotMargin_ = clientHeight - place.height();
    else
        place.setHeight(clientHeight > plotMargin_ + 3 ? clientHeight - plotMargin_ : kMinViewSize);
    place.setWidth(std::max(kMinViewSize, clientWidth - place.left()));

    // A resize may arrive while a file is read (a reader's dialog runs the event loop): the flag
    // then stays set for the read.
    const bool wasBusy = viewState_.IsBusy;
    viewState_.IsBusy = true;
    view_->setGeometry(place);
    viewSurface_.setPlace(place.left(), place.top(), place.width(), place.height());
    parentSurface_.resize(clientWidth, clientHeight);

    const int bottomTop = clientHeight - iReadout_->height() + 1;
    iReadout_->move(clientWidth - iReadout_->width(), bottomTop);
    ioReadout_->move(iReadout_->x() - ioReadout_->width(), bottomTop);
    mueReadout_->move(clientWidth - mueReadout_->width(), mueReadout_->y());
    energyReadout_->move(mueReadout_->x() - energyReadout_->width(), energyReadout_->y());
    separatorDark_->resize(std::max(1, clientWidth), 1);
    separatorLight_->resize(std::max(1, clientWidth), 1);
    viewState_.IsBusy = wasBusy;

    if (view_->isVisible()) XAS_Paint();
}
