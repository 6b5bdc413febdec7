/*
 * Maps the name a vocabulary column gives its language to a QLocale, and a QLocale to a name for
 * the user. Sprache tries the whole name in a hash of German, English and native names, then the
 * name before a bracketed remark, then the name as a locale code, and takes the first that yields
 * a language Qt has data for. The hash is built once, on first use, from the German table below
 * and Qt's own language list. Anzeige walks the same table to label a locale, falling back on Qt's
 * names.
 */
#include "sprache/sprachnamen.h"

#include <QHash>
#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// German names of common languages, the usual name first; each further name of the
// same language is another row.
const std::pair<QLocale::Language, QStringView> DeutscheNamen[] = {
    {QLocale::Afrikaans, u"Afrikaans"},
    {QLocale::Albanian, u"Albanisch"},
    {QLocale::AncientGreek, u"Altgriechisch"},
    {QLocale::Arabic, u"Arabisch"},
    {QLocale::Armenian, u"Armenisch"},
    {QLocale::Azerbaijani, u"Aserbaidschanisch"},
    {QLocale::Basque, u"Baskisch"},
    {QLocale::Belarusian, u"Belarussisch"},
    {QLocale::Belarusian, u"Weißrussisch"},
    {QLocale::Bangla, u"Bengalisch"},
    {QLocale::Bosnian, u"Bosnisch"},
    {QLocale::Breton, u"Bretonisch"},
    {QLocale::Bulgarian, u"Bulgarisch"},
    {QLocale::Chinese, u"Chinesisch"},
    {QLocale::Chinese, u"Mandarin"},
    {QLocale::Danish, u"Dänisch"},
    {QLocale::German, u"Deutsch"},
    {QLocale::English, u"Englisch"},
    {QLocale::Esperanto, u"Esperanto"},
    {QLocale::Estonian, u"Estnisch"},
    {QLocale::Faroese, u"Färöisch"},
    {QLocale::Filipino, u"Filipino"},
    {QLocale::Finnish, u"Finnisch"},
    {QLocale::French, u"Französisch"},
    {QLocale::WesternFrisian, u"Friesisch"},
    {QLocale::Galician, u"Galicisch"},
    {QLocale::Georgian, u"Georgisch"},
    {QLocale::Greek, u"Griechisch"},
    {QLocale::Greek, u"Neugriechisch"},
    {QLocale::Hawaiian, u"Hawaiisch"},
    {QLocale::Hebrew, u"Hebräisch"},
    {QLocale::Hindi, u"Hindi"},
    {QLocale::Dutch, u"Holländisch"},
    {QLocale::Indonesian, u"Indonesisch"},
    {QLocale::Irish, u"Irisch"},
    {QLocale::Icelandic, u"Isländisch"},
    {QLocale::Italian, u"Italienisch"},
    {QLocale::Japanese, u"Japanisch"},
    {QLocale::Yiddish, u"Jiddisch"},
    {QLocale::Cantonese, u"Kantonesisch"},
    {QLocale::Kazakh, u"Kasachisch"},
    {QLocale::Catalan, u"Katalanisch"},
    {QLocale::Kirghiz, u"Kirgisisch"},
    {QLocale::Korean, u"Koreanisch"},
    {QLocale::Croatian, u"Kroatisch"},
    {QLocale::Kurdish, u"Kurdisch"},
    {QLocale::Latin, u"Latein"},
    {QLocale::Latin, u"Lateinisch"},
    {QLocale::Latvian, u"Lettisch"},
    {QLocale::Lithuanian, u"Litauisch"},
    {QLocale::Luxembourgish, u"Luxemburgisch"},
    {QLocale::Malay, u"Malaiisch"},
    {QLocale::Maltese, u"Maltesisch"},
    {QLocale::Maori, u"Maori"},
    {QLocale::Macedonian, u"Mazedonisch"},
    {QLocale::Mongolian, u"Mongolisch"},
    {QLocale::Nepali, u"Nepalesisch"},
    {QLocale::LowGerman, u"Niederdeutsch"},
    {QLocale::Dutch, u"Niederländisch"},
    {QLocale::NorwegianBokmal, u"Norwegisch"},
    {QLocale::Occitan, u"Okzitanisch"},
    {QLocale::Persian, u"Persisch"},
    {QLocale::Persian, u"Farsi"},
    {QLocale::LowGerman, u"Plattdeutsch"},
    {QLocale::Polish, u"Polnisch"},
    {QLocale::Portuguese, u"Portugiesisch"},
    {QLocale::Punjabi, u"Pandschabi"},
    {QLocale::Quechua, u"Quechua"},
    {QLocale::Romanian, u"Rumänisch"},
    {QLocale::Russian, u"Russisch"},
    {QLocale::Sanskrit, u"Sanskrit"},
    {QLocale::Gaelic, u"Schottisch-Gälisch"},
    {QLocale::Swedish, u"Schwedisch"},
    {QLocale::SwissGerman, u"Schweizerdeutsch"},
    {QLocale::Serbian, u"Serbisch"},
    {QLocale::Slovak, u"Slowakisch"},
    {QLocale::Slovenian, u"Slowenisch"},
    {QLocale::Spanish, u"Spanisch"},
    {QLocale::Swahili, u"Suaheli"},
    {QLocale::Swahili, u"Swahili"},
    {QLocale::Tamil, u"Tamil"},
    {QLocale::Tatar, u"Tatarisch"},
    {QLocale::Thai, u"Thailändisch"},
    {QLocale::Czech, u"Tschechisch"},
    {QLocale::Turkish, u"Türkisch"},
    {QLocale::Ukrainian, u"Ukrainisch"},
    {QLocale::Hungarian, u"Ungarisch"},
    {QLocale::Urdu, u"Urdu"},
    {QLocale::Uzbek, u"Usbekisch"},
    {QLocale::Vietnamese, u"Vietnamesisch"},
    {QLocale::Welsh, u"Walisisch"},
};

// simplified also collapses inner runs of blanks: "  Schottisch-Gälisch " and "schottisch-gälisch"
// share a key, while "Neu griechisch" and "Neugriechisch" do not.
QString Schluessel(const QString &name)
{
    return name.simplified().toCaseFolded();
}

// Every name by its key: the German ones first, so that they win where Qt's English or
// own name of another language is spelled the same.
const QHash<QString, QLocale::Language> &Namen()
{
    // A function-local static, built on the first call only and then shared by every later lookup.
    static const QHash<QString, QLocale::Language> namen = [] {
        QHash<QString, QLocale::Language> n;
        for (const auto &[sprache, name] : DeutscheNamen)
            n.insert(Schluessel(name.toString()), sprache);
        // Walks every value of Qt's language enumeration, gaps included, which the check below
        // skips.
        for (int i = QLocale::AnyLanguage + 1; i <= QLocale::LastLanguage; ++i) {
            const auto sprache = QLocale::Language(i);
            const QString englisch = QLocale::languageToString(sprache);
            // Qt's list has gaps and a few names for no language.
            if (englisch.isEmpty() || englisch == u"Unknown"_s)
                continue;
            n.insert(Schluessel(englisch), sprache);
            // QLocale may fall back to another language where Qt has no data for this one; the
            // native name is kept only when the locale really is this language, so no name is
            // filed under the wrong one.
            const QLocale locale(sprache);
            if (locale.language() == sprache && !locale.nativeLanguageName().isEmpty())
                n.insert(Schluessel(locale.nativeLanguageName()), sprache);
        }
        return n;
    }();
    return namen;
}

// Only a whole-name match counts; there is no prefix or partial matching.
std::optional<QLocale> NachName(const QString &name)
{
    const auto treffer = Namen().constFind(Schluessel(name));
    if (treffer == Namen().cend())
        return std::nullopt;
    // A language Qt has no data for turns into the C locale, which no voice speaks.
    const QLocale sprache(*treffer);
    // Example: a language found by name but without locale data comes back as some other language,
    // usually C, so the name is treated as unknown.
    if (sprache.language() != *treffer)
        return std::nullopt;
    return sprache;
}

} // namespace

// Example: "Englisch (britisch)" fails as a whole, the pattern below captures "Englisch" (the lazy
// group stops before the blanks and the bracket), and that gives English with the territory Qt
// thinks likeliest.
std::optional<QLocale> Sprachnamen::Sprache(const QString &name)
{
    if (auto sprache = NachName(name))
        return sprache;
    // "Englisch (britisch)": the name before the remark.
    static const QRegularExpression bemerkung(u"^(.+?)\\s*\\(.*\\)\\s*$"_s);
    if (const auto treffer = bemerkung.match(name); treffer.hasMatch())
        if (auto sprache = NachName(treffer.captured(1)))
            return sprache;
    // Accepts two or three letters, then at most two parts of two to four letters or digits joined
    // by "_" or "-": "en", "pt_BR" and "zh-Hans-CN" pass, "english" does not.
    static const QRegularExpression code(u"^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,4}){0,2}$"_s);
    // Trimmed so that blanks at the ends do not defeat the anchored pattern; case is left for
    // QLocale to deal with.
    const QString kurz = name.trimmed();
    if (code.match(kurz).hasMatch()) {
        const QLocale locale(kurz);
        // QLocale turns what it does not know into the C locale.
        if (locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage)
            return locale;
    }
    return std::nullopt;
}

QString Sprachnamen::Anzeige(const QLocale &sprache)
{
    QString name;
    // The first row for the language wins: Latin shows as "Latein", not "Lateinisch".
    for (const auto &[s, deutsch] : DeutscheNamen)
        if (s == sprache.language()) {
            name = deutsch.toString();
            break;
        }
    // Where the table has no row, the language's own name, and where Qt has none of that either,
    // its English one.
    if (name.isEmpty())
        name = sprache.nativeLanguageName();
    if (name.isEmpty())
        name = QLocale::languageToString(sprache.language());
    // name() gives the code as language and territory joined by "_", so a German locale shows as
    // "Deutsch (de_DE)".
    return u"%1 (%2)"_s.arg(name, sprache.name());
}
