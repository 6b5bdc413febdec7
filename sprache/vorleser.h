#pragma once

#include "dokument/paarid.h"
#include "einstellungen/einstellungen.h"
#include "sprache/sprecher.h"
#include "uebung/uebung.h"

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QSettings;
class Vokabeldokument;

// Reads words aloud in the language of their column, through a Sprecher: on request,
// and, while "Fragen vorlesen" is on, each question as it appears in any mode. Which
// voice speaks a column follows from its language's name, or from the learner's choice
// for that name, kept with the voice and the rate in the settings.
class Vorleser : public QObject
{
    Q_OBJECT

public:
    // Longer words are not spoken.
    static constexpr int LaengstesWort = 500;

    using Stimmwahl = ::Stimmwahl;

    enum class Ergebnis {
        Gesprochen,
        NichtsDa,    // no word to speak
        ZuLang,      // longer than LaengstesWort
        KeineStimme, // no installed voice speaks the language
        Gestoert,    // no engine, or it cannot speak now
        Wartet,      // the engine rests or is starting: nothing spoken yet
    };

    // A word to read aloud and the name of its language.
    struct Wort
    {
        QString text;
        QString sprachname;
    };

    // `sprecher` may be null (no speech at all); `einstellungen` keeps the options and
    // choices across starts, and without it they start as the defaults.
    Vorleser(const Uebung &uebung, Sprecher *sprecher, QSettings *einstellungen = nullptr,
             QObject *parent = nullptr);
    ~Vorleser() override;

    Sprecher *AktuellerSprecher() const { return m_sprecher; }
    const Vokabeldokument &Dokument() const;

    // Why nothing can be spoken at all now (no engine, an engine error, no voices, the
    // engine starting); empty when the engine takes words.
    QString Hindernis() const;
    // Why a word of the language `sprachname` cannot be spoken now: the engine's reason,
    // or no voice for it once the learner was asked and chose none.
    QString Hindernis(const QString &sprachname) const;

    // Off by default.
    bool FragenVorlesen() const { return m_fragenVorlesen; }
    void FragenVorlesenSetzen(bool an);
    // Whether "Fragen vorlesen" speaks also while a screen reader runs; off by default,
    // so that the program's voice does not cut into the screen reader's.
    bool NebenBildschirmleser() const { return m_nebenBildschirmleser; }
    void NebenBildschirmleserSetzen(bool an);
    // Says whether a screen reader runs; none: never.
    void BildschirmleserPruefen(std::function<bool()> pruefung)
    {
        m_bildschirmleser = std::move(pruefung);
    }

    Stimmwahl Wahl(const QString &sprachname) const;
    void WahlSetzen(const QString &sprachname, const Stimmwahl &wahl);
    // The language of installed voices that speaks `sprachname`: the one chosen for it
    // where installed, else the installed one of the language the name means, in Qt's
    // likeliest territory where there is a voice for it; none when no voice speaks it.
    std::optional<QLocale> Stimmsprache(const QString &sprachname) const;
    // The same without the choice: what the name alone gives.
    std::optional<QLocale> NachDemNamen(const QString &sprachname) const;

    // The learner was asked once for a voice for this name: not again in this run.
    bool Gefragt(const QString &sprachname) const;
    void GefragtMerken(const QString &sprachname);

    // What "Vorlesen" reads in the main window now: the given word of the question on
    // screen, or the solution once revealed or while learning; none otherwise.
    std::optional<Wort> WortAufDemSchirm() const;

    // Stops what is being spoken and speaks `text` in the language named, unless the
    // result says why not. An engine that rests is started (Wartet), and one that is
    // starting waited for: the caller asks again once it is up, which
    // zustandGeaendert() tells.
    Ergebnis Sprechen(const QString &text, const QString &sprachname);
    void Anhalten();

    // The note for a word not spoken, for the learner.
    static QString Grund(Ergebnis ergebnis, const QString &sprachname);

Q_SIGNALS:
    // The engine, an option or a choice changed: what can be spoken may differ.
    void zustandGeaendert();
    // A question appeared with "Fragen vorlesen" on and was not read; why.
    void nichtVorgelesen(const QString &grund);

private:
    void paarGezeigt(PaarId id, Richtung richtung);

    const Uebung &m_uebung;
    QPointer<Sprecher> m_sprecher;
    Einstellungen m_einstellungen;
    bool m_fragenVorlesen = false;
    bool m_nebenBildschirmleser = false;
    std::function<bool()> m_bildschirmleser;
    QHash<QString, Stimmwahl> m_wahlen; // by the name, trimmed
    QSet<QString> m_gefragt;
    // Something was given to the engine to speak since it was last stopped.
    bool m_gegeben = false;
    // The question that came while the engine was starting, read once it is up.
    std::optional<std::pair<PaarId, Richtung>> m_wartendeFrage;
};
