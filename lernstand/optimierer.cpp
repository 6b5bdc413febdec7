#include "lernstand/optimierer.h"

#include "lernstand/planer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int N = 21;
using Gewichte = std::array<double, N>;

constexpr double SMin = 0.001;
constexpr double SMax = 36500;
constexpr double DMin = 1;
constexpr double DMax = 10;
// A first stability is never fitted above this many days.
constexpr double AnfangMax = 100;
// Answers of a pair beyond this many take no part in the fit.
constexpr int LaengsteFolge = 256;
// Adam's steps over all predictions at once, the first step's size, and the weight of the
// penalty for moving away from the start.
constexpr int Schritte = 40;
constexpr double Lernrate = 0.04;
constexpr double Gamma = 1.0;
// The histories are summed in this many parts, each in a thread where there are cores,
// and the parts in their order: the sum is the same on any machine.
constexpr int Teile = 8;

// How widely each weight varies among the many learners the defaults were fitted to: a
// weight may move by its spread at the cost of about one poorly predicted answer.
constexpr Gewichte Streuung{6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,  0.12, 0.39, 0.18, 0.33,
                            0.3,  0.09, 0.16,  0.57,  0.25, 1.03, 0.31, 0.32, 0.14, 0.27};

// Derivatives by the 21 weights.
using Ableitung = std::array<double, N>;

// ziel = a·x + b·y + c·z: a value's derivatives from those of the values it is made of.
void Verbinden(Ableitung &ziel, double a, const Ableitung &x, double b = 0,
               const Ableitung *y = nullptr, double c = 0, const Ableitung *z = nullptr)
{
    for (int i = 0; i < N; ++i)
        ziel[i] = a * x[i] + (y ? b * (*y)[i] : 0) + (z ? c * (*z)[i] : 0);
}

bool Innen(double x, double unten, double oben)
{
    return x > unten && x < oben;
}

// The weights, and what is worked out of them alone, once for all answers.
struct Modell
{
    explicit Modell(const Gewichte &gewichte) : w(gewichte)
    {
        // F = 0.9^(−1/w20) − 1, so that recall is 0.9 after S days.
        faktor = std::exp(-std::log(0.9) / w[20]) - 1;
        faktorNachW20 = (faktor + 1) * std::log(0.9) / (w[20] * w[20]);
        erinnern = std::exp(w[8]);
        boden = std::exp(w[17] * w[18]);
        leicht = w[4] - std::exp(3 * w[5]) + 1;
        for (int note = 1; note <= 4; ++note) {
            kurz[note - 1] = std::exp(w[17] * (w[18] + note - 3));
            schwierigkeit[note - 1] = -w[6] * (note - 3) / 9.0;
        }
    }

    Gewichte w;
    double faktor, faktorNachW20, erinnern, boden, leicht;
    std::array<double, 4> kurz;          // exp(w17·(w18 + g − 3)), the growth within a day
    std::array<double, 4> schwierigkeit; // −w6·(g − 3)/9, the step of difficulty
};

// Where a pair stands after its answers so far, with the derivatives of both values while
// the gradient is wanted.
struct Zustand
{
    double s = 0;
    double d = 0;
    Ableitung ds{};
    Ableitung dd{};
};

// The state after a first answer of grade `note`.
void Anfangen(const Modell &m, Zustand &z, int note, bool ableiten)
{
    const Gewichte &w = m.w;
    const double e = std::exp(w[5] * (note - 1));
    const double d = w[4] - e + 1;
    z.s = std::clamp(w[note - 1], SMin, SMax);
    z.d = std::clamp(d, DMin, DMax);
    if (!ableiten)
        return;
    z.ds.fill(0);
    z.dd.fill(0);
    if (Innen(w[note - 1], SMin, SMax))
        z.ds[note - 1] = 1;
    if (Innen(d, DMin, DMax)) {
        z.dd[4] = 1;
        z.dd[5] = -(note - 1) * e;
    }
}

// One answer moves the state; gives the recall the state predicted for it, and its
// derivatives in `dr`.
double Schritt(const Modell &m, Zustand &z, int note, int tage, Ableitung *dr)
{
    const Gewichte &w = m.w;
    const bool ableiten = dr != nullptr;
    // A state outside the model's ranges is held at their edge, with no derivative.
    if (ableiten && !Innen(z.s, SMin, SMax))
        z.ds.fill(0);
    if (ableiten && !Innen(z.d, DMin, DMax))
        z.dd.fill(0);
    const double s = std::clamp(z.s, SMin, SMax);
    const double d = std::clamp(z.d, DMin, DMax);

    // Recall after t days: r = B^(−w20) with B = 1 + F·t/S.
    const double basis = 1 + m.faktor * tage / s;
    const double r = std::exp(-w[20] * std::log(basis));
    if (ableiten) {
        Verbinden(*dr, w[20] * r * m.faktor * tage / (basis * s * s), z.ds);
        (*dr)[20] += r * (-std::log(basis) - w[20] / basis * tage / s * m.faktorNachW20);
    }

    double neu;
    Ableitung dneu{};
    if (tage == 0) {
        // Within the day: S·e^(w17·(w18 + g − 3))·S^(−w19); an answer of Schwer or better
        // never lowers stability.
        const double faktor = m.kurz[note - 1] * std::exp(-w[19] * std::log(s));
        if (note >= 2 && faktor < 1) {
            neu = s;
            if (ableiten)
                dneu = z.ds;
        } else {
            neu = s * faktor;
            if (ableiten) {
                Verbinden(dneu, (1 - w[19]) * faktor, z.ds);
                dneu[17] += neu * (w[18] + note - 3);
                dneu[18] += neu * w[17];
                dneu[19] += neu * -std::log(s);
            }
        }
    } else if (note == 1) {
        // Forgotten: w11·D^(−w12)·((S + 1)^w13 − 1)·e^((1 − r)·w14), but never above
        // S/e^(w17·w18).
        const double a = std::exp(-w[12] * std::log(d));
        const double p = std::exp(w[13] * std::log(s + 1));
        const double e = std::exp((1 - r) * w[14]);
        const double roh = w[11] * a * (p - 1) * e;
        const double boden = s / m.boden;
        if (boden < roh) {
            neu = boden;
            if (ableiten) {
                Verbinden(dneu, 1 / m.boden, z.ds);
                dneu[17] += -w[18] * boden;
                dneu[18] += -w[17] * boden;
            }
        } else {
            neu = roh;
            if (ableiten) {
                Verbinden(dneu, w[11] * a * e * w[13] * p / (s + 1), z.ds, roh * -w[12] / d, &z.dd,
                          roh * -w[14], dr);
                dneu[11] += a * (p - 1) * e;
                dneu[12] += roh * -std::log(d);
                dneu[13] += w[11] * a * e * p * std::log(s + 1);
                dneu[14] += roh * (1 - r);
            }
        }
    } else {
        // Recalled: S·(1 + e^w8·(11 − D)·S^(−w9)·(e^((1 − r)·w10) − 1)·h), h being w15 for
        // Schwer, w16 for Leicht.
        const int h = note == 2 ? 15 : note == 4 ? 16 : -1;
        const double q = std::exp(-w[9] * std::log(s));
        const double g = std::exp((1 - r) * w[10]);
        const double ohneH = m.erinnern * (11 - d) * q * (g - 1);
        const double zuwachs = ohneH * (h < 0 ? 1 : w[h]);
        neu = s * (1 + zuwachs);
        if (ableiten) {
            const double nachR = s * m.erinnern * (11 - d) * q * (h < 0 ? 1 : w[h]) * g;
            Verbinden(dneu, 1 + zuwachs * (1 - w[9]), z.ds, -s * zuwachs / (11 - d), &z.dd,
                      nachR * -w[10], dr);
            dneu[8] += s * zuwachs;
            dneu[9] += s * zuwachs * -std::log(s);
            dneu[10] += nachR * (1 - r);
            if (h >= 0)
                dneu[h] += s * ohneH;
        }
    }

    // Difficulty moves by −w6·(g − 3), less so near 10, and drifts towards an easy first
    // answer's: w7·(D0(4) − D') + D'.
    const double c = m.schwierigkeit[note - 1];
    const double naechste = d + (10 - d) * c;
    const double mittel = w[7] * (m.leicht - naechste) + naechste;
    if (ableiten) {
        if (Innen(mittel, DMin, DMax)) {
            Ableitung dd;
            Verbinden(dd, (1 - w[7]) * (1 - c), z.dd);
            dd[6] += (1 - w[7]) * (10 - d) * -(note - 3) / 9.0;
            dd[7] += m.leicht - naechste;
            dd[4] += w[7];
            dd[5] += w[7] * -3 * std::exp(3 * w[5]);
            z.dd = dd;
        } else {
            z.dd.fill(0);
        }
        z.ds = dneu;
        if (!Innen(neu, SMin, SMax))
            z.ds.fill(0);
    }
    z.d = std::clamp(mittel, DMin, DMax);
    z.s = std::clamp(neu, SMin, SMax);
    return r;
}

int Note(const Wiederholung &w)
{
    return std::clamp(static_cast<int>(w.bewertung), 1, 4);
}
int Tage(const Wiederholung &w)
{
    return std::max(w.tage, 0);
}
bool Vorhersage(const Verlauf &v, qsizetype i)
{
    return i > 0 && Tage(v[i]) > 0;
}

// The summed log loss of the predictions among the first `laenge` answers; with
// `gradient`, its derivatives are added there.
double VerlaufVerlust(const Modell &m, const Verlauf &v, qsizetype laenge, Ableitung *gradient)
{
    double summe = 0;
    if (laenge == 0)
        return summe;
    Zustand z;
    Ableitung dr;
    Anfangen(m, z, Note(v[0]), gradient);
    for (qsizetype i = 1; i < laenge; ++i) {
        const double r = Schritt(m, z, Note(v[i]), Tage(v[i]), gradient ? &dr : nullptr);
        if (!Vorhersage(v, i))
            continue;
        // The recall is kept off 0 and 1, where the loss has no end.
        const double p = std::clamp(r, 1e-7, 1 - 1e-7);
        const bool erinnert = Note(v[i]) > 1;
        summe -= erinnert ? std::log(p) : std::log(1 - p);
        if (gradient && Innen(r, 1e-7, 1 - 1e-7)) {
            const double nachR = erinnert ? -1 / p : 1 / (1 - p);
            for (int k = 0; k < N; ++k)
                (*gradient)[k] += nachR * dr[k];
        }
    }
    return summe;
}

// A pair's history as the fit sees it.
struct Karte
{
    const Verlauf *verlauf = nullptr;
    qsizetype laenge = 0;       // answers taken into the fit
    int vorhersagen = 0;        // predictions among them
    int erinnert = 0;           // those answered Schwer or better
    qsizetype ersteSpaete = -1; // its first answer on a later day; -1 without
};

// The first stabilities, fitted to each first grade's recall at the first answer on a later
// day, with the number of such answers per grade.
struct Anfang
{
    std::map<int, double> stabilitaet;
    std::map<int, int> anzahl;
};

// First grade → days → recalled or not, of each pair's first answer on a later day.
using Erste = std::map<int, std::map<int, std::vector<bool>>>;

// Leaves out, per first grade, the day counts seen most rarely (5 % of the answers, at
// least 20) and those seen fewer than six times or after long gaps.
std::set<std::pair<int, int>> Ausreisser(const Erste &erste)
{
    std::set<std::pair<int, int>> weg;
    for (const auto &[note, nachTagen] : erste) {
        std::vector<std::pair<int, int>> gruppen; // size, days
        int gesamt = 0;
        for (const auto &[tage, antworten] : nachTagen) {
            gruppen.emplace_back(static_cast<int>(antworten.size()), tage);
            gesamt += static_cast<int>(antworten.size());
        }
        // The smallest groups first; of equal size, the shorter gaps first.
        std::sort(gruppen.begin(), gruppen.end());
        int entfernt = 0;
        for (const auto &[groesse, tage] : gruppen) {
            if (entfernt + groesse >= std::max(20, gesamt / 20)) {
                if (groesse < 6 || tage > (note == 4 ? 365 : 100))
                    weg.insert({note, tage});
            } else {
                entfernt += groesse;
                weg.insert({note, tage});
            }
        }
    }
    return weg;
}

// Orders the first stabilities by grade and fills those of grades never seen from the
// others, along the relation the defaults show between them.
std::array<double, 4> GlaettenUndFuellen(std::map<int, double> s, const std::map<int, int> &anzahl)
{
    std::erase_if(s, [&](const auto &e) { return !anzahl.contains(e.first); });
    for (auto [klein, gross] : {std::pair{1, 2}, {2, 3}, {3, 4}, {1, 3}, {2, 4}, {1, 4}}) {
        if (!s.contains(klein) || !s.contains(gross) || s[klein] <= s[gross])
            continue;
        if (anzahl.at(klein) > anzahl.at(gross))
            s[gross] = s[klein];
        else
            s[klein] = s[gross];
    }

    std::array<double, 4> ergebnis;
    const auto &standard = Planparameter::Standardgewichte;
    if (s.size() == 1) {
        const auto [note, wert] = *s.begin();
        for (int i = 0; i < 4; ++i)
            ergebnis[i] = standard[i] * wert / standard[note - 1];
        std::sort(ergebnis.begin(), ergebnis.end());
    } else {
        // In logarithms: L2 = a·L1 + (1−a)·L3 and L3 = (1−b)·L2 + b·L4.
        constexpr double a = 0.41;
        constexpr double b = 0.54;
        constexpr double e1[4]{-a, 1, -(1 - a), 0};
        constexpr double e2[4]{0, -(1 - b), 1, -b};
        std::array<double, 4> l{};
        std::vector<int> fehlt;
        for (int i = 0; i < 4; ++i) {
            if (s.contains(i + 1))
                l[i] = std::log(s[i + 1]);
            else
                fehlt.push_back(i);
        }
        const auto rest = [&](const double *e) {
            double r = 0;
            for (int i = 0; i < 4; ++i)
                if (s.contains(i + 1))
                    r -= e[i] * l[i];
            return r;
        };
        if (fehlt.size() == 1) {
            // The grades below the middle from the first relation, the others from the
            // second.
            const int i = fehlt[0];
            const double *e = i <= 1 ? e1 : e2;
            l[i] = rest(e) / e[i];
        } else if (fehlt.size() == 2) {
            const int u = fehlt[0];
            const int v = fehlt[1];
            const double r1 = rest(e1);
            const double r2 = rest(e2);
            const double det = e1[u] * e2[v] - e1[v] * e2[u];
            l[u] = (r1 * e2[v] - r2 * e1[v]) / det;
            l[v] = (e1[u] * r2 - e2[u] * r1) / det;
        }
        for (int i = 0; i < 4; ++i)
            ergebnis[i] = std::exp(l[i]);
    }
    for (double &x : ergebnis)
        x = std::clamp(x, SMin, AnfangMax);
    return ergebnis;
}

// Each first grade's stability: the one whose curve best fits the recall seen after each
// gap, pulled a little towards the default.
Anfang Vorbereiten(const Erste &erste, double mittleresBehalten)
{
    Anfang anfang;
    const auto &standard = Planparameter::Standardgewichte;
    const double zerfall = -standard[20];
    const double faktor = std::pow(0.9, 1 / zerfall) - 1;
    for (const auto &[note, nachTagen] : erste) {
        struct Punkt
        {
            double tage, behalten, anzahl;
        };
        std::vector<Punkt> punkte;
        int gesamt = 0;
        for (const auto &[tage, antworten] : nachTagen) {
            const double n = double(antworten.size());
            const double richtig = double(std::count(antworten.begin(), antworten.end(), true));
            // Laplace's smoothing towards the learner's recall overall.
            punkte.push_back({double(tage), (richtig + mittleresBehalten) / (n + 1), n});
            gesamt += static_cast<int>(antworten.size());
        }
        if (gesamt == 0)
            continue;
        const double vorgabe = standard[note - 1];
        const auto verlust = [&](double s) {
            double summe = std::abs(s - vorgabe) / 16;
            for (const Punkt &p : punkte) {
                const double r = std::pow(p.tage / s * faktor + 1, zerfall);
                summe -= (p.behalten * std::log(r) + (1 - p.behalten) * std::log(1 - r)) * p.anzahl;
            }
            return summe;
        };
        // The loss has one valley in s: a ternary search finds it.
        double unten = SMin;
        double oben = AnfangMax;
        for (int i = 0; i < 1000 && oben - unten > 1e-12; ++i) {
            const double m1 = unten + (oben - unten) / 3;
            const double m2 = oben - (oben - unten) / 3;
            if (verlust(m1) < verlust(m2))
                oben = m2;
            else
                unten = m1;
        }
        anfang.stabilitaet[note] = (unten + oben) / 2;
        anfang.anzahl[note] = gesamt;
    }
    return anfang;
}

// The model's bounds of each weight, with one relearning step; w19 kept above 0.01 as the
// schedule keeps it.
void Begrenzen(Gewichte &w)
{
    constexpr std::array<std::pair<double, double>, N> Bereich{{
        {SMin, AnfangMax},
        {SMin, AnfangMax},
        {SMin, AnfangMax},
        {SMin, AnfangMax},
        {1, 10},
        {0.001, 4},
        {0.001, 4},
        {0.001, 0.75},
        {0, 4.5},
        {0, 0.8},
        {0.001, 3.5},
        {0.001, 5},
        {0.001, 0.25},
        {0.001, 0.9},
        {0, 4},
        {0, 1},
        {1, 6},
        {0, 2},
        {0, 2},
        {0.01, 0.8},
        {0.1, 0.8},
    }};
    for (int i = 0; i < N; ++i)
        w[i] = std::clamp(w[i], Bereich[i].first, Bereich[i].second);
}

double Strafe(const Gewichte &w, const Gewichte &start)
{
    double summe = 0;
    for (int i = 0; i < N; ++i)
        summe += (w[i] - start[i]) * (w[i] - start[i]) / (Streuung[i] * Streuung[i]);
    return Gamma * summe;
}

// The summed loss of all predictions, and its derivatives in `gradient`.
double Gesamtverlust(const std::vector<Karte> &karten, const Gewichte &gewichte,
                     Ableitung &gradient)
{
    const Modell m(gewichte);
    std::array<double, Teile> verluste{};
    std::array<Ableitung, Teile> gradienten{};
    const auto teil = [&](int t) {
        for (std::size_t i = t; i < karten.size(); i += Teile)
            verluste[t] += VerlaufVerlust(m, *karten[i].verlauf, karten[i].laenge, &gradienten[t]);
    };
    const int faeden = std::clamp(int(std::thread::hardware_concurrency()), 1, Teile);
    std::vector<std::thread> helfer;
    for (int f = 1; f < faeden; ++f)
        helfer.emplace_back([&, f] {
            for (int t = f; t < Teile; t += faeden)
                teil(t);
        });
    for (int t = 0; t < Teile; t += faeden)
        teil(t);
    for (std::thread &h : helfer)
        h.join();
    double summe = 0;
    gradient.fill(0);
    for (int t = 0; t < Teile; ++t) {
        summe += verluste[t];
        for (int i = 0; i < N; ++i)
            gradient[i] += gradienten[t][i];
    }
    return summe;
}

// Adam: each weight's step scaled by the running size of its gradients.
class Adam
{
public:
    void Schritt(Gewichte &w, const Gewichte &g, double lernrate)
    {
        constexpr double b1 = 0.9;
        constexpr double b2 = 0.999;
        ++m_t;
        const double k1 = 1 - std::pow(b1, m_t);
        const double k2 = 1 - std::pow(b2, m_t);
        for (int i = 0; i < N; ++i) {
            m_m[i] = b1 * m_m[i] + (1 - b1) * g[i];
            m_v[i] = b2 * m_v[i] + (1 - b2) * g[i] * g[i];
            w[i] -= lernrate * (m_m[i] / k1) / (std::sqrt(m_v[i] / k2) + 1e-8);
        }
    }

private:
    Gewichte m_m{};
    Gewichte m_v{};
    int m_t = 0;
};

} // namespace

double Logverlust(const QList<Verlauf> &verlaeufe, const std::array<double, 21> &gewichte)
{
    const Modell m(gewichte);
    double summe = 0;
    for (const Verlauf &v : verlaeufe)
        summe += VerlaufVerlust(m, v, v.size(), nullptr);
    const int anzahl = Vorhersagen(verlaeufe);
    return anzahl > 0 ? summe / anzahl : 0;
}

std::array<double, 21> Logverlustgradient(const QList<Verlauf> &verlaeufe,
                                          const std::array<double, 21> &gewichte)
{
    const Modell m(gewichte);
    Ableitung gradient{};
    for (const Verlauf &v : verlaeufe)
        VerlaufVerlust(m, v, v.size(), &gradient);
    if (const int anzahl = Vorhersagen(verlaeufe); anzahl > 0)
        for (double &g : gradient)
            g /= anzahl;
    return gradient;
}

int Vorhersagen(const QList<Verlauf> &verlaeufe)
{
    int anzahl = 0;
    for (const Verlauf &v : verlaeufe)
        for (qsizetype i = 0; i < v.size(); ++i)
            anzahl += Vorhersage(v, i);
    return anzahl;
}

Optimierung Optimieren(const QList<Verlauf> &verlaeufe, const std::function<bool(double)> &weiter)
{
    const Gewichte standard = Planparameter::Standardgewichte;
    Optimierung ergebnis{standard, Logverlust(verlaeufe, standard), 0};
    ergebnis.verlustNachher = ergebnis.verlustVorher;

    std::vector<Karte> karten;
    Erste erste;
    for (const Verlauf &v : verlaeufe) {
        Karte k{&v, std::min<qsizetype>(v.size(), LaengsteFolge), 0, -1};
        for (qsizetype i = 0; i < k.laenge; ++i) {
            if (!Vorhersage(v, i))
                continue;
            ++k.vorhersagen;
            k.erinnert += Note(v[i]) > 1;
            if (k.ersteSpaete < 0)
                k.ersteSpaete = i;
        }
        if (k.vorhersagen > 0)
            karten.push_back(k);
    }
    const auto ersteNote = [](const Karte &k) { return Note((*k.verlauf)[0]); };
    const auto ersteTage = [](const Karte &k) { return Tage((*k.verlauf)[k.ersteSpaete]); };
    for (const Karte &k : karten)
        erste[ersteNote(k)][ersteTage(k)].push_back(Note((*k.verlauf)[k.ersteSpaete]) > 1);
    const auto weg = Ausreisser(erste);
    std::erase_if(karten, [&](const Karte &k) {
        return weg.contains({ersteNote(k), ersteTage(k)});
    });
    for (const auto &[note, tage] : weg)
        erste[note].erase(tage);

    int gesamt = 0;
    int erinnert = 0;
    for (const Karte &k : karten) {
        gesamt += k.vorhersagen;
        erinnert += k.erinnert;
    }
    if (gesamt < 8)
        return ergebnis;
    const Anfang anfang = Vorbereiten(erste, double(erinnert) / gesamt);
    if (anfang.stabilitaet.empty())
        return ergebnis;
    Gewichte start = standard;
    const auto anfangsStabilitaet = GlaettenUndFuellen(anfang.stabilitaet, anfang.anzahl);
    std::copy(anfangsStabilitaet.begin(), anfangsStabilitaet.end(), start.begin());

    const auto fertig = [&](const Gewichte &w) {
        ergebnis.gewichte = w;
        ergebnis.verlustNachher = Logverlust(verlaeufe, w);
        return ergebnis;
    };
    const bool nurErste = std::all_of(karten.begin(), karten.end(),
                                      [](const Karte &k) { return k.vorhersagen == 1; });
    if (gesamt < MindestVorhersagen || nurErste)
        return fertig(start);

    // Adam's steps on the loss over all predictions at once, with the step size falling
    // along half a cosine: on a learner's few thousand answers this finds a lower loss than
    // steps over batches, in less time.
    Gewichte w = start;
    Gewichte beste = start;
    double besterVerlust = std::numeric_limits<double>::infinity();
    Adam adam;
    for (int schritt = 1; schritt <= Schritte; ++schritt) {
        Ableitung gradient;
        const double summe = Gesamtverlust(karten, w, gradient) + Strafe(w, start);
        if (summe / gesamt < besterVerlust) {
            besterVerlust = summe / gesamt;
            beste = w;
        }
        for (int i = 0; i < N; ++i)
            gradient[i] += 2 * Gamma * (w[i] - start[i]) / (Streuung[i] * Streuung[i]);
        const double lernrate =
            Lernrate * (1 + std::cos(std::numbers::pi * (schritt - 1) / Schritte)) / 2;
        adam.Schritt(w, gradient, lernrate);
        Begrenzen(w);
        if (weiter && !weiter(double(schritt) / (Schritte + 1)))
            return ergebnis;
    }
    double letzter = Strafe(w, start);
    const Modell m(w);
    for (const Karte &k : karten)
        letzter += VerlaufVerlust(m, *k.verlauf, k.laenge, nullptr);
    if (letzter / gesamt < besterVerlust)
        beste = w;

    std::map<int, double> gelernt;
    for (const auto &[note, anzahl] : anfang.anzahl)
        gelernt[note] = beste[note - 1];
    const auto geglaettet = GlaettenUndFuellen(gelernt, anfang.anzahl);
    std::copy(geglaettet.begin(), geglaettet.end(), beste.begin());
    if (weiter)
        weiter(1);
    return fertig(beste);
}
