/*
 * Runs scenarios against a Trainer inside a fresh temporary folder, with fakes for message boxes,
 * windows and random draws. Treiber owns the folder, the fakes and the trainer. Its constructor
 * makes the folder current and writes the standard files. `schritt` turns each step string into a
 * handler call, an edit of the window state or a change to the fakes, and `lesen` reads the model
 * back under the same names so that `pruefen` can compare "Name=Wert" entries. `szenarioSpalten`
 * and `szenario` bind this to QTest data rows: each row gets its own Treiber.
 */
#pragma once

#include "attrappen.h"
#include "trainer/trainer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives a Trainer through its handlers from short steps, so that scenarios can be
// rows of a table:
//   "Abfragen", "Übernehmen", ...     a click or timer handler by its control's name
//   "Text1=Haus", "Name1=a.txt"        the user typing into a text box
//   "Option2"                          the user selecting an option button
//   "Text2_KeyDown=13", "Name1_KeyPress=13"
//   "File1=name"                       a click on a listed file
//   "Ja" / "Nein"                      the answer to the next question
//   "laden=name"                       "Laden", a click on the file, "OK"
//   "entfernen=name"                   the file disappearing from the folder
//   "ZelleAendern=2,1,tree", "PaareEntfernen=1,3", "PaarAnfuegen"   the word list's edits
//   "FehlerWiederholen", "Schreibung", "Leerzeichen", "FaelligePaare"  the quiz's menu entries
//   "zufall=0.55,0.1"                  the numbers the next draws give
// and reads the model back by the same names (see `lesen`).
class Treiber
{
public:
    // The parameter `zufall` shadows the member, so `this->zufall` is needed to pass the member to
    // the trainer; plain `zufall` would be the moved-from parameter. Members are built in
    // declaration order, not list order, so the folder and the fakes exist before the trainer
    // receives them.
    explicit Treiber(QList<float> zufall = {0.0f, 0.5f, 0.9f},
                     const QLocale &locale = QLocale(QLocale::German))
        : zufall(std::move(zufall)),
          trainer(ordner.path(), meldungen, this->zufall, &fenster, locale)
    {
        // This changes the working directory of the whole test process, so relative file names
        // used by the trainer resolve inside this scenario's folder.
        QDir::setCurrent(ordner.path());
        standardDateien();
    }

    // The files every scenario can load.
    void standardDateien()
    {
        // The first line holds the two language names, then one line per word with CRLF endings.
        // This file ends with a line break; `ohne_ende.txt` is the same text without the final
        // one.
        datei(u"drei.txt"_s,
              "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n");
        datei(u"ohne_ende.txt"_s,
              "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog");
        datei(u"zwei.txt"_s, "Franz\xf6sisch\r\nLatein\r\nKatze\r\nfeles\r\nHund\r\ncanis\r\n");
        datei(u"eins.txt"_s, "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n");
        // An empty file, recorded as empty bytes so that `geaendert` only reports it once
        // something writes to it.
        datei(u"leer.txt"_s, QByteArray());
        datei(u"utf8.txt"_s, "Deutsch\r\nGriechisch\r\nAlpha\r\n\xce\xb1\r\n");
        // The two name lines take 19 bytes and each pair adds 6, so 10001 pairs give 60025 bytes.
        QByteArray zuviel = "Deutsch\r\nEnglisch\r\n";
        for (int r = 1; r <= 10001; ++r)
            zuviel += "w\r\nt\r\n";
        datei(u"zuviel.txt"_s, zuviel);
    }

    // A failing QVERIFY or QCOMPARE returns only from this helper, so `geschrieben` is left
    // without the name while the caller goes on.
    void datei(const QString &name, const QByteArray &bytes)
    {
        QFile f(ordner.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
        geschrieben[name] = bytes;
    }

    // The folder's files that are new or differ from what `datei` wrote, by name.
    // Links and special files are left out: reading a FIFO would wait for ever.
    QStringList geaendert() const
    {
        QStringList namen;
        // Hidden is included so that dot files written by the trainer are reported too. Sorting by
        // name keeps the joined list stable across runs.
        const QStringList alle =
            QDir(ordner.path())
                .entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString &name : alle)
            if (!geschrieben.contains(name) || inhalt(name) != geschrieben.value(name))
                namen << name;
        return namen;
    }

    QByteArray inhalt(const QString &name) const
    {
        QFile f(ordner.filePath(name));
        // A file that cannot be opened reads as "<fehlt>", which differs from any recorded content
        // and so still counts as changed.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    // Loads a file the way a user does: "Laden", a click on it, "OK".
    void laden(const QString &name) { schritte({u"Laden"_s, u"File1="_s + name, u"Datei"_s}); }

    // Steps run strictly in order. A failed check inside one step returns only from that step, so
    // later steps still run on the state it left.
    void schritte(const QStringList &liste)
    {
        for (const QString &s : liste)
            schritt(s);
    }

    void schritt(const QString &s);
    QString lesen(const QString &was) const;
    // Compares "Name=Wert" entries with the model.
    void pruefen(const QStringList &erwartet) const
    {
        for (const QString &e : erwartet) {
            // For "Richtig=3", the name "Richtig" is looked up; if that gives "3", the rebuilt
            // "Richtig=3" equals the entry. An entry without '=' has index -1, so `left` returns
            // the whole entry, and the comparison then fails, printing both strings.
            const qsizetype gleich = e.indexOf(u'=');
            QCOMPARE(u"%1=%2"_s.arg(e.left(gleich), lesen(e.left(gleich))), e);
        }
    }

    // The folder and its files are deleted when the Treiber is destroyed, after the trainer, which
    // is declared last.
    QTemporaryDir ordner;
    QHash<QString, QByteArray> geschrieben;
    MeldungsProtokoll meldungen;
    FensterProtokoll fenster;
    SkriptZufall zufall;
    Trainer trainer;
};

inline void Treiber::schritt(const QString &s)
{
    using Handler = void (Trainer::*)();
    // Built once for all calls. Keys are whole step strings, so a step containing '=' never
    // matches here.
    static const QHash<QString, Handler> klicks{
        {u"Form_Load"_s, &Trainer::Form_Load},
        {u"Timer1"_s, &Trainer::Timer1_Timer},
        {u"Help"_s, &Trainer::Help_Click},
        {u"Beenden"_s, &Trainer::Beenden_Click},
        {u"Neu"_s, &Trainer::Neu_Click},
        {u"OK2"_s, &Trainer::OK2_Click},
        {u"Abbruch2"_s, &Trainer::Abbruch2_Click},
        {u"Laden"_s, &Trainer::Laden_Click},
        {u"Speichern"_s, &Trainer::Speichern_Click},
        {u"File1_DblClick"_s, &Trainer::File1_DblClick},
        {u"Datei"_s, &Trainer::Datei_Click},
        {u"Abruch"_s, &Trainer::Abruch_Click},
        {u"Eingeben"_s, &Trainer::Eingeben_Click},
        {u"Übernehmen"_s, &Trainer::Übernehmen_Click},
        {u"Abbruch"_s, &Trainer::Abbruch_Click},
        {u"Löschen"_s, &Trainer::Löschen_Click},
        {u"Abfragen"_s, &Trainer::Abfragen_Click},
        {u"Automatik"_s, &Trainer::Automatik_Click},
        {u"Prüfen"_s, &Trainer::Prüfen_Click},
        {u"Command1"_s, &Trainer::Command1_Click},
        {u"FehlerWiederholen"_s, &Trainer::FehlerWiederholen_Click},
        {u"Schreibung"_s, &Trainer::Schreibung_Click},
        {u"Leerzeichen"_s, &Trainer::Leerzeichen_Click},
        {u"Rueckgaengig"_s, &Trainer::Rueckgaengig_Click},
        {u"Wiederherstellen"_s, &Trainer::Wiederherstellen_Click},
        {u"LoesungZeigen"_s, &Trainer::LoesungZeigen_Click},
        {u"Durchgang"_s, &Trainer::Durchgang_Click},
        {u"Karteikarten"_s, &Trainer::Karteikarten_Click},
        {u"Auswahlfragen"_s, &Trainer::Auswahlfragen_Click},
        {u"Weiter"_s, &Trainer::Weiter_Click},
        {u"KarteWenden"_s, &Trainer::KarteWenden_Click},
        {u"Nochmal"_s, &Trainer::Nochmal_Click},
        {u"Gut"_s, &Trainer::Gut_Click},
        {u"Uhr"_s, &Trainer::Uhr_Timer},
        {u"Schwer"_s, &Trainer::Schwer_Click},
        {u"Leicht"_s, &Trainer::Leicht_Click},
        {u"DurchgangFehlerWiederholen"_s, &Trainer::DurchgangFehlerWiederholen_Click},
        {u"FaelligePaare"_s, &Trainer::FaelligePaare_Click},
    };
    // A reference into the trainer: the step edits the same window state that the handlers read.
    auto &z = trainer.Zustand();
    // As the window does before each event: focus and announcement are per handler.
    z.Fokus.reset();
    z.Ansage.clear();
    z.Feld.fokus = false;
    z.Zusammenfassung.reset();
    // For "Text1=Haus", the name is "Text1" and the value "Haus". For "Abfragen", the index is -1,
    // `left(-1)` returns the whole string and the value stays empty.
    const qsizetype gleich = s.indexOf(u'=');
    const QString name = s.left(gleich);
    const QString wert = gleich < 0 ? QString() : s.mid(gleich + 1);

    // The whole step is looked up before its name, so the handler names take precedence over the
    // name-based branches below.
    if (const auto it = klicks.find(s); it != klicks.end()) {
        (trainer.*it.value())();
    } else if (s == u"Ja"_s || s == u"Nein"_s) {
        // The answer is only queued; the next FrageJaNein takes it in FIFO order, and unused
        // answers carry over to later questions.
        meldungen.antworten << (s == u"Ja"_s ? Meldungsdienst::Antwort::Ja
                                             : Meldungsdienst::Antwort::Nein);
    } else if (s == u"Option1"_s || s == u"Option2"_s) {
        // The option's value is changed first, as a real click would do, so the handler already
        // sees the new direction.
        z.RichtungWaehlen(s == u"Option1"_s);
        s == u"Option1"_s ? trainer.Option1_Click() : trainer.Option2_Click();
    } else if (name == u"Text1"_s) {
        // Typing only sets the text; no change handler runs, so a later click or key step has to
        // act on it.
        z.Text1.Text = wert;
    } else if (name == u"Text2"_s) {
        z.Text2.Text = wert;
    } else if (name == u"Name1"_s) {
        z.Name1.Text = wert;
    } else if (name == u"Sprachenname1"_s) {
        z.Sprachenname1.Text = wert;
    } else if (name == u"Sprachenname2"_s) {
        z.Sprachenname2.Text = wert;
    } else if (name == u"Waehlen"_s) {
        // The value is read with `toInt`, which gives 0 for text that is not a number.
        trainer.Waehlen(wert.toInt());
    } else if (name == u"Text1_KeyDown"_s) {
        // The value is the key code, for example 13, with 0 passed as the second argument.
        trainer.Text1_KeyDown(wert.toInt(), 0);
    } else if (name == u"Text2_KeyDown"_s) {
        trainer.Text2_KeyDown(wert.toInt(), 0);
    } else if (name == u"Name1_KeyPress"_s) {
        trainer.Name1_KeyPress(wert.toInt());
    } else if (name == u"ZelleAendern"_s) {
        // "ZelleAendern=2,1,tree": row, column, text
        trainer.ZelleAendern(wert.section(u',', 0, 0).toInt(), wert.section(u',', 1, 1).toInt(),
                             wert.section(u',', 2));
    } else if (name == u"PaareEntfernen"_s) {
        QList<int> zeilen;
        // The loop variable `z` shadows the state reference above. "PaareEntfernen=1,3" passes {1,
        // 3}.
        for (const QString &z : wert.split(u','))
            zeilen << z.toInt();
        trainer.PaareEntfernen(zeilen);
    } else if (s == u"PaarAnfuegen"_s) {
        trainer.PaarAnfuegen();
    } else if (name == u"zufall"_s) {
        // "zufall=0.55,0.1": the numbers the next draws give, over and over
        QList<float> werte;
        // A part that is not a number becomes 0.0. `setzen` restarts the playback at the first
        // value.
        for (const QString &w : wert.split(u','))
            werte << w.toFloat();
        zufall.setzen(werte);
    } else if (name == u"entfernen"_s) {
        // Removing a file that does not exist fails the step.
        QVERIFY(QFile::remove(ordner.filePath(wert)));
    } else if (name == u"laden"_s) {
        // Expands into three steps, each with its own reset of focus, announcement and summary.
        laden(wert);
    } else if (name == u"File1"_s) {
        // A name not in the list gives index -1, so the click handler sees no selection.
        z.File1.ListIndex = int(z.File1.Eintraege.indexOf(wert));
        trainer.File1_Click();
    } else {
        // An unknown step fails the test right away with the step's text, so a misspelled step
        // cannot pass silently.
        QFAIL(qPrintable(u"unbekannter Schritt: "_s + s));
    }
}

// Every enumerator has a case; the empty string after the switch only comes back for a value
// outside the enumeration.
inline QString AnsichtName(Trainer::Ansicht ansicht)
{
    using A = Trainer::Ansicht;
    switch (ansicht) {
    case A::Anfang:
        return u"Anfang"_s;
    case A::Leer:
        return u"Leer"_s;
    case A::Eingabe:
        return u"Eingabe"_s;
    case A::Frage:
        return u"Frage"_s;
    case A::FalscheAntwort:
        return u"FalscheAntwort"_s;
    case A::Loesung:
        return u"Loesung"_s;
    case A::ZwischenFragen:
        return u"ZwischenFragen"_s;
    case A::Lernpaar:
        return u"Lernpaar"_s;
    case A::ZwischenLernpaaren:
        return u"ZwischenLernpaaren"_s;
    case A::Karte:
        return u"Karte"_s;
    case A::KarteGewendet:
        return u"KarteGewendet"_s;
    }
    return {};
}

// The panel over the answer box in short: "Korrektur Hsus|Haus", "Karte", "Karte: house",
// "Auswahl 1 house, 2 tree, *3 dog" (* the right one, > the one chosen).
inline QString FeldText(const Uebungsfeld &f)
{
    // With the words house, tree, dog, where the right one is index 2 and the chosen one is index
    // 0, the loop gives "Auswahl >1 house, 2 tree, *3 dog".
    switch (f.art) {
    case Uebungsfeld::Art::Keines:
        return u"-"_s;
    case Uebungsfeld::Art::Korrektur:
        return u"Korrektur "_s + f.korrektur.antwort + u'|' + f.korrektur.loesung;
    case Uebungsfeld::Art::Karte:
        return f.gewendet ? u"Karte: "_s + f.loesung : u"Karte"_s;
    case Uebungsfeld::Art::Auswahl: {
        QStringList teile;
        // The two-string `arg` fills %1 and %2 with the markers, which may be empty; the next two
        // calls fill %3 with the 1-based number and %4 with the word.
        for (qsizetype i = 0; i < f.woerter.size(); ++i)
            teile << u"%1%2%3 %4"_s
                         .arg(i == f.gewaehlt ? u">"_s : QString(),
                              i == f.richtig ? u"*"_s : QString())
                         .arg(i + 1)
                         .arg(f.woerter.at(i));
        return u"Auswahl "_s + teile.join(u", "_s);
    }
    }
    // This is only reached for an `art` value outside the enumeration.
    return {};
}

// "3 richtig, 2 falsch, 60 %: Baum|tree; Hund|dog"
inline QString BerichtText(const Durchgangsbericht &b)
{
    QStringList paare;
    for (const auto &p : b.falschePaare)
        paare << p.gegeben + u'|' + p.loesung;
    // Without wrong pairs, the text ends after the percentage and has no colon.
    return u"%1 richtig, %2 falsch, %3 %"_s.arg(b.richtig).arg(b.falsch).arg(b.Prozent()) +
           (paare.isEmpty() ? QString() : u": "_s + paare.join(u"; "_s));
}

inline QString Treiber::lesen(const QString &was) const
{
    const auto &z = trainer.Zustand();
    const auto flag = [](bool b) { return b ? u"ja"_s : u"nein"_s; };
    // The whole table is built on every call, so every value is computed even when only one is
    // asked for.
    const QHash<QString, QString> werte{
        {u"Richtig"_s, z.Richtig.Caption},
        {u"Falsch"_s, z.Falsch.Caption},
        {u"Prozent"_s, z.Prozent.Caption},
        {u"Anzahl"_s, z.Anzahl.Caption},
        {u"Sprache1"_s, z.Sprache1.Caption},
        {u"Sprache2"_s, z.Sprache2.Caption},
        {u"Text1"_s, z.Text1.Text},
        {u"Text2"_s, z.Text2.Text},
        {u"Name1"_s, z.Name1.Text},
        {u"Text2.Enabled"_s, flag(z.Text2.Enabled)},
        {u"Prüfen.Visible"_s, flag(z.Prüfen.Visible)},
        {u"WertungsFrame.Visible"_s, flag(z.WertungsFrame.Visible)},
        {u"EingabeFrame.Visible"_s, flag(z.EingabeFrame.Visible)},
        {u"LadeFrame.Visible"_s, flag(z.LadeFrame.Visible)},
        {u"HauptFrame.Visible"_s, flag(z.HauptFrame.Visible)},
        {u"Sprachenframe.Visible"_s, flag(z.Sprachenframe.Visible)},
        {u"NamenFrame.Visible"_s, flag(z.NamenFrame.Visible)},
        {u"Form1.Visible"_s, flag(z.Form1.Visible)},
        {u"Titel"_s, z.Form1.Caption},
        {u"Rueckgaengig"_s, z.Rueckgaengig.Caption},
        {u"Rueckgaengig.Enabled"_s, flag(z.Rueckgaengig.Enabled)},
        {u"Wiederherstellen"_s, z.Wiederherstellen.Caption},
        {u"Wiederherstellen.Enabled"_s, flag(z.Wiederherstellen.Enabled)},
        {u"Titel.Modified"_s, flag(z.Form1.Modified)},
        {u"Timer1.Enabled"_s, flag(z.Timer1.Enabled)},
        {u"Option1"_s, flag(z.Option1.Value)},
        {u"PaarAnzahl"_s, QString::number(trainer.Tabelle().PaarAnzahl())},
        {u"Dateiname"_s, trainer.Dateiname()},
        {u"SpeicherModus"_s, QString::number(trainer.SpeicherModus())},
        {u"LernModus"_s, trainer.LernModus() ? flag(*trainer.LernModus()) : u"unset"_s},
        {u"Ansicht"_s, AnsichtName(trainer.AktuelleAnsicht())},
        {u"AktuellerIndex"_s, QString::number(trainer.AktuellerIndex())},
        {u"VorigerIndex"_s, QString::number(trainer.VorigerIndex())},
        // The scenario's folder is a new one each time.
        {u"Hinweise"_s, meldungen.hinweise.join(u" / ").replace(ordner.path(), u"ORDNER"_s)},
        {u"Fragen"_s, meldungen.fragen.join(u" / ")},
        {u"Dateien"_s, z.File1.Eintraege.join(u',')},
        {u"Fokus"_s, z.Fokus ? Name(*z.Fokus).toString() : QString()},
        {u"Ansage"_s, z.Ansage},
        {u"Lernhinweis"_s, z.Lernhinweis},
        {u"Gewählt"_s, z.File1.FileName()},
        {u"Ungespeichert"_s, flag(trainer.Geaendert())},
        {u"Dienst"_s, fenster.aufrufe.join(u',')},
        {u"FehlerWiederholen"_s, z.FehlerWiederholen.Caption},
        {u"FehlerWiederholen.Checked"_s, flag(z.FehlerWiederholen.Checked)},
        {u"FehlerWiederholen.Enabled"_s, flag(z.FehlerWiederholen.Enabled)},
        {u"FehlerModus"_s, flag(trainer.FehlerModus())},
        {u"FaelligePaare"_s, z.FaelligePaare.Caption},
        {u"FaelligePaare.Checked"_s, flag(z.FaelligePaare.Checked)},
        {u"FaelligePaare.Enabled"_s, flag(z.FaelligePaare.Enabled)},
        {u"Schreibung"_s, flag(z.Schreibung.Checked)},
        {u"Leerzeichen"_s, flag(z.Leerzeichen.Checked)},
        {u"WertungsFrame.ToolTip"_s, z.WertungsFrame.ToolTip},
        {u"WertungsFrame.Titel"_s, z.WertungsFrame.Titel.value_or(u"<wie gebaut>"_s)},
        {u"LoesungZeigen"_s, flag(z.LoesungZeigen.Checked)},
        {u"DurchgangModus"_s, flag(z.DurchgangModus.Checked)},
        {u"Karteikarten"_s, flag(z.Karteikarten.Checked)},
        {u"Auswahlfragen"_s, flag(z.Auswahlfragen.Checked)},
        {u"Feld"_s, FeldText(z.Feld)},
        {u"Feld.fokus"_s, flag(z.Feld.fokus)},
        {u"Zusammenfassung"_s, z.Zusammenfassung ? BerichtText(*z.Zusammenfassung) : QString()},
    };
    // Fixed names come first. The names after this one need disk access or a loop, and "Zeile…" is
    // matched only by prefix.
    if (const auto it = werte.find(was); it != werte.end())
        return it.value();
    if (was == u"Geändert"_s)
        return geaendert().join(u',');
    // The rows still to repeat, "2,4,5".
    if (was == u"Fehler"_s) {
        QStringList zeilen;
        for (const int zeile : trainer.AktuelleUebung().FehlerZeilen())
            zeilen << QString::number(zeile);
        return zeilen.join(u',');
    }
    // "Zeile3" gives both cells of row 3 as "a|b".
    if (was.startsWith(u"Zeile"_s)) {
        // "Zeile3" gives row 3. A bare "Zeile" gives 0, which is the row with the language names.
        const int zeile = was.mid(5).toInt();
        return trainer.Tabelle().Zelle(0, zeile) + u'|' + trainer.Tabelle().Zelle(1, zeile);
    }
    // An unknown name comes back as a marker, so `pruefen` fails and shows the name that was asked
    // for.
    return u"<unbekannt: "_s + was + u'>';
}

// Scenario tables: each row lists steps and "Name=Wert" expectations.
inline void szenarioSpalten()
{
    // Each data row supplies both lists, and `szenario` fetches them by these column names.
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QStringList>("erwartet");
}

// Runs the current row on a fresh trainer whose draws give rows 1, 2, 3 of three pairs.
inline void szenario(const QLocale &locale = QLocale(QLocale::German))
{
    QFETCH(QStringList, schritte);
    QFETCH(QStringList, erwartet);
    // Each row gets a new Treiber: a new folder, fresh fakes and a new trainer. No state carries
    // over between rows.
    Treiber t({0.0f, 0.5f, 0.9f}, locale);
    t.schritte(schritte);
    t.pruefen(erwartet);
}
