// Renders the real window offscreen in every state a user meets and checks the pixels:
// what covers what, whether the answer can be read, whether long words and names show
// their beginning, whether message boxes and captions fit. Runs at several scale
// factors (QT_SCALE_FACTOR is set by the test registration).
#include "bildpruefung.h"
#include "fenstertreiber.h"

#include "ui/bausteine/deckenderrahmen.h"
#include "ui/bausteine/kuerzendebezeichnung.h"
#include "ui/bausteine/meldungsbox.h"
#include "ui/bausteine/schriften.h"
#include "ui/bausteine/twips.h"
#include "ui/hauptfenster.h"
#include "ui/programm.h"
#include "ui/splashfenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The two language names are meant to be too long for the language labels; the tests below expect
// them as the texts of Sprache1 and Sprache2 after lang.txt is loaded.
const QString LangerName1 = u"Deutsch (Österreich und Schweiz) mit allen Mundarten"_s;
const QString LangerName2 = u"Englisch (Vereinigtes Königreich und Vereinigte Staaten)"_s;
// The long words have no spaces, so a box can neither wrap nor break them. Their first and last
// letters differ, so a box scrolled to the start looks unlike one scrolled to the end.
const QString LangesWort1 = u"ANFANGDONAUDAMPFSCHIFFAHRTSGESELLSCHAFTSKAPITAENSMUETZENGRUNDLAGEN"
                            u"FORSCHUNGSAUFTRAGSNUMMERENDE"_s;
const QString LangesWort2 = u"BEGINNINGOFANEXTREMELYLONGCOMPOUNDWORDTHATNOBOXCANHOLDATONCEINANY"
                            u"FONTTHISSIDEOFTHESCREENEND"_s;
// The file is written into the session's folder, so this name appears in the load list and in the
// save dialog.
const QString LangerDateiname =
    u"eine-sehr-lange-vokabeldatei-mit-einem-namen-der-nicht-in-die-liste-passt.txt"_s;

// A vocabulary file in UTF-8 with its mark.
QByteArray utf8Datei(const QStringList &liste)
{
    // The prefix is written once. Each entry follows it with CR LF after it, including the last,
    // so an empty list gives just the prefix.
    QByteArray bytes = "\xEF\xBB\xBF";
    for (const QString &z : liste)
        bytes += z.toUtf8() + "\r\n";
    return bytes;
}

// The window with the program's real message boxes and the files whose names and words
// are too long for their boxes.
struct Sitzung : Fenstertreiber
{
    Sitzung() : Fenstertreiber(Boxen::Echt)
    {
        // Six lines: the two long names first, then the two long words, then both words again with
        // a trailing 2. Loading this file makes the labels and boxes of later states hold text
        // that does not fit.
        datei(u"lang.txt"_s, utf8Datei({LangerName1, LangerName2, LangesWort1, LangesWort2,
                                        LangesWort1 + u"2"_s, LangesWort2 + u"2"_s}));
        // Two short entries are enough. Only the file's name matters, in the load list and in the
        // save state.
        datei(LangerDateiname, utf8Datei({u"A"_s, u"B"_s}));
    }
};

// Looks at the next modal box once it is open, then presses the button of that text.
void naechsteBox(const QString &knopf, std::function<void(QMessageBox *)> pruefen)
{
    // The timer has no parent and is made before the action that opens the box. That action runs
    // the box modally and does not return until the box closes, so the check can only run from the
    // box's own event loop. Polling every 10 ms finds it there.
    auto *zeitgeber = new QTimer;
    zeitgeber->setInterval(10);
    QObject::connect(zeitgeber, &QTimer::timeout, [zeitgeber, knopf, pruefen] {
        // Until the box is open and visible, each tick returns without doing anything and the
        // timer keeps polling.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The timer is stopped and scheduled for deletion before `pruefen` runs. A failing check
        // inside `pruefen` only returns from `pruefen`, so the timer cannot fire again and check
        // the same box twice.
        zeitgeber->stop();
        zeitgeber->deleteLater();
        pruefen(box);
        // The buttons are matched by their exact visible text, e.g. "Ja", "Nein" or "OK". The
        // matching button is clicked even when a check in `pruefen` failed, so the box still
        // closes and the test goes on.
        for (auto *k : box->buttons())
            if (k->text() == knopf)
                k->click();
    });
    zeitgeber->start();
}

// Brings the window into one of the states a user meets.
void herstellen(Sitzung &s, const QString &zustand)
{
    // "Start" leaves the window as the session made it. Any name this chain does not know stops
    // the run through qFatal, so a misspelt data row cannot silently test the start state.
    if (zustand == u"Start")
        return;
    if (zustand == u"Namen") {
        // "Neu" opens a question box. The answer is armed before the click, because the click
        // blocks until the box is closed.
        naechsteBox(u"Ja"_s, [](QMessageBox *) {});
        s.klick(u"Neu"_s);
    } else if (zustand == u"Laden") {
        s.klick(u"Laden"_s);
    } else if (zustand == u"Speichern") {
        // "Speichern" and "Langer Dateiname" first load drei.txt, so there is something to save
        // before the save view opens.
        s.laden(u"drei.txt"_s);
        s.klick(u"Speichern"_s);
    } else if (zustand == u"Langer Dateiname") {
        s.laden(u"drei.txt"_s);
        s.klick(u"Speichern"_s);
        s.dateiWaehlen(LangerDateiname);
    } else if (zustand == u"Frage") {
        s.laden(u"lang.txt"_s);
        s.klick(u"Abfragen"_s);
    } else if (zustand == u"Falsch") {
        s.laden(u"lang.txt"_s);
        s.klick(u"Abfragen"_s);
        // A wrong answer typed into Text2 and sent with Return gives the state after a failed
        // answer.
        QTest::keyClicks(s.w(u"Text2"_s), u"falsch"_s);
        QTest::keyClick(s.w(u"Text2"_s), Qt::Key_Return);
    } else if (zustand == u"Aufgelöst") {
        s.laden(u"lang.txt"_s);
        s.klick(u"Abfragen"_s);
        // Command1 is clicked during a question. The aufgeloesteAntwortIstLesbar test expects that
        // Text2 is then disabled and holds the answer.
        s.klick(u"Command1"_s);
    } else if (zustand == u"Lernen") {
        s.laden(u"lang.txt"_s);
        s.klick(u"Automatik"_s);
    } else if (zustand == u"Frage, Text1 mit Tab") {
        s.laden(u"lang.txt"_s);
        s.klick(u"Abfragen"_s);
        // The two Tab states put keyboard focus into Text1. For "Lernen, durch Text1 getabt",
        // focus goes on into Text2 by Tab, so the langeWorte rows can check a box after focus has
        // left it.
        s.tab(u"Text2"_s, Qt::ShiftModifier, u"Text1"_s);
    } else if (zustand == u"Lernen, durch Text1 getabt") {
        s.laden(u"lang.txt"_s);
        s.klick(u"Automatik"_s);
        s.tab(u"Text2"_s, Qt::ShiftModifier, u"Text1"_s);
        s.tab(u"Text1"_s, Qt::NoModifier, u"Text2"_s);
    } else if (zustand == u"Eingabe") {
        s.laden(u"drei.txt"_s);
        s.klick(u"Eingeben"_s);
    } else {
        qFatal("unknown state %s", qPrintable(zustand));
    }
}

// These nine states drive the zustaende test. "Langer Dateiname" and the two Tab states are not
// among them; only the langeWorteZeigenIhrenAnfang rows use them.
const QStringList Zustaende{u"Start"_s,  u"Namen"_s,     u"Laden"_s,  u"Speichern"_s, u"Frage"_s,
                            u"Falsch"_s, u"Aufgelöst"_s, u"Lernen"_s, u"Eingabe"_s};

// Saves what a test rendered when QUELVARN_BILDER names a folder, to look at by eye.
void ablegen(const QImage &bild, const QString &name)
{
    const QString ordner = qEnvironmentVariable("QUELVARN_BILDER");
    if (!ordner.isEmpty())
        bild.save(QDir(ordner).filePath(u"%1@%2.png"_s.arg(name).arg(qApp->devicePixelRatio())));
}

QRect imFenster(const QWidget *w, const QWidget *fenster)
{
    // The widget's origin is mapped into the window; the size stays the same. A widget at (10,20)
    // inside a child at (100,50) gives a rectangle at (110,70). `fenster` must be an ancestor of
    // `w` for mapTo.
    return QRect(w->mapTo(fenster, QPoint(0, 0)), w->size());
}

// The frames of the window that lie over a sibling, each with the siblings it covers.
QList<std::pair<DeckenderRahmen *, QWidget *>> deckendePaare(QWidget *fenster)
{
    // Every frame is tried against every frame, itself included, and Ueberdeckt alone decides
    // which pairs count. Visibility is not looked at here, so callers filter hidden frames
    // themselves.
    QList<std::pair<DeckenderRahmen *, QWidget *>> paare;
    const auto rahmen = fenster->findChildren<DeckenderRahmen *>();
    for (auto *oben : rahmen)
        for (auto *unten : rahmen)
            if (oben->Ueberdeckt(unten))
                paare.append(std::pair<DeckenderRahmen *, QWidget *>(oben, unten));
    return paare;
}

// A box like `vorbild`, standing alone, showing `text` from its first character.
std::unique_ptr<QLineEdit> vergleichsfeld(const QLineEdit *vorbild, const QString &text)
{
    // The box has no parent and is never shown; it only exists to be rendered for comparison. It
    // copies what changes how text is drawn: font, palette, frame, size and enabled state.
    auto feld = std::make_unique<QLineEdit>();
    feld->setFont(vorbild->font());
    feld->setPalette(vorbild->palette());
    feld->setFrame(vorbild->hasFrame());
    feld->resize(vorbild->size());
    feld->setText(text);
    // Cursor position 0 makes QLineEdit scroll so the first character is at the left edge. Moving
    // the cursor to the end scrolls to the last character instead.
    feld->setCursorPosition(0);
    feld->setEnabled(vorbild->isEnabled());
    return feld;
}

// The inside of a text box, its frame and the cursor's first pixels left out.
QRect innenflaeche(const QLineEdit *feld)
{
    // Fixed pixel margins, whatever the style: 6 on each side and 5 at the top and bottom. A
    // 200×30 box gives a 188×20 rectangle at (6,5).
    return feld->rect().adjusted(6, 5, -6, -5);
}

} // namespace

class TestBildpunkte : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The pixel thresholds in these tests assume this font family is installed.
        QVERIFY2(QFontDatabase::hasFamily(u"Liberation Sans"_s), "the shipped font is missing");
        // The ratio is logged so that each scale run's output shows which factor it checked.
        qInfo("device pixel ratio %.2f", qApp->devicePixelRatio());
    }

    // --- Every state ---------------------------------------------------------------

    void zustaende_data()
    {
        // One row per entry in Zustaende, named after the state.
        QTest::addColumn<QString>("zustand");
        for (const QString &z : Zustaende)
            QTest::newRow(qPrintable(z)) << z;
    }

    // Inside a frame that lies over others, every pixel is the frame's own; a control
    // that can take the focus is not covered by anything.
    void zustaende()
    {
        QFETCH(QString, zustand);
        Sitzung s;
        herstellen(s, zustand);
        // Pending layout and paint events are handled before the grab, so the image shows the
        // state herstellen left behind.
        QApplication::processEvents();
        auto *fenster = &s.fenster;
        // The whole window is grabbed once. Each covering frame is then cut out of this image and
        // compared with the frame rendered on its own.
        const QImage ganz = Bild::von(fenster);
        ablegen(ganz, zustand);

        int verglichen = 0;
        // Only pairs whose upper frame is visible count. For those, the frame beneath must be
        // hidden, and the window's pixels under the upper frame must differ from the lone frame by
        // less than 0.002.
        for (const auto &[oben, unten] : deckendePaare(fenster)) {
            if (!oben->isVisible())
                continue;
            QVERIFY2(!unten->isVisible(), qPrintable(unten->objectName()));
            const double anders =
                Bild::abweichung(Bild::ausschnitt(ganz, imFenster(oben, fenster)), Bild::von(oben));
            QVERIFY2(
                anders < 0.002,
                qPrintable(
                    u"%1 over %2: %3"_s.arg(oben->objectName(), unten->objectName()).arg(anders)));
            ++verglichen;
        }
        // Only "Namen" has a fixed lower bound: at least three pairs with a visible upper frame.
        if (zustand == u"Namen")
            QVERIFY(verglichen >= 3); // the names panel over the three frames

        // What can take the focus lies on top where the user would click it, and Tab
        // only ever lands on such controls.
        const auto oben = [fenster](QWidget *w) {
            // The window's child at the widget's centre must be the widget itself or one of its
            // descendants. A control whose centre shows a label of its own therefore counts as on
            // top; one under a sibling frame does not.
            const QPoint mitte = imFenster(w, fenster).center();
            QWidget *dort = fenster->childAt(mitte);
            return dort && (dort == w || w->isAncestorOf(dort));
        };
        // Every visible, enabled control that accepts Tab focus is checked, not only the ones Tab
        // reaches below.
        for (auto *w : fenster->findChildren<QWidget *>()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                QVERIFY2(oben(w), qPrintable(w->objectName()));
        }
        // Key clicks only move the focus in an active window, so the test waits for activation
        // before tabbing.
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster));
        s.w(u"Neu"_s)->setFocus();
        // Thirty Tab presses from Neu. If the window has fewer focusable controls, the chain wraps
        // and checks them again; each control reached must pass the same on-top check.
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *fokus = QApplication::focusWidget();
            QVERIFY(fokus);
            QVERIFY2(oben(fokus), qPrintable(fokus->objectName()));
        }
    }

    // Each frame that can be shown over another hides it, even with the one beneath
    // shown: the frame alone and the frame in the window look the same.
    void jedesPaarDeckt()
    {
        Sitzung s;
        // This pair test uses a fixed state: drei.txt loaded and a question asked.
        s.laden(u"drei.txt"_s);
        s.klick(u"Abfragen"_s);
        auto *fenster = &s.fenster;
        const auto paare = deckendePaare(fenster);
        QStringList namen;
        for (const auto &[oben, unten] : paare)
            namen << oben->objectName() + u'/' + unten->objectName();
        namen.sort();
        // The sorted "upper/lower" names must be exactly these five, so a frame that starts or
        // stops covering another makes this comparison fail before any pixel is checked.
        QCOMPARE(namen, (QStringList{u"EingabeFrame/WertungsFrame"_s, u"LadeFrame/HauptFrame"_s,
                                     u"Sprachenframe/Frame"_s, u"Sprachenframe/Frame1"_s,
                                     u"Sprachenframe/Frame2"_s}));
        // For each pair, both frames and all their ancestors below the window are shown, whatever
        // the window itself would show.
        for (const auto &[oben, unten] : paare) {
            // Both shown, bypassing the window's own rule.
            for (QWidget *w = oben; w != fenster; w = w->parentWidget())
                w->show();
            for (QWidget *w = unten; w != fenster; w = w->parentWidget())
                w->show();
            const QRect ort = imFenster(oben, fenster);
            const double anders =
                Bild::abweichung(Bild::ausschnitt(Bild::von(fenster), ort), Bild::von(oben));
            QVERIFY2(anders < 0.002, qPrintable(namen.join(u' ') + u' ' + QString::number(anders)));

            // The comparison sees a frame that lets the one beneath show through.
            oben->setAutoFillBackground(false);
            // With the upper frame's background fill turned off, the frame beneath shows through.
            // The same comparison must then exceed 0.002, which shows that the check above can see
            // a frame that does not cover.
            const double durchsichtig =
                Bild::abweichung(Bild::ausschnitt(Bild::von(fenster), ort), Bild::von(oben));
            oben->setAutoFillBackground(true);
            QVERIFY2(durchsichtig > 0.002,
                     qPrintable(oben->objectName() + u'/' + unten->objectName()));
            // The fill is switched back on and ModellAnzeigen is called after each pair, before
            // the next pair forces its own frames visible.
            s.fenster.ModellAnzeigen();
        }
    }

    // --- Reading --------------------------------------------------------------------

    void aufgeloesteAntwortIstLesbar()
    {
        Sitzung s;
        herstellen(s, u"Aufgelöst"_s);
        auto *text2 = s.w<QLineEdit>(u"Text2"_s);
        // Text2 must be disabled yet hold text; the pixel checks are about how that disabled text
        // is drawn.
        QVERIFY(!text2->isEnabled());
        QVERIFY(!text2->text().isEmpty());
        // Only the inner area is used, so the frame does not count as ink or ground.
        const QImage bild = Bild::ausschnitt(Bild::von(text2), innenflaeche(text2));
        ablegen(bild, u"Text2-aufgeloest"_s);
        // Drawn as a read-only box is: the normal text colour on the normal ground, and
        // its darkest ink reaches that colour's contrast.
        const QPalette farben = text2->palette();
        // The Active colour group is the reference: a disabled box would normally be drawn with
        // the Disabled group, and this test expects it is not.
        const QColor text = farben.color(QPalette::Active, QPalette::Text);
        const QColor basis = farben.color(QPalette::Active, QPalette::Base);
        // The most frequent colour in the crop is taken as the ground, because text covers only
        // part of the area. It must be within a distance of 2 of the Base colour.
        const QColor grund = Bild::haeufigsteFarbe(bild);
        QVERIFY2(Bild::abstand(grund.rgb(), basis.rgb()) <= 2, qPrintable(grund.name()));
        const double soll = Kontrast::Verhaeltnis(text, basis);
        // The palette's own text-on-base contrast must be at least 12:1 before the drawn ink is
        // measured against it.
        QVERIFY2(soll >= 12.0, qPrintable(QString::number(soll)));
        const double kontrast = Bild::hoechsterKontrast(bild, grund);
        qInfo("answer contrast %.2f:1, text colour %.2f:1", kontrast, soll);
        // The darkest ink must reach 98% of the palette's contrast. If text on base is 15.0:1, the
        // drawn answer needs at least 14.7:1.
        QVERIFY2(kontrast >= soll * 0.98, qPrintable(QString::number(kontrast)));
        // Still closed to input, as the disabled box is.
        const QString loesung = text2->text();
        // A click and typing must neither give the box focus nor change the shown answer.
        QTest::mouseClick(text2, Qt::LeftButton);
        QTest::keyClicks(text2, u"xyz"_s);
        QVERIFY(!text2->hasFocus());
        QCOMPARE(text2->text(), loesung);
    }

    void langeWorteZeigenIhrenAnfang_data()
    {
        // Each row gives a state from herstellen and the name of the box whose view is checked.
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<QString>("feld");
        QTest::newRow("Frage") << u"Frage"_s << u"Text1"_s;
        QTest::newRow("Aufgelöst") << u"Aufgelöst"_s << u"Text2"_s;
        QTest::newRow("Lernen gegeben") << u"Lernen"_s << u"Text1"_s;
        QTest::newRow("Lernen Übersetzung") << u"Lernen"_s << u"Text2"_s;
        // In "Langer Dateiname", Name1 holds the long file name chosen in the save view.
        QTest::newRow("Dateiname") << u"Langer Dateiname"_s << u"Name1"_s;
        // Tab selects the whole text, yet the view stays at its start, also after the
        // focus has gone on.
        QTest::newRow("Tab in Text1") << u"Frage, Text1 mit Tab"_s << u"Text1"_s;
        QTest::newRow("Tab durch Text1") << u"Lernen, durch Text1 getabt"_s << u"Text1"_s;
        QTest::newRow("Tab in Text2") << u"Lernen, durch Text1 getabt"_s << u"Text2"_s;
    }
    void langeWorteZeigenIhrenAnfang()
    {
        QFETCH(QString, zustand);
        QFETCH(QString, feld);
        Sitzung s;
        herstellen(s, zustand);
        auto *box = s.w<QLineEdit>(feld);
        const QString wort = box->text();
        // The check only makes sense for text wider than the box, so the row fails if the text
        // fits.
        QVERIFY(box->fontMetrics().horizontalAdvance(wort) > box->width()); // it is long
        // A box that takes the focus has its text selected; the highlight is not what is
        // compared here, where the view starts is.
        box->deselect();
        // The inner area, cropped from the box as it is, is also saved for viewing.
        const QRect innen = innenflaeche(box);
        const QImage gezeigt = Bild::ausschnitt(Bild::von(box), innen);
        ablegen(gezeigt, zustand + u'-' + feld);

        // A box like it that shows the word from its first letter looks the same.
        const QRect links(innen.left(), innen.top(), innen.width() / 3, innen.height());
        // The left third of the inner area is compared with a lone box that shows the word from
        // its first letter. With an inner area 300 wide starting at x 6, that is 100 pixels from x
        // 6.
        auto anfang = vergleichsfeld(box, wort);
        const double abweichung =
            Bild::abweichung(Bild::ausschnitt(Bild::von(box), links),
                             Bild::ausschnitt(Bild::von(anfang.get()), links));
        QVERIFY2(abweichung < 0.03, qPrintable(QString::number(abweichung)));
        // A box that shows the end does not.
        auto ende = vergleichsfeld(box, wort);
        // The control case scrolls the same lone box to the end. Its left third must differ by
        // more than 0.05, so the 0.03 bound above cannot pass for a box that shows the end.
        ende->setCursorPosition(int(wort.size()));
        const double falsch = Bild::abweichung(Bild::ausschnitt(Bild::von(ende.get()), links),
                                               Bild::ausschnitt(Bild::von(anfang.get()), links));
        QVERIFY2(falsch > 0.05, qPrintable(QString::number(falsch)));
    }

    void eigenesTippenWieGewohnt()
    {
        Sitzung s;
        herstellen(s, u"Frage"_s);
        auto *text2 = s.w<QLineEdit>(u"Text2"_s);
        // Typing a long word moves the cursor past its last letter, so the box scrolls as
        // characters arrive.
        QTest::keyClicks(text2, LangesWort2);
        QCOMPARE(text2->text(), LangesWort2);
        QCOMPARE(text2->cursorPosition(), int(LangesWort2.size()));
        // The end that was typed is what shows.
        auto ende = vergleichsfeld(text2, LangesWort2);
        ende->setCursorPosition(int(LangesWort2.size()));
        const QRect innen = innenflaeche(text2);
        // The middle third of the inner area is compared, away from both edges of the box.
        const QRect mitte(innen.left() + innen.width() / 3, innen.top(), innen.width() / 3,
                          innen.height());
        QVERIFY(Bild::abweichung(Bild::ausschnitt(Bild::von(text2), mitte),
                                 Bild::ausschnitt(Bild::von(ende.get()), mitte)) < 0.03);
    }

    void langeNamenEndenMitAuslassung_data()
    {
        // Each row gives the label's object name and the long language name loaded into it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sprache");
        QTest::newRow("Sprache1") << u"Sprache1"_s << LangerName1;
        QTest::newRow("Sprache2") << u"Sprache2"_s << LangerName2;
    }
    void langeNamenEndenMitAuslassung()
    {
        QFETCH(QString, name);
        QFETCH(QString, sprache);
        Sitzung s;
        s.laden(u"lang.txt"_s);
        auto *l = s.w<KuerzendeBezeichnung>(name);
        // text() keeps the whole name; only the shown text is shortened.
        QCOMPARE(l->text(), sprache);
        // The shown text must be the name's beginning followed by "…". Its length, counted with
        // the "…", must exceed 8, so the label does not cut the name down to a stub.
        const QString gezeigt = l->AngezeigterText();
        QVERIFY2(gezeigt.endsWith(u'…'), qPrintable(gezeigt));
        QVERIFY(sprache.startsWith(gezeigt.chopped(1)));
        QVERIFY(gezeigt.size() > 8);

        // The label shows just that: a label with the shortened text looks the same,
        // and one that cuts the whole text does not.
        const auto vorbild = [l](const QString &text) {
            // A plain QLabel like the label under test, with its font, alignment, palette and
            // size, renders a given text for comparison.
            auto v = std::make_unique<QLabel>(text);
            v->setFont(l->font());
            v->setAlignment(l->alignment());
            v->setPalette(l->palette());
            v->resize(l->size());
            return v;
        };
        const QImage bild = Bild::von(l);
        ablegen(bild, name + u"-lang"_s);
        // The label must look like a plain label showing the shortened text, and unlike a plain
        // label given the whole name, which would cut it at the edge.
        QVERIFY(Bild::abweichung(bild, Bild::von(vorbild(gezeigt).get())) < 0.01);
        QVERIFY(Bild::abweichung(bild, Bild::von(vorbild(sprache).get())) > 0.01);
        // Its beginning shows: ink starts inside the label, not cut at the left.
        const Bild::Tinte t = Bild::tinte(bild, Bild::haeufigsteFarbe(bild));
        // The ink is taken against the most frequent colour. It must not touch the leftmost or the
        // rightmost pixel column, so neither end of the text is cut off.
        QVERIFY(!t.leer());
        QVERIFY(t.links > 0);
        QVERIFY(t.rechts < bild.width() - 1);

        // A tooltip request is sent straight to the label; afterwards its toolTip() must be the
        // whole name.
        QHelpEvent frage(QEvent::ToolTip, l->rect().center(), l->mapToGlobal(l->rect().center()));
        QCoreApplication::sendEvent(l, &frage);
        QCOMPARE(l->toolTip(), sprache);
        // The tooltip is hidden so it does not remain into later tests.
        QToolTip::hideText();
    }

    // Only a beginning of a very long name is measured; what shows is still its start
    // and "…", or the whole name where it fits after all.
    void riesigeNamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gekuerzt");
        // Two million wide letters, far more than any label can show.
        QTest::newRow("zwei Millionen Zeichen") << QString(2'000'000, u'W') << true;
        // Each 'x' is replaced by one character outside the Basic Multilingual Plane, stored as
        // two UTF-16 units, so the string holds two million units. Only the leading text can ever
        // be shown.
        QTest::newRow("Surrogatpaare")
            << QString(1'000'000, u'x').replace(u'x', u"\U0001D11E"_s) << true;
        // 100,000 characters of no width followed by a short word fit in the label after all, so
        // the text must be shown whole and must not be counted as shortened.
        QTest::newRow("Zeichen ohne Breite, dann ein Wort")
            << QString(100'000, QChar(0x200B)) + u"Deutsch"_s << false;
    }
    void riesigeNamen()
    {
        QFETCH(QString, name);
        QFETCH(bool, gekuerzt);
        // A lone label with the bold font of the window's language labels and a fixed size,
        // independent of any window.
        KuerzendeBezeichnung l;
        l.setFont(Schriften::Fett975());
        l.resize(AusTwips(2175), AusTwips(255));
        l.setText(name);
        const QString gezeigt = l.AngezeigterText();
        // IstGekuerzt must match the row: true for the two huge names, false for the zero-width
        // run.
        QCOMPARE(l.IstGekuerzt(), gekuerzt);
        if (gekuerzt) {
            QVERIFY2(gezeigt.endsWith(u'…'), qPrintable(gezeigt.right(20)));
            QVERIFY(name.startsWith(gezeigt.chopped(1)));
        } else {
            QCOMPARE(gezeigt, name);
        }
        // Whatever is shown, its width in the label's font must fit the contents rectangle.
        QVERIFY(l.fontMetrics().horizontalAdvance(gezeigt) <= l.contentsRect().width());
    }

    void kurzeNamenBleibenGanz()
    {
        Sitzung s;
        s.laden(u"drei.txt"_s);
        auto *l = s.w<KuerzendeBezeichnung>(u"Sprache2"_s);
        // With drei.txt, Sprache2 shows "Englisch" in full.
        QCOMPARE(l->AngezeigterText(), u"Englisch"_s);
        // The same tooltip request as for the long names must leave an empty toolTip() here,
        // because nothing was cut.
        QHelpEvent frage(QEvent::ToolTip, l->rect().center(), l->mapToGlobal(l->rect().center()));
        QCoreApplication::sendEvent(l, &frage);
        QCOMPARE(l->toolTip(), QString());
    }

    void langeDateinamenEndenMitAuslassung()
    {
        Sitzung s;
        s.klick(u"Laden"_s);
        // File1 is the list the Laden view shows; the long file name must be in it exactly once.
        auto *liste = s.w<QListWidget>(u"File1"_s);
        const auto treffer = liste->findItems(LangerDateiname, Qt::MatchExactly);
        QCOMPARE(treffer.size(), 1);
        // The item is scrolled into view, so its row lies inside the viewport before it is
        // grabbed.
        liste->scrollToItem(treffer.first());

        // The row's text stops short of the list's edge: it ends in "…" and is not cut.
        const QRect zeile = liste->visualItemRect(treffer.first());
        // The item rectangle must end within the viewport's width.
        QVERIFY(zeile.right() <= liste->viewport()->width());
        // The grabbed strip covers the full viewport width at the row's height, so ink reaching
        // the edge would show.
        const QImage bild =
            Bild::ausschnitt(Bild::von(liste->viewport()),
                             QRect(0, zeile.top(), liste->viewport()->width(), zeile.height()));
        ablegen(bild, u"File1-lang"_s);
        const Bild::Tinte t = Bild::tinte(bild, Bild::haeufigsteFarbe(bild));
        QVERIFY(!t.leer());
        // At least two pixel columns on the strip's right must be free of ink, so the name ends in
        // "…" before the edge rather than running into it.
        QVERIFY2(t.rechts < bild.width() - 2,
                 qPrintable(u"%1 %2"_s.arg(t.rechts).arg(bild.width())));

        const auto tooltip = [liste](QListWidgetItem *eintrag) {
            // The help event goes to the viewport at the item's centre, in viewport coordinates,
            // as a real hover would.
            const QPoint ort = liste->visualItemRect(eintrag).center();
            QHelpEvent frage(QEvent::ToolTip, ort, liste->viewport()->mapToGlobal(ort));
            QCoreApplication::sendEvent(liste->viewport(), &frage);
            // The text is read only while the tooltip is visible; a request that shows nothing
            // gives an empty string.
            const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText(); // hides after a short delay
            // The next call must not read this tooltip, so the lambda waits for it to disappear,
            // for up to qWaitFor's default timeout. If it stays, a marker text makes the QCOMPARE
            // fail with a readable message.
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return u"(the tooltip does not go away)"_s;
            return text;
        };
        // The long name's row must offer the whole name as its tooltip.
        QCOMPARE(tooltip(treffer.first()), LangerDateiname);
        // A name that fits needs none.
        QCOMPARE(tooltip(liste->findItems(u"drei.txt"_s, Qt::MatchExactly).first()), QString());
    }

    // --- Message boxes ------------------------------------------------------------

    void meldungsboxen_data()
    {
        // Each row gives what opens the box, the title the box must have, and the button that
        // closes it.
        QTest::addColumn<QString>("ausloeser");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("knopf");
        // "Neu" asks a question and is answered "Nein", so the session's data stays as it was.
        QTest::newRow("Neu") << u"Neu"_s
                             << u"ACHTUNG: Alle Daten gehen hierbei verloren, wenn Sie nicht "
                                u"vorher gespeichert haben!"_s
                             << u"Nein"_s;
        // The row names contain umlauts in narrow literals; fromUtf8 turns the same name into the
        // trigger string.
        for (const char *ausloeser :
             {"Datei ohne Wahl", "Dateifehler", "Eingabe ohne Namen", "Übernehmen leer",
              "Übernehmen voll", "Abfrage leer", "Lernen leer", "Prüfen leer", "Info ohne Hilfe"})
            QTest::newRow(ausloeser) << QString::fromUtf8(ausloeser) << u"Quelvarn"_s << u"OK"_s;
    }
    void meldungsboxen()
    {
        QFETCH(QString, ausloeser);
        QFETCH(QString, titel);
        QFETCH(QString, knopf);
        Sitzung s;
        if (ausloeser == u"Übernehmen voll") {
            // A header pair of languages and 10,000 word pairs, e.g. w1/v1 to w10000/v10000. After
            // loading, the count label must read " 10000" with its leading space; the row then
            // adds one more pair.
            QStringList zeilen{u"Deutsch"_s, u"Englisch"_s};
            for (int i = 1; i <= 10000; ++i)
                zeilen << u"w%1"_s.arg(i) << u"v%1"_s.arg(i);
            s.datei(u"voll.txt"_s, utf8Datei(zeilen));
            s.laden(u"voll.txt"_s);
            QCOMPARE(s.w<QLabel>(u"Anzahl"_s)->text(), u" 10000"_s);
        }

        // gesehen is set inside the callback. QTRY_VERIFY polls until it is true, and the test
        // fails if the box never opened.
        bool gesehen = false;
        naechsteBox(knopf, [&](QMessageBox *box) {
            gesehen = true;
            // A failing check here returns only from the callback; the box is still closed by the
            // button press.
            QCOMPARE(box->windowTitle(), titel);
            const QImage bild = Bild::von(box);
            ablegen(bild, u"Box-"_s + ausloeser);

            // Wide enough for the whole title, in the desktop's title font, bold or
            // not, with some room for the title bar's buttons, but not wider than the
            // screen.
            QFont titelschrift = QFontDatabase::systemFont(QFontDatabase::TitleFont);
            titelschrift.setBold(true);
            const QFontMetrics fm(titelschrift);
            // The needed width is the title's advance plus twice the font's line height. A title
            // 400 px wide in a font 20 px high needs 440 px.
            const int noetig = fm.horizontalAdvance(titel) + 2 * fm.height();
            const int schirm = box->screen()->availableGeometry().width();
            // If the needed width exceeds the screen's available width, only the screen's width is
            // required.
            QVERIFY2(box->width() >= std::min(noetig, schirm),
                     qPrintable(u"%1 < %2"_s.arg(box->width()).arg(noetig)));
            QVERIFY(box->width() <= schirm);

            // The window's standard font, for the text and the buttons.
            const QFont standard = s.fenster.font();
            // qt_msgbox_label is the object name QMessageBox gives its text label.
            auto *text = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
            QVERIFY(text);
            for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(text),
                               static_cast<QWidget *>(box->buttons().first())}) {
                // Families are compared through QFontInfo, which reports the font actually
                // matched, not the requested name. Point sizes must be equal as numbers.
                QCOMPARE(QFontInfo(w->font()).family(), QFontInfo(standard).family());
                QCOMPARE(w->font().pointSizeF(), standard.pointSizeF());
            }
            // The text shows whole.
            QVERIFY(box->rect().contains(QRect(text->mapTo(box, QPoint(0, 0)), text->size())));
            // The label either wraps or is at least as wide as its size hint, so a single line is
            // never clipped.
            QVERIFY(text->wordWrap() || text->width() >= text->sizeHint().width());
        });

        if (ausloeser == u"Neu") {
            s.klick(u"Neu"_s);
        } else if (ausloeser == u"Datei ohne Wahl") {
            s.klick(u"Laden"_s);
            s.klick(u"Datei"_s);
        } else if (ausloeser == u"Dateifehler") {
            // A file is chosen in the load view and then deleted from disk before Datei is
            // pressed, so reading it fails.
            s.klick(u"Laden"_s);
            s.dateiWaehlen(u"drei.txt"_s);
            QVERIFY(QFile::remove(s.ordner.filePath(u"drei.txt"_s)));
            s.klick(u"Datei"_s);
        } else if (ausloeser == u"Eingabe ohne Namen") {
            s.klick(u"Eingeben"_s);
        } else if (ausloeser == u"Übernehmen leer") {
            s.laden(u"drei.txt"_s);
            s.klick(u"Eingeben"_s);
            s.klick(u"Übernehmen"_s);
        } else if (ausloeser == u"Übernehmen voll") {
            // The session already holds 10,000 pairs from the row setup; one more pair is typed
            // and taken over.
            s.klick(u"Eingeben"_s);
            QTest::keyClicks(s.w(u"Text1"_s), u"neu"_s);
            QTest::keyClicks(s.w(u"Text2"_s), u"new"_s);
            s.klick(u"Übernehmen"_s);
        } else if (ausloeser == u"Abfrage leer") {
            s.klick(u"Abfragen"_s);
        } else if (ausloeser == u"Lernen leer") {
            s.klick(u"Automatik"_s);
        } else if (ausloeser == u"Prüfen leer") {
            s.laden(u"drei.txt"_s);
            s.klick(u"Abfragen"_s);
            s.klick(u"Prüfen"_s);
        } else if (ausloeser == u"Info ohne Hilfe") {
            s.klick(u"Help"_s);
        }
        // After the callback has run, no modal widget may remain, which shows the button press
        // closed the box.
        QTRY_VERIFY(gesehen);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // --- Captions and scale -----------------------------------------------------------

    // No text the window can show is wider than its control, at the scale factor this
    // run has.
    void beschriftungenPassen()
    {
        Sitzung s;
        auto *fenster = &s.fenster;
        // The ratio is passed to the ink measure, so widths are judged at the scale of this run.
        const qreal verhaeltnis = fenster->devicePixelRatioF();
        QStringList fehler;
        int geprueft = 0;
        const auto pruefen = [&](QWidget *w, const QString &text, double platz) {
            // Failures are collected rather than stopping at the first one, so a single run
            // reports every caption that does not fit.
            const double noetig = Bild::tintenBreite(text, w->font(), verhaeltnis);
            ++geprueft;
            if (noetig > platz)
                fehler << u"%1 \"%2\": %3 > %4"_s.arg(w->objectName(), text)
                              .arg(noetig, 0, 'f', 1)
                              .arg(platz, 0, 'f', 1);
        };

        // What the model may put into the labels, beyond what they show at start.
        const QHash<QString, QStringList> mehr{
            {u"Anzahl"_s, {u" 10000"_s, u" 9999"_s}},
            {u"Richtig"_s, {u"10000"_s, u"99999"_s}},
            {u"Falsch"_s, {u"10000"_s, u"99999"_s}},
            {u"Prozent"_s, {u"100"_s, u"66,66"_s, u"99,99"_s, u"33,33"_s}},
        };
        // Each label is checked with its current text and with the extra texts its name maps to in
        // mehr; other names get an empty list.
        for (auto *l : fenster->findChildren<QLabel *>()) {
            QStringList texte{l->text()};
            // Empty texts are skipped, so labels that start empty are only checked against their
            // extra values.
            texte << mehr.value(l->objectName());
            for (const QString &t : std::as_const(texte))
                if (!t.isEmpty())
                    pruefen(l, t, l->contentsRect().width());
        }
        for (auto *k : fenster->findChildren<QPushButton *>()) {
            // The contents rectangle comes from the button's style for this button, so the room
            // left by its frame and margins counts.
            QStyleOptionButton option;
            option.initFrom(k);
            option.text = k->text();
            const QRect innen =
                k->style()->subElementRect(QStyle::SE_PushButtonContents, &option, k);
            pruefen(k, k->text(), innen.width());
        }
        // Group box titles get the box width minus a fixed 16 pixels.
        for (auto *g : fenster->findChildren<QGroupBox *>())
            if (!g->title().isEmpty())
                pruefen(g, g->title(), g->width() - 16);
        // More than thirty captions must have been measured, so a run that finds almost no widgets
        // cannot pass with an empty failure list.
        QVERIFY(geprueft > 30);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u"; "_s)));
    }

    // --- Art and splash -----------------------------------------------------------------

    void einZeichenUeberall()
    {
        Sitzung s;
        // Every image of the mark is brought to 48×48 before comparing.
        const int seite = 48;
        // The reference is the SVG icon rendered at 48 px, converted to RGB32 and scaled with
        // smoothing, the same way each candidate is treated.
        const QImage zeichen =
            QIcon(u":/quelvarn/quelvarn.svg"_s)
                .pixmap(seite, seite)
                .toImage()
                .convertToFormat(QImage::Format_RGB32)
                .scaled(seite, seite, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const auto gleich = [&](QImage bild, const QString &wo) {
            // Candidates of any size are converted and scaled like the reference, so the 128 px
            // icon is compared at 48 px.
            bild = bild.convertToFormat(QImage::Format_RGB32)
                       .scaled(seite, seite, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The middle, where the mark is opaque whatever lies behind it.
            const QRect mitte(seite / 8, seite / 8, seite * 3 / 4, seite * 3 / 4);
            // The middle square runs from 6 to 42 in both directions for a side of 48: a 36×36
            // area. The difference must stay below 0.08.
            const double anders = Bild::abweichung(bild.copy(mitte), zeichen.copy(mitte), 60);
            QVERIFY2(anders < 0.08, qPrintable(wo + u": "_s + QString::number(anders)));
        };
        // The mark is checked in the window icon, the banner's Zeichen widget, the splash's
        // imgLogo and the installed PNG icons.
        gleich(s.fenster.windowIcon().pixmap(seite, seite).toImage(), u"window icon"_s);
        gleich(Bild::von(s.fenster.findChild<QSvgWidget *>(u"Zeichen"_s)), u"banner"_s);
        SplashFenster splash;
        gleich(Bild::von(splash.findChild<QSvgWidget *>(u"imgLogo"_s)), u"splash"_s);
        for (int groesse : {48, 128}) {
            // The PNG icons are read from the folder QUELVARN_IKONEN names; each must exist and
            // have exactly its nominal size.
            const QString pfad =
                QStringLiteral(QUELVARN_IKONEN "/io.github.quelvarn.Quelvarn-%1.png").arg(groesse);
            QImage ikone(pfad);
            QVERIFY2(!ikone.isNull(), qPrintable(pfad));
            QCOMPARE(ikone.size(), QSize(groesse, groesse));
            gleich(ikone, pfad);
        }
    }

    void bannerOhneTextUeberText()
    {
        // The banner SVG must load and contain all five text elements.
        QSvgRenderer banner(u":/quelvarn/banner.svg"_s);
        QVERIFY(banner.isValid());
        const QStringList texte{u"name"_s, u"untertitel"_s, u"hintergrund1"_s, u"hintergrund2"_s,
                                u"hintergrund3"_s};
        QList<QRectF> flaechen;
        for (const QString &id : texte) {
            QVERIFY2(banner.elementExists(id), qPrintable(id));
            flaechen << banner.boundsOnElement(id);
            // Each element's bounds must be wider than 5 units, so an empty or missing glyph run
            // fails.
            QVERIFY2(flaechen.last().width() > 5, qPrintable(id));
        }
        // Every pair of the five rectangles is checked once, and no two may intersect.
        for (int i = 0; i < flaechen.size(); ++i)
            for (int j = i + 1; j < flaechen.size(); ++j)
                QVERIFY2(!flaechen.at(i).intersects(flaechen.at(j)),
                         qPrintable(texte.at(i) + u" / "_s + texte.at(j)));

        // The mark on the banner's left lies over none of its words.
        Sitzung s;
        auto *zeichen = s.fenster.findChild<QSvgWidget *>(u"Zeichen"_s);
        // The banner image is the first QSvgWidget under the mark's parent, and it must not be the
        // mark itself.
        auto *bild = zeichen->parentWidget()->findChildren<QSvgWidget *>().first();
        QVERIFY(bild != zeichen);
        // SVG units are scaled to widget pixels separately in x and y. With a viewBox 600 wide and
        // a widget 300 wide, sx is 0.5, so an element at x 100 lies at 50 px.
        const double sx = bild->width() / banner.viewBoxF().width();
        const double sy = bild->height() / banner.viewBoxF().height();
        // The mark's geometry is moved into the banner widget's coordinates, matching the scaled
        // element bounds.
        const QRectF marke = QRectF(zeichen->geometry()).translated(-bild->pos());
        for (int i = 0; i < flaechen.size(); ++i) {
            const QRectF r = flaechen.at(i);
            const QRectF aufDemSchirm(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
            QVERIFY2(!aufDemSchirm.intersects(marke), qPrintable(texte.at(i)));
        }
        ablegen(Bild::von(zeichen->parentWidget()), u"Banner"_s);
    }

    void splashBeschriftungenImRahmen()
    {
        SplashFenster splash;
        // Frame1 is the splash's group box whose labels are checked.
        auto *rahmen = splash.findChild<QGroupBox *>(u"Frame1"_s);
        QVERIFY(rahmen);
        ablegen(Bild::von(&splash), u"Splash"_s);
        // The inner rectangle is the group box shrunk by the style's default frame width on each
        // side.
        const int rand = rahmen->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const QRect innen = rahmen->rect().adjusted(rand, rand, -rand, -rand);
        for (auto *l : rahmen->findChildren<QLabel *>()) {
            // Each label's geometry must lie inside the frame's inner area.
            QVERIFY2(innen.contains(l->geometry()), qPrintable(l->objectName()));
            // Wrapping labels and empty ones are exempt; the others must fit their ink width
            // within the label's width, with half a pixel allowed for fractional widths.
            if (!l->text().isEmpty() && !l->wordWrap())
                QVERIFY2(Bild::tintenBreite(l->text(), l->font(), splash.devicePixelRatioF()) <=
                             l->width() + 0.5,
                         qPrintable(l->objectName()));
        }
        // The licence line must read exactly this text.
        QCOMPARE(splash.findChild<QLabel *>(u"lblLicenseTo"_s)->text(),
                 u"Darf frei verwendet und weitergegeben werden"_s);
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestBildpunkte)
#include "tst_bildpunkte.moc"
