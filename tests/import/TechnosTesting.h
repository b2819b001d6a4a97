#pragma once
// Shared by the Technos reader tests: a scripted prompter that also keeps the proposed answers of
// the one-value inputs, and the shared reader run over a file with a known modification time.
#include "store/RawReader.h"
#include "support/ReaderTesting.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

class ProposalPrompter : public ScriptedPrompter {
public:
    QStringList proposedTexts;
    QList<double> proposedNumbers;

    std::optional<QString> inputText(const QString& prompt, const QString& title, const QString& proposed) override
    {
        proposedTexts << proposed;
        return ScriptedPrompter::inputText(prompt, title, proposed);
    }
    std::optional<double> inputNumber(const QString& prompt, const QString& title, double proposed) override
    {
        proposedNumbers << proposed;
        return ScriptedPrompter::inputNumber(prompt, title, proposed);
    }
    // Titles of the prompts of one kind, in order.
    QStringList titlesOf(Kind kind) const
    {
        QStringList out;
        for (const Seen& s : seen())
            if (s.kind == kind) out << s.title;
        return out;
    }
};

// The modification time every test file gets, so that MeasTime is known.
inline QDateTime TechnosFileTime() { return QDateTime(QDate(1999, 3, 15), QTime(14, 22, 5)); }

// Writes `bytes` as `name`, runs `reader` on it and checks that the reader closed the file.
inline bool RunReader(RawReader reader, const QByteArray& bytes, Spectrum& spectrum, Prompter& prompter,
                      const QString& name = QStringLiteral("CU0315.DAT"))
{
    TestDir dir;
    const QString path = dir.write(name, bytes);
    {
        QFile touch(path);
        EXPECT_TRUE(touch.open(QIODevice::ReadWrite));
        EXPECT_TRUE(touch.setFileTime(TechnosFileTime(), QFileDevice::FileModificationTime));
    }
    return RunReaderOnFile(reader, path, spectrum, prompter);
}

inline QStringList ReportLines(const ScriptedPrompter& prompter)
{
    return prompter.lastConditionsText().split(QStringLiteral("\r\n"));
}
