/*
 * Builds the version and contact texts and lays out the small dialog that shows them above an OK
 * button. The texts are looked up in the translation catalogue when called. The version text is
 * measured first, and the window and everything below that text move down by what it needs beyond
 * 48 pixels.
 */
#include "ui/SplashWindow.h"

#include "plot/Fonts.h"
#include "ui/Twips.h"
#include "ui/WindowPlace.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and
// returns the source text.
QString Text(const char* source) { return QCoreApplication::translate("SplashWindow", source); }

// The description the build gives by default, marked so that the catalogue carries its English;
// a description of another build is shown as it is.
[[maybe_unused]] constexpr const char* kDefaultDescription =
    QT_TRANSLATE_NOOP("SplashWindow", "Ｘ線吸収スペクトル確認  Miravel/Windows Ver. ");
}  // namespace

QString VersionText()
{
    // The arg calls bind to the literal before the + joins it, so a percent sign in the
    // description is never taken for a placeholder.
    return Text(MIRAVEL_DESCRIPTION) + QStringLiteral("%1.%2.%3")
                                           .arg(MIRAVEL_VERSION_MAJOR)
                                           .arg(MIRAVEL_VERSION_MINOR)
                                           .arg(MIRAVEL_VERSION_REVISION);
}

QString ContactText()
{
    return Text(QT_TRANSLATE_NOOP("SplashWindow", "連絡先: ")) + QStringLiteral(MIRAVEL_CONTACT);
}

namespace {
QLabel* CentredLabel(QWidget* parent, const QString& text, const QString& face, double points)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(face);
    font.setPointSizeF(points);
    label->setFont(font);
    return label;
}
}  // namespace

// CustomizeWindowHint drops the default title bar buttons, so the window asks for a title but no
// close button.
SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Welcome to Orvane"));
    setFixedSize(Px(4620), Px(1470));

    version_ = CentredLabel(this, VersionText(), InterfaceFace(QStringLiteral("ＭＳ 明朝")), 15.75);
    version_->setWordWrap(true);
    // A description longer than the design's two lines (the English one) pushes the rest down.
    const int versionHeight = std::max(48, version_->heightForWidth(width() - 16));
    // A text 80 pixels high gives 32 here: the contact line moves from 48 to 80 and the button
    // from 70 to 102.
    const int below = versionHeight - 48;
    setFixedSize(width(), height() + below);
    version_->setGeometry(8, 2, width() - 16, versionHeight);
    contact_ = CentredLabel(this, ContactText(), InterfaceFace(QStringLiteral("ＭＳ ゴシック")), 11.25);
    contact_->setGeometry(8, 48 + below, width() - 16, 20);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry((width() - 64) / 2, 70 + below, 64, 24);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    PlaceWindow(this, 0, 0);
}
