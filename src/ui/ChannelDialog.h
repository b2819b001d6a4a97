#pragma once
// The channel dialog ("SelectChannel" form) of a multi-channel Photon Factory file: which I
// channels are summed into I, and whether the angles are the monochromator's drive or its encoder
// readings. It cannot be closed by the person: only the confirming button ends it, and only with at
// least one channel.
#include "base/ChannelChoice.h"
#include "base/FormPlace.h"

#include <QDialog>
#include <QVector>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// What the dialog keeps between openings for the rest of the run.
struct ChannelDialogMemory {
    bool UseEncoder = false;  // the angle option as it stood when the dialog last closed
    FormPlace place;
};
ChannelDialogMemory& ChannelDialogDefaults();

class ChannelDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChannelDialog(ChannelDialogMemory& memory, QWidget* parent = nullptr);

    // One check box per channel of the setup; nothing is checked and the button is disabled.
    void SetChannels(const ChannelSetup& setup);
    // The choice frozen by the confirming press; no value before it.
    const std::optional<ChannelChoice>& Choice() const { return choice_; }

    QCheckBox* ChList(int index) const;  // 0: the all-channels box; none for other channels
    QPushButton* ChSelect() const { return chSelect_; }
    QRadioButton* AngleC() const { return angleC_; }
    QRadioButton* AngleO() const { return angleO_; }
    // 参照: なし, or a channel other than Io whose foil calibrates the energy.
    QComboBox* Reference() const { return reference_; }

    // Top-left corner of a channel's box in the channel frame, in twips.
    static QPoint ChannelBoxPlace(int channel);

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void channelListClicked(int index);
    void selectClicked();
    bool IsGrayed(int channel) const;
    int CodeOf(int channel) const;
    QVector<int> ChannelsAsChecked() const;
    void PlaceChannelBoxes();
    void FitChannelFrame();

    ChannelDialogMemory& memory_;
    QGroupBox* xtalAngle_ = nullptr;
    QRadioButton* angleC_ = nullptr;
    QRadioButton* angleO_ = nullptr;
    QGroupBox* ichannelFrame_ = nullptr;
    QPushButton* chSelect_ = nullptr;
    QComboBox* reference_ = nullptr;
    QVector<QCheckBox*> chList_;  // index 0 and firstChannel_..lastChannel_
    ChannelSetup setup_;
    int firstChannel_ = 0;
    int lastChannel_ = 0;  // 0: no channels set up
    int chosenCode_ = 0;   // code of the I channels being checked; 0 when none
    int widening_ = 0;     // twips added to each box, and so to each column, for its caption
    std::optional<ChannelChoice> choice_;
    bool placed_ = false;
};

// The dialog run modally over `parent` for the channel question of a read; the Qt prompter's
// answer to chooseChannels.
std::optional<ChannelChoice> RunChannelDialog(QWidget* parent, const ChannelSetup& setup);
