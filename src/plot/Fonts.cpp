#include "plot/Fonts.h"

#include "base/Language.h"

#include <QFont>

namespace {
struct Substitute {
    const char* name;
    const char* face;
};
// The Windows faces that the windows name, and the installed faces with the same metrics
// (IPA for the Japanese faces, Liberation for Arial). Symbol is used for the Greek theta of the
// angle readout; DejaVu Sans has Greek and the degree sign.
constexpr Substitute Table[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"Arial", "Liberation Sans"},
    {"Symbol", "DejaVu Sans"},
};
}  // namespace

void InstallFontSubstitutes()
{
    for (const Substitute& s : Table) {
        const QString name = QString::fromUtf8(s.name);
        QFont::removeSubstitutions(name);
        QFont::insertSubstitution(name, QString::fromUtf8(s.face));
    }
}

QString SubstituteFace(const QString& name)
{
    for (const Substitute& s : Table)
        if (name == QString::fromUtf8(s.name))
            return QString::fromUtf8(s.face);
    return name;
}

QString InterfaceFace(const QString& designFace)
{
    return CurrentLanguage() == Language::Japanese ? designFace : QStringLiteral("Arial");
}
