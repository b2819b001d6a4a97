#pragma once
// The language the interface speaks. The texts are written in Japanese and translated to English
// by the catalogue built into the programs, so Japanese needs no catalogue at all.
//
// The language is the first that names one of: the --lang option, the MIRAVEL_LANG environment
// variable, the choice stored by the language menu, the system's preferred interface language.
// Of the system's languages Japanese gives Japanese and any other English; the C or POSIX locale
// names no language and gives Japanese, so that scripts and tests keep the texts they had.
#include <QString>
#include <QStringList>
#include <optional>

class QCoreApplication;

enum class Language { Japanese, English };

// "ja" or "en" (any case, a region such as ja_JP or en-GB allowed); nothing for another name.
std::optional<Language> LanguageNamed(const QString& name);
// The name LanguageNamed reads back: "ja" or "en".
QString LanguageCode(Language language);

// Where the choice can come from; an empty text is a source that says nothing.
struct LanguageSources {
    QString option;           // the value of --lang
    QString environment;      // MIRAVEL_LANG
    QString stored;           // the language menu's remembered choice
    QStringList uiLanguages;  // the system's, most preferred first (QLocale::uiLanguages)
};
Language ChooseLanguage(const LanguageSources& sources);

// The value of --lang (written "--lang X" or "--lang=X") taken out of `arguments`; empty when the
// option is not there. The window program takes the rest of its arguments as one file name.
QString TakeLanguageOption(QStringList& arguments);

// The sources of this run: `option`, the environment, the stored choice and the system.
LanguageSources RunLanguageSources(const QString& option);

// Makes `language` the interface language of `app` from now on, for the program's texts and Qt's
// own: texts made after the call come in it. Called by each program before it makes its first
// text, and again when the person switches.
void ApplyLanguage(QCoreApplication& app, Language language);
// The language ApplyLanguage last applied (Japanese before the first call).
Language CurrentLanguage();

// The language menu's choice, remembered for the next start.
QString StoredLanguage();
void StoreLanguage(Language language);
