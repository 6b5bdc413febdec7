/*
 * Qt Test cases that build a Programm on a temporary folder and check its windows, settings,
 * learning store and help against what the user would see. Most tests follow the same order: write
 * a settings or vocabulary file, construct Programm with a MeldungsProtokoll that records hints
 * and questions and answers them from a queue, call Starten, then fire Timer1_Timer through the
 * main window's Ereignis hook to end the splash. Modal boxes and dialogs are answered by
 * zero-delay single-shot timers queued before the call that opens them, because that call blocks
 * in the box's own event loop until it closes. MeldungsBoxen and HilfeFenster are also tested on
 * their own, without a Programm.
 */
#include "attrappen.h"
#include "lernstand/lernplan.h"
#include "lernstand/lernspeicher.h"
#include "lernstand/planer.h"
#include "ui/befehle.h"
#include "ui/hauptfenster.h"
#include "ui/hilfefenster.h"
#include "ui/lernplandialog.h"
#include "ui/meldungsboxen.h"
#include "ui/programm.h"
#include "ui/splashfenster.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Returns the texts of all the box's buttons, sorted so that the comparison does not depend on the
// order the box lays them out. For example, buttons shown as Nein, Ja give {"Ja", "Nein"}.
QStringList knopfTexte(const QMessageBox &box)
{
    QStringList texte;
    for (auto *k : box.buttons())
        texte << k->text();
    texte.sort();
    return texte;
}

// Answers the next modal box with the button of that text, after `pruefen` has
// looked at it; returns at once.
void naechsteBoxBeantworten(const QString &knopf, std::function<void(QMessageBox *)> pruefen)
{
    // The timer fires inside the event loop that the next box's exec() runs, so the caller must
    // queue this before the call that opens the box. If no QMessageBox is the active modal widget,
    // the QVERIFY fails and the lambda returns without clicking. If no button carries the given
    // text, nothing is clicked either, and the box stays open.
    QTimer::singleShot(0, [knopf, pruefen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        pruefen(box);
        for (auto *k : box->buttons())
            if (k->text() == knopf)
                k->click();
    });
}

} // namespace

// One object serves every test function and data row, so m_ordner is a single folder shared by the
// whole run. Files one test leaves there are seen by later tests, which is why the help file is
// removed after use and settings files get per-row names.
class TestProgramm : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. Making the shared folder current means
    // relative paths used by the program under test resolve inside it rather than in the run's
    // working directory.
    void init() { QVERIFY(QDir::setCurrent(m_ordner.path())); }

    // The rules as the settings file holds them: "false" turns one off, and so does 0;
    // a value that cannot be read means the default, on.
    void regelnAusDenEinstellungen_data()
    {
        QTest::addColumn<QByteArray>("wert"); // the line's value; null: no line
        QTest::addColumn<bool>("an");
        // A null value writes only the section header, so neither key exists and the default must
        // apply.
        QTest::newRow("fehlt") << QByteArray() << true;
        QTest::newRow("true") << "true"_ba << true;
        QTest::newRow("false") << "false"_ba << false;
        // A leading blank and upper case still read as false.
        QTest::newRow("FALSE mit Blank") << " FALSE"_ba << false;
        QTest::newRow("0") << "0"_ba << false;
        QTest::newRow("1") << "1"_ba << true;
        // An empty but non-null value writes the keys with nothing after "=", unlike the null row.
        QTest::newRow("leer") << ""_ba << true;
        QTest::newRow("unlesbar") << "vielleicht"_ba << true;
        // In the INI format QSettings reads an unquoted comma as a string list, so the value is
        // not a single boolean and the default, on, holds.
        QTest::newRow("Liste") << "false, false"_ba << true;
        // "@Invalid()" and "@ByteArray(...)" are QSettings' INI notations for an invalid variant
        // and a byte array. Neither yields a readable boolean.
        QTest::newRow("ungültig") << "@Invalid()"_ba << true;
        QTest::newRow("Bytes") << "@ByteArray(\\0)"_ba << true;
    }
    void regelnAusDenEinstellungen()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, an);
        // A file of its own for each row: QSettings keeps what it read of a path.
        const QString datei =
            m_ordner.filePath(QString::fromUtf8(QTest::currentDataTag()) + u".conf"_s);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Abfrage]\n");
        // Both rule keys get the same value, so one row checks both rules at once.
        if (!wert.isNull())
            f.write("GrossKleinschreibungBeachten=" + wert + "\nLeerzeichenBeachten=" + wert +
                    "\n");
        f.close();
        QSettings einstellungen(datei, QSettings::IniFormat);
        MeldungsProtokoll meldungen;
        // Starten is not called, so the rules must already be read while the Programm is
        // constructed from the given QSettings.
        Programm p(m_ordner.path(), &meldungen, nullptr, &einstellungen);
        QCOMPARE(p.trainer().Zustand().Schreibung.Checked, an);
        QCOMPARE(p.trainer().Zustand().Leerzeichen.Checked, an);
        // The value must reach both the check boxes' state and the current exercise's comparison
        // rules.
        QCOMPARE(p.trainer().AktuelleUebung().Regeln(), (Vergleichsregeln{an, an}));
    }

    void startMitSplash()
    {
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        // Starten shows the splash and starts Timer1 while the main window stays hidden but is
        // already filled.
        p.Starten();
        QVERIFY(p.splash());
        QVERIFY(p.splash()->isVisible());
        QVERIFY(p.splash()->windowFlags().testFlag(Qt::SplashScreen));
        QVERIFY(!p.haupt()->isVisible());
        QCOMPARE(p.haupt()->findChild<QLabel *>(u"Richtig"_s)->text(), u"0"_s);
        QVERIFY(p.haupt()->Timer1()->isActive());
        QCOMPARE(p.haupt()->Timer1()->interval(), 4000);
        QCOMPARE(p.haupt()->Timer1()->timerType(), Qt::PreciseTimer);
        // Showing the model again does not restart the count.
        const int rest = p.haupt()->Timer1()->remainingTime();
        QTest::qWait(100);
        p.haupt()->ModellAnzeigen();
        QVERIFY(p.haupt()->Timer1()->remainingTime() <= rest - 90);

        // Emitting the timeout signal directly ends the splash without waiting four seconds. The
        // splash pointer is null afterwards, and the main window shows.
        QVERIFY(QMetaObject::invokeMethod(p.haupt()->Timer1(), "timeout"));
        QVERIFY(!p.splash());
        QVERIFY(p.haupt()->isVisible());
        QVERIFY(!p.haupt()->Timer1()->isActive());
    }

    void splashFenster_data()
    {
        // Each row names a splash label by object name, with its expected text, point size and
        // text colour. An empty text or an invalid colour skips that comparison.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("punkt");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("lblPlatform") << u"lblPlatform"_s << u"Version 1.0"_s << 15.75 << QColor();
        QTest::newRow("lblProductName")
            << u"lblProductName"_s << u"Quelvarn"_s << 32.25 << QColor(255, 255, 128);
        QTest::newRow("lblCompanyProduct")
            << u"lblCompanyProduct"_s << QString() << 18.0 << QColor(255, 128, 128);
        QTest::newRow("lblCopyright") << u"lblCopyright"_s << u"2026"_s << 8.25 << QColor();
    }
    void splashFenster()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(double, punkt);
        QFETCH(QColor, farbe);
        SplashFenster s;
        // The splash has a fixed size regardless of the row.
        QCOMPARE(s.size(), QSize(492, 283));
        auto *l = s.findChild<QLabel *>(name);
        QVERIFY(l);
        if (!text.isEmpty())
            QCOMPARE(l->text(), text);
        QCOMPARE(l->font().pointSizeF(), punkt);
        if (farbe.isValid())
            QCOMPARE(l->palette().color(QPalette::WindowText), farbe);
    }

    // The store opened with the window built: its entries act, and what it says of itself
    // is said once over the window, before or after the splash has gone.
    // The schedule's hour and steps as the settings file holds them; what cannot be read
    // means the default.
    void lernplanAusDenEinstellungen_data()
    {
        QTest::addColumn<QByteArray>("zeilen");
        QTest::addColumn<int>("tagesbeginn");
        QTest::addColumn<QList<int>>("lern");
        QTest::addColumn<QList<int>>("neulern");
        // Only the section header is written, giving the defaults: a new day at hour 4, learning
        // steps 1 and 10, relearning step 10.
        QTest::newRow("nichts") << QByteArray() << 4 << QList<int>{1, 10} << QList<int>{10};
        // Steps are separated by blanks. An empty relearning line gives an empty list, not the
        // default.
        QTest::newRow("gesetzt")
            << "NeuerTagBeginntUm=0\nLernschritte=5 20 60\nNeulernschritte=\n"_ba << 0
            << QList<int>{5, 20, 60} << QList<int>{};
        // Hour 24, a comma list and a negative step each cannot be read, and all three fall back
        // to their defaults.
        QTest::newRow("unlesbar")
            << "NeuerTagBeginntUm=24\nLernschritte=1, 10\nNeulernschritte=-5\n"_ba << 4
            << QList<int>{1, 10} << QList<int>{10};
    }
    void lernplanAusDenEinstellungen()
    {
        QFETCH(QByteArray, zeilen);
        QFETCH(int, tagesbeginn);
        QFETCH(QList<int>, lern);
        QFETCH(QList<int>, neulern);
        const QString datei =
            m_ordner.filePath(QString::fromUtf8(QTest::currentDataTag()) + u".lernplan.conf"_s);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Lernplan]\n" + zeilen);
        f.close();
        QSettings einstellungen(datei, QSettings::IniFormat);
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen, nullptr, &einstellungen);
        QTemporaryDir daten;
        // The schedule is read from the settings when a store is opened; p.lernplan() is null
        // until then.
        p.LernstandOeffnen(daten.filePath(u"lernstand.sqlite"_s));
        const Planparameter &w = p.lernplan()->Parameter();
        QCOMPARE(w.tagesbeginn, tagesbeginn);
        QCOMPARE(w.lernschritte, lern);
        QCOMPARE(w.neulernschritte, neulern);
    }

    // "Anpassen" under "Lernplan…": too few answers are said with how many more are
    // needed; with enough, the fitted weights are kept and shown and the schedule follows
    // them; "Zurücksetzen" goes back to the defaults.
    void gewichteAnpassen()
    {
        QTemporaryDir daten;
        const QString pfad = daten.filePath(u"lernstand.sqlite"_s);
        // Pairs answered after gaps of 3, 9, 27 and 81 days, nearly always right: far more
        // than the defaults expect after such gaps.
        const auto antworten = [&](int von, int bis) {
            Lernspeicher speicher(pfad);
            QVERIFY(speicher.Oeffnen());
            const Planer planer;
            for (int i = von; i < bis; ++i) {
                // Starting 130 days back at noon, the gaps add up to 0+3+9+27+81 = 120 days, so
                // the last answer lies 10 days in the past.
                QDateTime t(QDate::currentDate().addDays(-130), QTime(12, 0));
                Lernstand stand;
                for (const int abstand : {0, 3, 9, 27, 81}) {
                    t = t.addDays(abstand);
                    const Bewertung b =
                        (i * 7 + abstand) % 100 < 95 ? Bewertung::Gut : Bewertung::Nochmal;
                    // The state before and after each rating is stored with the answer and carried
                    // to the next gap.
                    const Lernstand nachher = planer.Bewerten(stand, b, t);
                    QVERIFY(speicher.Eintragen(
                        {u"Deutsch"_s, u"Englisch"_s, u"w%1"_s.arg(i), u"t%1"_s.arg(i)},
                        Richtung::Sprache1Gegeben, b, stand, nachher));
                    stand = nachher;
                }
            }
        };
        antworten(0, 10);
        const QString datei = m_ordner.filePath(u"gewichte.txt"_s);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The language names match those of the stored answers, followed by one pair, with CRLF
        // line ends.
        f.write("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n");
        f.close();
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        // The program opens the same file that antworten writes to. Answers added later by the
        // separate Lernspeicher must be seen by the next Anpassen.
        p.LernstandOeffnen(pfad);
        p.haupt()->Ereignis([&datei](Trainer &t) { t.DateiOeffnen(datei); });

        bool geprueft = false;
        // Triggering the Lernplan entry blocks in the modal dialog, so the checks run from this
        // timer. The scope guard rejects the dialog even when a QVERIFY returns early, so the
        // trigger call still returns.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<Lernplandialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const auto schliessen = qScopeGuard([dialog] { dialog->reject(); });
            auto *gewichte = dialog->findChild<QLabel *>(u"Gewichte"_s);
            auto *anpassen = dialog->findChild<QPushButton *>(u"Anpassen"_s);
            auto *zuruecksetzen = dialog->findChild<QPushButton *>(u"Zuruecksetzen"_s);
            QCOMPARE(gewichte->text(), u"Standard"_s);
            QVERIFY(anpassen->isEnabled());
            QVERIFY(!zuruecksetzen->isEnabled());

            anpassen->click();
            // With only 50 answers stored, one hint is recorded and the weights stay at the
            // defaults.
            QCOMPARE(meldungen.hinweise.size(), 1);
            QVERIFY2(
                meldungen.hinweise.last().startsWith(u"Zum Anpassen fehlen noch 24 Antworten. "_s),
                qPrintable(meldungen.hinweise.last()));
            QCOMPARE(gewichte->text(), u"Standard"_s);
            QVERIFY(!p.lernplan()->Angepasst());

            // Adds 290 pairs while the dialog is open, giving 300 pairs and 1500 answers. The
            // label shows the count grouped with a space.
            antworten(10, 300);
            anpassen->click();
            QCOMPARE(meldungen.hinweise.size(), 2);
            QVERIFY2(meldungen.hinweise.last().startsWith(
                         u"Die Gewichte sind an Ihre Antworten angepasst: Vorhersagefehler "_s),
                     qPrintable(meldungen.hinweise.last()));
            QVERIFY(p.lernplan()->Angepasst());
            QCOMPARE(gewichte->text(), u"angepasst am %1 aus 1 500 Antworten"_s.arg(
                                           QDate::currentDate().toString(u"dd.MM.yyyy"_s)));
            QVERIFY(p.lernplan()->Parameter().gewichte != Planparameter::Standardgewichte);
            QVERIFY(zuruecksetzen->isEnabled());

            zuruecksetzen->setFocus();
            zuruecksetzen->click();
            QCOMPARE(gewichte->text(), u"Standard"_s);
            QVERIFY(!p.lernplan()->Angepasst());
            // Resetting restores the exact default weights and disables its own button again.
            QCOMPARE(p.lernplan()->Parameter().gewichte, Planparameter::Standardgewichte);
            QVERIFY(!zuruecksetzen->isEnabled());
            geprueft = true;
        });
        p.haupt()->Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::Lernplan)->trigger();
        // The flag is set only by the lambda's last line, so a check that failed inside the timer,
        // returning early, shows up here.
        QVERIFY(geprueft);
        // Resetting adds no hint of its own.
        QCOMPARE(meldungen.hinweise.size(), 2);

        // The same answers as the review log for other tools: a header and one line each.
        QVERIFY(
            p.haupt()->Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::Lernverlauf)->isEnabled());
        const QString csv = daten.filePath(u"verlauf.csv"_s);
        // LernverlaufSchreiben returns an empty string on success and an error text otherwise. The
        // missing subfolder further down produces the error text.
        QCOMPARE(p.LernverlaufSchreiben(csv), QString());
        QFile gelesen(csv);
        QVERIFY(gelesen.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = gelesen.readAll().split('\n');
        QCOMPARE(zeilen.first(), "card_id,review_time,review_rating,review_state,review_duration");
        // The file ends with a newline, so splitting on '\n' gives 1 header, 1500 rows and one
        // empty trailing element: 1502 in all.
        QCOMPARE(zeilen.size(), 1 + 1500 + 1);
        QVERIFY(!p.LernverlaufSchreiben(daten.filePath(u"fehlt/verlauf.csv"_s)).isEmpty());
    }

    // A file whose languages were renamed: the question comes once the load is done and
    // no box is open, never inside another handler's box.
    void umbenannteSprachenNachDerBox()
    {
        QTemporaryDir daten;
        const QString alt = m_ordner.filePath(u"alt.txt"_s);
        const QString neu = m_ordner.filePath(u"neu.txt"_s);
        // Both files hold the same two pairs under different language names.
        for (const auto &[pfad, namen] : {std::pair{alt, QByteArray("Deutsch\r\nEnglisch\r\n")},
                                          std::pair{neu, QByteArray("German\r\nEnglish\r\n")}}) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(namen + "Haus\r\nhouse\r\nBaum\r\ntree\r\n");
        }
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        p.LernstandOeffnen(daten.filePath(u"lernstand.sqlite"_s));
        p.haupt()->Ereignis([&alt](Trainer &t) { t.DateiOeffnen(alt); });
        const Vokabeldokument &d = p.trainer().Dokument();
        // Rating both pairs under the first names gives the store progress that the renamed file
        // could take over.
        p.lernplan()->Bewerten(d.Id(1), Richtung::Sprache1Gegeben, Bewertung::Gut);
        p.lernplan()->Bewerten(d.Id(2), Richtung::Sprache1Gegeben, Bewertung::Gut);
        // Queues the answer Ja for the next question the protocol receives.
        meldungen.antworten = {Meldungsdienst::Antwort::Ja};
        // The load's handler opens a box of its own before it ends.
        int fragenInDerBox = -1;
        // The handler loads the renamed file and then runs a modal box of its own. A timer
        // parented to the box closes it after 400 ms and records how many questions were asked by
        // then.
        p.haupt()->Ereignis([&](Trainer &t) {
            t.DateiOeffnen(neu);
            QMessageBox box;
            QTimer::singleShot(400, &box, [&] {
                fragenInDerBox = int(meldungen.fragen.size());
                box.accept();
            });
            box.exec();
        });
        // Zero questions while the box ran shows the rename question waits until the handler has
        // ended.
        QCOMPARE(fragenInDerBox, 0);
        // QTRY_COMPARE spins the event loop until the deferred question arrives.
        QTRY_COMPARE(meldungen.fragen.size(), 1);
        QVERIFY(meldungen.fragen.first().contains(u"„Deutsch – Englisch“. Übernehmen?"_s));
        // After the Ja answer, pair 1 of the loaded document is not new in the schedule.
        QVERIFY(!p.lernplan()->Stand(d.Id(1), Richtung::Sprache1Gegeben).Neu());
    }

    // "Fällige Paare" is chosen again at the next start, as the other ways are.
    void faelligePaareBleiben()
    {
        const QString datei = m_ordner.filePath(u"faellig.conf"_s);
        // Removing the file makes the first round read no stored choice.
        QFile::remove(datei);
        QTemporaryDir daten;
        const QString speicher = daten.filePath(u"lernstand.sqlite"_s);
        // Each round's click toggles the mode, and the next round's Programm reads it back. Round
        // one starts off and turns it on, round two reads on and turns it off, and round three
        // reads off.
        for (const bool an : {false, true, false}) {
            // A fresh QSettings each round means the value must come from the file, which
            // QSettings writes when the previous object is destroyed.
            QSettings einstellungen(datei, QSettings::IniFormat);
            MeldungsProtokoll meldungen;
            Programm p(m_ordner.path(), &meldungen, nullptr, &einstellungen);
            p.LernstandOeffnen(speicher);
            QCOMPARE(p.trainer().AktuelleUebung().FaelligModus(), an);
            // Chosen, or left again, for the next start.
            p.trainer().FaelligePaare_Click();
        }
    }

    void lernstandNachDemFenster_data()
    {
        // "gut" writes nothing at the path, "müll" writes 8192 bytes of 'x', and "ordner" puts a
        // directory at the path. splashZuerst decides whether the splash ends before or after the
        // store is opened, and meldung is the expected start of the single hint, with empty
        // meaning none.
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("splashZuerst");
        QTest::addColumn<QString>("meldung"); // its start
        QTest::newRow("gesund") << u"gut"_s << false << QString();
        QTest::newRow("beschädigt") << u"müll"_s << false
                                    << u"Der Lernstand war nicht zu gebrauchen: Die Datei ist "
                                       u"keine Lernstand-Datenbank"_s;
        QTest::newRow("Ordner, Splash schon fort")
            << u"ordner"_s << true
            << u"Der Lernstand konnte nicht gelesen werden: An Stelle der Datei"_s;
    }
    void lernstandNachDemFenster()
    {
        QFETCH(QString, art);
        QFETCH(bool, splashZuerst);
        QFETCH(QString, meldung);
        QTemporaryDir daten;
        const QString pfad = daten.filePath(u"lernstand.sqlite"_s);
        if (art == u"ordner"_s) {
            QVERIFY(QDir().mkpath(pfad));
        } else if (art == u"müll"_s) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        }
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        p.Starten();
        if (splashZuerst)
            p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        p.LernstandOeffnen(pfad);
        if (!splashZuerst)
            p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        // A short wait lets a hint that is posted through the event loop arrive before it is
        // counted.
        QTest::qWait(20);
        QCOMPARE(meldungen.hinweise.size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty())
            QVERIFY2(meldungen.hinweise.constFirst().startsWith(meldung),
                     qPrintable(meldungen.hinweise.constFirst()));
        const QAction *lernstand =
            p.haupt()->Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::Lernstand);
        QVERIFY(lernstand);
        // In every row, including the unusable file and the directory, the Lernstand entry ends up
        // enabled.
        QVERIFY(lernstand->isEnabled());
    }

    // The store opens once the window is on screen, which enables the schedule's
    // entries; the progress window and Qt Charts come with the first "Lernstand…", from
    // the plugin beside the program, and go when it closes.
    void lernstandNachDemFensterUndBildBeimOeffnen()
    {
        // Adds the program's folder to the library paths so the plugin placed beside the program
        // can be found.
        QCoreApplication::addLibraryPath(QStringLiteral(QUELVARN_PROGRAMMORDNER));
        // Reads the process's memory map, which exists on Linux, to tell whether the Qt Charts
        // library is mapped into this process.
        const auto chartsGeladen = [] {
            QFile karte(u"/proc/self/maps"_s);
            return karte.open(QIODevice::ReadOnly) && karte.readAll().contains("libQt6Charts");
        };
        QVERIFY(!chartsGeladen());
        QTemporaryDir daten;
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        // Called before Starten, this only records the path. The store is not yet open, and the
        // entry stays disabled.
        p.LernstandNachDemFensterOeffnen(daten.filePath(u"lernstand.sqlite"_s));
        p.Starten();
        QAction *lernstand =
            p.haupt()->Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::Lernstand);
        QVERIFY(lernstand && !lernstand->isEnabled());
        QVERIFY(!p.lernplan());
        // Ending the splash does not open the store at once. QTRY_VERIFY waits in the event loop
        // until the entry is enabled and the schedule exists.
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        QVERIFY(!p.lernplan());
        QTRY_VERIFY(lernstand->isEnabled());
        QVERIFY(p.lernplan());
        QVERIFY(!chartsGeladen());

        // The first trigger opens the progress window, and only now must Qt Charts be mapped,
        // without any hint.
        lernstand->trigger();
        QVERIFY2(meldungen.hinweise.isEmpty(), qPrintable(meldungen.hinweise.join(u'\n')));
        QVERIFY(chartsGeladen());
        // Looks the window up by object name among the top-level widgets. The QPointer turns null
        // once the widget is deleted, so the final check proves that closing destroys it.
        const auto fenster = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == u"Lernstand"_s)
                    return QPointer<QWidget>(w);
            return QPointer<QWidget>();
        };
        QPointer<QWidget> bild = fenster();
        QVERIFY(bild && bild->isVisible());
        bild->close();
        QTRY_VERIFY(!bild);
    }

    // The store's pages are read when the program has settled, once the file has grown
    // since they were last whole: damage found then is said, and the next start, which
    // reads them at once, moves the file aside for a fresh one.
    void seitenWennGewachsen()
    {
        QTemporaryDir daten;
        const QString pfad = daten.filePath(u"lernstand.sqlite"_s);
        {
            // Fills a store with 300 answered pairs and closes it at the end of the block, so the
            // file is complete on disk before the first start.
            Lernspeicher speicher(pfad);
            QVERIFY(speicher.Oeffnen());
            for (int i = 0; i < 300; ++i) {
                const Paarschluessel paar{u"Deutsch"_s, u"Englisch"_s, u"w%1"_s.arg(i),
                                          u"t%1"_s.arg(i)};
                QVERIFY(speicher.Eintragen(
                    paar, Richtung::Sprache1Gegeben, Bewertung::Gut, {},
                    Planer().Bewerten({}, Bewertung::Gut, QDateTime::currentDateTime())));
            }
        }
        QSettings einstellungen(daten.filePath(u"q.conf"_s), QSettings::IniFormat);
        // Each start uses the same settings object and a check delay of 0, and ends the splash.
        // The returned Programm is destroyed when its block ends.
        const auto starten = [&](MeldungsProtokoll &meldungen) {
            auto p =
                std::make_unique<Programm>(m_ordner.path(), &meldungen, nullptr, &einstellungen);
            p->LernstandNachDemFensterOeffnen(pfad);
            p->SeitenPruefenNach(0);
            p->Starten();
            p->haupt()->Ereignis(&Trainer::Timer1_Timer);
            return p;
        };
        {
            // Whole: its size is kept, and a start that finds it no larger reads nothing.
            MeldungsProtokoll meldungen;
            auto p = starten(meldungen);
            // After a whole check, Lernstand/Geprueft holds the file's size in bytes.
            QTRY_COMPARE(einstellungen.value(u"Lernstand/Geprueft"_s).toLongLong(),
                         QFileInfo(pfad).size());
            QVERIFY(meldungen.hinweise.isEmpty());
        }
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Overwrites 4096 bytes in the middle with 0xff to damage a page, then appends 4096 zero
        // bytes so the file is larger than the recorded size, which makes the next start check it.
        bytes.replace(bytes.size() / 2, 4096, QByteArray(4096, '\xff'));
        bytes.append(QByteArray(4096, '\0')); // grown
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(bytes), bytes.size());
        f.close();
        {
            MeldungsProtokoll meldungen;
            auto p = starten(meldungen);
            // Damage found after settling sets the value to -1 and gives one hint, but the file is
            // not yet moved aside.
            QTRY_COMPARE(einstellungen.value(u"Lernstand/Geprueft"_s).toLongLong(), -1);
            QCOMPARE(meldungen.hinweise.size(), 1);
            QVERIFY2(meldungen.hinweise.constFirst().contains(u"beschädigt"_s),
                     qPrintable(meldungen.hinweise.constFirst()));
            QVERIFY(QDir(daten.path()).entryList({u"*.defekt-*"_s}).isEmpty());
        }
        // The third start reads the pages at once, moves the damaged file aside under a ".defekt-"
        // name, opens a fresh store, and records a positive size again.
        MeldungsProtokoll meldungen;
        auto p = starten(meldungen);
        QTRY_VERIFY(p->lernplan());
        QTRY_COMPARE(QDir(daten.path()).entryList({u"*.defekt-*"_s}).size(), 1);
        QTRY_VERIFY(einstellungen.value(u"Lernstand/Geprueft"_s).toLongLong() > 0);
    }

    void infoOhneHilfedatei()
    {
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        // Restricts the help search to the temporary folder, which holds no help file in this
        // test.
        p.setzeHilfeOrte({m_ordner.path()});
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        QTest::mouseClick(p.haupt()->findChild<QPushButton *>(u"Help"_s), Qt::LeftButton);
        QCOMPARE(meldungen.hinweise,
                 QStringList{u"Die Hilfedatei „Quelvarn.hlp“ wurde nicht gefunden."_s});
        QVERIFY(!p.hilfe() || !p.hilfe()->isVisible());
        QVERIFY(p.haupt()->isVisible());
        QCOMPARE(p.trainer().Zustand().CommonDialog1.HelpCommand, 3);
    }

    void infoMitHilfedatei()
    {
        // The help file is copied from the sources and removed right after the click. The open
        // help window has already read it, and later tests do not find a leftover copy.
        QVERIFY(QFile::copy(QStringLiteral(QUELVARN_QUELLEN "/app/Quelvarn.hlp"),
                            m_ordner.filePath(u"Quelvarn.hlp"_s)));
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        QTest::mouseClick(p.haupt()->findChild<QPushButton *>(u"Help"_s), Qt::LeftButton);
        QFile::remove(m_ordner.filePath(u"Quelvarn.hlp"_s));
        QVERIFY(meldungen.hinweise.isEmpty());
        QVERIFY(p.hilfe() && p.hilfe()->isVisible());
        const QStringList index = p.hilfe()->Index();
        for (const QString &thema : {u"Neu"_s, u"Laden"_s, u"Speichern"_s, u"Eingabe"_s,
                                     u"Abfrage"_s, u"Lernen"_s, u"Richtung"_s, u"Punktzahl"_s,
                                     u"Grenzen"_s, u"Dateiformat"_s, u"Andere Vokabeltrainer"_s})
            QVERIFY2(index.contains(thema), qPrintable(thema));
        // The first topic is selected when the window opens.
        QCOMPARE(p.hilfe()->GewaehltesThema(), 0);
        QVERIFY(p.hilfe()->AngezeigterText().contains(u"Vokabeltrainer"_s));
    }

    void hilfeSchliessen_data()
    {
        QTest::addColumn<QKeySequence>("taste");
        QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Strg+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
    void hilfeSchliessen()
    {
        QFETCH(QKeySequence, taste);
        QVERIFY(QFile::copy(QStringLiteral(QUELVARN_QUELLEN "/app/Quelvarn.hlp"),
                            m_ordner.filePath(u"Quelvarn.hlp"_s)));
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        p.setzeHilfeOrte({m_ordner.path()});
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        QTest::mouseClick(p.haupt()->findChild<QPushButton *>(u"Help"_s), Qt::LeftButton);
        QFile::remove(m_ordner.filePath(u"Quelvarn.hlp"_s));
        QVERIFY(p.hilfe() && p.hilfe()->isVisible());
        // Waits until the help window is active so that the key events reach it.
        QVERIFY(QTest::qWaitForWindowActive(p.hilfe()));
        // From the topic text, where the focus usually is while reading.
        auto *thema = p.hilfe()->findChild<QWidget *>(u"Thema"_s);
        thema->setFocus();
        QTest::keySequence(thema, taste);
        QVERIFY(!p.hilfe()->isVisible());
        QVERIFY(p.haupt()->isVisible());
    }

    void hilfeThemen()
    {
        // Text before the first heading becomes a topic titled "Einleitung". Each "#" or "##"
        // heading starts a new topic, which gives 3 topics, and carriage returns are stripped from
        // the text.
        const auto themen =
            HilfeFenster::ThemenAus(u"Vorwort\n# Eins\nText *eins*\n\n## Zwei\r\nText zwei\n"_s);
        QCOMPARE(themen.size(), 3);
        QCOMPARE(themen.at(0).titel, u"Einleitung"_s);
        QCOMPARE(themen.at(1).titel, u"Eins"_s);
        QVERIFY(themen.at(1).text.contains(u"Text *eins*"_s));
        QCOMPARE(themen.at(2).titel, u"Zwei"_s);
        QVERIFY(!themen.at(2).text.contains(u'\r'));
    }

    void beendenFragtNicht()
    {
        MeldungsProtokoll meldungen;
        Programm p(m_ordner.path(), &meldungen);
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        // Switches to input mode before quitting. Clicking Beenden then hides the window without
        // recording a question.
        p.haupt()->Ereignis(&Trainer::Eingeben_Click);
        QTest::mouseClick(p.haupt()->findChild<QPushButton *>(u"Beenden"_s), Qt::LeftButton);
        QVERIFY(!p.haupt()->isVisible());
        QVERIFY(meldungen.fragen.isEmpty());
    }

    void hinweisBox()
    {
        // A hint box without a title gets the program's title, no icon and a single OK button.
        const auto box = MeldungsBoxen::HinweisBox(u"Dateifehler!"_s, nullptr);
        QCOMPARE(box->windowTitle(), u"Quelvarn"_s);
        QCOMPARE(box->text(), u"Dateifehler!"_s);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(knopfTexte(*box), QStringList{u"OK"_s});
    }

    void frageBox()
    {
        const auto box =
            MeldungsBoxen::FrageBox(u"Möchten Sie fortfahren ?"_s, u"Titel"_s, nullptr);
        QCOMPARE(box->windowTitle(), u"Titel"_s);
        QCOMPARE(box->text(), u"Möchten Sie fortfahren ?"_s);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(knopfTexte(*box), (QStringList{u"Ja"_s, u"Nein"_s}));
        // Nein is the default button, so pressing Enter answers no.
        QCOMPARE(box->defaultButton()->text(), u"Nein"_s);
    }

    // A title longer than the screen is wide widens the box to the screen, no further.
    void boxHoechstensSchirmbreit()
    {
        // The title is 9 + 19 × 40 = 769 characters long, far wider than any screen.
        const QString titel = u"ACHTUNG: "_s + QString(u"sehr lange Warnung "_s).repeated(40);
        auto box = MeldungsBoxen::FrageBox(u"Möchten Sie fortfahren ?"_s, titel, nullptr);
        box->show();
        const int schirm = box->screen()->availableGeometry().width();
        QCOMPARE(box->width(), schirm);
        box->close();

        auto kurz = MeldungsBoxen::FrageBox(u"Möchten Sie fortfahren ?"_s, u"Kurz"_s, nullptr);
        kurz->show();
        // A short title leaves the box narrower than half the screen.
        QVERIFY(kurz->width() < schirm / 2);
    }

    void echteBoxenAntworten_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << u"Ja"_s << true;
        QTest::newRow("Nein") << u"Nein"_s << false;
    }
    void echteBoxenAntworten()
    {
        QFETCH(QString, knopf);
        QFETCH(bool, ja);
        MeldungsBoxen boxen;
        int vorher = 0;
        // The callback set with setzeVorAnzeige must run exactly once, before the real box shows.
        boxen.setzeVorAnzeige([&] { ++vorher; });
        QString titel;
        naechsteBoxBeantworten(knopf, [&](QMessageBox *b) { titel = b->windowTitle(); });
        QCOMPARE(boxen.FrageJaNein(u"Frage"_s, u"Achtung"_s) == Meldungsdienst::Antwort::Ja, ja);
        QCOMPARE(titel, u"Achtung"_s);
        QCOMPARE(vorher, 1);
    }

    // The help window opens wholly within the screen's available area, over a main
    // window wherever it is.
    void hilfeImSchirm_data()
    {
        QTest::addColumn<QPoint>("ort");
        QTest::newRow("oben links") << QPoint(0, 0);
        // Moving the main window away from the origin tests that the help window's placement is
        // kept inside the available area.
        QTest::newRow("unten rechts") << QPoint(700, 500);
    }
    void hilfeImSchirm()
    {
        QFETCH(QPoint, ort);
        QVERIFY(QFile::copy(QStringLiteral(QUELVARN_QUELLEN "/app/Quelvarn.hlp"),
                            m_ordner.filePath(u"Quelvarn.hlp"_s)));
        Programm p(m_ordner.path());
        p.setzeHilfeOrte({m_ordner.path()});
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        p.haupt()->move(ort);
        p.haupt()->Ereignis(&Trainer::Help_Click);
        QFile::remove(m_ordner.filePath(u"Quelvarn.hlp"_s));
        QVERIFY(p.hilfe() && p.hilfe()->isVisible());
        const QRect frei = p.hilfe()->screen()->availableGeometry();
        QVERIFY2(frei.contains(p.hilfe()->geometry()),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(p.hilfe()->x())
                                .arg(p.hilfe()->y())
                                .arg(p.hilfe()->width())
                                .arg(p.hilfe()->height())));
    }

    // The box shows over a window that already shows what the handler changed so far.
    void boxUeberAktuellemFenster()
    {
        // Creates an empty file so that it appears in the file list after Laden. It is selected,
        // then deleted before Datei is clicked, so the load fails with a file error.
        QFile datei(m_ordner.filePath(u"weg.txt"_s));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        Programm p(m_ordner.path());
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        QTest::mouseClick(p.haupt()->findChild<QPushButton *>(u"Laden"_s), Qt::LeftButton);
        auto &z = p.trainer().Zustand();
        // Selects the file by its index in the list that Laden filled, and ModellAnzeigen pushes
        // that selection into the widgets before File1_Click reads it.
        z.File1.ListIndex = int(z.File1.Eintraege.indexOf(u"weg.txt"_s));
        p.haupt()->ModellAnzeigen();
        p.haupt()->Ereignis(&Trainer::File1_Click);
        QVERIFY(QFile::remove(m_ordner.filePath(u"weg.txt"_s)));

        bool ladeFrameSichtbar = true;
        QString text;
        // The checks run while the error box is open. The load frame must already be hidden,
        // showing that the window was updated before the box ran.
        naechsteBoxBeantworten(u"OK"_s, [&](QMessageBox *b) {
            text = b->text();
            ladeFrameSichtbar = p.haupt()->findChild<QWidget *>(u"LadeFrame"_s)->isVisible();
        });
        QTest::mouseClick(p.haupt()->findChild<QPushButton *>(u"Datei"_s), Qt::LeftButton);
        // Both lines of the message are in the real box.
        QCOMPARE(text,
                 u"Dateifehler!\nDie Datei „weg.txt“ ist im Ordner „%1“ nicht vorhanden."_s.arg(
                     QDir::toNativeSeparators(m_ordner.path())));
        QVERIFY(!ladeFrameSichtbar);
    }

private:
    // Temporary folder shared by all test functions, made current before each by init and deleted
    // when the test object is destroyed.
    QTemporaryDir m_ordner;
};

// QTEST_MAIN creates the QApplication and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProgramm)
#include "tst_programm.moc"
