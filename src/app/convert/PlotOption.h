#pragma once
// --plot, --size and --dpi: the picture of the main view for one input, as PNG or SVG.
//
// Drawing needs Qt Gui, and text needs a GUI application. The converter stays a Qt Core program
// for everything else: only a run with --plot starts a GUI application, on the offscreen
// platform, so it draws the same picture as the window and never needs a display.
#include "store/Store.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSize>
#include <QTextStream>
#include <memory>
#include <optional>
#include <variant>

struct PlotRequest {
    QString path;
    QSize size;
    int dpi = 96;
};

struct PlotOptions {
    QCommandLineOption plot{"plot",
                            "Also (or, without -o, only) draws the main view of the one input as the window "
                            "shows it after opening (axes, points, Io and I behind them) into PICTURE, a "
                            ".png or .svg file.",
                            "PICTURE"};
    QCommandLineOption size{"size", "The picture's size in pixels (default: the main window's, 592x354).",
                            "WxH", "592x354"};
    QCommandLineOption dpi{
        "dpi",
        "The picture's resolution in dots per inch, 72 to 1200 (default 96, the screen's); 300 "
        "for a paper: the drawing is enlarged pixel for pixel by the whole factor nearest N/96, "
        "so that it prints at about the size --size gives on the screen.",
        "N", "96"};

    void addTo(QCommandLineParser& parser) const;
    // No value without --plot; the reason when the options are not usable.
    std::variant<std::optional<PlotRequest>, QString> read(const QCommandLineParser& parser) const;
};

// The application object of this run: a GUI application on the offscreen platform when the
// arguments ask for --plot, a core application otherwise.
std::unique_ptr<QCoreApplication> MakeConverterApplication(int& argc, char** argv);

// Draws and writes the picture; false after the reason has been printed.
bool WritePlot(const PlotRequest& request, const Spectrum& spectrum, QTextStream& err);
