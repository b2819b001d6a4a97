#include "ui/ColumnDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewRows = 5;
const char* const kCrystals[] = {"Si(111)", "Si(311)", "Si(220)"};

// The text is kept untranslated and only marked for translation; tr() is applied when the buttons
// are made, because a static table may be filled before a translator is installed.
struct KindButtonText {
    ColumnKind kind;
    const char* text;
};
// Each kind that can be proposed or recalled needs an entry here, as Apply() uses the button it
// looks up without testing it for null.
const KindButtonText kKindButtons[] = {
    {ColumnKind::Transmission, QT_TRANSLATE_NOOP("ColumnDialog", "透過 ln(Io/I)(&T)")},
    {ColumnKind::Fluorescence, QT_TRANSLATE_NOOP("ColumnDialog", "蛍光 I/Io(&F)")},
    {ColumnKind::Yield, QT_TRANSLATE_NOOP("ColumnDialog", "電子収量 I/Io(&Y)")},
    {ColumnKind::MuGiven, QT_TRANSLATE_NOOP("ColumnDialog", "μx の列(&M)")},
};

// Files with the same labels share one key, and so one remembered choice.
QString MemoryKey(const QStringList& labels)
{
    // Labels may hold the "/" and "\" that settings keys reserve: the key is their digest.
    const QByteArray digest =
        QCryptographicHash::hash(ColumnLabelsKey(labels).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("columns/") + QString::fromLatin1(digest);
}

// A value that the box does not offer leaves the present selection alone.
void SelectData(QComboBox* box, int value)
{
    const int index = box->findData(value);
    if (index >= 0) box->setCurrentIndex(index);
}

bool SumsColumns(ColumnKind kind) { return kind == ColumnKind::Fluorescence || kind == ColumnKind::Yield; }

}  // namespace

ColumnDialog::ColumnDialog(const ColumnSetup& setup, QSettings& memory, QWidget* parent)
    : QDialog(parent), setup_(setup), memory_(memory)
{
    setObjectName(QStringLiteral("ColumnDialog"));
    setWindowTitle(tr("列の選択"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("ファイル: %1").arg(setup_.fileName), this));
    layout->addWidget(Preview());

    auto* form = new QGridLayout;
    energyColumn_ = ColumnBox(false);
    energyUnit_ = new QComboBox(this);
    // The order must follow the EnergyUnit values: Current() casts the index to the unit and
    // Apply() casts it back.
    energyUnit_->addItems({QStringLiteral("eV"), QStringLiteral("keV"), tr("角度 (度)")});
    crystal_ = new QComboBox(this);
    for (const char* c : kCrystals) crystal_->addItem(QLatin1String(c));
    auto* energyRow = new QHBoxLayout;
    energyRow->addWidget(energyColumn_, 1);
    energyRow->addWidget(energyUnit_);
    energyRow->addWidget(new QLabel(tr("分光結晶"), this));
    energyRow->addWidget(crystal_);
    auto* energyLabel = new QLabel(tr("エネルギーの列(&E)"), this);
    energyLabel->setBuddy(energyColumn_);
    form->addWidget(energyLabel, 0, 0);
    form->addLayout(energyRow, 0, 1);

    auto* kindBox = new QGroupBox(tr("測定の種類"), this);
    auto* kindRow = new QHBoxLayout(kindBox);
    kinds_ = new QButtonGroup(this);
    for (const KindButtonText& k : kKindButtons) {
        auto* button = new QRadioButton(tr(k.text), kindBox);
        // The button's id is the kind itself, so checkedId() can be cast back to ColumnKind; it is
        // -1 while no button is checked.
        kinds_->addButton(button, int(k.kind));
        kindRow->addWidget(button);
    }
    form->addWidget(kindBox, 1, 0, 1, 2);

    ioColumn_ = ColumnBox(false);
    auto* ioLabel = new QLabel(tr("Io の列(&O)"), this);
    ioLabel->setBuddy(ioColumn_);
    form->addWidget(ioLabel, 2, 0);
    form->addWidget(ioColumn_, 2, 1);

    iColumns_ = new QListWidget(this);
    iColumns_->setObjectName(QStringLiteral("IColumns"));
    iColumns_->setFlow(QListView::LeftToRight);
    iColumns_->setWrapping(true);
    iColumns_->setResizeMode(QListView::Adjust);
    iColumns_->setFixedHeight(96);
    // Column n sits in row n - 1, hence the row + 1 wherever the list is read or set.
    for (int n = 1; n <= setup_.columnCount(); ++n) {
        auto* item = new QListWidgetItem(setup_.columnName(n), iColumns_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* iLabel = new QLabel(tr("I の列(&I)\n(蛍光・収量は和)"), this);
    iLabel->setBuddy(iColumns_);
    form->addWidget(iLabel, 3, 0);
    form->addWidget(iColumns_, 3, 1);

    refColumn_ = ColumnBox(true);
    auto* refLabel = new QLabel(tr("参照の列(&R)"), this);
    refLabel->setBuddy(refColumn_);
    form->addWidget(refLabel, 4, 0);
    form->addWidget(refColumn_, 4, 1);
    layout->addLayout(form);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("Problem"));
    problem_->setStyleSheet(QStringLiteral("color: #c00000"));
    problem_->setWordWrap(true);
    layout->addWidget(problem_);

    auto* buttons = new QDialogButtonBox(this);
    read_ = buttons->addButton(tr("読み込み(&L)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("中止(&C)"), QDialogButtonBox::RejectRole);
    read_->setDefault(true);
    layout->addWidget(buttons);

    // The button leads to Read_Click() and not straight to accept(), so a choice that gives no
    // plan keeps the dialog open.
    connect(read_, &QPushButton::clicked, this, &ColumnDialog::Read_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A change of kind toggles two buttons, one off and one on; only the one switched on counts.
    connect(kinds_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) Kind_Changed();
    });
    connect(energyUnit_, &QComboBox::currentIndexChanged, this, &ColumnDialog::Unit_Changed);
    connect(iColumns_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { IColumn_Changed(iColumns_->row(item)); });

    // The connections are already made, so checking a kind here also runs Kind_Changed(). The
    // recalled choice comes second and overrides the proposal in the fields it has.
    Apply(setup_.proposed);
    if (const std::optional<ColumnChoice> recalled = Recall(memory_, setup_.labels)) Apply(*recalled);
    // Called directly because a unit left at the first entry changes no index and sends no signal,
    // which would leave the crystal box enabled for eV.
    Unit_Changed();
    resize(720, sizeHint().height());
}

// The item data is the column number counted from 1, with 0 for no column, so it does not depend
// on whether the extra first entry shifts the indexes.
QComboBox* ColumnDialog::ColumnBox(bool withNone)
{
    auto* box = new QComboBox(this);
    if (withNone) box->addItem(tr("(なし)"), 0);
    for (int n = 1; n <= setup_.columnCount(); ++n) box->addItem(setup_.columnName(n), n);
    return box;
}

QTableWidget* ColumnDialog::Preview() const
{
    auto* table =
        new QTableWidget(int(setup_.firstRows.size()), setup_.columnCount(), const_cast<ColumnDialog*>(this));
    table->setObjectName(QStringLiteral("Preview"));
    QStringList headers;
    for (int n = 1; n <= setup_.columnCount(); ++n) headers << setup_.columnName(n);
    table->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < setup_.firstRows.size() && r < kPreviewRows; ++r) {
        const QVector<double>& row = setup_.firstRows[r];
        // A short row leaves its last cells empty, and values beyond the known columns are
        // dropped.
        for (int c = 0; c < row.size() && c < setup_.columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(row[c], 'g', 8)));
    }
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);  // shown to go by; the keys go to the choices
    table->resizeColumnsToContents();
    // The height is the header plus six default rows, one more than the five that are filled at
    // most.
    table->setFixedHeight(table->horizontalHeader()->height() +
                          6 * table->verticalHeader()->defaultSectionSize());
    return table;
}

QRadioButton* ColumnDialog::KindButton(ColumnKind kind) const
{
    return qobject_cast<QRadioButton*>(kinds_->button(int(kind)));
}

ColumnChoice ColumnDialog::Current() const
{
    ColumnChoice c;
    c.energy = energyColumn_->currentData().toInt();
    c.unit = static_cast<::EnergyUnit>(energyUnit_->currentIndex());
    if (c.unit == EnergyUnit::Degrees) c.crystal = crystal_->currentText();
    if (kinds_->checkedId() >= 0) c.kind = static_cast<ColumnKind>(kinds_->checkedId());
    if (c.kind != ColumnKind::MuGiven) c.i0 = ioColumn_->currentData().toInt();
    // Checked rows 0 and 2 give columns 1 and 3.
    QVector<int> i;
    for (int row = 0; row < iColumns_->count(); ++row)
        if (iColumns_->item(row)->checkState() == Qt::Checked) i << row + 1;
    if (!i.isEmpty()) c.i = i;
    if (const int ref = refColumn_->currentData().toInt(); ref > 0) c.reference = ref;
    return c;
}

// Fields without a value leave their widgets alone, except the reference, which goes back to none.
void ColumnDialog::Apply(const ColumnChoice& c)
{
    if (c.energy) SelectData(energyColumn_, *c.energy);
    if (c.unit) energyUnit_->setCurrentIndex(int(*c.unit));
    if (c.crystal) {
        const int index = crystal_->findText(*c.crystal, Qt::MatchFixedString);
        if (index >= 0) crystal_->setCurrentIndex(index);
    }
    if (c.i0) SelectData(ioColumn_, *c.i0);
    if (c.i) {
        // With signals on, a kind that takes one column would have IColumn_Changed() clear the
        // earlier checks: of columns 3 and 4 only 4 would remain.
        const QSignalBlocker block(iColumns_);
        for (int row = 0; row < iColumns_->count(); ++row)
            iColumns_->item(row)->setCheckState(c.i->contains(row + 1) ? Qt::Checked : Qt::Unchecked);
    }
    if (c.kind) KindButton(*c.kind)->setChecked(true);
    SelectData(refColumn_, c.reference.value_or(0));
}

void ColumnDialog::Kind_Changed()
{
    const auto kind = static_cast<ColumnKind>(kinds_->checkedId());
    ioColumn_->setEnabled(kind != ColumnKind::MuGiven);
    if (SumsColumns(kind)) return;
    // One I column only: the first one checked stays.
    const QSignalBlocker block(iColumns_);
    // With rows 1, 3 and 4 checked, row 1 sets kept and rows 3 and 4 are cleared. Going back to a
    // summing kind does not restore them.
    bool kept = false;
    for (int row = 0; row < iColumns_->count(); ++row) {
        QListWidgetItem* item = iColumns_->item(row);
        if (item->checkState() != Qt::Checked) continue;
        if (kept) item->setCheckState(Qt::Unchecked);
        kept = true;
    }
}

void ColumnDialog::Unit_Changed()
{
    crystal_->setEnabled(energyUnit_->currentIndex() == int(EnergyUnit::Degrees));
}

// Here the column checked last wins, unlike in Kind_Changed(), where the first one stays.
// Unchecking returns early, so the list may end up with no column.
void ColumnDialog::IColumn_Changed(int row)
{
    const auto kind = static_cast<ColumnKind>(kinds_->checkedId());
    if (SumsColumns(kind) || iColumns_->item(row)->checkState() != Qt::Checked) return;
    // Each uncheck below would otherwise call this method again.
    const QSignalBlocker block(iColumns_);
    for (int other = 0; other < iColumns_->count(); ++other)
        if (other != row) iColumns_->item(other)->setCheckState(Qt::Unchecked);
}

void ColumnDialog::Read_Click()
{
    const ColumnChoice c = Current();
    // The plan serves only as the test here; what is kept is the choice. On failure its text is
    // the reason shown to the person.
    const std::variant<ColumnPlan, QString> plan = PlanOf(c, setup_.columnCount());
    if (const QString* why = std::get_if<QString>(&plan)) {
        problem_->setText(*why);
        return;
    }
    choice_ = c;
    // Stored only after the test has passed, so a cancelled or refused choice does not replace the
    // remembered one. The text is what Recall() parses.
    memory_.setValue(MemoryKey(setup_.labels), ColumnChoiceText(c));
    accept();
}

// Nothing stored, text that does not parse, labels that do not resolve and a choice without a plan
// all give no value, and the constructor then keeps the proposal.
std::optional<ColumnChoice> ColumnDialog::Recall(QSettings& memory, const QStringList& labels)
{
    const QString text = memory.value(MemoryKey(labels)).toString();
    if (text.isEmpty()) return std::nullopt;
    const std::variant<ColumnRequest, QString> request = ParseColumnRequest(text);
    if (!std::holds_alternative<ColumnRequest>(request)) return std::nullopt;
    const std::variant<ColumnChoice, QString> choice =
        ResolveColumnRequest(std::get<ColumnRequest>(request), labels);
    if (!std::holds_alternative<ColumnChoice>(choice)) return std::nullopt;
    // Settings edited by hand may name columns the file does not have.
    if (std::holds_alternative<QString>(PlanOf(std::get<ColumnChoice>(choice), int(labels.size()))))
        return std::nullopt;
    return std::get<ColumnChoice>(choice);
}

std::optional<ColumnChoice> RunColumnDialog(QWidget* parent, const ColumnSetup& setup, QSettings& memory)
{
    ColumnDialog dialog(setup, memory, parent);
    dialog.setModal(true);
    dialog.setEnabled(true);  // a window owned by the disabled main window takes the input
    // Cancelling gives no value; after an accept, Read_Click() has already set the choice.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}
