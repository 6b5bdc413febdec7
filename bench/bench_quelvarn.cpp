// Speed of the file layer and the trainer, each beside a baseline measured in the
// same run; the ratios at the end are what the targets are about.
#include "lernstand/lernplan.h"
#include "lernstand/lernspeicher.h"
#include "trainer/meldungsdienst.h"
#include "trainer/trainer.h"
#include "uebung/durchgang.h"
#include "uebung/kongruenzgenerator.h"
#include "uebung/korrektur.h"
#include "vocab/dateizugriff.h"
#include "vocab/eigenesformat.h"
#include "vocab/vokabeldatei.h"

#include "formen.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Voll = 10000;

VokabelTabelle tabelle(int paare)
{
    VokabelTabelle t;
    t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
    for (int r = 1; r <= paare; ++r)
        t.PaarHinzufuegen(u"Wörterbuch-Eintrag %1"_s.arg(r), u"dictionary entry %1"_s.arg(r));
    return t;
}

// The benchmark files, made once.
const QTemporaryDir &ordner()
{
    static QTemporaryDir dir;
    static bool fertig = false;
    if (!fertig) {
        const VokabelTabelle t = tabelle(Voll);
        DateiSchreiben(dir.filePath(u"w1252.txt"_s), t, Kodierung::Windows1252);
        DateiSchreiben(dir.filePath(u"utf8.txt"_s), t, Kodierung::Utf8);
        // Other trainers' formats, chosen by the name.
        for (const QString &name : {u"w.csv"_s, u"w.tsv"_s, u"w.kvtml"_s})
            DateiSchreiben(dir.filePath(name), t);
        for (int n : {10, Voll})
            DateiSchreiben(dir.filePath(u"paare%1.txt"_s.arg(n)), tabelle(n));
        fertig = true;
    }
    return dir;
}

// Arg 0 and 1: the own format in Windows-1252 and UTF-8; 2, 3, 4: CSV, TSV, KVTML.
QString datei(const benchmark::State &state)
{
    static const QString Namen[] = {u"w1252.txt"_s, u"utf8.txt"_s, u"w.csv"_s, u"w.tsv"_s,
                                    u"w.kvtml"_s};
    return ordner().filePath(Namen[state.range(0)]);
}

// Reading the file and decoding it into one QString: what every load does before it
// makes the cells.
void Baseline_Lesen(benchmark::State &state)
{
    const QString name = datei(state);
    for (auto _ : state) {
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const QString text =
            Dekodieren(bytes, state.range(0) == 0 ? Kodierung::Windows1252 : Kodierung::Utf8);
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(Baseline_Lesen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void DateiLesen(benchmark::State &state)
{
    const QString name = datei(state);
    for (auto _ : state) {
        // As the trainer does it: into a fresh table, which then replaces the old one.
        auto t = std::make_unique<VokabelTabelle>();
        if (!DateiLesen(name, *t) || t->PaarAnzahl() != Voll)
            state.SkipWithError("read failed");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DateiLesen)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The XML parser alone on the KVTML file: every token read, nothing kept.
void Baseline_Xml(benchmark::State &state)
{
    QFile f(ordner().filePath(u"w.kvtml"_s));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd())
            xml.readNext();
        benchmark::DoNotOptimize(xml.hasError());
    }
}
BENCHMARK(Baseline_Xml)->Unit(benchmark::kMicrosecond);

// How most Qt code reads a line-based file.
void ReadLine(benchmark::State &state)
{
    const QString name = datei(state);
    VokabelTabelle t;
    for (auto _ : state) {
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        QTextStream s(&f);
        s.setEncoding(state.range(0) == 0 ? QStringConverter::Latin1 : QStringConverter::Utf8);
        t.AllesLeeren();
        int zeile = 0;
        QString text;
        while (s.readLineInto(&text)) {
            t.SetzeZelle(zeile % 2, zeile / 2, text);
            ++zeile;
        }
        t.SetzePaarAnzahl(zeile / 2 - 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ReadLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arg 1: with the data on disk before close, which an atomic save must also wait for.
void Baseline_Schreiben(benchmark::State &state)
{
    const QByteArray bytes = Kodieren(tabelle(Voll), Kodierung::Windows1252);
    const QString name = ordner().filePath(u"baseline.txt"_s);
    for (auto _ : state) {
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        if (state.range(0) == 1) {
            f.flush();
            fdatasync(f.handle());
        }
        f.close();
    }
}
BENCHMARK(Baseline_Schreiben)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void DateiSchreiben(benchmark::State &state)
{
    const VokabelTabelle t = tabelle(Voll);
    const QString name = ordner().filePath(u"neu.txt"_s);
    for (auto _ : state)
        if (!DateiSchreiben(name, t))
            state.SkipWithError("write failed");
}
BENCHMARK(DateiSchreiben)->Unit(benchmark::kMicrosecond);

// The part of a save that is not I/O.
void Kodieren(benchmark::State &state)
{
    const VokabelTabelle t = tabelle(Voll);
    for (auto _ : state)
        benchmark::DoNotOptimize(Kodieren(t, Kodierung::Windows1252).size());
}
BENCHMARK(Kodieren)->Unit(benchmark::kMicrosecond);

// The part of a load that is not I/O and decoding.
void TextLesen(benchmark::State &state)
{
    QFile f(datei(state));
    f.open(QIODevice::ReadOnly);
    const QString text = Dekodieren(f.readAll(), Kodierung::Utf8);
    VokabelTabelle t;
    for (auto _ : state) {
        t.AllesLeeren();
        TextLesen(text, t);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TextLesen)->Arg(1)->Unit(benchmark::kMicrosecond);

class Stumm final : public Meldungsdienst
{
public:
    void Hinweis(const QString &) override {}
    Antwort FrageJaNein(const QString &, const QString &) override { return Antwort::Ja; }
};

// A trainer with `paare` pairs loaded through its handlers.
struct Sitzung
{
    explicit Sitzung(int paare) : trainer(ordner().path(), meldungen, zufall)
    {
        trainer.Laden_Click();
        auto &z = trainer.Zustand();
        z.File1.ListIndex = int(z.File1.Eintraege.indexOf(u"paare%1.txt"_s.arg(paare)));
        trainer.File1_Click();
        trainer.Datei_Click();
    }
    Stumm meldungen;
    Kongruenzgenerator zufall;
    Trainer trainer;
};

void Abfrage(benchmark::State &state)
{
    Sitzung s(int(state.range(0)));
    auto &z = s.trainer.Zustand();
    for (auto _ : state) {
        s.trainer.Abfragen_Click();
        z.Text2.Text = s.trainer.Tabelle().Zelle(1, s.trainer.AktuellerIndex());
        s.trainer.Text2_KeyDown(13, 0);
    }
}
BENCHMARK(Abfrage)->Arg(10)->Arg(Voll)->Unit(benchmark::kNanosecond);

void Loeschen(benchmark::State &state)
{
    Sitzung s(int(state.range(0)));
    auto &z = s.trainer.Zustand();
    for (auto _ : state) {
        s.trainer.Automatik_Click();
        s.trainer.Löschen_Click();
        state.PauseTiming();
        // Put a pair back so that the size stays.
        s.trainer.Eingeben_Click();
        z.Text1.Text = u"neu"_s;
        z.Text2.Text = u"new"_s;
        s.trainer.Übernehmen_Click();
        state.ResumeTiming();
    }
}
BENCHMARK(Loeschen)->Arg(10)->Arg(Voll)->Unit(benchmark::kNanosecond);

// Checking one answer of 100 characters in the practice, with 10000 pairs: the measure
// the drawing of a round and the marks of a correction stand beside.
const QString &Wort100(bool falsch)
{
    static const QString richtig =
        QString(u"Donaudampfschifffahrtsgesellschaft "_s).repeated(3).left(100);
    // Ten letters wrong, spread over the word, and two swapped.
    static const QString anders = [] {
        QString w = richtig;
        for (int i = 5; i < 100; i += 10)
            w[i] = u'x';
        std::swap(w[2], w[3]);
        return w;
    }();
    return falsch ? anders : richtig;
}

void AntwortPruefen(benchmark::State &state)
{
    Sitzung s(Voll);
    s.trainer.Dokument().ZelleSetzen(1, 1, Wort100(false));
    Uebung &u = s.trainer.AktuelleUebung();
    u.ZiehungSetzen(nullptr);
    s.trainer.Abfragen_Click();
    for (auto _ : state)
        benchmark::DoNotOptimize(u.Pruefen(Wort100(true)));
}
BENCHMARK(AntwortPruefen)->Unit(benchmark::kNanosecond);

// The next pair of a round over 10000 pairs; a new round begins, untimed, when one ends.
void DurchgangZiehen(benchmark::State &state)
{
    Sitzung s(Voll);
    Durchgang &d = s.trainer.AktuellerDurchgang();
    QList<PaarId> alle;
    for (int z = 1; z <= Voll; ++z)
        alle << s.trainer.Dokument().Id(z);
    d.Beginnen(alle, true);
    for (auto _ : state) {
        PaarId id = d.Naechstes(s.zufall);
        if (!id.Gueltig()) {
            state.PauseTiming();
            d.Beginnen(alle, true);
            state.ResumeTiming();
            id = d.Naechstes(s.zufall);
        }
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(DurchgangZiehen)->Unit(benchmark::kNanosecond);

// The marks of a wrong answer of 100 characters against its solution.
void Korrektur100(benchmark::State &state)
{
    const Vergleichsregeln regeln{bool(state.range(0)), true};
    for (auto _ : state)
        benchmark::DoNotOptimize(Korrektur::Berechnen(Wort100(true), Wort100(false), regeln));
}
BENCHMARK(Korrektur100)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

// What a user waits for after "OK" in the file panel: the trainer's load of a full file,
// in its own format, with everything it works out about the file.
void Laden(benchmark::State &state)
{
    Sitzung s(Voll);
    for (auto _ : state)
        s.trainer.Datei_Click();
}
BENCHMARK(Laden)->Unit(benchmark::kMicrosecond);

// A learning store of 10000 pairs in both directions and 500000 logged answers, made
// once: the states through the store, the log in one statement (an answer a minute).
const QString &lernstandPfad()
{
    static QString pfad;
    if (pfad.isEmpty()) {
        pfad = ordner().filePath(u"lernstand.sqlite"_s);
        {
            Lernspeicher speicher(pfad);
            speicher.Oeffnen();
            const QDateTime tag0(QDate(2026, 11, 1), QTime(12, 0));
            const Planer planer;
            for (int r = 1; r <= Voll; ++r)
                for (const Richtung richtung :
                     {Richtung::Sprache1Gegeben, Richtung::Sprache2Gegeben}) {
                    const Lernstand stand =
                        planer.Bewerten({}, Bewertung(1 + r % 4), tag0.addDays(r % 30));
                    speicher.Eintragen({u"Deutsch"_s, u"Englisch"_s,
                                        u"Wörterbuch-Eintrag %1"_s.arg(r),
                                        u"dictionary entry %1"_s.arg(r)},
                                       richtung, Bewertung(1 + r % 4), {}, stand);
                }
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bench"_s);
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery(db).exec(
            u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 479999) "
            u"INSERT INTO antwort (paar, richtung, zeit, bewertung, tage, vorher_stabilitaet, "
            u"vorher_schwierigkeit, vorher_wiederholungen, vorher_vergessen, "
            u"nachher_stabilitaet, nachher_schwierigkeit, nachher_faellig, "
            u"nachher_wiederholungen, nachher_vergessen) SELECT i % 10000 + 1, 1 + i % 2, "
            u"1700000000000 + i * 60000, 3, 1, 2.0, 5.0, 1, 0, 3.0, 5.0, 1800000000000, 2, 0 "
            u"FROM n"_s);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"bench"_s);
    }
    return pfad;
}

// A trainer with 10000 pairs and a schedule over the full store, on a clock a month on.
struct LernSitzung
{
    LernSitzung() : s(Voll), speicher(lernstandPfad()) { speicher.Oeffnen(); }
    std::unique_ptr<Lernplan> plan()
    {
        return std::make_unique<Lernplan>(
            s.trainer.Dokument(), s.trainer.AktuelleUebung(), &speicher,
            [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); });
    }
    Sitzung s;
    Lernspeicher speicher;
};

// What a load adds to find the states of all pairs, for the due count.
void LernstandLesen(benchmark::State &state)
{
    LernSitzung l;
    for (auto _ : state)
        benchmark::DoNotOptimize(l.plan());
}
BENCHMARK(LernstandLesen)->Unit(benchmark::kMicrosecond);

// Of that, the query alone.
void LernstandAbfragen(benchmark::State &state)
{
    LernSitzung l;
    for (auto _ : state)
        benchmark::DoNotOptimize(l.speicher.Staende(u"Deutsch"_s, u"Englisch"_s));
}
BENCHMARK(LernstandAbfragen)->Unit(benchmark::kMicrosecond);

// The next due pair of 10000 in the current direction.
void FaelligZiehen(benchmark::State &state)
{
    LernSitzung l;
    const auto plan = l.plan();
    for (auto _ : state)
        benchmark::DoNotOptimize(plan->Faellig(Richtung::Sprache1Gegeben).value(0));
}
BENCHMARK(FaelligZiehen)->Unit(benchmark::kMicrosecond);

// The same worked out anew each time, as after an answer or when a step ends: every
// state's learning day, and the recall of those due.
void FaelligNeu(benchmark::State &state)
{
    LernSitzung l;
    const auto plan = l.plan();
    for (auto _ : state) {
        plan->ParameterSetzen(plan->Parameter());
        benchmark::DoNotOptimize(plan->Faellig(Richtung::Sprache1Gegeben).value(0));
    }
}
BENCHMARK(FaelligNeu)->Unit(benchmark::kMicrosecond);

// One answer logged: its state and its line in the log, one transaction.
void AntwortEintragen(benchmark::State &state)
{
    LernSitzung l;
    const auto plan = l.plan();
    const Vokabeldokument &dokument = l.s.trainer.Dokument();
    int zeile = 0;
    for (auto _ : state) {
        zeile = zeile % Voll + 1;
        plan->Bewerten(dokument.Id(zeile), Richtung::Sprache1Gegeben, Bewertung::Gut);
    }
}
BENCHMARK(AntwortEintragen)->Unit(benchmark::kMicrosecond);

// The files of formen.h at the size limit, each made once, when first loaded.
const QByteArray &formBytes(size_t form)
{
    static std::vector<QByteArray> bytes(Formen().size());
    if (bytes[form].isEmpty())
        bytes[form] = Formen()[form].machen(GroessteDatei);
    return bytes[form];
}

// A load from memory, as DateiLaden does it once it holds the bytes, of a file made to be
// costly or of plain pairs beside it. The label says what it gave.
void FormLaden(benchmark::State &state, size_t form)
{
    const QByteArray &bytes = formBytes(form);
    const QString name = QString::fromLatin1(Formen()[form].datei);
    Ladebericht bericht;
    int paare = 0;
    for (auto _ : state) {
        auto t = std::make_unique<VokabelTabelle>();
        bericht = NachFormatLesen(name, bytes, *t);
        paare = t->PaarAnzahl();
        benchmark::ClobberMemory();
    }
    state.SetLabel(QStringLiteral("%1 MiB, %2")
                       .arg(double(bytes.size()) / (1024 * 1024), 0, 'f', 1)
                       .arg(bericht.ok() ? QStringLiteral("pairs: %1").arg(paare)
                                         : QStringLiteral("fails at line %1").arg(bericht.zeile))
                       .toStdString());
}

// Remembers every result, so that the ratios can be printed after the runs.
class Berichter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &laeufe) override
    {
        // With repetitions the median stands for the benchmark.
        for (const Run &lauf : laeufe) {
            if (lauf.error_occurred)
                continue;
            const bool median =
                lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "median";
            const std::string name = lauf.run_name.str();
            if (median || (lauf.run_type == Run::RT_Iteration && !medianGesehen.count(name))) {
                zeiten[name] =
                    lauf.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(lauf.time_unit);
                cpuZeiten[name] =
                    lauf.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(lauf.time_unit);
            }
            if (median)
                medianGesehen.insert(name);
        }
        ConsoleReporter::ReportRuns(laeufe);
    }
    std::set<std::string> medianGesehen;
    std::map<std::string, double> zeiten;
    std::map<std::string, double> cpuZeiten;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    for (size_t form = 0; form < Formen().size(); ++form)
        benchmark::RegisterBenchmark((std::string("Form/") + Formen()[form].schluessel).c_str(),
                                     FormLaden, form)
            ->Unit(benchmark::kMillisecond);
    Berichter berichter;
    benchmark::RunSpecifiedBenchmarks(&berichter);

    // Lines starting "ratio:" are the targets `make bench` sums up at its end.
    const auto verhaeltnis = [&](const char *was, const char *a, const char *b, const char *ziel,
                                 double grenze = 0) {
        const auto ia = berichter.zeiten.find(a), ib = berichter.zeiten.find(b);
        if (ia == berichter.zeiten.end() || ib == berichter.zeiten.end())
            return;
        const double r = ia->second / ib->second;
        std::printf("%s%-44s %9.1f us / %9.1f us = %5.2fx  (target %s)%s\n",
                    grenze > 0 ? "ratio: " : "", was, ia->second * 1e6, ib->second * 1e6, r, ziel,
                    grenze <= 0   ? ""
                    : r <= grenze ? "  met"
                                  : "  NOT met");
    };
    std::printf("\nRatios\n");
    // Reported, no target: one decode into one string is no floor for 20002 strings.
    verhaeltnis("load Windows-1252 vs read+decode", "DateiLesen/0", "Baseline_Lesen/0", "report");
    verhaeltnis("load UTF-8 vs read+decode", "DateiLesen/1", "Baseline_Lesen/1", "report");
    verhaeltnis("load in the trainer vs DateiLesen", "Laden", "DateiLesen/0", "report");
    verhaeltnis("load Windows-1252 vs QTextStream::readLine", "DateiLesen/0", "ReadLine/0", "< 1");
    verhaeltnis("load UTF-8 vs QTextStream::readLine", "DateiLesen/1", "ReadLine/1", "< 1");
    verhaeltnis("load CSV vs own format, Windows-1252", "DateiLesen/2", "DateiLesen/0", "report");
    verhaeltnis("load CSV vs own format, UTF-8", "DateiLesen/2", "DateiLesen/1", "report");
    verhaeltnis("load TSV vs own format, UTF-8", "DateiLesen/3", "DateiLesen/1", "report");
    verhaeltnis("load KVTML vs own format, Windows-1252", "DateiLesen/4", "DateiLesen/0",
                "a few times");
    verhaeltnis("load KVTML vs own format, UTF-8", "DateiLesen/4", "DateiLesen/1", "a few times");
    verhaeltnis("load KVTML vs the XML parser alone", "DateiLesen/4", "Baseline_Xml", "report");
    verhaeltnis("atomic save vs plain QFile write", "DateiSchreiben", "Baseline_Schreiben/0",
                "report");
    verhaeltnis("atomic save vs write + fdatasync", "DateiSchreiben", "Baseline_Schreiben/1",
                "<= 1.5", 1.5);
    verhaeltnis("quiz turn, 10000 vs 10 pairs", "Abfrage/10000", "Abfrage/10", "<= 2");
    verhaeltnis("deletion, 10000 vs 10 pairs", "Loeschen/10000", "Loeschen/10", "report");
    verhaeltnis("next pair of a round of 10000 vs checking one answer", "DurchgangZiehen",
                "AntwortPruefen", "<= 2", 2);
    verhaeltnis("marks of two 100-character words vs checking one answer", "Korrektur100/1",
                "AntwortPruefen", "report");
    verhaeltnis("the same, case not counted", "Korrektur100/0", "AntwortPruefen", "report");
    verhaeltnis("learning states of 10000 pairs vs their load", "LernstandLesen", "Laden", "<= 10",
                10);
    const auto bis = [&](const char *was, const char *a, double ms, const char *neben = nullptr) {
        const auto ia = berichter.zeiten.find(a);
        const auto ib = neben ? berichter.zeiten.find(neben) : berichter.zeiten.end();
        if (ia == berichter.zeiten.end() || (neben && ib == berichter.zeiten.end()))
            return;
        const double grenze = ms / 1e3 + (neben ? ib->second : 0);
        std::printf("ratio: %-44s %9.1f us  (target <= %.1f us%s)%s\n", was, ia->second * 1e6,
                    grenze * 1e6, neben ? ": a quiz turn + 1 ms" : "",
                    ia->second <= grenze ? "  met" : "  NOT met");
    };
    bis("next due pair of 10000", "FaelligZiehen", 1, "Abfrage/10000");
    bis("due pairs of 10000 worked out anew", "FaelligNeu", 16);
    bis("one answer logged (median)", "AntwortEintragen", 2);
    // Each file at the size limit beside the plain 10000 pairs of its format, at the same
    // size (their words long), and with short words.
    std::printf("\nFiles of 16 MiB made to be costly, beside 10000 plain pairs of the format\n");
    for (const Form &form : Formen()) {
        const std::string schluessel = form.schluessel;
        const std::string format = schluessel.substr(0, schluessel.find('_'));
        const std::string name = "Form/" + schluessel, lang = "Form/" + format + "_paare_lang",
                          kurz = "Form/" + format + "_paare";
        if (name == lang)
            verhaeltnis(form.schluessel, name.c_str(), kurz.c_str(), "report");
        else if (name != kurz)
            verhaeltnis(form.schluessel, name.c_str(), lang.c_str(), "report");
    }
    // Each loads or fails within 2 s of the processor's time, where a reader quadratic in
    // them takes far longer; what other programs take of the machine does not count.
    constexpr double ZeitGrenze = 2.0;
    std::string langsamste;
    double zeit = -1;
    for (const Form &form : Formen()) {
        const auto it = berichter.cpuZeiten.find(std::string("Form/") + form.schluessel);
        if (it != berichter.cpuZeiten.end() && it->second > zeit) {
            langsamste = form.schluessel;
            zeit = it->second;
        }
    }
    if (zeit >= 0)
        std::printf("ratio: %-44s %9.1f ms CPU (%s)  (target <= %.0f ms)%s\n",
                    "slowest file of 16 MiB made to be costly", zeit * 1e3, langsamste.c_str(),
                    ZeitGrenze * 1e3, zeit <= ZeitGrenze ? "  met" : "  NOT met");
    benchmark::Shutdown();
    return 0;
}
