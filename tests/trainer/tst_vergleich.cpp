// The two rules of the comparison: each answer against each solution under each
// setting, and that only the verdict changes, never what is stored or shown.
#include "treiber.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// A new vocabulary with the one pair Wort/`loesung`, asked at once.
QStringList EinPaarGefragt(const QString &loesung)
{
    return {u"Ja"_s,         u"Neu"_s,        u"OK2"_s,
            u"Eingeben"_s,   u"Text1=Wort"_s, u"Text2="_s + loesung,
            u"Übernehmen"_s, u"Abbruch"_s,    u"Abfragen"_s};
}

} // namespace

class TestVergleich : public QObject
{
    Q_OBJECT

private slots:
    void urteil_data()
    {
        QTest::addColumn<QString>("loesung");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("schreibung");  // "Groß- und Kleinschreibung beachten"
        QTest::addColumn<bool>("leerzeichen"); // "Leerzeichen beachten"
        QTest::addColumn<bool>("richtig");
        const auto zeilen = [](const char *name, const QString &loesung, const QString &antwort,
                               std::array<bool, 4> urteile) {
            // The verdict under: both on, case off, blanks off, both off.
            const std::array<std::pair<bool, bool>, 4> regeln{
                {{true, true}, {false, true}, {true, false}, {false, false}}};
            for (size_t i = 0; i < regeln.size(); ++i)
                QTest::addRow("%s, Schreibung %s, Leerzeichen %s", name,
                              regeln[i].first ? "an" : "aus", regeln[i].second ? "an" : "aus")
                    << loesung << antwort << regeln[i].first << regeln[i].second << urteile[i];
        };
        zeilen("gleich", u"house"_s, u"house"_s, {true, true, true, true});
        zeilen("anderes Wort", u"house"_s, u"home"_s, {false, false, false, false});
        zeilen("Großbuchstabe", u"house"_s, u"House"_s, {false, true, false, true});
        zeilen("alles groß", u"Haus"_s, u"HAUS"_s, {false, true, false, true});
        zeilen("Umlaut", u"Ärger"_s, u"äRGER"_s, {false, true, false, true});
        zeilen("griechisches Schluss-Sigma", u"ΟΔΟΣ"_s, u"οδος"_s, {false, true, false, true});
        // Qt folds case letter by letter: ß has no single capital but ẞ, so "SS" stays
        // apart from it.
        zeilen("ß und ẞ", u"Straße"_s, u"STRAẞE"_s, {false, true, false, true});
        zeilen("ß und SS", u"Straße"_s, u"STRASSE"_s, {false, false, false, false});
        zeilen("ß und ss", u"Straße"_s, u"strasse"_s, {false, false, false, false});
        zeilen("außerhalb der Grundebene", u"\U00010428"_s, u"\U00010400"_s,
               {false, true, false, true});
        zeilen("Leerzeichen vorn", u"house"_s, u" house"_s, {false, false, true, true});
        zeilen("Leerzeichen hinten", u"house"_s, u"house  "_s, {false, false, true, true});
        zeilen("doppeltes Leerzeichen", u"ice cream"_s, u"ice  cream"_s,
               {false, false, true, true});
        zeilen("doppeltes in der Lösung", u"ice  cream"_s, u"ice cream"_s,
               {false, false, true, true});
        zeilen("Tabulator", u"ice cream"_s, u"ice\tcream"_s, {false, false, true, true});
        // Blanks count as one, not as none.
        zeilen("Leerzeichen fehlt", u"ice cream"_s, u"icecream"_s, {false, false, false, false});
        zeilen("Leerzeichen zu viel", u"icecream"_s, u"ice cream"_s, {false, false, false, false});
        zeilen("beides", u"Ice Cream"_s, u" ice  cream "_s, {false, false, false, true});
        zeilen("Satzzeichen zählen", u"house"_s, u"house."_s, {false, false, false, false});
    }
    void urteil()
    {
        QFETCH(QString, loesung);
        QFETCH(QString, antwort);
        QFETCH(bool, schreibung);
        QFETCH(bool, leerzeichen);
        QFETCH(bool, richtig);
        Treiber t;
        t.schritte(EinPaarGefragt(loesung));
        if (!schreibung)
            t.schritt(u"Schreibung"_s);
        if (!leerzeichen)
            t.schritt(u"Leerzeichen"_s);
        t.schritte({u"Text2="_s + antwort, u"Prüfen"_s});
        t.pruefen({u"Richtig="_s + (richtig ? u"1"_s : u"0"_s),
                   u"Falsch="_s + (richtig ? u"0"_s : u"1"_s),
                   u"Ansicht="_s + (richtig ? u"ZwischenFragen"_s : u"FalscheAntwort"_s),
                   u"Fehler="_s + (richtig ? QString() : u"1"_s), u"Hinweise="_s});
    }

    // The rules change the verdict only: typed words are stored, a wrong answer stays on
    // screen and the solution is revealed as they are.
    void nurDasUrteil()
    {
        Treiber t;
        t.schritte({u"Schreibung"_s, u"Leerzeichen"_s});
        t.schritte(EinPaarGefragt(u" Ice  Cream "_s));
        t.pruefen({u"Zeile1=Wort| Ice  Cream "_s});
        t.schritte({u"Text2=ICE  CREEM "_s, u"Prüfen"_s});
        t.pruefen({u"Falsch=1"_s, u"Text2=ICE  CREEM "_s});
        t.schritt(u"Command1"_s);
        t.pruefen({u"Text2= Ice  Cream "_s});
        t.schritte({u"Abfragen"_s, u"Text2=ice cream"_s, u"Prüfen"_s});
        t.pruefen({u"Richtig=1"_s, u"Zeile1=Wort| Ice  Cream "_s, u"Ungespeichert=ja"_s});
        // Saved as typed.
        t.schritte({u"Speichern"_s, u"Name1=eis.txt"_s, u"Name1_KeyPress=13"_s});
        QVERIFY(t.inhalt(u"eis.txt"_s).contains("\r\n Ice  Cream \r\n"));
    }

    // The rules take effect at the next check and can be switched back.
    void umschalten()
    {
        Treiber t;
        t.schritte(EinPaarGefragt(u"house"_s));
        t.schritte({u"Text2=HOUSE"_s, u"Prüfen"_s, u"Schreibung"_s, u"Prüfen"_s});
        t.pruefen({u"Falsch=1"_s, u"Richtig=1"_s, u"Schreibung=nein"_s});
        t.schritte({u"Schreibung"_s, u"Abfragen"_s, u"Text2=HOUSE"_s, u"Prüfen"_s});
        t.pruefen({u"Falsch=2"_s, u"Schreibung=ja"_s, u"Leerzeichen=ja"_s});
    }

    // The score panel says when a check forgives something; by default it says nothing.
    void hinweisImWertungsfeld_data()
    {
        szenarioSpalten();
        const QString vorn = u"WertungsFrame.ToolTip=Nachsichtige Prüfung: "_s;
        QTest::newRow("genau") << QStringList{}
                               << QStringList{u"WertungsFrame.ToolTip="_s, u"Schreibung=ja"_s,
                                              u"Leerzeichen=ja"_s};
        QTest::newRow("Schreibung aus")
            << QStringList{u"Schreibung"_s}
            << QStringList{vorn + u"Groß- und Kleinschreibung zählt nicht."_s};
        QTest::newRow("Leerzeichen aus")
            << QStringList{u"Leerzeichen"_s}
            << QStringList{vorn + u"Leerzeichen am Rand und doppelte Leerzeichen zählen nicht."_s};
        QTest::newRow("beide aus")
            << QStringList{u"Leerzeichen"_s, u"Schreibung"_s}
            << QStringList{vorn + u"Groß- und Kleinschreibung zählt nicht; Leerzeichen am Rand "
                                  u"und doppelte Leerzeichen zählen nicht."_s};
        QTest::newRow("wieder an") << QStringList{u"Leerzeichen"_s, u"Leerzeichen"_s}
                                   << QStringList{u"WertungsFrame.ToolTip="_s};
        // Neither a new vocabulary nor a load resets them.
        QTest::newRow("bleibt über Laden und Neu")
            << QStringList{u"Schreibung"_s, u"laden=drei.txt"_s, u"Ja"_s, u"Neu"_s}
            << QStringList{u"Schreibung=nein"_s, u"Leerzeichen=ja"_s,
                           vorn + u"Groß- und Kleinschreibung zählt nicht."_s};
    }
    void hinweisImWertungsfeld() { szenario(); }
};

QTEST_GUILESS_MAIN(TestVergleich)
#include "tst_vergleich.moc"
