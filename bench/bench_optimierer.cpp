// The optimizer beside the published one, on the answers of a simulated learner whose
// memory follows the model with weights other than the defaults: the log loss each set of
// weights reaches on histories left out of the fit, and the time each fit takes.
//
//   bench_optimierer [PAARE [vergesslich]]
//
// Prints the losses, the times and their ratios; the "ratio:" lines are the targets.
#include "lernstand/optimierer.h"
#include "lernstand/planer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

using namespace Qt::StringLiterals;

namespace {

using Gewichte = std::array<double, 21>;

// A learner who keeps words longer than most, forgets less after a lapse and whose
// recall falls off more steeply after the first days.
constexpr Gewichte Behaltend{0.45, 1.9,  4.6, 14.0, 6.0, 0.7, 2.5, 0.01, 1.7, 0.12, 1.0,
                             1.7,  0.07, 0.3, 1.9,  0.5, 2.2, 0.6, 0.2,  0.1, 0.3};
// One who forgets sooner than most, finds words harder and gains less from each review.
constexpr Gewichte Vergesslich{0.1, 0.6, 1.2, 4.0, 7.0, 0.9, 3.5, 0.005, 1.4,  0.25, 0.7,
                               1.2, 0.1, 0.2, 1.4, 0.5, 1.6, 0.4, 0.1,   0.08, 0.2};
Gewichte Wahr = Behaltend;

// The model's memory state and its step, as the learner's memory and the schedule follow it.
struct Gedaechtnis
{
    const Gewichte &w;
    double s = 0;
    double d = 0;

    double Abruf(double tage) const
    {
        const double faktor = std::pow(0.9, -1 / w[20]) - 1;
        return std::pow(1 + faktor * tage / s, -w[20]);
    }
    void Erste(int note)
    {
        s = w[note - 1];
        d = std::clamp(w[4] - std::exp(w[5] * (note - 1)) + 1, 1.0, 10.0);
    }
    void Antwort(int note, int tage)
    {
        const double r = Abruf(tage);
        if (tage == 0) {
            double f = std::exp(w[17] * (note - 3 + w[18])) * std::pow(s, -w[19]);
            if (note >= 2)
                f = std::max(f, 1.0);
            s *= f;
        } else if (note == 1) {
            const double roh = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) *
                               std::exp((1 - r) * w[14]);
            s = std::min(roh, s / std::exp(w[17] * w[18]));
        } else {
            const double faktor = note == 2 ? w[15] : note == 4 ? w[16] : 1;
            s *= 1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) *
                         (std::exp((1 - r) * w[10]) - 1) * faktor;
        }
        const double naechste = d + (10 - d) * (-w[6] * (note - 3)) / 9;
        const double leicht = w[4] - std::exp(w[5] * 3) + 1;
        d = std::clamp(w[7] * (leicht - naechste) + naechste, 1.0, 10.0);
        s = std::clamp(s, 0.001, 36500.0);
    }
};

struct Antwort
{
    int note;
    int tage;
    int tag;
};

// One pair from its first day until the end: asked when the default schedule wants it,
// recalled as the learner's memory allows; a lapse, and a hard or failed first answer, are
// repeated on the same day.
std::vector<Antwort> Paar(std::mt19937_64 &zufall, int ende)
{
    std::uniform_real_distribution<double> gleich;
    Gedaechtnis wahr{Wahr};
    Gedaechtnis plan{Planparameter::Standardgewichte};
    std::vector<Antwort> antworten;
    int tag = std::uniform_int_distribution<int>(0, ende - 30)(zufall);
    const double u = gleich(zufall);
    const int erste = u < 0.2 ? 1 : u < 0.35 ? 2 : u < 0.85 ? 3 : 4;
    wahr.Erste(erste);
    plan.Erste(erste);
    antworten.push_back({erste, 0, tag});
    const auto wiederholen = [&](int note) {
        if (note <= 2) {
            wahr.Antwort(3, 0);
            plan.Antwort(3, 0);
            antworten.push_back({3, 0, tag});
        }
    };
    wiederholen(erste);
    for (;;) {
        const int abstand = std::max(1, int(std::lround(plan.s)));
        if (tag + abstand > ende)
            break;
        tag += abstand;
        int note = 1;
        if (gleich(zufall) < wahr.Abruf(abstand)) {
            const double v = gleich(zufall);
            note = v < 0.15 ? 2 : v < 0.9 ? 3 : 4;
        }
        wahr.Antwort(note, abstand);
        plan.Antwort(note, abstand);
        antworten.push_back({note, abstand, tag});
        if (note == 1)
            wiederholen(note);
    }
    return antworten;
}

QJsonArray Json(const std::vector<std::vector<Antwort>> &paare)
{
    QJsonArray liste;
    for (const auto &paar : paare) {
        QJsonArray verlauf;
        for (const Antwort &a : paar)
            verlauf.append(QJsonArray{a.note, a.tage, a.tag});
        liste.append(verlauf);
    }
    return liste;
}

QList<Verlauf> Verlaeufe(const std::vector<std::vector<Antwort>> &paare)
{
    QList<Verlauf> liste;
    for (const auto &paar : paare) {
        Verlauf v;
        for (const Antwort &a : paar)
            v.append({static_cast<Bewertung>(a.note), a.tage});
        liste.append(v);
    }
    return liste;
}

QJsonArray Json(const Gewichte &w)
{
    QJsonArray a;
    for (double x : w)
        a.append(x);
    return a;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int paare = argc > 1 ? std::atoi(argv[1]) : 5000;
    if (argc > 2 && std::strcmp(argv[2], "vergesslich") == 0)
        Wahr = Vergesslich;
    std::mt19937_64 zufall(7);
    std::vector<std::vector<Antwort>> training;
    std::vector<std::vector<Antwort>> pruefung;
    for (int i = 0; i < paare; ++i)
        training.push_back(Paar(zufall, 365));
    for (int i = 0; i < paare / 2; ++i)
        pruefung.push_back(Paar(zufall, 365));
    const QList<Verlauf> verlaeufe = Verlaeufe(training);

    // The better of three runs, as for the reference below.
    Optimierung unsere;
    double unsereZeit = 1e300;
    for (int lauf = 0; lauf < 3; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        unsere = Optimieren(verlaeufe);
        unsereZeit = std::min(unsereZeit, uhr.nsecsElapsed() / 1e6);
    }

    QJsonObject eingabe{{u"training"_s, Json(training)},
                        {u"pruefung"_s, Json(pruefung)},
                        {u"gewichte"_s, QJsonObject{{u"unsere"_s, Json(unsere.gewichte)},
                                                    {u"wahr"_s, Json(Wahr)}}}};
    const QByteArray json = QJsonDocument(eingabe).toJson(QJsonDocument::Compact);
    QJsonObject referenz;
    double referenzZeit = 1e300;
    for (int lauf = 0; lauf < 3; ++lauf) {
        QProcess node;
        node.start(u"node"_s, {QStringLiteral(QUELVARN_REFERENZ) + u"/optimierer_referenz.mjs"_s});
        node.write(json);
        node.closeWriteChannel();
        if (!node.waitForFinished(600000) || node.exitCode() != 0) {
            std::fprintf(stderr, "the reference did not run (scripts/setup installs it): %s\n",
                         node.readAllStandardError().constData());
            return 1;
        }
        referenz = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
        referenzZeit = std::min(referenzZeit, referenz[u"millisekunden"_s].toDouble());
    }

    const QJsonObject verlust = referenz[u"verlust"_s].toObject();
    const double standard = verlust[u"standard"_s].toDouble();
    const double ihre = verlust[u"referenz"_s].toDouble();
    const double unser = verlust[u"unsere"_s].toDouble();
    std::printf("optimizer: %d simulated pairs to fit, %d to score, %d predictions in the fit\n",
                paare, paare / 2, Vorhersagen(verlaeufe));
    std::printf("log loss on the pairs left out: defaults %.5f, true weights %.5f, "
                "reference %.5f, ours %.5f\n",
                standard, verlust[u"wahr"_s].toDouble(), ihre, unser);
    std::array<double, 21> ihreGewichte{};
    for (int i = 0; i < 21; ++i)
        ihreGewichte[i] = referenz[u"gewichte"_s].toArray()[i].toDouble();
    std::printf("log loss on the pairs fitted: defaults %.5f, reference %.5f, ours %.5f\n",
                unsere.verlustVorher, Logverlust(verlaeufe, ihreGewichte), unsere.verlustNachher);
    std::printf("time to fit: reference %.1f ms, ours %.1f ms\n", referenzZeit, unsereZeit);
    std::printf("weights, reference:");
    for (const auto &x : referenz[u"gewichte"_s].toArray())
        std::printf(" %.4f", x.toDouble());
    std::printf("\nweights, ours:     ");
    for (double x : unsere.gewichte)
        std::printf(" %.4f", x);
    std::printf("\n");
    std::printf("ratio: optimizer log loss ours - reference %+.5f (target <= 0.001)\n",
                unser - ihre);
    std::printf("ratio: optimizer gain ours / reference %.3f (target >= 0.8)\n",
                (standard - unser) / (standard - ihre));
    std::printf("ratio: optimizer time ours / reference %.2f (target <= 1)\n",
                unsereZeit / referenzZeit);
    return 0;
}
