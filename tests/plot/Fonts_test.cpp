#include "plot/Fonts.h"
#include "plot/PlotSurface.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(Fonts, WindowsFacesAreDrawnWithInstalledStandIns)
{
    InstallFontSubstitutes();
    struct Case {
        const char* name;
        const char* face;
    } cases[] = {{"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
                 {"ＭＳ 明朝", "IPAMincho"}, {"Arial", "Liberation Sans"}};
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(SubstituteFace(name), QString::fromUtf8(c.face)) << c.name;
        // Fonts made by name anywhere in the program (window labels) resolve to the stand-in too.
        // The system names a family in its own language (IPAゴシック under a Japanese locale):
        // compared as the stand-in itself is named.
        EXPECT_EQ(QFontInfo(QFont(name)).family(), QFontInfo(QFont(QString::fromUtf8(c.face))).family())
            << c.name;
    }
    EXPECT_EQ(SubstituteFace(QStringLiteral("Courier")), QStringLiteral("Courier"));
}

TEST(Fonts, SymbolFaceHasTheThetaAndDegreeOfTheAngleReadout)
{
    InstallFontSubstitutes();
    const QFontMetrics metrics(QFont(QStringLiteral("Symbol"), 10));
    EXPECT_TRUE(metrics.inFont(QChar(0x03B8)));
    EXPECT_TRUE(metrics.inFont(QChar(0x00B0)));
    PlotSurface s(10, 10);
    s.setFontName(QStringLiteral("Symbol"));
    EXPECT_TRUE(QFontMetrics(s.font()).inFont(QChar(0x03B8)));
    EXPECT_EQ(s.FontName(), QStringLiteral("Symbol"));
}

TEST(Fonts, PointSizesAreLaidOutAtNinetySixDotsPerInch)
{
    PlotSurface s(10, 10);
    s.setFont(QStringLiteral("Arial"), 9);
    // 9 points are 12 pixels at 96 dpi; a line of Liberation Sans is about 1.15 em.
    EXPECT_NEAR(s.textHeight(), 12 * 1.15, 1.5);
}
