#include "base/Language.h"

#include "files/SafeFile.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QSettings>
#include <cerrno>
#include <gtest/gtest.h>

TEST(Language, TheFirstSourceThatNamesALanguageDecides)
{
    using enum Language;
    const QStringList japaneseSystem{"ja-JP", "ja"}, germanSystem{"de-DE", "de"}, englishSystem{"en-GB"};
    struct Case {
        const char* option;
        const char* environment;
        const char* stored;
        QStringList system;
        Language expected;
    };
    const Case cases[] = {
        {"", "", "", japaneseSystem, Japanese},
        {"", "", "", germanSystem, English},  // any language but Japanese gets English
        {"", "", "", englishSystem, English},
        {"", "", "", {"C"}, Japanese},  // the locale without a language keeps the source texts
        {"", "", "", {"POSIX"}, Japanese},
        {"", "", "", {}, Japanese},
        {"", "", "en", japaneseSystem, English},      // the stored choice beats the system
        {"", "ja", "en", germanSystem, Japanese},     // the environment beats the stored choice
        {"en", "ja", "ja", japaneseSystem, English},  // the option beats everything
        {"ja", "en", "en", englishSystem, Japanese},
        {"EN", "", "", japaneseSystem, English},  // in any case, with a region
        {"", "ja_JP.UTF-8", "", englishSystem, Japanese},
        {"", "", "en-US", japaneseSystem, English},
        {"fr", "", "", japaneseSystem, Japanese},  // a language without a catalogue says nothing
        {"", "klingon", "en", japaneseSystem, English},
        {"", "", "garbage", germanSystem, English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " | " << c.environment << " | " << c.stored << " | "
                                        << c.system.join(u',').toStdString());
        EXPECT_EQ(ChooseLanguage({QString::fromUtf8(c.option), QString::fromUtf8(c.environment),
                                  QString::fromUtf8(c.stored), c.system}),
                  c.expected);
    }
}

TEST(Language, TheOptionIsTakenOutOfTheArguments)
{
    struct Case {
        QStringList arguments;
        const char* value;
        QStringList rest;
    };
    const Case cases[] = {
        {{"miravel", "--lang", "en", "S1.XAS"}, "en", {"miravel", "S1.XAS"}},
        {{"miravel", "S1.XAS", "--lang=ja"}, "ja", {"miravel", "S1.XAS"}},
        {{"miravel", "my file.XAS"}, "", {"miravel", "my file.XAS"}},
        {{"miravel", "--lang"}, "", {"miravel", "--lang"}},  // no value: left for the parser to refuse
        {{"--lang", "en"}, "", {"--lang", "en"}},            // the program's own name is no option
        {{"miravel-convert", "--", "--lang", "en"}, "", {"miravel-convert", "--", "--lang", "en"}},
    };
    for (const Case& c : cases) {
        QStringList arguments = c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(TakeLanguageOption(arguments), QString::fromUtf8(c.value));
        EXPECT_EQ(arguments, c.rest);
    }
}

TEST(Language, EnglishComesFromTheBuiltInCatalogueAndJapaneseIsTheSourceAndQtsOwn)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // A name too long for the system: the Japanese message once ended in the system's English.
    auto text = [&] {
        // Made after the switch, as the programs make their texts.
        const WriteOutcome outcome = WriteFileWithReason(QString(300, u'x'), "x");
        EXPECT_EQ(outcome.reason, WriteReason::Other);
        return WriteFailureText(outcome, QStringLiteral("OUT.XAS"));
    };
    // Qt's own texts (the file dialogs' buttons) follow, in Japanese from Qt's catalogue.
    auto qtText = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    ApplyLanguage(app, Language::English);
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(text(),
              QStringLiteral("The file OUT.XAS cannot be written. Reason: The file name is too long."));
    EXPECT_EQ(qtText(), QStringLiteral("Cancel"));
    ApplyLanguage(app, Language::Japanese);
    EXPECT_EQ(CurrentLanguage(), Language::Japanese);
    EXPECT_EQ(text(), QStringLiteral("ファイル OUT.XAS に書き込めません。理由: ファイル名が長すぎます。"));
    EXPECT_EQ(qtText(), QStringLiteral("キャンセル"));
    ApplyLanguage(app, Language::English);  // and back, as the language menu switches
    EXPECT_EQ(qtText(), QStringLiteral("Cancel"));
}

TEST(Language, TheStoredChoiceIsReadBackAtTheNextStart)
{
    const TestDir dir;  // the person's settings stay as they are
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path(QString()));
    EXPECT_EQ(RunLanguageSources(QString()).stored, QString());
    for (const Language language : {Language::English, Language::Japanese}) {
        StoreLanguage(language);
        const LanguageSources next = RunLanguageSources(QString());
        EXPECT_EQ(ChooseLanguage({{}, {}, next.stored, {"C"}}), language);
    }
}
