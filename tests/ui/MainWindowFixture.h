#pragma once
// A main window on a spectrum read from a synthetic XAS file, with a scripted prompter, shown
// and active so that its view has the keyboard focus as it would on a desktop.
#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "ui/MainWindow.h"
#include "ui/PlotViewWidget.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The bytes of a synthetic XAS file with every mu-x replaced by change(mu-x).
inline QByteArray XasFileBytesWith(int points, const std::function<float(float)>& change)
{
    QByteArray bytes = SyntheticXasBytes(points);
    const qsizetype first = MeasHeader::kDiskSize + 14 * MeasHeader::fromBytes(bytes).NumBlocks;
    for (int i = 0; i < points; ++i) {
        char* mu = bytes.data() + first + 8 * i + 4;
        qToLittleEndian(change(qFromLittleEndian<float>(mu)), mu);
    }
    return bytes;
}

struct MainWindowTest : ::testing::Test {
    TestDir dir;
    ScriptedPrompter prompter;
    SpectrumDocument doc;
    const Spectrum& spectrum = doc.spectrum();
    FileDialogState dialogs;
    std::unique_ptr<MainWindow> window;

    MainWindowTest()
    {
        prompter.allowReports();
        window = std::make_unique<MainWindow>(doc, dialogs, prompter);
        // The edge table the build copies into its folder, where the tests run; a broken one
        // is opened in no editor.
        window->setParamFileContext({{QDir::current().filePath(QStringLiteral("Parmeter"))}, {}});
    }
    ~MainWindowTest() override { window.reset(); }

    QString writeXas(const QString& name, int points, float edgeEnergy = 8979.0f)
    {
        return dir.write(name, SyntheticXasBytes(points, edgeEnergy));
    }
    // Reads the file as the command line would name it, and waits until the view has the focus.
    void open(const QString& path)
    {
        dialogs.openFileName = path;
        ASSERT_TRUE(window->OpenDataFile(OpenMode::NamedFile));
        activate();
    }
    void activate()
    {
        QApplication::setActiveWindow(window.get());
        window->view()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->view()->hasFocus(); }));
    }
    MainWindow& w() { return *window; }
    // A state no command makes (a glitch in the data, ranges set by hand) put in place of the
    // one shown, as a file read would.
    void setUp(const std::function<void(Spectrum&)>& change)
    {
        Spectrum s = doc.spectrum();
        change(s);
        doc.replaceSpectrum(std::move(s));
    }
    QImage viewImage() { return w().viewSurface().image().copy(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w().view(), Qt::Key(k), m); }
};
