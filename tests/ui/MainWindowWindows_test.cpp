#include "MainWindowFixture.h"

#include "files/XasFile.h"
#include "import/Detect.h"
#include "import/LoadRawFile.h"
#include "import/MeasInfoReport.h"
#include "support/QtTesting.h"
#include "ui/ConditionsWindow.h"
#include "ui/MeasuredDataWindow.h"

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

// Whether the next read succeeds or not, the windows of the previous file are gone before it.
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
    EXPECT_FALSE(conditions) << "a failed read";
    EXPECT_FALSE(info) << "a failed read";
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(spectrum.numPoints(), 150) << "the second file stays loaded";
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
