#include "support/ReaderTesting.h"

#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

bool RunReaderOnFile(RawReader reader, const QString& path, Spectrum& spectrum, Prompter& prompter,
                     ReadOutcome* outcome)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    ReadContext ctx{file, spectrum, prompter};
    const bool ok = reader(ctx);
    if (outcome) *outcome = ctx.outcome;
    EXPECT_FALSE(file.isOpen()) << "the reader closes the file on every exit";
    return ok;
}

ReadResult ReadBytesWith(RawReader reader, const QByteArray& bytes, Prompter& prompter, Spectrum start,
                         const QString& name)
{
    TestDir dir;
    const QString path = dir.write(name, bytes);
    ReadResult r;
    r.spectrum = std::move(start);
    r.ok = RunReaderOnFile(reader, path, r.spectrum, prompter, &r.outcome);
    return r;
}
