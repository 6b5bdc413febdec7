// The quiz's other ways in the real window: keys alone, the focus where the work goes
// on, a name and an announcement for each control and verdict, and the summary window.
#include "fenstertreiber.h"
#include "lernstand/lernplan.h"
#include "ui/bausteine/kontrast.h"
#include "ui/befehle.h"
#include "ui/uebungstafel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

void einschalten(Fenstertreiber &t, Befehle::Handler handler)
{
    QAction *eintrag = t.fenster.Befehlstabelle()->Eintrag(handler);
    QVERIFY(eintrag);
    QVERIFY(eintrag->isCheckable());
    eintrag->trigger();
    QVERIFY(eintrag->isChecked());
}

QString caption(Fenstertreiber &t, const QString &name)
{
    return t.w<QLabel>(name)->text();
}

} // namespace

class TestAbfragefenster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With no mode on, the panel never shows and the answer box is there as always.
    void ohneModusWieImmer()
    {
        Fenstertreiber t;
        t.laden(u"drei.txt"_s);
        t.schritte({u"Ctrl+F"_s, u"tippe=hous"_s, u"Return"_s});
        QVERIFY(!t.fenster.Tafel() || !t.fenster.Tafel()->isVisible());
        QVERIFY(t.w(u"Text2"_s)->isVisible());
        QCOMPARE(t.fokusName(), u"Text2"_s);
        QCOMPARE(t.text(u"Text2"_s), u"hous"_s);
    }

    // A wrong answer shows the answer above the solution, marked, said, and Enter asks
    // the next pair.
    void loesungNachFalscherAntwort()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        einschalten(t, &Trainer::LoesungZeigen_Click);
        t.laden(u"drei.txt"_s);
        t.schritte({u"Ctrl+F"_s, u"tippe=hous"_s, u"Return"_s});
        Uebungstafel *tafel = t.fenster.Tafel();
        QVERIFY(tafel->isVisible());
        QVERIFY(!t.w(u"Text2"_s)->isVisible());
        QCOMPARE(t.fokus(), tafel);
        QVERIFY(tafel->Antwortzeile()->isVisible());
        QVERIFY(tafel->Antwortzeile()->text().startsWith(u"Ihre Antwort: hous"_s));
        // The missing "e" of house is overlined in the solution, not only coloured.
        QVERIFY(tafel->Loesungszeile()->text().contains(u"text-decoration:overline\">e<"_s));
        // Once, in the order a learner needs it: the verdict, the answer, the solution, and
        // where they differ; the panel itself is only named.
        QCOMPARE(t.fokus()->accessibleName(),
                 u"Falsch. Ihre Antwort: hous. Richtig: house. Anders: „e“ fehlt an Stelle 5. "
                 u"Korrektur"_s);
        QCOMPARE(caption(t, u"Falsch"_s), u"1"_s);
        // The marks are readable on the panel's ground.
        const QColor grund = tafel->palette().color(QPalette::Window);
        QVERIFY(Kontrast::Verhaeltnis(tafel->FarbeFalsch(), grund) >= Kontrast::MindestKontrast);
        QVERIFY(Kontrast::Verhaeltnis(tafel->FarbeRichtig(), grund) >= Kontrast::MindestKontrast);
        t.taste(u"Return"_s);
        QVERIFY(!tafel->isVisible());
        QCOMPARE(t.w<QLineEdit>(u"Text1"_s)->text(), u"Baum"_s);
        QCOMPARE(t.fokusName(), u"Text2"_s);
    }

    // A round says which question is on screen, then the summary opens; it works by
    // keys, says its result, and Enter repeats the mistakes in a new round.
    void durchgangMitZusammenfassung()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        einschalten(t, &Trainer::Durchgang_Click);
        t.laden(u"drei.txt"_s);
        const QHash<QString, QString> englisch{
            {u"Haus"_s, u"house"_s}, {u"Baum"_s, u"tree"_s}, {u"Hund"_s, u"dog"_s}};
        t.taste(u"Ctrl+F"_s);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t.w<QGroupBox>(u"WertungsFrame"_s)->title(), u"Frage %1 von 3"_s.arg(i + 1));
            const QString gegeben = t.w<QLineEdit>(u"Text1"_s)->text();
            t.tippen(i == 1 ? u"falsch"_s : englisch.value(gegeben));
            t.taste(u"Return"_s); // checks
            QVERIFY(!t.fenster.Zusammenfassung());
            // The next one, or the end: Enter after a right answer, "Abfrage" after a
            // wrong one, where Enter checks again.
            t.taste(i == 1 ? u"Ctrl+F"_s : u"Return"_s);
        }
        Zusammenfassungsfenster *z = t.fenster.Zusammenfassung();
        QVERIFY(z);
        QTRY_VERIFY(z->isVisible());
        // German, whatever the system's locale.
        QVERIFY(z->Text().startsWith(u"Durchgang beendet. 2 richtig, 1 falsch, 66,7 %, Zeit"_s));
        QCOMPARE(z->FalschePaare()->count(), 1);
        QCOMPARE(z->FalschePaare()->item(0)->text(), u"Baum – tree"_s);
        QVERIFY(z->FehlerWiederholen()->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), z->FehlerWiederholen());
        QVERIFY(z->FehlerWiederholen()->accessibleName().startsWith(z->Text()));
        for (QLabel *l : z->findChildren<QLabel *>())
            QVERIFY2(!l->accessibleName().isEmpty() || !l->text().isEmpty(),
                     qPrintable(l->objectName()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!t.fenster.Zusammenfassung());
        QVERIFY(t.trainer.FehlerModus());
        QCOMPARE(t.w<QLineEdit>(u"Text1"_s)->text(), u"Baum"_s);
        QCOMPARE(t.w<QGroupBox>(u"WertungsFrame"_s)->title(),
                 u"Fehler wiederholen – noch 1 – Frage 1 von 1"_s);
        QTRY_COMPARE(t.fokusName(), u"Text2"_s);
    }

    // Ctrl+D turns rounds on and off from anywhere in the window, the answer box too.
    void durchgangTaste()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.laden(u"drei.txt"_s);
        t.taste(u"Ctrl+F"_s);
        QCOMPARE(t.fokusName(), u"Text2"_s);
        QAction *eintrag = t.fenster.Befehlstabelle()->Eintrag(&Trainer::Durchgang_Click);
        t.taste(u"Ctrl+D"_s);
        QVERIFY(eintrag->isChecked());
        QVERIFY(t.trainer.Optionen().durchgang);
        t.taste(u"Ctrl+D"_s);
        QVERIFY(!eintrag->isChecked());
        QVERIFY(!t.trainer.Optionen().durchgang);
    }

    // Esc closes the summary and leaves the focus on "Abfrage", which begins a new round.
    void zusammenfassungSchliessen()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        einschalten(t, &Trainer::Durchgang_Click);
        t.datei(u"eins.txt"_s, "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n");
        t.laden(u"eins.txt"_s);
        t.schritte({u"Ctrl+F"_s, u"tippe=house"_s, u"Return"_s, u"Return"_s});
        Zusammenfassungsfenster *z = t.fenster.Zusammenfassung();
        QVERIFY(z);
        QTRY_VERIFY(z->isVisible());
        // Nothing to repeat: the button is off and Enter closes.
        QVERIFY(!z->FehlerWiederholen()->isEnabled());
        QVERIFY(z->FalschePaare()->isHidden());
        QTRY_VERIFY(z->isActiveWindow());
        QTest::keyClick(z, Qt::Key_Escape);
        QTRY_VERIFY(!t.fenster.Zusammenfassung());
        QTRY_COMPARE(t.fokusName(), u"Abfragen"_s);
    }

    // Flashcards by keys: Space turns, 1 is "Nochmal", Enter turns and grades "Gut".
    void karteikarten()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        einschalten(t, &Trainer::Karteikarten_Click);
        t.laden(u"drei.txt"_s);
        t.taste(u"Ctrl+F"_s);
        Uebungstafel *tafel = t.fenster.Tafel();
        QVERIFY(tafel->isVisible());
        QCOMPARE(t.fokus(), tafel);
        QVERIFY(!t.w(u"Prüfen"_s)->isVisible());
        QPushButton *gut = tafel->Noten()[2];
        QVERIFY(!gut->isVisible());
        QCOMPARE(t.w<QLineEdit>(u"Text1"_s)->text(), u"Haus"_s);
        t.taste(u"Space"_s);
        QVERIFY(tafel->Kartentext()->text().contains(u"house"_s));
        QVERIFY(gut->isVisible());
        QCOMPARE(t.fokus(), gut);
        QVERIFY(t.fokus()->accessibleName().startsWith(u"Lösung: house."_s));
        t.taste(u"1"_s);
        QCOMPARE(caption(t, u"Falsch"_s), u"1"_s);
        QCOMPARE(t.w<QLineEdit>(u"Text1"_s)->text(), u"Baum"_s);
        QCOMPARE(t.fokus(), tafel);
        QVERIFY(t.fokus()->accessibleName().startsWith(u"Nochmal. 0 richtig, 1 falsch."_s));
        t.schritte({u"Return"_s, u"Return"_s});
        QCOMPARE(caption(t, u"Richtig"_s), u"1"_s);
        // Space grades "Gut" too once the card is turned.
        t.schritte({u"Space"_s, u"Space"_s});
        QCOMPARE(caption(t, u"Richtig"_s), u"2"_s);
        // "Auflösen" turns the card too, and "Gut" takes a click.
        t.klick(u"Command1"_s);
        QVERIFY(gut->isVisible());
        QTest::mouseClick(gut, Qt::LeftButton);
        QCOMPARE(caption(t, u"Richtig"_s), u"3"_s);
        for (QWidget *w : tafel->findChildren<QPushButton *>())
            QVERIFY(!w->accessibleName().isEmpty() ||
                    !static_cast<QPushButton *>(w)->text().isEmpty());
    }

    // The schedule's two other grades on a card: 2 is "Schwer", 4 "Leicht"; both count
    // right, and the four buttons stand side by side in the order of their keys.
    void karteSchwerLeicht_data()
    {
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("ansage");
        QTest::newRow("2") << u"2"_s << u"Schwer. 1 richtig, 0 falsch."_s;
        QTest::newRow("4") << u"4"_s << u"Leicht. 1 richtig, 0 falsch."_s;
    }
    void karteSchwerLeicht()
    {
        QFETCH(QString, taste);
        QFETCH(QString, ansage);
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        einschalten(t, &Trainer::Karteikarten_Click);
        t.laden(u"drei.txt"_s);
        t.taste(u"Ctrl+F"_s);
        Uebungstafel *tafel = t.fenster.Tafel();
        t.taste(u"Space"_s);
        QList<QPushButton *> knoepfe;
        for (const QString &name : {u"Nochmal"_s, u"Schwer"_s, u"Gut"_s, u"Leicht"_s}) {
            auto *k = tafel->findChild<QPushButton *>(name);
            QVERIFY2(k && k->isVisible(), qPrintable(name));
            if (!knoepfe.isEmpty())
                QVERIFY(k->geometry().left() > knoepfe.last()->geometry().right());
            knoepfe << k;
        }
        // The focus goes from the button straight to the panel, not along the buttons that
        // hide and on into the window: a screen reader would hear each of them.
        QSignalSpy fokus(qApp, &QApplication::focusChanged);
        t.taste(taste);
        QCOMPARE(fokus.size(), 1);
        QCOMPARE(fokus.at(0).at(1).value<QWidget *>(), tafel);
        QCOMPARE(caption(t, u"Richtig"_s), u"1"_s);
        QCOMPARE(t.w<QLineEdit>(u"Text1"_s)->text(), u"Baum"_s);
        QVERIFY(t.fokus()->accessibleName().startsWith(ansage));
    }

    // With a schedule each grade's button says, to the eye and to a screen reader, when
    // the pair would come again: a new pair's steps, or days for "Leicht".
    void kartenknoepfeMitAbstand()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        QTemporaryDir ordner;
        Lernspeicher speicher(ordner.filePath(u"l.sqlite"_s));
        QVERIFY(speicher.Oeffnen());
        Lernplan plan(t.trainer.Dokument(), t.trainer.AktuelleUebung(), &speicher,
                      [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
        t.trainer.LernplanSetzen(&plan);
        einschalten(t, &Trainer::Karteikarten_Click);
        t.laden(u"drei.txt"_s);
        t.schritte({u"Ctrl+F"_s, u"Space"_s});
        QStringList texte;
        for (const QPushButton *k : t.fenster.Tafel()->Noten()) {
            // The focused one says the card before its own name.
            QVERIFY(k->accessibleName().endsWith(k->text()));
            texte << k->text();
        }
        QCOMPARE(texte, (QStringList{u"Nochmal · 1 Min."_s, u"Schwer · 6 Min."_s,
                                     u"Gut · 10 Min."_s, u"Leicht · 8 Tage"_s}));
        t.trainer.LernplanSetzen(nullptr);
    }

    // Multiple choice by keys: four numbered answers, arrows and Enter or 1 to 4; a
    // wrong choice marks the right one in words.
    void auswahlfragen()
    {
        Fenstertreiber t({0.0f, 0.5f, 0.9f});
        QVERIFY(t.aktiv);
        einschalten(t, &Trainer::Auswahlfragen_Click);
        t.laden(u"zehn.txt"_s);
        t.taste(u"Ctrl+F"_s);
        Uebungstafel *tafel = t.fenster.Tafel();
        QVERIFY(tafel->isVisible());
        QStringList texte;
        int richtig = -1;
        for (int i = 0; i < 4; ++i) {
            QPushButton *k = tafel->Antworten()[size_t(i)];
            QVERIFY(k->isVisible());
            QVERIFY(k->text().startsWith(QString::number(i + 1) + u"  "_s));
            // The first has the focus and says the question in front of its name.
            QVERIFY(k->accessibleName().contains(QString::number(i + 1) + u": "_s));
            texte << k->text().mid(3);
            if (k->text().endsWith(u"word1"_s))
                richtig = i;
        }
        QCOMPARE(QSet<QString>(texte.begin(), texte.end()).size(), 4);
        QVERIFY(richtig >= 0);
        // The question holds the focus: an Enter by habit chooses nothing.
        QCOMPARE(t.fokus(), tafel);
        t.taste(u"Return"_s);
        QCOMPARE(caption(t, u"Falsch"_s), u"0"_s);
        QCOMPARE(caption(t, u"Richtig"_s), u"0"_s);
        // Down and Up go through the answers as down a list, round at the ends.
        for (const auto &[taste, nach] :
             {std::pair{u"Down"_s, 0}, std::pair{u"Down"_s, 1}, std::pair{u"Down"_s, 2},
              std::pair{u"Down"_s, 3}, std::pair{u"Down"_s, 0}, std::pair{u"Up"_s, 3}}) {
            t.taste(taste);
            QCOMPARE(t.fokus(), tafel->Antworten()[size_t(nach)]);
        }
        t.fokus()->clearFocus();
        tafel->setFocus();
        // The arrows move through the answers, Enter chooses the one with the focus.
        const int falsch = (richtig + 1) % 4;
        t.taste(u"Right"_s);
        QCOMPARE(t.fokus(), tafel->Antworten()[0]);
        for (int i = 0; i < falsch; ++i)
            t.taste(u"Right"_s);
        QCOMPARE(t.fokus(), tafel->Antworten()[size_t(falsch)]);
        t.taste(u"Return"_s);
        QCOMPARE(caption(t, u"Falsch"_s), u"1"_s);
        QVERIFY(tafel->Antworten()[size_t(richtig)]->text().endsWith(u"(richtig)"_s));
        QVERIFY(tafel->Antworten()[size_t(falsch)]->text().endsWith(u"(falsch)"_s));
        QCOMPARE(t.fokus(), tafel->Antworten()[size_t(richtig)]);
        // The learner's own choice with the verdict, then the right one.
        QVERIFY(t.fokus()->accessibleName().startsWith(
            u"Falsch: %1. Richtig ist: word1."_s.arg(texte.at(falsch))));
        t.taste(u"Return"_s);
        const QString gegeben = t.w<QLineEdit>(u"Text1"_s)->text();
        QVERIFY(gegeben.startsWith(u"Wort"_s) && gegeben != u"Wort1"_s);
        // The number of the right one.
        const QString loesung = u"word"_s + gegeben.mid(4);
        for (int i = 0; i < 4; ++i)
            if (tafel->Antworten()[size_t(i)]->text().endsWith(u"  "_s + loesung))
                t.taste(QString::number(i + 1));
        QCOMPARE(caption(t, u"Richtig"_s), u"1"_s);
        // A right choice is marked and waits for Enter as well.
        QVERIFY(t.fokus()->accessibleName().contains(u"richtig"_s));
        QCOMPARE(t.w<QLineEdit>(u"Text1"_s)->text(), gegeben);
        t.taste(u"Return"_s);
        QVERIFY(t.w<QLineEdit>(u"Text1"_s)->text() != gegeben);
        QCOMPARE(t.fokus(), tafel);
        t.taste(u"Return"_s);
        QCOMPARE(caption(t, u"Richtig"_s), u"1"_s);
        QCOMPARE(caption(t, u"Falsch"_s), u"1"_s);

        // The window's clock ticks while the learner is on an answer: the focus stays, and
        // no name changes under it.
        t.taste(u"Down"_s);
        QWidget *hier = t.fokus();
        const QString name = hier->accessibleName();
        QSignalSpy fokus(qApp, &QApplication::focusChanged);
        t.fenster.UhrSchlagen();
        QCOMPARE(t.fokus(), hier);
        QCOMPARE(fokus.size(), 0);
        QCOMPARE(hier->accessibleName(), name);
    }

    // A question left for the file panel is gone when the panel closes: no answers stay
    // on screen that nothing would take.
    void auswahlNachLadenAbbruch_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::newRow("Laden, Esc") << QStringList{u"Ctrl+O"_s, u"Esc"_s};
        QTest::newRow("Speichern, Esc") << QStringList{u"Ctrl+S"_s, u"Esc"_s};
        QTest::newRow("Laden, Abbruch") << QStringList{u"Ctrl+O"_s};
        QTest::newRow("entschieden, Laden, Esc")
            << QStringList{u"1"_s, u"2"_s, u"Ctrl+O"_s, u"Esc"_s};
    }
    void auswahlNachLadenAbbruch()
    {
        QFETCH(QStringList, schritte);
        Fenstertreiber t({0.0f, 0.5f, 0.9f});
        QVERIFY(t.aktiv);
        einschalten(t, &Trainer::Auswahlfragen_Click);
        t.laden(u"zehn.txt"_s);
        t.taste(u"Ctrl+F"_s);
        QVERIFY(t.fenster.Tafel()->Antworten()[0]->isVisible());
        t.schritte(schritte);
        if (QTest::currentDataTag() == QByteArray("Laden, Abbruch"))
            t.klick(u"Abruch"_s);
        QVERIFY(!t.fenster.Tafel()->isVisible());
        for (QPushButton *k : t.fenster.Tafel()->Antworten())
            QVERIFY(!k->isVisible());
    }

    // The options are kept across starts; a value the file cannot give means off.
    void optionenInDenEinstellungen_data()
    {
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<bool>("loesung");
        QTest::addColumn<bool>("durchgang");
        QTest::addColumn<bool>("karten");
        QTest::addColumn<bool>("auswahl");
        QTest::newRow("nichts") << QString() << false << false << false << false;
        QTest::newRow("alle an, Karten")
            << u"LoesungZeigen=true\nDurchgang=1\nKarteikarten=true\n"_s << true << true << true
            << false;
        QTest::newRow("unlesbar")
            << u"LoesungZeigen=vielleicht\nDurchgang=\nAuswahlfragen=@Invalid()\n"_s << false
            << false << false << false;
        QTest::newRow("beide Arten: keine")
            << u"Karteikarten=true\nAuswahlfragen=true\n"_s << false << false << false << false;
    }
    void optionenInDenEinstellungen()
    {
        QFETCH(QString, inhalt);
        QFETCH(bool, loesung);
        QFETCH(bool, durchgang);
        QFETCH(bool, karten);
        QFETCH(bool, auswahl);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"Quelvarn.conf"_s);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Abfrage]\n" + inhalt.toUtf8());
        f.close();
        QSettings einstellungen(datei, QSettings::IniFormat);
        MeldungsProtokoll meldungen;
        Programm p(ordner.path(), &meldungen, nullptr, &einstellungen);
        const Fensterzustand &z = p.trainer().Zustand();
        QCOMPARE(z.LoesungZeigen.Checked, loesung);
        QCOMPARE(z.DurchgangModus.Checked, durchgang);
        QCOMPARE(z.Karteikarten.Checked, karten);
        QCOMPARE(z.Auswahlfragen.Checked, auswahl);
        // A change is written at once.
        p.trainer().Auswahlfragen_Click();
        QSettings gelesen(datei, QSettings::IniFormat);
        QCOMPARE(gelesen.value(u"Abfrage/Auswahlfragen"_s).toBool(), !auswahl);
        QCOMPARE(gelesen.value(u"Abfrage/Karteikarten"_s).toBool(), false);
        QCOMPARE(gelesen.value(u"Abfrage/LoesungZeigen"_s).toBool(), loesung);
    }
};

QTEST_MAIN(TestAbfragefenster)
#include "tst_abfragefenster.moc"
