/*
 * Draws the main view of a spectrum into a picture file, in builds that have Qt Gui; other builds
 * refuse --plot with a message. The work falls into three moments: the raw arguments decide which
 * application object is made, the parsed options become a checked request, and the request is
 * drawn and written. Drawing relies on both earlier steps, as it needs the GUI application and a
 * file name whose format is known.
 */
#include "app/convert/PlotOption.h"

#include "app/convert/Complain.h"
#include "base/Paths.h"
#include "files/SafeFile.h"

#include <cstring>

#ifdef MIRAVEL_CONVERT_PLOT
#include "plot/Fonts.h"
#include "plot/PlotPicture.h"

#include <QGuiApplication>
#include <QPalette>
#endif

namespace {

// Looks at the raw arguments because the application object must exist before the real parser
// runs. A "--" ends the options, so a file named --plot after it does not start a GUI application.
// Both "--plot X.png" and "--plot=X.png" count.
bool AsksForPlot(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        if (std::strcmp(argv[i], "--plot") == 0 || std::strncmp(argv[i], "--plot=", 7) == 0) return true;
    }
    return false;
}

// Reads "1200x700" or "1200X700" as width and height. The upper limit of 10000 is kept here; the
// lower one is left to the caller, so "-5x0" still comes back as a size.
std::optional<QSize> SizeOf(const QString& text)
{
    const QStringList parts = text.toLower().split(u'x');
    if (parts.size() != 2) return std::nullopt;
    bool okW = false, okH = false;
    const QSize size(parts[0].toInt(&okW), parts[1].toInt(&okH));
    if (!okW || !okH || size.width() > 10000 || size.height() > 10000) return std::nullopt;
    return size;
}

#ifdef MIRAVEL_CONVERT_PLOT
// The handler that was active before, kept at file level because a Qt message handler is a plain
// function and cannot carry state of its own.
QtMessageHandler gPassOn = nullptr;

// Qt looks for a runtime folder while it starts a GUI application, and says so when the session
// has none (as under cron, ssh or a container). The offscreen drawing never uses one, so the
// remark only puzzles the person reading the converter's messages; everything else passes on.
void DropRuntimeFolderRemark(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("XDG_RUNTIME_DIR"))) return;
    if (gPassOn) gPassOn(type, context, text);
}
#endif

}  // namespace

void PlotOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOption(plot);
    parser.addOption(size);
    parser.addOption(dpi);
}

std::variant<std::optional<PlotRequest>, QString> PlotOptions::read(const QCommandLineParser& parser) const
{
    if (!parser.isSet(plot)) {
        // Asked with isSet, since both options have defaults and their values are never empty.
        // Given without --plot they would have no effect, so they are refused.
        if (parser.isSet(size)) return QStringLiteral("--size goes with --plot");
        if (parser.isSet(dpi)) return QStringLiteral("--dpi goes with --plot");
        // An empty optional is the answer "no picture wanted", which is distinct from the QString
        // that carries a reason.
        return std::optional<PlotRequest>();
    }
#ifndef MIRAVEL_CONVERT_PLOT
    return QStringLiteral("this build of miravel-convert cannot draw (it was built without Qt Gui)");
#else
    PlotRequest request;
    request.path = parser.value(plot);
    // The ending of the name selects the format. WritePlot dereferences the same lookup without a
    // test and so depends on this refusal.
    if (!PictureFormatOf(request.path))
        return QStringLiteral("--plot wants a file name ending in .png or .svg, not \"%1\"")
            .arg(request.path);
    const std::optional<QSize> wanted = SizeOf(parser.value(size));
    // The minimum size is enforced here, which also rejects zero and negative numbers that SizeOf
    // lets through.
    if (!wanted || wanted->width() < kMinPictureWidth || wanted->height() < kMinPictureHeight)
        return QStringLiteral(
                   "--size wants WIDTHxHEIGHT in pixels, at least %1x%2 and at most 10000x10000, not \"%3\"")
            .arg(kMinPictureWidth)
            .arg(kMinPictureHeight)
            .arg(parser.value(size));
    request.size = *wanted;
    bool isNumber = false;
    request.dpi = parser.value(dpi).toInt(&isNumber);
    if (!isNumber || request.dpi < kMinPictureDpi || request.dpi > kMaxPictureDpi)
        return QStringLiteral("--dpi wants a whole number of dots per inch from %1 to %2, not \"%3\"")
            .arg(kMinPictureDpi)
            .arg(kMaxPictureDpi)
            .arg(parser.value(dpi));
    return std::optional<PlotRequest>(request);
#endif
}

std::unique_ptr<QCoreApplication> MakeConverterApplication(int& argc, char** argv)
{
#ifdef MIRAVEL_CONVERT_PLOT
    if (AsksForPlot(argc, argv)) {
        // The order counts: Qt reads the platform name while the GUI application is constructed,
        // and the remark about the runtime folder comes during that start too, so both the
        // variable and the handler must be set before it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        gPassOn = qInstallMessageHandler(DropRuntimeFolderRemark);
        // Qt keeps the reference to argc and the argv pointer, so the caller's variables must live
        // as long as the application.
        auto app = std::make_unique<QGuiApplication>(argc, argv);
        InstallFontSubstitutes();
        return app;
    }
#else
    (void)AsksForPlot;
#endif
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool WritePlot(const PlotRequest& request, const Spectrum& spectrum, QTextStream& err)
{
#ifdef MIRAVEL_CONVERT_PLOT
    // The colours come from the palette of the GUI application, so one must have been created for
    // this run.
    const QPalette palette = QGuiApplication::palette();
    PictureColours colours;
    colours.window = ToVbColor(palette.color(QPalette::Window).rgb());
    colours.text = ToVbColor(palette.color(QPalette::WindowText).rgb());
    colours.frame = ToVbColor(palette.color(QPalette::Dark).rgb());
    // The view is laid out at the requested size and enlarged afterwards: 300 dpi is about 3.1
    // times 96, so the factor is 3 and 592x354 becomes 1776x1062 pixels.
    const QImage picture = PictureAtDpi(
        RenderSpectrumPicture(spectrum, SpectrumViewState(), DesignPictureLayout(request.size), colours),
        request.dpi);
    const std::optional<QByteArray> bytes =
        PictureBytes(picture, *PictureFormatOf(request.path), FileTitleOf(spectrum.LoadedFileName));
    if (!bytes) {
        Complain(err, request.path, WriteFailureText(WriteFailure::CannotWrite, request.path));
        return false;
    }
    const WriteOutcome outcome = WriteFileWithReason(request.path, *bytes);
    if (outcome.reason == WriteReason::None) return true;
    Complain(err, request.path, WriteFailureText(outcome, request.path));
    return false;
#else
    (void)request;
    (void)spectrum;
    (void)err;
    return false;
#endif
}
