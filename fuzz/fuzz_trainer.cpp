// Bytes decoded into handler calls on a small vocabulary, with scripted answers and
// random numbers: no handler may crash or hang, and the model stays consistent.
#include "fuzz/pruefung.h"
#include "lernstand/lernplan.h"
#include "lernstand/lernspeicher.h"
#include "sprache/vorleser.h"
#include "tests/sprecherprotokoll.h"
#include "trainer/fensterdienst.h"
#include "trainer/meldungsdienst.h"
#include "trainer/trainer.h"
#include "uebung/kongruenzgenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

class Eingabe
{
public:
    Eingabe(const std::uint8_t *d, std::size_t n) : m_d(d), m_n(n) {}
    bool leer() const { return m_pos >= m_n; }
    std::uint8_t byte() { return m_pos < m_n ? m_d[m_pos++] : 0; }

private:
    const std::uint8_t *m_d;
    std::size_t m_n;
    std::size_t m_pos = 0;
};

// Answers and random numbers come from the input while it lasts.
class Meldungen final : public Meldungsdienst
{
public:
    explicit Meldungen(Eingabe &e) : m_e(e) {}
    void Hinweis(const QString &text) override { letzter = text; }
    Antwort FrageJaNein(const QString &, const QString &) override
    {
        return m_e.byte() & 1 ? Antwort::Ja : Antwort::Nein;
    }
    QString letzter;

private:
    Eingabe &m_e;
};

class Zufall final : public Zufallsquelle
{
public:
    explicit Zufall(Eingabe &e) : m_e(e) {}
    float Naechste() override
    {
        // A fixed script could repeat one row for ever; past the input the program's
        // own generator takes over, as it would.
        if (m_e.leer() || ++m_gezogen > 64)
            return m_lcg.Naechste();
        return float(m_e.byte()) / 256.0f;
    }

private:
    Eingabe &m_e;
    Kongruenzgenerator m_lcg;
    int m_gezogen = 0;
};

// One folder for all runs, with a subfolder that a save must not replace.
const QString &ordner()
{
    static QTemporaryDir dir;
    static const QString pfad = [] {
        QDir(dir.path()).mkdir(u"ordner.txt"_s);
        return dir.path();
    }();
    return pfad;
}

void dateienAnlegen(const QString &pfad)
{
    const auto schreiben = [&](const char *name, const QByteArray &b) {
        QFile f(pfad + u'/' + QString::fromLatin1(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(b);
    };
    schreiben("v.txt", "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n");
    schreiben("w.txt", "D\r\nE\r\n\r\nx\r\ny");
    schreiben("leer.txt", "");
}

const QStringList Texte{u""_s,     u"Haus"_s, u"house"_s, u"Baum"_s,
                        u"tree"_s, u"dog"_s,  u"Hund "_s, u"ä€α"_s};
const QStringList Namen{u"v.txt"_s, u"w.txt"_s,      u"neu.txt"_s,     u"*.txt"_s,
                        u""_s,      u"ordner.txt"_s, u"fehlt/x.txt"_s, u"leer.txt"_s};
const QStringList Meldungstexte{
    u"Bitte erst Datei auswählen!"_s,
    u"Bitte klicken Sie erst auf \"Neu\" und geben Sie die Namen der Sprachen ein."_s,
    u"Bitte erst beide Textfelder ausfüllen!"_s,
    u"Es können keine weiteren Daten eingegeben werden! Erstellen Sie für weitere Eingaben "
    u"eine neue Datei."_s,
    u"Es sind leider noch keine Vokabeln vorhanden!"_s,
    u"Es sind leider nicht genug oder keine Vokabeln vorhanden!"_s,
    u"Bitte geben Sie eine Lösung ein!"_s,
    u"Mit diesem Wortpaar würde die Vokabeldatei größer als 16 MiB. Das Wortpaar wurde nicht "
    u"übernommen."_s,
    u"Alle Fehler sind wiederholt."_s,
    u"Es gibt keine Fehler mehr zum Wiederholen."_s,
    u"Es gibt noch keine Fehler zum Wiederholen."_s};

// One of the fixed messages, or a file error: "Dateifehler!" and one sentence below it.
bool BekannteMeldung(const QString &text)
{
    if (Meldungstexte.contains(text) || text.startsWith(u"Heute ist nichts mehr fällig."_s))
        return true;
    const QString satz = text.section(u'\n', 1);
    return text.startsWith(u"Dateifehler!\n"_s) && !satz.isEmpty() && !satz.contains(u'\n') &&
           satz.endsWith(u'.');
}

int anzahlZeilen(const Trainer &t)
{
    return t.Tabelle().PaarAnzahl();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    // The trainer changes the working folder; libFuzzer's relative paths need it back.
    const QString arbeitsordner = QDir::currentPath();
    const QString pfad = ordner();
    dateienAnlegen(pfad);
    QDir::setCurrent(pfad);
    Eingabe e(daten, groesse);
    Meldungen meldungen(e);
    Zufall zufall(e);
    Trainer t(pfad, meldungen, zufall, nullptr, QLocale(QLocale::German));
    auto &z = t.Zustand();
    // The schedule over a store in memory, on a clock the input moves.
    Lernspeicher speicher{QString(Lernspeicher::InDenSpeicher)};
    pruefen(speicher.Oeffnen(), "the store in memory opens");
    QDateTime jetzt(QDate(2026, 12, 1), QTime(9, 0));
    Lernplan plan(t.Dokument(), t.AktuelleUebung(), &speicher, [&jetzt] { return jetzt; });
    t.LernplanSetzen(&plan);
    t.NeueProTagSetzen(3);
    // Reading aloud, each question and on request, into a recorder.
    SprecherProtokoll sprecher;
    Vorleser vorleser(t.AktuelleUebung(), &sprecher);
    vorleser.FragenVorlesenSetzen(true);

    // Start with the small vocabulary loaded.
    t.Laden_Click();
    z.File1.ListIndex = int(z.File1.Eintraege.indexOf(u"v.txt"_s));
    t.File1_Click();
    t.Datei_Click();
    pruefen(t.Tabelle().PaarAnzahl() == 3, "the start vocabulary loads");

    // Handlers without arguments, one per op code; the codes after them set inputs or
    // call handlers that take one.
    using Handler = void (Trainer::*)();
    static constexpr Handler Klicks[] = {
        &Trainer::Neu_Click,        &Trainer::OK2_Click,        &Trainer::Abbruch2_Click,
        &Trainer::Laden_Click,      &Trainer::Speichern_Click,  &Trainer::File1_DblClick,
        &Trainer::Datei_Click,      &Trainer::Abruch_Click,     &Trainer::Eingeben_Click,
        &Trainer::Übernehmen_Click, &Trainer::Abbruch_Click,    &Trainer::Löschen_Click,
        &Trainer::Abfragen_Click,   &Trainer::Automatik_Click,  &Trainer::Prüfen_Click,
        &Trainer::Command1_Click,   &Trainer::Form_Load,        &Trainer::Timer1_Timer,
        &Trainer::Help_Click,       &Trainer::StartwerteSetzen,
    };
    constexpr int AnzahlKlicks = int(std::size(Klicks));

    // The ways of asking, the modes, grades, undo and the word list: the bytes from 240 up,
    // so that the older inputs, whose bytes mostly lie below, keep their meaning.
    static constexpr Handler NeueKlicks[] = {
        &Trainer::Rueckgaengig_Click,  &Trainer::Wiederherstellen_Click,
        &Trainer::Karteikarten_Click,  &Trainer::Auswahlfragen_Click,
        &Trainer::Durchgang_Click,     &Trainer::LoesungZeigen_Click,
        &Trainer::FaelligePaare_Click, &Trainer::FehlerWiederholen_Click,
        &Trainer::KarteWenden_Click,   &Trainer::Gut_Click,
        &Trainer::Nochmal_Click,       &Trainer::Schwer_Click,
        &Trainer::Leicht_Click,        &Trainer::Weiter_Click,
    };
    constexpr int Grenze = 240;
    static_assert(Grenze + int(std::size(NeueKlicks)) + 2 <= 256);

    for (int schritt = 0; !e.leer() && schritt < 2000; ++schritt) {
        const int vorher = t.Tabelle().PaarAnzahl();
        meldungen.letzter.clear();
        const int b = e.byte();
        const int op = b % (AnzahlKlicks + 10);
        const int neu = b - Grenze;
        Handler klick = b < Grenze && op < AnzahlKlicks ? Klicks[op] : nullptr;
        if (neu >= 0 && neu < int(std::size(NeueKlicks)))
            klick = NeueKlicks[neu];
        if (neu == int(std::size(NeueKlicks))) {
            t.Waehlen(e.byte() % 6);
        } else if (neu == int(std::size(NeueKlicks)) + 1) {
            // The word list's edits, the rules, the round's summary and the clock.
            const int zeile = e.byte() % (anzahlZeilen(t) + 2);
            switch (e.byte() % 8) {
            case 0:
                t.ZelleAendern(zeile, e.byte() & 1, Texte.at(e.byte() % Texte.size()));
                break;
            case 1:
                t.PaareEntfernen({zeile, zeile + 1});
                break;
            case 2:
                t.PaarAnfuegen();
                break;
            case 3:
                t.Schreibung_Click();
                break;
            case 4:
                t.Leerzeichen_Click();
                break;
            case 5:
                t.DurchgangFehlerWiederholen_Click();
                break;
            case 6:
                if (const auto wort = vorleser.WortAufDemSchirm())
                    vorleser.Sprechen(wort->text, wort->sprachname);
                break;
            default:
                jetzt = jetzt.addSecs(3600 * (e.byte() % 49));
                break;
            }
        } else if (neu >= 0 && !klick) {
            // Bytes past the table do nothing.
        } else if (klick) {
            (t.*klick)();
        } else {
            switch (op - AnzahlKlicks) {
            case 0:
                z.File1.ListIndex = int(e.byte() % (z.File1.Eintraege.size() + 1)) - 1;
                t.File1_Click();
                break;
            case 1:
                t.Name1_KeyPress(e.byte() & 1 ? 13 : 'a');
                break;
            case 2:
                z.RichtungWaehlen(true);
                t.Option1_Click();
                break;
            case 3:
                z.RichtungWaehlen(false);
                t.Option2_Click();
                break;
            case 4:
                t.Text2_KeyDown(e.byte() & 1 ? 13 : 65, 0);
                break;
            case 5:
                z.Text1.Text = Texte.at(e.byte() % Texte.size());
                break;
            case 6:
                z.Text2.Text = Texte.at(e.byte() % Texte.size());
                break;
            case 7:
                z.Name1.Text = Namen.at(e.byte() % Namen.size());
                break;
            case 8:
                z.Sprachenname1.Text = Texte.at(e.byte() % Texte.size());
                break;
            default:
                // The answer of the current question, so that right answers happen too.
                z.Text2.Text = t.Tabelle().Zelle(z.Option1.Value ? 1 : 0, t.AktuellerIndex());
                break;
            }
        }

        const int anzahl = t.Tabelle().PaarAnzahl();
        pruefen(anzahl >= 0 && anzahl <= VokabelTabelle::MaxPaare, "count in 0..10000");
        pruefen(t.AktuellerIndex() >= 0 && t.AktuellerIndex() <= VokabelTabelle::LetzteZeile,
                "drawn row inside the table");
        pruefen(z.Option1.Value != z.Option2.Value, "one option selected");
        pruefen(meldungen.letzter.isEmpty() || BekannteMeldung(meldungen.letzter),
                "a known message");
        // Every change of the count shows on screen, except that OK2 resets the count
        // and leaves the label alone.
        if (anzahl != vorher && klick != &Trainer::OK2_Click)
            pruefen(z.Anzahl.Caption == Zahlformat::AlsTextMitVorzeichenstelle(anzahl) ||
                        (anzahl == 0 && z.Anzahl.Caption == u"0"_s),
                    "Anzahl shows the count");
        if (klick == &Trainer::Abfragen_Click && meldungen.letzter.isEmpty() && !z.Zusammenfassung)
            pruefen(t.AktuellerIndex() >= 1 && t.AktuellerIndex() <= anzahl,
                    "Abfrage draws a row of the vocabulary");
        z.Zusammenfassung.reset();
        // The schedule knows only pairs of the vocabulary, and its due ones can be asked.
        for (const Richtung r : {Richtung::Sprache1Gegeben, Richtung::Sprache2Gegeben})
            for (const PaarId id : plan.Faellig(r))
                pruefen(t.Dokument().Fragbar(t.Dokument().Zeile(id)), "a due pair can be asked");
        pruefen(!t.FaelligModus() || !t.FehlerModus(), "due pairs and mistakes exclude each other");
        pruefen(speicher.Offen(), "the store stays open");
        sprecher.protokoll.clear();
    }
    QDir::setCurrent(arbeitsordner);
    return 0;
}
