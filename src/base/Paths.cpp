#include "base/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace {
bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

int LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

// A drive prefix is one letter and a colon; on this system a colon elsewhere belongs to a name.
int DrivePrefixLength(const QString& path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() ? 2 : 0;
}
} // namespace

QString LocalPath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty()) return false;
    return QFileInfo(LocalPath(path)).isFile();
}

QString FileTitleOf(const QString& path)
{
    const QString rest = path.mid(DrivePrefixLength(path));
    return rest.mid(LastSeparator(rest) + 1);
}

QString DirOf(const QString& path)
{
    return path.left(path.size() - FileTitleOf(path).size());
}

QString StripExtension(const QString& path)
{
    const int sep = LastSeparator(path);
    const int dot = path.indexOf(u'.', sep + 1);
    return dot < 0 ? path : path.left(dot);
}

DataDirParts SplitDataDir(const QString& dataDirValue, const QString& systemDrive)
{
    QString value = dataDirValue.trimmed();
    DataDirParts parts;
    if (value.size() == 1 && value != QLatin1String("\\") && value != QLatin1String("/"))
        value += u':';
    // Whatever stands before a colon in the second place is the drive, as the bare drive made
    // just above is; a colon further on belongs to a folder name on this system.
    if (value.size() >= 2 && value[1] == u':' && !IsSeparator(value[0])) {
        parts.drive = value.left(1);
        value = value.mid(2);
    } else {
        parts.drive = systemDrive;
    }
    if (!value.isEmpty() && !IsSeparator(value.back()))
        value += value.contains(u'/') ? u'/' : u'\\';
    parts.directory = value;
    return parts;
}

QString DataDirPath(const DataDirParts& parts)
{
    if (parts.directory.isEmpty()) return QDir::currentPath();
    return LocalPath(parts.directory);
}

QString InitialDataDir()
{
    return DataDirPath(SplitDataDir(QProcessEnvironment::systemEnvironment().value("DATADIR")));
}

QStringList ParameterDirs()
{
    static const QString kFolder = QStringLiteral("Parmeter");
    QStringList dirs;
    if (QCoreApplication::instance()) dirs << QDir(QCoreApplication::applicationDirPath()).filePath(kFolder);
#ifdef MIRAVEL_DATA_INSTALL_DIR
    dirs << QDir(QStringLiteral(MIRAVEL_DATA_INSTALL_DIR)).filePath(kFolder);
#endif
    // An installation moved to another prefix than the one built in (cmake --install --prefix)
    // keeps the same layout: bin/ beside share/miravel/.
    if (QCoreApplication::instance()) {
        const QString relocated = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/../share/miravel/") + kFolder);
        if (!dirs.contains(relocated)) dirs << relocated;
    }
    const QString fromEnvironment =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("MIRAVEL_PARAMETER_DIR")).trimmed();
    if (!fromEnvironment.isEmpty()) dirs << LocalPath(fromEnvironment);
    return dirs;
}
