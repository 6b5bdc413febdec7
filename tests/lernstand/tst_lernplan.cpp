#include "lernstand/lernplan.h"

#include "lernstand/faelligziehung.h"
#include "lernstand/lernstatistik.h"
#include "lernstand/lernverlaufcsv.h"

#include "dokument/vokabeldokument.h"
#include "skriptzufall.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Anfang = QDateTime::fromMSecsSinceEpoch(0);

// A vocabulary of Latin words, a practice, and a schedule over a real store in a
// temporary folder, on a clock the test sets.
struct Stand
{
    explicit Stand(const QString &ordnerPfad = {})
        : speicher((ordnerPfad.isEmpty() ? ordner.path() : ordnerPfad) + u"/lernstand.sqlite"_s)
    {
        if (!speicher.Oeffnen())
            qFatal("store: %s", qPrintable(speicher.Fehler()));
        plan = std::make_unique<Lernplan>(dokument, uebung, &speicher, [this] { return jetzt; });
    }
    // Whole calendar days and no steps: the schedule by days alone.
    void tageweise()
    {
        Planparameter p;
        p.lernschritte.clear();
        p.neulernschritte.clear();
        p.tagesbeginn = 0;
        plan->ParameterSetzen(p);
    }
    QDateTime mitternacht(int tage) const { return QDateTime(jetzt.date().addDays(tage), {}); }
    void woerter(const QStringList &paare)
    {
        dokument.Benennen(u"Latein"_s, u"Deutsch"_s);
        for (const QString &p : paare)
            dokument.PaarAnfuegen(p.section(u'|', 0, 0), p.section(u'|', 1, 1));
    }
    // Asks the pair in `zeile` and goes through `schritte`: an answer to check, or
    // "Auflösen".
    void fragen(int zeile, const QStringList &schritte)
    {
        // The draw picks among the rows that can be asked.
        int vorher = 0;
        for (int z = 1; z < zeile; ++z)
            vorher += dokument.Fragbar(z);
        zufall.setzen({(float(vorher) + 0.5f) / float(dokument.FragbareAnzahl())});
        if (!uebung.Fragen() || uebung.Aktuell() != dokument.Id(zeile))
            qFatal("pair %d not asked", zeile);
        for (const QString &s : schritte) {
            if (s == u"Auflösen"_s)
                uebung.Aufloesen(true);
            else
                uebung.Pruefen(s);
        }
    }
    // Asks the next pair the draw gives and answers it (the solution where `antwort` is
    // empty); gives the word asked, or none when nothing was asked.
    QString antworten(const QString &antwort)
    {
        if (!uebung.Fragen())
            return QString();
        const QString gefragt = dokument.Wort(uebung.Aktuell(), 0);
        uebung.Pruefen(antwort.isEmpty() ? dokument.Wort(uebung.Aktuell(), 1) : antwort);
        return gefragt;
    }
    int geloggt() const
    {
        return int(speicher.Protokoll(u"Latein"_s, u"Deutsch"_s, Anfang).size());
    }

    QTemporaryDir ordner;
    QDateTime jetzt{QDate(2026, 12, 1), QTime(9, 0)};
    Lernspeicher speicher;
    Vokabeldokument dokument;
    SkriptZufall zufall{{0.0f}};
    Uebung uebung{dokument, zufall};
    std::unique_ptr<Lernplan> plan;
};

const QStringList Woerter{u"amor|Liebe"_s, u"mare|Meer"_s, u"rosa|Rose"_s, u"via|Weg"_s};

} // namespace

class TestLernplan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A question counts once, by its first verdict: a right answer after a wrong one,
    // or the solution after a wrong answer, grade nothing more.
    void noten_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<int>("bewertung"); // 0: none
        QTest::newRow("richtig") << QStringList{u"Liebe"_s} << int(Bewertung::Gut);
        QTest::newRow("falsch") << QStringList{u"Lieb"_s} << int(Bewertung::Nochmal);
        QTest::newRow("falsch, dann richtig")
            << QStringList{u"Lieb"_s, u"Liebe"_s} << int(Bewertung::Nochmal);
        QTest::newRow("aufgelöst") << QStringList{u"Auflösen"_s} << int(Bewertung::Nochmal);
        QTest::newRow("falsch, dann aufgelöst")
            << QStringList{u"x"_s, u"Auflösen"_s} << int(Bewertung::Nochmal);
        QTest::newRow("richtig, nochmal geprüft")
            << QStringList{u"Liebe"_s, u"Liebe"_s} << int(Bewertung::Gut);
        QTest::newRow("nichts") << QStringList{} << 0;
    }
    void noten()
    {
        QFETCH(QStringList, schritte);
        QFETCH(int, bewertung);
        Stand s;
        s.woerter(Woerter);
        QSignalSpy geaendert(s.plan.get(), &Lernplan::standGeaendert);
        s.fragen(1, schritte);
        const QList<Lernantwort> log = s.speicher.Protokoll(u"Latein"_s, u"Deutsch"_s, Anfang);
        QCOMPARE(log.size(), bewertung ? 1 : 0);
        QCOMPARE(geaendert.size(), bewertung ? 1 : 0);
        const Lernstand stand = s.plan->Stand(s.dokument.Id(1), Richtung::Sprache1Gegeben);
        QCOMPARE(stand.Neu(), bewertung == 0);
        if (bewertung) {
            QCOMPARE(int(log.at(0).bewertung), bewertung);
            QCOMPARE(log.at(0).wort1, u"amor"_s);
            QCOMPARE(stand.faellig, log.at(0).nachher.faellig);
            QCOMPARE(stand.zuletzt, s.jetzt);
        }
        // The other direction is a state of its own.
        QVERIFY(s.plan->Stand(s.dokument.Id(1), Richtung::Sprache2Gegeben).Neu());
    }

    // A flashcard is graded as the learner grades it, once.
    void karteikarten_data()
    {
        QTest::addColumn<int>("bewertung");
        QTest::newRow("Nicht gewusst") << int(Bewertung::Nochmal);
        QTest::newRow("Schwer") << int(Bewertung::Schwer);
        QTest::newRow("Gewusst") << int(Bewertung::Gut);
        QTest::newRow("Leicht") << int(Bewertung::Leicht);
    }
    void karteikarten()
    {
        QFETCH(int, bewertung);
        Stand s;
        s.woerter(Woerter);
        QVERIFY(s.uebung.KarteZiehen());
        s.uebung.KarteWenden();
        s.uebung.Bewerten(static_cast<Bewertung>(bewertung));
        const QList<Lernantwort> log = s.speicher.Protokoll(u"Latein"_s, u"Deutsch"_s, Anfang);
        QCOMPARE(log.size(), 1);
        QCOMPARE(int(log.at(0).bewertung), bewertung);
        QCOMPARE(s.plan->Stand(s.uebung.Aktuell(), Richtung::Sprache1Gegeben).faellig,
                 s.plan->Plan().Bewerten({}, static_cast<Bewertung>(bewertung), s.jetzt).faellig);
    }

    // Learning shows pairs and grades none.
    void lernenBewertetNicht()
    {
        Stand s;
        s.woerter(Woerter);
        QVERIFY(s.uebung.Lernen());
        s.uebung.Aufloesen(true);
        QCOMPARE(s.geloggt(), 0);
    }

    // The history belongs to the words a file keeps: an edit moves it once the new words
    // are saved, never before, and undoing brings it back at the next save. Duplicates
    // share one history, which stays with the words the other one keeps. Each row edits,
    // then the program starts again and loads the file from the disk.
    void geschichteNachNeustart_data()
    {
        QTest::addColumn<QStringList>("paare");
        QTest::addColumn<QStringList>("schritte");
        // The answers kept for each row of the file loaded after the restart.
        QTest::addColumn<QList<int>>("antworten");
        const QStringList vier = Woerter;
        const QStringList doppelt = Woerter + QStringList{u"mare|Meer"_s};
        const QStringList meer = {u"fragen 2 Meer"_s, u"setzen 2 das Meer"_s};
        QTest::newRow("bearbeitet, nicht gespeichert") << vier << meer << QList<int>{0, 1, 0, 0};
        QTest::newRow("bearbeitet, neu geladen")
            << vier << meer + QStringList{u"laden"_s} << QList<int>{0, 1, 0, 0};
        QTest::newRow("bearbeitet, Neu")
            << vier << meer + QStringList{u"neu"_s} << QList<int>{0, 1, 0, 0};
        QTest::newRow("bearbeitet, gespeichert")
            << vier << meer + QStringList{u"speichern"_s} << QList<int>{0, 1, 0, 0};
        // The draw never asks the pair before again while there is another.
        const QStringList nochmal = {u"fragen 3 Rose"_s, u"fragen 2 das Meer"_s};
        QTest::newRow("danach beantwortet, nicht gespeichert")
            << vier << meer + nochmal << QList<int>{0, 2, 1, 0};
        QTest::newRow("danach beantwortet, gespeichert")
            << vier << meer + nochmal + QStringList{u"speichern"_s} << QList<int>{0, 2, 1, 0};
        QTest::newRow("rückgängig, gespeichert")
            << vier << meer + QStringList{u"rückgängig"_s, u"speichern"_s}
            << QList<int>{0, 1, 0, 0};
        QTest::newRow("gespeichert, rückgängig, gespeichert")
            << vier << meer + QStringList{u"speichern"_s, u"rückgängig"_s, u"speichern"_s}
            << QList<int>{0, 1, 0, 0};
        QTest::newRow("Doppel: das andere bearbeitet")
            << doppelt
            << QStringList{u"fragen 2 Meer"_s, u"fragen 3 Rose"_s, u"fragen 2 Meer"_s,
                           u"setzen 5 Meerwasser"_s, u"speichern"_s}
            << QList<int>{0, 2, 1, 0, 0};
        QTest::newRow("Doppel: das beantwortete bearbeitet")
            << doppelt
            << QStringList{u"fragen 2 Meer"_s, u"fragen 3 Rose"_s, u"fragen 2 Meer"_s,
                           u"setzen 2 Meerwasser"_s, u"speichern"_s}
            << QList<int>{0, 0, 1, 0, 2};
    }
    void geschichteNachNeustart()
    {
        QFETCH(QStringList, paare);
        QFETCH(QStringList, schritte);
        QFETCH(QList<int>, antworten);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"latein.txt"_s);
        {
            Stand s(ordner.path());
            s.woerter(paare);
            QVERIFY(s.dokument.Speichern(datei).ok());
            for (const QString &schritt : schritte) {
                const QStringList teile = schritt.split(u' ');
                const QString rest = teile.mid(2).join(u' ');
                if (teile.at(0) == u"fragen") {
                    s.fragen(teile.at(1).toInt(), {rest});
                    s.jetzt = s.jetzt.addDays(4);
                } else if (teile.at(0) == u"setzen") {
                    QVERIFY(s.dokument.ZelleSetzen(teile.at(1).toInt(), 1, rest));
                } else if (teile.at(0) == u"speichern") {
                    QVERIFY(s.dokument.Speichern(datei).ok());
                } else if (teile.at(0) == u"rückgängig") {
                    s.dokument.Rueckgaengig();
                } else if (teile.at(0) == u"laden") {
                    QVERIFY(s.dokument.Laden(datei).ok());
                } else if (teile.at(0) == u"neu") {
                    s.dokument.Leeren();
                }
            }
        }
        Stand s(ordner.path());
        QVERIFY(s.dokument.Laden(datei).ok());
        QList<int> gelesen;
        for (int zeile = 1; zeile <= s.dokument.PaarAnzahl(); ++zeile)
            gelesen
                << s.plan->Stand(s.dokument.Id(zeile), Richtung::Sprache1Gegeben).wiederholungen;
        QCOMPARE(gelesen, antworten);
    }

    // An edit takes the history along in memory at once; undoing brings it back; a deleted
    // pair keeps it for when it returns; the same words in another file and format find
    // it.
    void geschichteFolgtDenWoertern()
    {
        Stand s;
        s.woerter(Woerter);
        s.fragen(2, {u"Meer"_s});
        const PaarId mare = s.dokument.Id(2);
        const Lernstand gelernt = s.plan->Stand(mare, Richtung::Sprache1Gegeben);
        QVERIFY(!gelernt.Neu());

        QVERIFY(s.dokument.ZelleSetzen(2, 1, u"das Meer"_s));
        QCOMPARE(s.plan->Stand(mare, Richtung::Sprache1Gegeben).faellig, gelernt.faellig);
        s.dokument.Rueckgaengig();
        QCOMPARE(s.plan->Stand(mare, Richtung::Sprache1Gegeben).faellig, gelernt.faellig);

        // An edit onto words that have their own history takes that one.
        s.fragen(3, {u"x"_s});
        QVERIFY(s.dokument.ZelleSetzen(2, 0, u"rosa"_s));
        QVERIFY(s.dokument.ZelleSetzen(2, 1, u"Rose"_s));
        QCOMPARE(s.plan->Stand(mare, Richtung::Sprache1Gegeben).vergessen, 0);
        QCOMPARE(s.plan->Stand(mare, Richtung::Sprache1Gegeben).schwierigkeit,
                 s.plan->Stand(s.dokument.Id(3), Richtung::Sprache1Gegeben).schwierigkeit);
        s.dokument.Rueckgaengig();
        s.dokument.Rueckgaengig();

        QCOMPARE(s.dokument.PaareEntfernen({2}), 1);
        QVERIFY(s.plan->Stand(mare, Richtung::Sprache1Gegeben).Neu());
        s.dokument.Rueckgaengig();
        QCOMPARE(s.plan->Stand(s.dokument.Id(2), Richtung::Sprache1Gegeben).faellig,
                 gelernt.faellig);

        // The same words, saved as KVTML and loaded again into a new document.
        const QString kvtml = s.ordner.filePath(u"latein.kvtml"_s);
        QVERIFY(s.dokument.Speichern(kvtml).ok());
        Vokabeldokument anderes;
        SkriptZufall zufall{{0.0f}};
        Uebung uebung(anderes, zufall);
        Lernplan plan(anderes, uebung, &s.speicher, [&s] { return s.jetzt; });
        QVERIFY(anderes.Laden(kvtml).ok());
        QCOMPARE(anderes.Wort(anderes.Id(2), 0), u"mare"_s);
        QCOMPARE(plan.Stand(anderes.Id(2), Richtung::Sprache1Gegeben).faellig, gelernt.faellig);
        QVERIFY(plan.Stand(anderes.Id(1), Richtung::Sprache1Gegeben).Neu());
    }

    // Due pairs: those answered whose time has come, least likely recalled first; the
    // next date when none is due; new pairs in the order of their rows, half pairs never.
    void faellig()
    {
        Stand s;
        s.tageweise();
        s.woerter(Woerter + QStringList{u"|leer"_s});
        const Richtung r = Richtung::Sprache1Gegeben;
        const auto id = [&s](int zeile) { return s.dokument.Id(zeile); };
        QCOMPARE(s.plan->Neu(r), (QList<PaarId>{id(1), id(2), id(3), id(4)}));
        QVERIFY(s.plan->Faellig(r).isEmpty());
        QVERIFY(!s.plan->NaechsterTermin(r).isValid());

        s.fragen(1, {u"x"_s});    // Nochmal: due in 1 day
        s.fragen(2, {u"Meer"_s}); // Gut: due in 2 days
        s.fragen(3, {u"Rose"_s}); // Gut: due in 2 days
        QCOMPARE(s.plan->HeuteNeu(), 3);
        QCOMPARE(s.plan->Neu(r), QList<PaarId>{id(4)});
        QVERIFY(s.plan->Faellig(r).isEmpty());
        QCOMPARE(s.plan->NaechsterTermin(r), s.mitternacht(1));

        s.jetzt = s.jetzt.addDays(1);
        QCOMPARE(s.plan->Faellig(r), QList<PaarId>{id(1)});
        QCOMPARE(s.plan->HeuteNeu(), 0);
        s.fragen(1, {u"Liebe"_s});
        QCOMPARE(s.plan->HeuteNeu(), 0);

        // Ten days on all three are due; pair 3 has had longer to fade than pair 2, which
        // was answered again on day 1.
        s.fragen(2, {u"Meer"_s});
        s.jetzt = s.jetzt.addDays(10);
        const QList<PaarId> faellig = s.plan->Faellig(r);
        QCOMPARE(faellig.size(), 3);
        QVERIFY(faellig.indexOf(id(3)) < faellig.indexOf(id(2)));
        for (qsizetype i = 1; i < faellig.size(); ++i)
            QVERIFY(s.plan->Behalten(faellig.at(i - 1), r) <= s.plan->Behalten(faellig.at(i), r));
        QVERIFY(s.plan->Behalten(id(3), r) < 0.9);
        QCOMPARE(s.plan->Behalten(id(4), r), 0.0);
    }

    // The due mode asks what is due, least likely recalled first, then up to the day's
    // number of new pairs in the order of their rows, then nothing; a new day brings
    // what fell due and new pairs again.
    void faelligeZiehen()
    {
        Stand s;
        s.tageweise();
        s.woerter(Woerter);
        const Richtung r = Richtung::Sprache1Gegeben;
        s.uebung.ZiehungSetzen(std::make_unique<FaelligZiehung>(*s.plan, 2));
        const auto antworten = [&s](const QString &antwort) { return s.antworten(antwort); };
        QCOMPARE(FaelligZiehung::Anzahl(*s.plan, r, 2), 2);
        QCOMPARE(antworten(u"falsch"_s), u"amor"_s);
        QCOMPARE(antworten({}), u"mare"_s);
        QCOMPARE(FaelligZiehung::Anzahl(*s.plan, r, 2), 0);
        QVERIFY(!s.uebung.Fragen());

        s.jetzt = s.jetzt.addDays(1);
        QCOMPARE(FaelligZiehung::Anzahl(*s.plan, r, 2), 3);
        QCOMPARE(antworten({}), u"amor"_s); // due after Nochmal
        QCOMPARE(antworten({}), u"rosa"_s);
        QCOMPARE(antworten({}), u"via"_s);
        QVERIFY(!s.uebung.Fragen());
        // The other direction has a schedule of its own.
        s.uebung.RichtungSetzen(Richtung::Sprache2Gegeben);
        QCOMPARE(FaelligZiehung::Anzahl(*s.plan, Richtung::Sprache2Gegeben, 2), 0);

        // Two days on, both answered on day 0 and 1 with Gut are due; the one that had
        // longer to fade comes first.
        s.uebung.RichtungSetzen(r);
        s.jetzt = s.jetzt.addDays(3);
        QCOMPARE(s.plan->Faellig(r).size(), 4);
        QCOMPARE(s.plan->Faellig(r).first(), s.dokument.Id(2));
    }

    // A file whose languages were renamed elsewhere: asked once, on loading, when at least
    // half of its pairs have a history under other names; taken over, the history is
    // theirs under the new names.
    void andereNamen_data()
    {
        QTest::addColumn<QStringList>("paare");
        QTest::addColumn<bool>("gefragt");
        QTest::newRow("alle") << Woerter << true;
        QTest::newRow("die Hälfte") << QStringList{u"amor|Liebe"_s, u"nox|Nacht"_s} << true;
        QTest::newRow("einer von dreien")
            << QStringList{u"amor|Liebe"_s, u"nox|Nacht"_s, u"lux|Licht"_s} << false;
    }
    void andereNamen()
    {
        QFETCH(QStringList, paare);
        QFETCH(bool, gefragt);
        Stand s;
        s.woerter(Woerter);
        s.fragen(1, {u"Liebe"_s});
        s.fragen(2, {u"Meer"_s});
        const QString datei = s.ordner.filePath(u"umbenannt.txt"_s);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Lateinisch\r\nDeutsch\r\n");
        for (const QString &p : paare)
            f.write(
                (p.section(u'|', 0, 0) + u"\r\n"_s + p.section(u'|', 1, 1) + u"\r\n"_s).toUtf8());
        f.close();
        QSignalSpy frage(s.plan.get(), &Lernplan::lernstandUnterAnderenNamen);
        QVERIFY(s.dokument.Laden(datei).ok());
        QCOMPARE(frage.size(), gefragt ? 1 : 0);
        if (!gefragt)
            return;
        QCOMPARE(frage.at(0).at(0).toString(), u"Latein"_s);
        QCOMPARE(frage.at(0).at(1).toString(), u"Deutsch"_s);
        const Richtung r = Richtung::Sprache1Gegeben;
        QVERIFY(s.plan->Stand(s.dokument.Id(1), r).Neu());
        s.plan->Uebernehmen(u"Latein"_s, u"Deutsch"_s);
        QVERIFY(!s.plan->Stand(s.dokument.Id(1), r).Neu());
        QVERIFY(!s.speicher.Stand({u"Lateinisch"_s, u"Deutsch"_s, u"amor"_s, u"Liebe"_s}, r).Neu());
        // Loaded again, the names have their history: nothing to ask.
        QVERIFY(s.dokument.Laden(datei).ok());
        QCOMPARE(frage.size(), 1);
    }

    // Within a session: a pair answered wrong comes back once its step has passed, before
    // new pairs; with nothing else left, a step that ends within 20 minutes is asked at
    // once, one further off is not.
    void schritte()
    {
        Stand s;
        s.woerter(Woerter);
        const Richtung r = Richtung::Sprache1Gegeben;
        s.uebung.ZiehungSetzen(std::make_unique<FaelligZiehung>(*s.plan, 4));
        const auto antworten = [&s](const QString &antwort) { return s.antworten(antwort); };
        const QDateTime anfang = s.jetzt;
        QCOMPARE(antworten(u"falsch"_s), u"amor"_s); // a minute's step
        QCOMPARE(antworten({}), u"mare"_s);          // ten minutes' step
        QCOMPARE(s.plan->Stand(s.dokument.Id(1), r).phase, Phase::Lernen);
        QCOMPARE(s.plan->Stand(s.dokument.Id(1), r).faellig, anfang.addSecs(60));
        QCOMPARE(antworten({}), u"rosa"_s);
        s.jetzt = anfang.addSecs(90);
        QCOMPARE(s.plan->Faellig(r), QList<PaarId>{s.dokument.Id(1)});
        QCOMPARE(antworten({}), u"amor"_s); // before "via", which is new
        QCOMPARE(antworten({}), u"via"_s);

        // Nothing due, no new pair left: the nearest step within 20 minutes.
        s.jetzt = anfang.addSecs(3 * 60);
        QVERIFY(s.plan->Faellig(r).isEmpty());
        QCOMPARE(FaelligZiehung::Anzahl(*s.plan, r, 4), 4);
        QCOMPARE(antworten({}), u"mare"_s); // its step ended at 9:10; now it is done
        QCOMPARE(s.plan->Stand(s.dokument.Id(2), r).phase, Phase::Wiederholen);
        QCOMPARE(s.plan->Stand(s.dokument.Id(2), r).faellig,
                 QDateTime(anfang.date().addDays(2), QTime(4, 0)));

        // A step that ends further off waits.
        s.jetzt = anfang.addSecs(3 * 60);
        Lernstand fern = s.plan->Stand(s.dokument.Id(1), r);
        QVERIFY(fern.InSchritten());
        QVERIFY(fern.faellig <= s.jetzt.addSecs(20 * 60));
        s.jetzt = fern.faellig.addSecs(-21 * 60);
        QVERIFY(!s.plan->Vorgriff(r).contains(s.dokument.Id(1)));
        s.jetzt = fern.faellig.addSecs(-19 * 60);
        QVERIFY(s.plan->Vorgriff(r).contains(s.dokument.Id(1)));
    }

    // Today's new pairs and what is due are counted by the learning day, which begins at
    // 4:00: the evening and the night after it are one day.
    void lerntag()
    {
        Stand s;
        s.woerter(Woerter);
        s.jetzt = QDateTime(QDate(2026, 12, 13), QTime(21, 0));
        s.fragen(1, {u"Liebe"_s});
        // At the step's end, Gut again: in review, due on the 15th.
        s.jetzt = s.jetzt.addSecs(10 * 60);
        s.plan->Bewerten(s.dokument.Id(1), Richtung::Sprache1Gegeben, Bewertung::Gut);
        QCOMPARE(s.plan->HeuteNeu(), 1);
        s.jetzt = QDateTime(QDate(2026, 12, 14), QTime(3, 30));
        QCOMPARE(s.plan->HeuteNeu(), 1);
        s.jetzt = QDateTime(QDate(2026, 12, 14), QTime(4, 0));
        QCOMPARE(s.plan->HeuteNeu(), 0);
        QCOMPARE(s.plan->NaechsterTermin(Richtung::Sprache1Gegeben).toLocalTime(),
                 QDateTime(QDate(2026, 12, 15), QTime(4, 0)));
    }

    // The progress picture of a small log: answers per day, right and wrong; the share of
    // answers given when due that were right; due pairs ahead; new, learning and known.
    void statistik()
    {
        Stand s;
        s.tageweise();
        s.woerter(Woerter + QStringList{u"|leer"_s});
        const Richtung r = Richtung::Sprache1Gegeben;
        s.fragen(1, {u"x"_s});    // Nochmal, due on day 1
        s.fragen(2, {u"Meer"_s}); // Gut, due on day 2
        s.fragen(3, {u"Rose"_s}); // Gut, due on day 2
        s.jetzt = s.jetzt.addDays(1);
        s.fragen(1, {u"Liebe"_s}); // due: right
        s.fragen(2, {u"Meer"_s});  // early: not counted as due
        s.uebung.RichtungSetzen(Richtung::Sprache2Gegeben);
        s.fragen(4, {u"via"_s}); // the other direction: not in this picture
        s.plan->ZielSetzen(0.85);

        const Lernstatistik st =
            Lernstatistik::Berechnen(*s.plan, s.plan->Protokoll(s.jetzt.addDays(-40)), r);
        QCOMPARE(st.vergangen.size(), Lernstatistik::Tage);
        QCOMPARE(st.vergangen.last().datum, s.jetzt.date());
        QCOMPARE(st.vergangen.last().richtig, 2);
        QCOMPARE(st.vergangen.last().falsch, 0);
        QCOMPARE(st.vergangen.at(Lernstatistik::Tage - 2).richtig, 2);
        QCOMPARE(st.vergangen.at(Lernstatistik::Tage - 2).falsch, 1);
        QCOMPARE(st.vergangen.first().richtig + st.vergangen.first().falsch, 0);
        QCOMPARE(st.faelligeAntworten, 1);
        QCOMPARE(st.trefferquote, 1.0);
        QCOMPARE(st.ziel, 0.85);
        QCOMPARE(st.neu, 1); // "via"; the half pair does not count
        QCOMPARE(st.lernend, 3);
        QCOMPARE(st.gefestigt, 0);
        QCOMPARE(st.kommend.first().datum, s.jetzt.date());
        // Pair 3, Gut when new, falls due on day 2; pair 1, right on day 1 after a lapse,
        // on day 3; pair 2, answered early on day 1, a week on.
        QCOMPARE(st.kommend.at(1).faellig, 1);
        QCOMPARE(st.kommend.at(2).faellig, 1);
        int summe = 0;
        for (const Lernstatistik::Tag &t : st.kommend)
            summe += t.faellig;
        QCOMPARE(summe, 3);

        // No answer given when due: no share.
        Stand leer;
        leer.woerter(Woerter);
        QCOMPARE(Lernstatistik::Berechnen(*leer.plan, {}, r).trefferquote, -1.0);
        QCOMPARE(Lernstatistik::Berechnen(*leer.plan, {}, r).neu, 4);
    }

    // Without a store the schedule lives for the session.
    void ohneSpeicher()
    {
        Vokabeldokument dokument;
        SkriptZufall zufall{{0.0f}};
        Uebung uebung(dokument, zufall);
        Lernplan plan(dokument, uebung, nullptr);
        dokument.Benennen(u"Latein"_s, u"Deutsch"_s);
        dokument.PaarAnfuegen(u"amor"_s, u"Liebe"_s);
        dokument.PaarAnfuegen(u"mare"_s, u"Meer"_s);
        QVERIFY(uebung.Fragen());
        uebung.Pruefen(u"?"_s);
        QCOMPARE(plan.Stand(uebung.Aktuell(), Richtung::Sprache1Gegeben).vergessen, 0);
        QCOMPARE(plan.Stand(uebung.Aktuell(), Richtung::Sprache1Gegeben).wiederholungen, 1);
    }
    // The histories for the fit: one per pair and direction, days counted as learning days
    // (the night belongs to the day before); the review log exported from them reads back
    // with the published converter as the same histories.
    void verlaeufeUndLernverlauf()
    {
        Stand s;
        s.woerter(Woerter);
        const PaarId amor = s.dokument.Id(1);
        const PaarId mare = s.dokument.Id(2);
        const auto antwort = [&](PaarId id, Richtung r, Bewertung b, int tag, int stunde) {
            s.jetzt = QDateTime(QDate(2026, 12, 1).addDays(tag), QTime(stunde, 0));
            s.plan->Bewerten(id, r, b);
        };
        const Richtung hin = Richtung::Sprache1Gegeben;
        const Richtung her = Richtung::Sprache2Gegeben;
        antwort(amor, hin, Bewertung::Nochmal, 0, 9);
        antwort(amor, hin, Bewertung::Gut, 0, 23);
        antwort(amor, hin, Bewertung::Gut, 1, 3); // still the first learning day
        antwort(mare, hin, Bewertung::Leicht, 1, 10);
        antwort(amor, her, Bewertung::Gut, 1, 11);
        antwort(amor, hin, Bewertung::Schwer, 3, 12);
        antwort(amor, hin, Bewertung::Nochmal, 10, 4);
        antwort(amor, hin, Bewertung::Gut, 10, 5);
        antwort(mare, hin, Bewertung::Gut, 5, 8);
        antwort(amor, her, Bewertung::Gut, 2, 5);

        const auto liste = [](const QList<Verlauf> &verlaeufe) {
            QList<QList<std::pair<int, int>>> l;
            for (const Verlauf &v : verlaeufe) {
                l.append(QList<std::pair<int, int>>());
                for (const Wiederholung &w : v)
                    l.last().append({static_cast<int>(w.bewertung), w.tage});
            }
            std::sort(l.begin(), l.end());
            return l;
        };
        const QList<QList<std::pair<int, int>>> erwartet{
            {{1, 0}, {3, 0}, {3, 0}, {2, 3}, {1, 7}, {3, 0}},
            {{3, 0}, {3, 1}},
            {{4, 0}, {3, 4}},
        };
        QCOMPARE(liste(s.plan->Verlaeufe()), erwartet);

        QTemporaryFile datei;
        QVERIFY(datei.open());
        datei.write(LernverlaufCsv(s.speicher.Antworten(u"Latein"_s, u"Deutsch"_s)));
        datei.close();
        QProcess node;
        node.start(u"node"_s,
                   {QStringLiteral(QUELVARN_REFERENZ) + u"/lernverlauf_referenz.mjs"_s,
                    datei.fileName(), u"4"_s, QString::fromUtf8(QTimeZone::systemTimeZoneId())});
        if (!node.waitForFinished(30000) || node.exitCode() != 0)
            QSKIP(qPrintable(u"the published converter does not run here (scripts/setup "
                             u"installs it): "_s +
                             QString::fromUtf8(node.readAllStandardError())));
        // Each of its items is a history up to an answer on a later day.
        QList<QList<std::pair<int, int>>> gelesen;
        for (const QJsonValue &eintrag :
             QJsonDocument::fromJson(node.readAllStandardOutput()).array()) {
            gelesen.append(QList<std::pair<int, int>>());
            for (const QJsonValue &r : eintrag.toArray())
                gelesen.last().append({r.toArray()[0].toInt(), r.toArray()[1].toInt()});
        }
        std::sort(gelesen.begin(), gelesen.end());
        QList<QList<std::pair<int, int>>> vorhersagen;
        for (const auto &v : erwartet)
            for (qsizetype i = 1; i < v.size(); ++i)
                if (v[i].second > 0)
                    vorhersagen.append(v.mid(0, i + 1));
        std::sort(vorhersagen.begin(), vorhersagen.end());
        QCOMPARE(gelesen, vorhersagen);
    }

    // Fitted weights are kept per pair of languages; the schedule follows them at once and
    // at the next start, and goes back to the defaults when they are dropped.
    void angepassteGewichte()
    {
        Stand s;
        s.woerter(Woerter);
        s.plan->Bewerten(s.dokument.Id(1), Richtung::Sprache1Gegeben, Bewertung::Gut);
        s.jetzt = s.jetzt.addDays(3);
        const double vorher = s.plan->Behalten(s.dokument.Id(1), Richtung::Sprache1Gegeben);
        Anpassung a;
        a.gewichte = Planparameter::Standardgewichte;
        a.gewichte[20] = 0.6; // recall falls off faster
        a.am = s.jetzt;
        a.antworten = 2400;
        QSignalSpy gelesen(s.plan.get(), &Lernplan::gelesen);
        QVERIFY(s.plan->AnpassungSetzen(a));
        QCOMPARE(gelesen.size(), 1);
        QCOMPARE(s.plan->Parameter().gewichte, a.gewichte);
        QVERIFY(s.plan->Behalten(s.dokument.Id(1), Richtung::Sprache1Gegeben) < vorher);

        // Another start over the same store, and another pair of languages.
        Lernplan wieder(s.dokument, s.uebung, &s.speicher, [&] { return s.jetzt; });
        QCOMPARE(wieder.Angepasst()->gewichte, a.gewichte);
        QCOMPARE(wieder.Angepasst()->am, a.am);
        QCOMPARE(wieder.Angepasst()->antworten, 2400);
        QVERIFY(!s.speicher.Gewichte(u"Deutsch"_s, u"Latein"_s));

        QVERIFY(s.plan->AnpassungSetzen(std::nullopt));
        QCOMPARE(s.plan->Parameter().gewichte, Planparameter::Standardgewichte);
        QCOMPARE(s.plan->Behalten(s.dokument.Id(1), Richtung::Sprache1Gegeben), vorher);
        QVERIFY(!s.speicher.Gewichte(u"Latein"_s, u"Deutsch"_s));
    }

    // A fit is kept only where it predicts the histories better than the weights in use,
    // fitted ones included, and then with when and from how many answers.
    void anpassungUebernehmen_data()
    {
        QTest::addColumn<bool>("vorherAngepasst");
        // The fit's loss: this share of the way from the loss in use to the defaults', and
        // this much more.
        QTest::addColumn<double>("zumStandard");
        QTest::addColumn<double>("mehr");
        QTest::addColumn<bool>("behalten");
        QTest::newRow("besser") << false << 0.0 << -0.01 << true;
        QTest::newRow("gleich") << false << 0.0 << 0.0 << false;
        QTest::newRow("schlechter") << false << 0.0 << 0.01 << false;
        QTest::newRow("besser als die angepassten") << true << 0.0 << -0.01 << true;
        QTest::newRow("nur besser als die Standardgewichte") << true << 0.5 << 0.0 << false;
    }
    void anpassungUebernehmen()
    {
        QFETCH(bool, vorherAngepasst);
        QFETCH(double, zumStandard);
        QFETCH(double, mehr);
        QFETCH(bool, behalten);
        Stand s;
        s.woerter(Woerter);
        const Verlauf immerGut{
            {Bewertung::Gut, 0}, {Bewertung::Gut, 3}, {Bewertung::Gut, 9}, {Bewertung::Gut, 27}};
        const QList<Verlauf> verlaeufe{immerGut, immerGut, immerGut};
        if (vorherAngepasst) {
            Anpassung vorher;
            vorher.gewichte = Planparameter::Standardgewichte;
            vorher.gewichte[2] *= 4; // a longer first stability: recall always right is likelier
            vorher.am = s.jetzt.addDays(-30);
            vorher.antworten = 100;
            QVERIFY(s.plan->AnpassungSetzen(vorher));
        }
        const std::optional<Anpassung> vorher = s.plan->Angepasst();
        const double inGebrauch = Logverlust(verlaeufe, s.plan->Parameter().gewichte);
        const double standard = Logverlust(verlaeufe, Planparameter::Standardgewichte);
        if (vorherAngepasst)
            QVERIFY(inGebrauch < standard - 0.02);

        Optimierung fit;
        fit.gewichte = Planparameter::Standardgewichte;
        fit.gewichte[20] = 0.3;
        fit.verlustNachher = inGebrauch + zumStandard * (standard - inGebrauch) + mehr;
        double bisher = -1;
        const Lernplan::Uebernahme u = s.plan->AnpassungUebernehmen(verlaeufe, fit, &bisher);
        QCOMPARE(bisher, inGebrauch);
        if (behalten) {
            QCOMPARE(u, Lernplan::Uebernahme::Behalten);
            QCOMPARE(s.plan->Angepasst()->gewichte, fit.gewichte);
            QCOMPARE(s.plan->Angepasst()->am, s.jetzt);
            QCOMPARE(s.plan->Angepasst()->antworten, 12);
            QCOMPARE(s.plan->Parameter().gewichte, fit.gewichte);
        } else {
            QCOMPARE(u, Lernplan::Uebernahme::NichtBesser);
            QCOMPARE(s.plan->Angepasst().has_value(), vorher.has_value());
            QCOMPARE(s.plan->Parameter().gewichte,
                     vorher ? vorher->gewichte : Planparameter::Standardgewichte);
        }
    }
};

QTEST_GUILESS_MAIN(TestLernplan)
#include "tst_lernplan.moc"
