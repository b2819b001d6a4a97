/*
 * Runs the whole open flow on a real application object, with a timer standing in for the person
 * at the keyboard. Opening the file blocks while the edge dialog is up, so the timer's callback
 * finds the dialog, reads the main cursor, moves the list down one line and confirms. What it
 * recorded is compared with the loaded spectrum afterwards.
 */
#include "store/NearestPoint.h"
#include "support/QtTesting.h"
#include "support/ReaderTesting.h"
#include "support/TestFiles.h"
#include "ui/EdgeDialog.h"
#include "ui/MainWindow.h"
#include "ui/MeasuredDataWindow.h"
#include "ui/MiravelApp.h"
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const QByteArray kTable = "Absorption Edge Energy/eV in Energy Sequence for K and L edges\r\n"
                          "3\r\n\"Ni\",\"K\",8333\r\n\"Cu\",\"K\",8979\r\n\"Zn\",\"K\",9659\r\n";

// Gives null while no edge dialog is visible, which lets the timers below poll for it.
EdgeDialog* ShownEdgeDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<EdgeDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}
}  // namespace

// The program as it runs: a file without an edge energy brings up the edge dialog over the
// disabled main window, whose cursor follows the list; the line chosen gives the edge point.
TEST(OpenEdgeDialog, TheMainCursorFollowsTheListAndTheChosenLineIsTheEdge)
{
    TestDir dir;
    dir.write("AbsEdges.PAR", kTable);
    QtPrompter prompter;
    {
        MiravelApp app(prompter);
        MainWindow& w = app.window();
        w.setParamFileContext({{QFileInfo(dir.path("AbsEdges.PAR")).absolutePath()}, {}});
        app.dialogs().openFileName = dir.write("noedge.XAS", SyntheticXasBytes(400, 0));

        int atLoad = 0, afterDown = 0;
        bool mainDisabled = false;
        QTimer person;
        person.setInterval(10);
        // The callback runs inside OpenDataFile's wait for the dialog, so it must be connected and
        // started before that call.
        QObject::connect(&person, &QTimer::timeout, [&] {
            EdgeDialog* dialog = ShownEdgeDialog();
            if (!dialog) return;
            // Stopped before any input is sent, so that events handled during the clicks cannot
            // start the callback a second time.
            person.stop();
            mainDisabled = !w.isEnabled();
            atLoad = w.XAScursor();
            QTest::keyClick(dialog->EdgeList(), Qt::Key_Down);
            afterDown = w.XAScursor();
            QTest::mouseClick(dialog->Selected(), Qt::LeftButton);
        });
        person.start();
        // Closes a dialog still open after five seconds, so the test does not hang. It captures no
        // locals because it may fire after they are gone.
        QTimer::singleShot(5000, [] {
            if (EdgeDialog* dialog = ShownEdgeDialog()) dialog->close();
        });
        ASSERT_TRUE(w.OpenDataFile(OpenMode::NamedFile));

        const Spectrum& s = app.document().spectrum();
        const int n = s.numPoints();
        EXPECT_TRUE(mainDisabled);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(atLoad, NearestPoint(s.Energy, 8979, 1, n, 0)) << "the preselected Cu K line";
        // One step down the table leads from Cu at 8979 to Zn at 9659.
        EXPECT_EQ(afterDown, NearestPoint(s.Energy, 9659, 1, n, 0)) << "the cursor followed the list";
        EXPECT_EQ(s.DataHeader.EdgeElement, QStringLiteral("Zn"));
        EXPECT_FLOAT_EQ(s.DataHeader.EdgeEnergy, 9659);
        EXPECT_EQ(s.EdgePoint, afterDown);
        EXPECT_EQ(w.XAScursor(), s.EdgePoint);
        MeasuredDataWindow::closeInfo();
    }
    FlushDeletes();
}
