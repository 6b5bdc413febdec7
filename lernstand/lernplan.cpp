#include "lernstand/lernplan.h"

#include "dokument/vokabeldokument.h"
#include "einstellungen/einstellungen.h"

#include <algorithm>

namespace {

int Index(Richtung r)
{
    return GegebeneSpalte(r);
}

} // namespace

Lernplan::Lernplan(const Vokabeldokument &dokument, Uebung &uebung, Lernspeicher *speicher, Uhr uhr,
                   QObject *parent)
    : QObject(parent), m_dokument(dokument), m_uebung(uebung), m_speicher(speicher),
      m_uhr(uhr ? std::move(uhr) : Uhr([] { return QDateTime::currentDateTime(); }))
{
    connect(&uebung, &Uebung::richtungGeaendert, this, &Lernplan::richtungGeaendert);
    connect(&dokument, &Vokabeldokument::zurueckgesetzt, this, [this] {
        allesLesen();
        andereNamenSuchen();
    });
    // The names change only with the whole vocabulary, which zurueckgesetzt reads anew.
    connect(&dokument, &Vokabeldokument::paareEingefuegt, this, &Lernplan::zeilenLesen);
    connect(&dokument, &Vokabeldokument::paareWerdenEntfernt, this, [this](int erste, int letzte) {
        for (int zeile = erste; zeile <= letzte; ++zeile) {
            const PaarId id = m_dokument.Id(zeile);
            // Its history's words stay kept, for its return by undoing.
            if (!m_ablage.contains(id))
                m_ablage.insert(id, schluessel(zeile));
            for (auto &staende : m_staende)
                staende.remove(id);
            for (Faelligkeit &f : m_faellig)
                f.ids.removeOne(id);
        }
    });
    connect(&dokument, &Vokabeldokument::paareEntfernt, this, &Lernplan::gelesen);
    // The words before an edit: those the pair's history is kept under, unless it was
    // kept under others already.
    connect(&dokument, &Vokabeldokument::zelleWirdGeaendert, this, [this](int zeile, int) {
        m_vorher = schluessel(zeile);
        m_ablage.insert(m_dokument.Id(zeile), m_ablage.value(m_dokument.Id(zeile), m_vorher));
    });
    connect(&dokument, &Vokabeldokument::zelleGeaendert, this,
            [this](int zeile, int) { zelleGeaendert(zeile); });
    connect(&dokument, &Vokabeldokument::gespeichert, this, &Lernplan::gespeichert);

    // Only questions are graded, each by its first verdict.
    connect(&uebung, &Uebung::paarGezeigt, this, [this, &uebung](PaarId id, Richtung r) {
        m_offen = uebung.IstAbfrage() ? id : PaarId();
        m_offenRichtung = r;
    });
    connect(&uebung, &Uebung::beantwortet, this,
            [this](PaarId id, Richtung r, Bewertung bewertung, const QString &) {
                if (id == m_offen && r == m_offenRichtung)
                    Bewerten(id, r, bewertung);
            });
    allesLesen();
}

void Lernplan::ZielSetzen(double zielBehalten)
{
    m_parameter.zielBehalten = Einstellungen::ZielBegrenzt(zielBehalten);
}

void Lernplan::ParameterSetzen(const Planparameter &parameter)
{
    const double ziel = m_parameter.zielBehalten;
    const auto gewichte = m_parameter.gewichte;
    m_parameter = parameter;
    m_parameter.zielBehalten = ziel;
    m_parameter.gewichte = gewichte;
    // Due pairs and today's new ones are counted by the learning day, and the days the
    // states fall due on may be others now.
    faelligVergessen();
    m_heute = QDate();
    Q_EMIT gelesen();
}

bool Lernplan::AnpassungSetzen(const std::optional<Anpassung> &anpassung)
{
    if (!m_speicher || !m_speicher->Offen() || !m_dokument.HatSprachen())
        return false;
    if (!m_speicher->GewichteSetzen(m_dokument.Sprache(0), m_dokument.Sprache(1), anpassung)) {
        Q_EMIT speicherFehler(m_speicher->Fehler());
        return false;
    }
    m_angepasst = anpassung;
    m_parameter.gewichte = anpassung ? anpassung->gewichte : Planparameter::Standardgewichte;
    // Recall, the due pairs and the days they fall due on follow the new weights; a
    // pair's stability and difficulty stay as its answers left them.
    faelligVergessen();
    Q_EMIT gelesen();
    return true;
}

Lernplan::Uebernahme Lernplan::AnpassungUebernehmen(const QList<Verlauf> &verlaeufe,
                                                    const Optimierung &fit, double *bisher)
{
    // Measured against the weights in use, which may have been fitted before.
    const double vorher = Logverlust(verlaeufe, m_parameter.gewichte);
    if (bisher)
        *bisher = vorher;
    if (!(fit.verlustNachher < vorher))
        return Uebernahme::NichtBesser;
    int antworten = 0;
    for (const Verlauf &v : verlaeufe)
        antworten += int(v.size());
    return AnpassungSetzen(Anpassung{fit.gewichte, Jetzt(), antworten})
               ? Uebernahme::Behalten
               : Uebernahme::Speicherfehler;
}

QList<Verlauf> Lernplan::Verlaeufe() const
{
    QList<Verlauf> verlaeufe;
    if (!m_speicher || !m_speicher->Offen() || !m_dokument.HatSprachen())
        return verlaeufe;
    const Planer plan = Plan();
    const QList<Beantwortung> antworten =
        m_speicher->Antworten(m_dokument.Sprache(0), m_dokument.Sprache(1));
    for (qsizetype i = 0; i < antworten.size(); ++i) {
        const Beantwortung &a = antworten[i];
        const bool neu =
            i == 0 || antworten[i - 1].paar != a.paar || antworten[i - 1].richtung != a.richtung;
        if (neu)
            verlaeufe.append(Verlauf{});
        verlaeufe.last().append(
            {a.bewertung, neu ? 0 : plan.Lerntage(antworten[i - 1].zeit, a.zeit)});
    }
    return verlaeufe;
}

Richtung Lernplan::AktuelleRichtung() const
{
    return m_uebung.AktuelleRichtung();
}

QList<Lernantwort> Lernplan::Protokoll(const QDateTime &ab) const
{
    if (!m_speicher || !m_dokument.HatSprachen())
        return {};
    return m_speicher->Protokoll(m_dokument.Sprache(0), m_dokument.Sprache(1), ab);
}

Paarschluessel Lernplan::schluessel(int zeile) const
{
    const VokabelTabelle &t = m_dokument.Tabelle();
    return {t.Zelle(0, 0), t.Zelle(1, 0), t.Zelle(0, zeile), t.Zelle(1, zeile)};
}

void Lernplan::allesLesen()
{
    // The weights fitted to these languages' answers, where the learner had them fitted.
    m_angepasst.reset();
    if (m_speicher && m_speicher->Offen() && m_dokument.HatSprachen())
        m_angepasst = m_speicher->Gewichte(m_dokument.Sprache(0), m_dokument.Sprache(1));
    m_parameter.gewichte = m_angepasst ? m_angepasst->gewichte : Planparameter::Standardgewichte;
    faelligVergessen();
    m_ablage.clear();
    for (auto &staende : m_staende)
        staende.clear();
    m_offen = PaarId();
    m_heute = QDate();
    zeilenLesen(1, m_dokument.PaarAnzahl());
}

void Lernplan::andereNamenSuchen()
{
    if (!m_speicher || !m_speicher->Offen() || !m_dokument.HatSprachen() ||
        !m_staende[0].isEmpty() || !m_staende[1].isEmpty() ||
        !m_speicher->HatAndereSprachen(m_dokument.Sprache(0), m_dokument.Sprache(1)))
        return;
    QSet<std::pair<QString, QString>> woerter;
    woerter.reserve(m_dokument.PaarAnzahl());
    for (int zeile = 1; zeile <= m_dokument.PaarAnzahl(); ++zeile)
        if (m_dokument.Fragbar(zeile))
            woerter.insert({m_dokument.Wort(m_dokument.Id(zeile), 0),
                            m_dokument.Wort(m_dokument.Id(zeile), 1)});
    const auto andere =
        m_speicher->AndereSprachen(m_dokument.Sprache(0), m_dokument.Sprache(1), woerter);
    // At least half of the pairs: a few words shared with another vocabulary are no
    // renamed language.
    if (!andere.isEmpty() && 2 * andere.first().second >= woerter.size())
        Q_EMIT lernstandUnterAnderenNamen(andere.first().first.first, andere.first().first.second);
}

void Lernplan::Uebernehmen(const QString &sprache1, const QString &sprache2)
{
    if (!m_speicher || !m_speicher->Offen() || !m_dokument.HatSprachen())
        return;
    QList<std::pair<QString, QString>> woerter;
    for (int zeile = 1; zeile <= m_dokument.PaarAnzahl(); ++zeile)
        woerter.append(
            {m_dokument.Wort(m_dokument.Id(zeile), 0), m_dokument.Wort(m_dokument.Id(zeile), 1)});
    if (!m_speicher->SprachenUmbenennen({sprache1, sprache2},
                                        {m_dokument.Sprache(0), m_dokument.Sprache(1)}, woerter)) {
        Q_EMIT speicherFehler(m_speicher->Fehler());
        return;
    }
    allesLesen();
}

void Lernplan::zeilenLesen(int erste, int letzte)
{
    faelligVergessen();
    if (!m_dokument.HatSprachen() || erste > letzte) {
        Q_EMIT gelesen();
        return;
    }
    // A few rows are looked up one by one; a whole vocabulary in one query per direction.
    const bool einzeln = letzte - erste < 16;
    QHash<std::pair<QString, QString>, std::array<Lernstand, 2>> alle;
    if (m_speicher && !einzeln)
        alle = m_speicher->Staende(m_dokument.Sprache(0), m_dokument.Sprache(1));
    for (int zeile = erste; zeile <= letzte; ++zeile) {
        const PaarId id = m_dokument.Id(zeile);
        const Paarschluessel woerter = schluessel(zeile);
        // A pair that comes back by undoing finds its history where it was kept.
        const Paarschluessel paar = m_ablage.value(id, woerter);
        if (paar == woerter)
            m_ablage.remove(id);
        if (!m_speicher)
            continue;
        for (const Richtung r : {Richtung::Sprache1Gegeben, Richtung::Sprache2Gegeben}) {
            const Lernstand stand = einzeln ? m_speicher->Stand(paar, r)
                                            : alle.value({paar.wort1, paar.wort2})[Index(r)];
            if (!stand.Neu())
                m_staende[Index(r)].insert(id, stand);
        }
    }
    Q_EMIT gelesen();
}

void Lernplan::standLesen(PaarId id, const Paarschluessel &paar)
{
    for (const Richtung r : {Richtung::Sprache1Gegeben, Richtung::Sprache2Gegeben}) {
        const Lernstand stand =
            m_speicher && m_speicher->Offen() ? m_speicher->Stand(paar, r) : Lernstand();
        if (stand.Neu())
            m_staende[Index(r)].remove(id);
        else
            m_staende[Index(r)].insert(id, stand);
    }
}

bool Lernplan::andererHat(PaarId id, const Paarschluessel &paar) const
{
    const VokabelTabelle &tabelle = m_dokument.Tabelle();
    if (paar.sprache1 != tabelle.Ansicht(0, 0) || paar.sprache2 != tabelle.Ansicht(1, 0))
        return false;
    for (int zeile = 1; zeile <= m_dokument.PaarAnzahl(); ++zeile)
        if (tabelle.Ansicht(0, zeile) == paar.wort1 && tabelle.Ansicht(1, zeile) == paar.wort2 &&
            m_dokument.Id(zeile) != id)
            return true;
    return false;
}

void Lernplan::zelleGeaendert(int zeile)
{
    const PaarId id = m_dokument.Id(zeile);
    const Paarschluessel neu = schluessel(zeile);
    const Paarschluessel ablage = m_ablage.value(id, neu);
    if (std::exchange(m_vorher, {}) == neu) {
        if (ablage == neu)
            m_ablage.remove(id);
        return;
    }
    faelligVergessen();
    const bool gelernt =
        !Stand(id, Richtung::Sprache1Gegeben).Neu() || !Stand(id, Richtung::Sprache2Gegeben).Neu();
    bool eigene = false; // the new words have a history of their own
    if (m_speicher && m_speicher->Offen())
        for (const Richtung r : {Richtung::Sprache1Gegeben, Richtung::Sprache2Gegeben})
            eigene = eigene || !m_speicher->Stand(neu, r).Neu();
    // The history stays with the words a file keeps: a pair with nothing learnt, or whose
    // new words have a history of their own, or whose old words another pair still has
    // (duplicates share one), takes the new words' history, or none. Otherwise its
    // history goes with it, and moves in the store once the new words are saved.
    if (!gelernt || eigene || neu == ablage || andererHat(id, ablage)) {
        m_ablage.remove(id);
        standLesen(id, neu);
    } else {
        m_ablage.insert(id, ablage);
    }
    for (const Richtung r : {Richtung::Sprache1Gegeben, Richtung::Sprache2Gegeben})
        Q_EMIT standGeaendert(id, r);
}

void Lernplan::gespeichert()
{
    if (!m_speicher || !m_speicher->Offen())
        return;
    for (auto it = m_ablage.begin(); it != m_ablage.end();) {
        const int zeile = m_dokument.Zeile(it.key());
        if (zeile <= 0) {
            ++it;
            continue;
        }
        const Paarschluessel woerter = schluessel(zeile);
        // Another pair with the old words keeps their history; this one starts from its
        // new words'.
        if (woerter != it.value() && andererHat(it.key(), it.value())) {
            standLesen(it.key(), woerter);
        } else if (woerter != it.value() && !m_speicher->Umbenennen(it.value(), woerter)) {
            Q_EMIT speicherFehler(m_speicher->Fehler());
            return;
        }
        it = m_ablage.erase(it);
    }
}

Lernstand Lernplan::Stand(PaarId id, Richtung richtung) const
{
    return m_staende[Index(richtung)].value(id);
}

double Lernplan::Behalten(PaarId id, Richtung richtung) const
{
    return Plan().Abrufwahrscheinlichkeit(Stand(id, richtung), Jetzt());
}

std::array<Lernstand, 4> Lernplan::Vorschau(PaarId id, Richtung richtung) const
{
    return Plan().Vorschau(Stand(id, richtung), Jetzt());
}

QList<PaarId> Lernplan::Faellig(Richtung richtung) const
{
    // In UTC, as the states are: moments compare without a conversion.
    const QDateTime jetzt = Jetzt().toUTC();
    Faelligkeit &faellig = m_faellig[Index(richtung)];
    if (faellig.bis.isValid() && jetzt < faellig.bis)
        return faellig.ids;
    // Recall is counted in whole learning days: the order holds until the next begins,
    // or until another pair falls due.
    const Planer planer = Plan();
    const QDate heute = planer.Lerntag(jetzt);
    faellig.bis = planer.Tagesanfang(heute.addDays(1));
    QList<std::pair<QDateTime, PaarId>> schritte;
    QList<std::pair<double, PaarId>> wiederholen;
    const auto &staende = m_staende[Index(richtung)];
    for (auto it = staende.cbegin(); it != staende.cend(); ++it) {
        const Lernstand &stand = it.value();
        if (stand.InSchritten()) {
            if (stand.faellig > jetzt)
                faellig.bis = std::min(faellig.bis, stand.faellig);
            else if (m_dokument.Fragbar(m_dokument.Zeile(it.key())))
                schritte.append({stand.faellig, it.key()});
        } else if (planer.Lerntag(stand.faellig) <= heute &&
                   m_dokument.Fragbar(m_dokument.Zeile(it.key()))) {
            // A review not due today falls due as a later learning day begins.
            wiederholen.append({planer.Abrufwahrscheinlichkeit(stand, heute), it.key()});
        }
    }
    // Ties in the order of the rows, which the ids keep.
    std::sort(schritte.begin(), schritte.end());
    std::sort(wiederholen.begin(), wiederholen.end());
    faellig.ids.clear();
    faellig.ids.reserve(schritte.size() + wiederholen.size());
    for (const auto &[ab, id] : schritte)
        faellig.ids << id;
    for (const auto &[r, id] : wiederholen)
        faellig.ids << id;
    return faellig.ids;
}

QList<PaarId> Lernplan::Vorgriff(Richtung richtung) const
{
    const QDateTime jetzt = Jetzt().toUTC();
    const QDateTime bis = jetzt.addSecs(60 * VorgriffMinuten);
    QList<std::pair<QDateTime, PaarId>> bald;
    const auto &staende = m_staende[Index(richtung)];
    for (auto it = staende.cbegin(); it != staende.cend(); ++it)
        if (it.value().InSchritten() && it.value().faellig > jetzt && it.value().faellig <= bis &&
            m_dokument.Fragbar(m_dokument.Zeile(it.key())))
            bald.append({it.value().faellig, it.key()});
    std::sort(bald.begin(), bald.end());
    QList<PaarId> ids;
    for (const auto &[ab, id] : bald)
        ids << id;
    return ids;
}

void Lernplan::faelligVergessen()
{
    for (Faelligkeit &f : m_faellig)
        f = {};
}

QList<PaarId> Lernplan::Neu(Richtung richtung) const
{
    QList<PaarId> ids;
    const auto &staende = m_staende[Index(richtung)];
    for (int zeile = 1; zeile <= m_dokument.PaarAnzahl(); ++zeile)
        if (const PaarId id = m_dokument.Id(zeile);
            !staende.contains(id) && m_dokument.Fragbar(zeile))
            ids << id;
    return ids;
}

QDateTime Lernplan::NaechsterTermin(Richtung richtung) const
{
    const QDateTime jetzt = Jetzt();
    const Planer planer = Plan();
    QDateTime naechster;
    for (const Lernstand &stand : m_staende[Index(richtung)])
        if (const QDateTime ab = planer.FaelligAb(stand);
            ab > jetzt && (!naechster.isValid() || ab < naechster))
            naechster = ab;
    return naechster;
}

int Lernplan::HeuteNeu() const
{
    const Planer planer = Plan();
    const QDate heute = planer.Lerntag(Jetzt());
    if (m_heute != heute) {
        m_heute = heute;
        m_heuteNeu = m_speicher && m_dokument.HatSprachen()
                         ? m_speicher->ErstmalsBeantwortet(
                               m_dokument.Sprache(0), m_dokument.Sprache(1),
                               planer.Tagesanfang(heute), planer.Tagesanfang(heute.addDays(1)))
                         : 0;
    }
    return m_heuteNeu;
}

void Lernplan::Bewerten(PaarId id, Richtung richtung, Bewertung bewertung)
{
    const int zeile = m_dokument.Zeile(id);
    if (zeile <= 0 || !m_dokument.HatSprachen())
        return;
    if (id == m_offen)
        m_offen = PaarId();
    const Lernstand vorher = Stand(id, richtung);
    const bool neuesPaar = vorher.Neu() && Stand(id, Gegenrichtung(richtung)).Neu();
    const QDateTime jetzt = Jetzt();
    HeuteNeu(); // counted from the log before this answer joins it
    const Planer planer = Plan();
    const Lernstand nachher = planer.Bewerten(vorher, bewertung, jetzt);
    m_staende[Index(richtung)].insert(id, nachher);
    // Answered, it is due again after a step or on a later learning day.
    Faelligkeit &faellig = m_faellig[Index(richtung)];
    faellig.ids.removeOne(id);
    if (faellig.bis.isValid())
        faellig.bis = std::min(faellig.bis, planer.FaelligAb(nachher).toUTC());
    if (neuesPaar)
        ++m_heuteNeu;
    if (m_speicher && m_speicher->Offen()) {
        if (m_speicher->Eintragen(m_ablage.value(id, schluessel(zeile)), richtung, bewertung,
                                  vorher, nachher))
            Q_EMIT antwortGespeichert();
        else
            Q_EMIT antwortNichtGespeichert(m_speicher->Fehler());
    }
    Q_EMIT standGeaendert(id, richtung);
    Q_EMIT bewertet(id, richtung);
}
