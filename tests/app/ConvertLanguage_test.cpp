// The converter's interface language: --lang and MIRAVEL_LANG choose the messages, never the files.
#include "ColumnFixtures.h"
#include "ConvertProcess.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QDir kSamples(QStringLiteral(MIRAVEL_SAMPLES_DIR));
const QString kSample = kSamples.filePath(QStringLiteral("sample.XAS"));

// Kana, kanji, the CJK punctuation with its ideographic blank, and the full-width forms (Ｘ).
bool IsJapanese(char32_t c)
{
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The texts a file holds, from its header fields as --info prints them: each field, and each part
// of it between runs of blanks (a Technos file's sample, comment and slits are joined so). The
// longest come first, so that a whole field is taken out before a part of it.
QStringList DataTexts(const QString& info)
{
    QStringList texts;
    for (const QString& line : info.split(u'\n')) {
        if (line.startsWith(QLatin1String("Block ")) || line.startsWith(QLatin1String("Points:"))) break;
        const qsizetype colon = line.indexOf(QLatin1String(": "));
        if (colon < 0) continue;
        const QString value = line.mid(colon + 2).trimmed();
        if (value.isEmpty()) continue;
        texts << value << value.split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
    }
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return texts;
}

// The first line of `printed` that holds a Japanese character outside the file's own texts;
// empty when there is none.
QString JapaneseLine(const QString& printed, const QStringList& data)
{
    for (const QString& line : printed.split(u'\n')) {
        QString labels = line;
        for (const QString& text : data) labels.remove(text);
        const QList<uint> characters = labels.toUcs4();
        if (std::any_of(characters.begin(), characters.end(), [](uint c) { return IsJapanese(c); }))
            return line;
    }
    return {};
}

// A person whose system speaks the language of `lang` (a value of LANG): no MIRAVEL_LANG, no
// language stored by the window program (its settings are in `settings`).
QProcessEnvironment SystemSpeaking(const char* lang, const TestDir& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"MIRAVEL_LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path(QString()));
    return environment;
}

}  // namespace

TEST(ConvertLanguage, TheOptionChoosesTheMessagesLanguage)
{
    TestDir dir;
    const QString missing = dir.path(QStringLiteral("gone/OUT.XAS"));
    struct Case {
        const char* lang;
        QString message;
    };
    const Case cases[] = {
        {"en",
         QStringLiteral("Saving the XAS file: The file %1 cannot be written. The destination folder does "
                        "not exist.")
             .arg(missing)},
        {"ja",
         QStringLiteral("XASファイル保存中: ファイル %1 に書き込めません。保存先のフォルダがありません。")
             .arg(missing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const ConvertRun run = Convert({kSample, "--lang", QString::fromLatin1(c.lang), "-o", missing});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
}

TEST(ConvertLanguage, ALanguageWithoutCatalogueIsAUsageError)
{
    const ConvertRun run = Convert({kSample, "--lang=fr", "--info"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--lang wants ja or en, not \"fr\"")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

// In English, by the option or by the system's language, the help and every message of converting
// each sample (its questions left to their defaults, answered, or the file described) are English;
// only the file's own texts, such as its sample text, stay as the file has them.
TEST(ConvertLanguage, EnglishShowsNoJapaneseButTheFilesOwnTexts)
{
    TestDir dir, settings;
    struct Way {
        const char* name;
        QStringList option;
        QProcessEnvironment environment;
    };
    const Way ways[] = {
        {"--lang en", {"--lang", "en"}, QProcessEnvironment::systemEnvironment()},
        {"LANG=en_US.UTF-8", {}, SystemSpeaking("en_US.UTF-8", settings)},
    };
    const QStringList names = kSamples.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const ConvertRun help = Convert(way.option + QStringList{"--help"}, way.environment);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(JapaneseLine(help.out + help.err, {}), QString());
        for (const QString& name : names) {
            const QString input = kSamples.filePath(name);
            const QStringList data =
                DataTexts(Convert(QStringList{input, "--info"} + SampleAnswers(name)).out);
            const QString out = dir.path(name);
            const QStringList runs[] = {
                {input, "-o", out + QStringLiteral(".1")},
                QStringList{input, "-o", out + QStringLiteral(".2")} + SampleAnswers(name),
                QStringList{input, "--info"} + SampleAnswers(name),
            };
            for (const QStringList& arguments : runs) {
                SCOPED_TRACE(arguments.join(u' ').toStdString());
                const ConvertRun run = Convert(way.option + arguments, way.environment);
                EXPECT_EQ(JapaneseLine(run.out + run.err, data), QString());
            }
        }
    }
}

// The readers of XDI and plain column files, the columns they ask for or are given, and merging
// scans, with their refusals, all speak English; the case's words show that the run got there.
TEST(ConvertLanguage, ColumnFilesAndMergingSpeakEnglish)
{
    TestDir dir;
    const QString xdi = dir.write(QStringLiteral("cu.xdi"), CopperXdiFile());
    const QString badXdi = dir.write(QStringLiteral("bad.xdi"),
                                     CopperXdiFile().replace("# Element.edge: K\n", "# Element.edge K\n"));
    const QString scan = dir.write(QStringLiteral("scan.dat"), CopperColumnFile());
    const QString again = dir.write(QStringLiteral("again.dat"), CopperColumnFile());
    const QString columns = QStringLiteral("energy=2,unit=keV,i0=3,i=4,kind=trans");
    const QString out = dir.path(QStringLiteral("out.XAS"));
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{xdi, "-o", out}, 0, "(proposed; --columns answers it)"},
        {{badXdi, "-o", out}, 1, "XDI file, line 7: \"Element.edge K\" is not a field of the form"},
        {{scan, "-o", out}, 1, "The energy, Io and I columns were not chosen, so the file is not read."},
        {{scan, "--columns", columns, "-o", out}, 0, "kind=trans"},
        {{scan, "--columns", "energy=2,unit=keV,i=4,kind=trans", "-o", out}, 1, "Choose the Io column."},
        {{scan, "--columns", "energy=2,unit=deg,i0=3,i=4,kind=trans", "-o", out},
         1,
         "A column of angles needs the monochromator crystal"},
        {{"--merge", "--align", "--columns", columns, scan, again, "-o", out}, 0, "Absorption edge"},
        {{"--merge", xdi, kSample, "-o", out},
         1,
         "not merged: Files with I and Io cannot be averaged with files without them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ConvertRun run = Convert(QStringList{"--lang", "en"} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_EQ(JapaneseLine(run.out + run.err, {}), QString());
    }
}

// The labels of a report come in the interface language around the file's values, which stay as
// they are: English by the option, Japanese for a Japanese system and for the C locale.
TEST(ConvertLanguage, AReportSpeaksTheLanguageAndKeepsTheFilesValues)
{
    const TestDir settings;
    const QStringList english = {"Conditions: SPring-8 BL01B1 measurement data",
                                 "  Sample : 銅箔 Cu foil 10um",
                                 "  Measured : 01.05.12 14:32 - 01.05.12 15:10:22",
                                 "  Ring energy : 8 GeV        Ring current : 99.7 mA - 99.1 mA",
                                 "  Monochromator angle at start : 13.13538°      Repetition  1 of 3",
                                 "  Number of points : 400"};
    const QStringList japanese = {"Conditions: SPring-8 BL01B1 測定データ",
                                  "  試料 : 銅箔 Cu foil 10um",
                                  "  測定日時 : 01.05.12 14:32 - 01.05.12 15:10:22",
                                  "  リングエネルギー : 8GeV        電流 : 99.7mA - 99.1mA",
                                  "  測定開始時分光器角度 : 13.13538度      繰り返し  3回のうち 1回目",
                                  "  全データ数 : 400"};
    struct Case {
        const char* name;
        QStringList option;
        QProcessEnvironment environment;
        QStringList lines;
    };
    const Case cases[] = {
        {"--lang en", {"--lang", "en"}, QProcessEnvironment::systemEnvironment(), english},
        {"LANG=C", {}, SystemSpeaking("C", settings), japanese},
        {"LANG=ja_JP.UTF-8", {}, SystemSpeaking("ja_JP.UTF-8", settings), japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConvertRun run =
            Convert(c.option + QStringList{kSamples.filePath(QStringLiteral("cu_spring8.dat")), "--info"},
                    c.environment);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList printed = run.out.split(u'\n');
        for (const QString& line : c.lines) EXPECT_TRUE(printed.contains(line)) << line.toStdString();
    }
}

// Every export of every sample, and its rough chi, is the same file whatever the interface language.
TEST(ConvertLanguage, EveryFileWrittenIsTheSameInEitherLanguage)
{
    TestDir dir;
    struct Output {
        const char* name;
        bool rawOnly;  // the I and Io exports are of raw files only
    };
    const Output outputs[] = {{"xas", false}, {"txt", false}, {"txt-angle", false}, {"xai", true},
                              {"xa0", true},  {"xdi", false}, {"chi", false}};
    const QStringList names = kSamples.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const bool raw = !name.endsWith(QLatin1String(".XAS"));
        for (const Output& output : outputs) {
            if (output.rawOnly && !raw) continue;
            const QString format = QString::fromLatin1(output.name);
            SCOPED_TRACE((name + u' ' + format).toStdString());
            QByteArray written[2];
            for (int i = 0; i < 2; ++i) {
                const QString out = dir.path(QStringLiteral("%1.%2.%3").arg(name, format).arg(i));
                const QStringList writing = format == QLatin1String("chi")
                                                ? QStringList{"--chi", out}
                                                : QStringList{"--format", format, "-o", out};
                const ConvertRun run = Convert(
                    QStringList{kSamples.filePath(name), "--lang", i == 0 ? "ja" : "en", "--edge", "Cu:K"} +
                    SampleAnswers(name) + writing);
                ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
                written[i] = ReadAll(out);
            }
            EXPECT_FALSE(written[0].isEmpty());
            EXPECT_EQ(written[0], written[1]);
        }
    }
}
