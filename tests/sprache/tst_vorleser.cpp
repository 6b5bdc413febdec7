/*
 * Drives Vorleser through a real Vokabeldokument and Uebung, with SkriptZufall choosing the pair
 * and SprecherProtokoll recording in place of the speech engine. What reaches the engine is
 * checked as a log of strings such as "sprechen de_DE: w2" and "anhalten". Each test builds a
 * fresh Stand and calls the practice steps directly (Fragen, Lernen, Pruefen, KarteZiehen and so
 * on); Vorleser reacts to them, so the log shows what it spoke or stopped. Settings go to an INI
 * file in a temporary folder. A second Vorleser on the same file shows what persists, and raw file
 * contents show how unreadable values fall back to defaults.
 */
#include "sprache/vorleser.h"

#include "dokument/vokabeldokument.h"
#include "skriptzufall.h"
#include "sprecherprotokoll.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Three pairs "w1|t1" .. of "Deutsch" and "Englisch", a practice drawing the pair of the
// script, a recording Sprecher and the Vorleser, with settings in a file of its own.
struct Stand
{
    // Names the two columns, then appends three pairs so that row i holds w<i> and t<i>. The first
    // argument lets a test give column one a language with no voice, as nichtVorgelesen does with
    // Klingonisch.
    explicit Stand(const QString &sprache1 = u"Deutsch"_s, const QString &sprache2 = u"Englisch"_s)
    {
        dokument.Benennen(sprache1, sprache2);
        for (int i = 1; i <= 3; ++i)
            dokument.PaarAnfuegen(u"w%1"_s.arg(i), u"t%1"_s.arg(i));
    }
    // Draws the pair in `zeile` next.
    void ziehe(int zeile) { zufall.setzen({(float(zeile) - 0.5f) / 3.0f}); }
    // Opens a new QSettings on the same q.conf each time it is called, so a further Vorleser built
    // from it reads what the first one wrote; the file lasts only as long as ordner.
    std::unique_ptr<QSettings> einstellungen() const
    {
        return std::make_unique<QSettings>(ordner.filePath(u"q.conf"_s), QSettings::IniFormat);
    }

    // Declared first because members are built in declaration order, and datei below takes its
    // path from ordner.
    QTemporaryDir ordner;
    Vokabeldokument dokument;
    // Starts on 0.0. ziehe replaces the list with (zeile − 0.5) / 3, for example 0.5 for zeile 2,
    // which is the middle of the second third of [0, 1) when each of the three pairs has one
    // third.
    SkriptZufall zufall{{0.0f}};
    // Needs dokument and zufall, which are declared above it, to exist when it is built.
    Uebung uebung{dokument, zufall};
    SprecherProtokoll sprecher;
    std::unique_ptr<QSettings> datei = einstellungen();
    // Built last and so destroyed first, before the settings file, practice and recorder it refers
    // to.
    Vorleser vorleser{uebung, &sprecher, datei.get()};
};

} // namespace

class TestVorleser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With "Fragen vorlesen" on, each pair that appears is spoken in the given word's
    // language, in the quiz and while learning; off (the default), nothing is.
    void fragenVorlesen_data()
    {
        // an is the option, lernen uses Lernen instead of Fragen, sprache2 makes the second
        // language the given word, and protokoll is the expected log.
        QTest::addColumn<bool>("an");
        QTest::addColumn<bool>("lernen");
        QTest::addColumn<bool>("sprache2");
        QTest::addColumn<QStringList>("protokoll");
        QTest::newRow("aus") << false << false << false << QStringList();
        QTest::newRow("Abfrage") << true << false << false << QStringList{u"sprechen de_DE: w2"_s};
        // With Sprache2Gegeben the given word is t2, so the English voice speaks. The expected
        // en_GB rests on which languages SprecherProtokoll offers; stimmsprache shows how another
        // territory is picked.
        QTest::newRow("Abfrage andersherum")
            << true << false << true << QStringList{u"sprechen en_GB: t2"_s};
        QTest::newRow("Lernen") << true << true << false << QStringList{u"sprechen de_DE: w2"_s};
        QTest::newRow("Lernen aus") << false << true << false << QStringList();
    }
    void fragenVorlesen()
    {
        QFETCH(bool, an);
        QFETCH(bool, lernen);
        QFETCH(bool, sprache2);
        QFETCH(QStringList, protokoll);
        Stand s;
        QVERIFY(!s.vorleser.FragenVorlesen());
        s.vorleser.FragenVorlesenSetzen(an);
        // The direction is set before drawing, so the question that appears already uses it.
        if (sprache2)
            s.uebung.RichtungSetzen(Richtung::Sprache2Gegeben);
        s.ziehe(2);
        // Fragen and Lernen report whether a pair was shown, which makes sure the log is compared
        // against a pair that really appeared.
        QVERIFY(lernen ? s.uebung.Lernen() : s.uebung.Fragen());
        QCOMPARE(s.sprecher.protokoll, protokoll);
    }

    // An engine that rests starts with the first word to be heard, not before: a
    // question that came while it started is read once it is up, unless the next came
    // first; "Vorlesen" is not held back by it, and says it waits.
    void ruhenderSprecher()
    {
        Stand s;
        s.sprecher.zustandSetzen(Sprecher::Zustand::Ruht);
        // A resting engine is no obstacle and Hindernis stays empty, unlike Startet, whose text
        // hindernis checks.
        QCOMPARE(s.vorleser.Hindernis(), QString());
        s.ziehe(1);
        s.uebung.Fragen();
        // With the option off, a question does not wake the engine.
        QCOMPARE(s.sprecher.bereitgemacht, 0);

        s.vorleser.FragenVorlesenSetzen(true);
        // Turning the option on wakes the engine once, before any word is due.
        QCOMPARE(s.sprecher.bereitgemacht, 1);
        s.sprecher.zustandSetzen(Sprecher::Zustand::Ruht); // as if it had not started
        s.ziehe(2);
        // The next question finds the engine resting again, so it starts the engine instead of
        // speaking.
        s.uebung.Fragen();
        QCOMPARE(s.sprecher.AktuellerZustand(), Sprecher::Zustand::Startet);
        QCOMPARE(s.sprecher.protokoll, QStringList());
        s.ziehe(3);
        // Pair 3 is asked while the engine still starts, so it replaces pair 2 as the waiting
        // question.
        s.uebung.Fragen();
        s.sprecher.zustandSetzen(Sprecher::Zustand::Bereit);
        // Only the last waiting question is read once the engine is ready, and w2 is dropped.
        QCOMPARE(s.sprecher.protokoll, QStringList{u"sprechen de_DE: w3"_s});
        // Its voices are asked for, the language's only.
        QCOMPARE(s.sprecher.angefragt, QStringList{u"de_DE"_s});

        s.sprecher.zustandSetzen(Sprecher::Zustand::Ruht);
        // The manual path reports Wartet and starts the engine itself rather than waiting for a
        // question.
        QCOMPARE(s.vorleser.Sprechen(u"t1"_s, u"Englisch"_s), Vorleser::Ergebnis::Wartet);
        QCOMPARE(s.sprecher.AktuellerZustand(), Sprecher::Zustand::Startet);
    }

    // What was given to the engine stops when the next pair is shown, before the next
    // word is spoken; with nothing given, nothing is stopped.
    void naechstesPaarHaeltAn()
    {
        Stand s;
        s.ziehe(1);
        s.uebung.Fragen();
        // With the option off the question reads nothing, and as nothing was spoken there is
        // nothing to stop.
        QCOMPARE(s.sprecher.protokoll, QStringList());
        QCOMPARE(s.vorleser.Sprechen(u"w1"_s, u"Deutsch"_s), Vorleser::Ergebnis::Gesprochen);
        s.ziehe(2);
        s.uebung.Fragen();
        // The manual word is stopped by the next question even though the option is off.
        QCOMPARE(s.sprecher.protokoll, (QStringList{u"sprechen de_DE: w1"_s, u"anhalten"_s}));
        // Turning the option on does not read the pair already shown; the log grows only with the
        // next question.
        s.vorleser.FragenVorlesenSetzen(true);
        s.ziehe(3);
        s.uebung.Fragen();
        s.ziehe(1);
        s.uebung.Fragen();
        // Each new question first stops the word before it, then reads its own.
        QCOMPARE(s.sprecher.protokoll,
                 (QStringList{u"sprechen de_DE: w1"_s, u"anhalten"_s, u"sprechen de_DE: w3"_s,
                              u"anhalten"_s, u"sprechen de_DE: w1"_s}));
        // Turning the option off stops what it is speaking.
        s.vorleser.FragenVorlesenSetzen(false);
        QCOMPARE(s.sprecher.protokoll.last(), u"anhalten"_s);
        // A load stops it too.
        QCOMPARE(s.vorleser.Sprechen(u"t1"_s, u"Englisch"_s), Vorleser::Ergebnis::Gesprochen);
        s.dokument.Leeren();
        QCOMPARE(s.sprecher.protokoll.last(), u"anhalten"_s);
    }

    // "Vorlesen" reads the given word of a question, the solution once revealed or while
    // learning, and nothing without a pair on screen.
    void wortAufDemSchirm_data()
    {
        // schritte holds blank-separated steps run in order after pair 2 is drawn; wort is the
        // expected "language: text", empty when nothing can be read.
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QString>("wort");
        QTest::newRow("am Anfang") << QString() << QString();
        QTest::newRow("Frage") << u"fragen"_s << u"Deutsch: w2"_s;
        QTest::newRow("falsche Antwort") << u"fragen falsch"_s << u"Deutsch: w2"_s;
        // A right answer leaves no word to read, while a wrong one keeps the question on screen.
        QTest::newRow("richtige Antwort") << u"fragen richtig"_s << QString();
        QTest::newRow("aufgelöst") << u"fragen aufloesen"_s << u"Englisch: t2"_s;
        // Aufloesen(false) leaves nothing to read, while Aufloesen(true) shows the solution.
        QTest::newRow("nicht gefunden") << u"fragen verfehlt"_s << QString();
        QTest::newRow("Lernen") << u"lernen"_s << u"Englisch: t2"_s;
        QTest::newRow("Lernen andersherum") << u"richtung2 lernen"_s << u"Deutsch: w2"_s;
        QTest::newRow("Frage andersherum") << u"richtung2 fragen"_s << u"Englisch: t2"_s;
        QTest::newRow("verlassen") << u"fragen verlassen"_s << QString();
        QTest::newRow("Eingabe") << u"fragen eingeben"_s << QString();
        // A flash card reads like a question: first the given word, then the solution once the
        // card is turned.
        QTest::newRow("Karteikarte") << u"karte"_s << u"Deutsch: w2"_s;
        QTest::newRow("Karteikarte umgedreht") << u"karte wenden"_s << u"Englisch: t2"_s;
        QTest::newRow("Karteikarte bewertet") << u"karte wenden gewusst"_s << QString();
    }
    void wortAufDemSchirm()
    {
        QFETCH(QString, schritte);
        QFETCH(QString, wort);
        Stand s;
        s.ziehe(2);
        // SkipEmptyParts makes the empty row run no step at all.
        for (const QString &schritt : schritte.split(u' ', Qt::SkipEmptyParts)) {
            if (schritt == u"fragen"_s)
                s.uebung.Fragen();
            else if (schritt == u"lernen"_s)
                s.uebung.Lernen();
            else if (schritt == u"falsch"_s)
                s.uebung.Pruefen(u"x"_s);
            else if (schritt == u"richtig"_s)
                s.uebung.Pruefen(u"t2"_s);
            else if (schritt == u"aufloesen"_s)
                s.uebung.Aufloesen(true);
            else if (schritt == u"verfehlt"_s)
                s.uebung.Aufloesen(false);
            else if (schritt == u"richtung2"_s)
                s.uebung.RichtungSetzen(Richtung::Sprache2Gegeben);
            else if (schritt == u"verlassen"_s)
                s.uebung.PaarVerlassen();
            else if (schritt == u"eingeben"_s)
                s.uebung.Eingeben();
            else if (schritt == u"karte"_s)
                s.uebung.KarteZiehen();
            else if (schritt == u"wenden"_s)
                s.uebung.KarteWenden();
            else if (schritt == u"gewusst"_s)
                s.uebung.Bewerten(Bewertung::Gut);
            else
                QFAIL("unknown step");
        }
        // WortAufDemSchirm gives the column's name and the text, or nothing; they are joined here
        // so one string can be compared.
        const auto gefunden = s.vorleser.WortAufDemSchirm();
        QCOMPARE(gefunden ? gefunden->sprachname + u": "_s + gefunden->text : QString(), wort);
    }

    // A word is spoken unless the engine cannot, it is empty, too long, or no voice speaks
    // its language; then nothing reaches the engine.
    void sprechen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sprache");
        // zustand is kept as an int in the table and cast back to Sprecher::Zustand before use.
        QTest::addColumn<int>("zustand");
        QTest::addColumn<bool>("stimmen");
        QTest::addColumn<Vorleser::Ergebnis>("ergebnis");
        using E = Vorleser::Ergebnis;
        using Z = Sprecher::Zustand;
        // This is LaengstesWort characters, which the row names and the reason in nichtVorgelesen
        // take to be 500. The limit is inclusive, so one character more is ZuLang.
        const QString lang(Vorleser::LaengstesWort, u'a');
        QTest::newRow("Wort") << u"Haus"_s << u"Deutsch"_s << int(Z::Bereit) << true
                              << E::Gesprochen;
        // Speaking while the engine is already speaking still counts as Gesprochen.
        QTest::newRow("während es spricht")
            << u"Haus"_s << u"Deutsch"_s << int(Z::Spricht) << true << E::Gesprochen;
        QTest::newRow("500 Zeichen")
            << lang << u"Deutsch"_s << int(Z::Bereit) << true << E::Gesprochen;
        QTest::newRow("501 Zeichen")
            << lang + u'a' << u"Deutsch"_s << int(Z::Bereit) << true << E::ZuLang;
        QTest::newRow("leer") << QString() << u"Deutsch"_s << int(Z::Bereit) << true << E::NichtsDa;
        // Blanks alone count as empty.
        QTest::newRow("Leerzeichen")
            << u"  "_s << u"Deutsch"_s << int(Z::Bereit) << true << E::NichtsDa;
        QTest::newRow("unbekannte Sprache")
            << u"Haus"_s << u"Klingonisch"_s << int(Z::Bereit) << true << E::KeineStimme;
        // Latein has a locale, and this expectation relies on the recorder offering no voice for
        // it.
        QTest::newRow("keine Stimme für Latein")
            << u"domus"_s << u"Latein"_s << int(Z::Bereit) << true << E::KeineStimme;
        QTest::newRow("keine Engine")
            << u"Haus"_s << u"Deutsch"_s << int(Z::Fehlt) << true << E::Gestoert;
        QTest::newRow("Fehler") << u"Haus"_s << u"Deutsch"_s << int(Z::Fehler) << true
                                << E::Gestoert;
        // Startet and Ruht both answer Wartet; ruhenderSprecher shows what follows.
        QTest::newRow("startet") << u"Haus"_s << u"Deutsch"_s << int(Z::Startet) << true
                                 << E::Wartet;
        QTest::newRow("ruht") << u"Haus"_s << u"Deutsch"_s << int(Z::Ruht) << true << E::Wartet;
        // Having no voices at all is engine trouble, Gestoert, not KeineStimme for one language.
        QTest::newRow("keine Stimmen")
            << u"Haus"_s << u"Deutsch"_s << int(Z::Bereit) << false << E::Gestoert;
    }
    void sprechen()
    {
        QFETCH(QString, text);
        QFETCH(QString, sprache);
        QFETCH(int, zustand);
        QFETCH(bool, stimmen);
        QFETCH(Vorleser::Ergebnis, ergebnis);
        Stand s;
        // An empty list removes every language the recorder offers.
        if (!stimmen)
            s.sprecher.sprachenSetzen({});
        s.sprecher.zustandSetzen(Sprecher::Zustand(zustand));
        QCOMPARE(s.vorleser.Sprechen(text, sprache), ergebnis);
        // Every row that speaks uses Deutsch, so the one expected entry is in de_DE.
        const QStringList erwartet = ergebnis == Vorleser::Ergebnis::Gesprochen
                                         ? QStringList{u"sprechen de_DE: "_s + text}
                                         : QStringList();
        QCOMPARE(s.sprecher.protokoll, erwartet);
        // A word not spoken says why, for the learner.
        if (ergebnis == Vorleser::Ergebnis::ZuLang || ergebnis == Vorleser::Ergebnis::KeineStimme)
            QVERIFY(!Vorleser::Grund(ergebnis, sprache).isEmpty());
    }

    // Why nothing can be spoken: the engine's own text, a default for an error without
    // one, and the missing engine when there is no Sprecher at all.
    void hindernis_data()
    {
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QString>("fehlertext");
        QTest::addColumn<bool>("stimmen");
        QTest::addColumn<QString>("hindernis");
        using Z = Sprecher::Zustand;
        QTest::newRow("bereit") << int(Z::Bereit) << QString() << true << QString();
        QTest::newRow("spricht") << int(Z::Spricht) << QString() << true << QString();
        // This pins the text of Sprecher::KeineSprachausgabe, which ohneSprecher also expects.
        QTest::newRow("fehlt") << int(Z::Fehlt) << Sprecher::KeineSprachausgabe() << true
                               << u"Keine Sprachausgabe installiert: Paket speech-dispatcher"_s;
        QTest::newRow("Fehler mit Text")
            << int(Z::Fehler) << u"Die Sprachausgabe antwortet nicht."_s << true
            << u"Die Sprachausgabe antwortet nicht."_s;
        // An error without its own text falls back to a fixed default.
        QTest::newRow("Fehler ohne Text")
            << int(Z::Fehler) << QString() << true << u"Die Sprachausgabe meldet einen Fehler."_s;
        QTest::newRow("startet") << int(Z::Startet) << QString() << true
                                 << u"Die Sprachausgabe startet noch."_s;
        // Being ready but having no voices is an obstacle too, matching Gestoert in sprechen.
        QTest::newRow("ohne Stimmen")
            << int(Z::Bereit) << QString() << false << u"Die Sprachausgabe hat keine Stimmen."_s;
    }
    void hindernis()
    {
        QFETCH(int, zustand);
        QFETCH(QString, fehlertext);
        QFETCH(bool, stimmen);
        QFETCH(QString, hindernis);
        Stand s;
        // The spy is made before the state is set, so it catches what zustandSetzen emits; every
        // state, Bereit included, must emit it.
        QSignalSpy geaendert(&s.vorleser, &Vorleser::zustandGeaendert);
        if (!stimmen)
            s.sprecher.sprachenSetzen({});
        s.sprecher.zustandSetzen(Sprecher::Zustand(zustand), fehlertext);
        QVERIFY(!geaendert.isEmpty());
        QCOMPARE(s.vorleser.Hindernis(), hindernis);
        // Naming a language changes nothing here, because these obstacles belong to the engine,
        // not to a language.
        QCOMPARE(s.vorleser.Hindernis(u"Deutsch"_s), hindernis);
    }
    // A Vorleser with a null Sprecher reports the missing engine, refuses to speak and finds no
    // voice language.
    void ohneSprecher()
    {
        Stand s;
        Vorleser stumm(s.uebung, nullptr);
        QCOMPARE(stumm.Hindernis(), Sprecher::KeineSprachausgabe());
        QCOMPARE(stumm.Sprechen(u"Haus"_s, u"Deutsch"_s), Vorleser::Ergebnis::Gestoert);
        QVERIFY(!stumm.Stimmsprache(u"Deutsch"_s));
        stumm.FragenVorlesenSetzen(true);
        // Asks a question with the option on to show it is handled without an engine; s.vorleser
        // has the option off, so the recorder stays empty.
        s.uebung.Fragen();
        QCOMPARE(s.sprecher.protokoll, QStringList());
    }

    // A language without a voice is asked for once; after that, and until a voice is
    // chosen for it, the reason says so.
    void gefragt()
    {
        Stand s;
        // Latein has no voice, yet until the learner has been asked about it that is no obstacle.
        QCOMPARE(s.vorleser.Hindernis(u"Latein"_s), QString());
        // The trailing blank is trimmed, so the name is remembered as Latein.
        s.vorleser.GefragtMerken(u"Latein "_s);
        QVERIFY(s.vorleser.Gefragt(u"Latein"_s));
        QCOMPARE(s.vorleser.Hindernis(u"Latein"_s),
                 Vorleser::Grund(Vorleser::Ergebnis::KeineStimme, u"Latein"_s));
        QVERIFY(s.vorleser.Hindernis(u"Latein"_s).contains(u"„Latein“"_s));
        // Choosing de_DE as its voice language clears the reason and lets Latin words be spoken by
        // the German voice.
        s.vorleser.WahlSetzen(u"Latein"_s, {u"de_DE"_s, {}, 0});
        QCOMPARE(s.vorleser.Hindernis(u"Latein"_s), QString());
        QCOMPARE(s.vorleser.Sprechen(u"domus"_s, u"Latein"_s), Vorleser::Ergebnis::Gesprochen);
        QCOMPARE(s.sprecher.protokoll, QStringList{u"sprechen de_DE: domus"_s});
    }

    // The voices' language: the choice where installed, else the name's language, in Qt's
    // likeliest territory where installed, else another territory of it.
    void stimmsprache_data()
    {
        // installiert lists the languages the recorder offers; gewaehlt is a chosen voice language
        // or empty for none; stimmsprache is the expected locale name, empty for none.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("installiert");
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<QString>("stimmsprache");
        const QStringList drei{u"en_GB"_s, u"en_US"_s, u"la_VA"_s};
        // Qt's likeliest territory for English is the US, and en_US is installed here, so it wins
        // over en_GB.
        QTest::newRow("wahrscheinlichstes Gebiet")
            << u"Englisch"_s << drei << QString() << u"en_US"_s;
        // Without en_US, another installed territory of English, en_GB, is taken.
        QTest::newRow("anderes Gebiet")
            << u"Englisch"_s << QStringList{u"fr_FR"_s, u"en_GB"_s} << QString() << u"en_GB"_s;
        QTest::newRow("Latein") << u"Latein"_s << drei << QString() << u"la_VA"_s;
        QTest::newRow("nicht installiert") << u"Französisch"_s << drei << QString() << QString();
        // A choice works even for a name Sprachnamen cannot map.
        QTest::newRow("gewählt") << u"Klingonisch"_s << drei << u"la_VA"_s << u"la_VA"_s;
        QTest::newRow("Wahl vor dem Namen") << u"Englisch"_s << drei << u"en_GB"_s << u"en_GB"_s;
        // A chosen language that is not installed is ignored, and the name decides.
        QTest::newRow("Gewähltes nicht installiert")
            << u"Englisch"_s << drei << u"fr_FR"_s << u"en_US"_s;
        QTest::newRow("gar keine Stimmen")
            << u"Englisch"_s << QStringList() << QString() << QString();
    }
    void stimmsprache()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, installiert);
        QFETCH(QString, gewaehlt);
        QFETCH(QString, stimmsprache);
        Stand s;
        QList<QLocale> sprachen;
        for (const QString &l : std::as_const(installiert))
            sprachen << QLocale(l);
        s.sprecher.sprachenSetzen(sprachen);
        // An empty gewaehlt means no choice is set at all.
        if (!gewaehlt.isEmpty())
            s.vorleser.WahlSetzen(name, {gewaehlt, {}, 0});
        const auto gefunden = s.vorleser.Stimmsprache(name);
        QCOMPARE(gefunden ? gefunden->name() : QString(), stimmsprache);
    }

    // The chosen voice and rate go to the engine, which stops the word before by itself; a
    // voice no longer installed is the language's first.
    void stimmeUndTempo()
    {
        Stand s;
        s.sprecher.stimmen.insert(u"en_GB"_s, {u"Anna"_s, u"Ben"_s});
        // Stimmwahl holds language, voice and rate; an empty language keeps the name's own.
        s.vorleser.WahlSetzen(u"Englisch"_s, {{}, u"Ben"_s, 0.5});
        s.vorleser.Sprechen(u"house"_s, u"Englisch"_s);
        // Carl is not among en_GB's voices, so no voice is named to the engine; the rate of -1 is
        // still passed on.
        s.vorleser.WahlSetzen(u"Englisch"_s, {{}, u"Carl"_s, -1});
        s.vorleser.Sprechen(u"tree"_s, u"Englisch"_s);
        // There is no anhalten between the two words, because stopping the earlier word is left to
        // the engine. The entries carry Stimme= and Tempo= only when set, as the plain entries of
        // the other tests show.
        QCOMPARE(s.sprecher.protokoll, (QStringList{u"sprechen en_GB: house Stimme=Ben Tempo=0.5"_s,
                                                    u"sprechen en_GB: tree Tempo=-1"_s}));
    }

    // While a screen reader runs, "Fragen vorlesen" stays silent unless the learner asked
    // for it beside the screen reader; "Vorlesen" always speaks.
    void bildschirmleser_data()
    {
        QTest::addColumn<bool>("leser");
        QTest::addColumn<bool>("neben");
        QTest::addColumn<bool>("gesprochen");
        QTest::newRow("kein Bildschirmleser") << false << false << true;
        QTest::newRow("Bildschirmleser") << true << false << false;
        QTest::newRow("neben dem Bildschirmleser") << true << true << true;
    }
    void bildschirmleser()
    {
        QFETCH(bool, leser);
        QFETCH(bool, neben);
        QFETCH(bool, gesprochen);
        Stand s;
        // The detection is passed in as a callable, so the test decides whether a screen reader
        // runs.
        s.vorleser.BildschirmleserPruefen([leser] { return leser; });
        s.vorleser.NebenBildschirmleserSetzen(neben);
        s.vorleser.FragenVorlesenSetzen(true);
        s.uebung.Fragen();
        QCOMPARE(s.sprecher.protokoll,
                 gesprochen ? QStringList{u"sprechen de_DE: w1"_s} : QStringList());
        // The manual path ignores the screen reader in every row.
        QCOMPARE(s.vorleser.Sprechen(u"w1"_s, u"Deutsch"_s), Vorleser::Ergebnis::Gesprochen);
    }

    // A question that cannot be read says why; the engine's own trouble does not, as the
    // menu entry says it.
    void nichtVorgelesen_data()
    {
        // sprache1 names the given word's column; wort is written with ZelleSetzen(1, 0); gestoert
        // marks the engine as missing; grund is the expected reason, empty when none is sent.
        QTest::addColumn<QString>("sprache1");
        QTest::addColumn<QString>("wort");
        QTest::addColumn<bool>("gestoert");
        QTest::addColumn<QString>("grund");
        QTest::newRow("zu lang") << u"Deutsch"_s << QString(501, u'x') << false
                                 << u"Das Wort ist länger als 500 Zeichen und wird nicht "
                                    u"vorgelesen."_s;
        // A column named Klingonisch gets no voice, and the reason quotes the name in „…“ and
        // points to the menu entry that picks a voice.
        QTest::newRow("keine Stimme")
            << u"Klingonisch"_s << u"Qapla'"_s << false
            << u"Keine Stimme spricht „Klingonisch“; „Abfrage“ → „Sprachausgabe…“ wählt eine."_s;
        // A missing engine sends no reason.
        QTest::newRow("Engine fehlt") << u"Deutsch"_s << u"Haus"_s << true << QString();
    }
    void nichtVorgelesen()
    {
        QFETCH(QString, sprache1);
        QFETCH(QString, wort);
        QFETCH(bool, gestoert);
        QFETCH(QString, grund);
        Stand s(sprache1);
        s.dokument.ZelleSetzen(1, 0, wort);
        if (gestoert)
            s.sprecher.zustandSetzen(Sprecher::Zustand::Fehlt, Sprecher::KeineSprachausgabe());
        // The signal carries the reason as its first argument.
        QSignalSpy nicht(&s.vorleser, &Vorleser::nichtVorgelesen);
        s.vorleser.FragenVorlesenSetzen(true);
        s.uebung.Fragen();
        // In no row does the word reach the engine.
        QCOMPARE(s.sprecher.protokoll, QStringList());
        QCOMPARE(nicht.size(), grund.isEmpty() ? 0 : 1);
        if (!grund.isEmpty())
            QCOMPARE(nicht.at(0).at(0).toString(), grund);
    }

    // The option and the choices are kept across starts.
    void einstellungenBleiben()
    {
        Stand s;
        s.vorleser.FragenVorlesenSetzen(true);
        s.vorleser.NebenBildschirmleserSetzen(true);
        s.vorleser.WahlSetzen(u"Latein"_s, {u"it_IT"_s, u"Marco"_s, -0.25});
        // A slash would split a QSettings key. The layout in unlesbareEinstellungen stores each
        // name as a value inside an array, which keeps it whole.
        s.vorleser.WahlSetzen(u"Englisch/Amerikanisch"_s, {u"en_US"_s, {}, 0});
        auto datei = s.einstellungen();
        // A second Vorleser on a fresh QSettings of the same file reads what the first one wrote.
        Vorleser wieder(s.uebung, &s.sprecher, datei.get());
        QVERIFY(wieder.FragenVorlesen());
        QVERIFY(wieder.NebenBildschirmleser());
        QCOMPARE(wieder.Wahl(u"Latein"_s), (Vorleser::Stimmwahl{u"it_IT"_s, u"Marco"_s, -0.25}));
        QCOMPARE(wieder.Wahl(u"Englisch/Amerikanisch"_s), (Vorleser::Stimmwahl{u"en_US"_s, {}, 0}));
        // Back to the defaults, the choice is gone from the file.
        wieder.WahlSetzen(u"Latein"_s, {});
        // A third reader shows that returning to the defaults removed Latein's entry but kept the
        // other one.
        auto nochmal = s.einstellungen();
        Vorleser dritter(s.uebung, &s.sprecher, nochmal.get());
        QCOMPARE(dritter.Wahl(u"Latein"_s), Vorleser::Stimmwahl());
        QCOMPARE(dritter.Wahl(u"Englisch/Amerikanisch"_s).sprache, u"en_US"_s);
    }

    // What the file holds and cannot be read means the default: the option off, the
    // name's language, the normal rate.
    void unlesbareEinstellungen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("fragen");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<double>("tempo");
        // Header of a one-entry Sprachen array named Latein; QSettings counts array entries from
        // 1.
        const QByteArray wahl = "[Sprachausgabe]\nSprachen\\size=1\nSprachen\\1\\Name=Latein\n";
        QTest::newRow("an") << QByteArray("[Sprachausgabe]\nFragenVorlesen=true\n") << true
                            << QString() << 0.0;
        // Both true and 1 read as on, while the rows below show that other text reads as off.
        QTest::newRow("eins") << QByteArray("[Sprachausgabe]\nFragenVorlesen=1\n") << true
                              << QString() << 0.0;
        QTest::newRow("leer") << QByteArray("[Sprachausgabe]\nFragenVorlesen=\n") << false
                              << QString() << 0.0;
        QTest::newRow("Wort") << QByteArray("[Sprachausgabe]\nFragenVorlesen=ja\n") << false
                              << QString() << 0.0;
        QTest::newRow("Liste") << QByteArray("[Sprachausgabe]\nFragenVorlesen=true, false\n")
                               << false << QString() << 0.0;
        // A bad rate alone falls back to 0, and the entry's language it_IT is still read.
        QTest::newRow("Tempo kein Wert")
            << wahl + "Sprachen\\1\\Tempo=schnell\nSprachen\\1\\Sprache=it_IT\n"
            << false << u"it_IT"_s << 0.0;
        // 5 is too large, so the rate becomes 0; the -0.5 in the next row is accepted.
        QTest::newRow("Tempo zu groß") << wahl + "Sprachen\\1\\Tempo=5\n"
                                       << false << QString() << 0.0;
        QTest::newRow("Tempo") << wahl + "Sprachen\\1\\Tempo=-0.5\n" << false << QString() << -0.5;
        // An unknown locale name leaves the language empty.
        QTest::newRow("Sprache unbekannt") << wahl + "Sprachen\\1\\Sprache=xq_QQ\n"
                                           << false << QString() << 0.0;
        // When the size is not a number no entry is read, so even the valid 0.5 is lost.
        QTest::newRow("Anzahl kein Wert")
            << QByteArray("[Sprachausgabe]\nSprachen\\size=viele\nSprachen\\1\\Name=Latein\n"
                          "Sprachen\\1\\Tempo=0.5\n")
            << false << QString() << 0.0;
    }
    void unlesbareEinstellungen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, fragen);
        QFETCH(QString, sprache);
        QFETCH(double, tempo);
        Stand s;
        // Raw bytes are written to a separate file so QSettings reads them exactly as given.
        const QString pfad = s.ordner.filePath(u"alt.conf"_s);
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        datei.close();
        QSettings einstellungen(pfad, QSettings::IniFormat);
        // Built after the file is closed, so it reads the finished contents.
        Vorleser v(s.uebung, &s.sprecher, &einstellungen);
        QCOMPARE(v.FragenVorlesen(), fragen);
        QCOMPARE(v.Wahl(u"Latein"_s).sprache, sprache);
        QCOMPARE(v.Wahl(u"Latein"_s).tempo, tempo);
    }
};

// Runs with a QCoreApplication and no GUI, which is enough for signals, settings and the temporary
// folder.
QTEST_GUILESS_MAIN(TestVorleser)
#include "tst_vorleser.moc"
