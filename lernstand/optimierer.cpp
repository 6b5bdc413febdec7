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

// A number with its derivatives by the 21 weights, carried through every operation.
struct Dual
{
    double v = 0;
    Gewichte d{};

    Dual() = default;
    Dual(double wert) : v(wert) {} // a constant: no derivatives
    static Dual Gewicht(const Gewichte &w, int i)
    {
        Dual x(w[i]);
        x.d[i] = 1;
        return x;
    }
};

// f(a) with f'(a) = `ableitung`.
Dual Kette(const Dual &a, double wert, double ableitung)
{
    Dual r(wert);
    for (int i = 0; i < N; ++i)
        r.d[i] = ableitung * a.d[i];
    return r;
}

// f(a, b) with the partial derivatives `da` and `db`.
Dual Kette(const Dual &a, const Dual &b, double wert, double da, double db)
{
    Dual r(wert);
    for (int i = 0; i < N; ++i)
        r.d[i] = da * a.d[i] + db * b.d[i];
    return r;
}

Dual operator+(const Dual &a, const Dual &b)
{
    return Kette(a, b, a.v + b.v, 1, 1);
}
Dual operator-(const Dual &a, const Dual &b)
{
    return Kette(a, b, a.v - b.v, 1, -1);
}
Dual operator*(const Dual &a, const Dual &b)
{
    return Kette(a, b, a.v * b.v, b.v, a.v);
}
Dual operator/(const Dual &a, const Dual &b)
{
    return Kette(a, b, a.v / b.v, 1 / b.v, -a.v / (b.v * b.v));
}
Dual operator-(const Dual &a)
{
    return Kette(a, -a.v, -1);
}
Dual operator+(const Dual &a, double b)
{
    return Kette(a, a.v + b, 1);
}
Dual operator-(const Dual &a, double b)
{
    return Kette(a, a.v - b, 1);
}
Dual operator-(double a, const Dual &b)
{
    return Kette(b, a - b.v, -1);
}
Dual operator*(const Dual &a, double b)
{
    return Kette(a, a.v * b, b);
}
Dual operator/(const Dual &a, double b)
{
    return Kette(a, a.v / b, 1 / b);
}
Dual operator/(double a, const Dual &b)
{
    return Kette(b, a / b.v, -a / (b.v * b.v));
}

double Wert(double x)
{
    return x;
}
double Wert(const Dual &x)
{
    return x.v;
}

double Exp(double x)
{
    return std::exp(x);
}
Dual Exp(const Dual &x)
{
    const double e = std::exp(x.v);
    return Kette(x, e, e);
}
double Log(double x)
{
    return std::log(x);
}
Dual Log(const Dual &x)
{
    return Kette(x, std::log(x.v), 1 / x.v);
}
// x^y for x > 0.
double Pow(double x, double y)
{
    return std::pow(x, y);
}
Dual Pow(const Dual &x, const Dual &y)
{
    const double p = std::pow(x.v, y.v);
    return Kette(x, y, p, y.v * p / x.v, p * std::log(x.v));
}

// Clamped: no derivative where the bound holds it.
template <typename T> T Begrenzt(const T &x, double unten, double oben)
{
    if (Wert(x) <= unten)
        return T(unten);
    if (Wert(x) >= oben)
        return T(oben);
    return x;
}

template <typename T> using Satz = std::array<T, N>;

template <typename T> Satz<T> Saetzen(const Gewichte &g)
{
    Satz<T> w;
    for (int i = 0; i < N; ++i) {
        if constexpr (std::is_same_v<T, Dual>)
            w[i] = Dual::Gewicht(g, i);
        else
            w[i] = g[i];
    }
    return w;
}

template <typename T> T Anfangsschwierigkeit(const Satz<T> &w, int note)
{
    return w[4] - Exp(w[5] * double(note - 1)) + 1;
}

// Recall after `tage` at stability `s`: (1 + F·t/S)^(−w20), 0.9 after S days.
template <typename T> T Abruf(const Satz<T> &w, double tage, const T &s)
{
    const T zerfall = -w[20];
    const T faktor = Exp(std::log(0.9) / zerfall) - 1;
    return Pow(faktor * tage / s + 1, zerfall);
}

template <typename T> struct Zustand
{
    T s{};
    T d{};
};

// One answer moves the state; gives the recall the state predicted for it.
template <typename T> T Schritt(const Satz<T> &w, Zustand<T> &z, int note, int tage)
{
    const T s = Begrenzt(z.s, SMin, SMax);
    const T d = Begrenzt(z.d, DMin, DMax);
    const T r = Abruf(w, tage, s);
    T neu;
    if (tage == 0) {
        // Within the day; an answer of Schwer or better never lowers stability.
        T faktor = Exp(w[17] * (w[18] + double(note - 3))) * Pow(s, -w[19]);
        if (note >= 2 && Wert(faktor) < 1)
            faktor = T(1);
        neu = s * faktor;
    } else if (note == 1) {
        const T roh = w[11] * Pow(d, -w[12]) * (Pow(s + 1, w[13]) - 1) * Exp((1 - r) * w[14]);
        const T boden = s / Exp(w[17] * w[18]);
        neu = Wert(boden) < Wert(roh) ? boden : roh;
    } else {
        T zuwachs = Exp(w[8]) * (11 - d) * Pow(s, -w[9]) * (Exp((1 - r) * w[10]) - 1);
        if (note == 2)
            zuwachs = zuwachs * w[15];
        if (note == 4)
            zuwachs = zuwachs * w[16];
        neu = s * (zuwachs + 1);
    }
    const T naechste = d + (10 - d) * (-w[6] * double(note - 3)) / 9;
    z.d = Begrenzt(w[7] * (Anfangsschwierigkeit(w, 4) - naechste) + naechste, DMin, DMax);
    z.s = Begrenzt(neu, SMin, SMax);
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

// The log loss of a predicted recall against the answer.
template <typename T> T Kreuzentropie(const T &r, bool erinnert)
{
    const T p = Begrenzt(r, 1e-7, 1 - 1e-7);
    return erinnert ? -Log(p) : -Log(1 - p);
}

// The summed log loss of the predictions among the first `laenge` answers.
template <typename T> T VerlaufVerlust(const Satz<T> &w, const Verlauf &v, qsizetype laenge)
{
    T summe(0);
    if (laenge == 0)
        return summe;
    Zustand<T> z;
    const int erste = Note(v[0]);
    z.s = Begrenzt(w[erste - 1], SMin, SMax);
    z.d = Begrenzt(Anfangsschwierigkeit(w, erste), DMin, DMax);
    for (qsizetype i = 1; i < laenge; ++i) {
        const T r = Schritt(w, z, Note(v[i]), Tage(v[i]));
        if (Vorhersage(v, i))
            summe = summe + Kreuzentropie(r, Note(v[i]) > 1);
    }
    return summe;
}

// A pair's history as the fit sees it.
struct Karte
{
    const Verlauf *verlauf = nullptr;
    qsizetype laenge = 0;       // answers taken into the fit
    int vorhersagen = 0;        // predictions among them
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

// The summed loss of all predictions with its derivatives.
Dual Gesamtverlust(const std::vector<Karte> &karten, const Gewichte &gewichte)
{
    const Satz<Dual> w = Saetzen<Dual>(gewichte);
    std::array<Dual, Teile> teile;
    const auto teil = [&](int t) {
        for (std::size_t i = t; i < karten.size(); i += Teile)
            teile[t] = teile[t] + VerlaufVerlust(w, *karten[i].verlauf, karten[i].laenge);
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
    Dual summe(0);
    for (const Dual &t : teile)
        summe = summe + t;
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
    const Satz<double> w = gewichte;
    double summe = 0;
    int anzahl = 0;
    for (const Verlauf &v : verlaeufe) {
        summe += VerlaufVerlust(w, v, v.size());
        for (qsizetype i = 0; i < v.size(); ++i)
            anzahl += Vorhersage(v, i);
    }
    return anzahl > 0 ? summe / anzahl : 0;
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
        const Verlauf &v = *k.verlauf;
        for (qsizetype i = 0; i < k.laenge; ++i) {
            if (Vorhersage(v, i)) {
                ++gesamt;
                erinnert += Note(v[i]) > 1;
            }
        }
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
        const Dual summe = Gesamtverlust(karten, w);
        const double strafe = Strafe(w, start);
        if ((summe.v + strafe) / gesamt < besterVerlust) {
            besterVerlust = (summe.v + strafe) / gesamt;
            beste = w;
        }
        Gewichte gradient = summe.d;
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
    for (const Karte &k : karten)
        letzter += VerlaufVerlust(Satz<double>(w), *k.verlauf, k.laenge);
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
