#include "base/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

namespace {

const QString kOption = QStringLiteral("--lang");
const QString kSettingsKey = QStringLiteral("interface/language");

Language gCurrent = Language::Japanese;

// The program's settings, shared by both programs whatever application name Qt was given.
QSettings Settings() { return QSettings(QStringLiteral("Miravel"), QStringLiteral("Miravel")); }

// A system language: Japanese for Japanese and for the locale without a language, else English.
Language SystemLanguage(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty()) return Language::Japanese;
    const QString first = uiLanguages.first();
    if (first.isEmpty() || first == QLatin1String("C") || first == QLatin1String("POSIX"))
        return Language::Japanese;
    return LanguageNamed(first) == Language::Japanese ? Language::Japanese : Language::English;
}

}  // namespace

std::optional<Language> LanguageNamed(const QString& name)
{
    const QString language =
        name.trimmed().toLower().section(QRegularExpression(QStringLiteral("[-_.@]")), 0, 0);
    if (language == QLatin1String("ja")) return Language::Japanese;
    if (language == QLatin1String("en")) return Language::English;
    return std::nullopt;
}

QString LanguageCode(Language language)
{
    return language == Language::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

Language ChooseLanguage(const LanguageSources& sources)
{
    for (const QString* named : {&sources.option, &sources.environment, &sources.stored}) {
        if (const std::optional<Language> language = LanguageNamed(*named)) return *language;
    }
    return SystemLanguage(sources.uiLanguages);
}

QString TakeLanguageOption(QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) break;  // what follows are file names
        if (a.startsWith(kOption + u'=')) {
            const QString value = a.mid(kOption.size() + 1);
            arguments.removeAt(i);
            return value;
        }
        if (a == kOption && i + 1 < arguments.size()) {
            const QString value = arguments[i + 1];
            arguments.remove(i, 2);
            return value;
        }
    }
    return {};
}

LanguageSources RunLanguageSources(const QString& option)
{
    return {option, QProcessEnvironment::systemEnvironment().value(QStringLiteral("MIRAVEL_LANG")),
            StoredLanguage(), QLocale::system().uiLanguages()};
}

void ApplyLanguage(QCoreApplication& app, Language language)
{
    // Guarded: the translator goes with the application that owns it.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    gCurrent = language;
    // Our texts are Japanese and need the English catalogue; Qt's own (the buttons and labels of
    // the file dialogs) are English and need Qt's Japanese, when the system has it.
    installed = new QTranslator(&app);
    const bool loaded =
        language == Language::English
            ? installed->load(QStringLiteral(":/translations/miravel_en.qm"))
            : installed->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                              QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) QCoreApplication::installTranslator(installed);
}

Language CurrentLanguage() { return gCurrent; }

QString StoredLanguage() { return Settings().value(kSettingsKey).toString(); }

void StoreLanguage(Language language) { Settings().setValue(kSettingsKey, LanguageCode(language)); }
