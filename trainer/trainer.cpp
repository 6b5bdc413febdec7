#include "trainer/trainer.h"

#include "trainer/fehlermeldung.h"
#include "trainer/fensterdienst.h"
#include "trainer/meldungsdienst.h"
#include "trainer/zufallsquelle.h"

#include "vocab/dateizugriff.h"
#include "vocab/eigenesformat.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

namespace {

constexpr int TasteEnter = 13;
constexpr int HilfeIndex = 3;
const QString ErstDateiWaehlen = u"Bitte erst Datei auswählen!"_s;
const QString BeideFelder = u"Bitte erst beide Textfelder ausfüllen!"_s;
const QString Voll = u"Es können keine weiteren Daten eingegeben werden! Erstellen Sie für weitere "
                     u"Eingaben eine neue Datei."_s;
const QString Ungespeichert = u"Die Änderungen an den Vokabeln sind noch nicht gespeichert. "_s;

// The answer against the solution. Off, the rules forgive what a typist does not mean:
// the case (with Unicode case folding) and blanks at the ends or doubled inside.
bool AntwortStimmt(QString antwort, QString loesung, bool schreibung, bool leerzeichen)
{
    if (!leerzeichen) {
        antwort = antwort.simplified();
        loesung = loesung.simplified();
    }
    return QString::compare(antwort, loesung,
                            schreibung ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

} // namespace

Trainer::Trainer(const QString &ordner, Meldungsdienst &meldungen, Zufallsquelle &zufall,
                 Fensterdienst *fenster, const QLocale &locale)
    : m_meldungen(meldungen), m_zufall(zufall), m_dienst(fenster), m_ordner(ordner),
      m_zahlen(locale)
{
    m_fenster.File1.Path = ordner;
    m_fenster.File1.Refresh();
    FehlerEintragZeigen();
}

// --- Start and end -------------------------------------------------------------

void Trainer::Form_Load()
{
    m_fenster.Form1.Visible = false;
    if (m_dienst)
        m_dienst->SplashAnzeigen();
    StartwerteSetzen();
}

void Trainer::Timer1_Timer()
{
    if (m_dienst)
        m_dienst->SplashSchliessen();
    m_fenster.Form1.Visible = true;
    m_fenster.Timer1.Enabled = false;
}

void Trainer::Help_Click()
{
    m_fenster.CommonDialog1.HelpFile = u"Quelvarn.hlp"_s;
    m_fenster.CommonDialog1.HelpCommand = HilfeIndex;
    if (m_dienst)
        m_dienst->HilfeAnzeigen(m_fenster.CommonDialog1.HelpFile,
                                m_fenster.CommonDialog1.HelpCommand);
}

void Trainer::Beenden_Click()
{
    bool abbrechen = false;
    Form_QueryUnload(abbrechen);
    if (abbrechen)
        return;
    m_fenster.Form1.Visible = false;
    if (m_dienst)
        m_dienst->Beenden();
}

void Trainer::StartwerteSetzen()
{
    m_fenster.Richtig.Caption = m_zahlen.AlsText(0);
    m_fenster.Falsch.Caption = m_zahlen.AlsText(0);
    m_fenster.Prozent.Caption = m_zahlen.AlsText(0);
    m_fenster.Prüfen.Visible = false;
    m_fenster.WertungsFrame.Visible = false;
}

// --- New vocabulary and the file panel -----------------------------------------

void Trainer::Neu_Click()
{
    if (m_meldungen.FrageJaNein(
            u"Möchten Sie fortfahren ?"_s,
            u"ACHTUNG: Alle Daten gehen hierbei verloren, wenn Sie nicht vorher gespeichert haben!"_s) ==
        Meldungsdienst::Antwort::Nein)
        return;
    m_fenster.LadeFrame.Visible = false;
    m_fenster.EingabeFrame.Visible = false;
    m_fenster.WertungsFrame.Visible = false;
    m_fenster.HauptFrame.Visible = true;
    m_fenster.Sprachenframe.Visible = true;
    m_tabelle.ZeilenLeeren(m_tabelle.PaarAnzahl());
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    m_tabelle.SetzePaarAnzahl(0);
    m_fenster.Anzahl.Caption = u"0"_s;
    m_kodierung = Kodierung::Windows1252;
    Gespeichert();
    // Learning goes on with the new vocabulary; input and quiz end with their panels.
    if (m_ansicht == Ansicht::Lernpaar || m_ansicht == Ansicht::ZwischenLernpaaren)
        m_ansicht = Ansicht::ZwischenLernpaaren;
    else if (m_ansicht != Ansicht::Anfang)
        m_ansicht = Ansicht::Leer;
    m_fenster.Fokus = Steuerelement::Sprachenname1;
    // The new vocabulary is no file's content: saving over the old file asks.
    m_letzteDatei.clear();
    FehlerVergessen();
}

void Trainer::OK2_Click()
{
    m_fenster.Sprache1.Caption = m_fenster.Sprachenname1.Text;
    m_fenster.Sprache2.Caption = m_fenster.Sprachenname2.Text;
    m_tabelle.SprachenSetzen(m_fenster.Sprache1.Caption, m_fenster.Sprache2.Caption);
    m_tabelle.SetzePaarAnzahl(0);
    Aendern();
    m_fenster.Sprachenframe.Visible = false;
    m_fenster.LadeFrame.Visible = false;
    if (m_ansicht == Ansicht::Lernpaar)
        m_ansicht = Ansicht::ZwischenLernpaaren;
    m_fenster.Fokus = Steuerelement::Neu;
    // A vocabulary with no pairs is no file's content, not even that of a file loaded
    // while the panel was open: saving over that file asks.
    m_letzteDatei.clear();
    FehlerVergessen();
}

void Trainer::Abbruch2_Click()
{
    m_fenster.Sprachenframe.Visible = false;
    m_fenster.HauptFrame.Visible = true;
    m_fenster.LadeFrame.Visible = false;
    m_fenster.Fokus = Steuerelement::Neu;
}

void Trainer::Laden_Click()
{
    m_fenster.File1.Refresh();
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    PaarVerlassen();
    m_speicherModus = 0;
    m_fenster.Richtig.Caption = m_zahlen.AlsText(0);
    m_fenster.Falsch.Caption = m_zahlen.AlsText(0);
    m_fenster.Prozent.Caption = m_zahlen.AlsText(0);
    m_fenster.HauptFrame.Visible = false;
    m_fenster.LadeFrame.Visible = true;
    m_fenster.NamenFrame.Visible = false;
    m_fenster.Fokus = Steuerelement::File1;
    // Listed names are bare: they must resolve against the folder the list shows.
    QDir::setCurrent(m_ordner);
}

void Trainer::Speichern_Click()
{
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    PaarVerlassen();
    m_speicherModus = 1;
    m_fenster.LadeFrame.Visible = true;
    m_fenster.NamenFrame.Visible = true;
    m_fenster.HauptFrame.Visible = false;
    m_fenster.File1.Refresh();
    m_fenster.Fokus = Steuerelement::Name1;
}

void Trainer::File1_Click()
{
    m_dateiname = m_fenster.File1.FileName();
    m_fenster.Name1.Text = m_dateiname;
}

void Trainer::File1_DblClick()
{
    if (m_dateiname.isEmpty()) {
        m_meldungen.Hinweis(ErstDateiWaehlen);
        return;
    }
    DatenLaden();
}

void Trainer::Name1_KeyPress(int KeyAscii)
{
    m_dateiname = m_fenster.Name1.Text;
    if (KeyAscii == TasteEnter)
        DatenSpeichern();
}

void Trainer::Datei_Click()
{
    if (m_dateiname.isEmpty()) {
        m_meldungen.Hinweis(ErstDateiWaehlen);
        return;
    }
    if (m_speicherModus == 0) {
        DatenLaden();
        return;
    }
    m_dateiname = m_fenster.Name1.Text;
    DatenSpeichern();
}

void Trainer::Oeffnen_Click()
{
    const QString datei = m_dienst ? m_dienst->DateiZumOeffnen(Startordner()) : QString();
    if (datei.isEmpty())
        return;
    m_dateiname = datei;
    DatenLaden();
}

void Trainer::SpeichernUnter_Click()
{
    const QString datei = m_dienst ? m_dienst->DateiZumSpeichern(Startordner()) : QString();
    if (datei.isEmpty())
        return;
    m_dateiname = datei;
    Speichern();
}

void Trainer::DateiOeffnen(const QString &pfad)
{
    m_dateiname = pfad;
    DatenLaden();
}

void Trainer::Ueber_Click()
{
    if (m_dienst)
        m_dienst->UeberAnzeigen();
}

QString Trainer::Startordner() const
{
    return m_letzteDatei.isEmpty() ? m_ordner : QFileInfo(m_letzteDatei).absolutePath();
}

void Trainer::Abruch_Click()
{
    m_fenster.LadeFrame.Visible = false;
    m_fenster.HauptFrame.Visible = true;
    m_fenster.Fokus = OeffnerDesDateifelds();
}

void Trainer::DatenLaden()
{
    if (!AenderungenAufgeben(u"Möchten Sie trotzdem eine andere Datei laden?"_s))
        return;
    m_fenster.File1.Refresh();
    m_fenster.LadeFrame.Visible = false;
    m_fenster.HauptFrame.Visible = true;
    m_fenster.Fokus = OeffnerDesDateifelds();

    // Read into a fresh table so that a failed load keeps the vocabulary there is.
    const QString anzahlVorher = m_fenster.Anzahl.Caption;
    std::unique_ptr<VokabelTabelle> neu;
    Ladebericht bericht;
    try {
        neu = std::make_unique<VokabelTabelle>();
        bericht = DateiLaden(m_dateiname, *neu, [this](int datensaetze) {
            m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(datensaetze - 1);
        });
    } catch (const std::bad_alloc &) {
        bericht.fehler = Ladefehler::KeinSpeicher;
    }
    if (!bericht.ok()) {
        m_fenster.Anzahl.Caption = anzahlVorher;
        m_meldungen.Hinweis(Lademeldung(bericht, m_dateiname));
        return;
    }
    m_tabelle = std::move(*neu);
    m_kodierung = bericht.kodierung;
    Gespeichert();
    // A file that would not save back as it was read (lines ended by LF alone, a word
    // past the last pair) is not the file in hand: saving over it asks first. Another
    // program's file is asked for on every save anyway.
    m_letzteDatei = bericht.zurueckGleich ? QFileInfo(m_dateiname).canonicalFilePath() : QString();
    PaarVerlassen();
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_tabelle.PaarAnzahl());
    m_fenster.Sprache1.Caption = m_tabelle.Zelle(0, 0);
    m_fenster.Sprache2.Caption = m_tabelle.Zelle(1, 0);
    FehlerVergessen();
}

void Trainer::DatenSpeichern()
{
    m_fenster.LadeFrame.Visible = true;
    m_fenster.HauptFrame.Visible = false;
    Speichern();
}

void Trainer::Speichern()
{
    if (m_dateiname.trimmed().isEmpty()) {
        m_meldungen.Hinweis(ErstDateiWaehlen);
        return;
    }
    // A name the file list would not show gets the own format's extension.
    m_dateiname = MitVokabelEndung(m_dateiname);
    m_fenster.Name1.Text = m_dateiname;
    if (!ErsetzenBestaetigt())
        return;
    const Speicherbericht bericht = DateiSpeichern(m_dateiname, m_tabelle, m_kodierung);
    if (!bericht.ok()) {
        m_meldungen.Hinweis(Speichermeldung(bericht, m_dateiname, m_tabelle));
        return;
    }
    Gespeichert();
    m_letzteDatei = QFileInfo(m_dateiname).canonicalFilePath();
    m_fenster.File1.Refresh();
}

bool Trainer::ErsetzenBestaetigt()
{
    const QFileInfo ziel(m_dateiname);
    if (!ziel.isFile())
        return true;
    // Another trainer's file may hold lessons, grades or more columns that are not read:
    // it is asked for even when it is the file just loaded.
    const bool fremd = FormatNachName(m_dateiname) != Vokabelformat::Eigenes;
    if (!fremd && ziel.canonicalFilePath() == m_letzteDatei)
        return true;
    const QString verlust = fremd ? u"Quelvarn speichert nur die Wortpaare; Lektionen, Noten und "
                                    u"weitere Spalten gehen verloren. "_s
                                  : QString();
    return m_meldungen.FrageJaNein(
               u"Die Datei „%1“ ist schon vorhanden. %2Möchten Sie sie ersetzen?"_s.arg(
                   ziel.fileName(), verlust),
               u"Quelvarn"_s) == Meldungsdienst::Antwort::Ja;
}

// --- Entering and deleting pairs -----------------------------------------------

void Trainer::Eingeben_Click()
{
    if (m_tabelle.Zelle(0, 0).isEmpty()) {
        m_meldungen.Hinweis(u"Bitte klicken Sie erst auf \"Neu\" und geben Sie die Namen der "
                            u"Sprachen ein."_s);
        return;
    }
    m_ansicht = Ansicht::Eingabe;
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    // After "Auflösen" the translation box would otherwise take no input at all.
    m_fenster.Text2.Enabled = true;
    m_fenster.EingabeFrame.Visible = true;
    m_fenster.WertungsFrame.Visible = false;
    m_fenster.Fokus = Steuerelement::Text1;
}

void Trainer::Übernehmen_Click()
{
    const QString &gegeben = m_fenster.Text1.Text;
    const QString &uebersetzung = m_fenster.Text2.Text;
    if (gegeben.isEmpty() || uebersetzung.isEmpty()) {
        m_meldungen.Hinweis(BeideFelder);
        // Straight to the box that still needs typing.
        m_fenster.Fokus = gegeben.isEmpty() ? Steuerelement::Text1 : Steuerelement::Text2;
        return;
    }
    m_fenster.Fokus = Steuerelement::Text1;
    if (m_tabelle.PaarAnzahl() >= VokabelTabelle::MaxPaare) {
        m_meldungen.Hinweis(Voll);
        return;
    }
    const QString &spalte0 = sprache1Gegeben() ? gegeben : uebersetzung;
    const QString &spalte1 = sprache1Gegeben() ? uebersetzung : gegeben;
    if (!PaarPasst(0, spalte0, spalte1))
        return;
    m_tabelle.PaarHinzufuegen(spalte0, spalte1);
    Aendern();
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_tabelle.PaarAnzahl());
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    FehlerEintragZeigen();
}

void Trainer::Abbruch_Click()
{
    m_fenster.EingabeFrame.Visible = false;
    if (m_ansicht == Ansicht::Eingabe)
        m_ansicht = Ansicht::Leer;
    m_fenster.Fokus = Steuerelement::Eingeben;
}

void Trainer::Löschen_Click()
{
    if (!LoeschenMoeglich())
        return;
    m_tabelle.PaarEntfernen(m_aktuellerIndex);
    Aendern();
    m_ansicht = Ansicht::ZwischenLernpaaren;
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_tabelle.PaarAnzahl());
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    FehlerNachEntfernen({m_aktuellerIndex});
}

// --- The word list ---------------------------------------------------------------

int Trainer::GezeigtesPaar() const
{
    switch (m_ansicht) {
    case Ansicht::Frage:
    case Ansicht::FalscheAntwort:
    case Ansicht::Loesung:
    case Ansicht::Lernpaar:
        return m_aktuellerIndex;
    default:
        return 0;
    }
}

void Trainer::GezeigtesPaarSchliessen()
{
    auto &f = m_fenster;
    f.Text1.Text.clear();
    f.Text2.Text.clear();
    f.Text2.Enabled = true;
    if (IstAbfrage()) {
        // The score panel closes as the input panel's "Abbruch" closes that.
        f.WertungsFrame.Visible = false;
        f.Prüfen.Visible = false;
        m_ansicht = Ansicht::Leer;
    } else {
        m_ansicht = Ansicht::ZwischenLernpaaren;
    }
}

bool Trainer::ZelleAendern(int zeile, int spalte, const QString &text)
{
    if (!ListeBearbeitbar() || zeile < 1 || zeile > m_tabelle.PaarAnzahl() || spalte < 0 ||
        spalte > 1)
        return false;
    if (text.isEmpty()) {
        m_meldungen.Hinweis(BeideFelder);
        return false;
    }
    if (text == m_tabelle.Zelle(spalte, zeile))
        return true;
    const QString &andere = m_tabelle.Zelle(1 - spalte, zeile);
    if (!PaarPasst(zeile, spalte == 0 ? text : andere, spalte == 0 ? andere : text))
        return false;
    if (zeile == GezeigtesPaar())
        GezeigtesPaarSchliessen();
    m_tabelle.SetzeZelle(spalte, zeile, text);
    Aendern();
    // An edited pair is another question than the one answered wrong.
    m_fehler.erase(zeile);
    FehlerModusPruefen();
    return true;
}

bool Trainer::PaareEntfernen(QList<int> zeilen)
{
    if (!ListeBearbeitbar())
        return false;
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    zeilen.removeIf([this](int z) { return z < 1 || z > m_tabelle.PaarAnzahl(); });
    if (zeilen.isEmpty())
        return false;
    if (zeilen.size() > 1 &&
        m_meldungen.FrageJaNein(
            u"Möchten Sie die %1 ausgewählten Wortpaare löschen?"_s.arg(zeilen.size()),
            u"Quelvarn"_s) == Meldungsdienst::Antwort::Nein)
        return false;
    const int gezeigt = GezeigtesPaar();
    if (gezeigt > 0 && std::binary_search(zeilen.begin(), zeilen.end(), gezeigt))
        GezeigtesPaarSchliessen();
    // From the last row up, so that the rows still to go keep their numbers; the pair on
    // screen, and the one drawn before, move up with the rows before them.
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it) {
        m_tabelle.PaarEntfernen(*it);
        if (*it < m_aktuellerIndex)
            --m_aktuellerIndex;
        if (*it < m_vorigerIndex)
            --m_vorigerIndex;
    }
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_tabelle.PaarAnzahl());
    // A pair appended and dropped again, still empty, changed nothing.
    const bool nurDasLeere = zeilen == QList<int>{m_leeresPaar};
    const bool vorher = m_geaendertVorDemLeeren;
    Aendern();
    if (nurDasLeere)
        m_geaendert = vorher;
    FehlerNachEntfernen(zeilen);
    return true;
}

int Trainer::PaarAnfuegen()
{
    if (!ListeBearbeitbar())
        return 0;
    if (m_tabelle.PaarAnzahl() >= VokabelTabelle::MaxPaare) {
        m_meldungen.Hinweis(Voll);
        return 0;
    }
    m_tabelle.PaarHinzufuegen(QString(), QString());
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_tabelle.PaarAnzahl());
    const bool vorher = m_geaendert;
    Aendern();
    m_leeresPaar = m_tabelle.PaarAnzahl();
    m_geaendertVorDemLeeren = vorher;
    FehlerEintragZeigen();
    return m_leeresPaar;
}

// --- Drawing pairs ---------------------------------------------------------------

void Trainer::Ziehen(bool ausFehlern)
{
    const int anzahl = ausFehlern ? int(m_fehler.size()) : m_tabelle.PaarAnzahl();
    int zeile = 0;
    do {
        const float r = m_zufall.Naechste();
        // Exact in double: r has 24 significant bits, the count at most 14.
        const int k = static_cast<int>(std::floor(static_cast<double>(r) * anzahl));
        zeile = ausFehlern ? *std::next(m_fehler.cbegin(), k) : k + 1;
        // With a single pair no other row exists: ask it again.
    } while (zeile == m_vorigerIndex && anzahl > 1);
    m_aktuellerIndex = zeile;
}

void Trainer::Abfragen_Click()
{
    if (m_tabelle.PaarAnzahl() < 1) {
        m_meldungen.Hinweis(u"Es sind leider noch keine Vokabeln vorhanden!"_s);
        return;
    }
    m_fenster.Prüfen.Visible = true;
    m_ansicht = Ansicht::Frage;
    m_fenster.EingabeFrame.Visible = false;
    m_fenster.Text2.Enabled = true;
    m_fenster.Text2.Text.clear();
    m_fenster.WertungsFrame.Visible = true;
    Ziehen(m_fehlerModus);
    m_fenster.Text1.Text = m_tabelle.Zelle(sprache1Gegeben() ? 0 : 1, m_aktuellerIndex);
    m_vorigerIndex = m_aktuellerIndex;
    m_fenster.Fokus = Steuerelement::Text2;
    m_fenster.Ansage = u"Gegeben: "_s + m_fenster.Text1.Text;
}

void Trainer::Automatik_Click()
{
    if (m_tabelle.PaarAnzahl() <= 1) {
        m_meldungen.Hinweis(u"Es sind leider nicht genug oder keine Vokabeln vorhanden!"_s);
        return;
    }
    m_ansicht = Ansicht::Lernpaar;
    m_fenster.WertungsFrame.Visible = false;
    m_fenster.EingabeFrame.Visible = false;
    m_fenster.Text2.Enabled = true;
    Ziehen();
    const int gegeben = sprache1Gegeben() ? 0 : 1;
    m_fenster.Text1.Text = m_tabelle.Zelle(gegeben, m_aktuellerIndex);
    m_fenster.Text2.Text = m_tabelle.Zelle(1 - gegeben, m_aktuellerIndex);
    m_vorigerIndex = m_aktuellerIndex;
    m_fenster.Fokus = Steuerelement::Text2;
    m_fenster.Ansage = u"Gegeben: "_s + m_fenster.Text1.Text;
}

// --- Direction -------------------------------------------------------------------

void Trainer::Option1_Click()
{
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    PaarVerlassen();
}

void Trainer::Option2_Click()
{
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    PaarVerlassen();
}

// --- Evaluation ------------------------------------------------------------------

void Trainer::Text2_KeyDown(int KeyCode, int /*Shift*/)
{
    // A disabled box takes no keys.
    if (KeyCode != TasteEnter || !m_fenster.Text2.Enabled)
        return;
    // Enter does the next step of the work at hand, so that it never scores an answer
    // nobody gave: it stores the typed pair, shows the next pair to learn, checks the
    // answer to the question on screen, or asks the next question.
    switch (m_ansicht) {
    case Ansicht::Eingabe:
        Übernehmen_Click();
        break;
    case Ansicht::Lernpaar:
    case Ansicht::ZwischenLernpaaren:
        Automatik_Click();
        break;
    case Ansicht::Frage:
    case Ansicht::FalscheAntwort:
        if (GegebenesWortGezeigt())
            Auswertung();
        else
            Abfragen_Click();
        break;
    case Ansicht::ZwischenFragen:
        Abfragen_Click();
        break;
    case Ansicht::Loesung: // the answer box is closed until the next question
    case Ansicht::Anfang:
    case Ansicht::Leer:
        break;
    }
}

void Trainer::Prüfen_Click()
{
    if (m_fenster.Text2.Text.isEmpty()) {
        m_meldungen.Hinweis(u"Bitte geben Sie eine Lösung ein!"_s);
        m_fenster.Fokus = Steuerelement::Text2;
        return;
    }
    Auswertung();
}

void Trainer::Auswertung()
{
    auto &f = m_fenster;
    const int antwortSpalte = sprache1Gegeben() ? 1 : 0;
    const bool korrekt =
        AntwortStimmt(f.Text2.Text, m_tabelle.Zelle(antwortSpalte, m_aktuellerIndex),
                      f.Schreibung.Checked, f.Leerzeichen.Checked);
    if (m_aktuellerIndex >= 1 && m_aktuellerIndex <= m_tabelle.PaarAnzahl()) {
        if (korrekt)
            m_fehler.erase(m_aktuellerIndex);
        else
            m_fehler.insert(m_aktuellerIndex);
    }
    if (korrekt)
        f.Richtig.Caption = m_zahlen.AlsText(m_zahlen.AlsZahl(f.Richtig.Caption) + 1);
    else
        f.Falsch.Caption = m_zahlen.AlsText(m_zahlen.AlsZahl(f.Falsch.Caption) + 1);

    // The percentage goes through its text before it is cut to two decimals, so
    // that 57 of 100 shows 57 and not 56,99.
    const double richtig = Zahlformat::Wert(f.Richtig.Caption);
    const double falsch = Zahlformat::Wert(f.Falsch.Caption);
    f.Prozent.Caption = m_zahlen.AlsText(richtig / (richtig + falsch) * 100);
    f.Prozent.Caption =
        m_zahlen.AlsText(std::floor(m_zahlen.AlsZahl(f.Prozent.Caption) * 100) / 100);

    f.Prüfen.Visible = false;
    if (korrekt) {
        f.Text1.Text.clear();
        f.Text2.Text.clear();
    }
    if (IstAbfrage())
        m_ansicht = korrekt ? Ansicht::ZwischenFragen : Ansicht::FalscheAntwort;
    // The score makes each verdict differ from the last, so that a repeated "Falsch"
    // is heard again. The answer itself is not said: it shows only after "Auflösen".
    f.Fokus = Steuerelement::Text2;
    f.Ansage = u"%1! %2 richtig, %3 falsch."_s.arg(korrekt ? u"Richtig"_s : u"Falsch"_s,
                                                   f.Richtig.Caption, f.Falsch.Caption);
    FehlerModusPruefen();
}

void Trainer::Command1_Click()
{
    auto &f = m_fenster;
    f.Prüfen.Visible = false;
    f.Text2.Enabled = false;
    const bool abfrage = IstAbfrage();
    if (abfrage)
        m_ansicht = Ansicht::Loesung;
    bool geloest = false;
    if (m_tabelle.Zelle(0, m_aktuellerIndex) == f.Text1.Text) {
        f.Text2.Text = m_tabelle.Zelle(1, m_aktuellerIndex);
        geloest = true;
    }
    if (m_tabelle.Zelle(1, m_aktuellerIndex) == f.Text1.Text) {
        f.Text2.Text = m_tabelle.Zelle(0, m_aktuellerIndex);
        geloest = true;
    }
    // The answer box is closed now; the next step is the next question. Only an answer
    // the reveal put there is said, never what the user typed.
    f.Fokus = Steuerelement::Abfragen;
    if (geloest && !f.Text1.Text.isEmpty())
        f.Ansage = u"Lösung: "_s + f.Text2.Text;
    // A question given up is a mistake like a wrong answer.
    if (abfrage && geloest && m_aktuellerIndex >= 1 && m_aktuellerIndex <= m_tabelle.PaarAnzahl())
        m_fehler.insert(m_aktuellerIndex);
    FehlerEintragZeigen();
}

// --- Repeating mistakes and the rules of the comparison -----------------------------

void Trainer::FehlerWiederholen_Click()
{
    if (m_fehlerModus) {
        m_fehlerModus = false;
    } else if (m_fehler.empty()) {
        m_meldungen.Hinweis(u"Es gibt noch keine Fehler zum Wiederholen."_s);
        return;
    } else {
        m_fehlerModus = true;
    }
    FehlerEintragZeigen();
}

void Trainer::FehlerNachEntfernen(const QList<int> &zeilen)
{
    std::set<int> neu;
    for (const int zeile : m_fehler) {
        const auto davor = std::lower_bound(zeilen.cbegin(), zeilen.cend(), zeile);
        if (davor != zeilen.cend() && *davor == zeile)
            continue;
        neu.insert(zeile - int(davor - zeilen.cbegin()));
    }
    m_fehler = std::move(neu);
    FehlerModusPruefen();
}

void Trainer::FehlerVergessen()
{
    m_fehler.clear();
    m_fehlerModus = false;
    FehlerEintragZeigen();
}

void Trainer::FehlerModusPruefen()
{
    const bool fertig = m_fehlerModus && m_fehler.empty();
    if (fertig)
        m_fehlerModus = false;
    // The entry first: the window shows the model before a message box.
    FehlerEintragZeigen();
    if (fertig)
        m_meldungen.Hinweis(u"Alle Fehler sind wiederholt."_s);
}

void Trainer::FehlerEintragZeigen()
{
    auto &e = m_fenster.FehlerWiederholen;
    e.Caption = m_fehler.empty() ? u"&Fehler wiederholen"_s
                                 : u"&Fehler wiederholen (%1)"_s.arg(qsizetype(m_fehler.size()));
    e.Checked = m_fehlerModus;
    e.Enabled = m_tabelle.PaarAnzahl() > 0;
}

void Trainer::Schreibung_Click()
{
    VergleichSetzen(!m_fenster.Schreibung.Checked, m_fenster.Leerzeichen.Checked);
}

void Trainer::Leerzeichen_Click()
{
    VergleichSetzen(m_fenster.Schreibung.Checked, !m_fenster.Leerzeichen.Checked);
}

void Trainer::VergleichSetzen(bool schreibung, bool leerzeichen)
{
    auto &f = m_fenster;
    f.Schreibung.Checked = schreibung;
    f.Leerzeichen.Checked = leerzeichen;
    // The score panel says when a verdict is more forgiving than the exact comparison.
    QStringList nachsicht;
    if (!schreibung)
        nachsicht << u"Groß- und Kleinschreibung zählt nicht"_s;
    if (!leerzeichen)
        nachsicht << u"Leerzeichen am Rand und doppelte Leerzeichen zählen nicht"_s;
    f.WertungsFrame.ToolTip = nachsicht.isEmpty()
                                  ? QString()
                                  : u"Nachsichtige Prüfung: "_s + nachsicht.join(u"; "_s) + u'.';
}

Steuerelement Trainer::OeffnerDesDateifelds() const
{
    return m_speicherModus == 1 ? Steuerelement::Speichern : Steuerelement::Laden;
}

// --- State -----------------------------------------------------------------------

std::optional<bool> Trainer::LernModus() const
{
    switch (m_ansicht) {
    case Ansicht::Anfang:
        return std::nullopt;
    case Ansicht::Lernpaar:
    case Ansicht::ZwischenLernpaaren:
        return true;
    default:
        return false;
    }
}

bool Trainer::IstAbfrage() const
{
    return m_ansicht == Ansicht::Frage || m_ansicht == Ansicht::FalscheAntwort ||
           m_ansicht == Ansicht::Loesung || m_ansicht == Ansicht::ZwischenFragen;
}

void Trainer::PaarVerlassen()
{
    if (m_ansicht == Ansicht::Lernpaar)
        m_ansicht = Ansicht::ZwischenLernpaaren;
    else if (IstAbfrage())
        m_ansicht = Ansicht::ZwischenFragen;
}

bool Trainer::GegebenesWortGezeigt() const
{
    return m_fenster.Text1.Text == m_tabelle.Zelle(sprache1Gegeben() ? 0 : 1, m_aktuellerIndex);
}

bool Trainer::TafelVerdeckt() const
{
    const auto &f = m_fenster;
    return !f.HauptFrame.Visible || f.LadeFrame.Visible || f.Sprachenframe.Visible;
}

bool Trainer::LoeschenMoeglich() const
{
    // Only a pair on screen: behind the file or names panel nobody has seen it.
    return m_ansicht == Ansicht::Lernpaar && !TafelVerdeckt() && !m_fenster.Text1.Text.isEmpty() &&
           m_aktuellerIndex >= 1 && m_aktuellerIndex <= m_tabelle.PaarAnzahl();
}

bool Trainer::KlickWirkt(Steuerelement knopf) const
{
    switch (knopf) {
    case Steuerelement::Löschen:
        return LoeschenMoeglich();
    case Steuerelement::Command1:
        return m_ansicht == Ansicht::Frage || m_ansicht == Ansicht::FalscheAntwort;
    default:
        return true;
    }
}

// --- Unsaved changes -------------------------------------------------------------

void Trainer::Form_QueryUnload(bool &Cancel)
{
    Cancel = !AenderungenAufgeben(u"Möchten Sie Quelvarn trotzdem beenden?"_s);
}

void Trainer::Aendern()
{
    m_geaendert = true;
    m_leeresPaar = 0;
}

void Trainer::Gespeichert()
{
    m_geaendert = false;
    m_leeresPaar = 0;
}

bool Trainer::AenderungenAufgeben(const QString &frage)
{
    return !m_geaendert || m_meldungen.FrageJaNein(Ungespeichert + frage, u"Quelvarn"_s) ==
                               Meldungsdienst::Antwort::Ja;
}

bool Trainer::PaarPasst(int zeile, const QString &spalte0, const QString &spalte1)
{
    // No encoding takes more than three bytes for a UTF-16 code unit: a table well
    // below the limit needs no trial.
    qsizetype einheiten = spalte0.size() + spalte1.size() + 4;
    for (int z = 0; z <= m_tabelle.PaarAnzahl(); ++z)
        if (z != zeile)
            einheiten += m_tabelle.Zelle(0, z).size() + m_tabelle.Zelle(1, z).size() + 4;
    if (3 * einheiten + 3 <= GroessteDatei)
        return true;
    VokabelTabelle neu = m_tabelle;
    if (zeile == 0) {
        neu.PaarHinzufuegen(spalte0, spalte1);
    } else {
        neu.SetzeZelle(0, zeile, spalte0);
        neu.SetzeZelle(1, zeile, spalte1);
    }
    if (Kodieren(neu, m_kodierung).size() <= GroessteDatei)
        return true;
    m_meldungen.Hinweis(
        u"Mit diesem Wortpaar würde die Vokabeldatei größer als %1 MiB. "
        u"Das Wortpaar wurde nicht übernommen."_s.arg(GroessteDatei / (1024 * 1024)));
    return false;
}
