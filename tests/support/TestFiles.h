#pragma once
// Small files for tests, in a temporary folder that is removed with the test.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestDir {
public:
    TestDir();
    QString path(const QString& name) const;
    // Writes `bytes` to `name` and returns the full path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};

QByteArray ReadAll(const QString& path);
