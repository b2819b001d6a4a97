#include "MainWindowFixture.h"

#include "files/XasFile.h"
#include "import/Detect.h"
#include "import/LoadRawFile.h"
#include "import/MeasInfoReport.h"
#include "support/QtTesting.h"
#include "synth/Pf9809Synth.h"
#include "ui/ConditionsWindow.h"
#include "ui/MeasuredDataWindow.h"

#include <QDir>
#include <QPointer>

namespace {

struct DataWindows : MainWindowTest {
    ~DataWindows() override
    {
        MeasuredDataWindow::closeInfo();
        ConditionsWindow::closeReport();
        FlushDeletes();
    }
    // Both windows of the loaded file, as a read and the menu leave them.
    void showBoth(QPointer<ConditionsWindow>& conditions, QPointer<MeasuredDataWindow>& info)
    {
        conditions =
            ConditionsWindow::showReport(&w(), QStringLiteral("測定条件"), QStringLiteral("old report"));
        w().menus().viewMeasInfo->trigger();
        info = MeasuredDataWindow::current();
        ASSERT_TRUE(conditions && info);
    }
};

}  // namespace

TEST_F(DataWindows, TheMenuShowsTheInformationOfTheLoadedSpectrumAndFocusesIt)
{
    open(writeXas("Cu foil.XAS", 200));
    key(Qt::Key_C, Qt::ControlModifier);
    MeasuredDataWindow* info = MeasuredDataWindow::current();
    ASSERT_NE(info, nullptr) << "Ctrl+C opens the window";
    EXPECT_EQ(info->parentWidget(), &w()) << "owned by the main window";
    EXPECT_EQ(info->windowTitle(), RawDataInfoCaption(spectrum.DataHeader));
    EXPECT_TRUE(QTest::qWaitForWindowActive(info));
}

// Every read closes the windows of the previous file before it: a good read leaves them closed,
// one that fails shows them again for the spectrum that stays.
TEST_F(DataWindows, EveryReadClosesTheWindowsOfThePreviousFile)
{
    open(writeXas("first.XAS", 200));
    QPointer<ConditionsWindow> conditions;
    QPointer<MeasuredDataWindow> info;

    showBoth(conditions, info);
    open(writeXas("second.XAS", 150));
    FlushDeletes();
    EXPECT_FALSE(conditions) << "a good read";
    EXPECT_FALSE(info) << "a good read";

    showBoth(conditions, info);
    // An XAS file whose points are missing: recognised, then refused by its reader.
    const QString broken = dir.write("broken.XAS", SyntheticXasBytes(150).left(400));
    prompter
        .expectMessage(QStringLiteral("解析できないデータ形式です"),
                       QStringLiteral("Orvane データファイル読み込み"), MsgIcon::Critical)
        .expectMessage(ReadFailedText(broken), QStringLiteral("データファイル読み込み"), MsgIcon::Critical);
    dialogs.openFileName = broken;
    EXPECT_FALSE(w().OpenDataFile(OpenMode::NamedFile));
    FlushDeletes();
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(spectrum.numPoints(), 150) << "the second file stays loaded";
    // and so do its windows, which a failed read puts back
    ASSERT_NE(ConditionsWindow::current(), nullptr);
    EXPECT_EQ(ConditionsWindow::current()->panelText(), QStringLiteral("old report"));
    ASSERT_NE(MeasuredDataWindow::current(), nullptr);
    EXPECT_EQ(MeasuredDataWindow::current()->windowTitle(), RawDataInfoCaption(spectrum.DataHeader));
}

// A raw file whose reader shows its conditions and then fails (its points cut off): the
// conditions window shows the spectrum that stays open, not the file that could not be read, and
// a read that fails with no window open leaves none.
TEST_F(DataWindows, AFailedReadLeavesTheWindowsOfTheSpectrumThatStays)
{
    struct ShowingPrompter : ScriptedPrompter {
        QWidget* owner = nullptr;
        void showConditions(const QString& caption, const QString& text) override
        {
            ScriptedPrompter::showConditions(caption, text);
            ConditionsWindow::showReport(owner, caption, text);
        }
    } showing;
    showing.allowReports();
    window = std::make_unique<MainWindow>(doc, dialogs, showing);
    showing.owner = window.get();
    open(writeXas("kept.XAS", 200));

    QByteArray cut = WritePf9809(MakePf9809Data(Pf9809Recipe{}));
    cut.chop(cut.size() / 3);
    const QString broken = dir.write("cut.dat", cut);
    for (const bool shownBefore : {true, false}) {
        SCOPED_TRACE(shownBefore ? "windows open" : "no window open");
        if (shownBefore) {
            ConditionsWindow::showReport(&w(), QStringLiteral("測定条件"), QStringLiteral("kept report"));
            w().ShowMeasInfo();
        }
        showing.expectMessage(QStringLiteral("データファイルの読み込みに失敗しました\r\n") +
                                  QDir::toNativeSeparators(broken),
                              QStringLiteral("データファイル読み込み"), MsgIcon::Critical);
        dialogs.openFileName = broken;
        EXPECT_FALSE(w().OpenDataFile(OpenMode::NamedFile));
        FlushDeletes();
        EXPECT_TRUE(showing.done());
        EXPECT_FALSE(showing.lastConditionsText().isEmpty()) << "the reader showed its report first";
        EXPECT_EQ(spectrum.numPoints(), 200);
        ConditionsWindow* report = ConditionsWindow::current();
        EXPECT_EQ(report != nullptr, shownBefore);
        if (report) {
            EXPECT_EQ(report->windowTitle(), QStringLiteral("測定条件"));
            EXPECT_EQ(report->panelText(), QStringLiteral("kept report"));
        }
        EXPECT_EQ(MeasuredDataWindow::current() != nullptr, shownBefore);
        MeasuredDataWindow::closeInfo();
        ConditionsWindow::closeReport();
        FlushDeletes();
    }
    window.reset();
}

// A read closes the old windows and its reader shows a new report before the event loop has
// deleted them: the new windows are not taken for the old ones and lost with them.
TEST_F(DataWindows, WindowsShownByTheNextReadOutliveTheClosedOnes)
{
    open(writeXas("first.XAS", 200));
    QPointer<ConditionsWindow> conditions;
    QPointer<MeasuredDataWindow> info;
    showBoth(conditions, info);

    MeasuredDataWindow::closeInfo();
    ConditionsWindow::closeReport();
    QPointer<ConditionsWindow> nextConditions = ConditionsWindow::showReport(
        &w(), QStringLiteral("PF-BL12C 測定データ "), QStringLiteral("new report"));
    QPointer<MeasuredDataWindow> nextInfo = MeasuredDataWindow::showFor(&w(), doc);
    FlushDeletes();
    EXPECT_FALSE(conditions);
    EXPECT_FALSE(info);
    ASSERT_TRUE(nextConditions && nextInfo);
    EXPECT_TRUE(nextConditions->isVisible());
    EXPECT_TRUE(nextInfo->isVisible());
    EXPECT_EQ(ConditionsWindow::current(), nextConditions.data());
    EXPECT_EQ(MeasuredDataWindow::current(), nextInfo.data());
}
