#pragma once
// The application object: it owns the spectrum document and what the file dialogs remember,
// builds the main window and runs the start-up until the first file is read.
#include "base/Prompter.h"
#include "document/SpectrumDocument.h"
#include "files/FileDialogState.h"

#include <QPointer>
#include <QStringList>
#include <memory>

#include "ui/SplashWindow.h"
class QtPrompter;
class MainWindow;

// The whole argument text of the command line as one file name: the words joined by blanks,
// quotes and all.
QString CommandLineText(const QStringList& arguments);

class MiravelApp {
public:
    explicit MiravelApp(Prompter& prompter);
    // The program behind its windows: the prompter's dialogs are owned by the main window, and
    // its edge question offers the window's edge table and moves the window's cursor.
    explicit MiravelApp(QtPrompter& prompter);
    ~MiravelApp();

    // Shows the splash window, sets the dialogs' folder from DATADIR, places the main window and
    // reads the file named on the command line, or asks for one until a file is read. False when
    // the person cancelled the open dialog before any file was read: the program ends.
    bool Start(const QString& commandLine);

    MainWindow& window() { return *window_; }
    SpectrumDocument& document() { return document_; }
    FileDialogState& dialogs() { return dialogs_; }
    SplashWindow* splash() const { return splash_; }

private:
    SpectrumDocument document_;
    FileDialogState dialogs_;
    Prompter& prompter_;
    std::unique_ptr<MainWindow> window_;
    QPointer<SplashWindow> splash_;
};
