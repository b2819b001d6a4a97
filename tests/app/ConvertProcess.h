#pragma once
// The converter run as a process, as a person runs it: its exit status and what it printed.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct ConvertRun {
    int exitCode = -1;
    QString out, err;
    QByteArray outBytes;  // standard output as written, for a file sent there
};

inline ConvertRun Convert(const QStringList& arguments,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(MIRAVEL_CONVERT_PATH), arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << "miravel-convert did not finish";
    ConvertRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.outBytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.outBytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
