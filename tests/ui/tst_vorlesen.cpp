// Reading aloud in the real windows, with a recording Sprecher: the entries of the menu
// "Abfrage", their state as the engine and its voices are, the key in both windows, the
// question for a voice, and the choice of voice and rate.
#include "attrappen.h"
#include "sprache/vorleser.h"
#include "sprecherprotokoll.h"
#include "ui/hauptfenster.h"
#include "ui/programm.h"
#include "ui/wortlistenfenster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Drei = "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n";

// The program with a recording Sprecher and settings of its own, its window shown and
// active, `datei` loaded.
struct Vorlesefenster
{
    explicit Vorlesefenster(const QByteArray &datei = Drei)
    {
        QDir::setCurrent(ordner.path());
        QFile f(ordner.filePath(u"v.txt"_s));
        if (!f.open(QIODevice::WriteOnly) || f.write(datei) != datei.size())
            qFatal("cannot write v.txt");
        f.close();
        einstellungen =
            std::make_unique<QSettings>(ordner.filePath(u"q.conf"_s), QSettings::IniFormat);
        programm = std::make_unique<Programm>(ordner.path(), &meldungen, &zufall,
                                              einstellungen.get(), &sprecher);
        programm->Starten();
        fenster = programm->haupt();
        fenster->Ereignis(&Trainer::Timer1_Timer);
        fenster->activateWindow();
        aktiv = QTest::qWaitForWindowActive(fenster);
        fenster->Ereignis(
            [pfad = ordner.filePath(u"v.txt"_s)](Trainer &t) { t.DateiOeffnen(pfad); });
    }

    QAction *eintrag(const QString &name) const
    {
        for (QAction *menue : fenster->Menueleiste()->actions())
            for (QAction *a : menue->menu()->actions())
                if (QString(menue->text() + u'/' + a->text()).remove(u'&') == name)
                    return a;
        qFatal("no entry %s", qPrintable(name));
    }
    QAction *vorlesen() const { return eintrag(u"Abfrage/Vorlesen"_s); }
    // A key to the control with the focus, or to the active window.
    void taste(QKeyCombination k) const
    {
        QWidget *ziel = QApplication::focusWidget() ? QApplication::focusWidget() : fenster;
        QTest::keyClick(ziel, k.key(), k.keyboardModifiers());
    }
    void fragen() const { fenster->Ereignis(&Trainer::Abfragen_Click); }

    QTemporaryDir ordner;
    MeldungsProtokoll meldungen;
    SkriptZufall zufall{{0.0f, 0.5f, 0.9f}};
    SprecherProtokoll sprecher;
    std::unique_ptr<QSettings> einstellungen;
    std::unique_ptr<Programm> programm;
    Hauptfenster *fenster = nullptr;
    bool aktiv = false;
};

// Runs `schritt` on the next modal dialog, from the event loop the dialog runs.
void naechsterDialog(std::function<void(QDialog *)> schritt)
{
    QTimer::singleShot(0, [schritt = std::move(schritt)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        schritt(dialog);
    });
}

} // namespace

class TestVorlesen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three entries in "Abfrage"; "Fragen vorlesen" is off at first.
    void eintraege()
    {
        Vorlesefenster v;
        QCOMPARE(v.vorlesen()->shortcut(), QKeySequence(Qt::Key_F5));
        QAction *fragen = v.eintrag(u"Abfrage/Fragen vorlesen"_s);
        QVERIFY(fragen->isCheckable());
        QVERIFY(!fragen->isChecked());
        QVERIFY(v.eintrag(u"Abfrage/Sprachausgabe…"_s)->isEnabled());
    }

    // "Vorlesen" is enabled while the engine takes words and has a voice; otherwise
    // disabled, and its tooltip says why. It follows the engine without any event of
    // the window.
    void folgtDerEngine_data()
    {
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QString>("fehlertext");
        QTest::addColumn<bool>("stimmen");
        QTest::addColumn<QString>("tooltip");
        using Z = Sprecher::Zustand;
        QTest::newRow("bereit") << int(Z::Bereit) << QString() << true
                                << u"Liest das Wort in seiner Sprache vor (F5)"_s;
        QTest::newRow("spricht") << int(Z::Spricht) << QString() << true
                                 << u"Liest das Wort in seiner Sprache vor (F5)"_s;
        QTest::newRow("keine Engine")
            << int(Z::Fehlt) << Sprecher::KeineSprachausgabe() << true
            << u"Keine Sprachausgabe installiert: Paket speech-dispatcher"_s;
        QTest::newRow("Fehler") << int(Z::Fehler)
                                << u"Die Sprachausgabe meldet einen Fehler: kaputt"_s << true
                                << u"Die Sprachausgabe meldet einen Fehler: kaputt"_s;
        QTest::newRow("startet") << int(Z::Startet) << QString() << true
                                 << u"Die Sprachausgabe startet noch."_s;
        QTest::newRow("keine Stimmen")
            << int(Z::Bereit) << QString() << false << u"Die Sprachausgabe hat keine Stimmen."_s;
    }
    void folgtDerEngine()
    {
        QFETCH(int, zustand);
        QFETCH(QString, fehlertext);
        QFETCH(bool, stimmen);
        QFETCH(QString, tooltip);
        Vorlesefenster v;
        v.fragen();
        QVERIFY(v.vorlesen()->isEnabled());
        if (!stimmen)
            v.sprecher.sprachenSetzen({});
        v.sprecher.zustandSetzen(Sprecher::Zustand(zustand), fehlertext);
        const bool an =
            zustand == int(Sprecher::Zustand::Bereit) || zustand == int(Sprecher::Zustand::Spricht);
        QCOMPARE(v.vorlesen()->isEnabled(), an && stimmen);
        QCOMPARE(v.vorlesen()->toolTip(), tooltip);
        // Back to ready with voices, it is enabled again.
        v.sprecher.sprachenSetzen({QLocale(u"de_DE"_s), QLocale(u"en_GB"_s)});
        v.sprecher.zustandSetzen(Sprecher::Zustand::Bereit);
        QVERIFY(v.vorlesen()->isEnabled());
    }

    // Without a Sprecher the program goes on, the entry disabled with the reason.
    void ohneSprecher()
    {
        QTemporaryDir ordner;
        MeldungsProtokoll meldungen;
        Programm p(ordner.path(), &meldungen);
        p.Starten();
        p.haupt()->Ereignis(&Trainer::Timer1_Timer);
        QAction *vorlesen = p.haupt()->Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::Vorlesen);
        QVERIFY(!vorlesen->isEnabled());
        QCOMPARE(vorlesen->toolTip(),
                 u"Keine Sprachausgabe installiert: Paket speech-dispatcher"_s);
    }

    // Nothing to read, nothing enabled: before a question, after a right answer.
    void ohneWortGesperrt()
    {
        Vorlesefenster v;
        QVERIFY(!v.vorlesen()->isEnabled());
        QCOMPARE(v.vorlesen()->toolTip(), u"Liest das Wort in seiner Sprache vor (F5)"_s);
        v.fragen();
        QVERIFY(v.vorlesen()->isEnabled());
        v.programm->trainer().Zustand().Text2.Text = u"house"_s;
        v.fenster->ModellAnzeigen();
        v.fenster->Ereignis(&Trainer::Prüfen_Click);
        QCOMPARE(v.programm->trainer().Zustand().Text1.Text, QString());
        QVERIFY(!v.vorlesen()->isEnabled());
        // The file panel takes the question off the screen.
        v.fragen();
        QVERIFY(v.vorlesen()->isEnabled());
        v.fenster->Ereignis(&Trainer::Laden_Click);
        QVERIFY(!v.vorlesen()->isEnabled());
        v.fenster->Ereignis(&Trainer::Abruch_Click);
        QVERIFY(!v.vorlesen()->isEnabled());
    }

    // F5 reads the given word of the question, the solution after "Auflösen" and while
    // learning, each in its language; the next pair stops it.
    void vorlesen()
    {
        Vorlesefenster v;
        QVERIFY(v.aktiv);
        v.fragen();
        v.taste(Qt::Key_F5);
        QCOMPARE(v.sprecher.protokoll, QStringList{u"sprechen de_DE: Haus"_s});
        v.fenster->Ereignis(&Trainer::Command1_Click);
        v.taste(Qt::Key_F5);
        QCOMPARE(v.sprecher.protokoll.last(), u"sprechen en_GB: house"_s);
        v.fenster->Ereignis(&Trainer::Automatik_Click);
        QCOMPARE(v.sprecher.protokoll.last(), u"anhalten"_s);
        v.taste(Qt::Key_F5);
        QCOMPARE(v.sprecher.protokoll.last(),
                 u"sprechen en_GB: "_s + v.programm->trainer().Zustand().Text2.Text);
        QCOMPARE(v.sprecher.protokoll.size(), 4);
        QCOMPARE(v.meldungen.hinweise, QStringList());
    }

    // With the engine resting, F5 is enabled: it starts the engine and reads the word once
    // the engine is up; a start that fails is said to the learner who asked.
    void vorlesenStartetDieEngine_data()
    {
        QTest::addColumn<int>("danach");
        QTest::addColumn<QStringList>("protokoll");
        QTest::addColumn<QStringList>("hinweise");
        QTest::newRow("bereit") << int(Sprecher::Zustand::Bereit)
                                << QStringList{u"sprechen de_DE: Haus"_s} << QStringList();
        QTest::newRow("fehlt") << int(Sprecher::Zustand::Fehlt) << QStringList()
                               << QStringList{Sprecher::KeineSprachausgabe()};
    }
    void vorlesenStartetDieEngine()
    {
        QFETCH(int, danach);
        QFETCH(QStringList, protokoll);
        QFETCH(QStringList, hinweise);
        Vorlesefenster v;
        QVERIFY(v.aktiv);
        v.sprecher.zustandSetzen(Sprecher::Zustand::Ruht);
        v.fragen();
        QVERIFY(v.vorlesen()->isEnabled());
        v.taste(Qt::Key_F5);
        QCOMPARE(v.sprecher.bereitgemacht, 1);
        QCOMPARE(v.sprecher.protokoll, QStringList());
        v.sprecher.zustandSetzen(Sprecher::Zustand(danach), danach == int(Sprecher::Zustand::Fehlt)
                                                                ? Sprecher::KeineSprachausgabe()
                                                                : QString());
        QCOMPARE(v.sprecher.protokoll, protokoll);
        QCOMPARE(v.meldungen.hinweise, hinweise);
    }

    // "Fragen vorlesen" reads each question as it appears and is kept in the settings.
    void fragenVorlesen()
    {
        Vorlesefenster v;
        v.eintrag(u"Abfrage/Fragen vorlesen"_s)->trigger();
        QVERIFY(v.eintrag(u"Abfrage/Fragen vorlesen"_s)->isChecked());
        QCOMPARE(v.einstellungen->value(u"Sprachausgabe/FragenVorlesen"_s).toBool(), true);
        v.fragen();
        QCOMPARE(v.sprecher.protokoll, QStringList{u"sprechen de_DE: Haus"_s});
        v.fragen();
        QCOMPARE(v.sprecher.protokoll, (QStringList{u"sprechen de_DE: Haus"_s, u"anhalten"_s,
                                                    u"sprechen de_DE: Baum"_s}));
        v.eintrag(u"Abfrage/Fragen vorlesen"_s)->trigger();
        QVERIFY(!v.eintrag(u"Abfrage/Fragen vorlesen"_s)->isChecked());
        QCOMPARE(v.einstellungen->value(u"Sprachausgabe/FragenVorlesen"_s).toBool(), false);
    }

    // A name no voice speaks is asked for once, with the installed voices' languages;
    // the choice is kept for that name. Given up, the entry says why and asks no more.
    void fragtEinmal_data()
    {
        QTest::addColumn<bool>("waehlen");
        QTest::newRow("gewählt") << true;
        QTest::newRow("abgebrochen") << false;
    }
    void fragtEinmal()
    {
        QFETCH(bool, waehlen);
        Vorlesefenster v("Klingonisch\r\nEnglisch\r\nQapla'\r\nsuccess\r\nnuqneH\r\nhello\r\n");
        v.fragen();
        QVERIFY(v.vorlesen()->isEnabled());
        QStringList angeboten;
        naechsterDialog([&](QDialog *dialog) {
            auto *frage = qobject_cast<QInputDialog *>(dialog);
            QVERIFY(frage);
            QVERIFY(frage->labelText().contains(u"„Klingonisch“"_s));
            angeboten = frage->comboBoxItems();
            if (waehlen) {
                frage->setTextValue(u"Deutsch (de_DE)"_s);
                frage->accept();
            } else {
                frage->reject();
            }
        });
        v.vorlesen()->trigger();
        QCOMPARE(angeboten, (QStringList{u"Deutsch (de_DE)"_s, u"Englisch (en_GB)"_s}));
        if (waehlen) {
            QCOMPARE(v.sprecher.protokoll, QStringList{u"sprechen de_DE: Qapla'"_s});
            QCOMPARE(v.programm->vorleser().Wahl(u"Klingonisch"_s).sprache, u"de_DE"_s);
            QVERIFY(v.vorlesen()->isEnabled());
        } else {
            QCOMPARE(v.sprecher.protokoll, QStringList());
            QVERIFY(!v.vorlesen()->isEnabled());
            QCOMPARE(v.vorlesen()->toolTip(),
                     u"Keine Stimme spricht „Klingonisch“; „Abfrage“ → „Sprachausgabe…“ wählt "
                     u"eine."_s);
        }
        // No second question: a dialog now would fail the test from the event loop.
        v.vorlesen()->trigger();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(v.sprecher.protokoll.size(), waehlen ? 2 : 0);
        // The choice outlives the program.
        if (waehlen) {
            QSettings wieder(v.ordner.filePath(u"q.conf"_s), QSettings::IniFormat);
            QCOMPARE(wieder.value(u"Sprachausgabe/Sprachen/1/Name"_s).toString(), u"Klingonisch"_s);
            QCOMPARE(wieder.value(u"Sprachausgabe/Sprachen/1/Sprache"_s).toString(), u"de_DE"_s);
        }
    }

    // A word over 500 characters is not read; a note says so.
    void zuLang()
    {
        const QByteArray lang(501, 'a');
        Vorlesefenster v("Deutsch\r\nEnglisch\r\n" + lang + "\r\nlong\r\n");
        v.fragen();
        v.taste(Qt::Key_F5);
        QCOMPARE(v.sprecher.protokoll, QStringList());
        QCOMPARE(v.meldungen.hinweise,
                 QStringList{u"Das Wort ist länger als 500 Zeichen und wird nicht vorgelesen."_s});
    }

    // With "Fragen vorlesen" on, a question too long to read is no box to close: each one
    // only tells a screen reader, and the program's end is not held up.
    void zuLangBeimFragen()
    {
        const QByteArray lang(501, 'a');
        Vorlesefenster v("Deutsch\r\nEnglisch\r\n" + lang + "\r\nlong\r\n" + lang +
                         "b\r\nlonger\r\n");
        v.eintrag(u"Abfrage/Fragen vorlesen"_s)->trigger();
        for (int i = 0; i < 3; ++i)
            v.fragen();
        QTest::qWait(50);
        QCOMPARE(v.meldungen.hinweise, QStringList());
        QCOMPARE(v.sprecher.protokoll.filter(u"sprechen"_s), QStringList());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // While the entry is disabled its key tells a screen reader why.
    void tasteSagtWarum()
    {
        Vorlesefenster v;
        v.fragen();
        v.sprecher.zustandSetzen(Sprecher::Zustand::Fehlt, Sprecher::KeineSprachausgabe());
        QWidget *fokus = QApplication::focusWidget();
        QVERIFY(fokus);
        v.taste(Qt::Key_F5);
        QVERIFY2(fokus->accessibleName().startsWith(Sprecher::KeineSprachausgabe()),
                 qPrintable(fokus->accessibleName()));
        QCOMPARE(v.sprecher.protokoll, QStringList());
    }

    // In the word list the key reads the current cell in its column's language.
    void wortliste()
    {
        Vorlesefenster v;
        v.eintrag(u"Vokabeln/Wortliste"_s)->trigger();
        Wortlistenfenster *liste = v.fenster->Wortliste();
        QVERIFY(liste);
        // The list is a transient child of the main window, which counts as active with it.
        liste->activateWindow();
        QVERIFY(QTest::qWaitFor([liste] { return QApplication::activeWindow() == liste; }));
        auto *tabelle = liste->findChild<QTableView *>();
        QVERIFY(tabelle);
        tabelle->setFocus();
        tabelle->setCurrentIndex(tabelle->model()->index(1, 1));
        QVERIFY(v.vorlesen()->isEnabled());
        QTest::keyClick(tabelle, Qt::Key_F5);
        QCOMPARE(v.sprecher.protokoll, QStringList{u"sprechen en_GB: tree"_s});
        tabelle->setCurrentIndex(tabelle->model()->index(2, 0));
        QTest::keyClick(tabelle, Qt::Key_F5);
        QCOMPARE(v.sprecher.protokoll.last(), u"sprechen de_DE: Hund"_s);
    }

    // "Sprachausgabe…" shows both languages; the choices of voice and rate are kept.
    void einstellungen()
    {
        Vorlesefenster v;
        v.sprecher.stimmen.insert(u"en_GB"_s, {u"Anna"_s, u"Ben"_s});
        QStringList gruppen;
        naechsterDialog([&](QDialog *dialog) {
            for (auto *g : dialog->findChildren<QGroupBox *>())
                gruppen << g->title();
            QGroupBox *englisch = dialog->findChildren<QGroupBox *>().at(1);
            auto boxen = englisch->findChildren<QComboBox *>();
            QCOMPARE(boxen.size(), 2);
            QCOMPARE(boxen.at(0)->itemText(0), u"Nach dem Namen: Englisch (en_GB)"_s);
            QCOMPARE(boxen.at(1)->count(), 3);
            boxen.at(1)->setCurrentIndex(2);
            englisch->findChild<QSlider *>()->setValue(-5);
            dialog->findChild<QCheckBox *>()->setChecked(true);
            dialog->accept();
        });
        v.eintrag(u"Abfrage/Sprachausgabe…"_s)->trigger();
        QCOMPARE(gruppen, (QStringList{u"Deutsch"_s, u"Englisch"_s}));
        QCOMPARE(v.programm->vorleser().Wahl(u"Englisch"_s),
                 (Vorleser::Stimmwahl{QString(), u"Ben"_s, -0.5}));
        QVERIFY(v.programm->vorleser().NebenBildschirmleser());
        v.fragen();
        v.fenster->Ereignis(&Trainer::Command1_Click);
        v.vorlesen()->trigger();
        QCOMPARE(v.sprecher.protokoll,
                 QStringList{u"sprechen en_GB: house Stimme=Ben Tempo=-0.5"_s});
    }

    // Without an engine the dialog says why.
    void einstellungenOhneEngine()
    {
        Vorlesefenster v;
        v.sprecher.zustandSetzen(Sprecher::Zustand::Fehlt, Sprecher::KeineSprachausgabe());
        QString hindernis;
        naechsterDialog([&](QDialog *dialog) {
            if (auto *l = dialog->findChild<QLabel *>(u"Hindernis"_s))
                hindernis = l->text();
            dialog->reject();
        });
        v.eintrag(u"Abfrage/Sprachausgabe…"_s)->trigger();
        QCOMPARE(hindernis, Sprecher::KeineSprachausgabe());
    }
};

QTEST_MAIN(TestVorlesen)
#include "tst_vorlesen.moc"
