#pragma once

#include "dokument/paarid.h"
#include "lernstand/lernspeicher.h"
#include "lernstand/optimierer.h"
#include "lernstand/planer.h"
#include "uebung/uebung.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <array>
#include <functional>
#include <optional>

class Vokabeldokument;

// The schedule of the vocabulary in hand: it grades each question's first verdict
// (a right answer Gut; a wrong one, or the solution shown, Nochmal), moves the pair's
// state with the Planer and logs it in the Lernspeicher. It keeps the states of the
// document's pairs at hand, follows edits with their history, and says which pairs are
// due. Learning and the word list grade nothing. Time comes from the clock it is given.
class Lernplan : public QObject
{
    Q_OBJECT

public:
    using Uhr = std::function<QDateTime()>;

    // `speicher` may be null or closed: the schedule then lives for the session only.
    Lernplan(const Vokabeldokument &dokument, Uebung &uebung, Lernspeicher *speicher, Uhr uhr = {},
             QObject *parent = nullptr);

    const Vokabeldokument &Dokument() const { return m_dokument; }
    // The direction the practice asks in now.
    Richtung AktuelleRichtung() const;
    // The answers to this vocabulary's pairs since `ab`, oldest first; none without a store.
    QList<Lernantwort> Protokoll(const QDateTime &ab) const;

    void ZielSetzen(double zielBehalten);
    double Ziel() const { return m_parameter.zielBehalten; }
    // The steps and the hour a learning day begins; the target stays as it is set.
    void ParameterSetzen(const Planparameter &parameter);
    const Planparameter &Parameter() const { return m_parameter; }
    // The weights fitted to the answers of the vocabulary's languages; none while the
    // defaults hold.
    const std::optional<Anpassung> &Angepasst() const { return m_angepasst; }
    // Keeps fitted weights for the vocabulary's languages, or with none goes back to the
    // defaults; the schedule follows them at once. False without a store that takes them
    // (speicherFehler says why a write failed).
    bool AnpassungSetzen(const std::optional<Anpassung> &anpassung);
    enum class Uebernahme {
        Behalten,
        NichtBesser,
        Speicherfehler // said by speicherFehler
    };
    // Keeps a fit of `verlaeufe` where it predicts them better than the weights in use,
    // whose loss goes to `bisher`.
    Uebernahme AnpassungUebernehmen(const QList<Verlauf> &verlaeufe, const Optimierung &fit,
                                    double *bisher = nullptr);
    // The histories of every pair of the vocabulary's languages in the store, one per
    // pair and direction, with days counted as learning days.
    QList<Verlauf> Verlaeufe() const;
    Planer Plan() const { return Planer(m_parameter); }
    QDateTime Jetzt() const { return m_uhr(); }
    // How long a pair whose step ends soon may be asked early, when nothing else is left.
    static constexpr int VorgriffMinuten = 20;

    Lernstand Stand(PaarId id, Richtung richtung) const;
    // The probability of recall now; 0 for a pair never answered.
    double Behalten(PaarId id, Richtung richtung) const;
    // The pairs answered before and due now in `richtung`: those whose step has ended,
    // earliest first, then those due for review, least likely recalled first.
    QList<PaarId> Faellig(Richtung richtung) const;
    // The pairs whose step ends within VorgriffMinuten from now, earliest first.
    QList<PaarId> Vorgriff(Richtung richtung) const;
    // What each grade would give the pair now, Nochmal first.
    std::array<Lernstand, 4> Vorschau(PaarId id, Richtung richtung) const;
    // The pairs never answered in `richtung`, in the order of their rows.
    QList<PaarId> Neu(Richtung richtung) const;
    // When the next answered pair falls due, after now (a review from the start of its
    // learning day); invalid when none will.
    QDateTime NaechsterTermin(Richtung richtung) const;
    // Pairs of this vocabulary first answered on today's learning day.
    int HeuteNeu() const;

    // Takes the history the document's pairs have under the languages `sprache1` and
    // `sprache2` over to the names they have now (the names were changed in the file).
    void Uebernehmen(const QString &sprache1, const QString &sprache2);

    // Grades the pair as the learner did (flashcards); the quiz's verdicts grade by
    // themselves.
    void Bewerten(PaarId id, Richtung richtung, Bewertung bewertung);

Q_SIGNALS:
    void standGeaendert(PaarId id, Richtung richtung);
    // An answer moved the pair's state (after standGeaendert).
    void bewertet(PaarId id, Richtung richtung);
    void richtungGeaendert();
    // The states were read anew: after a load, new pairs, pairs gone, or new settings.
    void gelesen();
    // An answer was logged, or could not be, with the cause.
    void antwortGespeichert();
    // A vocabulary loaded has no history under its languages' names, but most of its
    // pairs have one under these: asked once per load.
    void lernstandUnterAnderenNamen(const QString &sprache1, const QString &sprache2);
    void antwortNichtGespeichert(const QString &ursache);
    // Another write failed (a history moved to its saved words), with the cause.
    void speicherFehler(const QString &ursache);

private:
    void allesLesen();
    // After a load: whether the pairs have a history under other names.
    void andereNamenSuchen();
    void zeilenLesen(int erste, int letzte);
    void zelleGeaendert(int zeile);
    // The words saved: each history waiting for its pair's new words moves to them.
    void gespeichert();
    Paarschluessel schluessel(int zeile) const;
    // The pair's states as the store keeps them under `paar`.
    void standLesen(PaarId id, const Paarschluessel &paar);
    // True when a pair of the document other than `id` has the words `paar` now.
    bool andererHat(PaarId id, const Paarschluessel &paar) const;

    const Vokabeldokument &m_dokument;
    const Uebung &m_uebung;
    Lernspeicher *m_speicher;
    Uhr m_uhr;
    Planparameter m_parameter;
    std::optional<Anpassung> m_angepasst;
    // Per direction, the states of the document's pairs answered before.
    std::array<QHash<PaarId, Lernstand>, 2> m_staende;
    // A pair's words before the edit that is being made.
    Paarschluessel m_vorher;
    // The words a pair's history is kept under in the store where they are not its words
    // now: its words as the file holds them. An edit moves a history to the new
    // words only when they are saved, so that leaving without saving leaves the store as
    // the file is. Kept for removed pairs, for their return by undoing.
    QHash<PaarId, Paarschluessel> m_ablage;
    // The due pairs per direction as last worked out, good until `bis`: the next pair
    // falls due or the learning day ends, which changes every pair's recall. Empty `bis`:
    // not yet worked out.
    struct Faelligkeit
    {
        QDateTime bis;
        QList<PaarId> ids;
    };
    mutable std::array<Faelligkeit, 2> m_faellig;
    void faelligVergessen();

    // Pairs first answered today, counted from the log once a day.
    mutable int m_heuteNeu = 0;
    mutable QDate m_heute;
    // The question on screen, until its first verdict.
    PaarId m_offen;
    Richtung m_offenRichtung = Richtung::Sprache1Gegeben;
};
