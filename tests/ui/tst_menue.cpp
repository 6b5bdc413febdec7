// The menu bar: each entry runs what its button runs, is enabled exactly while that can
// act, and the file dialog's entries load and save in any folder by the panel's rules.
#include "fenstertreiber.h"
#include "ui/bausteine/dateidialog.h"
#include "ui/befehle.h"
#include "ui/wortlistenfenster.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The entries of the menu bar by their text without mnemonic, "Datei/Neu".
QHash<QString, QAction *> eintraege(const QMenuBar *leiste)
{
    QHash<QString, QAction *> alle;
    for (QAction *menue : leiste->actions())
        for (QAction *a : menue->menu()->actions())
            if (!a->isSeparator())
                alle.insert(QString(menue->text() + u'/' + a->text()).remove(u'&'), a);
    return alle;
}

// Answers the next file dialog with `datei` (and the filter), from the event loop that
// the dialog runs.
void naechsterDialog(const QString &datei, const QString &filter = {})
{
    QTimer::singleShot(0, [datei, filter] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        dialog->selectFile(datei);
        // QDialog makes it public; the file dialog checks the name as on a click on OK.
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace

class TestMenue : public QObject
{
    Q_OBJECT

private slots:
    // The menus, their entries and keys, as one table gives them.
    void menues()
    {
        Fenstertreiber a;
        QStringList menues;
        for (QAction *m : a.fenster.Menueleiste()->actions())
            menues << m->text();
        QCOMPARE(menues, (QStringList{u"&Datei"_s, u"&Vokabeln"_s, u"&Abfrage"_s, u"&Hilfe"_s}));
        const auto alle = eintraege(a.fenster.Menueleiste());
        const std::pair<const char *, const char *> erwartet[] = {
            {"Datei/Neu", "Ctrl+N"},
            {"Datei/Laden", "Ctrl+O"},
            {"Datei/Speichern", "Ctrl+S"},
            {"Datei/Öffnen…", "Ctrl+Shift+O"},
            {"Datei/Speichern unter…", "Ctrl+Shift+S"},
            {"Datei/Beenden", "Ctrl+Q"},
            {"Vokabeln/Rückgängig", "Ctrl+Z"},
            {"Vokabeln/Wiederherstellen", "Ctrl+Shift+Z"},
            {"Vokabeln/Eingabe", "Ctrl+I"},
            {"Vokabeln/Wortliste", "Ctrl+T"},
            {"Vokabeln/Löschen", "Ctrl+Shift+Del"},
            {"Abfrage/Abfrage", "Ctrl+F"},
            {"Abfrage/Lernen", "Ctrl+L"},
            {"Abfrage/Prüfen", "Ctrl+P"},
            {"Abfrage/Auflösen", "Ctrl+R"},
            {"Abfrage/Fehler wiederholen", "Ctrl+Shift+F"},
            {"Abfrage/Fällige Paare", "Ctrl+Shift+L"},
            {"Abfrage/Lernstand…", "Ctrl+Shift+G"},
            {"Abfrage/Lernplan…", ""},
            {"Abfrage/Lernverlauf exportieren…", ""},
            {"Abfrage/Sprache 1 gegeben", "Ctrl+1"},
            {"Abfrage/Sprache 2 gegeben", "Ctrl+2"},
            {"Abfrage/Groß- und Kleinschreibung beachten", ""},
            {"Abfrage/Leerzeichen beachten", ""},
            {"Abfrage/Lösung nach falscher Antwort zeigen", ""},
            {"Abfrage/Durchgang", "Ctrl+D"},
            {"Abfrage/Karteikarten", ""},
            {"Abfrage/Auswahlfragen", ""},
            {"Abfrage/Vorlesen", "F5"},
            {"Abfrage/Fragen vorlesen", ""},
            {"Abfrage/Sprachausgabe…", ""},
            {"Hilfe/Inhalt", "F1"},
            {"Hilfe/Über Quelvarn", ""},
        };
        for (const auto &[name, taste] : erwartet) {
            QAction *eintrag = alle.value(QString::fromUtf8(name));
            QVERIFY2(eintrag, name);
            QCOMPARE(eintrag->shortcut(), QKeySequence::fromString(QString::fromLatin1(taste)));
        }
        QCOMPARE(alle.size(), qsizetype(std::size(erwartet)));
    }

    // An entry does what a click on its button does, with the same guards and messages.
    void eintragWieKnopf_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<bool>("geladen");
        QTest::addColumn<QString>("pruefung");
        QTest::newRow("Abfrage ohne Vokabeln") << u"Abfrage/Abfrage"_s << false
                                               << u"Hinweis=Es sind leider noch keine Vokabeln "
                                                  u"vorhanden!"_s;
        QTest::newRow("Eingabe ohne Sprachen")
            << u"Vokabeln/Eingabe"_s << false
            << u"Hinweis=Bitte klicken Sie erst auf \"Neu\" und geben Sie die Namen der "
               u"Sprachen ein."_s;
        QTest::newRow("Lernen mit drei Paaren") << u"Abfrage/Lernen"_s << true << u"Text1=Haus"_s;
        QTest::newRow("Abfrage") << u"Abfrage/Abfrage"_s << true << u"Text1=Haus"_s;
        QTest::newRow("Laden") << u"Datei/Laden"_s << false << u"sichtbar=LadeFrame"_s;
        QTest::newRow("Speichern") << u"Datei/Speichern"_s << true << u"sichtbar=NamenFrame"_s;
        QTest::newRow("Neu fragt") << u"Datei/Neu"_s << false
                                   << u"Frage=ACHTUNG: Alle Daten gehen hierbei verloren, wenn "
                                      u"Sie nicht vorher gespeichert haben! | Möchten Sie "
                                      u"fortfahren ?"_s;
        QTest::newRow("Richtung") << u"Abfrage/Englisch gegeben"_s << true << u"Option2=ja"_s;
        QTest::newRow("Prüfen ohne Antwort")
            << u"Abfrage/Prüfen"_s << true << u"Hinweis=Bitte geben Sie eine Lösung ein!"_s;
        QTest::newRow("Auflösen") << u"Abfrage/Auflösen"_s << true << u"Text2=house"_s;
        QTest::newRow("Löschen beim Lernen") << u"Vokabeln/Löschen"_s << true << u"Paare=2"_s;
        QTest::newRow("Beenden") << u"Datei/Beenden"_s << false << u"unsichtbar=Form1"_s;
        QTest::newRow("Inhalt") << u"Hilfe/Inhalt"_s << false
                                << u"Hinweis=Die Hilfedatei „Quelvarn.hlp“ wurde nicht "
                                   u"gefunden."_s;
    }
    void eintragWieKnopf()
    {
        QFETCH(QString, eintrag);
        QFETCH(bool, geladen);
        QFETCH(QString, pruefung);
        Fenstertreiber a;
        if (geladen)
            a.laden(u"drei.txt"_s);
        // What the entry needs on screen: a question, or a pair to learn.
        if (eintrag == u"Abfrage/Prüfen"_s || eintrag == u"Abfrage/Auflösen"_s)
            a.klick(u"Abfragen"_s);
        if (eintrag == u"Vokabeln/Löschen"_s)
            a.klick(u"Automatik"_s);
        QAction *aktion = eintraege(a.fenster.Menueleiste()).value(eintrag);
        QVERIFY(aktion);
        QVERIFY(aktion->isEnabled());
        aktion->trigger();
        const QString was = pruefung.section(u'=', 0, 0);
        const QString wert = pruefung.section(u'=', 1);
        if (was == u"Hinweis"_s)
            QCOMPARE(a.meldungen.hinweise, QStringList{wert});
        else if (was == u"Frage"_s)
            QCOMPARE(a.meldungen.fragen, QStringList{wert});
        else if (was == u"Text1"_s)
            QCOMPARE(a.text(u"Text1"_s), wert);
        else if (was == u"sichtbar"_s)
            QVERIFY(a.w(wert)->isVisible());
        else if (was == u"Option2"_s)
            QVERIFY(a.trainer.Zustand().Option2.Value);
        else if (was == u"Text2"_s)
            QCOMPARE(a.text(u"Text2"_s), wert);
        else if (was == u"Paare"_s)
            QCOMPARE(int(a.trainer.Tabelle().PaarAnzahl()), wert.toInt());
        else if (was == u"unsichtbar"_s)
            QVERIFY(!a.fenster.isVisible());
        else
            QFAIL("unknown check");
    }

    // "Über Quelvarn" names the program and its version.
    void ueber()
    {
        Fenstertreiber a;
        QString text;
        QTimer::singleShot(0, [&text] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            box->accept();
        });
        eintraege(a.fenster.Menueleiste()).value(u"Hilfe/Über Quelvarn"_s)->trigger();
        QVERIFY2(text.startsWith(u"Quelvarn"_s), qPrintable(text));
    }

    // F10 opens the menu bar's first menu, as elsewhere on the desktop.
    void f10OeffnetDieMenueleiste()
    {
        Fenstertreiber a;
        QVERIFY(a.aktiv);
        QMenuBar *leiste = a.fenster.Menueleiste();
        QVERIFY(!leiste->activeAction());
        a.taste(u"F10"_s);
        QTRY_VERIFY(leiste->activeAction());
        QCOMPARE(leiste->activeAction()->text(), u"&Datei"_s);
        QTRY_VERIFY(leiste->activeAction()->menu()->isVisible());
        leiste->activeAction()->menu()->close();
    }

    // An entry is enabled exactly while its button is on screen and enabled and its click
    // would change anything; its key then passes on to the control with the focus.
    void eintraegeFolgenDenBefehlen()
    {
        Fenstertreiber a;
        const auto alle = eintraege(a.fenster.Menueleiste());
        const auto an = [&](const char *name) {
            return alle.value(QString::fromUtf8(name))->isEnabled();
        };
        QVERIFY(!an("Abfrage/Prüfen"));
        QVERIFY(!an("Abfrage/Auflösen"));
        QVERIFY(an("Abfrage/Sprache 1 gegeben"));
        a.laden(u"drei.txt"_s);
        // "Löschen" only with a pair to learn on screen.
        QVERIFY(!an("Vokabeln/Löschen"));
        a.klick(u"Automatik"_s);
        QVERIFY(an("Vokabeln/Löschen"));
        a.klick(u"Abfragen"_s);
        QVERIFY(!an("Vokabeln/Löschen"));
        QVERIFY(an("Abfrage/Prüfen"));
        QVERIFY(an("Abfrage/Auflösen"));
        // "Auflösen" only with a question open.
        a.klick(u"Command1"_s);
        QVERIFY(!an("Abfrage/Prüfen"));
        QVERIFY(!an("Abfrage/Auflösen"));
        a.klick(u"Abfragen"_s);
        QVERIFY(an("Abfrage/Auflösen"));
        // The file panel covers the direction and the score panel, and the pair learnt.
        a.klick(u"Automatik"_s);
        QVERIFY(an("Vokabeln/Löschen"));
        a.klick(u"Laden"_s);
        QVERIFY(!an("Abfrage/Sprache 1 gegeben"));
        QVERIFY(!an("Abfrage/Auflösen"));
        QVERIFY(!an("Vokabeln/Löschen"));
        for (const char *immer : {"Datei/Neu", "Datei/Öffnen…", "Datei/Speichern unter…",
                                  "Datei/Beenden", "Hilfe/Über Quelvarn"})
            QVERIFY2(an(immer), immer);
    }

    // The directions are named after the languages, and the selected one is checked.
    void richtungenNachDenSprachen()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        const auto alle = eintraege(a.fenster.Menueleiste());
        QAction *eins = alle.value(u"Abfrage/Deutsch gegeben"_s);
        QAction *zwei = alle.value(u"Abfrage/Englisch gegeben"_s);
        QVERIFY(eins && zwei);
        QVERIFY(eins->isChecked() && !zwei->isChecked());
        a.taste(u"Ctrl+2"_s);
        QVERIFY(!eins->isChecked() && zwei->isChecked());
    }

    // "Wortliste" and its key open one list, shown beside the main window.
    void wortlisteOeffnen()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        QVERIFY(!a.fenster.Wortliste());
        a.taste(u"Ctrl+T"_s);
        auto *liste = a.fenster.Wortliste();
        QVERIFY(liste);
        QVERIFY(liste->isVisible());
        eintraege(a.fenster.Menueleiste()).value(u"Vokabeln/Wortliste"_s)->trigger();
        QCOMPARE(a.fenster.Wortliste(), liste);
        QCOMPARE(a.fenster.findChildren<Wortlistenfenster *>().size(), 1);
    }

    // "Fehler wiederholen" from the menu and by its key: its text counts the pairs left,
    // it is checked while the mode is on, and it can be chosen once there are pairs.
    void fehlerWiederholen()
    {
        Fenstertreiber a;
        QAction *eintrag = a.fenster.Befehlstabelle()->Eintrag(&Trainer::FehlerWiederholen_Click);
        QVERIFY(eintrag);
        QVERIFY(eintrag->isCheckable());
        QCOMPARE(eintrag->text(), u"&Fehler wiederholen"_s);
        QVERIFY(!eintrag->isEnabled());
        a.laden(u"drei.txt"_s);
        QVERIFY(eintrag->isEnabled());

        // No mistakes: the message, and the entry stays unchecked.
        eintrag->trigger();
        QCOMPARE(a.meldungen.hinweise,
                 QStringList{u"Es gibt noch keine Fehler zum Wiederholen."_s});
        QVERIFY(!eintrag->isChecked());

        // Haus answered wrong, Baum revealed.
        a.klick(u"Abfragen"_s);
        a.schritte({u"tippe=home"_s, u"Return"_s});
        a.klick(u"Abfragen"_s);
        QCOMPARE(a.text(u"Text1"_s), u"Baum"_s);
        a.klick(u"Command1"_s);
        QCOMPARE(eintrag->text(), u"&Fehler wiederholen (2)"_s);
        QVERIFY(!eintrag->isChecked());

        // By its key, from anywhere in the window.
        a.taste(u"Ctrl+Shift+F"_s);
        QVERIFY(eintrag->isChecked());
        QCOMPARE(a.meldungen.hinweise.size(), 1);

        // "Abfrage" by button and by key asks those two only: of all three the source's 0.9
        // would give Hund; of the two mistakes it gives Baum, asked just before, so the
        // next number is drawn and gives Haus.
        a.zufall.setzen({0.9f, 0.0f});
        a.klick(u"Abfragen"_s);
        QCOMPARE(a.text(u"Text1"_s), u"Haus"_s);
        a.schritte({u"tippe=house"_s, u"Return"_s});
        QCOMPARE(eintrag->text(), u"&Fehler wiederholen (1)"_s);
        a.taste(u"Ctrl+F"_s);
        QCOMPARE(a.text(u"Text1"_s), u"Baum"_s);
        a.schritte({u"tippe=tree"_s, u"Return"_s});
        QCOMPARE(a.meldungen.hinweise.last(), u"Alle Fehler sind wiederholt."_s);
        QCOMPARE(eintrag->text(), u"&Fehler wiederholen"_s);
        QVERIFY(!eintrag->isChecked());
        a.zufall.setzen({0.9f});
        a.klick(u"Abfragen"_s);
        QCOMPARE(a.text(u"Text1"_s), u"Hund"_s);

        // Chosen again, the mode goes off; the mistakes stay.
        a.klick(u"Command1"_s);
        eintrag->trigger();
        QVERIFY(eintrag->isChecked());
        eintrag->trigger();
        QVERIFY(!eintrag->isChecked());
        QCOMPARE(eintrag->text(), u"&Fehler wiederholen (1)"_s);
    }

    // The two rules: checked by default, unchecked by a choice, and then the score panel
    // says so in its tooltip and to the screen reader.
    void regelnDesVergleichs()
    {
        Fenstertreiber a;
        auto *befehle = a.fenster.Befehlstabelle();
        QAction *schreibung = befehle->Eintrag(&Trainer::Schreibung_Click);
        QAction *leerzeichen = befehle->Eintrag(&Trainer::Leerzeichen_Click);
        QVERIFY(schreibung && leerzeichen);
        QVERIFY(schreibung->isCheckable() && leerzeichen->isCheckable());
        QVERIFY(schreibung->isChecked() && leerzeichen->isChecked());
        QVERIFY(schreibung->isEnabled() && leerzeichen->isEnabled());
        QWidget *wertung = a.w(u"WertungsFrame"_s);
        QCOMPARE(wertung->toolTip(), QString());
        QCOMPARE(wertung->accessibleDescription(), QString());

        schreibung->trigger();
        QVERIFY(!schreibung->isChecked());
        QVERIFY(leerzeichen->isChecked());
        QCOMPARE(wertung->toolTip(),
                 u"Nachsichtige Prüfung: Groß- und Kleinschreibung zählt nicht."_s);
        QCOMPARE(wertung->accessibleDescription(), wertung->toolTip());

        // The verdict follows: HOUSE for house is right now.
        a.laden(u"drei.txt"_s);
        a.klick(u"Abfragen"_s);
        a.schritte({u"tippe=HOUSE"_s, u"Return"_s});
        QCOMPARE(a.trainer.Zustand().Richtig.Caption, u"1"_s);

        schreibung->trigger();
        QVERIFY(schreibung->isChecked());
        QCOMPARE(wertung->toolTip(), QString());
        QCOMPARE(wertung->accessibleDescription(), QString());
    }

    // The rules outlast the window: a second program over the same settings starts with
    // what the first was left with; without settings, with the defaults.
    void regelnUeberstehenNeustart()
    {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"quelvarn.conf"_s);
        const auto starten = [&ordner](QSettings *einstellungen) {
            auto p = std::make_unique<Programm>(ordner.path(), nullptr, nullptr, einstellungen);
            p->Starten();
            p->haupt()->Ereignis(&Trainer::Timer1_Timer);
            return p;
        };
        {
            QSettings einstellungen(datei, QSettings::IniFormat);
            auto erster = starten(&einstellungen);
            QAction *leerzeichen =
                erster->haupt()->Befehlstabelle()->Eintrag(&Trainer::Leerzeichen_Click);
            QVERIFY(leerzeichen->isChecked());
            leerzeichen->trigger();
            QVERIFY(!leerzeichen->isChecked());
        }
        {
            QSettings einstellungen(datei, QSettings::IniFormat);
            auto zweiter = starten(&einstellungen);
            auto *befehle = zweiter->haupt()->Befehlstabelle();
            QVERIFY(!befehle->Eintrag(&Trainer::Leerzeichen_Click)->isChecked());
            QVERIFY(befehle->Eintrag(&Trainer::Schreibung_Click)->isChecked());
            QVERIFY(!zweiter->trainer().Zustand().Leerzeichen.Checked);
            QVERIFY(
                !zweiter->haupt()->findChild<QWidget *>(u"WertungsFrame"_s)->toolTip().isEmpty());
            // Turned on again, it is kept on.
            befehle->Eintrag(&Trainer::Leerzeichen_Click)->trigger();
        }
        QSettings danach(datei, QSettings::IniFormat);
        QCOMPARE(danach.value(u"Abfrage/LeerzeichenBeachten"_s).toBool(), true);
        QVERIFY(danach.contains(u"Abfrage/LeerzeichenBeachten"_s));
        // The file holds nothing but the two rules.
        for (const QString &schluessel : danach.allKeys())
            QVERIFY2(schluessel.startsWith(u"Abfrage/"_s), qPrintable(schluessel));

        auto ohne = starten(nullptr);
        QVERIFY(ohne->trainer().Zustand().Leerzeichen.Checked);
        QVERIFY(ohne->trainer().Zustand().Schreibung.Checked);
    }

    // The manual's key table is the command table's.
    void handbuchNenntJedeTaste()
    {
        QFile datei(QStringLiteral(QUELVARN_QUELLEN "/app/Quelvarn.hlp"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(datei.readAll());
        const QString tastatur = text.section(u"## Tastatur"_s, 1).section(u"\n## "_s, 0, 0);
        QStringList imHandbuch;
        static const QRegularExpression zeile(u"^\\| ([^|]+?) \\| ([^|]+?) \\|$"_s,
                                              QRegularExpression::MultilineOption);
        for (auto it = zeile.globalMatch(tastatur); it.hasNext();) {
            const auto treffer = it.next();
            if (treffer.captured(1) != u"Taste"_s && !treffer.captured(1).startsWith(u'-'))
                imHandbuch << treffer.captured(1);
        }
        QStringList inDerTabelle;
        for (const auto &b : Befehle::Tabelle())
            if (!b.taste.isEmpty() && !inDerTabelle.contains(Befehle::TastenText(b.taste)))
                inDerTabelle << Befehle::TastenText(b.taste);
        for (const QString &taste : std::as_const(inDerTabelle))
            QVERIFY2(imHandbuch.contains(taste), qPrintable(taste));
        for (const QString &taste : std::as_const(imHandbuch))
            if (taste.startsWith(u"Strg+"_s) || taste.startsWith(u'F'))
                QVERIFY2(inDerTabelle.contains(taste), qPrintable(taste));
    }

    void filterendung_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("ergebnis");
        const QStringList f = Dateidialog::Filter();
        QTest::newRow("alle Vokabeldateien") << u"/a/neu"_s << f.at(0) << u"/a/neu.txt"_s;
        QTest::newRow("CSV") << u"/a/neu"_s << f.at(2) << u"/a/neu.csv"_s;
        QTest::newRow("KVTML") << u"/a/neu"_s << f.at(4) << u"/a/neu.kvtml"_s;
        QTest::newRow("mit Endung") << u"/a/neu.tsv"_s << f.at(2) << u"/a/neu.tsv"_s;
        QTest::newRow("alle Dateien") << u"/a/neu"_s << f.at(5) << u"/a/neu"_s;
    }
    void filterendung()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, ergebnis);
        QCOMPARE(Dateidialog::MitEndungDesFilters(name, filter), ergebnis);
    }

    // "Öffnen…" and "Speichern unter…" through the real dialog, in another folder, by
    // the panel's rules: the unsaved question, the replace question, the messages.
    void dateienInJedemOrdner()
    {
        Fenstertreiber a(Fenstertreiber::Boxen::Aufgezeichnet);
        QTemporaryDir anderer;
        const QString csv = anderer.filePath(u"liste.csv"_s);
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#columns:Deutsch,Latein\nHaus,domus\nKatze,feles\n");
        }
        const auto alle = eintraege(a.fenster.Menueleiste());
        // Loaded through the dialog, as through the panel.
        naechsterDialog(csv);
        alle.value(u"Datei/Öffnen…"_s)->trigger();
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 2);
        QCOMPARE(a.w<QLabel>(u"Sprache2"_s)->text(), u"Latein"_s);

        // Saved under a new name: the filter gives the extension, no question.
        naechsterDialog(anderer.filePath(u"kopie"_s), Dateidialog::Filter().at(3));
        alle.value(u"Datei/Speichern unter…"_s)->trigger();
        QVERIFY(QFile::exists(anderer.filePath(u"kopie.tsv"_s)));
        QVERIFY(a.meldungen.fragen.isEmpty());
        QVERIFY(!a.w(u"LadeFrame"_s)->isVisible());

        // Over another program's file: asked, "Nein" writes nothing.
        const QByteArray vorher = [&] {
            QFile f(csv);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        naechsterDialog(csv);
        alle.value(u"Datei/Speichern unter…"_s)->trigger();
        QCOMPARE(a.meldungen.fragen.size(), 1);
        QVERIFY(a.meldungen.fragen.first().contains(u"„liste.csv“ ist schon vorhanden"_s));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vorher);

        // A folder that has gone: the message names it.
        naechsterDialog(anderer.filePath(u"weg/neu.txt"_s));
        alle.value(u"Datei/Speichern unter…"_s)->trigger();
        QCOMPARE(a.meldungen.hinweise.size(), 1);
        QVERIFY(a.meldungen.hinweise.first().startsWith(u"Dateifehler!\nDer Ordner"_s));

        // The dialog starts in the folder of the file in hand.
        QString ordner;
        QTimer::singleShot(0, [&ordner] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            ordner = dialog->directory().absolutePath();
            dialog->reject();
        });
        alle.value(u"Datei/Öffnen…"_s)->trigger();
        QCOMPARE(ordner, QDir(anderer.path()).absolutePath());
    }

    // A file named when the program starts is loaded after the splash; one that fails
    // shows its message, and the program starts empty.
    void dateiVonDerBefehlszeile_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("paare");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("geladen") << u"drei.txt"_s << 3 << QString();
        QTest::newRow("fehlt") << u"fehlt.txt"_s << 0
                               << u"Dateifehler!\nDie Datei „fehlt.txt“ ist im Ordner „%1“ nicht "
                                  u"vorhanden."_s;
    }
    void dateiVonDerBefehlszeile()
    {
        QFETCH(QString, datei);
        QFETCH(int, paare);
        QFETCH(QString, meldung);
        QTemporaryDir ordner;
        QFile f(ordner.filePath(u"drei.txt"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n");
        f.close();
        MeldungsProtokoll meldungen;
        Programm programm(ordner.path(), &meldungen);
        programm.NachDemStartLaden(ordner.filePath(datei));
        programm.Starten();
        QCOMPARE(programm.trainer().Tabelle().PaarAnzahl(), 0);
        programm.haupt()->Ereignis(&Trainer::Timer1_Timer);
        QTRY_COMPARE(programm.trainer().Tabelle().PaarAnzahl(), paare);
        QTRY_COMPARE(meldungen.hinweise.size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty())
            QCOMPARE(meldungen.hinweise.first(),
                     meldung.arg(QDir::toNativeSeparators(ordner.path())));
    }
};

QTEST_MAIN(TestMenue)
#include "tst_menue.moc"
