// The dialogs and report windows in English: each opens with its English texts in the interface
// font, and every text fits the control that shows it (a caption clipped at its end, or running under the next
// control, is what a longer language brings to a layout made for Japanese).
#include "../correct/AngleScan.h"
#include "base/ChannelChoice.h"
#include "base/Language.h"
#include "document/SpectrumDocument.h"
#include "exafs/EdgeTable.h"
#include "support/ScriptedPrompter.h"  // prints QString in failures
#include "ui/AngleCorrectionDialog.h"
#include "ui/ChannelDialog.h"
#include "ui/ConditionsWindow.h"
#include "ui/EdgeDialog.h"
#include "ui/InputDialog.h"
#include "ui/MeasuredDataWindow.h"
#include "ui/NormalizationDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a text needs across, as the control draws it: mnemonic marks are not drawn.
int TextWidth(const QWidget* w, QString text)
{
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// The room a button's style leaves for its text.
int ButtonTextRoom(const QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const QStyle::SubElement contents = qobject_cast<const QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<const QRadioButton*>(b)
                                            ? QStyle::SE_RadioButtonContents
                                            : QStyle::SE_PushButtonContents;
    return b->style()->subElementRect(contents, &option, b).width();
}

// Every text control of `window` whose text is wider than its room, and every group title that
// runs under one of the group's own controls, by name and text.
QStringList ClippedTexts(QWidget* window)
{
    QStringList clipped;
    const auto report = [&clipped](const QWidget* w, const QString& text) {
        clipped << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
    };
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible() && TextWidth(l, l->text()) > l->contentsRect().width()) report(l, l->text());
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty() && TextWidth(b, b->text()) > ButtonTextRoom(b))
            report(b, b->text());
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        if (e->isVisible() && e->isReadOnly() && TextWidth(e, e->text()) > e->contentsRect().width() - 4)
            report(e, e->text());
    for (const QGroupBox* g : window->findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        // The text itself, without the blanks that keep room and the style's margin below it.
        title.setWidth(TextWidth(g, g->title().trimmed()));
        title.setHeight(g->fontMetrics().ascent());
        for (const QWidget* child : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->geometry().intersects(title)) report(g, g->title());
    }
    // A control that reaches past the window's edge is cut off by it.
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && !window->rect().contains(QRect(w->mapTo(window, QPoint()), w->size())))
            report(w, QStringLiteral("(outside the window)"));
    return clipped;
}

// The window's title and the texts of its controls.
QStringList ShownTexts(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    for (const QLabel* l : window->findChildren<QLabel*>()) texts << l->text();
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) texts << b->text();
    for (const QGroupBox* g : window->findChildren<QGroupBox*>()) texts << g->title();
    for (const QLineEdit* e : window->findChildren<QLineEdit*>()) texts << e->text();
    return texts;
}

// The controls of `window`, the window too, that ask for a Japanese face.
QStringList JapaneseFaces(QWidget* window)
{
    QStringList found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (const QWidget* w : widgets)
        if (w->font().family() == QStringLiteral("ＭＳ ゴシック"))
            found << QString::fromLatin1(w->metaObject()->className());
    return found;
}

EdgeTable CuTable()
{
    EdgeTable t;
    t.add(QStringLiteral("Cu"), QStringLiteral("K"), 8979);
    t.add(QStringLiteral("Zn"), QStringLiteral("K"), 9659);
    return t;
}

Spectrum EdgeSpectrum()
{
    Spectrum s = AngleScan(400);
    MeasHeader::setText(s.DataHeader.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(s.DataHeader.EdgeShell, QStringLiteral("K"));
    s.DataHeader.EdgeEnergy = 8979;
    return s;
}

// What the windows are made from, kept while they are open.
struct Sources {
    ScriptedPrompter prompter;
    Spectrum spectrum = EdgeSpectrum();
    EdgeTable table = CuTable();
    ChannelDialogMemory channelMemory;
    SpectrumDocument document;
};

struct Case {
    const char* name;
    // One text the window shows in English: its title or a control's.
    const char* english;
    std::function<std::unique_ptr<QWidget>(Sources&)> make;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"AngleCorrection", "Monochromator Angle Correction",
     [](Sources& s) {
         return std::make_unique<AngleCorrectionDialog>(
             s.spectrum, [&s](float delta) { return ApplyAngleShift(s.spectrum, delta); }, 123, s.prompter);
     }},
    {"Channel", "&Encoder reading",
     [](Sources& s) {
         auto dialog = std::make_unique<ChannelDialog>(s.channelMemory);
         // Every kind of channel, the longest captions among them, in more than three columns.
         dialog->SetChannels(MakeChannelSetup(
             QString(), 1, {1, 2, 3, 3, 7, 4, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4},
             1));
         return dialog;
     }},
    {"Edge", "&Select",
     [](Sources& s) { return std::make_unique<EdgeDialog>(nullptr, s.table, s.spectrum, s.prompter); }},
    {"Input", "&Cancel",
     [](Sources&) {
         auto dialog = std::make_unique<InputDialog>();
         dialog->setUp(InputDialog::Kind::Numeric, QStringLiteral("Edge energy / eV"), QString(),
                       QStringLiteral("8979"));
         return dialog;
     }},
    {"Normalization", "Minimum of the data 120.5",
     [](Sources& s) {
         auto dialog = std::make_unique<NormalizationDialog>(s.prompter);
         dialog->setProposal({QStringLiteral("I export settings"), 120.5, 123456.7f});
         return dialog;
     }},
    {"Conditions", "Measurement Conditions", [](Sources&) { return std::make_unique<ConditionsWindow>(); }},
    {"MeasuredData", "&Sample",
     [](Sources& s) {
         s.document.replaceSpectrum(EdgeSpectrum());
         return std::make_unique<MeasuredDataWindow>(nullptr, s.document);
     }},
};

class InEnglish : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { ApplyLanguage(*qApp, Language::English); }
    void TearDown() override { ApplyLanguage(*qApp, Language::Japanese); }
};

TEST_P(InEnglish, OpensWithItsEnglishTextsAndClipsNone)
{
    Sources sources;
    const std::unique_ptr<QWidget> window = GetParam().make(sources);
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(ShownTexts(window.get()).contains(QString::fromUtf8(GetParam().english)))
        << ShownTexts(window.get()).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ClippedTexts(window.get()), QStringList());
    EXPECT_EQ(JapaneseFaces(window.get()), QStringList()) << "English reads in the interface font";
}

INSTANTIATE_TEST_SUITE_P(Windows, InEnglish, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
