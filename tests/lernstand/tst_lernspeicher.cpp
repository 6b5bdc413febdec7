#include "kindprozess.h"
#include "lernstand/lernspeicher.h"
#include "lernstand/lernstandmeldungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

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

// A small disk of its own at `ordner`, in a mount namespace of this process only, which
// must be a child: false where that is not allowed (not root).
bool KleineFestplatte(const QString &ordner, const char *groesse)
{
    return QDir().mkpath(ordner) && unshare(CLONE_NEWNS) == 0 &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", qPrintable(ordner), "tmpfs", 0, groesse) == 0;
}

// Fills the disk of `ordner` to its last byte with the file `fueller`.
void Fuellen(const QString &ordner)
{
    QFile fueller(ordner + u"/fueller"_s);
    if (!fueller.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'x');
    while (fueller.write(block) == block.size() && fueller.flush()) {
    }
}

} // namespace

Q_DECLARE_METATYPE(Lernspeicher::Fehlerart)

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
        const auto tag = [](int n) { return Tag(n).date().startOfDay(); };
        QCOMPARE(speicher.ErstmalsBeantwortet(u"Latein"_s, u"Deutsch"_s, tag(0), tag(1)), 1);
        QCOMPARE(speicher.ErstmalsBeantwortet(u"Latein"_s, u"Deutsch"_s, tag(3), tag(4)), 0);

        QCOMPARE(Wert(pfad, u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
        QCOMPARE(Wert(pfad, u"PRAGMA user_version"_s).toInt(), 3);
    }

    // An edit takes the history along to the new words; where those have one of their
    // own, each keeps its own.
    // A store of the first version, which knew no phases, is brought up to date in place:
    // every state and answer stays, states are in review, an answer's state before it
    // was new where it had no last answer; and it takes answers with steps afterwards.
    // A store of the release before takes fitted weights once it is opened.
    void zweiteVersionNachruesten()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.path() + u"/lernstand.sqlite"_s;
        {
            Lernspeicher neu(pfad);
            QVERIFY(neu.Oeffnen());
        }
        Wert(pfad, u"DROP TABLE gewichte"_s);
        Wert(pfad, u"PRAGMA user_version = 2"_s);
        Lernspeicher speicher(pfad);
        QVERIFY(!speicher.GewichteSetzen(u"Latein"_s, u"Deutsch"_s, std::nullopt));
        QVERIFY2(speicher.Oeffnen(), qPrintable(speicher.Fehler()));
        QVERIFY(!speicher.Gewichte(u"Latein"_s, u"Deutsch"_s));
        QVERIFY(speicher.GewichteSetzen(u"Latein"_s, u"Deutsch"_s,
                                        Anpassung{Planparameter::Standardgewichte, Tag(1), 80}));
        QCOMPARE(speicher.Gewichte(u"Latein"_s, u"Deutsch"_s)->antworten, 80);
        QCOMPARE(Wert(pfad, u"PRAGMA user_version"_s).toInt(), 3);
    }

    void ersteVersionNachruesten()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"lernstand.sqlite"_s);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"alt"_s);
            db.setDatabaseName(pfad);
            QVERIFY(db.open());
            QSqlQuery q(db);
            const QStringList befehle{
                u"CREATE TABLE paar (id INTEGER PRIMARY KEY, sprache1 TEXT NOT NULL, sprache2 "
                u"TEXT NOT NULL, wort1 TEXT NOT NULL, wort2 TEXT NOT NULL, UNIQUE (sprache1, "
                u"sprache2, wort1, wort2))"_s,
                u"CREATE TABLE stand (paar INTEGER NOT NULL REFERENCES paar (id), richtung "
                u"INTEGER NOT NULL, stabilitaet REAL NOT NULL, schwierigkeit REAL NOT NULL, "
                u"zuletzt INTEGER NOT NULL, faellig INTEGER NOT NULL, wiederholungen INTEGER NOT "
                u"NULL, vergessen INTEGER NOT NULL, PRIMARY KEY (paar, richtung)) WITHOUT ROWID"_s,
                u"CREATE TABLE antwort (id INTEGER PRIMARY KEY, paar INTEGER NOT NULL "
                u"REFERENCES paar (id), richtung INTEGER NOT NULL, zeit INTEGER NOT NULL, "
                u"bewertung INTEGER NOT NULL, tage INTEGER NOT NULL, vorher_stabilitaet REAL NOT "
                u"NULL, vorher_schwierigkeit REAL NOT NULL, vorher_zuletzt INTEGER, "
                u"vorher_faellig INTEGER, vorher_wiederholungen INTEGER NOT NULL, "
                u"vorher_vergessen INTEGER NOT NULL, nachher_stabilitaet REAL NOT NULL, "
                u"nachher_schwierigkeit REAL NOT NULL, nachher_faellig INTEGER NOT NULL, "
                u"nachher_wiederholungen INTEGER NOT NULL, nachher_vergessen INTEGER NOT NULL)"_s,
                u"INSERT INTO paar VALUES (1, 'Latein', 'Deutsch', 'amor', 'Liebe')"_s,
                u"INSERT INTO stand VALUES (1, 1, 13.8, 2.1, %1, %2, 2, 0)"_s
                    .arg(Tag(3).toMSecsSinceEpoch())
                    .arg(Tag(17).toMSecsSinceEpoch()),
                u"INSERT INTO antwort VALUES (1, 1, 1, %1, 3, 0, 0, 0, NULL, NULL, 0, 0, 2.3, "
                u"2.1, %2, 1, 0)"_s.arg(Tag(0).toMSecsSinceEpoch())
                    .arg(Tag(3).toMSecsSinceEpoch()),
                u"INSERT INTO antwort VALUES (2, 1, 1, %1, 3, 3, 2.3, 2.1, %2, %1, 1, 0, 13.8, "
                u"2.1, %3, 2, 0)"_s.arg(Tag(3).toMSecsSinceEpoch())
                    .arg(Tag(0).toMSecsSinceEpoch())
                    .arg(Tag(17).toMSecsSinceEpoch()),
                u"PRAGMA user_version = 1"_s,
            };
            for (const QString &befehl : befehle)
                QVERIFY2(q.exec(befehl), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(u"alt"_s);

        Lernspeicher speicher(pfad);
        QVERIFY2(speicher.Oeffnen(), qPrintable(speicher.Fehler()));
        QCOMPARE(Wert(pfad, u"PRAGMA user_version"_s).toInt(), 3);
        // Fitted weights can be kept in the store brought up to date.
        Anpassung a{Planparameter::Standardgewichte, Tag(4), 12};
        a.gewichte[0] = 1.0 / 3;
        QVERIFY2(speicher.GewichteSetzen(u"Latein"_s, u"Deutsch"_s, a),
                 qPrintable(speicher.Fehler()));
        QCOMPARE(speicher.Gewichte(u"Latein"_s, u"Deutsch"_s)->gewichte, a.gewichte);
        const Lernstand stand =
            speicher.Stand(Paar(u"amor"_s, u"Liebe"_s), Richtung::Sprache1Gegeben);
        QCOMPARE(stand.stabilitaet, 13.8);
        QCOMPARE(stand.faellig, Tag(17).toUTC());
        QCOMPARE(stand.phase, Phase::Wiederholen);
        const QList<Lernantwort> log = speicher.Protokoll(u"Latein"_s, u"Deutsch"_s, Tag(-1));
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0).vorher.phase, Phase::Neu);
        QCOMPARE(log.at(1).vorher.phase, Phase::Wiederholen);
        QCOMPARE(log.at(1).nachher.phase, Phase::Wiederholen);

        // Answered wrong with steps: into relearning, kept so across opening again.
        const Planer planer{Planparameter{}};
        const Lernstand nachher = planer.Bewerten(stand, Bewertung::Nochmal, Tag(20));
        QCOMPARE(nachher.phase, Phase::Neulernen);
        QVERIFY(speicher.Eintragen(Paar(u"amor"_s, u"Liebe"_s), Richtung::Sprache1Gegeben,
                                   Bewertung::Nochmal, stand, nachher));
        Lernspeicher wieder(pfad);
        QVERIFY(wieder.Oeffnen());
        const Lernstand gelesen =
            wieder.Stand(Paar(u"amor"_s, u"Liebe"_s), Richtung::Sprache1Gegeben);
        QCOMPARE(gelesen.phase, Phase::Neulernen);
        QCOMPARE(gelesen.schritt, 0);
        QCOMPARE(wieder.Staende(u"Latein"_s, u"Deutsch"_s).value({u"amor"_s, u"Liebe"_s})[0].phase,
                 Phase::Neulernen);
        QCOMPARE(wieder.Protokoll(u"Latein"_s, u"Deutsch"_s, Tag(19)).value(0).nachher.phase,
                 Phase::Neulernen);
    }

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

    // Opened without reading every page, a store with a damaged page in the middle opens
    // and its header reads; Pruefen() finds the damage and leaves the file where it is,
    // and the next opening that reads the pages moves it aside for a fresh one.
    void seitenErstBeimPruefen()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"lernstand.sqlite"_s);
        {
            Lernspeicher speicher(pfad);
            QVERIFY(speicher.Oeffnen());
            for (int i = 0; i < 300; ++i)
                Antworten(speicher, Paar(u"wort%1"_s.arg(i), u"Wort %1"_s.arg(i)), Bewertung::Gut,
                          0);
        }
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        bytes.replace(bytes.size() / 2, 4096, QByteArray(4096, '\xff'));
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(bytes), bytes.size());
        f.close();

        {
            Lernspeicher speicher(pfad);
            QVERIFY(speicher.Oeffnen(Lernspeicher::Pruefung::Kopf));
            QCOMPARE(speicher.Art(), Lernspeicher::Fehlerart::Keiner);
            QVERIFY(!speicher.Pruefen());
            QCOMPARE(speicher.Art(), Lernspeicher::Fehlerart::Beschaedigt);
            QVERIFY(speicher.BeiseiteGelegt().isEmpty());
        }
        Lernspeicher speicher(pfad);
        QVERIFY(speicher.Oeffnen(Lernspeicher::Pruefung::Seiten));
        QCOMPARE(speicher.Art(), Lernspeicher::Fehlerart::Beschaedigt);
        QVERIFY(!speicher.BeiseiteGelegt().isEmpty());
        QVERIFY(speicher.Pruefen());
    }

    // A store that cannot be used as it should never stops practice and never loses what
    // it holds: only a file SQLite finds to be no database, or damaged, is kept aside
    // (its bytes under a new name) for a fresh one; a lock, a full disk, a file or folder
    // that may only be read, a folder in its place or a newer program's file leave the
    // file as it is and say why. What can be read is read. Rows marked "niemand" run as
    // a user who may only read, rows marked "voll" on a small disk that is full.
    void stoerungen_data()
    {
        using A = Lernspeicher::Fehlerart;
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<bool>("nurLesen");
        QTest::addColumn<A>("fehlerart");
        QTest::addColumn<bool>("beiseite");
        QTest::newRow("gesund") << u"gut"_s << true << false << A::Keiner << false;
        QTest::newRow("leer") << u"leer"_s << true << false << A::Keiner << false;
        QTest::newRow("Müll") << u"müll"_s << true << false << A::KeineDatenbank << true;
        QTest::newRow("Müll mit Journal")
            << u"müll journal"_s << true << false << A::KeineDatenbank << true;
        QTest::newRow("abgeschnitten")
            << u"abgeschnitten"_s << true << false << A::Beschaedigt << true;
        QTest::newRow("Seite zerstört") << u"seite"_s << true << false << A::Beschaedigt << true;
        QTest::newRow("Ordner an ihrer Stelle")
            << u"ordner"_s << false << false << A::KeinZugriff << false;
        QTest::newRow("neuere Version") << u"neuer"_s << false << false << A::Anderer << false;
        QTest::newRow("Verknüpfung") << u"verknüpfung"_s << true << false << A::Keiner << false;
        QTest::newRow("gesperrt") << u"gesperrt"_s << false << false << A::Gesperrt << false;
        QTest::newRow("niemand: nur lesbar")
            << u"niemand nur lesbar"_s << true << true << A::Schreibgeschuetzt << false;
        QTest::newRow("niemand: Ordner nur lesbar")
            << u"niemand ordner nur lesbar"_s << true << true << A::Schreibgeschuetzt << false;
        QTest::newRow("niemand: unlesbar")
            << u"niemand unlesbar"_s << false << false << A::KeinZugriff << false;
        QTest::newRow("voll") << u"voll"_s << false << false << A::Voll << false;
    }
    void stoerungen()
    {
        using A = Lernspeicher::Fehlerart;
        QFETCH(QString, art);
        QFETCH(bool, offen);
        QFETCH(bool, nurLesen);
        QFETCH(A, fehlerart);
        QFETCH(bool, beiseite);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"lernstand.sqlite"_s);
        const Paarschluessel gelernt = Paar(u"wort1"_s, u"Wort 1"_s);
        const auto gut = [&](const QString &ziel) {
            Lernspeicher speicher(ziel);
            QVERIFY(speicher.Oeffnen());
            for (int i = 0; i < 300; ++i)
                Antworten(speicher, Paar(u"wort%1"_s.arg(i), u"Wort %1"_s.arg(i)), Bewertung::Gut,
                          0);
        };
        const bool muell = art.startsWith(u"müll"_s);
        if (art != u"leer"_s && !muell && art != u"ordner"_s)
            gut(art == u"verknüpfung"_s ? ordner.filePath(u"ziel.sqlite"_s) : pfad);
        if (art == u"neuer"_s)
            QVERIFY(Wert(pfad, u"PRAGMA user_version = 99"_s).isNull());
        if (art == u"verknüpfung"_s)
            QVERIFY(QFile::link(ordner.filePath(u"ziel.sqlite"_s), pfad));
        if (art == u"ordner"_s)
            QVERIFY(QDir().mkpath(pfad));
        QByteArray vorher;
        if (QFileInfo(pfad).isFile()) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            vorher = f.readAll();
        }
        if (art == u"leer"_s || muell || art == u"abgeschnitten"_s || art == u"seite"_s) {
            if (muell)
                vorher = QByteArray(8192, '\x5a');
            else if (art == u"abgeschnitten"_s)
                vorher.truncate(vorher.size() / 2);
            else if (art == u"seite"_s)
                // A page of the log in the middle of the file: the header still reads.
                vorher.replace(vorher.size() / 2, 4096, QByteArray(4096, '\xff'));
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(vorher), vorher.size());
        }
        // The journal of a damaged file belongs to it: it goes aside with it.
        const QByteArray journal(4096, '\x33');
        if (art == u"müll journal"_s)
            for (const QString &endung : {u"-wal"_s, u"-shm"_s}) {
                QFile f(pfad + endung);
                QVERIFY(f.open(QIODevice::WriteOnly));
                QCOMPARE(f.write(journal), journal.size());
            }
        // Another program holds the file, for longer than a learner waits.
        QSqlDatabase halter;
        if (art == u"gesperrt"_s) {
            halter = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"halter"_s);
            halter.setDatabaseName(pfad);
            QVERIFY(halter.open());
            QSqlQuery q(halter);
            QVERIFY(q.exec(u"PRAGMA locking_mode=EXCLUSIVE"_s));
            QVERIFY(q.exec(u"BEGIN EXCLUSIVE"_s));
            QVERIFY(q.exec(u"INSERT INTO paar (sprache1, sprache2, wort1, wort2) VALUES "
                           u"('a', 'b', 'c', 'd')"_s));
        }
        const bool niemand = art.startsWith(u"niemand"_s);
        if (niemand) {
            // The folder is the reader's to enter; the file, or the folder too, only to read.
            QVERIFY(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadOther));
            QVERIFY(QFile::setPermissions(ordner.path(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther));
            if (art == u"niemand unlesbar"_s)
                QVERIFY(QFile::setPermissions(pfad, QFileDevice::ReadOwner));
            if (art == u"niemand nur lesbar"_s)
                QVERIFY(::chown(qPrintable(ordner.path()), 65534, 65534) == 0);
        }

        // What the store does, checked where it runs: a list of what went wrong.
        const auto pruefen = [&]() -> QStringList {
            QStringList fehler;
            const auto soll = [&fehler](bool ok, const QString &was) {
                if (!ok)
                    fehler << was;
            };
            QElapsedTimer uhr;
            uhr.start();
            Lernspeicher speicher(pfad);
            soll(speicher.Oeffnen() == offen, u"Oeffnen"_s);
            // Start returns: a held file is waited for, and no longer.
            soll(uhr.elapsed() < Lernspeicher::Wartezeit + 3000, u"Dauer"_s);
            soll(speicher.Offen() == offen, u"Offen"_s);
            soll(speicher.NurLesen() == nurLesen, u"NurLesen"_s);
            soll(speicher.Art() == fehlerart,
                 u"Art %1: %2"_s.arg(int(speicher.Art())).arg(speicher.Fehler()));
            soll(speicher.Art() == A::Keiner || !speicher.Fehler().isEmpty(), u"Fehler"_s);
            soll(speicher.BeiseiteGelegt().isEmpty() != beiseite, u"BeiseiteGelegt"_s);
            const QStringList defekt = QDir(ordner.path()).entryList({u"*defekt*"_s}, QDir::Files);
            soll(defekt.size() == (beiseite ? 1 : 0), u"defekte Dateien: %1"_s.arg(defekt.size()));
            // The file kept aside holds the bytes; any other is as it was.
            if (beiseite) {
                QFile f(speicher.BeiseiteGelegt());
                soll(f.open(QIODevice::ReadOnly) && f.readAll() == vorher, u"beiseite Bytes"_s);
                soll(speicher.Fehler().contains(speicher.BeiseiteGelegt()), u"wohin"_s);
                // SQLite may drop a damaged file's journal as it closes it; what is
                // left of it goes aside with the file, never to the fresh store.
                if (art == u"müll journal"_s)
                    for (const QString &endung : {u"-wal"_s, u"-shm"_s}) {
                        QFile neu(pfad + endung);
                        soll(!neu.open(QIODevice::ReadOnly) || neu.readAll() != journal,
                             u"kein altes Journal beim neuen"_s);
                        QFile alt(speicher.BeiseiteGelegt() + endung);
                        soll(!alt.open(QIODevice::ReadOnly) || alt.readAll() == journal,
                             u"das Journal beiseite"_s);
                    }
            } else if (!vorher.isEmpty() && QFileInfo(pfad).isReadable()) {
                QFile f(pfad);
                soll(f.open(QIODevice::ReadOnly) && f.readAll() == vorher, u"Bytes"_s);
            }
            // What can be read is read; answers are kept where the file may be written.
            if (speicher.Offen() && !beiseite && art != u"leer"_s)
                soll(speicher.Stand(gelernt, Richtung::Sprache1Gegeben).wiederholungen == 1,
                     u"gelesen"_s);
            const Paarschluessel neu = Paar(u"amor"_s, u"Liebe"_s);
            const bool eingetragen =
                speicher.Eintragen(neu, Richtung::Sprache1Gegeben, Bewertung::Gut, {},
                                   Planer().Bewerten({}, Bewertung::Gut, Tag(0)));
            soll(eingetragen == (offen && !nurLesen), u"Eintragen"_s);
            soll(speicher.Stand(neu, Richtung::Sprache1Gegeben).Neu() != eingetragen,
                 u"eingetragen gelesen"_s);
            for (const QString &f : fehler)
                qWarning("%s", qPrintable(f));
            return fehler;
        };
        if (niemand) {
            QCOMPARE(imKindprozess(
                         [] {
                             // root reads and writes every file: the check runs as nobody,
                             // in nobody's groups only.
                             if (geteuid() == 0 && (setgroups(0, nullptr) != 0 ||
                                                    setgid(65534) != 0 || setuid(65534) != 0))
                                 _exit(4);
                         },
                         [&] { return pruefen().isEmpty(); }),
                     0);
        } else if (art == u"voll"_s) {
            const int ergebnis = imKindprozess(
                [] {},
                [&] {
                    // The store on a disk of its own, filled to its last byte.
                    const QString klein = ordner.filePath(u"klein"_s);
                    if (!KleineFestplatte(klein, "size=2m"))
                        _exit(5);
                    const QString ziel = klein + u"/lernstand.sqlite"_s;
                    if (!QFile::copy(pfad, ziel))
                        return false;
                    Fuellen(klein);
                    return QFile::remove(pfad) && QFile::link(ziel, pfad) && pruefen().isEmpty();
                });
            if (ergebnis == 5)
                QSKIP("no mount namespace with a tmpfs here (needs root)");
            QCOMPARE(ergebnis, 0);
        } else {
            QVERIFY(pruefen().isEmpty());
        }
        // A file the reader could not read is as it was.
        if (art == u"niemand unlesbar"_s) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), vorher);
        }
        if (halter.isValid()) {
            halter.close();
            halter = QSqlDatabase();
            QSqlDatabase::removeDatabase(u"halter"_s);
        }
        // A newer program's file is left as it is.
        if (art == u"neuer"_s)
            QCOMPARE(Wert(pfad, u"PRAGMA user_version"_s).toInt(), 99);
    }

    // Each failed write is said once for its cause until a write succeeds, with the
    // answers not kept so far. (What the start says is held through the program, in
    // tst_programm.)
    void meldungen_data()
    {
        QTest::addColumn<QStringList>("ereignisse"); // Antwort:<cause>, Anderes:<cause>, gut
        QTest::addColumn<QStringList>("gesagt");
        const QString voll = u"Der Lernstand konnte nicht gespeichert werden: voll."_s;
        QTest::newRow("einmal je Ursache")
            << QStringList{u"Antwort:voll"_s, u"Antwort:voll"_s, u"Antwort:voll"_s}
            << QStringList{voll + u" 1 Antwort ist nicht gespeichert."_s};
        QTest::newRow("nach einem Erfolg wieder")
            << QStringList{u"Antwort:voll"_s, u"gut"_s, u"Antwort:voll"_s}
            << QStringList{voll + u" 1 Antwort ist nicht gespeichert."_s,
                           voll + u" 1 Antwort ist nicht gespeichert."_s};
        QTest::newRow("andere Ursache, mit der Zahl")
            << QStringList{u"Antwort:voll"_s, u"Antwort:voll"_s, u"Antwort:gesperrt"_s}
            << QStringList{voll + u" 1 Antwort ist nicht gespeichert."_s,
                           u"Der Lernstand konnte nicht gespeichert werden: gesperrt. 3 Antworten "
                           u"sind nicht gespeichert."_s};
        QTest::newRow("kein Antwort")
            << QStringList{u"Anderes:voll"_s, u"Antwort:voll"_s} << QStringList{voll};
    }
    void meldungen()
    {
        QFETCH(QStringList, ereignisse);
        QFETCH(QStringList, gesagt);
        Lernstandmeldungen m;
        QStringList texte;
        for (const QString &e : ereignisse) {
            if (e == u"gut"_s) {
                m.Gelungen();
                continue;
            }
            const QString text =
                m.Fehlgeschlagen(e.section(u':', 1), e.section(u':', 0, 0) == u"Antwort"_s);
            if (!text.isEmpty())
                texte << text;
        }
        QCOMPARE(texte, gesagt);
    }
    // A disk that fills while answers are logged: each fails with its cause, nothing is
    // kept aside, and once there is room again answers are kept.
    void vollBeimSchreiben()
    {
        QTemporaryDir ordner;
        const int ergebnis = imKindprozess(
            [] {},
            [&] {
                const QString klein = ordner.filePath(u"klein"_s);
                if (!KleineFestplatte(klein, "size=1m"))
                    _exit(5);
                Lernspeicher speicher(klein + u"/lernstand.sqlite"_s);
                if (!speicher.Oeffnen())
                    return false;
                Antworten(speicher, Paar(u"a"_s, u"A"_s), Bewertung::Gut, 0);
                Fuellen(klein);
                int verloren = 0;
                for (int i = 0; i < 200; ++i) {
                    const Paarschluessel p = Paar(u"w%1"_s.arg(i), QString(200, u'x'));
                    verloren +=
                        !speicher.Eintragen(p, Richtung::Sprache1Gegeben, Bewertung::Gut, {},
                                            Planer().Bewerten({}, Bewertung::Gut, Tag(0)));
                }
                if (verloren == 0 || speicher.Art() != Lernspeicher::Fehlerart::Voll) {
                    qWarning("%d lost, %s", verloren, qPrintable(speicher.Fehler()));
                    return false;
                }
                QFile::remove(klein + u"/fueller"_s);
                const Paarschluessel danach = Paar(u"danach"_s, u"D"_s);
                return speicher.Eintragen(danach, Richtung::Sprache1Gegeben, Bewertung::Gut, {},
                                          Planer().Bewerten({}, Bewertung::Gut, Tag(0))) &&
                       !speicher.Stand(danach, Richtung::Sprache1Gegeben).Neu() &&
                       QDir(klein).entryList({u"*defekt*"_s}).isEmpty();
            });
        if (ergebnis == 5)
            QSKIP("no mount namespace with a tmpfs here (needs root)");
        QCOMPARE(ergebnis, 0);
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
            // Killed at a random moment once it writes: a slow machine (or a sanitized
            // build under load) may take longer than the wait to open the store at all.
            char puffer[4096];
            int bestaetigt = int(read(rohr[0], puffer, 1));
            QCOMPARE(bestaetigt, 1);
            QTest::qWait(20 + QRandomGenerator::global()->bounded(200));
            kill(kind, SIGKILL);
            int status = 0;
            waitpid(kind, &status, 0);
            QVERIFY(WIFSIGNALED(status));
            for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) > 0;)
                bestaetigt += int(n);
            close(rohr[0]);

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
