#pragma once
// Path routines. Paths come from the person, from files written on other systems and from
// the environment, so both "/" and "\" separate folders everywhere.
#include <QString>
#include <QStringList>

bool FileExists(const QString& path);      // an existing file (not a folder)
QString FileTitleOf(const QString& path);  // the name after the drive and the last separator
QString DirOf(const QString& path);        // the leading part, drive and final separator kept
// Everything before the first "." of the file name; the path unchanged when the name has none.
QString StripExtension(const QString& path);

// DATADIR split into a drive letter (may be empty on systems without drives) and a directory
// that is empty or ends in a separator.
struct DataDirParts {
    QString drive;
    QString directory;
};
DataDirParts SplitDataDir(const QString& dataDirValue, const QString& systemDrive = QString());
// The folder the file dialogs start in: the directory itself, or the current folder when the
// value names only a drive or nothing at all.
QString DataDirPath(const DataDirParts& parts);
// The same, straight from the environment.
QString InitialDataDir();

// Turns "\" into "/" so that a path written on another system opens here.
QString LocalPath(const QString& path);

// The folders the parameter files (the edge table) are looked for in, in order: "Parmeter"
// beside the executable, the installed data folder's "Parmeter", the same folder relative to the
// executable (an installation moved to another prefix), then the folder the environment variable
// MIRAVEL_PARAMETER_DIR names (when set).
QStringList ParameterDirs();
