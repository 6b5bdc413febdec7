/*
 * Keeps the learning history in an SQLite file through Qt SQL: pairs named by two languages and
 * two words, one state per pair and direction, a log of every answer, and fitted weights per
 * language pair. Oeffnen has to run first; it creates or upgrades the schema, waits out another
 * program's lock through mitWarten, and sets a damaged file aside for a fresh one. While the store
 * is not open, its queries answer empty, zero or false. Writes go through schreiben and
 * transaktion, one BEGIN IMMEDIATE transaction each, and every failure leaves its kind in
 * m_fehlerart and a sentence for the learner in m_fehler. A store opened read-only may lack newer
 * columns, which phaseSpalten fills in.
 */
#include "lernstand/lernspeicher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// 2: each state and each logged answer keeps its phase and learning step.
// 3: the model's weights fitted to the answers of a pair of languages.
constexpr int Schemaversion = 3;

// Every upgrade appends this to its statements: a user_version of 0 gets Schema plus this table, 1
// gets Nachruestung plus this table, and 2 gets this table alone.
const QString Gewichtstabelle =
    u"CREATE TABLE gewichte (sprache1 TEXT NOT NULL, sprache2 TEXT NOT NULL, "
    u"werte TEXT NOT NULL, angepasst INTEGER NOT NULL, antworten INTEGER NOT NULL, "
    u"PRIMARY KEY (sprache1, sprache2)) WITHOUT ROWID"_s;

// Rows and columns of the database. Times are milliseconds since 1970 (UTC).
const QString Schema[] = {
    u"CREATE TABLE paar (id INTEGER PRIMARY KEY, sprache1 TEXT NOT NULL, "
    u"sprache2 TEXT NOT NULL, wort1 TEXT NOT NULL, wort2 TEXT NOT NULL, "
    u"UNIQUE (sprache1, sprache2, wort1, wort2))"_s,
    u"CREATE TABLE stand (paar INTEGER NOT NULL REFERENCES paar (id), "
    u"richtung INTEGER NOT NULL, stabilitaet REAL NOT NULL, schwierigkeit REAL NOT NULL, "
    u"zuletzt INTEGER NOT NULL, faellig INTEGER NOT NULL, wiederholungen INTEGER NOT NULL, "
    u"vergessen INTEGER NOT NULL, phase INTEGER NOT NULL DEFAULT 2, "
    u"schritt INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (paar, richtung)) WITHOUT ROWID"_s,
    u"CREATE TABLE antwort (id INTEGER PRIMARY KEY, paar INTEGER NOT NULL REFERENCES "
    u"paar (id), richtung INTEGER NOT NULL, zeit INTEGER NOT NULL, bewertung INTEGER NOT "
    u"NULL, tage INTEGER NOT NULL, "
    u"vorher_stabilitaet REAL NOT NULL, vorher_schwierigkeit REAL NOT NULL, "
    u"vorher_zuletzt INTEGER, vorher_faellig INTEGER, vorher_wiederholungen INTEGER NOT NULL, "
    u"vorher_vergessen INTEGER NOT NULL, "
    u"nachher_stabilitaet REAL NOT NULL, nachher_schwierigkeit REAL NOT NULL, "
    u"nachher_faellig INTEGER NOT NULL, nachher_wiederholungen INTEGER NOT NULL, "
    u"nachher_vergessen INTEGER NOT NULL, vorher_phase INTEGER NOT NULL DEFAULT 2, "
    u"vorher_schritt INTEGER NOT NULL DEFAULT 0, nachher_phase INTEGER NOT NULL DEFAULT 2, "
    u"nachher_schritt INTEGER NOT NULL DEFAULT 0)"_s,
    u"CREATE INDEX antwort_paar ON antwort (paar, zeit)"_s,
    u"CREATE INDEX antwort_zeit ON antwort (zeit)"_s,
};

// From the first version, which knew no phases: every state kept was in review, and an
// answer's state before was new where it had no last answer.
const QString Nachruestung[] = {
    u"ALTER TABLE stand ADD COLUMN phase INTEGER NOT NULL DEFAULT 2"_s,
    u"ALTER TABLE stand ADD COLUMN schritt INTEGER NOT NULL DEFAULT 0"_s,
    u"ALTER TABLE antwort ADD COLUMN vorher_phase INTEGER NOT NULL DEFAULT 2"_s,
    u"ALTER TABLE antwort ADD COLUMN vorher_schritt INTEGER NOT NULL DEFAULT 0"_s,
    u"ALTER TABLE antwort ADD COLUMN nachher_phase INTEGER NOT NULL DEFAULT 2"_s,
    u"ALTER TABLE antwort ADD COLUMN nachher_schritt INTEGER NOT NULL DEFAULT 0"_s,
    u"UPDATE antwort SET vorher_phase = 0 WHERE vorher_zuletzt IS NULL"_s,
};

// Out-of-range stored values are pulled to the nearest phase: 7 gives 3 and -1 gives 0.
Phase PhaseAus(const QVariant &v)
{
    return static_cast<Phase>(std::clamp(v.toInt(), 0, 3));
}

// An invalid time becomes a null typed as qint64, so the nullable columns such as vorher_zuletzt
// get NULL rather than a number.
QVariant Zeit(const QDateTime &t)
{
    return t.isValid() ? QVariant(t.toMSecsSinceEpoch()) : QVariant(QMetaType::fromType<qint64>());
}

// The counterpart of the writer above: NULL comes back as an invalid QDateTime, which Lernstand
// uses for "never answered".
QDateTime Zeit(const QVariant &v)
{
    // In UTC, which costs nothing to make and compare; days are counted in local time.
    return v.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(v.toLongLong(), Qt::UTC);
}

// Binds `werte` to the statement's placeholders, in order.
void Binden(QSqlQuery &q, const QVariantList &werte)
{
    // Placeholders are positional, so the list has to follow the order of the ? marks in the
    // prepared statement.
    for (const QVariant &wert : werte)
        q.addBindValue(wert);
}

// The four words that name a pair in the store, as its columns hold them.
QVariantList Woerter(const Paarschluessel &paar)
{
    // Same order as the paar table's columns and every WHERE clause that names a pair, so the list
    // binds straight into them.
    return {paar.sprache1, paar.sprache2, paar.wort1, paar.wort2};
}

// SQLite's primary result codes, which the driver gives as its native error code.
enum Sqlite {
    SqlitePerm = 3,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadonly = 8,
    SqliteIoerr = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantopen = 14,
    SqliteAuth = 23,
    SqliteNotadb = 26,
};

// A native code that is not a number gives -1, which Einordnen files under Anderer. For example, a
// native code of 1546 gives 1546 & 0xff = 10, which is SqliteIoerr.
int Ergebniscode(const QSqlError &fehler)
{
    bool ok = false;
    const int code = fehler.nativeErrorCode().toInt(&ok);
    // Extended codes keep the primary one in their low byte.
    return ok ? code & 0xff : -1;
}

// Moves the 0-or-1 column index up by one, so the richtung column holds 1 or 2, which is what the
// joins on richtung = 1 and richtung = 2 and the readers expect.
int Nummer(Richtung r)
{
    return GegebeneSpalte(r) + 1;
}

} // namespace

// Per-user application data folder; Oeffnen creates the folder when it is missing.
QString Lernspeicher::StandardPfad()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           u"/lernstand.sqlite"_s;
}

// A fresh connection name for each instance, so two stores never share or replace each other's
// QSqlDatabase connection.
Lernspeicher::Lernspeicher(const QString &pfad)
    : m_pfad(pfad), m_verbindung(u"lernstand-"_s + QUuid::createUuid().toString())
{}

Lernspeicher::~Lernspeicher()
{
    schliessen();
}

void Lernspeicher::schliessen()
{
    // Cleared first, so each public call treats the store as closed even if the connection was
    // never added.
    m_offen = false;
    if (QSqlDatabase::contains(m_verbindung)) {
        // Fetched without opening; the connection is closed and then removed from Qt's registry,
        // so the next addDatabase under this name starts clean.
        QSqlDatabase::database(m_verbindung, false).close();
        QSqlDatabase::removeDatabase(m_verbindung);
    }
}

// Only the primary code counts, so every extended code falls into its primary's kind, and codes
// not listed here become Anderer.
Lernspeicher::Fehlerart Lernspeicher::Einordnen(const QSqlError &fehler)
{
    switch (Ergebniscode(fehler)) {
    case SqliteNotadb:
        return Fehlerart::KeineDatenbank;
    case SqliteCorrupt:
        return Fehlerart::Beschaedigt;
    case SqliteBusy:
    case SqliteLocked:
        return Fehlerart::Gesperrt;
    case SqliteFull:
        return Fehlerart::Voll;
    case SqliteReadonly:
        return Fehlerart::Schreibgeschuetzt;
    case SqlitePerm:
    case SqliteAuth:
    case SqliteCantopen:
        return Fehlerart::KeinZugriff;
    case SqliteIoerr:
        return Fehlerart::Datentraeger;
    default:
        return Fehlerart::Anderer;
    }
}

QString Lernspeicher::Ursache(Fehlerart art)
{
    switch (art) {
    // Keiner has no text: the switch falls through to the empty string below.
    case Fehlerart::Keiner:
        break;
    case Fehlerart::KeineDatenbank:
        return u"Die Datei ist keine Lernstand-Datenbank"_s;
    case Fehlerart::Beschaedigt:
        return u"Die Datei ist beschädigt"_s;
    case Fehlerart::Gesperrt:
        return u"Ein anderes Programm benutzt die Datei gerade"_s;
    case Fehlerart::Voll:
        return u"Der Datenträger ist voll"_s;
    case Fehlerart::Schreibgeschuetzt:
        return u"Die Datei kann nur gelesen werden"_s;
    case Fehlerart::KeinZugriff:
        return u"Quelvarn hat keinen Zugriff auf die Datei"_s;
    case Fehlerart::Datentraeger:
        return u"Der Datenträger meldet einen Fehler beim Lesen oder Schreiben"_s;
    case Fehlerart::Anderer:
        return u"Die Datenbank meldet einen Fehler"_s;
    }
    return {};
}

void Lernspeicher::fehlerSetzen(Fehlerart art, const QString &ursache)
{
    m_fehlerart = art;
    // A caller's own sentence wins; without one the kind's standard sentence is shown.
    m_fehler = ursache.isEmpty() ? Ursache(art) : ursache;
}

// Order matters: the earlier state is reset, the driver is checked, then the path, then the file
// is created or checked for reading before SQLite touches it. This way a missing folder, a folder
// in the file's place or a missing permission each get their own message.
bool Lernspeicher::Oeffnen(Pruefung pruefung)
{
    schliessen();
    m_fehler.clear();
    m_fehlerart = Fehlerart::Keiner;
    m_beiseite.clear();
    m_nurLesen = false;
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s)) {
        fehlerSetzen(Fehlerart::Anderer, u"Der SQLite-Treiber fehlt (Paket libqt6sql6-sqlite)"_s);
        return false;
    }
    // SQLite's own name for a store in memory, which the fuzzer uses: no file to check.
    if (m_pfad == InDenSpeicher)
        return mitWarten([&] { return einrichten(false, pruefung); }) == Einrichtung::Offen;
    // When the file exists, its canonical path is used, so a link resolves to the folder the real
    // file lives in.
    const QFileInfo datei(m_pfad);
    if (datei.isDir()) {
        fehlerSetzen(Fehlerart::KeinZugriff,
                     u"An Stelle der Datei „%1“ steht ein Ordner"_s.arg(m_pfad));
        return false;
    }
    // The journal goes beside the file itself, also where the name is a link to it.
    const QFileInfo ordner(datei.exists() ? QFileInfo(datei.canonicalFilePath()).absolutePath()
                                          : datei.absolutePath());
    if (!datei.exists()) {
        // Only its owner may read what was learnt.
        QFile neu(m_pfad);
        // NewOnly fails if the file appeared in the meantime. The new file is empty, and SQLite
        // takes an empty file as a new database with user_version 0, so the schema is created
        // below.
        if (!QDir().mkpath(ordner.absoluteFilePath()) ||
            !neu.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // If the folder is missing or writable, the creation failed for lack of space or a
            // medium that cannot be written; otherwise the folder's permissions forbid it.
            fehlerSetzen(Fehlerart::KeinZugriff,
                         u"„%1“ kann nicht angelegt werden: %2"_s.arg(
                             m_pfad, !ordner.isDir() || ordner.isWritable()
                                         ? u"Der Datenträger ist voll oder nicht beschreibbar"_s
                                         : u"Quelvarn darf in den Ordner nicht schreiben"_s));
            return false;
        }
    } else if (!datei.isReadable()) {
        fehlerSetzen(Fehlerart::KeinZugriff, u"Keine Berechtigung für „%1“"_s.arg(m_pfad));
        return false;
    }
    // A file, or a folder, that may not be written is still read: the schedule goes on,
    // answers are not kept.
    const bool nurLesen = !datei.isWritable() || !ordner.isWritable();
    Einrichtung ergebnis = mitWarten([&] { return einrichten(nurLesen, pruefung); });
    // Only a file that SQLite itself finds damaged is kept aside, once, for a fresh one.
    if (ergebnis == Einrichtung::Beschaedigt && !nurLesen) {
        schliessen();
        // Taken before beiseiteLegen so the message below can name both the fault and the new
        // place.
        const QString grund = m_fehler;
        const Fehlerart art = m_fehlerart;
        if (!beiseiteLegen())
            return false;
        // Retried without mitWarten: nobody else can hold a file that was just created.
        ergebnis = einrichten(false, pruefung);
        if (ergebnis == Einrichtung::Offen) {
            // The store is open, yet the fault stays set, so the caller can tell the learner where
            // the old file went.
            fehlerSetzen(art, u"%1; die Datei liegt jetzt unter „%2“"_s.arg(grund, m_beiseite));
            return true;
        }
    }
    if (ergebnis == Einrichtung::Offen)
        return true;
    // On any failure the connection is removed again, so m_offen stays false.
    schliessen();
    return false;
}

// Works for bool and Einrichtung alike, returning whatever the last attempt gave. Only Gesperrt
// causes another attempt, and only while less than Wartezeit has passed since the first one.
template <typename Versuch> auto Lernspeicher::mitWarten(Versuch versuch) -> decltype(versuch())
{
    // Another program's write holds the file for a moment: wait for it as a learner would,
    // a few seconds at most, while the window goes on drawing.
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        // Reset before each attempt, so a Gesperrt left over from an earlier call does not cause a
        // retry.
        m_fehlerart = Fehlerart::Keiner;
        auto ergebnis = versuch();
        if (m_fehlerart != Fehlerart::Gesperrt || uhr.elapsed() >= Wartezeit)
            return ergebnis;
        // Each attempt already waited up to Wartehappen inside SQLite; the callback runs between
        // attempts.
        if (m_warten)
            m_warten();
    }
}

Lernspeicher::Fehlerart Lernspeicher::artVon(const QSqlError &fehler) const
{
    const Fehlerart art = Einordnen(fehler);
    // SQLite says a write that found no room is a fault of the disk's where it cannot
    // tell (the shared memory file): a disk with next to no room left is full.
    const QFileInfo datei(m_pfad);
    // The same folder Oeffnen uses for the journal, since the space that matters is where SQLite
    // writes.
    const QString ordner =
        datei.exists() ? QFileInfo(datei.canonicalFilePath()).absolutePath() : datei.absolutePath();
    // For example, a disk fault with 40 000 bytes free is reported as Voll, because 40 000 is
    // below 64 * 1024 = 65 536.
    if (art == Fehlerart::Datentraeger && QStorageInfo(ordner).bytesAvailable() < 64 * 1024)
        return Fehlerart::Voll;
    return art;
}

// Only not-a-database and corrupt count as Beschaedigt, which is the one result that lets Oeffnen
// set the file aside; locks, permissions and full disks leave the file where it is.
Lernspeicher::Einrichtung Lernspeicher::fehlschlag(const QSqlError &fehler)
{
    fehlerSetzen(artVon(fehler));
    return m_fehlerart == Fehlerart::KeineDatenbank || m_fehlerart == Fehlerart::Beschaedigt
               ? Einrichtung::Beschaedigt
               : Einrichtung::Unbrauchbar;
}

// Closes and re-adds the connection first, so each attempt under mitWarten starts from a new
// connection with the current options.
Lernspeicher::Einrichtung Lernspeicher::einrichten(bool nurLesen, Pruefung pruefung)
{
    schliessen();
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_verbindung);
    db.setDatabaseName(m_pfad);
    // A short wait inside SQLite; mitWarten waits longer, drawing the window meanwhile.
    QString optionen = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(Wartehappen);
    if (nurLesen)
        optionen += u";QSQLITE_OPEN_READONLY"_s;
    db.setConnectOptions(optionen);
    if (!db.open())
        return fehlschlag(db.lastError());
    QSqlQuery q(db);
    // A failure to read user_version goes through the same classification as a failed open, so a
    // file that is no database shows here as well.
    bool gelesen = q.exec(u"PRAGMA user_version"_s) && q.next();
    const Fehlerart lesefehler = gelesen ? Fehlerart::Keiner : Einordnen(q.lastError());
    if (nurLesen &&
        (lesefehler == Fehlerart::KeinZugriff || lesefehler == Fehlerart::Schreibgeschuetzt)) {
        // In a folder that may only be read, SQLite cannot make the journal's shared
        // memory beside the file; nobody writes the file there, so it is read as it is.
        q = QSqlQuery();
        db.close();
        // Fully encoded, so spaces and other special characters in the path survive as a URI that
        // SQLite can parse.
        db.setDatabaseName(QUrl::fromLocalFile(m_pfad).toString(QUrl::FullyEncoded) +
                           u"?immutable=1"_s);
        db.setConnectOptions(optionen + u";QSQLITE_OPEN_URI"_s);
        if (!db.open())
            return fehlschlag(db.lastError());
        q = QSqlQuery(db);
        gelesen = q.exec(u"PRAGMA user_version"_s) && q.next();
    }
    if (!gelesen)
        return fehlschlag(q.lastError());
    const int version = q.value(0).toInt();
    // A newer schema is Unbrauchbar and not Beschaedigt, so that file is never set aside.
    if (version > Schemaversion) {
        fehlerSetzen(Fehlerart::Anderer, u"Er stammt von einer neueren Version von Quelvarn"_s);
        return Einrichtung::Unbrauchbar;
    }
    q = QSqlQuery();
    if (pruefung == Pruefung::Seiten) {
        if (const Einrichtung geprueft = seitenPruefen(); geprueft != Einrichtung::Offen)
            return geprueft;
    }
    q = QSqlQuery(db);
    m_version = version;
    // The fault kind stays Schreibgeschuetzt for as long as the store is open, and m_version may
    // stay below Schemaversion; phaseSpalten reads that number.
    if (nurLesen) {
        // Nothing is written, not even the journal's mode nor the columns a newer
        // version adds: those are read as the first version meant them.
        fehlerSetzen(Fehlerart::Schreibgeschuetzt);
        m_nurLesen = true;
        m_offen = true;
        return Einrichtung::Offen;
    }
    // WAL: an answer is one append, and readers never wait for it; NORMAL syncs at each
    // checkpoint, which a killed program cannot tear. A small page cache: the system's
    // own keeps the file, and this one would hold its share for the whole session.
    if (!q.exec(u"PRAGMA journal_mode=WAL"_s) || !q.exec(u"PRAGMA synchronous=NORMAL"_s) ||
        !q.exec(u"PRAGMA cache_size=-2048"_s))
        return fehlschlag(q.lastError());
    // user_version is set inside the same transaction, so a failed upgrade keeps the old number
    // and is tried again at the next open.
    if (version < Schemaversion) {
        // Transactions as statements, so that a failure keeps SQLite's own code.
        if (!q.exec(u"BEGIN IMMEDIATE"_s))
            return fehlschlag(q.lastError());
        QStringList befehle;
        if (version == 0)
            befehle = QStringList(std::begin(Schema), std::end(Schema));
        else if (version == 1)
            befehle = QStringList(std::begin(Nachruestung), std::end(Nachruestung));
        // COMMIT is the last statement in the list, so it runs only after every change has
        // succeeded.
        befehle << Gewichtstabelle << u"PRAGMA user_version = %1"_s.arg(Schemaversion)
                << u"COMMIT"_s;
        for (const QString &befehl : std::as_const(befehle))
            if (!q.exec(befehl)) {
                // Saved before the rollback, which runs on a separate query so it cannot replace
                // this error.
                const QSqlError fehler = q.lastError();
                QSqlQuery(db).exec(u"ROLLBACK"_s);
                return fehlschlag(fehler);
            }
        m_version = Schemaversion;
    }
    m_offen = true;
    return Einrichtung::Offen;
}

// quick_check answers "ok" in its first row when the pages are sound; any other first row counts
// as damage.
Lernspeicher::Einrichtung Lernspeicher::seitenPruefen()
{
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    if (!q.exec(u"PRAGMA quick_check"_s) || !q.next())
        return fehlschlag(q.lastError());
    if (q.value(0).toString() != u"ok"_s) {
        fehlerSetzen(Fehlerart::Beschaedigt);
        return Einrichtung::Beschaedigt;
    }
    return Einrichtung::Offen;
}

// Closed stores answer false without a check.
bool Lernspeicher::Pruefen()
{
    if (!m_offen)
        return false;
    return mitWarten([this] { return seitenPruefen(); }) == Einrichtung::Offen;
}

// Keeps the fault kind and text and restores them on both paths, so the caller still shows why the
// file was set aside.
bool Lernspeicher::beiseiteLegen()
{
    const QString grund = m_fehler;
    const Fehlerart art = m_fehlerart;
    schliessen();
    const QString basis = m_pfad + u".defekt-"_s + QDate::currentDate().toString(Qt::ISODate);
    QString ziel = basis;
    // If the dated name is taken, it tries the same name with -2, then -3, and so on, until one is
    // free.
    for (int n = 2; QFileInfo::exists(ziel); ++n)
        ziel = basis + u'-' + QString::number(n);
    if (!QFile::rename(m_pfad, ziel)) {
        fehlerSetzen(art, grund);
        return false;
    }
    // The journal files belong to the damaged file; a fresh database must not take them.
    for (const QString &endung : {u"-wal"_s, u"-shm"_s})
        if (QFileInfo::exists(m_pfad + endung))
            QFile::rename(m_pfad + endung, ziel + endung);
    m_beiseite = ziel;
    fehlerSetzen(art, grund);
    return true;
}

// For example, with m_version 1, tabelle "a." and vorsatz "vorher_", it gives "CASE WHEN
// a.vorher_zuletzt IS NULL THEN 0 ELSE 2 END, 0": an answer with no earlier answer was new, and
// every other one was in review. With m_version 2 or more, tabelle "s." and vorsatz "" give
// "s.phase, s.schritt".
QString Lernspeicher::phaseSpalten(const QString &tabelle, const QString &vorsatz) const
{
    // A store of the first version opened for reading only has no such columns.
    if (m_version >= 2)
        return u"%1%2phase, %1%2schritt"_s.arg(tabelle, vorsatz);
    if (vorsatz == u"vorher_"_s)
        return u"CASE WHEN %1vorher_zuletzt IS NULL THEN 0 ELSE 2 END, 0"_s.arg(tabelle);
    return u"2, 0"_s;
}

QHash<std::pair<QString, QString>, std::array<Lernstand, 2>>
Lernspeicher::Staende(const QString &sprache1, const QString &sprache2) const
{
    QHash<std::pair<QString, QString>, std::array<Lernstand, 2>> staende;
    if (!m_offen)
        return staende;
    // One row per pair, both directions in it: each pair's words are read once.
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    q.setForwardOnly(true);
    // The first column has no prefix because the SELECT writes "s1.%1" before it. The table is
    // passed as "%1.", which arg inserts in one pass without replacing it again, so the later
    // arg("s1") fills in every column.
    const QString spalten = u"stabilitaet, %1.schwierigkeit, %1.zuletzt, %1.faellig, "
                            u"%1.wiederholungen, %1.vergessen, "_s +
                            phaseSpalten(u"%1."_s, u""_s);
    // Column 0 is wort1 and column 1 is wort2, followed by eight columns per direction: 2 to 9 for
    // s1 and 10 to 17 for s2.
    q.prepare(u"SELECT p.wort1, p.wort2, s1.%1, s2.%2 FROM paar p "
              u"LEFT JOIN stand s1 ON s1.paar = p.id AND s1.richtung = 1 "
              u"LEFT JOIN stand s2 ON s2.paar = p.id AND s2.richtung = 2 "
              u"WHERE p.sprache1 = ? AND p.sprache2 = ? "
              u"AND (s1.paar IS NOT NULL OR s2.paar IS NOT NULL)"_s.arg(spalten.arg(u"s1"_s),
                                                                        spalten.arg(u"s2"_s)));
    q.addBindValue(sprache1);
    q.addBindValue(sprache2);
    if (!q.exec())
        return staende;
    const auto stand = [&q](int ab) {
        // A direction without a row comes back as NULL from the LEFT JOIN and becomes a new
        // Lernstand.
        if (q.isNull(ab))
            return Lernstand();
        return Lernstand{q.value(ab).toDouble(),    q.value(ab + 1).toDouble(),
                         Zeit(q.value(ab + 2)),     Zeit(q.value(ab + 3)),
                         q.value(ab + 4).toInt(),   q.value(ab + 5).toInt(),
                         PhaseAus(q.value(ab + 6)), q.value(ab + 7).toInt()};
    };
    // Keyed by the two words only; the languages are fixed by the WHERE clause.
    while (q.next())
        staende.insert({q.value(0).toString(), q.value(1).toString()}, {stand(2), stand(10)});
    return staende;
}

Lernstand Lernspeicher::Stand(const Paarschluessel &paar, Richtung richtung) const
{
    if (!m_offen)
        return {};
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    q.prepare(u"SELECT s.stabilitaet, s.schwierigkeit, s.zuletzt, s.faellig, "
              u"s.wiederholungen, s.vergessen, "_s +
              phaseSpalten(u"s."_s, u""_s) +
              u" FROM paar p JOIN stand s ON s.paar = p.id "
              u"WHERE p.sprache1 = ? AND p.sprache2 = ? AND p.wort1 = ? AND p.wort2 = ? "
              u"AND s.richtung = ?"_s);
    Binden(q, Woerter(paar) << Nummer(richtung));
    // No row, or a failed query, gives a new state, the same as a pair never answered.
    if (!q.exec() || !q.next())
        return {};
    return Lernstand{q.value(0).toDouble(), q.value(1).toDouble(), Zeit(q.value(2)),
                     Zeit(q.value(3)),      q.value(4).toInt(),    q.value(5).toInt(),
                     PhaseAus(q.value(6)),  q.value(7).toInt()};
}

bool Lernspeicher::Eintragen(const Paarschluessel &paar, Richtung richtung, Bewertung bewertung,
                             const Lernstand &vorher, const Lernstand &nachher)
{
    if (!m_offen)
        return false;
    // Read-only stores refuse before trying, with a fault the caller can show.
    if (m_nurLesen) {
        fehlerSetzen(Fehlerart::Schreibgeschuetzt);
        return false;
    }
    return mitWarten([&] { return eintragen(paar, richtung, bewertung, vorher, nachher); });
}

std::optional<Anpassung> Lernspeicher::Gewichte(const QString &sprache1,
                                                const QString &sprache2) const
{
    // A store below schema 3 that is opened read-only has no gewichte table.
    if (!m_offen || m_version < 3)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    q.prepare(u"SELECT werte, angepasst, antworten FROM gewichte WHERE sprache1 = ? AND "
              u"sprache2 = ?"_s);
    q.addBindValue(sprache1);
    q.addBindValue(sprache2);
    if (!q.exec() || !q.next())
        return std::nullopt;
    // Weights that are not 21 finite numbers are no fit: the defaults hold.
    const QStringList werte = q.value(0).toString().split(u' ', Qt::SkipEmptyParts);
    Anpassung a;
    // The count has to match the weights array exactly, or the stored fit is ignored.
    if (werte.size() != int(a.gewichte.size()))
        return std::nullopt;
    for (std::size_t i = 0; i < a.gewichte.size(); ++i) {
        bool zahl = false;
        a.gewichte[i] = werte[int(i)].toDouble(&zahl);
        if (!zahl || !std::isfinite(a.gewichte[i]))
            return std::nullopt;
    }
    a.am = Zeit(q.value(1));
    a.antworten = q.value(2).toInt();
    return a;
}

bool Lernspeicher::GewichteSetzen(const QString &sprache1, const QString &sprache2,
                                  const std::optional<Anpassung> &anpassung)
{
    return schreiben([&](QSqlQuery &q) {
        // No fit means the row is deleted, so Gewichte then returns nothing and the defaults hold.
        if (!anpassung) {
            q.prepare(u"DELETE FROM gewichte WHERE sprache1 = ? AND sprache2 = ?"_s);
            q.addBindValue(sprache1);
            q.addBindValue(sprache2);
            return q.exec();
        }
        QStringList werte;
        for (const double w : anpassung->gewichte)
            werte << QString::number(w, 'g', 17);
        // The language pair is the primary key, so REPLACE keeps at most one fit per pair of
        // languages.
        q.prepare(u"INSERT OR REPLACE INTO gewichte (sprache1, sprache2, werte, angepasst, "
                  u"antworten) VALUES (?, ?, ?, ?, ?)"_s);
        q.addBindValue(sprache1);
        q.addBindValue(sprache2);
        q.addBindValue(werte.join(u' '));
        q.addBindValue(Zeit(anpassung->am));
        q.addBindValue(anpassung->antworten);
        return q.exec();
    });
}

QList<Beantwortung> Lernspeicher::Antworten(const QString &sprache1, const QString &sprache2) const
{
    QList<Beantwortung> liste;
    if (!m_offen)
        return liste;
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    q.setForwardOnly(true);
    // Only the phase before each answer is read; its step column is left out.
    q.prepare(u"SELECT a.paar, a.richtung, a.bewertung, a.zeit, "_s +
              phaseSpalten(u"a."_s, u"vorher_"_s) +
              u" FROM antwort a JOIN paar p ON a.paar = p.id WHERE p.sprache1 = ? AND "
              u"p.sprache2 = ? ORDER BY a.paar, a.richtung, a.zeit, a.id"_s);
    q.addBindValue(sprache1);
    q.addBindValue(sprache2);
    if (!q.exec())
        return liste;
    while (q.next()) {
        // Any direction number other than 1 is read as Sprache2Gegeben, and grades are clamped to
        // 1 through 4.
        liste.append(
            {q.value(0).toLongLong(),
             q.value(1).toInt() == 1 ? Richtung::Sprache1Gegeben : Richtung::Sprache2Gegeben,
             static_cast<Bewertung>(std::clamp(q.value(2).toInt(), 1, 4)), Zeit(q.value(3)),
             PhaseAus(q.value(4))});
    }
    return liste;
}

bool Lernspeicher::schreiben(const std::function<bool(QSqlQuery &)> &schritte)
{
    if (!m_offen)
        return false;
    if (m_nurLesen) {
        fehlerSetzen(Fehlerart::Schreibgeschuetzt);
        return false;
    }
    return mitWarten([&] { return transaktion(schritte); });
}

// The failing step's error stays on q, because schritte runs on this same query and the rollback
// runs on another.
bool Lernspeicher::transaktion(const std::function<bool(QSqlQuery &)> &schritte)
{
    QSqlDatabase db = QSqlDatabase::database(m_verbindung, false);
    QSqlQuery q(db);
    // Transactions as statements, so that a failure keeps SQLite's own code; the write
    // lock first, so that a held store is waited for before anything is done.
    if (q.exec(u"BEGIN IMMEDIATE"_s) && schritte(q) && q.exec(u"COMMIT"_s))
        return true;
    fehlerSetzen(artVon(q.lastError()));
    QSqlQuery(db).exec(u"ROLLBACK"_s);
    // Damage SQLite met on the way may show as another fault: the pages tell.
    if (m_fehlerart == Fehlerart::Anderer || m_fehlerart == Fehlerart::Datentraeger) {
        const Fehlerart art = m_fehlerart;
        const QString fehler = m_fehler;
        // quick_check may set its own fault; the earlier one comes back unless the pages are
        // actually damaged.
        if (seitenPruefen() != Einrichtung::Beschaedigt) {
            m_fehlerart = art;
            m_fehler = fehler;
        }
    }
    return false;
}

bool Lernspeicher::eintragen(const Paarschluessel &paar, Richtung richtung, Bewertung bewertung,
                             const Lernstand &vorher, const Lernstand &nachher)
{
    return transaktion([&](QSqlQuery &q) {
        // A pair that is already stored is left as it is; its id is looked up next in both cases.
        q.prepare(u"INSERT INTO paar (sprache1, sprache2, wort1, wort2) VALUES (?, ?, ?, ?) "
                  u"ON CONFLICT DO NOTHING"_s);
        Binden(q, Woerter(paar));
        if (!q.exec())
            return false;
        q.prepare(u"SELECT id FROM paar WHERE sprache1 = ? AND sprache2 = ? AND wort1 = ? AND "
                  u"wort2 = ?"_s);
        Binden(q, Woerter(paar));
        if (!q.exec() || !q.next())
            return false;
        const qint64 id = q.value(0).toLongLong();
        // Ten values in the stand table's column order, from paar to schritt. REPLACE overwrites
        // the state kept for this pair and direction.
        q.prepare(u"INSERT OR REPLACE INTO stand VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        Binden(q, {id, Nummer(richtung), nachher.stabilitaet, nachher.schwierigkeit,
                   Zeit(nachher.zuletzt), Zeit(nachher.faellig), nachher.wiederholungen,
                   nachher.vergessen, static_cast<int>(nachher.phase), nachher.schritt});
        if (!q.exec())
            return false;
        q.prepare(u"INSERT INTO antwort (paar, richtung, zeit, bewertung, tage, "
                  u"vorher_stabilitaet, vorher_schwierigkeit, vorher_zuletzt, vorher_faellig, "
                  u"vorher_wiederholungen, vorher_vergessen, nachher_stabilitaet, "
                  u"nachher_schwierigkeit, nachher_faellig, nachher_wiederholungen, "
                  u"nachher_vergessen, vorher_phase, vorher_schritt, nachher_phase, "
                  u"nachher_schritt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  u"?, ?)"_s);
        // The first answer to a pair in a direction counts 0 days; later answers count days from
        // the last answer to this one, as Planer::Tage counts them.
        const int tage =
            vorher.zuletzt.isValid() ? Planer::Tage(vorher.zuletzt, nachher.zuletzt) : 0;
        Binden(q, {id,
                   Nummer(richtung),
                   Zeit(nachher.zuletzt),
                   static_cast<int>(bewertung),
                   tage,
                   vorher.stabilitaet,
                   vorher.schwierigkeit,
                   Zeit(vorher.zuletzt),
                   Zeit(vorher.faellig),
                   vorher.wiederholungen,
                   vorher.vergessen,
                   nachher.stabilitaet,
                   nachher.schwierigkeit,
                   Zeit(nachher.faellig),
                   nachher.wiederholungen,
                   nachher.vergessen,
                   static_cast<int>(vorher.phase),
                   vorher.schritt,
                   static_cast<int>(nachher.phase),
                   nachher.schritt});
        if (!q.exec())
            return false;
        return true;
    });
}

bool Lernspeicher::Umbenennen(const Paarschluessel &alt, const Paarschluessel &neu)
{
    // Renaming a pair to the same words succeeds without writing when the store is open; a closed
    // store returns false.
    if (!m_offen || alt == neu)
        return m_offen;
    if (m_nurLesen) {
        fehlerSetzen(Fehlerart::Schreibgeschuetzt);
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    // Where the new words already name a stored pair, the uniqueness conflict makes SQLite skip
    // the row: both histories stay as they were, and the call still reports success.
    q.prepare(u"UPDATE OR IGNORE paar SET sprache1 = ?, sprache2 = ?, wort1 = ?, wort2 = ? "
              u"WHERE sprache1 = ? AND sprache2 = ? AND wort1 = ? AND wort2 = ?"_s);
    Binden(q, Woerter(neu) + Woerter(alt));
    // Prepared once and executed again on each attempt; a single statement needs no explicit
    // transaction.
    return mitWarten([this, &q] {
        if (q.exec())
            return true;
        fehlerSetzen(artVon(q.lastError()));
        return false;
    });
}

bool Lernspeicher::HatAndereSprachen(const QString &sprache1, const QString &sprache2) const
{
    if (!m_offen)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    // True as soon as one stored pair has other language names; LIMIT 1 stops the scan there.
    q.prepare(u"SELECT 1 FROM paar WHERE NOT (sprache1 = ? AND sprache2 = ?) LIMIT 1"_s);
    q.addBindValue(sprache1);
    q.addBindValue(sprache2);
    return q.exec() && q.next();
}

QList<std::pair<std::pair<QString, QString>, int>>
Lernspeicher::AndereSprachen(const QString &sprache1, const QString &sprache2,
                             const QSet<std::pair<QString, QString>> &woerter) const
{
    QHash<std::pair<QString, QString>, int> anzahl;
    if (!m_offen || woerter.isEmpty())
        return {};
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    q.setForwardOnly(true);
    q.prepare(u"SELECT sprache1, sprache2, wort1, wort2 FROM paar WHERE NOT (sprache1 = ? AND "
              u"sprache2 = ?)"_s);
    q.addBindValue(sprache1);
    q.addBindValue(sprache2);
    if (!q.exec())
        return {};
    // Each stored pair under other languages whose two words are among the document's counts one
    // for its language names.
    while (q.next())
        if (woerter.contains({q.value(2).toString(), q.value(3).toString()}))
            ++anzahl[{q.value(0).toString(), q.value(1).toString()}];
    QList<std::pair<std::pair<QString, QString>, int>> liste;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        liste.append({it.key(), it.value()});
    // Highest count first, ties in no set order. For example, with 30 matching pairs under one
    // language pair and 4 under another, the first entry holds 30, and Lernplan accepts it only if
    // 2 * 30 is at least the number of the document's words.
    std::sort(liste.begin(), liste.end(),
              [](const auto &a, const auto &b) { return a.second > b.second; });
    return liste;
}

bool Lernspeicher::SprachenUmbenennen(const std::pair<QString, QString> &alt,
                                      const std::pair<QString, QString> &neu,
                                      const QList<std::pair<QString, QString>> &woerter)
{
    return schreiben([&](QSqlQuery &q) {
        // Where the same words are already stored under the new names, that pair is skipped and
        // keeps its old names; the loop runs inside one transaction, so any other failure undoes
        // every rename.
        q.prepare(u"UPDATE OR IGNORE paar SET sprache1 = ?, sprache2 = ? WHERE sprache1 = ? "
                  u"AND sprache2 = ? AND wort1 = ? AND wort2 = ?"_s);
        for (const auto &[wort1, wort2] : woerter) {
            Binden(q, {neu.first, neu.second, alt.first, alt.second, wort1, wort2});
            if (!q.exec())
                return false;
        }
        return true;
    });
}

QList<Lernantwort> Lernspeicher::Protokoll(const QString &sprache1, const QString &sprache2,
                                           const QDateTime &ab) const
{
    QList<Lernantwort> liste;
    if (!m_offen)
        return liste;
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    q.setForwardOnly(true);
    // Columns 0 to 16 are the words and answer fields, 17 and 18 are the phase and step before,
    // and 19 and 20 are the phase and step after.
    q.prepare(u"SELECT p.wort1, p.wort2, a.richtung, a.bewertung, a.tage, "
              u"a.vorher_stabilitaet, a.vorher_schwierigkeit, a.vorher_zuletzt, "
              u"a.vorher_faellig, a.vorher_wiederholungen, a.vorher_vergessen, "
              u"a.nachher_stabilitaet, a.nachher_schwierigkeit, a.zeit, a.nachher_faellig, "
              u"a.nachher_wiederholungen, a.nachher_vergessen, "_s +
              phaseSpalten(u"a."_s, u"vorher_"_s) + u", "_s + phaseSpalten(u"a."_s, u"nachher_"_s) +
              u" FROM antwort a JOIN paar p ON "
              u"a.paar = p.id WHERE p.sprache1 = ? AND p.sprache2 = ? AND a.zeit >= ? "
              u"ORDER BY a.zeit, a.id"_s);
    q.addBindValue(sprache1);
    q.addBindValue(sprache2);
    q.addBindValue(ab.toMSecsSinceEpoch());
    if (!q.exec())
        return liste;
    while (q.next()) {
        Lernantwort a;
        a.wort1 = q.value(0).toString();
        a.wort2 = q.value(1).toString();
        a.richtung =
            q.value(2).toInt() == 1 ? Richtung::Sprache1Gegeben : Richtung::Sprache2Gegeben;
        a.bewertung = static_cast<Bewertung>(std::clamp(q.value(3).toInt(), 1, 4));
        a.tage = q.value(4).toInt();
        // Built from the first six fields, with phase and step set next from columns 17 and 18.
        a.vorher = Lernstand{q.value(5).toDouble(), q.value(6).toDouble(), Zeit(q.value(7)),
                             Zeit(q.value(8)),      q.value(9).toInt(),    q.value(10).toInt()};
        a.vorher.phase = PhaseAus(q.value(17));
        a.vorher.schritt = q.value(18).toInt();
        // The answer's time, column 13, serves as the new state's last answer, the same way
        // eintragen wrote it.
        a.nachher = Lernstand{q.value(11).toDouble(), q.value(12).toDouble(), Zeit(q.value(13)),
                              Zeit(q.value(14)),      q.value(15).toInt(),    q.value(16).toInt(),
                              PhaseAus(q.value(19)),  q.value(20).toInt()};
        liste << a;
    }
    return liste;
}

int Lernspeicher::ErstmalsBeantwortet(const QString &sprache1, const QString &sprache2,
                                      const QDateTime &ab, const QDateTime &bis) const
{
    if (!m_offen)
        return 0;
    QSqlQuery q(QSqlDatabase::database(m_verbindung, false));
    // Takes the earliest answer of each pair over both directions, so a pair answered in both
    // directions counts once, and only if that first answer falls within the range. For example, a
    // first answer at ab counts, and one at bis does not.
    q.prepare(u"SELECT COUNT(*) FROM (SELECT MIN(a.zeit) AS erste FROM antwort a JOIN paar p "
              u"ON a.paar = p.id WHERE p.sprache1 = ? AND p.sprache2 = ? GROUP BY a.paar) "
              u"WHERE erste >= ? AND erste < ?"_s);
    q.addBindValue(sprache1);
    q.addBindValue(sprache2);
    q.addBindValue(ab.toMSecsSinceEpoch());
    q.addBindValue(bis.toMSecsSinceEpoch());
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}
