#include "support/TestFiles.h"
#include "ui/QtPrompter.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {
// Runs `inspect` on the modal dialog the prompter opens, once it is up.
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> inspect)
{
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog of the expected kind is shown";
        inspect(dialog);
    });
}
} // namespace

TEST(QtPrompter, FilterListsBecomeQtNameFilters)
{
    EXPECT_EQ(QtNameFilters(QStringLiteral("Orvane Files (.XAS; .ORV)|*.XAS; *.ORV|All Files|*.*")),
              QStringList({QStringLiteral("Orvane Files (.XAS; .ORV) (*.XAS *.ORV)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(QtNameFilters(QStringLiteral("Text|*.TXT")), QStringList({QStringLiteral("Text (*.TXT)")}));
    EXPECT_TRUE(QtNameFilters(QString()).isEmpty());
    EXPECT_EQ(DefaultSuffixOf(QStringLiteral("XAS|XAS")), QStringLiteral("XAS"));
}

TEST(QtPrompter, QuestionShowsIconButtonsDefaultAndTitle)
{
    QtPrompter prompter;
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Ｘ線吸収スペクトル"));
        EXPECT_EQ(box->text(), QStringLiteral("a は変更されています。"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(prompter.ask(QStringLiteral("a は変更されています。"), QStringLiteral("Ｘ線吸収スペクトル"), MsgIcon::Question,
                           MsgButtons::YesNoCancel, MsgButton::No),
              MsgButton::Cancel);

    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    prompter.message(QStringLiteral("ファイルがありません"), QStringLiteral("データファイル読み込み"), MsgIcon::Critical);
}

TEST(QtPrompter, OpenDialogTakesTheSpecAndCancelIsNoName)
{
    TestDir dir;
    const QString file = dir.write("S1.XAS", "x");
    QtPrompter prompter;
    FileDialogSpec spec{QStringLiteral("入力ファイル"), QStringLiteral("Orvane Files (.XAS; .ORV)|*.XAS; *.ORV|All Files|*.*"),
                        2, QString(), dir.path(""), QStringLiteral("S1.XAS")};
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("入力ファイル"));
        EXPECT_TRUE(dialog->selectedNameFilter().startsWith(QStringLiteral("All Files")));
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path("")).canonicalPath());
        dialog->reject();
    });
    EXPECT_FALSE(prompter.openFileName(spec).has_value());

    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = prompter.openFileName(spec);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(chosen->path).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    EXPECT_EQ(chosen->filterIndex, 2);
}

TEST(QtPrompter, SaveDialogAppendsTheDefaultExtension)
{
    TestDir dir;
    QtPrompter prompter;
    FileDialogSpec spec{QStringLiteral("出力ファイル"), QStringLiteral("XAS Files (.XAS)|*.XAS|All Files|*.*"), 1,
                        QStringLiteral("XAS|XAS"), dir.path(""), QStringLiteral("S1")};
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("XAS"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = prompter.saveFileName(spec);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(chosen->path).fileName(), QStringLiteral("S1.XAS"));
}
