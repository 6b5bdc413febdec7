#include "lernstand/planer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The published default weights of the model's sixth version.
constexpr std::array<double, 21> W{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                   0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                   1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
constexpr double KleinsteStabilitaet = 0.001;
constexpr double GroessteStabilitaet = 36500;

double Gewicht(Bewertung b)
{
    return static_cast<int>(b);
}

// R = (1 + F·t/S)^(−w20), with F chosen so that R is 0.9 after S days.
double Faktor()
{
    return std::pow(0.9, -1.0 / W[20]) - 1.0;
}

double Vergessenskurve(double tage, double stabilitaet)
{
    return std::pow(1.0 + Faktor() * tage / stabilitaet, -W[20]);
}

double AnfangsSchwierigkeit(double g)
{
    return W[4] - std::exp((g - 1) * W[5]) + 1;
}

double Stabilitaet(double s)
{
    return std::clamp(s, KleinsteStabilitaet, GroessteStabilitaet);
}

double NaechsteSchwierigkeit(double d, double g)
{
    // The change shrinks as d nears 10, and d drifts back towards an easy first answer's
    // value (which may lie below 1: it is clamped only at the end).
    const double geaendert = d + (-W[6] * (g - 3)) * (10 - d) / 9;
    return std::clamp(W[7] * AnfangsSchwierigkeit(4) + (1 - W[7]) * geaendert, 1.0, 10.0);
}

double StabilitaetNachErinnern(double d, double s, double r, Bewertung b)
{
    const double schwer = b == Bewertung::Schwer ? W[15] : 1;
    const double leicht = b == Bewertung::Leicht ? W[16] : 1;
    return Stabilitaet(s * (1 + std::exp(W[8]) * (11 - d) * std::pow(s, -W[9]) *
                                    (std::exp((1 - r) * W[10]) - 1) * schwer * leicht));
}

double StabilitaetNachVergessen(double d, double s, double r)
{
    const double danach = Stabilitaet(W[11] * std::pow(d, -W[12]) * (std::pow(s + 1, W[13]) - 1) *
                                      std::exp((1 - r) * W[14]));
    // Forgetting never makes a memory more stable than it was.
    return std::min(danach, s);
}

} // namespace

Planer::Planer(double zielBehalten) : m_zielBehalten(zielBehalten) {}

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

double Planer::Abrufwahrscheinlichkeit(const Lernstand &stand, const QDateTime &jetzt) const
{
    if (stand.Neu() || stand.stabilitaet <= 0)
        return 0;
    return Vergessenskurve(Tage(stand.zuletzt, jetzt), stand.stabilitaet);
}

double Planer::Abrufwahrscheinlichkeit(const Lernstand &stand, const QDate &heute)
{
    if (stand.Neu() || stand.stabilitaet <= 0)
        return 0;
    return Vergessenskurve(std::max<qint64>(0, Datum(stand.zuletzt).daysTo(heute)),
                           stand.stabilitaet);
}

Lernstand Planer::Bewerten(const Lernstand &stand, Bewertung bewertung,
                           const QDateTime &jetzt) const
{
    const bool neu = stand.Neu() || stand.stabilitaet <= 0;
    const double r = neu ? 1 : Abrufwahrscheinlichkeit(stand, jetzt);

    // The four grades' outcomes together, so that their intervals can be put in order.
    std::array<double, 4> stabilitaet{};
    std::array<double, 4> schwierigkeit{};
    std::array<int, 4> abstand{};
    const double tageJeStabilitaet = (std::pow(m_zielBehalten, -1.0 / W[20]) - 1) / Faktor();
    for (int i = 0; i < 4; ++i) {
        const auto b = static_cast<Bewertung>(i + 1);
        const double g = Gewicht(b);
        if (neu) {
            stabilitaet[i] = std::max(W[i], 0.1);
            schwierigkeit[i] = std::clamp(AnfangsSchwierigkeit(g), 1.0, 10.0);
        } else {
            stabilitaet[i] =
                b == Bewertung::Nochmal
                    ? StabilitaetNachVergessen(stand.schwierigkeit, stand.stabilitaet, r)
                    : StabilitaetNachErinnern(stand.schwierigkeit, stand.stabilitaet, r, b);
            schwierigkeit[i] = NaechsteSchwierigkeit(stand.schwierigkeit, g);
        }
        abstand[i] = static_cast<int>(std::clamp<double>(
            std::round(stabilitaet[i] * tageJeStabilitaet), 1, GroessterAbstand));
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
    // At the longest interval the order cannot be kept without passing it.
    neuer.faellig = jetzt.addDays(std::min(abstand[i], GroessterAbstand));
    ++neuer.wiederholungen;
    if (!neu && bewertung == Bewertung::Nochmal)
        ++neuer.vergessen;
    return neuer;
}
