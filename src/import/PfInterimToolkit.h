/*
 * Takes fixed-column files apart and prepares their header and points. SplitLines yields lines
 * that CutFixedFields can cut, writing straight into the variables its field list points to. The
 * other helpers check an intensity pair, put a known crystal's spelling and spacing into the
 * header and reverse the point order.
 */
#pragma once
// Stand-ins for the shared reader toolkit until it is in this tree; removed when it arrives.
#include "base/Cp932.h"
#include "base/NumberText.h"
#include "base/Prompter.h"
#include "store/MeasHeader.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>
#include <variant>
#include <vector>

namespace pf_interim {

using FieldTarget = std::variant<qint16*, qint32*, float*, double*, QString*>;
struct Skip { int count; };
struct FieldSpec {
    std::variant<std::monostate, QString, Skip> prefix;
    int width;
    FieldTarget target;
};

inline QString TrimRightBlanks(QString s)
{
    while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    return s;
}

inline bool CutFixedFields(const QByteArray& line, const std::vector<FieldSpec>& fields)
{
    bool ok = true;
    int pos = 1, prevWidth = 0;
    // Pieces are cut as bytes and decoded afterwards, since widths count bytes and double-byte
    // characters would otherwise shift the later columns. A line that ends early gives a short or
    // empty piece.
    auto take = [&](int at, int n) { return at - 1 < line.size() ? line.mid(at - 1, n) : QByteArray(); };
    for (const FieldSpec& f : fields) {
        // Columns count from 1. A field of width 10 followed by one with Skip{2} and width 5 takes
        // columns 1 to 10 and 13 to 17.
        pos += prevWidth;
        if (const QString* lit = std::get_if<QString>(&f.prefix)) {
            // A label that differs only turns the result false; the fields from here on are still
            // cut and stored.
            if (Cp932::decode(take(pos, int(lit->size()))) != *lit) ok = false;
            pos += int(lit->size());
        } else if (const Skip* s = std::get_if<Skip>(&f.prefix)) {
            pos += s->count;
        }
        const QString text = Cp932::decode(take(pos, f.width));
        std::visit([&](auto* t) {
            using T = std::remove_pointer_t<decltype(t)>;
            if constexpr (std::is_same_v<T, qint16>) *t = RoundToInt16(ReadNumber(text));
            else if constexpr (std::is_same_v<T, qint32>) *t = RoundToInt32(ReadNumber(text));
            else if constexpr (std::is_same_v<T, float>) *t = float(ReadNumber(text));
            else if constexpr (std::is_same_v<T, double>) *t = ReadNumber(text);
            else *t = TrimRightBlanks(text);
        }, f.target);
        prevWidth = f.width;
    }
    return ok;
}

inline QVector<QByteArray> SplitLines(const QByteArray& bytes)
{
    QVector<QByteArray> lines;
    int start = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.mid(start, i - start));
        // CR LF ends one line, not two: "A\r\nB" gives A and B, while "A\n\nB" keeps an empty line
        // between them.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.mid(start));
    return lines;
}

inline bool CheckIntensities(Prompter& prompter, double io, double i, int point)
{
    bool usable = true;
    const QString title = QStringLiteral("測定生データ読み込み");
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(io > 0)) {
        prompter.message(QStringLiteral("Io(%1) が異常です。データを無視します。").arg(point), title, MsgIcon::Critical);
        usable = false;
    }
    if (!(i > 0)) {
        prompter.message(QStringLiteral("I(%1) が異常です。データを無視します。").arg(point), title, MsgIcon::Critical);
        usable = false;
    }
    return usable;
}

inline void ApplyCrystalTable(MeasHeader& h)
{
    // Matching ignores case and trailing blanks; a crystal not listed keeps its name and spacing.
    const QString name = TrimRightBlanks(h.CrystalName).toUpper();
    struct Row { const char* key; const char* stored; float d; };
    static const Row rows[] = {{"SI(111)", "Si(111)", 3.13551f}, {"SI(311)", "Si(311)", 1.63747f},
                               {"SI(220)", "Si(220)", 1.9201f}};
    for (const Row& r : rows)
        if (name == QLatin1String(r.key)) {
            MeasHeader::setText(h.CrystalName, QLatin1String(r.stored));
            h.Dspacing = r.d;
        }
}

template <typename A> void ReversePoints(A& a, int n)
{
    // With n = 5, points 1 and 5 and points 2 and 4 change places and 3 stays; n of 0 or 1 changes
    // nothing.
    for (int k = 1; k <= n / 2; ++k) std::swap(a[k], a[n + 1 - k]);
}

} // namespace pf_interim
