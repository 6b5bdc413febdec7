/*
 * Tests the main window end to end through a Fenstertreiber, which each test builds afresh so no
 * state carries over, and which exposes the window (fenster), the trainer model, a scripted
 * message service (meldungen, with queued antworten and recorded fragen and hinweise) and a folder
 * (ordner). Widgets are found by object name with w(), optionally typed, and driven with real key
 * and mouse events or the driver's klick, dateiWaehlen, laden and schritte helpers. Checks cover
 * fixed layout, fonts and colours, tab order, a quiz round, saving, pasting, length limits and
 * closing. An answer that a dialog will need must be queued before the step that raises it.
 */
#include "fenstertreiber.h"

#include <qpa/qwindowsysteminterface.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Gives the text a user sees for the widget kinds the layout rows compare, and an empty string for
// any other kind. QAbstractButton comes first, so push buttons and radio buttons both return their
// caption.
QString text(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return {};
}

} // namespace

class TestHauptfenster : public QObject
{
    Q_OBJECT

private slots:
    void fenster()
    {
        Fenstertreiber a;
        // The menu bar above the area of the controls; the window grows by its height.
        const QWidget *flaeche = a.w(u"Flaeche"_s);
        const QMenuBar *leiste = a.fenster.Menueleiste();
        // The control area keeps a fixed 574 by 386 pixels, and the menu bar sits at the top at
        // full width, pushing the area down by the bar's height.
        QCOMPARE(flaeche->size(), QSize(574, 386));
        QVERIFY(leiste->height() > 10);
        QCOMPARE(leiste->geometry(), QRect(0, 0, 574, leiste->height()));
        QCOMPARE(flaeche->pos(), QPoint(0, leiste->height()));
        // Below it the status line, for the schedule's word on the last answer.
        const QWidget *status = a.w(u"Statuszeile"_s);
        // With a 21-pixel menu bar, for example, the status line starts at y = 21 + 386 = 407.
        QCOMPARE(status->geometry(), QRect(0, leiste->height() + 386, 574, status->height()));
        // The window's height is the sum of the three bands, so it changes whenever the menu bar
        // or status line changes height.
        QCOMPARE(a.fenster.size(), QSize(574, 386 + leiste->height() + status->height()));
        QVERIFY(a.fenster.windowTitle().startsWith(u"Quelvarn V 1.0 "_s));
        QVERIFY(a.fenster.maximumSize().width() > 574); // resizable
        QCOMPARE(a.fenster.font().pointSizeF(), 8.0);
    }

    // A new vocabulary with pairs typed in and not saved shows the mark as a file does,
    // and Qt finds the title's place for it.
    void neueVokabelnMarkiert()
    {
        // Qt warns when a window is marked modified and its title lacks the "[*]" placeholder, and
        // this turns that warning into a failure.
        QTest::failOnWarning(QRegularExpression(u"placeholder"_s));
        Fenstertreiber a;
        QVERIFY(a.aktiv);
        // The answer is queued before the steps so that a question asked during them finds it
        // waiting.
        a.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        // Each "tippe=" entry types the text after the equals sign; the other entries are key
        // sequences.
        a.schritte({u"Ctrl+N"_s, u"tippe=Latein"_s, u"Tab"_s, u"tippe=Deutsch"_s, u"Ctrl+Return"_s,
                    u"Ctrl+I"_s, u"tippe=amor"_s, u"Tab"_s, u"tippe=Liebe"_s, u"Return"_s});
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 1);
        QVERIFY(a.fenster.isWindowModified());
        // Qt shows or hides the mark in place of "[*]" itself, so the stored title keeps the
        // placeholder.
        QVERIFY(a.fenster.windowTitle().endsWith(u"[*]"_s));
    }

    void steuerelemente_data()
    {
        QTest::addColumn<QString>("name");
        // The rectangle is in the parent's coordinates, so a control inside a frame is placed
        // relative to that frame, not the window.
        QTest::addColumn<QRect>("ort"); // pixels, in the parent
        QTest::addColumn<QString>("text");
        // isVisible is false when the widget or any ancestor is hidden, so a control inside a
        // hidden frame expects false.
        QTest::addColumn<bool>("sichtbar");
        QTest::newRow("Neu") << u"Neu"_s << QRect(8, 88, 73, 25) << u"Neu"_s << true;
        QTest::newRow("Eingeben") << u"Eingeben"_s << QRect(8, 184, 73, 25) << u"Eingabe"_s << true;
        QTest::newRow("Automatik")
            << u"Automatik"_s << QRect(8, 232, 73, 25) << u"Lernen"_s << true;
        QTest::newRow("Help") << u"Help"_s << QRect(8, 312, 73, 25) << u"Info"_s << true;
        QTest::newRow("Beenden") << u"Beenden"_s << QRect(8, 360, 73, 25) << u"Beenden"_s << true;
        // A null expected text compares equal to an empty one, so this row matches both a widget
        // of a kind the helper doesn't know and one with empty text.
        QTest::newRow("Picture1") << u"Picture1"_s << QRect(56, 0, 465, 73) << QString() << true;
        QTest::newRow("HauptFrame")
            << u"HauptFrame"_s << QRect(96, 80, 473, 305) << QString() << true;
        QTest::newRow("Sprachenframe")
            << u"Sprachenframe"_s << QRect(0, 0, 473, 305) << QString() << false;
        QTest::newRow("LadeFrame")
            << u"LadeFrame"_s << QRect(112, 80, 457, 297) << u"Bitte Datei auswählen."_s << false;
        QTest::newRow("Text1") << u"Text1"_s << QRect(8, 32, 433, 49) << QString() << true;
        QTest::newRow("Label2") << u"Label2"_s << QRect(8, 144, 65, 17) << u"Übersetzung:"_s
                                << true;
        QTest::newRow("WertungsFrame")
            << u"WertungsFrame"_s << QRect(8, 88, 433, 49) << QString() << false;
        QTest::newRow("Prüfen") << u"Prüfen"_s << QRect(16, 16, 57, 25) << u"Prüfen"_s << false;
        QTest::newRow("Command1") << u"Command1"_s << QRect(360, 16, 57, 25) << u"Auflösen"_s
                                  << false;
        QTest::newRow("Übernehmen")
            << u"Übernehmen"_s << QRect(56, 16, 81, 25) << u"Übernehmen"_s << false;
        QTest::newRow("Sprache1") << u"Sprache1"_s << QRect(8, 16, 145, 17) << u"- - - - - - - "_s
                                  << true;
        QTest::newRow("Option2") << u"Option2"_s << QRect(272, 32, 17, 13) << u"Option2"_s << true;
        QTest::newRow("Anzahl") << u"Anzahl"_s << QRect(8, 24, 49, 17) << u"0"_s << true;
        QTest::newRow("Label12") << u"Label12"_s << QRect(120, 40, 257, 17)
                                 << u"Geben Sie bitte die Namen der beiden Sprachen ein:"_s
                                 << false;
        QTest::newRow("Sprachenname1")
            << u"Sprachenname1"_s << QRect(136, 112, 273, 19) << u"Deutsch"_s << false;
        QTest::newRow("File1") << u"File1"_s << QRect(24, 32, 169, 240) << QString() << false;
        QTest::newRow("NamenFrame")
            << u"NamenFrame"_s << QRect(224, 24, 217, 49) << u"Dateiname:"_s << false;
        QTest::newRow("Name1") << u"Name1"_s << QRect(8, 24, 201, 19) << u"*.txt"_s << false;
        QTest::newRow("Abruch") << u"Abruch"_s << QRect(296, 184, 89, 33) << u"Abbruch"_s << false;
    }
    void steuerelemente()
    {
        QFETCH(QString, name);
        QFETCH(QRect, ort);
        QFETCH(QString, text);
        QFETCH(bool, sichtbar);
        Fenstertreiber a;
        // The lookup goes by object name, so renaming a control breaks its row here.
        QWidget *w = a.w(name);
        QCOMPARE(w->geometry(), ort);
        // The qualifier picks the free helper, since the fetched local string named text hides it.
        QCOMPARE(::text(w), text);
        QCOMPARE(w->isVisible(), sichtbar);
    }

    void schriftenUndFarben_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("punkt");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<QColor>("farbe");
        // The default colour is read from the running palette, so rows without a colour of their
        // own follow whatever the platform palette gives.
        const QColor standard = QApplication::palette().color(QPalette::WindowText);
        QTest::newRow("Sprache1") << u"Sprache1"_s << 9.75 << true << standard;
        QTest::newRow("Sprache2") << u"Sprache2"_s << 9.75 << true << standard;
        QTest::newRow("Label4") << u"Label4"_s << 9.75 << true << standard;
        QTest::newRow("Anzahl") << u"Anzahl"_s << 9.75 << true << standard;
        QTest::newRow("Label1") << u"Label1"_s << 8.0 << false << standard;
        QTest::newRow("Richtig") << u"Richtig"_s << 8.0 << false << QColor(0, 128, 0);
        QTest::newRow("Label5") << u"Label5"_s << 8.0 << false << QColor(255, 0, 0);
        QTest::newRow("Prozent") << u"Prozent"_s << 8.0 << false << QColor(0, 0, 255);
        QTest::newRow("Label7") << u"Label7"_s << 8.0 << false << QColor(0, 0, 255);
    }
    void schriftenUndFarben()
    {
        QFETCH(QString, name);
        QFETCH(double, punkt);
        QFETCH(bool, fett);
        QFETCH(QColor, farbe);
        Fenstertreiber a;
        auto *l = a.w<QLabel>(name);
        // Either family is accepted, because the font that is used depends on which fonts the
        // system has installed.
        QVERIFY(l->font().family() == u"MS Sans Serif"_s ||
                l->font().family() == u"Liberation Sans"_s);
        QCOMPARE(l->font().pointSizeF(), punkt);
        QCOMPARE(l->font().bold(), fett);
        QCOMPARE(l->palette().color(QPalette::WindowText), farbe);
    }

    void abfrageRunde()
    {
        Fenstertreiber a;
        a.klick(u"Laden"_s);
        QVERIFY(a.w(u"LadeFrame"_s)->isVisible());
        QVERIFY(!a.w(u"NamenFrame"_s)->isVisible());
        a.dateiWaehlen(u"drei.txt"_s);
        QCOMPARE(a.w<QLineEdit>(u"Name1"_s)->text(), u"drei.txt"_s);
        a.klick(u"Datei"_s);
        // The count is shown with a leading blank, so three pairs read " 3".
        QCOMPARE(a.w<QLabel>(u"Anzahl"_s)->text(), u" 3"_s);
        QCOMPARE(a.w<QLabel>(u"Sprache2"_s)->text(), u"Englisch"_s);
        QVERIFY(a.w(u"HauptFrame"_s)->isVisible());

        a.klick(u"Abfragen"_s);
        QCOMPARE(a.w<QLineEdit>(u"Text1"_s)->text(), u"Haus"_s);
        QVERIFY(a.w(u"Prüfen"_s)->isVisible());
        auto *text2 = a.w<QLineEdit>(u"Text2"_s);
        QTest::keyClicks(text2, u"hous"_s);
        // Typing alone answers nothing, and only Return evaluates the answer.
        QCOMPARE(a.w<QLabel>(u"Falsch"_s)->text(), u"0"_s); // letters evaluate nothing
        QTest::keyClick(text2, Qt::Key_Return);
        QCOMPARE(a.w<QLabel>(u"Falsch"_s)->text(), u"1"_s);
        QCOMPARE(text2->text(), u"hous"_s);
        // The wrong answer stays in the box with all of it selected, so the next letter typed
        // would replace it.
        QCOMPARE(text2->selectedText(), u"hous"_s); // typing replaces the wrong answer
        // End drops the selection, so the 'e' is appended and the answer becomes "house".
        QTest::keyClick(text2, Qt::Key_End);
        QTest::keyClick(text2, Qt::Key_E);
        // Keypad Enter answers just as Return does.
        QTest::keyClick(text2, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(a.w<QLabel>(u"Richtig"_s)->text(), u"1"_s);
        // One right out of two answers gives 50 percent.
        QCOMPARE(a.w<QLabel>(u"Prozent"_s)->text(), u"50"_s);
        QCOMPARE(a.w<QLineEdit>(u"Text1"_s)->text(), QString());
        QCOMPARE(text2->text(), QString());
        // A right answer clears both boxes and hides the check button until the next question.
        QVERIFY(!a.w(u"Prüfen"_s)->isVisible());
    }

    void doppelklickLaedt()
    {
        Fenstertreiber a;
        a.klick(u"Laden"_s);
        // The second argument asks for a double click on the file, which loads it at once without
        // pressing "Datei".
        a.dateiWaehlen(u"drei.txt"_s, true);
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 3);
        QVERIFY(!a.w(u"LadeFrame"_s)->isVisible());
        // An empty list of notices shows the load raised no message.
        QVERIFY(a.meldungen.hinweise.isEmpty());
    }

    void enterImNamensfeldSpeichert_data()
    {
        QTest::addColumn<QString>("name");
        // A name without a known ending gets ".txt", while an ending such as ".TSV" is kept as
        // typed, upper case included.
        QTest::addColumn<QString>("datei"); // the name completed, as saved and listed
        QTest::newRow("mit Endung") << u"neu.txt"_s << u"neu.txt"_s;
        QTest::newRow("ohne Endung") << u"abc"_s << u"abc.txt"_s;
        // The dot in "3.1" is not taken as an ending, so ".txt" is still appended.
        QTest::newRow("Punkt im Namen") << u"Lektion 3.1"_s << u"Lektion 3.1.txt"_s;
        QTest::newRow("TSV, groß") << u"neu.TSV"_s << u"neu.TSV"_s;
    }
    void enterImNamensfeldSpeichert()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        Fenstertreiber a;
        a.klick(u"Laden"_s);
        a.dateiWaehlen(u"drei.txt"_s, true);
        a.klick(u"Speichern"_s);
        auto *name1 = a.w<QLineEdit>(u"Name1"_s);
        QVERIFY(name1->isVisible());
        // Selecting all first lets the typed name replace the name already in the box.
        name1->selectAll();
        QTest::keyClicks(name1, name);
        // The file must not exist beforehand, so its presence afterwards proves that Return saved
        // it.
        QVERIFY(!QFile::exists(a.ordner.filePath(datei)));
        QTest::keyClick(name1, Qt::Key_Return);
        QCOMPARE(a.trainer.Dateiname(), datei);
        QCOMPARE(name1->text(), datei);
        QVERIFY(QFile::exists(a.ordner.filePath(datei)));
        QVERIFY(!a.w<QListWidget>(u"File1"_s)->findItems(datei, Qt::MatchExactly).isEmpty());
        // After saving, the load frame stays open with the new file in its list.
        QVERIFY(a.w(u"LadeFrame"_s)->isVisible());
        QVERIFY(a.meldungen.hinweise.isEmpty());
    }

    void optionsfelder()
    {
        Fenstertreiber a;
        a.klick(u"Laden"_s);
        a.dateiWaehlen(u"drei.txt"_s, true);
        a.klick(u"Abfragen"_s);
        QTest::keyClicks(a.w<QLineEdit>(u"Text2"_s), u"ho"_s);
        auto *option2 = a.w<QRadioButton>(u"Option2"_s);
        // Switching the direction drops the question in progress, which clears both boxes,
        // including the "ho" typed into the answer box.
        QTest::mouseClick(option2, Qt::LeftButton);
        QVERIFY(option2->isChecked());
        QVERIFY(!a.w<QRadioButton>(u"Option1"_s)->isChecked());
        // The trainer's state follows the radio buttons, so Option1 is off in the model once
        // Option2 is clicked.
        QVERIFY(!a.trainer.Zustand().Option1.Value);
        QCOMPARE(a.w<QLineEdit>(u"Text1"_s)->text(), QString());
        QCOMPARE(a.w<QLineEdit>(u"Text2"_s)->text(), QString());
        a.klick(u"Abfragen"_s);
        // The next question is now asked in the other direction, from the other language.
        QCOMPARE(a.w<QLineEdit>(u"Text1"_s)->text(), u"tree"_s);

        // The selected one clicked again withdraws nothing.
        QTest::mouseClick(option2, Qt::LeftButton);
        QCOMPARE(a.w<QLineEdit>(u"Text1"_s)->text(), u"tree"_s);
        // Going back to Option1 changes direction again and clears the open question.
        QTest::mouseClick(a.w<QRadioButton>(u"Option1"_s), Qt::LeftButton);
        QVERIFY(a.trainer.Zustand().Option1.Value);
        QCOMPARE(a.w<QLineEdit>(u"Text1"_s)->text(), QString());
    }

    void eingabeUndNamen()
    {
        Fenstertreiber a;
        a.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        a.klick(u"Neu"_s);
        QVERIFY(a.w(u"Sprachenframe"_s)->isVisible());
        auto *name1 = a.w<QLineEdit>(u"Sprachenname1"_s);
        // Selecting all makes the typed name replace the default name.
        name1->selectAll();
        QTest::keyClicks(name1, u"Latein"_s);
        a.klick(u"OK2"_s);
        QCOMPARE(a.w<QLabel>(u"Sprache1"_s)->text(), u"Latein"_s);
        a.klick(u"Eingeben"_s);
        QVERIFY(a.w(u"Übernehmen"_s)->isVisible());
        QTest::keyClicks(a.w<QLineEdit>(u"Text1"_s), u"chat"_s);
        QTest::keyClicks(a.w<QLineEdit>(u"Text2"_s), u"cat"_s);
        a.klick(u"Übernehmen"_s);
        QCOMPARE(a.w<QLabel>(u"Anzahl"_s)->text(), u" 1"_s);
        // The typed word lands in row 0, column 1 of the table.
        QCOMPARE(a.trainer.Tabelle().Zelle(0, 1), u"chat"_s);
    }

    void textfelderSindEinzeilig_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("text");
        // Each line break becomes one blank; nothing is lost.
        QTest::newRow("cr lf") << u"Text1"_s << u"Haus\r\nhouse"_s << u"Haus house"_s;
        QTest::newRow("lf") << u"Text2"_s << u"house\nHaus"_s << u"house Haus"_s;
        QTest::newRow("cr") << u"Sprachenname1"_s << u"Latein\rx"_s << u"Latein x"_s;
        // A text without line breaks is pasted unchanged.
        QTest::newRow("ohne umbruch") << u"Name1"_s << u"neu.txt"_s << u"neu.txt"_s;
    }
    void textfelderSindEinzeilig()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, text);
        Fenstertreiber a;
        auto *w = a.w<QLineEdit>(feld);
        // Clearing first makes the result depend on the pasted text alone.
        w->clear();
        QApplication::clipboard()->setText(eingefuegt);
        w->paste();
        QCOMPARE(w->text(), text);
    }

    void tabulatorFolge()
    {
        Fenstertreiber a;
        const QStringList erwartet{
            u"Neu"_s,           u"Text1"_s,    u"Text2"_s,     u"Prüfen"_s,  u"Abfragen"_s,
            u"Speichern"_s,     u"Laden"_s,    u"Automatik"_s, u"Beenden"_s, u"Help"_s,
            u"Eingeben"_s,      u"Picture1"_s, u"Option1"_s,   u"Option2"_s, u"Übernehmen"_s,
            u"Abbruch"_s,       u"Command1"_s, u"Abbruch2"_s,  u"OK2"_s,     u"Sprachenname2"_s,
            u"Sprachenname1"_s, u"Name1"_s,    u"Abruch"_s,    u"Datei"_s,   u"File1"_s,
            u"Löschen"_s};
        // The focus chain is walked from "Neu" until it comes back to it, or until 100 names have
        // been gathered.
        QStringList kette;
        QWidget *w = a.w(u"Neu"_s);
        do {
            // Only the listed names are kept, because the chain also passes through other widgets.
            if (erwartet.contains(w->objectName()))
                kette << w->objectName();
            w = w->nextInFocusChain();
        } while (w != a.w(u"Neu"_s) && kette.size() < 100);
        QCOMPARE(kette, erwartet);

        // Hidden controls are skipped.
        a.fenster.activateWindow();
        // Keyboard focus only moves in an active window, so the test waits for activation before
        // pressing Tab.
        QVERIFY(QTest::qWaitForWindowActive(&a.fenster));
        a.w(u"Neu"_s)->setFocus();
        QCOMPARE(QApplication::focusWidget(), a.w(u"Neu"_s));
        const QStringList sichtbar{u"Text1"_s, u"Text2"_s, u"Abfragen"_s};
        for (const QString &name : sichtbar) {
            // Each Tab goes from the current focus widget, so a hidden control in between is
            // skipped and never gets focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
    }

    // A cell far longer than a line edit's default limit is shown, answered and
    // revealed whole, and the boxes give the model nothing cut short.
    void langeZellen()
    {
        Fenstertreiber a;
        QString wort, antwort;
        // The words are numbered so that no stretch repeats, and the loop runs until at least
        // 100000 characters are built, well past a line edit's default limit of 32767.
        for (int i = 0; wort.size() < 100000; ++i) {
            wort += u"Wort%1 "_s.arg(i);
            antwort += u"word%1 "_s.arg(i);
        }
        // Each text is cut to exactly 100000 characters, and its last character is then replaced,
        // so a text cut short anywhere fails the comparison.
        wort.resize(100000);
        antwort.resize(100000);
        wort.back() = u'!';
        antwort.back() = u'?';
        QFile f(a.ordner.filePath(u"lang.txt"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file holds the two language names, then the word and its answer, each on a CRLF
        // line; every character is ASCII, so Latin-1 writes it byte for byte.
        f.write("Deutsch\r\nEnglisch\r\n" + wort.toLatin1() + "\r\n" + antwort.toLatin1() + "\r\n");
        f.close();

        a.klick(u"Laden"_s);
        a.dateiWaehlen(u"lang.txt"_s, true);
        a.klick(u"Abfragen"_s);
        auto *text1 = a.w<QLineEdit>(u"Text1"_s);
        auto *text2 = a.w<QLineEdit>(u"Text2"_s);
        QCOMPARE(text1->text(), wort);

        QApplication::clipboard()->setText(antwort);
        text2->setFocus();
        text2->paste();
        // The paste is checked before Return, so a loss at the limit would show here rather than
        // as a wrong answer.
        QCOMPARE(text2->text(), antwort);
        QTest::keyClick(text2, Qt::Key_Return);
        QCOMPARE(a.w<QLabel>(u"Richtig"_s)->text(), u"1"_s);
        QCOMPARE(a.w<QLabel>(u"Falsch"_s)->text(), u"0"_s);

        a.klick(u"Abfragen"_s);
        QCOMPARE(text1->text(), wort);
        // "Command1" reveals the answer in the answer box, and it must arrive whole too.
        a.klick(u"Command1"_s);
        QCOMPARE(text2->text(), antwort);
        // The text is compared in the trainer's state and in its table as well, so nothing was cut
        // on the way into the model.
        QCOMPARE(a.trainer.Zustand().Text1.Text, wort);
        QCOMPARE(a.trainer.Tabelle().Zelle(0, 1), wort);
    }

    // Every named control is in the window's table, under its own name.
    void jedesSteuerelementEingetragen()
    {
        Fenstertreiber a;
        // Every value of the enum, from 0 to SteuerelementAnzahl - 1, is checked, and a missing
        // entry is reported by its name.
        for (int i = 0; i < SteuerelementAnzahl; ++i) {
            const auto s = Steuerelement(i);
            QWidget *w = a.fenster.Elemente()[s];
            QVERIFY2(w, qPrintable(Name(s).toString()));
            QCOMPARE(w->objectName(), Name(s).toString());
            // findChild returns the first match, so this fails if another widget of the same name
            // comes before the one in the table.
            QCOMPARE(a.fenster.findChild<QWidget *>(Name(s).toString()), w);
        }
    }

    // Typing shows nothing new: the window reads the boxes only when a handler runs,
    // except that the file name follows its box at each character.
    void tastenOhneHandlerLesenNichts()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        a.klick(u"Abfragen"_s);
        QTest::keyClicks(a.w<QLineEdit>(u"Text2"_s), u"hou"_s);
        // After "hou" the model still holds an empty answer, because nothing has read the box yet.
        QCOMPARE(a.trainer.Zustand().Text2.Text, QString());
        QTest::keyClicks(a.w<QLineEdit>(u"Text2"_s), u"se"_s);
        QTest::keyClick(a.w<QLineEdit>(u"Text2"_s), Qt::Key_Return);
        // Return runs the handler, which reads the whole box, so "house" counts as right.
        QCOMPARE(a.w<QLabel>(u"Richtig"_s)->text(), u"1"_s);

        a.klick(u"Speichern"_s);
        auto *name1 = a.w<QLineEdit>(u"Name1"_s);
        name1->clear();
        // The box is cleared first so that the name is built one character at a time from nothing.
        QTest::keyClicks(name1, u"neu.txt"_s);
        // The handler sees each character before it enters the box.
        QCOMPARE(a.trainer.Dateiname(), u"neu.tx"_s);
    }

    // Lines pasted into a word keep the text after the cursor, a pasted NUL is dropped,
    // and the cursor stays after what was pasted.
    void einfuegenMitZeilenumbruch_data()
    {
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("ergebnis");
        const QString nul(QChar(0));
        // Each break, with CRLF counted as one, becomes a blank, and the text goes in at position
        // 3: "hou" + "x y  z" + "se" gives "houx y  zse".
        QTest::newRow("Zeilenumbrüche") << u"x\r\ny\n\nz"_s << u"houx y  zse"_s;
        QTest::newRow("NUL") << nul + u"x"_s + nul + nul + u"y"_s + nul << u"houxyse"_s;
        // The NUL between CR and LF is dropped before the breaks are joined, so CR and LF still
        // make a single blank.
        QTest::newRow("NUL und Zeilenumbrüche") << u"x\r"_s + nul + u"\ny"_s + nul << u"houx yse"_s;
    }
    void einfuegenMitZeilenumbruch()
    {
        QFETCH(QString, eingefuegt);
        QFETCH(QString, ergebnis);
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        a.klick(u"Abfragen"_s);
        auto *text2 = a.w<QLineEdit>(u"Text2"_s);
        text2->setText(u"house"_s);
        text2->setCursorPosition(3);
        QGuiApplication::clipboard()->setText(eingefuegt);
        QTest::keyClick(text2, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text2->text(), ergebnis);
        // The cursor lands before the two characters "se" that followed it; for "houxyse" that is
        // position 5.
        QCOMPARE(text2->cursorPosition(), int(ergebnis.size()) - 2);
    }

    // A word that holds a NUL, from a file in UTF-16, is shown and asked as it is.
    void nulAusDerDateiBleibt()
    {
        Fenstertreiber a({0.0f});
        QString text = u"Deutsch\r\nEnglisch\r\nHa"_s + QChar(0) + u"us\r\nhouse\r\n"_s;
        // The bytes FF FE mark UTF-16 little-endian, and each character follows as its low byte
        // and then its high byte; 'H', for example, becomes 48 00.
        QByteArray bytes = "\xFF\xFE";
        for (const QChar c : text)
            bytes += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
        // The bytes are written as nul.txt in the driver's folder, so the loader reads them
        // exactly as built here.
        a.datei(u"nul.txt"_s, bytes);
        a.laden(u"nul.txt"_s);
        a.klick(u"Abfragen"_s);
        // The NUL stays in the word shown for the question and is not dropped as it is when
        // pasted.
        QCOMPARE(a.text(u"Text1"_s), u"Ha"_s + QChar(0) + u"us"_s);
        a.schritte({u"tippe=house"_s, u"Return"_s});
        QCOMPARE(a.trainer.AktuelleUebung().Richtig(), 1);
        QVERIFY(a.meldungen.hinweise.isEmpty());
    }

    // Every box takes a whole paragraph, and a pasted book stops at its limit at once.
    void textfelderBegrenzt()
    {
        Fenstertreiber a;
        for (const char *name : {"Text1", "Text2", "Sprachenname1", "Sprachenname2", "Name1"})
            QCOMPARE(a.w<QLineEdit>(QString::fromLatin1(name))->maxLength(), 100'000);
        a.klick(u"Eingeben"_s);
        auto *text1 = a.w<QLineEdit>(u"Text1"_s);
        // Four million characters are pasted at once, forty times the limit.
        QGuiApplication::clipboard()->setText(QString(4 * 1024 * 1024, u'w'));
        QElapsedTimer uhr;
        uhr.start();
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        // The box keeps exactly the first 100000 characters and drops the rest.
        QCOMPARE(text1->text().size(), 100'000);
        qInfo("pasting took %lld ms", uhr.elapsed());
#if !defined(__SANITIZE_ADDRESS__)
        // A sanitized build lays the text out many times slower.
        QVERIFY2(uhr.elapsed() < 2000, qPrintable(QString::number(uhr.elapsed())));
#endif
    }

    // The close box asks, as "Beenden" does, while pairs are unsaved.
    void schliessfeldFragt()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        // The check passes if the close event is reported as accepted or if the window is already
        // hidden.
        QVERIFY(
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                a.fenster.windowHandle()) ||
            !a.fenster.isVisible());
        // Nothing is unsaved after just loading a file, so no question is asked before closing.
        QVERIFY(a.meldungen.fragen.isEmpty());
        QVERIFY(!a.fenster.isVisible());

        Fenstertreiber b;
        b.laden(u"drei.txt"_s);
        b.klick(u"Eingeben"_s);
        QTest::keyClicks(b.w<QLineEdit>(u"Text1"_s), u"Katze"_s);
        QTest::keyClicks(b.w<QLineEdit>(u"Text2"_s), u"cat"_s);
        b.klick(u"Übernehmen"_s);
        // The question is asked during the synchronous delivery, so its answer must be queued
        // before the close event is sent.
        b.meldungen.antworten << Meldungsdienst::Antwort::Nein;
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            b.fenster.windowHandle());
        QCOMPARE(b.meldungen.fragen.size(), 1);
        QVERIFY(b.meldungen.fragen.first().contains(u"trotzdem beenden?"_s));
        // "Nein" keeps the window open after exactly one question.
        QVERIFY(b.fenster.isVisible());
        b.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            b.fenster.windowHandle());
        QVERIFY(!b.fenster.isVisible());
    }

    // A held Enter answers once, whether the repeats come marked as such or as presses
    // without a release between; the next press after a release answers again.
    void gehaltenesEnterZaehltEinmal_data()
    {
        QTest::addColumn<bool>("markiert");
        QTest::newRow("als Wiederholung markiert") << true;
        QTest::newRow("ohne Loslassen") << false;
    }
    void gehaltenesEnterZaehltEinmal()
    {
        QFETCH(bool, markiert);
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        a.klick(u"Abfragen"_s);
        auto *text2 = a.w<QLineEdit>(u"Text2"_s);
        QTest::keyClicks(text2, u"falsch"_s);
        // A press with no release begins the held key.
        QTest::sendKeyEvent(QTest::Press, text2, Qt::Key_Return, '\r', Qt::NoModifier);
        for (int i = 0; i < 5; ++i) {
            // The last argument is the repeat flag: with markiert the extra presses come flagged
            // as auto-repeat, without it they are plain presses that only lack a release in
            // between.
            QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s,
                                 markiert);
            QApplication::sendEvent(text2, &wiederholt);
        }
        // Six presses in all, one wrong answer counted.
        QCOMPARE(a.w<QLabel>(u"Falsch"_s)->text(), u"1"_s);
        QTest::sendKeyEvent(QTest::Release, text2, Qt::Key_Return, '\r', Qt::NoModifier);
        // After the release, a fresh click counts again and brings the count to 2.
        QTest::keyClick(text2, Qt::Key_Return);
        QCOMPARE(a.w<QLabel>(u"Falsch"_s)->text(), u"2"_s);
    }

    void keinStandardknopf()
    {
        Fenstertreiber a;
        // No push button may be default or auto-default, since either would make Return in a line
        // edit press that button.
        for (auto *k : a.fenster.findChildren<QPushButton *>())
            QVERIFY2(!k->autoDefault() && !k->isDefault(), qPrintable(k->objectName()));
        // Enter in a box that handles none presses no button.
        a.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        QTest::keyClick(a.w<QLineEdit>(u"Text1"_s), Qt::Key_Return);
        QTest::keyClick(a.w<QLineEdit>(u"Text1"_s), Qt::Key_Escape);
        QVERIFY(a.meldungen.fragen.isEmpty());
        QVERIFY(a.meldungen.hinweise.isEmpty());
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
