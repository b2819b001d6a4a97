#pragma once
// A main window on a spectrum read from a synthetic XAS file, with a scripted prompter, shown
// and active so that its view has the keyboard focus as it would on a desktop.
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "synth/XasSynth.h"
#include "ui/RawXAS.h"
#include "ui/XasViewWidget.h"

#include <QApplication>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The bytes of an XAS file of `points` points; an edge energy of 0 makes the open flow guess one.
inline QByteArray XasFileBytes(int points, float edgeEnergy = 8979.0f)
{
    XasSynthRecipe recipe;
    recipe.scan.points = points;
    XasSynthFile file = MakeXasSynth(recipe);
    file.header.EdgeEnergy = edgeEnergy;
    QByteArray bytes = file.header.toBytes() + file.header.blocksToBytes(file.header.NumBlocks);
    for (qsizetype i = 0; i < file.x.size(); ++i) {
        char b[8];
        qToLittleEndian(file.x[i], b);
        qToLittleEndian(file.mu[i], b + 4);
        bytes.append(b, 8);
    }
    return bytes;
}

// The same file with every mu-x replaced by change(mu-x).
inline QByteArray XasFileBytesWith(int points, const std::function<float(float)>& change)
{
    QByteArray bytes = XasFileBytes(points);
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
    Spectrum spectrum;
    FileDialogState dialogs;
    std::unique_ptr<RawXAS> window;

    MainWindowTest()
    {
        prompter.allowReports();
        window = std::make_unique<RawXAS>(spectrum, dialogs, prompter);
    }
    ~MainWindowTest() override { window.reset(); }

    QString writeXas(const QString& name, int points, float edgeEnergy = 8979.0f)
    {
        return dir.write(name, XasFileBytes(points, edgeEnergy));
    }
    // Reads the file as the command line would name it, and waits until the view has the focus.
    void open(const QString& path)
    {
        dialogs.openFileName = path;
        ASSERT_TRUE(window->OpenDataFile(1));
        activate();
    }
    void activate()
    {
        QApplication::setActiveWindow(window.get());
        window->view()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->view()->hasFocus(); }));
    }
    RawXAS& w() { return *window; }
    QImage viewImage() { return w().viewSurface().image().copy(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w().view(), Qt::Key(k), m); }
};
