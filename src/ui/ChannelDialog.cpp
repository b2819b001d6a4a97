#include "ui/ChannelDialog.h"

#include "ui/InterfaceFont.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

constexpr int kBoxWidth = 1500;     // twips; a caption such as "Ch.12 蛍光" fits
constexpr int kColumnWidth = 1800;  // twips between columns of boxes
constexpr int kBoxesPerColumn = 8;
// The channel frame and the dialog at their narrowest, three columns of boxes, in twips.
constexpr int kFrameLeft = 210;
constexpr int kFrameTop = 990;
constexpr int kFrameWidth = 5760;
constexpr int kFrameHeight = 2805;
constexpr int kDialogWidth = 6180;
constexpr int kDialogHeight = 4005;
// The row of the reference channel under the channel frame.
constexpr int kReferenceTop = kFrameTop + kFrameHeight + 90, kReferenceRow = 480;

QRect PxRect(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

}  // namespace

ChannelDialogMemory& ChannelDialogDefaults()
{
    static ChannelDialogMemory memory;
    return memory;
}

ChannelDialog::ChannelDialog(ChannelDialogMemory& memory, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), memory_(memory)
{
    setObjectName(QStringLiteral("ChannelDialog"));
    setWindowTitle(tr("チャネル選択"));
    setFont(InterfaceFont(QStringLiteral("ＭＳ ゴシック"), 9.75));

    xtalAngle_ = new QGroupBox(tr("角度 "), this);
    xtalAngle_->setObjectName(QStringLiteral("XtalAngle"));
    xtalAngle_->setGeometry(PxRect(210, 150, 4125, 645));
    angleC_ = new QRadioButton(tr("分光器送り(&C)"), xtalAngle_);
    angleC_->setObjectName(QStringLiteral("AngleC"));
    angleC_->setGeometry(PxRect(225, 255, 1650, 240));
    angleO_ = new QRadioButton(tr("エンコーダ読み(&E)"), xtalAngle_);
    angleO_->setObjectName(QStringLiteral("AngleO"));
    angleO_->setGeometry(PxRect(2025, 255, 2010, 240));
    (memory_.UseEncoder ? angleO_ : angleC_)->setChecked(true);

    ichannelFrame_ = new QGroupBox(tr("Iチャネル    "), this);
    ichannelFrame_->setObjectName(QStringLiteral("IchannelFrame"));
    auto* all = new QCheckBox(tr("全チャネル(&A)"), ichannelFrame_);
    all->setObjectName(QStringLiteral("ChList0"));
    all->setGeometry(PxRect(1380, 0, 1665, 240));
    connect(all, &QCheckBox::clicked, this, [this] { channelListClicked(0); });
    chList_ = {all};

    chSelect_ = new QPushButton(tr("選択(&S)"), this);
    chSelect_->setObjectName(QStringLiteral("ChSelect"));
    chSelect_->setGeometry(PxRect(4680, 345, 1275, 345));
    chSelect_->setEnabled(false);
    chSelect_->setAutoDefault(false);
    connect(chSelect_, &QPushButton::clicked, this, [this] { selectClicked(); });

    // A foil measured behind the sample, in a further chamber, calibrates the energy.
    auto* referenceLabel = new QLabel(tr("参照(&R)"), this);
    referenceLabel->setGeometry(PxRect(kFrameLeft, kReferenceTop, 1200, 330));  // room for "Reference"
    reference_ = new QComboBox(this);
    reference_->setObjectName(QStringLiteral("Reference"));
    reference_->setGeometry(PxRect(kFrameLeft + 1200, kReferenceTop, 2400, 330));
    referenceLabel->setBuddy(reference_);

    FitChannelFrame();
}

QPoint ChannelDialog::ChannelBoxPlace(int n)
{
    return {((n - 1) / kBoxesPerColumn) * kColumnWidth + 200, ((n - 1) % kBoxesPerColumn) * 300 + 300};
}

QCheckBox* ChannelDialog::ChList(int index) const
{
    if (index == 0) return chList_[0];
    if (index < firstChannel_ || index >= chList_.size()) return nullptr;
    return chList_[index];
}

void ChannelDialog::SetChannels(const ChannelSetup& setup)
{
    for (int n = 1; n < chList_.size(); ++n) delete chList_[n];
    chList_.resize(1);
    setup_ = setup;
    firstChannel_ = setup.firstChannel;
    lastChannel_ = 0;
    chosenCode_ = 0;
    choice_.reset();
    setWindowTitle(setup.caption.isEmpty() ? tr("チャネル選択") : setup.caption);
    xtalAngle_->setEnabled(setup.offerEncoder);

    reference_->clear();
    reference_->addItem(tr("なし"), 0);
    for (const ChannelEntry& c : setup.channels)
        if (c.number != setup.ioChannel && c.code != 0) reference_->addItem(c.caption, c.number);

    int lastICode = 0;
    chList_.resize(std::max(1, setup.lastChannel + 1), nullptr);
    for (const ChannelEntry& c : setup.channels) {
        if (c.number < 1 || c.number > setup.lastChannel) continue;
        auto* box = new QCheckBox(c.caption, ichannelFrame_);
        box->setObjectName(QStringLiteral("ChList%1").arg(c.number));
        if (IsIChannelCode(c.code)) {
            box->setEnabled(true);
            box->setCheckState(Qt::Unchecked);
            lastICode = c.code;
        } else {
            // Io and unknown channels are shown grayed; unknown ones not at all.
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
            box->setEnabled(false);
            box->setVisible(c.code == ChannelIo);
        }
        const int number = c.number;
        connect(box, &QCheckBox::clicked, this, [this, number] { channelListClicked(number); });
        chList_[c.number] = box;
    }

    // All channels at once only when every I channel has one code, and only when there is one.
    bool sameCode = lastICode != 0;
    for (int n = firstChannel_; n < chList_.size(); ++n)
        if (chList_[n] && chList_[n]->isEnabled() && CodeOf(n) != lastICode) sameCode = false;
    chList_[0]->setEnabled(sameCode);
    chList_[0]->setChecked(false);
    chSelect_->setEnabled(false);
    PlaceChannelBoxes();
    FitChannelFrame();
    lastChannel_ = setup.lastChannel;
}

// The design's boxes hold the Japanese captions; a longer caption (English "Ch.12 fluorescence")
// widens every box, and the columns move apart by as much.
void ChannelDialog::PlaceChannelBoxes()
{
    int needed = 0;  // the unknown channels, never shown, need no room
    for (int n = 1; n < chList_.size(); ++n)
        if (chList_[n] && chList_[n]->isVisibleTo(this))
            needed = std::max(needed, chList_[n]->sizeHint().width() * kTwipsPerPixel);
    widening_ = std::max(0, needed - kBoxWidth);
    for (int n = 1; n < chList_.size(); ++n) {
        if (!chList_[n]) continue;
        const QPoint at = ChannelBoxPlace(n);
        const int column = (n - 1) / kBoxesPerColumn;
        chList_[n]->setGeometry(PxRect(at.x() + column * widening_, at.y(), kBoxWidth + widening_, 240));
    }
}

// More than three columns of boxes, or wider ones, widen the frame and the dialog with it.
void ChannelDialog::FitChannelFrame()
{
    const int columns = setup_.lastChannel > 0 ? (setup_.lastChannel - 1) / kBoxesPerColumn + 1 : 1;
    const int frameWidth = std::max(kFrameWidth, columns * (kColumnWidth + widening_) + 200);
    ichannelFrame_->setGeometry(PxRect(kFrameLeft, kFrameTop, frameWidth, kFrameHeight));
    setFixedSize(Px(std::max(kDialogWidth, kFrameLeft + frameWidth + kFrameLeft)),
                 Px(kDialogHeight + kReferenceRow));
}

bool ChannelDialog::IsGrayed(int n) const
{
    return chList_[n] && chList_[n]->checkState() == Qt::PartiallyChecked;
}

int ChannelDialog::CodeOf(int n) const
{
    const ChannelEntry* e = setup_.entry(n);
    return e ? e->code : 0;
}

void ChannelDialog::channelListClicked(int index)
{
    if (lastChannel_ == 0) return;
    if (index >= 1) {
        if (chosenCode_ == 0) {
            // The first box checked decides the measurement mode that may be summed.
            chSelect_->setEnabled(true);
            chosenCode_ = CodeOf(index);
            for (int n = firstChannel_; n <= lastChannel_; ++n)
                if (chList_[n] && !IsGrayed(n)) chList_[n]->setEnabled(CodeOf(n) == chosenCode_);
            return;
        }
        for (int n = firstChannel_; n <= lastChannel_; ++n)
            if (chList_[n] && chList_[n]->isEnabled() && chList_[n]->isChecked()) return;
        chSelect_->setEnabled(false);
        for (int n = firstChannel_; n <= lastChannel_; ++n)
            if (chList_[n] && !IsGrayed(n)) chList_[n]->setEnabled(true);
        chosenCode_ = 0;
        return;
    }
    const bool all = chList_[0]->isChecked();
    chSelect_->setEnabled(all || chosenCode_ != 0);
    for (int n = firstChannel_; n <= lastChannel_; ++n)
        if (chList_[n]) chList_[n]->setEnabled(!all && !IsGrayed(n));
}

QVector<int> ChannelDialog::ChannelsAsChecked() const
{
    const bool all = chList_[0]->isChecked();
    QVector<int> list;
    for (int n = firstChannel_; n <= lastChannel_; ++n) {
        if (!chList_[n] || IsGrayed(n)) continue;
        if (all || chList_[n]->isChecked()) list.push_back(n);
    }
    return list;
}

void ChannelDialog::selectClicked()
{
    // The list is taken once, here: what is confirmed is what the reader gets. The reference
    // channel is not summed into I, even when all channels are chosen.
    const int reference = reference_->currentData().toInt();
    QVector<int> list = ChannelsAsChecked();
    list.removeAll(reference);
    if (list.isEmpty()) {
        chSelect_->setEnabled(false);
        return;
    }
    ChannelChoice choice;
    choice.ioChannel = setup_.ioChannel;
    choice.iChannels = list;
    choice.modeCode = CodeOf(list.front());
    choice.useEncoder = setup_.offerEncoder && angleO_->isChecked();
    choice.refChannel = reference;
    choice_ = choice;
    chSelect_->setEnabled(false);
    accept();
}

void ChannelDialog::done(int result)
{
    if (!choice_) return;  // only a confirmed choice ends the dialog
    memory_.UseEncoder = angleO_->isChecked();
    SaveWindowPlace(this, memory_.place);
    QDialog::done(result);
}

void ChannelDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (placed_) return;
    placed_ = true;
    const QSize outer = OuterSizeOf(this);
    InitFormPlace(memory_.place, outer, 500, 500);
    FormPlace now = memory_.place;  // the size is fixed: a wider channel frame makes it larger
    now.Width = qint16(outer.width());
    now.Height = qint16(outer.height());
    RestoreWindowPlace(now, this);
}

void ChannelDialog::closeEvent(QCloseEvent* event)
{
    if (!choice_) event->ignore();
    else QDialog::closeEvent(event);
}

void ChannelDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) return;  // not closable without a choice
    QDialog::keyPressEvent(event);
}

std::optional<ChannelChoice> RunChannelDialog(QWidget* parent, const ChannelSetup& setup)
{
    ChannelDialog dialog(ChannelDialogDefaults(), parent);
    dialog.SetChannels(setup);
    dialog.setModal(true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}
