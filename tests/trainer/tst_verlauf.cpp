#include "treiber.h"

// Undoing and doing again each kind of change to the vocabulary.
class TestVerlauf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row: the steps up to one change, then what holds after it, after undoing it
    // and after doing it again.
    void jederSchritt_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QStringList>("nachher");
        QTest::addColumn<QStringList>("zurueck");
        const QStringList geladen{u"PaarAnzahl=3"_s,       u"Zeile1=Haus|house"_s,
                                  u"Zeile2=Baum|tree"_s,   u"Zeile3=Hund|dog"_s,
                                  u"Ungespeichert=nein"_s, u"Anzahl= 3"_s};
        QTest::newRow("Übernehmen")
            << QStringList{u"laden=drei.txt"_s, u"Eingeben"_s, u"Text1=Katze"_s, u"Text2=cat"_s,
                           u"Übernehmen"_s}
            << QStringList{u"PaarAnzahl=4"_s, u"Zeile4=Katze|cat"_s,
                           u"Rueckgaengig=&Rückgängig: Übernehmen von „Katze – cat“"_s}
            << geladen;
        QTest::newRow("Löschen beim Lernen")
            << QStringList{u"zufall=0.5"_s, u"laden=drei.txt"_s, u"Automatik"_s, u"Löschen"_s}
            << QStringList{u"PaarAnzahl=2"_s, u"Zeile2=Hund|dog"_s,
                           u"Rueckgaengig=&Rückgängig: Löschen von „Baum – tree“"_s}
            << geladen;
        QTest::newRow("mehrere Paare auf einmal")
            << QStringList{u"laden=drei.txt"_s, u"Ja"_s, u"PaareEntfernen=3,1"_s}
            << QStringList{u"PaarAnzahl=1"_s, u"Zeile1=Baum|tree"_s,
                           u"Rueckgaengig=&Rückgängig: Löschen von 2 Wortpaaren"_s}
            << geladen;
        QTest::newRow("eine Zelle der Wortliste")
            << QStringList{u"laden=drei.txt"_s, u"ZelleAendern=2,1,wood & tree"_s}
            << QStringList{u"Zeile2=Baum|wood & tree"_s,
                           u"Rueckgaengig=&Rückgängig: Ändern von „Baum – tree“"_s}
            << geladen;
        QTest::newRow("neues Paar")
            << QStringList{u"laden=drei.txt"_s, u"PaarAnfuegen"_s}
            << QStringList{u"PaarAnzahl=4"_s, u"Rueckgaengig=&Rückgängig: Neues Paar"_s} << geladen;
        QTest::newRow("Namen der Sprachen")
            << QStringList{u"Ja"_s, u"Neu"_s, u"Sprachenname1=Latein"_s, u"Sprachenname2=Deutsch"_s,
                           u"OK2"_s}
            << QStringList{u"Zeile0=Latein|Deutsch"_s,
                           u"Rueckgaengig=&Rückgängig: Namen der Sprachen"_s}
            << QStringList{u"Zeile0=|"_s, u"Ungespeichert=nein"_s};
    }
    void jederSchritt()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QStringList, nachher);
        QFETCH(QStringList, zurueck);
        Treiber t;
        t.pruefen({u"Rueckgaengig.Enabled=nein"_s, u"Wiederherstellen.Enabled=nein"_s});
        t.schritte(schritte);
        t.pruefen(nachher);
        t.pruefen({u"Ungespeichert=ja"_s, u"Rueckgaengig.Enabled=ja"_s,
                   u"Wiederherstellen=&Wiederherstellen"_s, u"Wiederherstellen.Enabled=nein"_s});
        const QString schritt = nachher.last().section(u": "_s, 1);
        t.schritt(u"Rueckgaengig"_s);
        t.pruefen(zurueck);
        t.pruefen({u"Rueckgaengig.Enabled=nein"_s, u"Wiederherstellen.Enabled=ja"_s});
        // The step undone is said, as the closed menu no longer says it.
        t.pruefen({u"Ansage=Rückgängig: "_s + schritt + u'.'});
        // Doing again names the step that undoing named.
        t.pruefen({u"Wiederherstellen=&Wiederherstellen: "_s + schritt});
        t.schritt(u"Wiederherstellen"_s);
        t.pruefen(nachher);
        t.pruefen({u"Ansage=Wiederhergestellt: "_s + schritt + u'.'});
        t.pruefen({u"Ungespeichert=ja"_s, u"Wiederherstellen.Enabled=nein"_s});
    }

    // Naming the languages begins a new vocabulary and leaves the count on screen; undoing
    // it brings the pairs back, and the count shows them, as doing it again shows none.
    void anzahlNachRueckgaengig()
    {
        Treiber t;
        t.schritte(
            {u"laden=drei.txt"_s, u"Sprachenname1=Latein"_s, u"Sprachenname2=Deutsch"_s, u"OK2"_s});
        t.pruefen({u"PaarAnzahl=0"_s, u"Anzahl= 3"_s});
        t.schritte({u"Eingeben"_s, u"Text1=a"_s, u"Text2=b"_s, u"Übernehmen"_s});
        t.pruefen({u"PaarAnzahl=1"_s, u"Anzahl= 1"_s});
        t.schritte({u"Rueckgaengig"_s, u"Rueckgaengig"_s});
        t.pruefen({u"PaarAnzahl=3"_s, u"Anzahl= 3"_s});
        t.schritt(u"Wiederherstellen"_s);
        t.pruefen({u"PaarAnzahl=0"_s, u"Anzahl= 0"_s});
    }

    // Undoing back to the state last saved leaves nothing unsaved; a load and "Neu" start
    // a new history.
    void gespeicherterStand()
    {
        Treiber t;
        t.schritte({u"laden=drei.txt"_s, u"Eingeben"_s, u"Text1=a"_s, u"Text2=b"_s, u"Übernehmen"_s,
                    u"Text1=c"_s, u"Text2=d"_s, u"Übernehmen"_s, u"Abbruch"_s, u"Speichern"_s,
                    u"Name1=neu.txt"_s, u"Name1_KeyPress=13"_s});
        t.pruefen({u"Ungespeichert=nein"_s, u"Titel.Modified=nein"_s});
        t.schritt(u"Rueckgaengig"_s);
        t.pruefen({u"Ungespeichert=ja"_s, u"Titel.Modified=ja"_s, u"PaarAnzahl=4"_s});
        t.schritt(u"Wiederherstellen"_s);
        t.pruefen({u"Ungespeichert=nein"_s, u"Titel.Modified=nein"_s, u"PaarAnzahl=5"_s});
        t.schritte({u"Rueckgaengig"_s, u"Ja"_s, u"laden=drei.txt"_s});
        t.pruefen({u"Rueckgaengig.Enabled=nein"_s, u"Wiederherstellen.Enabled=nein"_s,
                   u"Rueckgaengig=&Rückgängig"_s});
        t.schritte({u"ZelleAendern=1,0,Hütte"_s, u"Ja"_s, u"Neu"_s});
        t.pruefen({u"Rueckgaengig.Enabled=nein"_s, u"Ungespeichert=nein"_s});
    }

    // An undone deletion puts the pairs back at their rows, each with its place in the
    // mistakes; the pair on screen leaves it when undoing takes it away.
    void geloeschteFehlerKommenZurueck()
    {
        Treiber t({0.0f, 0.5f, 0.9f});
        t.schritte({u"laden=drei.txt"_s, u"Abfragen"_s, u"Text2=x"_s, u"Prüfen"_s, u"Abfragen"_s,
                    u"Text2=tree"_s, u"Prüfen"_s, u"Abfragen"_s, u"Text2=x"_s, u"Prüfen"_s});
        t.pruefen({u"Fehler=1,3"_s});
        t.schritte({u"Ja"_s, u"PaareEntfernen=1,2"_s});
        t.pruefen({u"Fehler=1"_s, u"Zeile1=Hund|dog"_s});
        t.schritt(u"Rueckgaengig"_s);
        t.pruefen(
            {u"Fehler=1,3"_s, u"Zeile1=Haus|house"_s, u"Zeile2=Baum|tree"_s, u"Zeile3=Hund|dog"_s});
        // A question stays on screen while its pair does, wherever the pair moves, and
        // leaves it with the pair.
        t.schritte({u"zufall=0.5"_s, u"Abfragen"_s, u"zufall=0.9"_s, u"Abfragen"_s});
        t.pruefen({u"Text1=Hund"_s, u"Ansicht=Frage"_s});
        t.schritt(u"Wiederherstellen"_s);
        t.pruefen({u"Text1=Hund"_s, u"Ansicht=Frage"_s, u"Fehler=1"_s, u"AktuellerIndex=1"_s});
        t.schritte({u"Rueckgaengig"_s, u"PaareEntfernen=3"_s});
        t.pruefen({u"Text1="_s, u"Ansicht=Leer"_s, u"Fehler=1"_s});
        t.schritt(u"Rueckgaengig"_s);
        t.pruefen({u"Fehler=1,3"_s, u"Zeile3=Hund|dog"_s, u"Text1="_s});
    }
};

QTEST_GUILESS_MAIN(TestVerlauf)
#include "tst_verlauf.moc"
