#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Which language a column's name means. Qt knows every language by its English name and
// by its own name for itself ("Deutsch", "Français"), but has no German names for other
// languages: those of about eighty common languages are a table here. A locale code
// ("en", "pt_BR") is taken as well. Case and blanks at the ends do not count, nor a
// remark in brackets ("Englisch (britisch)").
class Sprachnamen
{
public:
    // The language, with the territory Qt thinks likeliest, or none for an unknown name.
    static std::optional<QLocale> Sprache(const QString &name);
    // The language's German name where the table has one, else its own, else the
    // English one, and the locale's code: "Latein (la_VA)".
    static QString Anzeige(const QLocale &sprache);
};
