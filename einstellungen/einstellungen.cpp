/*
 * Reads and writes the program's settings through the QSettings file in m_datei, with one fixed
 * key for each option. Every reader checks what it finds and falls back when a value is missing,
 * malformed or out of range, so a hand-edited file still gives a usable option. Without a settings
 * file every reader gives its fallback and every writer does nothing. Writers sync right after
 * storing, so each change reaches the disk at once, and several of them first clamp the value into
 * the range their reader accepts.
 */
#include "einstellungen/einstellungen.h"

#include <QLocale>
#include <QSettings>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString SchluesselSchreibung = u"Abfrage/GrossKleinschreibungBeachten"_s;
const QString SchluesselLeerzeichen = u"Abfrage/LeerzeichenBeachten"_s;
const QString SchluesselLoesung = u"Abfrage/LoesungZeigen"_s;
const QString SchluesselDurchgang = u"Abfrage/Durchgang"_s;
const QString SchluesselKarten = u"Abfrage/Karteikarten"_s;
const QString SchluesselAuswahl = u"Abfrage/Auswahlfragen"_s;
const QString SchluesselZiel = u"Lernplan/Zielbehaltensrate"_s;
const QString SchluesselNeue = u"Lernplan/NeuePaareProTag"_s;
const QString SchluesselFaellig = u"Abfrage/FaelligePaare"_s;
const QString SchluesselTagesbeginn = u"Lernplan/NeuerTagBeginntUm"_s;
const QString SchluesselLernschritte = u"Lernplan/Lernschritte"_s;
const QString SchluesselNeulernschritte = u"Lernplan/Neulernschritte"_s;
const QString SchluesselFragen = u"Sprachausgabe/FragenVorlesen"_s;
const QString SchluesselGeprueft = u"Lernstand/Geprueft"_s;
const QString SchluesselNeben = u"Sprachausgabe/NebenBildschirmleser"_s;
const QString SchluesselSprachen = u"Sprachausgabe/Sprachen"_s;

} // namespace

double Einstellungen::ZielBegrenzt(double ziel)
{
    // Keeps a target rate within the allowed bounds; ZielSetzen stores it only in this form.
    return std::clamp(ziel, ZielKleinstes, ZielGroesstes);
}

// Reads a switch leniently, trimmed and ignoring case. With a true default only "false" or "0"
// turns it off, so a missing key or "yes" leaves it on; with a false default only "true" or "1"
// turns it on.
bool Einstellungen::schalter(const QString &schluessel, bool standard) const
{
    if (!m_datei)
        return standard;
    const QString wert = m_datei->value(schluessel).toString().trimmed().toLower();
    if (standard)
        return wert != u"false" && wert != u"0";
    return wert == u"true" || wert == u"1";
}

// Stores one value and syncs at once; without a settings file the change is dropped.
void Einstellungen::schreiben(const QString &schluessel, const QVariant &wert)
{
    if (!m_datei)
        return;
    m_datei->setValue(schluessel, wert);
    m_datei->sync();
}

Vergleichsregeln Einstellungen::Regeln() const
{
    // Both comparison rules are on unless the file turns them off.
    return {schalter(SchluesselSchreibung, true), schalter(SchluesselLeerzeichen, true)};
}

void Einstellungen::RegelnSetzen(const Vergleichsregeln &regeln)
{
    if (!m_datei)
        return;
    m_datei->setValue(SchluesselSchreibung, regeln.schreibung);
    m_datei->setValue(SchluesselLeerzeichen, regeln.leerzeichen);
    // A single sync writes both keys together.
    m_datei->sync();
}

Abfrageoptionen Einstellungen::Optionen() const
{
    Abfrageoptionen optionen;
    optionen.loesungZeigen = schalter(SchluesselLoesung, false);
    optionen.durchgang = schalter(SchluesselDurchgang, false);
    const bool karten = schalter(SchluesselKarten, false);
    const bool auswahl = schalter(SchluesselAuswahl, false);
    // The two kind flags exclude each other: only exactly one of them set chooses cards or choice
    // questions, and both or neither leave the default kind of Abfrageoptionen.
    if (karten != auswahl)
        optionen.art = karten ? Abfrageart::Karteikarten : Abfrageart::Auswahlfragen;
    return optionen;
}

void Einstellungen::OptionenSetzen(const Abfrageoptionen &o)
{
    if (!m_datei)
        return;
    m_datei->setValue(SchluesselLoesung, o.loesungZeigen);
    m_datei->setValue(SchluesselDurchgang, o.durchgang);
    // Both flags are written from the one kind, so the file never holds both of them set.
    m_datei->setValue(SchluesselKarten, o.art == Abfrageart::Karteikarten);
    m_datei->setValue(SchluesselAuswahl, o.art == Abfrageart::Auswahlfragen);
    m_datei->sync();
}

double Einstellungen::Ziel() const
{
    bool ok = false;
    const double ziel = m_datei ? m_datei->value(SchluesselZiel).toDouble(&ok) : 0;
    // A number outside the bounds is not clamped here but replaced by the default.
    return ok && ziel >= ZielKleinstes && ziel <= ZielGroesstes ? ziel : ZielStandard;
}

void Einstellungen::ZielSetzen(double ziel)
{
    schreiben(SchluesselZiel, ZielBegrenzt(ziel));
}

int Einstellungen::NeueProTag() const
{
    bool ok = false;
    const int anzahl = m_datei ? m_datei->value(SchluesselNeue).toInt(&ok) : 0;
    // A negative count or a non-number gives the default; zero is kept as a valid count.
    return ok && anzahl >= 0 ? anzahl : NeueStandard;
}

void Einstellungen::NeueProTagSetzen(int anzahl)
{
    schreiben(SchluesselNeue, std::max(0, anzahl));
}

int Einstellungen::Tagesbeginn() const
{
    bool ok = false;
    const int stunde = m_datei ? m_datei->value(SchluesselTagesbeginn).toInt(&ok) : 0;
    // Only an hour from 0 to 23 is kept; anything else gives the default hour.
    return ok && stunde >= 0 && stunde <= 23 ? stunde : TagesbeginnStandard;
}

void Einstellungen::TagesbeginnSetzen(int stunde)
{
    schreiben(SchluesselTagesbeginn, std::clamp(stunde, 0, 23));
}

std::optional<QList<int>> Einstellungen::SchritteLesen(const QString &text)
{
    QList<int> minuten;
    // Steps are whole minutes separated by spaces, and repeated spaces are skipped. One bad part,
    // such as "x" or "0" in "1 x", rejects the whole text, while an empty or blank text gives an
    // empty list, not a failure.
    for (const QString &teil : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int m = teil.toInt(&ok);
        if (!ok || m < 1 || m > SchrittGroesster)
            return std::nullopt;
        minuten << m;
    }
    return minuten;
}

QString Einstellungen::SchritteText(const QList<int> &minuten)
{
    QStringList teile;
    for (const int m : minuten)
        teile << QString::number(m);
    // The inverse of SchritteLesen: {1, 10} becomes "1 10".
    return teile.join(u' ');
}

QList<int> Einstellungen::schritte(const QString &schluessel, const QList<int> &standard) const
{
    if (!m_datei || !m_datei->contains(schluessel))
        return standard;
    // Only text can be a list of steps: "1, 10" reads as a list of two texts.
    const QVariant wert = m_datei->value(schluessel);
    if (wert.userType() != QMetaType::QString)
        return standard;
    // Text that does not read as steps gives the default list, while an empty text gives no steps
    // at all.
    return SchritteLesen(wert.toString()).value_or(standard);
}

QList<int> Einstellungen::Lernschritte() const
{
    return schritte(SchluesselLernschritte, LernschritteStandard());
}

void Einstellungen::LernschritteSetzen(const QList<int> &minuten)
{
    schreiben(SchluesselLernschritte, SchritteText(minuten));
}

QList<int> Einstellungen::Neulernschritte() const
{
    return schritte(SchluesselNeulernschritte, NeulernschritteStandard());
}

void Einstellungen::NeulernschritteSetzen(const QList<int> &minuten)
{
    schreiben(SchluesselNeulernschritte, SchritteText(minuten));
}

bool Einstellungen::FaelligePaare() const
{
    return schalter(SchluesselFaellig, false);
}

void Einstellungen::FaelligePaareSetzen(bool an)
{
    schreiben(SchluesselFaellig, an);
}

qint64 Einstellungen::LernstandGeprueft() const
{
    if (!m_datei)
        return 0;
    bool zahl = false;
    const qint64 wert = m_datei->value(SchluesselGeprueft).toLongLong(&zahl);
    // A non-number or a value below -1 reads as 0; -1 itself is kept.
    return zahl && wert >= -1 ? wert : 0;
}

void Einstellungen::LernstandGeprueftSetzen(qint64 groesse)
{
    schreiben(SchluesselGeprueft, groesse);
}

bool Einstellungen::FragenVorlesen() const
{
    return schalter(SchluesselFragen, false);
}

void Einstellungen::FragenVorlesenSetzen(bool an)
{
    schreiben(SchluesselFragen, an);
}

bool Einstellungen::NebenBildschirmleser() const
{
    return schalter(SchluesselNeben, false);
}

void Einstellungen::NebenBildschirmleserSetzen(bool an)
{
    schreiben(SchluesselNeben, an);
}

QHash<QString, Stimmwahl> Einstellungen::Stimmwahlen() const
{
    QHash<QString, Stimmwahl> wahlen;
    if (!m_datei)
        return wahlen;
    // The voice choices are stored as an indexed array under one group, with one entry for each
    // language name.
    const int anzahl = m_datei->beginReadArray(SchluesselSprachen);
    for (int i = 0; i < anzahl; ++i) {
        m_datei->setArrayIndex(i);
        const QString name = m_datei->value(u"Name"_s).toString().trimmed();
        // An entry without a name cannot be looked up and is skipped.
        if (name.isEmpty())
            continue;
        Stimmwahl wahl;
        // What cannot be read is the default: the name's language, its first voice, the
        // normal rate.
        const QLocale sprache(m_datei->value(u"Sprache"_s).toString());
        // A locale string that QLocale cannot read gives the C locale, which leaves the language
        // unset.
        if (sprache.language() != QLocale::C)
            wahl.sprache = sprache.name();
        wahl.stimme = m_datei->value(u"Stimme"_s).toString();
        bool zahl = false;
        const double tempo = m_datei->value(u"Tempo"_s).toDouble(&zahl);
        // The rate is kept only when it lies from -1 to 1.
        if (zahl && tempo >= -1 && tempo <= 1)
            wahl.tempo = tempo;
        // An entry that reads as all defaults is left out, so it counts the same as no entry.
        if (wahl != Stimmwahl())
            wahlen.insert(name, wahl);
    }
    m_datei->endArray();
    return wahlen;
}

void Einstellungen::StimmwahlenSetzen(const QHash<QString, Stimmwahl> &wahlen)
{
    if (!m_datei)
        return;
    QStringList namen = wahlen.keys();
    // Sorting the names gives the array the same order from one save to the next.
    namen.sort();
    // The old array goes first, so that no entries past the new count remain in the file.
    m_datei->remove(SchluesselSprachen);
    m_datei->beginWriteArray(SchluesselSprachen, int(namen.size()));
    for (int i = 0; i < namen.size(); ++i) {
        // Every name comes from keys(), so the lookup always finds its choice.
        const Stimmwahl &wahl = wahlen[namen.at(i)];
        m_datei->setArrayIndex(i);
        m_datei->setValue(u"Name"_s, namen.at(i));
        m_datei->setValue(u"Sprache"_s, wahl.sprache);
        m_datei->setValue(u"Stimme"_s, wahl.stimme);
        m_datei->setValue(u"Tempo"_s, wahl.tempo);
    }
    m_datei->endArray();
    m_datei->sync();
}
