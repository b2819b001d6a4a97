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

// The run in `environment` (the test's own when left out).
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

// What each sample's questions need, as the converter takes them.
inline QStringList SampleAnswers(const QString& name)
{
    if (name == QLatin1String("cu_technos_pc.dat")) return {"--technos", "yes"};
    if (name == QLatin1String("cu_pf9809.dat")) return {"--channels", "all"};
    return {};
}
