#pragma once

#include <QStringView>

// The controls of the main window that the trainer and the window speak of by name: a
// handler's focus target, and the window's tables of names, keys and tab order. The
// window maps each to its widget once.
enum class Steuerelement {
    // The commands in the left column.
    Neu,
    Laden,
    Speichern,
    Eingeben,
    Abfragen,
    Automatik,
    Löschen,
    Help,
    Beenden,
    // The banner.
    Picture1,
    // The language names panel.
    Sprachenname1,
    Sprachenname2,
    OK2,
    Abbruch2,
    // The question area.
    Text1,
    Text2,
    Prüfen,
    Command1,
    Richtig,
    Falsch,
    Prozent,
    Übernehmen,
    Abbruch,
    // Languages, direction and count.
    Sprache1,
    Sprache2,
    Option1,
    Option2,
    Anzahl,
    // The file panel.
    File1,
    Name1,
    Datei,
    Abruch,
};

inline constexpr int SteuerelementAnzahl = int(Steuerelement::Abruch) + 1;

// The control's name, which is also its widget's object name.
constexpr QStringView Name(Steuerelement s)
{
    using enum Steuerelement;
    switch (s) {
    case Neu:
        return u"Neu";
    case Laden:
        return u"Laden";
    case Speichern:
        return u"Speichern";
    case Eingeben:
        return u"Eingeben";
    case Abfragen:
        return u"Abfragen";
    case Automatik:
        return u"Automatik";
    case Löschen:
        return u"Löschen";
    case Help:
        return u"Help";
    case Beenden:
        return u"Beenden";
    case Picture1:
        return u"Picture1";
    case Sprachenname1:
        return u"Sprachenname1";
    case Sprachenname2:
        return u"Sprachenname2";
    case OK2:
        return u"OK2";
    case Abbruch2:
        return u"Abbruch2";
    case Text1:
        return u"Text1";
    case Text2:
        return u"Text2";
    case Prüfen:
        return u"Prüfen";
    case Command1:
        return u"Command1";
    case Richtig:
        return u"Richtig";
    case Falsch:
        return u"Falsch";
    case Prozent:
        return u"Prozent";
    case Übernehmen:
        return u"Übernehmen";
    case Abbruch:
        return u"Abbruch";
    case Sprache1:
        return u"Sprache1";
    case Sprache2:
        return u"Sprache2";
    case Option1:
        return u"Option1";
    case Option2:
        return u"Option2";
    case Anzahl:
        return u"Anzahl";
    case File1:
        return u"File1";
    case Name1:
        return u"Name1";
    case Datei:
        return u"Datei";
    case Abruch:
        return u"Abruch";
    }
    return {};
}
