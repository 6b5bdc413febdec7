#pragma once

#include <QString>

// Modal message boxes. A call returns when the user has answered.
class Meldungsdienst
{
public:
    enum class Antwort { Ja, Nein };

    virtual ~Meldungsdienst() = default;
    // The text with one OK button and no icon, under the title "Quelvarn".
    virtual void Hinweis(const QString &text) = 0;
    // The text under the title, with the stop icon and "Ja"/"Nein", "Nein" the default.
    virtual Antwort FrageJaNein(const QString &text, const QString &titel) = 0;
};
