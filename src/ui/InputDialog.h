#pragma once
// The small modal dialog that asks for one value a data file does not carry: a crystal or
// instrument name, a tube voltage or current, an element, an edge or an edge energy.
#include "base/FormPlace.h"

#include <QDialog>
#include <QRectF>
#include <QString>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Where the controls stand for an inner size of `width` by `height`, all in character units
// (one unit is the width, vertically the height, of a character of the dialog's font).
// `buttonWidth` is the width of both buttons; it is widened to kMinButtonWidth.
struct InputDialogLayout {
    QRectF prompt, inputValue, ok, cancel;
};
inline constexpr double kMinButtonWidth = 10.0;
InputDialogLayout LayoutInputDialog(double width, double height, double buttonWidth = kMinButtonWidth);

// Whether the text of the answer counts as a number: in the system's own number form or in the
// form the data files use, blanks around it allowed.
bool IsNumericText(const QString& text);

class InputDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Numeric, Text };

    explicit InputDialog(QWidget* parent = nullptr);

    // Ask for a number: the leading number of the answer, no value when cancelled. The close box
    // counts as OK (after the same check, which only beeps).
    static std::optional<double> Num(QWidget* parent, const QString& prompt, const QString& title = QString(),
                                     std::optional<double> proposed = std::nullopt);
    // Ask for a text: the answer as typed, no value when cancelled.
    static std::optional<QString> Str(QWidget* parent, const QString& prompt, const QString& title = QString(),
                                      const std::optional<QString>& proposed = std::nullopt);

    // Prepares the dialog as both methods do before showing it.
    void setUp(Kind kind, const QString& prompt, const QString& title, const std::optional<QString>& proposed);
    // After the dialog has closed: no value when it was cancelled.
    std::optional<QString> answer() const;

    QPlainTextEdit* promptBox() const { return Prompt; }
    QLineEdit* inputValue() const { return InputValue; }
    QPushButton* okButton() const { return OK; }
    QPushButton* cancelButton() const { return Cancel; }
    // Pixels per character unit, horizontally and vertically.
    QSizeF charUnit() const;
    // The width of both buttons in character units: enough for the wider text in the dialog's
    // font, never less than kMinButtonWidth.
    double buttonWidth() const;

    static QString proposedText(double value);
    // Where the dialog was left, kept for the run; a record never filled puts it a third of the
    // way down the screen, centred.
    static FormPlace& place();

signals:
    // Emitted with every beep, so that the refusal of an answer can be seen without a speaker.
    void beeped();

public slots:
    void reject() override;  // Esc and Cancel

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void okClicked();
    void cancelClicked();
    // The numeric check of OK: beeps and returns false on a text that is no number.
    bool checkAnswer();
    void beep();
    void placeControls();

    Kind kind_ = Kind::Text;
    bool cancelled_ = false;
    QPlainTextEdit* Prompt;
    QLineEdit* InputValue;
    QPushButton* OK;
    QPushButton* Cancel;
};
