#include "ui/EdgeDialog.h"

#include "exafs/EdgeTable.h"
#include "series/EdgePreselection.h"
#include "store/NearestPoint.h"
#include "store/Store.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

namespace {
// The design, in twips: the list over the readout and the button.
constexpr int kMargin = Px(120);
constexpr int kListWidth = Px(2160);
constexpr int kListHeight = Px(3000);
constexpr int kReadoutTop = kMargin + kListHeight + Px(90);
constexpr int kReadoutHeight = Px(270);
constexpr int kLabelWidth = Px(600);
constexpr int kButtonTop = kReadoutTop + kReadoutHeight + Px(90);
constexpr int kButtonHeight = Px(375);
constexpr int kClientWidth = kMargin + kListWidth + kMargin;
constexpr int kClientHeight = kButtonTop + kButtonHeight + kMargin;

QFont Arial(double points, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setItalic(italic);
    return font;
}

QString EnergyText(qint32 energy) { return QString::number(energy) + QStringLiteral(" eV"); }

// The first line of the element whose symbol is `typed` (without case), else of the first
// element whose symbol starts with it; 0 when none does.
int FirstLineOfElement(const EdgeTable& table, const QString& typed)
{
    int startsWith = 0;
    for (int line = 1; line <= table.count(); ++line) {
        const QString symbol = table.element(line).trimmed();
        if (symbol.compare(typed, Qt::CaseInsensitive) == 0) return line;
        if (startsWith == 0 && symbol.startsWith(typed, Qt::CaseInsensitive)) startsWith = line;
    }
    return startsWith;
}

// The list of edges, in which typing an element's symbol goes to its first line: the lines begin
// with the symbol, but the list's own search would take the next line after the current one
// that starts with the letters typed ("C" to Ca, Cl or Cu, whichever follows).
class EdgeListWidget : public QListWidget {
public:
    EdgeListWidget(const EdgeTable& table, QWidget* parent) : QListWidget(parent), table_(table) {}

    void keyboardSearch(const QString& search) override
    {
        if (search.isEmpty()) {
            typed_.clear();
            return;
        }
        // Letters typed within the system's interval make one symbol, as in any list.
        if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval())
            typed_.clear();
        sinceTyped_.start();
        typed_ += search;
        int line = FirstLineOfElement(table_, typed_);
        if (line == 0) {  // a symbol begun anew
            typed_ = search;
            line = FirstLineOfElement(table_, typed_);
        }
        if (line == 0) return;
        setCurrentRow(line);
        scrollToItem(item(line));
    }

private:
    const EdgeTable& table_;
    QString typed_;
    QElapsedTimer sinceTyped_;
};
}  // namespace

EdgeDialog::EdgeDialog(QWidget* owner, const EdgeTable& table, const Spectrum& spectrum, Prompter& prompter)
    // A fixed tool window: no minimise, maximise or close box, no task-bar entry.
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), table_(table),
      spectrum_(spectrum), prompter_(prompter), edgeList_(new EdgeListWidget(table, this)),
      selected_(new QPushButton(tr("選択(&O)"), this)), edgeLabel_(new QLabel(QStringLiteral("Eo ="), this)),
      energyValue_(new QLabel(this))
{
    setWindowTitle(kSelectEdgeCaption);
    setFixedSize(kClientWidth, kClientHeight);
    edgeList_->setFont(Arial(9.75));
    edgeList_->setGeometry(kMargin, kMargin, kListWidth, kListHeight);
    edgeLabel_->setFont(Arial(9, true));
    edgeLabel_->setGeometry(kMargin, kReadoutTop, kLabelWidth, kReadoutHeight);
    energyValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    energyValue_->setGeometry(kMargin + kLabelWidth, kReadoutTop, kListWidth - kLabelWidth, kReadoutHeight);
    selected_->setGeometry(kMargin, kButtonTop, kListWidth, kButtonHeight);
    selected_->setDefault(true);
    selected_->setAutoDefault(false);

    connect(selected_, &QPushButton::clicked, this, &QDialog::accept);
    connect(edgeList_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    edgeList_->setFocus();
}

void EdgeDialog::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        FillList();
    }
    QDialog::showEvent(event);
}

void EdgeDialog::FillList()
{
    edgeList_->addItems(table_.lineTexts());
    // The entry that best explains the edge found in the data, when the data show one; the
    // cursor then starts on that edge, where the person sees the rise the choice rests on.
    const EdgeGuess guess = FirstEdgeGuess(spectrum_);
    const int line = PreselectLine(table_, guess);
    edgeList_->setCurrentRow(line);
    if (QListWidgetItem* top = edgeList_->item(EdgeTable::topLineFor(line)))
        edgeList_->scrollToItem(top, QAbstractItemView::PositionAtTop);
    ShowLineEnergy(line);
    WantCursorAt(guess.source == EdgeGuessSource::FoundInData ? guess.energy : float(LineEnergy(line)));
    // Keys move the selection as clicks do: each line chosen is shown at once.
    connect(edgeList_, &QListWidget::currentRowChanged, this, &EdgeDialog::edgeListClicked);
}

void EdgeDialog::edgeListClicked(int line)
{
    ShowLineEnergy(line);
    WantCursorAt(float(LineEnergy(line)));
}

qint32 EdgeDialog::LineEnergy(int line) const { return line >= 0 ? table_.energy(line) : 0; }

void EdgeDialog::ShowLineEnergy(int line) { energyValue_->setText(EnergyText(LineEnergy(line))); }

void EdgeDialog::WantCursorAt(float energy)
{
    const int n = spectrum_.numPoints();
    if (syncCursor_ && n >= 1 && spectrum_.Energy.has(1) && spectrum_.Energy.has(n))
        emit cursorWanted(NearestPoint(spectrum_.Energy, energy, 1, n, 0));
}

// An "(other)" edge is asked for: a cancelled text is empty and a cancelled energy 0, as the
// input dialog gives them. The list has done its part by then and goes first: standing on top
// of the other windows, it would hide the input dialog's text box.
EdgeChoice EdgeDialog::ChoiceOfLine(int line)
{
    if (line >= 1 && line <= table_.count())
        return {table_.element(line), table_.edge(line), float(table_.energy(line)), true};
    hide();
    EdgeChoice typed;
    typed.element = prompter_.inputText(kOtherElementPrompt, kOtherEdgeTitle, QString()).value_or(QString());
    typed.shell = prompter_.inputText(kOtherShellPrompt, kOtherEdgeTitle, QString()).value_or(QString());
    typed.energy =
        float(prompter_.inputNumber(kOtherEnergyPrompt, kOtherEdgeTitle, spectrum_.DataHeader.EdgeEnergy)
                  .value_or(0.0));
    typed.tabulated = false;
    return typed;
}

void EdgeDialog::done(int result)
{
    if (closing_) return;
    closing_ = true;
    choice_ = ChoiceOfLine(edgeList_->currentRow());
    syncCursor_ = false;
    QDialog::done(result);
    closing_ = false;
    emit edgeChosen(*choice_);
}

std::optional<EdgeChoice> RunEdgeDialog(QWidget* owner, const QPoint& where, const EdgeTable& table,
                                        const Spectrum& spectrum, Prompter& prompter)
{
    EdgeDialog dialog(owner, table, spectrum, prompter);
    dialog.move(where);
    dialog.exec();
    return dialog.choice();
}
