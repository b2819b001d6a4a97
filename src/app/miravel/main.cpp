// The windowed program: reads the data file named on the command line, or asks for one, and
// then lives on the main window's events until that window closes.
#include "base/Language.h"
#include "plot/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/MiravelApp.h"
#include "ui/QtPrompter.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    ApplyLanguage(app, ChooseLanguage(RunLanguageSources(TakeLanguageOption(arguments))));
    InstallFontSubstitutes();
    QtPrompter prompter;
    MiravelApp miravel(prompter);
    prompter.setParent(&miravel.window());
    prompter.setDocument(&miravel.document());
    // The window has already asked about unsaved changes: end the event loop without closing
    // the windows again (quit() would ask them once more).
    QObject::connect(&miravel.window(), &MainWindow::unloaded, &app, [] { QCoreApplication::exit(0); });
    if (!miravel.Start(CommandLineText(arguments))) return 0;
    return app.exec();
}
