#include "fenstertreiber.h"
#include "ui/bausteine/kontrast.h"
#include "ui/befehle.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// Counts every mouse event the application sees.
class Mauszaehler : public QObject
{
public:
    Mauszaehler() { qApp->installEventFilter(this); }
    ~Mauszaehler() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            ++anzahl;
            break;
        default:
            break;
        }
        return false;
    }
    int anzahl = 0;
};

QString caption(Fenstertreiber &t, const QString &name)
{
    return t.w<QLabel>(name)->text();
}

} // namespace

class TestTastatur : public QObject
{
    Q_OBJECT

private slots:
    // Ten quiz turns, right and wrong mixed, with key presses only.
    void zehnRundenNurMitTasten()
    {
        QList<float> zufall;
        for (int i = 0; i < 10; ++i)
            zufall << (float(i) + 0.5f) / 10.0f; // rows 1 to 10 in turn
        Fenstertreiber t(zufall);
        QVERIFY(t.aktiv);
        Mauszaehler maus;

        t.taste(u"Ctrl+O"_s);
        QCOMPARE(t.fokusName(), u"File1"_s);
        t.tippen(u"z"_s); // the list's own search: zehn.txt
        QCOMPARE(t.w<QListWidget>(u"File1"_s)->currentItem()->text(), u"zehn.txt"_s);
        t.taste(u"Return"_s);
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 10);
        t.taste(u"Ctrl+F"_s);

        const QList<bool> richtig{true, true, false, true, false, true, true, true, false, true};
        int r = 0, f = 0;
        for (int runde = 0; runde < richtig.size(); ++runde) {
            QCOMPARE(t.fokusName(), u"Text2"_s);
            const QString gegeben = t.text(u"Text1"_s);
            QVERIFY2(gegeben.startsWith(u"Wort"_s), qPrintable(gegeben));
            if (richtig.at(runde)) {
                t.tippen(u"word"_s + gegeben.mid(4));
                t.taste(u"Return"_s); // checks
                ++r;
                QCOMPARE(t.text(u"Text1"_s), QString());
                t.taste(u"Return"_s); // asks the next pair
            } else {
                t.tippen(u"falsch"_s);
                t.taste(u"Return"_s);
                ++f;
                QCOMPARE(t.text(u"Text1"_s), gegeben);
                t.taste(u"Ctrl+F"_s); // the next pair
            }
            QCOMPARE(caption(t, u"Richtig"_s), QString::number(r));
            QCOMPARE(caption(t, u"Falsch"_s), QString::number(f));
        }
        QCOMPARE(caption(t, u"Prozent"_s), u"70"_s);
        QCOMPARE(maus.anzahl, 0);
        QVERIFY(t.meldungen.hinweise.isEmpty());
    }

    // In the names panel Tab goes round its own four controls, both ways.
    void tabImNamensfeld()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        t.taste(u"Ctrl+N"_s);
        QStringList vor, zurueck;
        for (int i = 0; i < 4; ++i) {
            t.taste(u"Tab"_s);
            vor << t.fokusName();
        }
        for (int i = 0; i < 4; ++i) {
            t.taste(u"Shift+Tab"_s);
            zurueck << t.fokusName();
        }
        QCOMPARE(vor,
                 (QStringList{u"Sprachenname2"_s, u"OK2"_s, u"Abbruch2"_s, u"Sprachenname1"_s}));
        QCOMPARE(zurueck,
                 (QStringList{u"Abbruch2"_s, u"OK2"_s, u"Sprachenname2"_s, u"Sprachenname1"_s}));
    }

    void fuenfPaareNurMitTasten()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        Mauszaehler maus;
        t.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        t.taste(u"Ctrl+N"_s);
        QCOMPARE(t.fokusName(), u"Sprachenname1"_s);
        t.tippen(u"Latein"_s); // replaces the selected default
        t.taste(u"Tab"_s);
        QCOMPARE(t.fokusName(), u"Sprachenname2"_s);
        t.tippen(u"Deutsch"_s);
        t.taste(u"Return"_s);
        QCOMPARE(caption(t, u"Sprache1"_s), u"Latein"_s);
        QCOMPARE(caption(t, u"Sprache2"_s), u"Deutsch"_s);
        QCOMPARE(t.fokusName(), u"Neu"_s);

        t.taste(u"Ctrl+I"_s);
        const QStringList woerter{u"aqua"_s, u"terra"_s, u"ignis"_s, u"ventus"_s, u"lux"_s};
        const QStringList uebersetzungen{u"Wasser"_s, u"Erde"_s, u"Feuer"_s, u"Wind"_s, u"Licht"_s};
        for (int i = 0; i < woerter.size(); ++i) {
            QCOMPARE(t.fokusName(), u"Text1"_s);
            t.tippen(woerter.at(i));
            t.taste(u"Tab"_s);
            t.tippen(uebersetzungen.at(i));
            // The fifth with the window's key from the first box, the others with Enter.
            if (i == 4) {
                t.taste(u"Shift+Tab"_s);
                t.taste(u"Ctrl+Return"_s);
            } else {
                t.taste(u"Return"_s);
            }
        }
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(t.trainer.Tabelle().Zelle(0, i + 1), woerter.at(i));
            QCOMPARE(t.trainer.Tabelle().Zelle(1, i + 1), uebersetzungen.at(i));
        }
        QCOMPARE(caption(t, u"Anzahl"_s), u" 5"_s);
        QCOMPARE(caption(t, u"Falsch"_s), u"0"_s); // nothing scored while entering
        t.taste(u"Esc"_s);
        QCOMPARE(t.fokusName(), u"Eingeben"_s);
        QVERIFY(!t.w(u"EingabeFrame"_s)->isVisible());
        QCOMPARE(maus.anzahl, 0);
        QVERIFY(t.meldungen.hinweise.isEmpty());
    }

    void ladenAbfrageLernenSpeichernNurMitTasten()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        Mauszaehler maus;
        t.taste(u"Ctrl+O"_s);
        t.taste(u"Home"_s);
        QCOMPARE(t.w<QListWidget>(u"File1"_s)->currentItem()->text(), u"drei.txt"_s);
        t.taste(u"Return"_s);
        QCOMPARE(caption(t, u"Anzahl"_s), u" 3"_s);
        QCOMPARE(t.fokusName(), u"Laden"_s);

        t.taste(u"Ctrl+F"_s);
        QCOMPARE(t.text(u"Text1"_s), u"Haus"_s);
        t.tippen(u"house"_s);
        t.taste(u"Return"_s);
        QCOMPARE(caption(t, u"Richtig"_s), u"1"_s);

        t.taste(u"Ctrl+L"_s);
        QCOMPARE(t.text(u"Text1"_s), u"Baum"_s);
        QCOMPARE(t.text(u"Text2"_s), u"tree"_s);
        t.taste(u"Return"_s); // the next pair
        QCOMPARE(t.text(u"Text1"_s), u"Hund"_s);
        QCOMPARE(caption(t, u"Richtig"_s), u"1"_s);
        t.taste(u"Ctrl+Shift+Del"_s); // deletes the pair on screen
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 2);

        t.taste(u"Ctrl+S"_s);
        QCOMPARE(t.fokusName(), u"Name1"_s);
        t.tippen(u"neu.txt"_s); // replaces the selected "*.txt"
        t.taste(u"Return"_s);
        QFile gespeichert(t.ordner.filePath(u"neu.txt"_s));
        QVERIFY(gespeichert.open(QIODevice::ReadOnly));
        QCOMPARE(gespeichert.readAll(),
                 QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\n"));
        t.taste(u"Esc"_s);
        QCOMPARE(t.fokusName(), u"Speichern"_s);
        QVERIFY(t.w(u"HauptFrame"_s)->isVisible());
        QCOMPARE(maus.anzahl, 0);
        QVERIFY(t.meldungen.hinweise.isEmpty());
    }

    // A held Enter repeats, but only a press is an answer: holding it a little too long
    // after a right answer neither asks the next pair nor scores the empty box.
    void gehalteneEingabetasteZaehltNicht()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.schritte({u"Ctrl+O"_s, u"Home"_s, u"Return"_s, u"Ctrl+F"_s});
        QCOMPARE(t.text(u"Text1"_s), u"Haus"_s);
        t.tippen(u"house"_s);
        t.taste(u"Return"_s);
        QCOMPARE(caption(t, u"Richtig"_s), u"1"_s);
        auto *text2 = t.w<QLineEdit>(u"Text2"_s);
        for (int i = 0; i < 5; ++i) {
            QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
            QApplication::sendEvent(text2, &wiederholt);
        }
        QCOMPARE(caption(t, u"Falsch"_s), u"0"_s);
        QCOMPARE(t.text(u"Text1"_s), QString());
        t.taste(u"Return"_s); // a new press asks the next pair
        QCOMPARE(t.text(u"Text1"_s), u"Baum"_s);
        QCOMPARE(caption(t, u"Falsch"_s), u"0"_s);

        // Entering pairs: a held Enter stores the pair once and asks for nothing.
        t.taste(u"Ctrl+I"_s);
        t.tippen(u"Tor"_s);
        t.taste(u"Tab"_s);
        t.tippen(u"door"_s);
        t.taste(u"Return"_s);
        QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
        QApplication::sendEvent(text2, &wiederholt);
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 4);
        QVERIFY(t.meldungen.hinweise.isEmpty());
    }

    // Tabbing through the file list chooses no file: the name typed for saving stays,
    // and no other vocabulary is written over. Enter on the file the list points at
    // still loads it.
    void tabDurchDieDateiliste()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        QFile drei(t.ordner.filePath(u"drei.txt"_s));
        QVERIFY(drei.open(QIODevice::ReadOnly));
        const QByteArray dreiVorher = drei.readAll();
        drei.close();

        t.taste(u"Ctrl+S"_s);
        t.tippen(u"mein.txt"_s);
        t.schritte({u"Tab"_s, u"Tab"_s, u"Tab"_s});
        QCOMPARE(t.fokusName(), u"File1"_s);
        QCOMPARE(t.text(u"Name1"_s), u"mein.txt"_s);
        t.taste(u"Esc"_s);

        t.taste(u"Ctrl+O"_s);
        QCOMPARE(t.fokusName(), u"File1"_s);
        t.taste(u"Return"_s);
        QCOMPARE(caption(t, u"Sprache1"_s), u"Deutsch"_s);
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 3); // drei.txt, the first in the list

        t.taste(u"Ctrl+S"_s);
        t.tippen(u"mein.txt"_s);
        t.schritte({u"Tab"_s, u"Tab"_s, u"Tab"_s});
        QCOMPARE(t.text(u"Name1"_s), u"mein.txt"_s);
        t.schritte({u"Shift+Tab"_s, u"Return"_s}); // "OK"
        QVERIFY(QFile::exists(t.ordner.filePath(u"mein.txt"_s)));
        QVERIFY(drei.open(QIODevice::ReadOnly));
        QCOMPARE(drei.readAll(), dreiVorher);
        QVERIFY(t.meldungen.hinweise.isEmpty());
    }

    // Where the focus is after each kind of step, on the real window.
    void fokus_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<QString>("markiert");
        const QStringList geladen{u"Ctrl+O"_s, u"Home"_s, u"Return"_s};
        const QStringList abfrage = geladen + QStringList{u"Ctrl+F"_s};
        QTest::newRow("geladen") << geladen << u"Laden"_s << QString();
        QTest::newRow("Abfrage") << abfrage << u"Text2"_s << QString();
        QTest::newRow("falsche Antwort")
            << (abfrage + QStringList{u"tippe=hous"_s, u"Return"_s}) << u"Text2"_s << u"hous"_s;
        QTest::newRow("richtige Antwort")
            << (abfrage + QStringList{u"tippe=house"_s, u"Return"_s}) << u"Text2"_s << QString();
        QTest::newRow("Prüfen") << (abfrage + QStringList{u"tippe=hous"_s, u"Ctrl+P"_s})
                                << u"Text2"_s << u"hous"_s;
        QTest::newRow("Auflösen") << (abfrage + QStringList{u"Ctrl+R"_s}) << u"Abfragen"_s
                                  << QString();
        QTest::newRow("Enter auf Abfrage nach Auflösen")
            << (abfrage + QStringList{u"Ctrl+R"_s, u"Return"_s}) << u"Text2"_s << QString();
        QTest::newRow("Enter auf Neu") << QStringList{u"Ctrl+N"_s, u"Esc"_s, u"Return"_s}
                                       << u"Sprachenname1"_s << u"Deutsch"_s;
        QTest::newRow("Lernen") << (geladen + QStringList{u"Ctrl+L"_s}) << u"Text2"_s << u"house"_s;
        QTest::newRow("Eingabe") << (geladen + QStringList{u"Ctrl+I"_s}) << u"Text1"_s << QString();
        QTest::newRow("Übernehmen") << (geladen + QStringList{u"Ctrl+I"_s, u"tippe=a"_s, u"Tab"_s,
                                                              u"tippe=b"_s, u"Return"_s})
                                    << u"Text1"_s << QString();
        QTest::newRow("Enter im oberen Feld der Eingabe")
            << (geladen + QStringList{u"Ctrl+I"_s, u"tippe=Haus"_s, u"Return"_s}) << u"Text2"_s
            << QString();
        QTest::newRow("Übernehmen mit zweimal Enter")
            << (geladen +
                QStringList{u"Ctrl+I"_s, u"tippe=a"_s, u"Return"_s, u"tippe=b"_s, u"Return"_s})
            << u"Text1"_s << QString();
        QTest::newRow("Abbruch der Eingabe")
            << (geladen + QStringList{u"Ctrl+I"_s, u"Esc"_s}) << u"Eingeben"_s << QString();
        QTest::newRow("Neu") << QStringList{u"Ctrl+N"_s} << u"Sprachenname1"_s << u"Deutsch"_s;
        QTest::newRow("Namen mit Enter")
            << QStringList{u"Ctrl+N"_s, u"Shift+Tab"_s, u"Return"_s} << u"Neu"_s << QString();
        QTest::newRow("Namen mit Enter im ersten Feld")
            << QStringList{u"Ctrl+N"_s, u"tippe=Latein"_s, u"Return"_s} << u"Neu"_s << QString();
        QTest::newRow("Namen mit Esc")
            << QStringList{u"Ctrl+N"_s, u"Esc"_s} << u"Neu"_s << QString();
        QTest::newRow("Laden") << QStringList{u"Ctrl+O"_s} << u"File1"_s << QString();
        QTest::newRow("Laden mit Esc")
            << QStringList{u"Ctrl+O"_s, u"Esc"_s} << u"Laden"_s << QString();
        QTest::newRow("Speichern") << QStringList{u"Ctrl+S"_s} << u"Name1"_s << u"*.txt"_s;
        QTest::newRow("Speichern mit Esc")
            << QStringList{u"Ctrl+S"_s, u"Esc"_s} << u"Speichern"_s << QString();
        QTest::newRow("Dateifeld über den Namen mit Esc")
            << QStringList{u"Ctrl+N"_s, u"Ctrl+O"_s, u"Esc"_s} << u"Laden"_s << QString();
    }
    void fokus()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QString, fokus);
        QFETCH(QString, markiert);
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.meldungen.antworten << Meldungsdienst::Antwort::Ja << Meldungsdienst::Antwort::Ja;
        t.schritte(schritte);
        QCOMPARE(t.fokusName(), fokus);
        if (auto *feld = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            QCOMPARE(feld->selectedText(), markiert);
        QVERIFY(t.meldungen.hinweise.isEmpty());
    }

    // The banner keeps its place in the tab order and shows that it has the focus, on its
    // own colours: on every side a band two pixels deep whose pixels change by at least
    // 3:1 between unfocused and focused, as WCAG asks of a focus indicator (a mark in the
    // highlight colour alone vanishes on a blue banner). The mark goes with the focus.
    void bannerZeigtDenFokus()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        auto *banner = t.w(u"Picture1"_s);
        t.w(u"Eingeben"_s)->setFocus();
        const QImage ohne = banner->grab().toImage();
        t.taste(u"Tab"_s);
        QCOMPARE(t.fokusName(), u"Picture1"_s);
        const QImage mit = banner->grab().toImage();
        QCOMPARE(mit.size(), ohne.size());
        const int w = mit.width(), h = mit.height();
        // Pixel at `tiefe` from the side, `entlang` along it (top, bottom, left, right).
        const auto punkt = [w, h](int seite, int tiefe, int entlang) {
            switch (seite) {
            case 0:
                return QPoint(entlang, tiefe);
            case 1:
                return QPoint(entlang, h - 1 - tiefe);
            case 2:
                return QPoint(tiefe, entlang);
            default:
                return QPoint(w - 1 - tiefe, entlang);
            }
        };
        const auto wechsel = [&](QPoint p) {
            return Kontrast::Verhaeltnis(ohne.pixelColor(p), mit.pixelColor(p));
        };
        for (int seite = 0; seite < 4; ++seite) {
            const int laenge = seite < 2 ? w : h;
            double besteBand = 0;
            for (int tiefe = 0; tiefe + 1 < 8; ++tiefe) {
                double band = 100;
                // Away from the corners, where the sides meet.
                for (int entlang = 8; entlang < laenge - 8; ++entlang)
                    band = std::min({band, wechsel(punkt(seite, tiefe, entlang)),
                                     wechsel(punkt(seite, tiefe + 1, entlang))});
                besteBand = std::max(besteBand, band);
            }
            QVERIFY2(besteBand >= 3.0,
                     qPrintable(u"Seite %1: %2:1"_s.arg(seite).arg(besteBand, 0, 'f', 2)));
        }
        t.taste(u"Tab"_s);
        QCOMPARE(t.fokusName(), u"Option1"_s);
        QCOMPARE(banner->grab().toImage(), ohne);
    }

    // Every command has a key, named in its tooltip, and the captions keep no '&'.
    void jederBefehlHatEineTaste()
    {
        Fenstertreiber t;
        QStringList mitTaste;
        for (const auto &b : Befehle::Tabelle())
            if (b.knopf && !b.taste.isEmpty())
                mitTaste << Name(*b.knopf).toString();
        // The buttons of the area below the menu bar.
        for (auto *knopf : t.w(u"Flaeche"_s)->findChildren<QAbstractButton *>()) {
            const QString name = knopf->objectName();
            // The practice panel's grades and answers take keys of their own (1 to 4,
            // Enter), which their tooltips name.
            QVERIFY2(mitTaste.contains(name) ||
                         knopf->parentWidget()->objectName() == u"Uebungstafel"_s,
                     qPrintable(name));
            QVERIFY2(!knopf->text().contains(u'&'), qPrintable(name));
            QVERIFY2(knopf->toolTip().endsWith(u')'), qPrintable(knopf->toolTip()));
        }
        QCOMPARE(t.w(u"Neu"_s)->toolTip(), u"Beginnt eine neue Vokabelsammlung (Strg+N)"_s);
        QCOMPARE(t.w(u"Löschen"_s)->toolTip(),
                 u"Löscht das beim Lernen gezeigte Wortpaar (Strg+Umschalt+Entf)"_s);
        QCOMPARE(t.w(u"OK2"_s)->toolTip(),
                 u"Übernimmt die Namen der Sprachen (Strg+Eingabetaste)"_s);
        QCOMPARE(t.w(u"Abruch"_s)->toolTip(), u"Schließt die Dateiauswahl (Esc)"_s);
        QCOMPARE(t.w(u"Help"_s)->toolTip(), u"Öffnet die Hilfe (F1)"_s);
    }

    // No command takes a key that edits text, here or on the desktops Qt knows.
    void keineTasteDerTextbearbeitung()
    {
        QList<QKeySequence> bearbeitung;
        for (const char *k :
             {"Ctrl+A",         "Ctrl+C",        "Ctrl+V",    "Ctrl+X",     "Ctrl+Z",
              "Ctrl+Y",         "Ctrl+Shift+Z",  "Ctrl+E",    "Ctrl+K",     "Ctrl+U",
              "Ctrl+Shift+A",   "Ctrl+Ins",      "Shift+Ins", "Shift+Del",  "Ctrl+Del",
              "Ctrl+Backspace", "Alt+Backspace", "Ctrl+Left", "Ctrl+Right", "Ctrl+Home",
              "Ctrl+End",       "Return",        "Enter",     "Backspace",  "Del",
              "Home",           "End",           "Tab",       "Shift+Tab",  "Space"})
            bearbeitung << QKeySequence::fromString(QString::fromLatin1(k));
        for (auto standard :
             {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
              QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Delete,
              QKeySequence::Deselect, QKeySequence::DeleteEndOfLine,
              QKeySequence::DeleteCompleteLine, QKeySequence::DeleteStartOfWord,
              QKeySequence::DeleteEndOfWord, QKeySequence::MoveToStartOfLine,
              QKeySequence::MoveToEndOfLine, QKeySequence::Backspace})
            bearbeitung << QKeySequence::keyBindings(standard);
        // Undoing and doing again take them on purpose: a text box being edited keeps
        // them (textbearbeitungBleibt, verlaufNurOhneGetipptes).
        for (const auto &b : Befehle::Tabelle())
            if (b.handler != &Trainer::Rueckgaengig_Click &&
                b.handler != &Trainer::Wiederherstellen_Click)
                QVERIFY2(!bearbeitung.contains(b.taste), qPrintable(b.beschreibung));
    }

    // Ctrl+Z undoes the typing in a box that has some, and the vocabulary's last change
    // otherwise; Ctrl+Y does it again.
    void verlaufNurOhneGetipptes()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.laden(u"drei.txt"_s);
        t.taste(u"Ctrl+I"_s);
        t.tippen(u"Katze"_s);
        t.taste(u"Tab"_s);
        t.tippen(u"cat"_s);
        t.taste(u"Return"_s);
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 4);
        t.tippen(u"Maus"_s);
        t.taste(u"Ctrl+Z"_s);
        QCOMPARE(t.text(u"Text1"_s), QString());
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 4);
        t.taste(u"Ctrl+Z"_s);
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 3);
        QVERIFY(!t.trainer.Geaendert());
        // The box can do its typing again, and does; the next box has none.
        t.taste(u"Ctrl+Y"_s);
        QCOMPARE(t.text(u"Text1"_s), u"Maus"_s);
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 3);
        t.taste(u"Tab"_s);
        t.taste(u"Ctrl+Y"_s);
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 4);
        QCOMPARE(t.trainer.Tabelle().Zelle(0, 4), u"Katze"_s);
    }

    // The editing keys still work in a text box, whatever the window's keys.
    void textbearbeitungBleibt()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.schritte({u"Ctrl+O"_s, u"Home"_s, u"Return"_s, u"Ctrl+I"_s, u"tippe=Haus"_s});
        auto *text1 = t.w<QLineEdit>(u"Text1"_s);
        t.taste(u"Ctrl+A"_s);
        QCOMPARE(text1->selectedText(), u"Haus"_s);
        t.taste(u"Ctrl+C"_s);
        t.taste(u"Tab"_s);
        t.taste(u"Ctrl+V"_s);
        QCOMPARE(t.text(u"Text2"_s), u"Haus"_s);
        t.taste(u"Ctrl+Z"_s);
        QCOMPARE(t.text(u"Text2"_s), QString());
        t.taste(u"Shift+Tab"_s);
        t.taste(u"Ctrl+X"_s);
        QCOMPARE(text1->text(), QString());
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 3);
    }

    // The key of a command out of sight does nothing and reaches the box instead.
    void verdeckteBefehle()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.schritte(
            {u"Ctrl+O"_s, u"Home"_s, u"Return"_s, u"Ctrl+F"_s, u"tippe=house"_s, u"Return"_s});
        QCOMPARE(caption(t, u"Richtig"_s), u"1"_s);
        t.taste(u"Ctrl+P"_s); // "Prüfen" is hidden after a verdict
        t.taste(u"Esc"_s);    // no panel to cancel
        t.taste(u"Ctrl+Shift+Del"_s);
        QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 3);
        QVERIFY(t.meldungen.hinweise.isEmpty());
        QVERIFY(t.w(u"WertungsFrame"_s)->isVisible());
        // With no panel to accept, Ctrl+Enter is the answer box's Enter.
        t.taste(u"Ctrl+Return"_s);
        QCOMPARE(t.text(u"Text1"_s), u"Baum"_s);
        t.tippen(u"tree"_s);
        t.taste(u"Ctrl+Return"_s);
        QCOMPARE(caption(t, u"Richtig"_s), u"2"_s);
        // The direction cannot change while the file panel covers it.
        t.taste(u"Ctrl+O"_s);
        t.taste(u"Ctrl+2"_s);
        QVERIFY(t.trainer.Zustand().Option1.Value);
        t.taste(u"Esc"_s);
        t.taste(u"Ctrl+2"_s);
        QVERIFY(!t.trainer.Zustand().Option1.Value);
        QCOMPARE(t.fokusName(), u"Laden"_s); // the key moved no focus
        t.taste(u"Ctrl+1"_s);
        QVERIFY(t.trainer.Zustand().Option1.Value);
    }

    // Ctrl with the keypad's Enter accepts the file, names and input panels as Ctrl+Return
    // does, from a control of the panel that has no Enter of its own.
    void strgEnterInDenTafeln_data()
    {
        QTest::addColumn<QString>("tafel");
        QTest::addColumn<bool>("ziffernblock");
        for (const char *tafel : {"Datei", "Namen", "Eingabe"})
            for (const bool ziffernblock : {false, true})
                QTest::addRow("%s, %s", tafel, ziffernblock ? "Ziffernblock" : "Return")
                    << QString::fromLatin1(tafel) << ziffernblock;
    }
    void strgEnterInDenTafeln()
    {
        QFETCH(QString, tafel);
        QFETCH(bool, ziffernblock);
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        const auto druecken = [&t, ziffernblock](const QString &feld) {
            t.w(feld)->setFocus();
            QCOMPARE(t.fokusName(), feld);
            if (ziffernblock)
                QTest::keyClick(t.fokus(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
            else
                QTest::keyClick(t.fokus(), Qt::Key_Return, Qt::ControlModifier);
        };
        if (tafel == u"Datei"_s) {
            t.taste(u"Ctrl+O"_s);
            t.dateiWaehlen(u"drei.txt"_s);
            druecken(u"Abruch"_s);
            QCOMPARE(caption(t, u"Anzahl"_s), u" 3"_s);
            QVERIFY(!t.w(u"LadeFrame"_s)->isVisible());
        } else if (tafel == u"Namen"_s) {
            t.meldungen.antworten << Meldungsdienst::Antwort::Ja;
            t.schritte({u"Ctrl+N"_s, u"tippe=Latein"_s, u"Tab"_s, u"tippe=Deutsch"_s});
            druecken(u"Abbruch2"_s);
            QCOMPARE(caption(t, u"Sprache1"_s), u"Latein"_s);
            QVERIFY(!t.w(u"Sprachenframe"_s)->isVisible());
        } else {
            t.laden(u"drei.txt"_s);
            t.schritte({u"Ctrl+I"_s, u"tippe=Katze"_s, u"Tab"_s, u"tippe=cat"_s});
            druecken(u"Text1"_s);
            QCOMPARE(t.trainer.Tabelle().PaarAnzahl(), 4);
            QCOMPARE(t.trainer.Tabelle().Zelle(0, 4), u"Katze"_s);
        }
        QVERIFY(t.meldungen.hinweise.isEmpty());
    }

    void infoUndBeenden()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.taste(u"F1"_s);
        QCOMPARE(t.trainer.Zustand().CommonDialog1.HelpFile, u"Quelvarn.hlp"_s);
        t.taste(u"Ctrl+Q"_s);
        QVERIFY(!t.fenster.isVisible());
    }
};

QTEST_MAIN(TestTastatur)
#include "tst_tastatur.moc"
