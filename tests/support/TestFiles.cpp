/*
 * Writes and reads small files inside a QTemporaryDir, failing the test when the folder or a file
 * to write cannot be made.
 */
#include "TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

TestDir::TestDir() { EXPECT_TRUE(dir_.isValid()); }

QString TestDir::path(const QString& name) const { return dir_.filePath(name); }

QString TestDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString p = path(name);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
    f.write(bytes);
    return p;
}

QByteArray TestDir::read(const QString& name) const { return ReadAll(path(name)); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty bytes as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
