#include "fenstertreiber.h"
#include "lernstand/lernplan.h"
#include "ui/bausteine/fensterplatz.h"
#include "ui/wortlistenfenster.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Activates the window and waits until it has the keyboard. QWindow::isActive() counts a
// window active while a transient child of it has the focus, so that
// qWaitForWindowActive() would not wait for the main window, nor for the list.
bool Aktivieren(QWidget &fenster)
{
    fenster.activateWindow();
    return QTest::qWaitFor([&fenster] { return QApplication::activeWindow() == &fenster; });
}

QByteArray Paare(int anzahl)
{
    QByteArray bytes = "Deutsch\r\nEnglisch\r\n";
    for (int i = 1; i <= anzahl; ++i)
        bytes += "Wort" + QByteArray::number(i) + "\r\nword" + QByteArray::number(i) + "\r\n";
    return bytes;
}

// The word list window over the fixture's program, shown and active.
class Liste
{
public:
    explicit Liste(Fenstertreiber &a) : a(a), fenster(a.fenster, a.trainer)
    {
        fenster.Zeigen();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &fenster; }))
            qFatal("the word list does not become active");
    }

    template <typename W = QWidget> W *w(const QString &name) const
    {
        auto *gefunden = fenster.findChild<W *>(name);
        if (!gefunden)
            qFatal("no control %s", qPrintable(name));
        return gefunden;
    }
    QTableView *tabelle() const { return w<QTableView>(u"Wortpaare"_s); }
    QLineEdit *suche() const { return w<QLineEdit>(u"Wortsuche"_s); }
    QPushButton *knopf(const QString &name) const { return w<QPushButton>(name); }

    // What the table shows, one row each: "number:first|second".
    QStringList zeilen() const
    {
        const QAbstractItemModel *m = tabelle()->model();
        QStringList liste;
        for (int z = 0; z < m->rowCount(); ++z)
            liste << m->headerData(z, Qt::Vertical).toString() + u":"_s +
                         m->index(z, 0).data().toString() + u"|"_s +
                         m->index(z, 1).data().toString();
        return liste;
    }
    // The row on screen the table points at, as zeilen() gives it; empty for none.
    QString aktuelleZeile() const
    {
        const QModelIndex i = tabelle()->currentIndex();
        return i.isValid() ? zeilen().value(i.row()) : QString();
    }
    // The numbers of the selected rows, in order.
    QStringList markiert() const
    {
        QStringList nummern;
        const QAbstractItemModel *m = tabelle()->model();
        for (int z = 0; z < m->rowCount(); ++z)
            if (tabelle()->selectionModel()->isRowSelected(z, {}))
                nummern << m->headerData(z, Qt::Vertical).toString();
        return nummern;
    }

    // A mouse click on a cell, as a user selects it.
    void klick(int zeile, int spalte, Qt::KeyboardModifiers umschalt = {}) const
    {
        const QModelIndex i = tabelle()->model()->index(zeile, spalte);
        tabelle()->scrollTo(i);
        QTest::mouseClick(tabelle()->viewport(), Qt::LeftButton, umschalt,
                          tabelle()->visualRect(i).center());
    }
    void doppelklick(int zeile, int spalte) const
    {
        const QModelIndex i = tabelle()->model()->index(zeile, spalte);
        tabelle()->scrollTo(i);
        QTest::mouseDClick(tabelle()->viewport(), Qt::LeftButton, {},
                           tabelle()->visualRect(i).center());
    }

    // The cell editor on screen, or null.
    QLineEdit *editor() const
    {
        for (auto *feld : tabelle()->viewport()->findChildren<QLineEdit *>())
            if (feld->isVisible())
                return feld;
        return nullptr;
    }

    // Steps as strings, each to the control with the focus at its turn: "tippe=abc" types
    // (one key at a time, as the first may open an editor that takes the rest),
    // "einfügen=a\nb" pastes, "Doppelklick" double-clicks the current cell, anything else
    // is a key combination.
    void schritte(const QStringList &liste) const
    {
        for (const QString &s : liste) {
            if (s.startsWith(u"tippe="_s)) {
                for (QChar c : s.mid(6))
                    QTest::keyClicks(a.fokus(), QString(c));
            } else if (s.startsWith(u"einfügen="_s)) {
                QGuiApplication::clipboard()->setText(s.mid(9));
                a.taste(u"Ctrl+V"_s);
            } else if (s == u"Doppelklick"_s) {
                const QModelIndex i = tabelle()->currentIndex();
                doppelklick(i.row(), i.column());
            } else {
                a.taste(s);
            }
        }
    }

    // Waits until no cell editor is open and the events it left behind have run.
    bool editorZu() const
    {
        const bool zu = QTest::qWaitFor([this] { return editor() == nullptr; });
        QCoreApplication::processEvents();
        return zu;
    }

    Fenstertreiber &a;
    Wortlistenfenster fenster;
};

QString anzahl(const Fenstertreiber &a)
{
    return a.w<QLabel>(u"Anzahl"_s)->text();
}

QString zeile(const Fenstertreiber &a, int paar)
{
    const VokabelTabelle &t = a.trainer.Tabelle();
    return t.Zelle(0, paar) + u"|"_s + t.Zelle(1, paar);
}

} // namespace

class TestWortliste : public QObject
{
    Q_OBJECT

private slots:
    void zeigtPaareUndSprachen()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        QCOMPARE(l.fenster.windowTitle(), u"Wortliste – Quelvarn"_s);
        QVERIFY(l.fenster.isWindow());
        QVERIFY(!l.fenster.isModal());
        QCOMPARE(l.zeilen(), (QStringList{u"1:Haus|house"_s, u"2:Baum|tree"_s, u"3:Hund|dog"_s}));
        const QAbstractItemModel *m = l.tabelle()->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), u"Deutsch"_s);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), u"Englisch"_s);
        QCOMPARE(l.w<QLabel>(u"Trefferzahl"_s)->text(), u"3 Wortpaare"_s);
        QVERIFY(!l.w(u"ListenHinweis"_s)->isVisible());
        QVERIFY(l.tabelle()->isEnabled());

        // A screen reader names each cell's column after its language.
        QAccessibleInterface *tabelle = QAccessible::queryAccessibleInterface(l.tabelle());
        QVERIFY(tabelle && tabelle->tableInterface());
        QCOMPARE(tabelle->text(QAccessible::Name), u"Wortpaare: Deutsch und Englisch"_s);
        for (int spalte = 0; spalte < 2; ++spalte) {
            QCOMPARE(tabelle->tableInterface()->columnDescription(spalte),
                     m->headerData(spalte, Qt::Horizontal).toString());
            QAccessibleInterface *zelle = tabelle->tableInterface()->cellAt(1, spalte);
            QVERIFY(zelle);
            QCOMPARE(zelle->text(QAccessible::Name), spalte == 0 ? u"Baum"_s : u"tree"_s);
        }
    }

    // The count below the table, for a vocabulary the list can edit.
    void trefferzahl_data()
    {
        QTest::addColumn<int>("paare");
        QTest::addColumn<QString>("text");
        QTest::newRow("keins") << 0 << u"0 Wortpaare"_s;
        QTest::newRow("eins") << 1 << u"1 Wortpaar"_s;
        QTest::newRow("zwei") << 2 << u"2 Wortpaare"_s;
    }
    void trefferzahl()
    {
        QFETCH(int, paare);
        QFETCH(QString, text);
        Fenstertreiber a;
        a.datei(u"n.txt"_s, Paare(paare));
        a.laden(u"n.txt"_s);
        Liste l(a);
        QVERIFY(l.tabelle()->isEnabled());
        QVERIFY(!l.w(u"ListenHinweis"_s)->isVisible());
        QCOMPARE(l.w<QLabel>(u"Trefferzahl"_s)->text(), text);
    }

    // Each way into a cell and out of it, on pair 2; only Enter keeps the text.
    void zelleBearbeiten_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("paar");    // pair 2 afterwards
        QTest::addColumn<QString>("hinweis"); // the one message, or none
        const QString leer = u"Bitte erst beide Textfelder ausfüllen!"_s;
        QTest::newRow("F2, Enter") << 1 << QStringList{u"F2"_s, u"tippe=wood"_s, u"Return"_s}
                                   << u"Baum|wood"_s << QString();
        QTest::newRow("Tippen, Enter")
            << 1 << QStringList{u"tippe=wood"_s, u"Return"_s} << u"Baum|wood"_s << QString();
        QTest::newRow("Doppelklick, Enter des Ziffernblocks")
            << 0 << QStringList{u"Doppelklick"_s, u"tippe=Holz"_s, u"Num+Enter"_s} << u"Holz|tree"_s
            << QString();
        QTest::newRow("F2, ans Ende, anhängen")
            << 1 << QStringList{u"F2"_s, u"End"_s, u"tippe=s"_s, u"Return"_s} << u"Baum|trees"_s
            << QString();
        QTest::newRow("F2, Esc") << 1 << QStringList{u"F2"_s, u"tippe=wood"_s, u"Esc"_s}
                                 << u"Baum|tree"_s << QString();
        QTest::newRow("Tippen, Esc")
            << 0 << QStringList{u"tippe=Holz"_s, u"Esc"_s} << u"Baum|tree"_s << QString();
        QTest::newRow("geleert, Enter: abgelehnt")
            << 1 << QStringList{u"F2"_s, u"Backspace"_s, u"Return"_s} << u"Baum|tree"_s << leer;
        QTest::newRow("ersten geleert, Enter: abgelehnt")
            << 0 << QStringList{u"F2"_s, u"Delete"_s, u"Return"_s} << u"Baum|tree"_s << leer;
        QTest::newRow("unverändert, Enter")
            << 1 << QStringList{u"F2"_s, u"Return"_s} << u"Baum|tree"_s << QString();
        QTest::newRow("Zeilenumbruch eingefügt")
            << 1 << QStringList{u"F2"_s, u"einfügen=big\r\ntree"_s, u"Return"_s}
            << u"Baum|big tree"_s << QString();
        QTest::newRow("NUL eingefügt")
            << 1 << QStringList{u"F2"_s, u"einfügen=big"_s + QChar(0) + u"tree"_s, u"Return"_s}
            << u"Baum|bigtree"_s << QString();
    }
    void zelleBearbeiten()
    {
        QFETCH(int, spalte);
        QFETCH(QStringList, schritte);
        QFETCH(QString, paar);
        QFETCH(QString, hinweis);
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        l.klick(1, spalte);
        QCOMPARE(l.aktuelleZeile(), u"2:Baum|tree"_s);
        l.schritte(schritte);
        QVERIFY(l.editorZu());
        QCOMPARE(zeile(a, 2), paar);
        QCOMPARE(l.zeilen().value(1), u"2:"_s + paar);
        QCOMPARE(a.meldungen.hinweise, hinweis.isEmpty() ? QStringList() : QStringList{hinweis});
        // A change counts as one, to be saved; the count stays.
        QCOMPARE(a.trainer.Geaendert(), paar != u"Baum|tree"_s);
        QCOMPARE(anzahl(a), u" 3"_s);
        QCOMPARE(zeile(a, 1), u"Haus|house"_s);
        QCOMPARE(zeile(a, 3), u"Hund|dog"_s);
        // The focus is back in the table, on the same pair.
        QCOMPARE(QApplication::focusWidget(), l.tabelle());
        QCOMPARE(l.aktuelleZeile(), u"2:"_s + paar);
    }

    // A real message box takes the focus from the cell editor, which commits what it holds
    // when it loses the focus: the refusal still comes once, and the cell keeps its text.
    void echteMeldungBeimBearbeiten()
    {
        Fenstertreiber a(Fenstertreiber::Boxen::Echt);
        a.laden(u"drei.txt"_s);
        Liste l(a);
        l.klick(1, 1);
        QStringList texte;
        QList<QWidget *> ueber;
        QTimer waechter;
        QObject::connect(&waechter, &QTimer::timeout, [&texte, &ueber] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->isVisible()) {
                texte << box->text();
                ueber << box->parentWidget();
                box->button(QMessageBox::Ok)->click();
            }
        });
        waechter.start(10);
        l.schritte({u"F2"_s, u"Backspace"_s, u"Return"_s});
        QVERIFY(l.editorZu());
        QTRY_COMPARE(texte.size(), 1);
        QTest::qWait(100); // time for a second box, were one to come
        QCOMPARE(texte, QStringList{u"Bitte erst beide Textfelder ausfüllen!"_s});
        // The box is the list's own, over it.
        QCOMPARE(ueber, QList<QWidget *>{&l.fenster});
        QCOMPARE(zeile(a, 2), u"Baum|tree"_s);
        QCOMPARE(l.zeilen().value(1), u"2:Baum|tree"_s);
        QVERIFY(!a.trainer.Geaendert());
    }

    // A cell takes what the main window's boxes take, and the longest word a file may hold
    // opens whole, so that Enter does not shorten it.
    void zellenLaenge()
    {
        Fenstertreiber a;
        const QByteArray lang(100'000, 'x');
        a.datei(u"lang.txt"_s, "Deutsch\r\nEnglisch\r\nHaus\r\n" + lang + "\r\n");
        a.laden(u"lang.txt"_s);
        Liste l(a);
        l.klick(0, 1);
        l.schritte({u"F2"_s});
        QVERIFY(l.editor());
        QCOMPARE(l.editor()->text().size(), 100'000);
        l.schritte({u"Return"_s});
        QVERIFY(l.editorZu());
        QCOMPARE(a.trainer.Tabelle().Zelle(1, 1).size(), 100'000);
        QVERIFY(!a.trainer.Geaendert());

        l.klick(0, 0);
        l.schritte({u"F2"_s});
        QCOMPARE(l.editor()->maxLength(), 100'000);
        l.schritte({u"einfügen="_s + QString(200'000, u'w'), u"Return"_s});
        QVERIFY(l.editorZu());
        QCOMPARE(a.trainer.Tabelle().Zelle(0, 1), QString(100'000, u'w'));
    }

    // Entf or "Löschen" on the selected pairs: one goes at once, more are asked for.
    void loeschen_data()
    {
        QTest::addColumn<QList<int>>("auswahl"); // rows clicked, the later ones with Ctrl
        QTest::addColumn<bool>("mitKnopf");
        QTest::addColumn<QList<Meldungsdienst::Antwort>>("antworten");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<QString>("frage"); // empty: none
        QTest::addColumn<QString>("aktuell");
        // What a screen reader hears of the current cell then, or of the table without one.
        QTest::addColumn<QString>("ansage");
        using A = Meldungsdienst::Antwort;
        const QString zwei = u"Quelvarn | Möchten Sie die 2 ausgewählten Wortpaare löschen?"_s;
        QTest::newRow("eins mit Entf")
            << QList<int>{0} << false << QList<A>{}
            << QStringList{u"1:Baum|tree"_s, u"2:Hund|dog"_s} << QString() << u"1:Baum|tree"_s
            << u"„Haus – house“ gelöscht, noch 2 Wortpaare. Baum"_s;
        QTest::newRow("eins mit dem Knopf")
            << QList<int>{1} << true << QList<A>{}
            << QStringList{u"1:Haus|house"_s, u"2:Hund|dog"_s} << QString() << u"2:Hund|dog"_s
            << u"„Baum – tree“ gelöscht, noch 2 Wortpaare. Löschen"_s;
        QTest::newRow("das letzte")
            << QList<int>{2} << false << QList<A>{}
            << QStringList{u"1:Haus|house"_s, u"2:Baum|tree"_s} << QString() << u"2:Baum|tree"_s
            << u"„Hund – dog“ gelöscht, noch 2 Wortpaare. Baum"_s;
        QTest::newRow("zwei, Nein")
            << QList<int>{0, 2} << false << QList<A>{A::Nein}
            << QStringList{u"1:Haus|house"_s, u"2:Baum|tree"_s, u"3:Hund|dog"_s} << zwei
            << u"3:Hund|dog"_s << u"Hund"_s;
        QTest::newRow("zwei, Ja") << QList<int>{0, 2} << true << QList<A>{A::Ja}
                                  << QStringList{u"1:Baum|tree"_s} << zwei << u"1:Baum|tree"_s
                                  << u"2 Wortpaare gelöscht, noch 1 Wortpaar. Löschen"_s;
        QTest::newRow("alle, Ja")
            << QList<int>{0, 1, 2} << false << QList<A>{A::Ja} << QStringList{}
            << u"Quelvarn | Möchten Sie die 3 ausgewählten Wortpaare löschen?"_s << QString()
            << u"3 Wortpaare gelöscht, noch 0 Wortpaare. Wortpaare: Deutsch und Englisch"_s;
    }
    void loeschen()
    {
        QFETCH(QList<int>, auswahl);
        QFETCH(bool, mitKnopf);
        QFETCH(QList<Meldungsdienst::Antwort>, antworten);
        QFETCH(QStringList, danach);
        QFETCH(QString, frage);
        QFETCH(QString, aktuell);
        QFETCH(QString, ansage);
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        QVERIFY(!l.knopf(u"PaarLöschen"_s)->isEnabled()); // nothing selected yet
        for (qsizetype i = 0; i < auswahl.size(); ++i)
            l.klick(auswahl.at(i), 0, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        QCOMPARE(l.markiert().size(), auswahl.size());
        QVERIFY(l.knopf(u"PaarLöschen"_s)->isEnabled());
        a.meldungen.antworten = antworten;
        if (mitKnopf)
            QTest::mouseClick(l.knopf(u"PaarLöschen"_s), Qt::LeftButton);
        else
            QTest::keyClick(l.tabelle(), Qt::Key_Delete);

        QCOMPARE(l.zeilen(), danach);
        QCOMPARE(a.meldungen.fragen, frage.isEmpty() ? QStringList() : QStringList{frage});
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), danach.size());
        QCOMPARE(anzahl(a), u" %1"_s.arg(danach.size()));
        QCOMPARE(a.trainer.Geaendert(), danach.size() < 3);
        QCOMPARE(l.aktuelleZeile(), aktuell);
        // No key opened an editor on the way.
        QVERIFY(!l.editor());

        // The control with the focus says it: the current cell, or the table without one,
        // or the button.
        QAccessibleInterface *tabelle = QAccessible::queryAccessibleInterface(l.tabelle());
        const QModelIndex i = l.tabelle()->currentIndex();
        QAccessibleInterface *zelle =
            QApplication::focusWidget() != l.tabelle()
                ? QAccessible::queryAccessibleInterface(QApplication::focusWidget())
            : i.isValid() ? tabelle->tableInterface()->cellAt(i.row(), i.column())
                          : tabelle;
        QCOMPARE(zelle->text(QAccessible::Name), ansage);
        // At a cell the announcement goes with it: the next one says its words alone.
        if (!mitKnopf && l.zeilen().size() > 1) {
            l.schritte({i.row() == 0 ? u"Down"_s : u"Up"_s});
            const QModelIndex j = l.tabelle()->currentIndex();
            QCOMPARE(
                tabelle->tableInterface()->cellAt(j.row(), j.column())->text(QAccessible::Name),
                j.data().toString());
            l.schritte({i.row() == 0 ? u"Up"_s : u"Down"_s});
            QCOMPARE(zelle->text(QAccessible::Name), i.data().toString());
        }
    }

    // The list opens beside the main window's frame inside a screen of 1280 × 776, with
    // room for its own frame: right or else left, or narrower on the roomier side.
    void daneben_data()
    {
        QTest::addColumn<QRect>("haupt"); // the main window's frame
        QTest::addColumn<int>("oben");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<int>("mindestens");
        QTest::addColumn<QRect>("ziel"); // null: none
        const QSize liste(460, 520);
        QTest::newRow("rechts") << QRect(100, 50, 590, 440) << 80 << liste << 300
                                << QRect(698, 80, 460, 520);
        QTest::newRow("links") << QRect(700, 50, 590, 440) << 80 << liste << 300
                               << QRect(232, 80, 460, 520);
        QTest::newRow("mittig: rechts schmaler")
            << QRect(345, 50, 590, 440) << 80 << liste << 300 << QRect(943, 80, 329, 520);
        QTest::newRow("links mehr Platz: links schmaler")
            << QRect(360, 50, 590, 440) << 80 << liste << 300 << QRect(8, 80, 344, 520);
        QTest::newRow("zu schmal") << QRect(345, 50, 590, 440) << 80 << liste << 330 << QRect();
        QTest::newRow("unten: hinauf")
            << QRect(100, 570, 590, 440) << 600 << liste << 300 << QRect(698, 248, 460, 520);
        QTest::newRow("höher als der Schirm")
            << QRect(100, 50, 590, 440) << 80 << QSize(460, 900) << 300 << QRect(698, 40, 460, 728);
    }
    void daneben()
    {
        QFETCH(QRect, haupt);
        QFETCH(int, oben);
        QFETCH(QSize, groesse);
        QFETCH(int, mindestens);
        QFETCH(QRect, ziel);
        const std::optional<QRect> platz =
            Fensterplatz::Daneben(groesse, mindestens, haupt, oben, QRect(0, 0, 1280, 776));
        QCOMPARE(platz.value_or(QRect()), ziel);
    }

    // Moving keys take the selection along, with Ctrl too, so that Entf deletes the pair
    // in sight; Umschalt extends it.
    void tastenWaehlen_data()
    {
        QTest::addColumn<int>("start"); // the row clicked first
        QTest::addColumn<QStringList>("tasten");
        QTest::addColumn<QStringList>("markiert");
        QTest::addColumn<QStringList>("nachEntf"); // unchanged when more than one is selected
        const QStringList alle{u"1:Haus|house"_s, u"2:Baum|tree"_s, u"3:Hund|dog"_s};
        QTest::newRow("Strg+Ende") << 0 << QStringList{u"Ctrl+End"_s} << QStringList{u"3"_s}
                                   << QStringList{u"1:Haus|house"_s, u"2:Baum|tree"_s};
        QTest::newRow("Strg+Pos1") << 2 << QStringList{u"Ctrl+Home"_s} << QStringList{u"1"_s}
                                   << QStringList{u"1:Baum|tree"_s, u"2:Hund|dog"_s};
        QTest::newRow("Strg+Unten") << 0 << QStringList{u"Ctrl+Down"_s} << QStringList{u"2"_s}
                                    << QStringList{u"1:Haus|house"_s, u"2:Hund|dog"_s};
        QTest::newRow("Strg+Bild ab") << 0 << QStringList{u"Ctrl+PgDown"_s} << QStringList{u"3"_s}
                                      << QStringList{u"1:Haus|house"_s, u"2:Baum|tree"_s};
        QTest::newRow("Umschalt+Strg+Ende")
            << 0 << QStringList{u"Ctrl+Shift+End"_s} << QStringList{u"1"_s, u"2"_s, u"3"_s} << alle;
        QTest::newRow("Umschalt+Unten")
            << 1 << QStringList{u"Shift+Down"_s} << QStringList{u"2"_s, u"3"_s} << alle;
    }
    void tastenWaehlen()
    {
        QFETCH(int, start);
        QFETCH(QStringList, tasten);
        QFETCH(QStringList, markiert);
        QFETCH(QStringList, nachEntf);
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        l.klick(start, 0);
        l.schritte(tasten);
        QCOMPARE(l.markiert(), markiert);
        a.meldungen.antworten = {Meldungsdienst::Antwort::Nein};
        QTest::keyClick(l.tabelle(), Qt::Key_Delete);
        QCOMPARE(l.zeilen(), nachEntf);
        QCOMPARE(a.meldungen.fragen.size(), markiert.size() > 1 ? 1 : 0);
    }

    // "Neues Paar" opens the new pair's first cell; Enter there goes on to the second.
    void anfuegen_data()
    {
        QTest::addColumn<bool>("mitTasten"); // Tab to the button and Enter on it
        QTest::newRow("Maus") << false;
        QTest::newRow("Tab und Enter") << true;
    }
    void anfuegen()
    {
        QFETCH(bool, mitTasten);
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        if (mitTasten) {
            l.klick(0, 0);
            l.schritte({u"Tab"_s});
            QCOMPARE(a.fokusName(), u"PaarNeu"_s);
            l.schritte({u"Return"_s});
        } else {
            QTest::mouseClick(l.knopf(u"PaarNeu"_s), Qt::LeftButton);
        }
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 4);
        QCOMPARE(anzahl(a), u" 4"_s);
        QVERIFY(l.editor());
        QCOMPARE(l.tabelle()->currentIndex(), l.tabelle()->model()->index(3, 0));
        l.schritte({u"tippe=Katze"_s, u"Return"_s});
        QVERIFY(l.editor());
        QCOMPARE(l.tabelle()->currentIndex(), l.tabelle()->model()->index(3, 1));
        l.schritte({u"tippe=cat"_s, u"Return"_s});
        QVERIFY(l.editorZu());
        QCOMPARE(zeile(a, 4), u"Katze|cat"_s);
        QCOMPARE(l.zeilen().last(), u"4:Katze|cat"_s);
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 4);
        QVERIFY(a.meldungen.hinweise.isEmpty());
        QVERIFY(a.trainer.Geaendert());
    }

    // A search would hide the empty pair: it ends, and the new pair is in sight.
    void anfuegenBeendetDieSuche()
    {
        Fenstertreiber a;
        a.laden(u"zehn.txt"_s);
        Liste l(a);
        QTest::keyClicks(l.suche(), u"Wort3"_s);
        QCOMPARE(l.zeilen(), QStringList{u"3:Wort3|word3"_s});
        QTest::mouseClick(l.knopf(u"PaarNeu"_s), Qt::LeftButton);
        QCOMPARE(l.suche()->text(), QString());
        QCOMPARE(l.zeilen().size(), 11);
        QVERIFY(l.editor());
        l.schritte({u"tippe=Hase"_s, u"Tab"_s, u"tippe=hare"_s, u"Return"_s});
        QVERIFY(l.editorZu());
        QCOMPARE(zeile(a, 11), u"Hase|hare"_s);
    }

    void anfuegenBeiVollerTabelle()
    {
        Fenstertreiber a;
        a.datei(u"voll.txt"_s, Paare(VokabelTabelle::MaxPaare));
        a.laden(u"voll.txt"_s);
        Liste l(a);
        QTest::mouseClick(l.knopf(u"PaarNeu"_s), Qt::LeftButton);
        QCOMPARE(a.meldungen.hinweise,
                 QStringList{u"Es können keine weiteren Daten eingegeben werden! Erstellen Sie "
                             u"für weitere Eingaben eine neue Datei."_s});
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 10000);
        QCOMPARE(l.zeilen().size(), 10000);
        QVERIFY(!l.editor());
        QVERIFY(!a.trainer.Geaendert());
    }

    // A new pair left with nothing typed goes again, however its editor was left; one with
    // a word stays.
    void leeresPaarVerworfen_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QStringList>("danach"); // the pairs after the three
        QTest::newRow("Esc") << QStringList{u"Esc"_s} << QStringList{};
        QTest::newRow("Enter ohne Text") << QStringList{u"Return"_s} << QStringList{};
        QTest::newRow("Tab, dann Esc im zweiten")
            << QStringList{u"Tab"_s, u"Esc"_s} << QStringList{};
        QTest::newRow("Strg+F in die Suche") << QStringList{u"Ctrl+F"_s} << QStringList{};
        QTest::newRow("getippt und gelöscht, Enter")
            << QStringList{u"tippe=ab"_s, u"Backspace"_s, u"Backspace"_s, u"Return"_s}
            << QStringList{};
        QTest::newRow("Wort, dann Esc im zweiten")
            << QStringList{u"tippe=Katze"_s, u"Return"_s, u"Esc"_s} << QStringList{u"Katze|"_s};
        QTest::newRow("Übersetzung allein")
            << QStringList{u"Tab"_s, u"tippe=cat"_s, u"Return"_s} << QStringList{u"|cat"_s};
    }
    void leeresPaarVerworfen()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, danach);
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        QTest::mouseClick(l.knopf(u"PaarNeu"_s), Qt::LeftButton);
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 4);
        l.schritte(schritte);
        QVERIFY(l.editorZu());
        QStringList paare;
        for (int p = 4; p <= a.trainer.Tabelle().PaarAnzahl(); ++p)
            paare << zeile(a, p);
        QCOMPARE(paare, danach);
        QCOMPARE(l.zeilen().size(), 3 + danach.size());
        QCOMPARE(anzahl(a), u" %1"_s.arg(3 + danach.size()));
        // A pair dropped as it came leaves nothing unsaved.
        QCOMPARE(a.trainer.Geaendert(), !danach.isEmpty());
        QVERIFY(a.meldungen.hinweise.isEmpty());
        QVERIFY(a.meldungen.fragen.isEmpty());
    }

    // The editor of a new pair closes when the focus goes elsewhere: a click on another
    // pair or on a button, or another window. Empty, the pair goes; a second "Neues Paar"
    // leaves only its own pair.
    void leeresPaarFokusWeg_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("paare"); // after the three
        QTest::addColumn<QString>("aktuell");
        QTest::newRow("andere Zeile") << u"Zeile 2"_s << 0 << u"2:Baum|tree"_s;
        QTest::newRow("Löschen") << u"PaarLöschen"_s << 0 << u"3:Hund|dog"_s;
        QTest::newRow("noch ein neues Paar") << u"PaarNeu"_s << 1 << u"4:|"_s;
        QTest::newRow("Hauptfenster") << u"Hauptfenster"_s << 0 << u"3:Hund|dog"_s;
    }
    void leeresPaarFokusWeg()
    {
        QFETCH(QString, ziel);
        QFETCH(int, paare);
        QFETCH(QString, aktuell);
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        QTest::mouseClick(l.knopf(u"PaarNeu"_s), Qt::LeftButton);
        QVERIFY(l.editor());
        if (ziel == u"Zeile 2"_s) {
            l.klick(1, 1);
        } else if (ziel == u"Hauptfenster"_s) {
            QVERIFY(Aktivieren(a.fenster));
        } else {
            QTest::mouseClick(l.knopf(ziel), Qt::LeftButton);
        }
        QTRY_COMPARE(a.trainer.Tabelle().PaarAnzahl(), 3 + paare);
        QCoreApplication::processEvents();
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 3 + paare);
        QCOMPARE(l.zeilen().size(), 3 + paare);
        QCOMPARE(l.aktuelleZeile(), aktuell);
        QCOMPARE((QStringList{zeile(a, 1), zeile(a, 2), zeile(a, 3)}),
                 (QStringList{u"Haus|house"_s, u"Baum|tree"_s, u"Hund|dog"_s}));
        QCOMPARE(l.editor() != nullptr, paare == 1); // the second new pair's editor
        QVERIFY(a.meldungen.fragen.isEmpty());
    }

    // The list shows the pairs that contain the text on either side, ignoring case, at
    // each key; the rows keep their numbers.
    void suchen_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QList<int>>("anzahlen"); // rows shown after each key
        QTest::addColumn<QStringList>("zuletzt");
        QTest::newRow("zweite Sprache, groß")
            << u"WORD1"_s << QList<int>{10, 10, 10, 10, 2}
            << QStringList{u"1:Wort1|word1"_s, u"10:Wort10|word10"_s};
        QTest::newRow("erste Sprache")
            << u"rt7"_s << QList<int>{10, 10, 1} << QStringList{u"7:Wort7|word7"_s};
        QTest::newRow("beide Seiten, mitten im Wort")
            << u"d10"_s << QList<int>{10, 2, 1} << QStringList{u"10:Wort10|word10"_s};
        QTest::newRow("nichts") << u"xy"_s << QList<int>{0, 0} << QStringList{};
        QTest::newRow("Umlaut ohne Groß und Klein")
            << u"ÄPFEL"_s << QList<int>{1, 1, 1, 1, 1} << QStringList{u"11:äpfel|apples"_s};
    }
    void suchen()
    {
        QFETCH(QString, tasten);
        QFETCH(QList<int>, anzahlen);
        QFETCH(QStringList, zuletzt);
        Fenstertreiber a;
        a.datei(u"elf.txt"_s, Paare(10) + "\xe4pfel\r\napples\r\n"); // Windows-1252
        a.laden(u"elf.txt"_s);
        Liste l(a);
        QCOMPARE(l.zeilen().size(), 11);
        QList<int> gezeigt;
        for (QChar c : tasten) {
            QTest::keyClicks(l.suche(), QString(c));
            gezeigt << int(l.zeilen().size());
        }
        QCOMPARE(gezeigt, anzahlen);
        QCOMPARE(l.zeilen(), zuletzt);
        QCOMPARE(l.w<QLabel>(u"Trefferzahl"_s)->text(),
                 u"%1 von 11 Wortpaaren"_s.arg(zuletzt.size()));
        // Emptied, the search shows all again.
        l.suche()->clear();
        QCOMPARE(l.zeilen().size(), 11);
        // Another file loaded: the search for the last one's words is gone.
        QTest::keyClicks(l.suche(), tasten);
        a.datei(u"drei.txt"_s, "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n");
        a.laden(u"drei.txt"_s);
        QVERIFY(l.suche()->text().isEmpty());
        QCOMPARE(l.zeilen().size(), 1);
    }

    // A screen reader hears the number of hits in the search box's name once the typing
    // pauses; the name is its own again when the focus leaves.
    void trefferAngesagt_data()
    {
        QTest::addColumn<QString>("suchtext");
        QTest::addColumn<QString>("name");
        QTest::newRow("drei") << u"word1"_s << u"3 von 11 Wortpaaren. Wortpaare suchen"_s;
        QTest::newRow("keiner") << u"xy"_s << u"0 von 11 Wortpaaren. Wortpaare suchen"_s;
        QTest::newRow("geleert") << QString() << u"11 Wortpaare. Wortpaare suchen"_s;
    }
    void trefferAngesagt()
    {
        QFETCH(QString, suchtext);
        QFETCH(QString, name);
        Fenstertreiber a;
        a.datei(u"elf.txt"_s, Paare(11));
        a.laden(u"elf.txt"_s);
        Liste l(a);
        l.suche()->setFocus();
        QTest::keyClicks(l.suche(), u"Wort"_s);
        QTRY_COMPARE(l.suche()->accessibleName(), u"11 von 11 Wortpaaren. Wortpaare suchen"_s);
        l.suche()->selectAll();
        if (suchtext.isEmpty())
            QTest::keyClick(l.suche(), Qt::Key_Backspace);
        else
            QTest::keyClicks(l.suche(), suchtext);
        QTRY_COMPARE(l.suche()->accessibleName(), name);
        l.schritte({u"Tab"_s});
        QCOMPARE(l.suche()->accessibleName(), u"Wortpaare suchen"_s);
    }

    // Through a search, an edit and a delete hit the pair on screen, not the row of the
    // same number in the file.
    void bearbeitenDurchDieSuche_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QStringList>("paare"); // pairs 1, 2 and 10 afterwards ("-": gone)
        QTest::newRow("ändern") << QStringList{u"F2"_s, u"tippe=zehn"_s, u"Return"_s}
                                << QStringList{u"Wort1|word1"_s, u"Wort2|word2"_s,
                                               u"Wort10|zehn"_s};
        QTest::newRow("löschen") << QStringList{u"Delete"_s}
                                 << QStringList{u"Wort1|word1"_s, u"Wort2|word2"_s, u"-"_s};
    }
    void bearbeitenDurchDieSuche()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, paare);
        Fenstertreiber a;
        a.laden(u"zehn.txt"_s);
        Liste l(a);
        QTest::keyClicks(l.suche(), u"1"_s);
        QCOMPARE(l.zeilen(), (QStringList{u"1:Wort1|word1"_s, u"10:Wort10|word10"_s}));
        l.klick(1, 1);
        l.schritte(schritte);
        QVERIFY(l.editorZu());
        const auto paar = [&a](int p) {
            return p > a.trainer.Tabelle().PaarAnzahl() ? u"-"_s : zeile(a, p);
        };
        QCOMPARE((QStringList{paar(1), paar(2), paar(10)}), paare);
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), paare.last() == u"-"_s ? 9 : 10);
        QVERIFY(a.meldungen.fragen.isEmpty());
    }

    // Whatever the main window does to the vocabulary shows in the list, and the list
    // keeps its place where it still exists.
    void folgtDemHauptfenster()
    {
        Fenstertreiber a;
        Liste l(a);
        QVERIFY(l.zeilen().isEmpty());
        QVERIFY(!l.tabelle()->isEnabled());

        QVERIFY(Aktivieren(a.fenster));
        a.laden(u"zehn.txt"_s);
        QCOMPARE(l.zeilen().size(), 10);
        QCOMPARE(l.zeilen().at(9), u"10:Wort10|word10"_s);
        QCOMPARE(l.tabelle()->model()->headerData(1, Qt::Horizontal).toString(), u"Englisch"_s);
        QVERIFY(l.tabelle()->isEnabled());
        QVERIFY(!l.w(u"ListenHinweis"_s)->isVisible());

        QVERIFY(Aktivieren(l.fenster));
        l.klick(2, 1);
        l.klick(4, 1, Qt::ControlModifier);
        QCOMPARE(l.markiert(), (QStringList{u"3"_s, u"5"_s}));

        // A pair entered in the main window appends a row.
        a.klick(u"Eingeben"_s);
        QTest::keyClicks(a.w<QLineEdit>(u"Text1"_s), u"Katze"_s);
        QTest::keyClicks(a.w<QLineEdit>(u"Text2"_s), u"cat"_s);
        a.klick(u"Übernehmen"_s);
        QCOMPARE(l.zeilen().size(), 11);
        QCOMPARE(l.zeilen().last(), u"11:Katze|cat"_s);
        QCOMPARE(l.markiert(), (QStringList{u"3"_s, u"5"_s}));
        QCOMPARE(l.aktuelleZeile(), u"5:Wort5|word5"_s);
        QCOMPARE(l.tabelle()->currentIndex().column(), 1);

        // Another file: the rows that still exist stay selected.
        a.meldungen.antworten << Meldungsdienst::Antwort::Ja; // give up the unsaved pair
        a.laden(u"drei.txt"_s);
        QCOMPARE(l.zeilen(), (QStringList{u"1:Haus|house"_s, u"2:Baum|tree"_s, u"3:Hund|dog"_s}));
        QCOMPARE(l.markiert(), QStringList{u"3"_s});
        QCOMPARE(l.aktuelleZeile(), u"3:Hund|dog"_s);
        QCOMPARE(l.w<QLabel>(u"Trefferzahl"_s)->text(), u"3 Wortpaare"_s);

        // "Neu" empties it and takes the names.
        a.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        a.klick(u"Neu"_s);
        QVERIFY(l.zeilen().isEmpty());
        QVERIFY(!l.tabelle()->isEnabled());
        QVERIFY(l.w(u"ListenHinweis"_s)->isVisibleTo(&l.fenster));
    }

    // A pair on screen in the quiz that the list changes or deletes leaves the screen and
    // is not scored; a change to another pair leaves the question as it is.
    void gefragtesPaar_data()
    {
        QTest::addColumn<float>("zufall"); // the draw
        QTest::addColumn<int>("zeile");    // the row the list changes
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("gegeben");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("bleibt");
        const QStringList aendern{u"F2"_s, u"tippe=wood"_s, u"Return"_s};
        const QStringList loeschen{u"Delete"_s};
        QTest::newRow("gefragtes Paar geändert")
            << 0.5f << 1 << aendern << u"Baum"_s << u"tree"_s << false;
        QTest::newRow("gefragtes Paar gelöscht")
            << 0.5f << 1 << loeschen << u"Baum"_s << u"tree"_s << false;
        QTest::newRow("anderes Paar geändert")
            << 0.0f << 1 << aendern << u"Haus"_s << u"house"_s << true;
        QTest::newRow("Paar danach gelöscht")
            << 0.0f << 2 << loeschen << u"Haus"_s << u"house"_s << true;
        QTest::newRow("Paar davor gelöscht")
            << 0.9f << 0 << loeschen << u"Hund"_s << u"dog"_s << true;
    }
    void gefragtesPaar()
    {
        QFETCH(float, zufall);
        QFETCH(int, zeile);
        QFETCH(QStringList, schritte);
        QFETCH(QString, gegeben);
        QFETCH(QString, antwort);
        QFETCH(bool, bleibt);
        Fenstertreiber a({zufall});
        a.laden(u"drei.txt"_s);
        a.klick(u"Abfragen"_s);
        QCOMPARE(a.text(u"Text1"_s), gegeben);
        Liste l(a);
        l.klick(zeile, 1);
        l.schritte(schritte);
        QVERIFY(l.editorZu());
        QCOMPARE(a.text(u"Text1"_s), bleibt ? gegeben : QString());
        QCOMPARE(a.w(u"WertungsFrame"_s)->isVisible(), bleibt);

        // The answer to the question that was asked.
        QVERIFY(Aktivieren(a.fenster));
        auto *text2 = a.w<QLineEdit>(u"Text2"_s);
        QTest::keyClicks(text2, antwort);
        QTest::keyClick(text2, Qt::Key_Return);
        QCOMPARE(a.w<QLabel>(u"Richtig"_s)->text(), bleibt ? u"1"_s : u"0"_s);
        QCOMPARE(a.w<QLabel>(u"Falsch"_s)->text(), u"0"_s);
    }

    // Without language names the list says why and takes no input.
    void ohneSprachnamen_data()
    {
        QTest::addColumn<QByteArray>("datei"); // loaded first, unless empty
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("noch keine Vokabeln")
            << QByteArray()
            << u"Noch keine Vokabeln: Bitte klicken Sie erst auf „Neu“ und geben "
               u"Sie die Namen der Sprachen ein."_s
            << 0;
        QTest::newRow("Paare ohne Namen")
            << QByteArray("\r\n\r\nHaus\r\nhouse\r\n")
            << u"Diese Vokabeln haben keine Namen der Sprachen; die Liste kann sie nicht "
               u"bearbeiten."_s
            << 1;
    }
    void ohneSprachnamen()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, hinweis);
        QFETCH(int, zeilen);
        Fenstertreiber a;
        if (!datei.isEmpty()) {
            a.datei(u"ohne.txt"_s, datei);
            a.laden(u"ohne.txt"_s);
        }
        Liste l(a);
        auto *zeile = l.w<QLabel>(u"ListenHinweis"_s);
        QVERIFY(zeile->isVisible());
        QCOMPARE(zeile->text(), hinweis);
        QCOMPARE(l.zeilen().size(), zeilen);
        for (QWidget *w : {static_cast<QWidget *>(l.tabelle()), static_cast<QWidget *>(l.suche()),
                           static_cast<QWidget *>(l.knopf(u"PaarNeu"_s)),
                           static_cast<QWidget *>(l.knopf(u"PaarLöschen"_s))})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QTest::mouseClick(l.knopf(u"PaarNeu"_s), Qt::LeftButton);
        l.fenster.setFocus();
        l.schritte({u"F2"_s, u"tippe=x"_s, u"Delete"_s, u"Return"_s});
        QVERIFY(!l.editor());
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), zeilen);
        QVERIFY(!a.trainer.Geaendert());
        QVERIFY(a.meldungen.hinweise.isEmpty());
    }

    // Names given in the main window make the list take input.
    void namenGegeben()
    {
        Fenstertreiber a;
        Liste l(a);
        a.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        a.klick(u"Neu"_s);
        auto *name1 = a.w<QLineEdit>(u"Sprachenname1"_s);
        name1->selectAll();
        QTest::keyClicks(name1, u"Latein"_s);
        a.klick(u"OK2"_s);
        QVERIFY(!l.w(u"ListenHinweis"_s)->isVisibleTo(&l.fenster));
        QVERIFY(l.tabelle()->isEnabled());
        QVERIFY(l.knopf(u"PaarNeu"_s)->isEnabled());
        QCOMPARE(l.tabelle()->model()->headerData(0, Qt::Horizontal).toString(), u"Latein"_s);
        QVERIFY(Aktivieren(l.fenster));
        QTest::mouseClick(l.knopf(u"PaarNeu"_s), Qt::LeftButton);
        l.schritte({u"tippe=felis"_s, u"Return"_s, u"tippe=Katze"_s, u"Return"_s});
        QVERIFY(l.editorZu());
        QCOMPARE(zeile(a, 1), u"felis|Katze"_s);
        QCOMPARE(anzahl(a), u" 1"_s);
    }

    // Tab reaches the search, the table and both buttons, each with a name; Ctrl+F is this
    // window's key, not the main window's "Abfrage".
    void tastaturUndNamen()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        l.klick(0, 0);
        QCOMPARE(QApplication::focusWidget(), l.tabelle());
        const QStringList erwartet{u"PaarNeu"_s, u"PaarLöschen"_s, u"Wortsuche"_s, u"Wortpaare"_s};
        QStringList kette;
        for (int i = 0; i < erwartet.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            kette << a.fokusName();
        }
        QCOMPARE(kette, erwartet);
        QTest::keyClick(l.tabelle(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(a.fokusName(), u"Wortsuche"_s);

        for (const QString &name : erwartet) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(l.w(name));
            QVERIFY2(iface && !iface->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(name));
            QVERIFY2(l.w(name)->focusPolicy() & Qt::TabFocus, qPrintable(name));
        }

        l.klick(1, 0);
        const Trainer::Ansicht vorher = a.trainer.AktuelleAnsicht();
        a.taste(u"Ctrl+F"_s);
        QCOMPARE(a.fokusName(), u"Wortsuche"_s);
        QCOMPARE(a.trainer.AktuelleAnsicht(), vorher);
        QCOMPARE(a.text(u"Text1"_s), QString());
        // The search keeps its text; Ctrl+F selects it, so that typing replaces it.
        l.schritte({u"tippe=Baum"_s, u"Tab"_s, u"Ctrl+F"_s});
        QCOMPARE(l.suche()->selectedText(), u"Baum"_s);
        QVERIFY(a.meldungen.hinweise.isEmpty());
    }

    // A change made elsewhere moves the rows, not the selection: the pairs selected stay
    // selected, and the list is told of the one row that went, not given a new table.
    void auswahlFolgtDenPaaren()
    {
        Fenstertreiber a({0.25f}); // "Lernen" shows pair 3 of 10
        Liste l(a);
        QVERIFY(Aktivieren(a.fenster));
        a.laden(u"zehn.txt"_s);
        QVERIFY(Aktivieren(l.fenster));
        l.klick(4, 0);
        l.klick(6, 0, Qt::ControlModifier);
        QCOMPARE(l.markiert(), (QStringList{u"5"_s, u"7"_s}));
        QSignalSpy zurueck(l.tabelle()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy entfernt(l.tabelle()->model(), &QAbstractItemModel::rowsRemoved);

        QVERIFY(Aktivieren(a.fenster));
        a.klick(u"Automatik"_s);
        QCOMPARE(a.text(u"Text1"_s), u"Wort3"_s);
        a.klick(u"Löschen"_s);
        QCOMPARE(l.zeilen().size(), 9);
        QCOMPARE(l.markiert(), (QStringList{u"4"_s, u"6"_s}));
        QCOMPARE(l.zeilen().at(3), u"4:Wort5|word5"_s);
        QCOMPARE(l.aktuelleZeile(), u"6:Wort7|word7"_s);
        QCOMPARE(entfernt.size(), 1);
        QCOMPARE(zurueck.size(), 0);
    }

    // The list opened from the menu takes the main window's keys for undoing, and closes
    // with Esc; its cell editor is named after its column's language.
    void tastenDesHauptfensters()
    {
        Fenstertreiber a;
        QVERIFY(a.aktiv);
        a.laden(u"drei.txt"_s);
        a.taste(u"Ctrl+T"_s);
        Wortlistenfenster *liste = a.fenster.Wortliste();
        QVERIFY(liste);
        QVERIFY(QTest::qWaitFor([liste] { return QApplication::activeWindow() == liste; }));
        auto *tabelle = liste->findChild<QTableView *>(u"Wortpaare"_s);
        tabelle->setFocus();
        tabelle->setCurrentIndex(tabelle->model()->index(1, 1));
        a.taste(u"F2"_s);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->accessibleName(), u"Englisch bearbeiten"_s);
        editor->selectAll();
        QTest::keyClicks(editor, u"wood"_s);
        a.taste(u"Return"_s);
        // The view takes the word once the key is done with.
        QTRY_COMPARE(a.trainer.Tabelle().Zelle(1, 2), u"wood"_s);
        QTRY_COMPARE(QApplication::focusWidget(), tabelle);
        a.taste(u"Ctrl+Z"_s);
        QCOMPARE(a.trainer.Tabelle().Zelle(1, 2), u"tree"_s);
        QVERIFY(!a.trainer.Geaendert());
        a.taste(u"Esc"_s);
        QVERIFY(!liste->isVisible());
    }

    // After "Beenden" no window of the program stays on screen.
    void beendenSchliesstDieListe()
    {
        Fenstertreiber a;
        Liste l(a);
        QVERIFY(l.fenster.isVisible());
        QVERIFY(Aktivieren(a.fenster));
        a.klick(u"Beenden"_s);
        QVERIFY(!a.fenster.isVisible());
        QVERIFY(!l.fenster.isVisible());
    }

    // In the selected row the cell that F2 or typing opens is framed in the selection's
    // text colour; the other cell of the row is not.
    void aktuelleZelleGerahmt()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        const QColor rahmen =
            l.tabelle()->palette().color(QPalette::Active, QPalette::HighlightedText);
        const auto farbeLinks = [&](int spalte) {
            const QRect zelle = l.tabelle()->visualRect(l.tabelle()->model()->index(1, spalte));
            const QImage bild = l.tabelle()->viewport()->grab().toImage();
            return QColor(bild.pixel(zelle.left() + 1, zelle.center().y()));
        };
        l.klick(1, 1);
        QVERIFY(l.tabelle()->hasFocus());
        QCOMPARE(farbeLinks(1), rahmen);
        QVERIFY(farbeLinks(0) != rahmen);
        l.schritte({u"Left"_s});
        QCOMPARE(farbeLinks(0), rahmen);
        QVERIFY(farbeLinks(1) != rahmen);
    }

    // A click on a header sorts by that column, the next one the other way, a third goes
    // back to the file's order; the numbers stay the pairs' own.
    void sortieren()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        Liste l(a);
        QHeaderView *kopf = l.tabelle()->horizontalHeader();
        const auto klicken = [&](int spalte) {
            QTest::mouseClick(
                kopf->viewport(), Qt::LeftButton, {},
                QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
        };
        const QStringList datei{u"1:Haus|house"_s, u"2:Baum|tree"_s, u"3:Hund|dog"_s};
        QCOMPARE(l.zeilen(), datei);
        klicken(1);
        QCOMPARE(l.zeilen(), (QStringList{u"3:Hund|dog"_s, u"1:Haus|house"_s, u"2:Baum|tree"_s}));
        klicken(1);
        QCOMPARE(l.zeilen(), (QStringList{u"2:Baum|tree"_s, u"1:Haus|house"_s, u"3:Hund|dog"_s}));
        klicken(1);
        QCOMPARE(l.zeilen(), datei);
        // Sorted, an edit and a deletion still hit the pair on screen.
        klicken(0);
        QCOMPARE(l.zeilen().first(), u"2:Baum|tree"_s);
        l.klick(0, 0);
        QTest::keyClick(l.tabelle(), Qt::Key_Delete);
        QCOMPARE(l.zeilen(), (QStringList{u"1:Haus|house"_s, u"2:Hund|dog"_s}));
    }

    // With a schedule the list shows when each pair is due and how well it is kept, in the
    // practice's direction, and sorts by them: the weakest first, new pairs before all.
    void lernstandSpalten()
    {
        Fenstertreiber a;
        a.laden(u"drei.txt"_s);
        QTemporaryDir ordner;
        Lernspeicher speicher(ordner.filePath(u"l.sqlite"_s));
        QVERIFY(speicher.Oeffnen());
        QDateTime jetzt(QDate(2026, 12, 1), QTime(9, 0));
        Lernplan plan(a.trainer.Dokument(), a.trainer.AktuelleUebung(), &speicher,
                      [&jetzt] { return jetzt; });
        Liste l(a);
        l.fenster.LernplanSetzen(&plan);
        const QAbstractItemModel *m = l.tabelle()->model();
        QCOMPARE(m->columnCount(), 4);
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), u"Fällig"_s);
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), u"Behalten"_s);
        QCOMPARE(m->index(0, 2).data().toString(), u"neu"_s);
        QVERIFY(!(m->index(0, 2).flags() & Qt::ItemIsEditable));

        const Vokabeldokument &d = a.trainer.Dokument();
        plan.Bewerten(d.Id(1), Richtung::Sprache1Gegeben, Bewertung::Nochmal);
        plan.Bewerten(d.Id(3), Richtung::Sprache1Gegeben, Bewertung::Gut);
        // Gut on a new pair: a step of ten minutes; answered wrong, one of a minute.
        QCOMPARE(m->index(2, 2).data().toString(), u"09:10 Uhr"_s);
        QCOMPARE(m->index(0, 2).data().toString(), u"09:01 Uhr"_s);
        plan.Bewerten(d.Id(3), Richtung::Sprache1Gegeben, Bewertung::Leicht);
        QCOMPARE(m->index(2, 2).data().toString(), u"05.12.2026"_s); // four days on
        QCOMPARE(m->index(2, 3).data().toString(), u"100 %"_s);
        jetzt = jetzt.addDays(3);
        QCOMPARE(m->index(2, 3).data().toString(), u"92 %"_s);
        QCOMPARE(m->index(1, 3).data().toString(), QString());
        // Another hour for the learning day: the list shows the days anew.
        QSignalSpy neu(m, &QAbstractItemModel::dataChanged);
        Planparameter p = plan.Parameter();
        p.tagesbeginn = 6;
        plan.ParameterSetzen(p);
        QVERIFY(!neu.isEmpty());
        QCOMPARE(m->index(2, 2).data().toString(), u"04.12.2026"_s); // 4:00 is the 4th's
        p.tagesbeginn = 4;
        plan.ParameterSetzen(p);

        l.tabelle()->sortByColumn(3, Qt::AscendingOrder);
        QCOMPARE(l.zeilen(), (QStringList{u"2:Baum|tree"_s, u"1:Haus|house"_s, u"3:Hund|dog"_s}));
        l.tabelle()->sortByColumn(2, Qt::DescendingOrder);
        QCOMPARE(l.zeilen().first(), u"2:Baum|tree"_s);

        // The other direction has its own states: none yet.
        a.trainer.AktuelleUebung().RichtungSetzen(Richtung::Sprache2Gegeben);
        QCOMPARE(m->index(0, 2).data().toString(), u"neu"_s);
        QCOMPARE(m->index(1, 2).data().toString(), u"neu"_s);
    }

    // 10000 pairs open and filter at once: the table lays out only the rows it shows.
    void zehntausendPaare()
    {
        Fenstertreiber a;
        a.datei(u"voll.txt"_s, Paare(10000));
        a.laden(u"voll.txt"_s);
        QCOMPARE(a.trainer.Tabelle().PaarAnzahl(), 10000);

        QElapsedTimer uhr;
        uhr.start();
        Liste l(a);
        QVERIFY(QTest::qWaitForWindowExposed(&l.fenster));
        l.fenster.grab(); // paints every row on screen
        const qint64 oeffnen = uhr.elapsed();
        QCOMPARE(l.zeilen().size(), 10000);

        l.klick(0, 0);
        uhr.restart();
        QTest::keyClick(l.tabelle(), Qt::Key_End, Qt::ControlModifier);
        l.fenster.grab();
        const qint64 ende = uhr.elapsed();
        QCOMPARE(l.aktuelleZeile(), u"10000:Wort10000|word10000"_s);

        // Each key filters all 10000 pairs: a search narrowed key by key, then one whose
        // rows lie scattered over the whole file.
        qint64 langsamste = 0;
        const auto tippen = [&](const QString &text) {
            QList<int> gezeigt;
            for (QChar c : text) {
                QElapsedTimer taste;
                taste.start();
                QTest::keyClicks(l.suche(), QString(c));
                l.fenster.grab();
                langsamste = std::max(langsamste, taste.elapsed());
                gezeigt << l.tabelle()->model()->rowCount();
            }
            return gezeigt;
        };
        uhr.restart();
        QCOMPARE(tippen(u"wort1"_s), (QList<int>{10000, 10000, 10000, 10000, 1112}));
        const qint64 filtern = uhr.elapsed();
        uhr.restart();
        l.suche()->clear();
        l.fenster.grab();
        const qint64 leeren = uhr.elapsed();
        QCOMPARE(l.tabelle()->model()->rowCount(), 10000);
        uhr.restart();
        QCOMPARE(tippen(u"7"_s), QList<int>{3439});
        const qint64 verstreut = uhr.elapsed();

        qInfo("10000 pairs: open and paint %lld ms, to the end %lld ms, search \"wort1\" typed "
              "%lld ms, emptied %lld ms, \"7\" (3439 scattered rows) %lld ms; slowest key %lld ms",
              oeffnen, ende, filtern, leeren, verstreut, langsamste);
        QVERIFY2(oeffnen < 2000, qPrintable(QString::number(oeffnen)));
        QVERIFY2(filtern < 2000, qPrintable(QString::number(filtern)));
        QVERIFY2(leeren < 2000, qPrintable(QString::number(leeren)));
        QVERIFY2(verstreut < 2000, qPrintable(QString::number(verstreut)));
        // No widget per row: the table's children are its viewport, headers and bars.
        QVERIFY(l.tabelle()->findChildren<QWidget *>().size() < 30);
    }
};

QTEST_MAIN(TestWortliste)
#include "tst_wortliste.moc"
