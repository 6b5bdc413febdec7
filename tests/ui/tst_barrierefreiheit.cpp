#include "fenstertreiber.h"
#include "ui/barrierefreiheit.h"
#include "ui/befehle.h"
#include "ui/lernstandbild/lernstandfenster.h"
#include "ui/uebungstafel.h"
#include "ui/wortlistenfenster.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTestAccessibility>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace Qt::StringLiterals;

namespace {

QString zugangsname(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : u"<keine Schnittstelle>"_s;
}

// QTestAccessibility::clearEvents() forgets the recorded events without freeing them.
void ereignisseLeeren()
{
    qDeleteAll(QTestAccessibility::events());
    QTestAccessibility::clearEvents();
}

// How often the name of `w` was reported changed since the events were cleared.
int zahlDerNamensaenderungen(QWidget *w)
{
    int n = 0;
    for (const QAccessibleEvent *e : QTestAccessibility::events())
        n += e->type() == QAccessible::NameChanged && e->object() == w;
    return n;
}

// What a screen reader hears since the events were cleared: each focus event, and each
// change of the name of the control it last heard the focus on, by the controls' object
// names. `anfang` has the focus to begin with.
QStringList gehoert(QObject *anfang)
{
    QStringList liste;
    QObject *hier = anfang;
    for (const QAccessibleEvent *e : QTestAccessibility::events()) {
        if (e->type() == QAccessible::Focus) {
            hier = e->object();
            liste << u"Fokus "_s + hier->objectName();
        } else if (e->type() == QAccessible::NameChanged && e->object() == hier) {
            liste << u"Name "_s + hier->objectName();
        }
    }
    return liste;
}

} // namespace

class TestBarrierefreiheit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As Qt's own accessibility tests do: switch accessibility on through the
        // platform integration and record the events it would send.
        QPlatformIntegration *plattform = QGuiApplicationPrivate::platformIntegration();
        if (!plattform || !plattform->accessibility())
            QSKIP("This platform has no accessibility");
        plattform->accessibility()->setActive(true);
        QTestAccessibility::initialize();
        QVERIFY(QAccessible::isActive());
    }

    void cleanup() { ereignisseLeeren(); }
    void cleanupTestCase()
    {
        ereignisseLeeren();
        QTestAccessibility::cleanup();
    }

    // The program's windows are windows to a screen reader, not fillers.
    void fensterAlsRahmen()
    {
        Fenstertreiber a;
        const auto rolle = [](QWidget *w) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
            return i ? i->role() : QAccessible::NoRole;
        };
        QCOMPARE(rolle(&a.fenster), QAccessible::Window);
        Lernstandfenster lernstand(a.fenster);
        QCOMPARE(rolle(&lernstand), QAccessible::Window);
        // A window's part stays what it was.
        QVERIFY(rolle(a.w(u"Flaeche"_s)) != QAccessible::Window);
    }

    // Every control that can take the focus has a role and a name.
    void jedesFokussierbareElement()
    {
        Fenstertreiber t;
        int geprueft = 0;
        for (QWidget *w : t.fenster.findChildren<QWidget *>()) {
            if (w->focusPolicy() == Qt::NoFocus || w->focusProxy())
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(iface, qPrintable(w->objectName()));
            QVERIFY2(iface->role() != QAccessible::NoRole, qPrintable(w->objectName()));
            QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(w->objectName()));
            ++geprueft;
        }
        // The window's tab order lists 26 such controls; the list's viewport and
        // scroll bars may add their own.
        QVERIFY(geprueft >= 26);
    }

    // Each command: its caption as its name, what it does as its description.
    void befehle()
    {
        Fenstertreiber t;
        for (const auto &b : Befehle::Tabelle()) {
            if (!b.knopf)
                continue;
            auto *knopf = t.w<QAbstractButton>(Name(*b.knopf).toString());
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(knopf);
            QVERIFY(iface);
            if (!knopf->objectName().startsWith(u"Option"_s))
                QCOMPARE(iface->text(QAccessible::Name), knopf->text());
            QCOMPARE(iface->text(QAccessible::Description), b.beschreibung);
        }
    }

    // Each step of each way of asking moves the focus once, straight to where the work
    // goes on, and that one event carries what is to be said: no control on the way, none
    // hidden, and no old name read out first. "wahl=falsch" presses the number of a wrong
    // answer; "befehl=…" gives a command of the menu.
    void jederSchrittEinmal_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QStringList>("erwartet"); // patterns of gehoert()
        QTest::addColumn<QString>("name");         // the start of the focus's name after it

        const QStringList geladen{u"Ctrl+O"_s, u"Home"_s, u"Return"_s};
        const QStringList frage = geladen + QStringList{u"Ctrl+F"_s};
        const QString korrektur = u"befehl=LoesungZeigen"_s;
        const QString karten = u"befehl=Karteikarten"_s;
        const QString auswahl = u"befehl=Auswahlfragen"_s;
        QTest::newRow("Laden") << QStringList{u"Ctrl+O"_s, u"Home"_s} << u"Return"_s
                               << QStringList{u"Fokus Laden"_s}
                               << u"3 Wortpaare geladen: Deutsch – Englisch. Laden"_s;
        QTest::newRow("Frage") << geladen << u"Ctrl+F"_s << QStringList{u"Fokus Text2"_s}
                               << u"Gegeben: Haus. Übersetzung: Englisch"_s;
        QTest::newRow("falsche Antwort")
            << frage + QStringList{u"tippe=x"_s} << u"Return"_s << QStringList{u"Name Text2"_s}
            << u"Falsch! 0 richtig, 1 falsch. Übersetzung: Englisch"_s;
        QTest::newRow("Korrektur") << QStringList{korrektur} + frage + QStringList{u"tippe=hoise"_s}
                                   << u"Return"_s << QStringList{u"Fokus Uebungstafel"_s}
                                   << u"Falsch. Ihre Antwort: hoise. Richtig: house. Anders:"_s;
        QTest::newRow("nach der Korrektur")
            << QStringList{korrektur} + frage + QStringList{u"tippe=hoise"_s, u"Return"_s}
            << u"Return"_s << QStringList{u"Fokus Text2"_s}
            << u"Gegeben: Baum. Übersetzung: Englisch"_s;
        QTest::newRow("Karte") << QStringList{karten} + geladen << u"Ctrl+F"_s
                               << QStringList{u"Fokus Uebungstafel"_s}
                               << u"Gegeben: Haus. Leertaste"_s;
        QTest::newRow("Karte gewendet")
            << QStringList{karten} + frage << u"Space"_s << QStringList{u"Fokus Gut"_s}
            << u"Lösung: house. Nochmal: 1."_s;
        QTest::newRow("Note") << QStringList{karten} + frage + QStringList{u"Space"_s} << u"2"_s
                              << QStringList{u"Fokus Uebungstafel"_s}
                              << u"Schwer. 1 richtig, 0 falsch. Gegeben: Baum."_s;
        QTest::newRow("Karteikarten aus")
            << QStringList{karten} + frage << karten << QStringList{u"Fokus Text2"_s}
            << u"Karteikarten aus."_s;
        QTest::newRow("Auswahl") << QStringList{auswahl} + geladen << u"Ctrl+F"_s
                                 << QStringList{u"Fokus Uebungstafel"_s} << u"Gegeben: Haus. 1: "_s;
        QTest::newRow("falsche Wahl") << QStringList{auswahl} + frage << u"wahl=falsch"_s
                                      << QStringList{u"Fokus Antwort\\d"_s} << u"Falsch: "_s;
        QTest::newRow("nach der Wahl")
            << QStringList{auswahl} + frage + QStringList{u"wahl=falsch"_s} << u"Return"_s
            << QStringList{u"Fokus Uebungstafel"_s} << u"Gegeben: Baum. 1: "_s;
        QTest::newRow("zurück aus der Wortliste")
            << frage + QStringList{u"Ctrl+T"_s} << u"Escape"_s << QStringList{u"Fokus Text2"_s}
            << u"Gegeben: Haus. Übersetzung: Englisch"_s;
        QTest::newRow("Auswahlfragen aus")
            << QStringList{auswahl} + frage << auswahl << QStringList{u"Fokus Text2"_s}
            << u"Auswahlfragen aus."_s;
    }

    void jederSchrittEinmal()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QString, schritt);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, name);
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        const auto tun = [&t](const QString &s) {
            if (s.startsWith(u"befehl="_s)) {
                const QString handler = s.mid(7);
                QAction *eintrag = t.fenster.Befehlstabelle()->Eintrag(
                    handler == u"LoesungZeigen"_s  ? &Trainer::LoesungZeigen_Click
                    : handler == u"Karteikarten"_s ? &Trainer::Karteikarten_Click
                                                   : &Trainer::Auswahlfragen_Click);
                QVERIFY(eintrag);
                eintrag->trigger();
            } else if (s == u"wahl=falsch"_s) {
                // The first answer that is not the right one.
                const auto &antworten = t.fenster.findChild<Uebungstafel *>()->Antworten();
                const QString richtig =
                    t.trainer.Zustand().Feld.woerter.value(t.trainer.Zustand().Feld.richtig);
                for (size_t i = 0; i < antworten.size(); ++i)
                    if (antworten[i]->isVisible() && !antworten[i]->text().contains(richtig)) {
                        t.taste(QString::number(i + 1));
                        return;
                    }
                QFAIL("no wrong answer");
            } else {
                t.schritte({s});
            }
        };
        for (const QString &s : vorher)
            tun(s);
        QTest::qWait(1); // what waits for the event loop is done before the step
        ereignisseLeeren();
        QObject *anfang = QApplication::focusWidget();
        tun(schritt);
        // A window that closes leaves the keyboard to the one below, as a window manager
        // does; here without one.
        if (!QApplication::activeWindow())
            t.fenster.activateWindow();
        QVERIFY(QTest::qWaitFor(
            [] { return QApplication::activeWindow() && QApplication::focusWidget(); }));
        const QStringList gehoertListe = gehoert(anfang);
        QVERIFY2(gehoertListe.size() == erwartet.size(), qPrintable(gehoertListe.join(u", "_s)));
        for (qsizetype i = 0; i < erwartet.size(); ++i)
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(erwartet.at(i)))
                         .match(gehoertListe.at(i))
                         .hasMatch(),
                     qPrintable(gehoertListe.join(u", "_s)));
        QWidget *fokus = QApplication::focusWidget();
        QVERIFY(fokus && fokus->isVisible() && fokus->isEnabled());
        QVERIFY2(zugangsname(fokus).startsWith(name), qPrintable(zugangsname(fokus)));
    }

    void namen_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QStringList>("namen"); // "Control=Name"
        QTest::newRow("Start")
            << QStringList{}
            << QStringList{u"Text1=Gegeben: Sprache 1"_s,  u"Text2=Übersetzung: Sprache 2"_s,
                           u"Option1=Sprache 1 gegeben"_s, u"Richtig=Richtig: 0"_s,
                           u"Anzahl=Anzahl: 0"_s,          u"File1=Vokabeldateien"_s,
                           u"Name1=Dateiname"_s,           u"Sprachenname1=Sprache 1"_s,
                           u"Picture1=Quelvarn"_s,         u"Neu=Neu"_s,
                           u"Automatik=Lernen"_s};
        QTest::newRow("nach dem Laden")
            << QStringList{u"Ctrl+O"_s, u"Home"_s, u"Return"_s}
            << QStringList{u"Text1=Gegeben: Deutsch"_s,       u"Text2=Übersetzung: Englisch"_s,
                           u"Option1=Deutsch gegeben"_s,      u"Option2=Englisch gegeben"_s,
                           u"Sprache2=Sprache 2: Englisch"_s, u"Anzahl=Anzahl: 3"_s};
        QTest::newRow("nach einem Richtungswechsel")
            << QStringList{u"Ctrl+O"_s, u"Home"_s, u"Return"_s, u"Ctrl+2"_s}
            << QStringList{u"Text1=Gegeben: Englisch"_s, u"Text2=Übersetzung: Deutsch"_s,
                           u"Option1=Deutsch gegeben"_s};
        QTest::newRow("Punkte") << QStringList{u"Ctrl+O"_s, u"Home"_s,        u"Return"_s,
                                               u"Ctrl+F"_s, u"tippe=house"_s, u"Return"_s,
                                               u"Return"_s, u"tippe=x"_s,     u"Return"_s,
                                               u"Ctrl+F"_s, u"tippe=dog"_s,   u"Return"_s,
                                               u"Return"_s, u"tippe=house"_s, u"Return"_s}
                                << QStringList{u"Richtig=Richtig: 3"_s, u"Falsch=Falsch: 1"_s,
                                               u"Prozent=Prozent: 75"_s};
        QTest::newRow("neue Sprachen")
            << QStringList{u"Ctrl+O"_s,       u"Home"_s, u"Return"_s,        u"Ctrl+N"_s,
                           u"tippe=Latein"_s, u"Tab"_s,  u"tippe=Deutsch"_s, u"Return"_s}
            << QStringList{u"Text1=Gegeben: Latein"_s, u"Text2=Übersetzung: Deutsch"_s,
                           u"Option2=Deutsch gegeben"_s, u"Anzahl=Anzahl: 0"_s};
    }
    void namen()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, namen);
        Fenstertreiber t({0.0f, 0.5f, 0.9f});
        QVERIFY(t.aktiv);
        t.meldungen.antworten << Meldungsdienst::Antwort::Ja;
        t.schritte(schritte);
        // Tab away, so that no announcement stands in front of a name.
        t.w(u"Beenden"_s)->setFocus();
        for (const QString &e : namen) {
            const QString control = e.section(u'=', 0, 0);
            QCOMPARE(control + u'=' + zugangsname(t.w(control)), e);
        }
    }

    // Each verdict changes the name of the box with the focus, which a screen reader
    // reads out; the answer is said only after "Auflösen".
    void urteil()
    {
        Fenstertreiber t;
        QVERIFY(t.aktiv);
        t.schritte({u"Ctrl+O"_s, u"Home"_s, u"Return"_s, u"Ctrl+F"_s});
        auto *text2 = t.w(u"Text2"_s);
        QCOMPARE(t.fokusName(), u"Text2"_s);
        QCOMPARE(zugangsname(text2), u"Gegeben: Haus. Übersetzung: Englisch"_s);

        const auto pruefen = [&](const QString &antwort, const QString &erwartet) {
            ereignisseLeeren();
            t.tippen(antwort);
            t.taste(u"Return"_s);
            QAccessibleEvent namensaenderung(text2, QAccessible::NameChanged);
            QVERIFY(QTestAccessibility::containsEvent(&namensaenderung));
            QCOMPARE(zugangsname(text2), erwartet);
            QVERIFY(!zugangsname(text2).contains(u"house"_s));
        };
        pruefen(u"hous"_s, u"Falsch! 0 richtig, 1 falsch. Übersetzung: Englisch"_s);
        // The same verdict again is a change again.
        pruefen(u"x"_s, u"Falsch! 0 richtig, 2 falsch. Übersetzung: Englisch"_s);
        pruefen(u"house"_s, u"Richtig! 1 richtig, 2 falsch. Übersetzung: Englisch"_s);

        // Typing the next answer says nothing new.
        t.taste(u"Return"_s); // the next question
        ereignisseLeeren();
        t.tippen(u"tre"_s);
        QCOMPARE(zahlDerNamensaenderungen(text2), 0);
        QCOMPARE(zugangsname(text2), u"Gegeben: Baum. Übersetzung: Englisch"_s);

        // "Auflösen": the focus goes on to "Abfrage", which says the answer.
        ereignisseLeeren();
        t.taste(u"Ctrl+R"_s);
        QCOMPARE(t.fokusName(), u"Abfragen"_s);
        QCOMPARE(zugangsname(t.w(u"Abfragen"_s)), u"Lösung: tree. Abfrage"_s);
        QCOMPARE(zugangsname(text2), u"Übersetzung: Englisch"_s);

        // Leaving the button takes the announcement off its name.
        ereignisseLeeren();
        t.taste(u"Tab"_s);
        // Once the focus has moved on, so that the reader does not hear it first.
        QCOMPARE(zahlDerNamensaenderungen(t.w(u"Abfragen"_s)), 0);
        QTRY_COMPARE(zugangsname(t.w(u"Abfragen"_s)), u"Abfrage"_s);
        QCOMPARE(zahlDerNamensaenderungen(t.w(u"Abfragen"_s)), 1);
    }

    // A screen reader lands on the word list's current cell, not on the table around it,
    // each time the table gets the focus: by Tab, and back from a question after a
    // deletion, with what the deletion left.
    void wortlisteFokusAufDerZelle()
    {
        Fenstertreiber t;
        t.laden(u"drei.txt"_s);
        Wortlistenfenster liste(t.fenster, t.trainer);
        liste.Zeigen();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &liste; }));
        auto *tabelle = liste.findChild<QTableView *>(u"Wortpaare"_s);
        auto *suche = liste.findChild<QWidget *>(u"Wortsuche"_s);
        QVERIFY(tabelle && suche);
        // The last focus event, by the name of what it is for.
        const auto zuletztFokus = [] {
            QString name;
            for (const QAccessibleEvent *e : QTestAccessibility::events())
                if (e->type() == QAccessible::Focus)
                    if (QAccessibleInterface *iface = e->accessibleInterface())
                        name = iface->text(QAccessible::Name);
            return name;
        };

        suche->setFocus();
        ereignisseLeeren();
        QTest::keyClick(suche, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tabelle);
        QTRY_COMPARE(zuletztFokus(), u"Haus"_s);

        // Two rows, with the question answered while the table is without the focus.
        QTest::keyClick(tabelle, Qt::Key_Down, Qt::ShiftModifier);
        t.meldungen.antworten = {Meldungsdienst::Antwort::Ja};
        t.meldungen.waehrendDerFrage = [&] {
            t.fenster.activateWindow();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &t.fenster; }));
        };
        ereignisseLeeren();
        QTest::keyClick(tabelle, Qt::Key_Delete);
        QCOMPARE(t.meldungen.fragen.size(), 1);
        QVERIFY(!tabelle->hasFocus());
        liste.activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &liste; }));
        QCOMPARE(QApplication::focusWidget(), tabelle);
        QTRY_COMPARE(zuletztFokus(), u"2 Wortpaare gelöscht, noch 1 Wortpaar. Hund"_s);
    }

    // A deletion in the word list names the pair, and undoing it is said there, at the
    // current cell, not at the main window's button.
    void wortlisteRueckgaengigUndNeueWorte()
    {
        Fenstertreiber t;
        t.laden(u"drei.txt"_s);
        t.taste(u"Ctrl+T"_s);
        Wortlistenfenster *liste = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            liste = liste ? liste : qobject_cast<Wortlistenfenster *>(w);
        QVERIFY(liste);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == liste; }));
        auto *tabelle = liste->findChild<QTableView *>(u"Wortpaare"_s);
        tabelle->setFocus();
        tabelle->setCurrentIndex(tabelle->model()->index(1, 0));
        QTest::keyClick(tabelle, Qt::Key_Delete);
        const auto zellenname = [&] {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tabelle);
            const QModelIndex i = tabelle->currentIndex();
            return iface->tableInterface()->cellAt(i.row(), i.column())->text(QAccessible::Name);
        };
        QCOMPARE(zellenname(), u"„Baum – tree“ gelöscht, noch 2 Wortpaare. Hund"_s);

        ereignisseLeeren();
        QTest::keyClick(tabelle, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(t.trainer.Zustand().Anzahl.Caption.trimmed(), u"3"_s);
        QCOMPARE(zellenname(), u"Rückgängig: Löschen von „Baum – tree“. Hund"_s);
        QWidget *hauptfokus = t.fenster.focusWidget();
        QVERIFY(hauptfokus);
        for (const QAccessibleEvent *e : QTestAccessibility::events())
            QVERIFY(e->type() != QAccessible::NameChanged || e->object() != hauptfokus);
    }

    void namenOhneFenster_data()
    {
        QTest::addColumn<QString>("sprache1");
        QTest::addColumn<QString>("sprache2");
        QTest::addColumn<bool>("option1");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::newRow("Platzhalter") << QString() << QString() << true << u"Gegeben: Sprache 1"_s
                                     << u"Übersetzung: Sprache 2"_s;
        QTest::newRow("leere Namen") << QString() << QString() << false << u"Gegeben: Sprache 2"_s
                                     << u"Übersetzung: Sprache 1"_s;
        QTest::newRow("Option2") << u"Deutsch"_s << u"Englisch"_s << false << u"Gegeben: Englisch"_s
                                 << u"Übersetzung: Deutsch"_s;
        QTest::newRow("Bindestrich im Namen")
            << u"Schweizer-Deutsch"_s << u"- Latein"_s << true << u"Gegeben: Schweizer-Deutsch"_s
            << u"Übersetzung: - Latein"_s;
    }
    void namenOhneFenster()
    {
        QFETCH(QString, sprache1);
        QFETCH(QString, sprache2);
        QFETCH(bool, option1);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        Fensterzustand z;
        z.Sprachnamen = {sprache1, sprache2};
        z.RichtungWaehlen(option1);
        const auto namen = Barrierefreiheit::Namen(z);
        QCOMPARE(namen.value(Steuerelement::Text1), text1);
        QCOMPARE(namen.value(Steuerelement::Text2), text2);
    }
};

QTEST_MAIN(TestBarrierefreiheit)
#include "tst_barrierefreiheit.moc"
