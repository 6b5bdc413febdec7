#include "lernstand/planer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double KleinsteStabilitaet = 0.001;
constexpr double GroessteStabilitaet = 36500;

// The model's values are kept to eight decimals, so that an interval on the edge of a
// whole day rounds the same way on every machine.
double Acht(double x)
{
    return std::floor(x * 1e8 + 0.5) / 1e8;
}

double Gewicht(Bewertung b)
{
    return static_cast<int>(b);
}

double Stabilitaet(double s)
{
    return std::clamp(s, KleinsteStabilitaet, GroessteStabilitaet);
}

// The weights within the ranges the model was fitted in.
std::array<double, 21> Begrenzt(std::array<double, 21> w, int neulernschritte)
{
    constexpr std::array<std::pair<double, double>, 21> Bereich{{
        {0.001, 100},  {0.001, 100},  {0.001, 100}, {0.001, 100}, {1, 10},      {0.001, 4},
        {0.001, 4},    {0.001, 0.75}, {0, 4.5},     {0, 0.8},     {0.001, 3.5}, {0.001, 5},
        {0.001, 0.25}, {0.001, 0.9},  {0, 4},       {0, 1},       {1, 6},       {0, 2},
        {0, 2},        {0.01, 0.8},   {0.1, 0.8},
    }};
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = std::clamp(w[i], Bereich[i].first, Bereich[i].second);
    // With several relearning steps, the same-day growth must not outgrow what one
    // forgetting took away.
    if (neulernschritte > 1) {
        const double v =
            -(std::log(w[11]) + std::log(std::pow(2.0, w[13]) - 1) + w[14] * 0.3) / neulernschritte;
        const double grenze = std::clamp(Acht(std::sqrt(std::max(v, 0.0))), 0.01, 2.0);
        w[17] = std::min(w[17], grenze);
        w[18] = std::min(w[18], grenze);
    }
    return w;
}

class Modell
{
public:
    explicit Modell(const Planparameter &p) : w(p.gewichte), ziel(p.zielBehalten) {}

    double Faktor() const { return Acht(std::pow(0.9, 1.0 / -w[20]) - 1.0); }
    // R = (1 + F·t/S)^(−w20), with F chosen so that R is 0.9 after S days.
    double Kurve(double tage, double s) const
    {
        return Acht(std::pow(1.0 + Faktor() * tage / s, -w[20]));
    }
    double TageJeStabilitaet() const { return Acht((std::pow(ziel, 1.0 / -w[20]) - 1) / Faktor()); }
    int Abstand(double s) const
    {
        return static_cast<int>(std::clamp<double>(std::floor(s * TageJeStabilitaet() + 0.5), 1,
                                                   Planer::GroessterAbstand));
    }
    double AnfangsStabilitaet(double g) const { return std::max(w[int(g) - 1], 0.1); }
    double AnfangsSchwierigkeit(double g) const
    {
        return Acht(w[4] - std::exp((g - 1) * w[5]) + 1);
    }
    double NaechsteSchwierigkeit(double d, double g) const
    {
        // The change shrinks as d nears 10, and d drifts back towards an easy first
        // answer's value (which may lie below 1: it is clamped only at the end).
        const double geaendert = d + Acht(-w[6] * (g - 3) * (10 - d) / 9);
        return std::clamp(Acht(w[7] * AnfangsSchwierigkeit(4) + (1 - w[7]) * geaendert), 1.0, 10.0);
    }
    double NachErinnern(double d, double s, double r, Bewertung b) const
    {
        const double schwer = b == Bewertung::Schwer ? w[15] : 1;
        const double leicht = b == Bewertung::Leicht ? w[16] : 1;
        return Acht(Stabilitaet(s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) *
                                             (std::exp((1 - r) * w[10]) - 1) * schwer * leicht)));
    }
    double NachVergessen(double d, double s, double r) const
    {
        return Acht(Stabilitaet(w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) *
                                std::exp((1 - r) * w[14])));
    }
    // Within a learning day: a hard answer or better never lowers stability.
    double Kurzzeitig(double s, double g) const
    {
        double faktor = std::pow(s, -w[19]) * std::exp(w[17] * (g - 3 + w[18]));
        if (g >= 2)
            faktor = std::max(faktor, 1.0);
        return Acht(Stabilitaet(s * faktor));
    }

    std::array<double, 21> w;
    double ziel;
};

} // namespace

Planer::Planer(double zielBehalten) : m_tageweise(true)
{
    m_parameter.zielBehalten = zielBehalten;
    m_parameter.lernschritte.clear();
    m_parameter.neulernschritte.clear();
    m_parameter.tagesbeginn = 0;
}

Planer::Planer(const Planparameter &parameter) : m_parameter(parameter)
{
    m_parameter.gewichte =
        Begrenzt(parameter.gewichte, static_cast<int>(parameter.neulernschritte.size()));
    m_parameter.tagesbeginn = std::clamp(parameter.tagesbeginn, 0, 23);
}

const QTimeZone &Planer::Zeitzone()
{
    // Read once: QDateTime's own conversion to local time asks the system each time, which
    // costs microseconds where tens of thousands of states are read.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

QDate Planer::Datum(const QDateTime &t)
{
    switch (t.timeSpec()) {
    case Qt::LocalTime:
        return t.date();
    case Qt::UTC:
        // The stored times: shifted by the zone's offset then, without a conversion.
        return t.addSecs(Zeitzone().offsetFromUtc(t)).date();
    default:
        return t.toTimeZone(Zeitzone()).date();
    }
}

int Planer::Tage(const QDateTime &von, const QDateTime &bis)
{
    return std::max<qint64>(0, Datum(von).daysTo(Datum(bis)));
}

QDate Planer::Lerntag(const QDateTime &t) const
{
    if (m_parameter.tagesbeginn == 0)
        return Datum(t);
    // By the clock on the wall, also on the nights the clocks change; the stored times
    // are UTC and shifted without a conversion, as in Datum.
    QDateTime lokal;
    switch (t.timeSpec()) {
    case Qt::LocalTime:
        lokal = t;
        break;
    case Qt::UTC:
        lokal = t.addSecs(Zeitzone().offsetFromUtc(t));
        break;
    default:
        lokal = t.toTimeZone(Zeitzone());
    }
    return lokal.time().hour() < m_parameter.tagesbeginn ? lokal.date().addDays(-1) : lokal.date();
}

QDateTime Planer::Tagesanfang(const QDate &lerntag) const
{
    // An hour the clocks skip begins the day at the next that exists.
    return QDateTime(lerntag, QTime(m_parameter.tagesbeginn, 0), Zeitzone()).toUTC();
}

int Planer::Lerntage(const QDateTime &von, const QDateTime &bis) const
{
    return std::max<qint64>(0, Lerntag(von).daysTo(Lerntag(bis)));
}

bool Planer::IstFaellig(const Lernstand &stand, const QDateTime &jetzt) const
{
    if (stand.InSchritten())
        return stand.faellig <= jetzt;
    return Lerntag(stand.faellig) <= Lerntag(jetzt);
}

QDateTime Planer::FaelligAb(const Lernstand &stand) const
{
    return stand.InSchritten() ? stand.faellig : Tagesanfang(Lerntag(stand.faellig));
}

double Planer::vergessenskurve(double tage, double stabilitaet) const
{
    return Modell(m_parameter).Kurve(tage, stabilitaet);
}

double Planer::Abrufwahrscheinlichkeit(const Lernstand &stand, const QDateTime &jetzt) const
{
    if (stand.Neu() || stand.stabilitaet <= 0)
        return 0;
    return vergessenskurve(Lerntage(stand.zuletzt, jetzt), stand.stabilitaet);
}

double Planer::Abrufwahrscheinlichkeit(const Lernstand &stand, const QDate &heute) const
{
    if (stand.Neu() || stand.stabilitaet <= 0)
        return 0;
    return vergessenskurve(std::max<qint64>(0, Lerntag(stand.zuletzt).daysTo(heute)),
                           stand.stabilitaet);
}

std::array<Lernstand, 4> Planer::Vorschau(const Lernstand &stand, const QDateTime &jetzt) const
{
    return {Bewerten(stand, Bewertung::Nochmal, jetzt), Bewerten(stand, Bewertung::Schwer, jetzt),
            Bewerten(stand, Bewertung::Gut, jetzt), Bewerten(stand, Bewertung::Leicht, jetzt)};
}

Lernstand Planer::Bewerten(const Lernstand &stand, Bewertung bewertung,
                           const QDateTime &jetzt) const
{
    if (m_tageweise)
        return bewertenOhneSchritte(stand, bewertung, jetzt);
    const Modell m(m_parameter);
    const bool neu = stand.Neu() || (stand.stabilitaet <= 0 && stand.schwierigkeit <= 0);
    // A state kept before phases were known was in review.
    const Phase phase =
        neu ? Phase::Neu : (stand.phase == Phase::Neu ? Phase::Wiederholen : stand.phase);
    const int tage = neu ? 0 : Lerntage(stand.zuletzt, jetzt);

    Lernstand n = stand;
    n.zuletzt = jetzt;
    ++n.wiederholungen;
    // The new memory; the old difficulty moves stability.
    const auto folge = [&](Bewertung b) {
        const double gb = Gewicht(b);
        if (neu)
            return std::pair{m.AnfangsStabilitaet(gb),
                             std::clamp(m.AnfangsSchwierigkeit(gb), 1.0, 10.0)};
        double s = 0;
        if (tage == 0) {
            s = m.Kurzzeitig(stand.stabilitaet, gb);
        } else {
            const double r = m.Kurve(tage, stand.stabilitaet);
            if (b == Bewertung::Nochmal) {
                // Forgetting never leaves a memory more stable than a same-day lapse would.
                const double grenze = std::max(
                    Acht(stand.stabilitaet / std::exp(m.w[17] * m.w[18])), KleinsteStabilitaet);
                s = std::min(grenze, m.NachVergessen(stand.schwierigkeit, stand.stabilitaet, r));
            } else {
                s = m.NachErinnern(stand.schwierigkeit, stand.stabilitaet, r, b);
            }
        }
        return std::pair{s, m.NaechsteSchwierigkeit(stand.schwierigkeit, gb)};
    };
    std::tie(n.stabilitaet, n.schwierigkeit) = folge(bewertung);

    const auto imReview = [&](int abstand) {
        n.phase = Phase::Wiederholen;
        n.schritt = 0;
        n.faellig = Tagesanfang(Lerntag(jetzt).addDays(std::min(abstand, GroessterAbstand)));
    };
    if (phase == Phase::Wiederholen && bewertung != Bewertung::Nochmal) {
        // Harder never comes later than easier.
        int schwer = m.Abstand(folge(Bewertung::Schwer).first);
        int gut = m.Abstand(folge(Bewertung::Gut).first);
        schwer = std::min(schwer, gut);
        gut = std::max(gut, schwer + 1);
        const int leicht = std::max(m.Abstand(folge(Bewertung::Leicht).first), gut + 1);
        imReview(bewertung == Bewertung::Schwer ? schwer
                 : bewertung == Bewertung::Gut  ? gut
                                                : leicht);
        return n;
    }
    if (phase == Phase::Wiederholen)
        ++n.vergessen;

    // The steps: learning ones from new, relearning ones from review.
    const QList<int> &schritte = phase == Phase::Neu || phase == Phase::Lernen
                                     ? m_parameter.lernschritte
                                     : m_parameter.neulernschritte;
    const int aktuell = phase == Phase::Neu ? 0 : stand.schritt;
    int minuten = 0;
    int naechster = 0;
    if (!schritte.isEmpty() && aktuell < schritte.size()) {
        if (bewertung == Bewertung::Nochmal || phase == Phase::Wiederholen) {
            minuten = schritte.first();
        } else if (bewertung == Bewertung::Schwer) {
            // Between the first two steps, or half as long again as the only one.
            minuten = schritte.size() == 1
                          ? int(std::floor(schritte.first() * 1.5 + 0.5))
                          : int(std::floor((schritte.at(0) + schritte.at(1)) / 2.0 + 0.5));
            naechster = aktuell;
        } else if (bewertung == Bewertung::Gut && aktuell + 1 < schritte.size()) {
            minuten = schritte.at(aktuell + 1);
            naechster = aktuell + 1;
        }
    }
    if (minuten > 0) {
        n.phase = phase == Phase::Neu           ? Phase::Lernen
                  : phase == Phase::Wiederholen ? Phase::Neulernen
                                                : phase;
        n.schritt = naechster;
        n.faellig = jetzt.addSecs(qint64(minuten) * 60);
        return n;
    }
    imReview(m.Abstand(n.stabilitaet));
    return n;
}

Lernstand Planer::bewertenOhneSchritte(const Lernstand &stand, Bewertung bewertung,
                                       const QDateTime &jetzt) const
{
    const Modell m(m_parameter);
    const bool neu = stand.Neu() || stand.stabilitaet <= 0;
    const double r = neu ? 1 : m.Kurve(Tage(stand.zuletzt, jetzt), stand.stabilitaet);

    // The four grades' outcomes together, so that their intervals can be put in order.
    std::array<double, 4> stabilitaet{};
    std::array<double, 4> schwierigkeit{};
    std::array<int, 4> abstand{};
    for (int i = 0; i < 4; ++i) {
        const auto b = static_cast<Bewertung>(i + 1);
        const double g = Gewicht(b);
        const double d = stand.schwierigkeit;
        const double s = stand.stabilitaet;
        if (neu) {
            stabilitaet[i] = m.AnfangsStabilitaet(g);
            schwierigkeit[i] = std::clamp(m.AnfangsSchwierigkeit(g), 1.0, 10.0);
        } else {
            // Forgetting never makes a memory more stable than it was.
            stabilitaet[i] = b == Bewertung::Nochmal ? std::min(m.NachVergessen(d, s, r), s)
                                                     : m.NachErinnern(d, s, r, b);
            schwierigkeit[i] = m.NaechsteSchwierigkeit(d, g);
        }
        abstand[i] = m.Abstand(stabilitaet[i]);
    }
    abstand[0] = std::min(abstand[0], abstand[1]);
    abstand[1] = std::max(abstand[1], abstand[0] + 1);
    abstand[2] = std::max(abstand[2], abstand[1] + 1);
    abstand[3] = std::max(abstand[3], abstand[2] + 1);

    const int i = static_cast<int>(bewertung) - 1;
    Lernstand neuer = stand;
    neuer.stabilitaet = stabilitaet[i];
    neuer.schwierigkeit = schwierigkeit[i];
    neuer.zuletzt = jetzt;
    neuer.phase = Phase::Wiederholen;
    neuer.schritt = 0;
    // At the longest interval the order cannot be kept without passing it.
    neuer.faellig = jetzt.addDays(std::min(abstand[i], GroessterAbstand));
    ++neuer.wiederholungen;
    if (!neu && bewertung == Bewertung::Nochmal)
        ++neuer.vergessen;
    return neuer;
}
