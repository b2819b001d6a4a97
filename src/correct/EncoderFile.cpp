#include "correct/EncoderFile.h"

#include "base/FreeFormatReader.h"
#include "base/Paths.h"
#include "base/TextReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <optional>

namespace {

// The value of an item that is one number and nothing else: a record with a missing value or a
// stray word is not read as a 0, which would give an angle that looks like data. The exponent may
// be written with D, as BASIC and FORTRAN programs write it. The value must fit a single.
std::optional<double> WholeNumber(QString item)
{
    item.replace(u'D', u'E').replace(u'd', u'e');
    bool ok = false;
    const double v = QLocale::c().toDouble(item.trimmed(), &ok);
    if (!ok || !std::isfinite(float(v))) return std::nullopt;
    return v;
}

QString FileText(const QString& path)
{
    return QCoreApplication::translate("EncoderFile", "エンコーダデータファイル %1").arg(path);
}

}  // namespace

std::variant<EncoderFileData, QString> ReadEncoderFile(const QString& path, int n)
{
    QFile file(LocalPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("EncoderFile", "%1 を読み込めません。").arg(FileText(path));
    TextReader text = TextReader::fromDevice(file);
    file.close();
    text.readLine();  // the title line
    FreeFormatReader items(text);

    EncoderFileData out{path, FloatArray(1, n), FloatArray(1, n)};
    for (int record = 1; record <= n; ++record) {
        double values[3] = {};
        for (double& v : values) {
            const std::optional<QString> item = items.text();
            if (!item)
                return QCoreApplication::translate(
                           "EncoderFile",
                           "%1 のデータが足りません。\r\n%2 点目のデータがありません (%3 点必要です)。")
                    .arg(FileText(path))
                    .arg(record)
                    .arg(n);
            const std::optional<double> number = WholeNumber(*item);
            if (!number)
                return QCoreApplication::translate("EncoderFile",
                                                   "%1 の %2 点目のデータに数値でない値があります: \"%3\"")
                    .arg(FileText(path))
                    .arg(record)
                    .arg(*item);
            v = *number;
        }
        out.commanded[record] = float(values[0]);
        out.encoder[record] = float(values[2]);
    }
    return out;
}
