#include "kindprozess.h"
#include "lernstand/lernspeicher.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>

using namespace Qt::StringLiterals;

namespace {

QDateTime Tag(int n)
{
    return QDateTime(QDate(2026, 12, 1), QTime(12, 0)).addDays(n);
}

Paarschluessel Paar(const QString &wort1, const QString &wort2)
{
    return {u"Latein"_s, u"Deutsch"_s, wort1, wort2};
}

// Answers `paar` with `bewertung` on day `tag`, through the schedule, and logs it.
Lernstand Antworten(Lernspeicher &speicher, const Paarschluessel &paar, Bewertung bewertung,
                    int tag, Richtung richtung = Richtung::Sprache1Gegeben)
{
    const Lernstand vorher = speicher.Stand(paar, richtung);
    const Lernstand nachher = Planer().Bewerten(vorher, bewertung, Tag(tag));
    if (!speicher.Eintragen(paar, richtung, bewertung, vorher, nachher))
        qWarning("not logged: %s", qPrintable(speicher.Fehler()));
    return nachher;
}

// A query's single value, on a connection of its own.
QVariant Wert(const QString &pfad, const QString &sql)
{
    QVariant wert;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"pruefung"_s);
        db.setDatabaseName(pfad);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                wert = q.value(0);
        }
    }
    QSqlDatabase::removeDatabase(u"pruefung"_s);
    return wert;
}

} // namespace

class TestLernspeicher : public QObject
{
    Q_OBJECT

private slots:
    // The state is read back as it was written, per direction, and every answer is in
    // the log with the state before and after it.
    void eintragenUndLesen()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"neu/lernstand.sqlite"_s);
        Lernspeicher speicher(pfad);
        QVERIFY(speicher.Oeffnen());
        QVERIFY(speicher.Fehler().isEmpty());
        // Only its owner may read it.
        const auto modus =
            QFile::permissions(pfad) &
            (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
             QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        QCOMPARE(modus, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        const Paarschluessel amor = Paar(u"amor"_s, u"Liebe"_s);
        const Lernstand erst = Antworten(speicher, amor, Bewertung::Gut, 0);
        const Lernstand dann = Antworten(speicher, amor, Bewertung::Nochmal, 3);
        Antworten(speicher, amor, Bewertung::Leicht, 3, Richtung::Sprache2Gegeben);

        const Lernstand gelesen = speicher.Stand(amor, Richtung::Sprache1Gegeben);
        QCOMPARE(gelesen.stabilitaet, dann.stabilitaet);
        QCOMPARE(gelesen.schwierigkeit, dann.schwierigkeit);
        QCOMPARE(gelesen.zuletzt, Tag(3));
        QCOMPARE(gelesen.faellig, dann.faellig);
        QCOMPARE(gelesen.wiederholungen, 2);
        QCOMPARE(gelesen.vergessen, 1);
        QCOMPARE(speicher.Stand(amor, Richtung::Sprache2Gegeben).wiederholungen, 1);
        QVERIFY(speicher.Stand(Paar(u"amor"_s, u"Liebe "_s), Richtung::Sprache1Gegeben).Neu());
        QVERIFY(speicher
                    .Stand({u"Latein"_s, u"Englisch"_s, u"amor"_s, u"Liebe"_s},
                           Richtung::Sprache1Gegeben)
                    .Neu());

        const auto staende = speicher.Staende(u"Latein"_s, u"Deutsch"_s);
        QCOMPARE(staende.size(), 1);
        QCOMPARE(staende.value({u"amor"_s, u"Liebe"_s})[0].faellig, dann.faellig);
        QCOMPARE(staende.value({u"amor"_s, u"Liebe"_s})[1].wiederholungen, 1);

        const QList<Lernantwort> log = speicher.Protokoll(u"Latein"_s, u"Deutsch"_s, Tag(-1));
        QCOMPARE(log.size(), 3);
        QCOMPARE(log.at(0).bewertung, Bewertung::Gut);
        QVERIFY(log.at(0).vorher.Neu());
        QCOMPARE(log.at(0).nachher.faellig, erst.faellig);
        QCOMPARE(log.at(1).bewertung, Bewertung::Nochmal);
        QCOMPARE(log.at(1).tage, 3);
        QCOMPARE(log.at(1).vorher.stabilitaet, erst.stabilitaet);
        QCOMPARE(log.at(1).nachher.stabilitaet, dann.stabilitaet);
        QCOMPARE(log.at(2).richtung, Richtung::Sprache2Gegeben);
        QCOMPARE(speicher.Protokoll(u"Latein"_s, u"Deutsch"_s, Tag(1)).size(), 2);
        QCOMPARE(speicher.ErstmalsBeantwortet(u"Latein"_s, u"Deutsch"_s, Tag(0).date()), 1);
        QCOMPARE(speicher.ErstmalsBeantwortet(u"Latein"_s, u"Deutsch"_s, Tag(3).date()), 0);

        QCOMPARE(Wert(pfad, u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
        QCOMPARE(Wert(pfad, u"PRAGMA user_version"_s).toInt(), 1);
    }

    // An edit takes the history along to the new words; where those have one of their
    // own, each keeps its own.
    void umbenennen_data()
    {
        QTest::addColumn<QString>("neuWort2");
        QTest::addColumn<int>("altDanach"); // answers the old words still have
        QTest::addColumn<int>("neuDanach");
        QTest::newRow("neue Wörter") << u"die Liebe"_s << 0 << 2;
        QTest::newRow("Wörter mit eigener Geschichte") << u"Zuneigung"_s << 2 << 1;
        QTest::newRow("unverändert") << u"Liebe"_s << 2 << 2;
    }
    void umbenennen()
    {
        QFETCH(QString, neuWort2);
        QFETCH(int, altDanach);
        QFETCH(int, neuDanach);
        QTemporaryDir ordner;
        Lernspeicher speicher(ordner.filePath(u"l.sqlite"_s));
        QVERIFY(speicher.Oeffnen());
        const Paarschluessel alt = Paar(u"amor"_s, u"Liebe"_s);
        Antworten(speicher, alt, Bewertung::Gut, 0);
        Antworten(speicher, alt, Bewertung::Gut, 3, Richtung::Sprache2Gegeben);
        Antworten(speicher, Paar(u"amor"_s, u"Zuneigung"_s), Bewertung::Schwer, 0);

        QVERIFY(speicher.Umbenennen(alt, Paar(u"amor"_s, neuWort2)));
        const auto antworten = [&](const Paarschluessel &p) {
            return speicher.Stand(p, Richtung::Sprache1Gegeben).wiederholungen +
                   speicher.Stand(p, Richtung::Sprache2Gegeben).wiederholungen;
        };
        QCOMPARE(antworten(alt), altDanach);
        QCOMPARE(antworten(Paar(u"amor"_s, neuWort2)), neuDanach);
        // The log follows the state.
        int imLog = 0;
        for (const Lernantwort &a : speicher.Protokoll(u"Latein"_s, u"Deutsch"_s, Tag(-1)))
            imLog += a.wort2 == neuWort2;
        QCOMPARE(imLog, neuDanach);
    }

    // A database that cannot be used never stops practice: it says why, a damaged file is
    // kept aside under a new name with its bytes, and a fresh one takes its place.
    void unbrauchbar_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QString>("fehler"); // the start of the cause
        QTest::addColumn<bool>("beiseite");
        QTest::newRow("Müll") << u"müll"_s << true << u"Die Datei ist keine"_s << true;
        QTest::newRow("abgeschnitten") << u"abgeschnitten"_s << true << u"Die Datei ist"_s << true;
        QTest::newRow("leer") << u"leer"_s << true << QString() << false;
        QTest::newRow("Ordner") << u"ordner"_s << false << u"An Stelle der Datei"_s << false;
        QTest::newRow("neuere Version")
            << u"neuer"_s << false << u"Er stammt von einer neueren Version"_s << false;
    }
    void unbrauchbar()
    {
        QFETCH(QString, art);
        QFETCH(bool, offen);
        QFETCH(QString, fehler);
        QFETCH(bool, beiseite);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"lernstand.sqlite"_s);
        QByteArray vorher;
        if (art == u"müll"_s) {
            vorher = QByteArray(8192, '\x5a');
        } else if (art == u"abgeschnitten"_s || art == u"neuer"_s) {
            {
                Lernspeicher gut(pfad);
                QVERIFY(gut.Oeffnen());
                for (int i = 0; i < 300; ++i)
                    Antworten(gut, Paar(u"wort%1"_s.arg(i), u"Wort %1"_s.arg(i)), Bewertung::Gut,
                              0);
            }
            if (art == u"neuer"_s)
                QVERIFY(Wert(pfad, u"PRAGMA user_version = 99"_s).isNull());
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            vorher = f.readAll();
            if (art == u"abgeschnitten"_s)
                vorher.truncate(vorher.size() / 2);
        } else if (art == u"ordner"_s) {
            QVERIFY(QDir().mkpath(pfad));
        }
        if (art != u"ordner"_s && art != u"neuer"_s) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(vorher);
        }

        Lernspeicher speicher(pfad);
        QCOMPARE(speicher.Oeffnen(), offen);
        QCOMPARE(speicher.Offen(), offen);
        QVERIFY2(fehler.isEmpty() ? speicher.Fehler().isEmpty()
                                  : speicher.Fehler().startsWith(fehler),
                 qPrintable(speicher.Fehler()));
        QCOMPARE(!speicher.BeiseiteGelegt().isEmpty(), beiseite);
        if (beiseite) {
            QCOMPARE(speicher.BeiseiteGelegt(),
                     pfad + u".defekt-"_s + QDate::currentDate().toString(Qt::ISODate));
            QVERIFY(speicher.Fehler().contains(speicher.BeiseiteGelegt()));
            QFile f(speicher.BeiseiteGelegt());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), vorher);
        }
        if (offen) {
            const Paarschluessel p = Paar(u"amor"_s, u"Liebe"_s);
            Antworten(speicher, p, Bewertung::Gut, 0);
            QCOMPARE(speicher.Stand(p, Richtung::Sprache1Gegeben).wiederholungen, 1);
        } else {
            QVERIFY(!speicher.Eintragen(Paar(u"a"_s, u"b"_s), Richtung::Sprache1Gegeben,
                                        Bewertung::Gut, {},
                                        Planer().Bewerten({}, Bewertung::Gut, Tag(0))));
            QVERIFY(speicher.Stand(Paar(u"wort1"_s, u"Wort 1"_s), Richtung::Sprache1Gegeben).Neu());
        }
        // A newer program's file is left as it is.
        if (art == u"neuer"_s)
            QCOMPARE(Wert(pfad, u"PRAGMA user_version"_s).toInt(), 99);
    }

    // A file the user may not read is left as it is, and practice goes on without it.
    void keineBerechtigung()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"lernstand.sqlite"_s);
        {
            Lernspeicher anlegen(pfad);
            QVERIFY(anlegen.Oeffnen());
            Antworten(anlegen, Paar(u"amor"_s, u"Liebe"_s), Bewertung::Gut, 0);
        }
        QVERIFY(QFile::setPermissions(pfad, {}));
        const int ergebnis = imKindprozess(
            [] {
                // root reads every file: the check runs as nobody.
                if (geteuid() == 0 && setuid(65534) != 0)
                    _exit(4);
            },
            [&pfad] {
                Lernspeicher speicher(pfad);
                return !speicher.Oeffnen() && !speicher.Fehler().isEmpty() &&
                       speicher.BeiseiteGelegt().isEmpty();
            });
        QCOMPARE(ergebnis, 0);
        QVERIFY(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(QDir(ordner.path()).entryList({u"*defekt*"_s}), QStringList());
        Lernspeicher wieder(pfad);
        QVERIFY(wieder.Oeffnen());
        QCOMPARE(
            wieder.Stand(Paar(u"amor"_s, u"Liebe"_s), Richtung::Sprache1Gegeben).wiederholungen, 1);
    }

    // Killed at any moment while it logs answers, the store loses at most the answer
    // being written, and the file stays sound.
    void abgewuergt()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"lernstand.sqlite"_s);
        for (int runde = 0; runde < 5; ++runde) {
            int rohr[2];
            QVERIFY(pipe(rohr) == 0);
            const pid_t kind = fork();
            QVERIFY(kind >= 0);
            if (kind == 0) {
                close(rohr[0]);
                Lernspeicher speicher(pfad);
                if (!speicher.Oeffnen())
                    _exit(2);
                for (int i = 0;; ++i) {
                    Antworten(speicher, Paar(u"w%1"_s.arg(i % 50), u"W"_s), Bewertung::Gut, i);
                    // Said after the commit: the parent counts what was surely kept.
                    if (write(rohr[1], "x", 1) != 1)
                        _exit(3);
                }
            }
            close(rohr[1]);
            QTest::qWait(20 + QRandomGenerator::global()->bounded(200));
            kill(kind, SIGKILL);
            int status = 0;
            waitpid(kind, &status, 0);
            QVERIFY(WIFSIGNALED(status));
            int bestaetigt = 0;
            char puffer[4096];
            for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) > 0;)
                bestaetigt += int(n);
            close(rohr[0]);
            QVERIFY(bestaetigt > 0);

            const int vorher = runde == 0 ? 0 : m_zuvor;
            const int geloggt = Wert(pfad, u"SELECT COUNT(*) FROM antwort"_s).toInt();
            QVERIFY2(
                geloggt - vorher == bestaetigt || geloggt - vorher == bestaetigt + 1,
                qPrintable(u"%1 bestätigt, %2 im Log"_s.arg(bestaetigt).arg(geloggt - vorher)));
            QCOMPARE(Wert(pfad, u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
            Lernspeicher danach(pfad);
            QVERIFY(danach.Oeffnen());
            QVERIFY(danach.BeiseiteGelegt().isEmpty());
            m_zuvor = geloggt;
        }
    }

    // Two running programs log into one file at once; each waits for the other.
    void zweiProgramme()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"lernstand.sqlite"_s);
        {
            Lernspeicher anlegen(pfad);
            QVERIFY(anlegen.Oeffnen());
        }
        const auto schreiben = [&pfad](int nummer) {
            return [&pfad, nummer] {
                Lernspeicher speicher(pfad);
                if (!speicher.Oeffnen())
                    return false;
                for (int i = 0; i < 150; ++i) {
                    const Paarschluessel p = Paar(u"p%1-%2"_s.arg(nummer).arg(i % 10), u"x"_s);
                    const Lernstand vorher = speicher.Stand(p, Richtung::Sprache1Gegeben);
                    if (!speicher.Eintragen(p, Richtung::Sprache1Gegeben, Bewertung::Gut, vorher,
                                            Planer().Bewerten(vorher, Bewertung::Gut, Tag(i))))
                        return false;
                }
                return true;
            };
        };
        const pid_t erster = fork();
        if (erster == 0)
            _exit(schreiben(1)() ? 0 : 1);
        const bool zweiter = schreiben(2)();
        int status = 0;
        waitpid(erster, &status, 0);
        QVERIFY(zweiter);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(Wert(pfad, u"SELECT COUNT(*) FROM antwort"_s).toInt(), 300);
        QCOMPARE(Wert(pfad, u"SELECT SUM(wiederholungen) FROM stand"_s).toInt(), 300);
    }

private:
    int m_zuvor = 0;
};

QTEST_GUILESS_MAIN(TestLernspeicher)
#include "tst_lernspeicher.moc"
