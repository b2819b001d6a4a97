/*
 * Exercises the Qt side of the prompter: message boxes, file dialogs, input and channel dialogs,
 * and the two report windows. A modal call does not return until its dialog closes, so each such
 * test first queues a callback with WhenShown, then makes the call, and the callback inspects and
 * closes the dialog from inside it. The report windows are modeless and are looked up through
 * their current() functions instead. Tests that care about ownership share a fixture with a
 * visible main window.
 */
#include "base/Cp932.h"
#include "base/Language.h"
#include "document/SpectrumDocument.h"
#include "import/MeasInfoReport.h"
#include "store/Store.h"
#include "support/QtTesting.h"
#include "support/ScriptedPrompter.h"  // prints QString in failures
#include "support/TestFiles.h"
#include "ui/ChannelDialog.h"
#include "ui/ConditionsWindow.h"
#include "ui/InputDialog.h"
#include "ui/MeasuredDataWindow.h"
#include "ui/QtPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs `inspect` on the modal dialog the prompter opens, once it is up.
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> inspect)
{
    // The zero timer fires only once an event loop runs, which is the one of the modal dialog
    // opened next, so WhenShown has to come before the prompter call. The callback is copied
    // because WhenShown has returned by then. It must also close the dialog, or the prompter call
    // never comes back.
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A failed assertion returns from this lambda only, so inspect is not called with a null
        // dialog.
        ASSERT_NE(dialog, nullptr) << "no dialog of the expected kind is shown";
        inspect(dialog);
    });
}

// The main window the prompter's dialogs and windows belong to.
struct Owned : ::testing::Test {
    // Declared before the prompter, which is given its address, and so destroyed after it.
    QWidget main;
    QtPrompter prompter{&main};
    Owned() { main.show(); }
    ~Owned() override
    {
        // The report windows are children of the main window and are reached through static
        // functions, so they are closed here, before the members are destroyed and before the next
        // test asks for current().
        ConditionsWindow::closeReport();
        MeasuredDataWindow::closeInfo();
        FlushDeletes();
    }
};
} // namespace

// The input lists description and patterns in turn, separated by bars. Semicolons between patterns
// become the spaces Qt wants, and *.* becomes *, which also matches names without a dot.
TEST(QtPrompter, FilterListsBecomeQtNameFilters)
{
    EXPECT_EQ(QtNameFilters(QStringLiteral("Orvane Files (.XAS; .ORV)|*.XAS; *.ORV|All Files|*.*")),
              QStringList({QStringLiteral("Orvane Files (.XAS; .ORV) (*.XAS *.ORV)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(QtNameFilters(QStringLiteral("Text|*.TXT")), QStringList({QStringLiteral("Text (*.TXT)")}));
    EXPECT_TRUE(QtNameFilters(QString()).isEmpty());
    EXPECT_EQ(DefaultSuffixOf(QStringLiteral("XAS|XAS")), QStringLiteral("XAS"));
    // A second filter of one extension gives a typed name its extension; "every file" the default.
    const QStringList pictures = QtNameFilters(QStringLiteral("PNG画像 (.PNG)|*.PNG|SVG画像 (.SVG)|*.SVG"));
    // The chosen filter wins over the default: the second entry holds only *.SVG, so SVG is used
    // although the default says PNG.
    EXPECT_EQ(SuffixForFilter(pictures.value(1), QStringLiteral("PNG|PNG")), QStringLiteral("SVG"));
    const QStringList spectra = QtNameFilters(QStringLiteral("吸収スペクトル (.XAS)|*.XAS|All Files|*.*"));
    EXPECT_EQ(SuffixForFilter(spectra.value(0), QStringLiteral("XAS|XAS")), QStringLiteral("XAS"));
    // The filter * names no extension, so the default XAS is used.
    EXPECT_EQ(SuffixForFilter(spectra.value(1), QStringLiteral("XAS|XAS")), QStringLiteral("XAS"));
    // Two extensions in one filter leave the choice open, and with an empty default the suffix is
    // empty too.
    EXPECT_EQ(
        SuffixForFilter(QtNameFilters(QStringLiteral("Orvane Files (.XAS; .ORV)|*.XAS; *.ORV")).value(0),
                        QString()),
        QString());
}

TEST(QtPrompter, QuestionShowsIconButtonsDefaultAndTitle)
{
    QtPrompter prompter;
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Ｘ線吸収スペクトル"));
        EXPECT_EQ(box->text(), QStringLiteral("a は変更されています。"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // defaultButton() and button() return different pointer types, so one is cast to the
        // common base for the comparison.
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
        // Cancel is clicked while No is the default, so the answer checked below can only come
        // from the click.
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(prompter.ask(QStringLiteral("a は変更されています。"), QStringLiteral("Ｘ線吸収スペクトル"), MsgIcon::Question,
                           MsgButtons::YesNoCancel, MsgButton::No),
              MsgButton::Cancel);

    // A plain message offers OK alone and returns nothing, so only the look of the box is checked.
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    prompter.message(QStringLiteral("ファイルがありません"), QStringLiteral("データファイル読み込み"), MsgIcon::Critical);
}

// The same three buttons as in the Japanese test, with the language switched before the prompter
// is made.
TEST(QtPrompter, InEnglishTheButtonsAreQtsOwn)
{
    ApplyLanguage(*qApp, Language::English);
    QtPrompter prompter;
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
        EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("&No"));
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
        box->button(QMessageBox::Cancel)->click();
    });
    prompter.ask(QStringLiteral("Save the changes?"), QStringLiteral("Miravel"), MsgIcon::Question,
                 MsgButtons::YesNoCancel, MsgButton::Yes);
    // The language belongs to the application object and outlasts this test, so it is set back for
    // the tests that expect Japanese captions.
    ApplyLanguage(*qApp, Language::Japanese);
}

TEST(QtPrompter, OpenDialogTakesTheSpecAndCancelIsNoName)
{
    TestDir dir;
    const QString file = dir.write("S1.XAS", "x");
    QtPrompter prompter;
    // The filter index counts from 1, so 2 selects "All Files"; the same counting is used for the
    // index handed back.
    FileDialogSpec dialogSpec{QStringLiteral("入力ファイル"), QStringLiteral("Orvane Files (.XAS; .ORV)|*.XAS; *.ORV|All Files|*.*"),
                        2, QString(), dir.path(""), QStringLiteral("S1.XAS")};
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("入力ファイル"));
        EXPECT_TRUE(dialog->selectedNameFilter().startsWith(QStringLiteral("All Files")));
        // Canonical paths are compared because a temporary directory may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path("")).canonicalPath());
        // Cancelling gives an empty optional rather than an empty name.
        dialog->reject();
    });
    EXPECT_FALSE(prompter.openFileName(dialogSpec).has_value());

    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(file);
        // QFileDialog declares accept() protected, while it is public in QDialog; the call through
        // the base still reaches the override.
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = prompter.openFileName(dialogSpec);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(chosen->path).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    EXPECT_EQ(chosen->filterIndex, 2);
}

TEST(QtPrompter, SaveDialogAppendsTheDefaultExtension)
{
    TestDir dir;
    QtPrompter prompter;
    // The proposed name S1 has no extension, and the callback accepts it unchanged, so the .XAS in
    // the result comes from the default suffix.
    FileDialogSpec dialogSpec{QStringLiteral("出力ファイル"), QStringLiteral("XAS Files (.XAS)|*.XAS|All Files|*.*"), 1,
                        QStringLiteral("XAS|XAS"), dir.path(""), QStringLiteral("S1")};
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("XAS"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = prompter.saveFileName(dialogSpec);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(chosen->path).fileName(), QStringLiteral("S1.XAS"));
}

TEST(QtPrompter, ChoosingTheSecondFilterAppendsItsExtension)
{
    TestDir dir;
    QtPrompter prompter;
    FileDialogSpec dialogSpec{QStringLiteral("画像出力ファイル"),
                              QStringLiteral("PNG画像 (.PNG)|*.PNG|SVG画像 (.SVG)|*.SVG"),
                              1,
                              QStringLiteral("PNG|PNG"),
                              dir.path(""),
                              QStringLiteral("S1")};
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("PNG"));
        // Qt's own file dialog widget gives its filter box this object name; a native dialog would
        // have no such child.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(1);  // as the person picks the SVG filter
        // setCurrentIndex() changes the entry without sending textActivated, which Qt keeps for a
        // choice by the user, so the signal is emitted by hand.
        emit types->textActivated(types->currentText());
        // The suffix has to follow the filter while the dialog is open, because accepting appends
        // whatever suffix is set at that moment: S1 becomes S1.SVG, not S1.PNG.
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("SVG"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = prompter.saveFileName(dialogSpec);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(chosen->path).fileName(), QStringLiteral("S1.SVG"));
    EXPECT_EQ(chosen->filterIndex, 2);
}

// A warning about a dialog's box comes up over that dialog (the normalisation dialog checks its
// numbers through the prompter): the message box belongs to the modal dialog that is up, and to
// the main window when none is.
TEST_F(Owned, AMessageBelongsToTheModalDialogThatIsUp)
{
    QDialog dialog(&main);
    // Shown modally without exec(), so the test goes on running while the dialog counts as the
    // active modal widget.
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    QWidget* owner = nullptr;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        // Only the pointer is kept, for comparison after the call, since the box itself may be
        // gone by then.
        owner = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    prompter.message(QStringLiteral("数値が不正です"), QStringLiteral("Miravel"), MsgIcon::Exclamation);
    EXPECT_EQ(owner, &dialog);
    // Hiding the dialog ends its modal state, so the next message has to fall back to the main
    // window.
    dialog.hide();

    WhenShown<QMessageBox>([&](QMessageBox* box) {
        owner = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    prompter.message(QStringLiteral("ファイルがありません"), QStringLiteral("データファイル読み込み"),
                     MsgIcon::Critical);
    EXPECT_EQ(owner, &main);
}

TEST_F(Owned, InputsAreAskedInTheInputDialog)
{
    WhenShown<InputDialog>([&](InputDialog* d) {
        EXPECT_EQ(d->parentWidget(), &main);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("分光結晶名"));
        EXPECT_EQ(d->promptBox()->toPlainText(), QStringLiteral("例 Si(111), Ge(400), ..."));
        EXPECT_EQ(d->inputValue()->text(), QStringLiteral("Si(111)"));
        // The proposed text is replaced, so the result shows that the typed value is returned and
        // not the default.
        d->inputValue()->setText(QStringLiteral("Ge(220)"));
        d->okButton()->click();
    });
    EXPECT_EQ(prompter.inputText(QStringLiteral("例 Si(111), Ge(400), ..."), QStringLiteral("分光結晶名"),
                                 QStringLiteral("Si(111)")),
              std::optional<QString>(QStringLiteral("Ge(220)")));

    // The numeric mode of the same dialog: a number with a unit is refused, the dialog stays.
    WhenShown<InputDialog>([&](InputDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Ｘ線源電圧"));
        EXPECT_EQ(d->inputValue()->text(), QStringLiteral("20"));
        d->inputValue()->setText(QStringLiteral("35 kV"));
        d->okButton()->click();
        // The first OK must leave the dialog open; the callback then corrects the text and
        // confirms again within the same call, which returns 35.
        EXPECT_TRUE(d->isVisible());
        d->inputValue()->setText(QStringLiteral("35"));
        d->okButton()->click();
    });
    EXPECT_EQ(prompter.inputNumber(QStringLiteral("Ｘ線源電圧/kV"), QStringLiteral("Ｘ線源電圧"), 20),
              std::optional<double>(35));

    // Cancel yields no value at all, not the proposed 100.
    WhenShown<InputDialog>([](InputDialog* d) { d->cancelButton()->click(); });
    EXPECT_EQ(prompter.inputNumber(QStringLiteral("Ｘ線源電流/mA"), QStringLiteral("Ｘ線源電流"), 100), std::nullopt);
}

TEST_F(Owned, ChannelsAreChosenInTheChannelDialogWhileTheMainWindowIsDisabled)
{
    const ChannelSetup setup = MakeChannelSetup(QStringLiteral("チャネル選択 - データ読み込み中"), 1, {1, 3, 3, 2}, 1);
    // Starts as true so that the check below fails if the callback never runs.
    bool mainWasEnabled = true;
    WhenShown<ChannelDialog>([&](ChannelDialog* d) {
        EXPECT_EQ(d->parentWidget(), &main);
        EXPECT_EQ(d->windowTitle(), setup.caption);
        mainWasEnabled = main.isEnabled();
        EXPECT_TRUE(d->isEnabled()) << "the dialog itself takes input";
        EXPECT_TRUE(d->ChList(3)->isEnabled());
        // Clicking a channel only marks it; the ChSelect button ends the dialog, and the choice
        // then holds channel 3 alone.
        d->ChList(3)->click();
        d->ChSelect()->click();
    });
    const std::optional<ChannelChoice> choice = prompter.chooseChannels(setup);
    EXPECT_FALSE(mainWasEnabled);
    EXPECT_TRUE(main.isEnabled()) << "enabled again once the channels are chosen";
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->iChannels, QVector<int>{3});
    EXPECT_EQ(choice->modeCode, int(ChannelFluorescence));
}

// No callback is queued here, because showConditions returns with the window open.
TEST_F(Owned, ConditionReportsGoIntoTheConditionWindow)
{
    prompter.showConditions(QStringLiteral("KEK-PF BL-7C 測定データ "),
                            QStringLiteral("測定データファイル名 : CU.DAT\r\n全データ数 : 3"));
    ConditionsWindow* form = ConditionsWindow::current();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->parentWidget(), &main);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("KEK-PF BL-7C 測定データ "));
    // The report arrives with CR LF line ends, and the text box gives them back as a single line
    // feed.
    EXPECT_EQ(form->panel()->toPlainText(), QStringLiteral("測定データファイル名 : CU.DAT\n全データ数 : 3"));
}

// The reader shows the header of the copy it reads into; the window opens on the loaded spectrum
// once that copy has become it, and not at all when the read did not end in it.
TEST_F(Owned, MeasuredDataOpensTheInformationWindowOfTheLoadedSpectrum)
{
    SpectrumDocument loaded;
    // The prompter needs to know the document before it is handed a header, since the window
    // depends on what that document comes to hold.
    prompter.setDocument(&loaded);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    MeasHeader read;
    MeasHeader::setText(read.DataFileName, QStringLiteral("CU.XAS"));
    MeasHeader::setText(read.StationName, QStringLiteral("BL-7C"));
    read.NumPoints = 3;

    prompter.showMeasInfo(read);
    // Lets anything the prompter postponed run while the document still holds its old spectrum.
    QCoreApplication::processEvents();
    EXPECT_EQ(MeasuredDataWindow::current(), nullptr) << "a read that was not swapped in shows nothing";

    // The order of a real read: the header is reported first and the spectrum swapped in
    // afterwards, with no events processed in between.
    prompter.showMeasInfo(read);
    Spectrum swapped;
    swapped.DataHeader = read;
    loaded.replaceSpectrum(swapped);
    // Waits with the event loop running, because the window opens only after control has returned
    // to it.
    ASSERT_TRUE(QTest::qWaitFor([] { return MeasuredDataWindow::current() != nullptr; }));
    MeasuredDataWindow* info = MeasuredDataWindow::current();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->parentWidget(), &main);
    EXPECT_EQ(info->windowTitle(), RawDataInfoCaption(read));
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &main; }))
        << "the keys stay with the main window the open left active";
}

// A file without an edge gets one from the open flow after its reader reported it (and a reload
// keeps the edge in use): the window still opens, on the edge the spectrum has.
TEST_F(Owned, TheInformationWindowShowsTheEdgeTheOpenGave)
{
    SpectrumDocument loaded;
    prompter.setDocument(&loaded);
    MeasHeader read;
    MeasHeader::setText(read.DataFileName, QStringLiteral("CU.XAS"));
    read.NumPoints = 3;
    prompter.showMeasInfo(read);
    Spectrum swapped;
    swapped.DataHeader = read;
    // The edge is filled in after the header was reported, so the loaded header differs from the
    // reported one in these fields and the window must open all the same.
    MeasHeader::setText(swapped.DataHeader.EdgeElement, QStringLiteral("Cu"));
    MeasHeader::setText(swapped.DataHeader.EdgeShell, QStringLiteral("K"));
    swapped.DataHeader.EdgeEnergy = 8979;
    loaded.replaceSpectrum(swapped);
    ASSERT_TRUE(QTest::qWaitFor([] { return MeasuredDataWindow::current() != nullptr; }));
    // The reported header never held 8979, so this text can only come from the document's
    // spectrum.
    EXPECT_EQ(MeasuredDataWindow::current()->EdgeEnergy()->text(), QStringLiteral("Eo = 8979 eV"));
}
