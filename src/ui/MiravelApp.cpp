/*
 * Builds the main window over the document and dialog state held here, then runs the start-up as
 * repeated open attempts. Start hands each attempt to the window's OpenDataFile. A file read or a
 * cancelled dialog ends the loop; other failures ask again.
 */
#include "ui/MiravelApp.h"

#include "base/Paths.h"
#include "import/Detect.h"
#include "ui/MainWindow.h"
#include "ui/QtPrompter.h"
#include "ui/SplashWindow.h"
#include "ui/WindowPlace.h"

#include <QCoreApplication>

QString CommandLineText(const QStringList& arguments)
{
    // Element 0 is the program's own name, so {miravel, my, scan.dat} gives "my scan.dat".
    return arguments.mid(1).join(u' ');
}

MiravelApp::MiravelApp(Prompter& prompter) : prompter_(prompter)
{
    window_ = std::make_unique<MainWindow>(document_, dialogs_, prompter_);
}

MiravelApp::MiravelApp(QtPrompter& prompter) : MiravelApp(static_cast<Prompter&>(prompter))
{
    MainWindow* window = window_.get();
    prompter.setParent(window);
    prompter.setDocument(&document_);
    prompter.setEdgeHooks({[window] { return window->EdgeTableOrEnd(); },
                           [window](int point) { window->followCursor(point); }});
}

MiravelApp::~MiravelApp()
{
    // Null once the splash has closed and deleted itself; a cancel in the first attempt returns
    // before Start closes it.
    delete splash_;
}

bool MiravelApp::Start(const QString& commandLine)
{
    splash_ = new SplashWindow;
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    splash_->show();

    // The design size was a fair share of the screens of its day: on today's it is grown to one.
    window_->resize(FairShareOf(OuterSizeOf(window_.get()), UsableAreaOf(window_.get())) -
                    FrameExtraOf(window_.get()));
    PlaceWindow(window_.get(), 0, 0);
    dialogs_.openInitialDir = InitialDataDir();
    OpenMode mode = OpenMode::AskForFile;
    if (!commandLine.isEmpty()) {
        // A name that is not found only brings a message: mode stays AskForFile, so the open
        // dialog follows.
        if (FileExists(commandLine)) {
            dialogs_.openFileName = commandLine;
            mode = OpenMode::NamedFile;
        } else {
            prompter_.message(QCoreApplication::translate("MiravelApp", "ファイルがありません"), kReadTitle,
                              MsgIcon::Critical);
        }
    }
    dialogs_.saveInitialDir = dialogs_.openInitialDir;

    bool read = window_->OpenDataFile(mode);
    for (;;) {
        if (window_->lastError() == ErrorCode::DialogCancelled) return false;
        if (splash_) splash_->close();
        if (read) return true;
        read = window_->OpenDataFile(OpenMode::AskForFile);
    }
}
