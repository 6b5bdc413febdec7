#include "trainer/trainer.h"

#include "trainer/fensterdienst.h"
#include "trainer/meldungsdienst.h"
#include "trainer/zufallsquelle.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

namespace {

constexpr int TasteEnter = 13;
constexpr int HilfeIndex = 3;
const QString Dateifehler = u"Dateifehler!"_s;
const QString ErstDateiWaehlen = u"Bitte erst Datei auswählen!"_s;

} // namespace

Trainer::Trainer(const QString &ordner, Meldungsdienst &meldungen, Zufallsquelle &zufall,
                 Fensterdienst *fenster, const QLocale &locale)
    : m_meldungen(meldungen), m_zufall(zufall), m_dienst(fenster), m_ordner(ordner),
      m_zahlen(locale)
{
    m_fenster.File1.Path = ordner;
    m_fenster.File1.Refresh();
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
    m_lernPaarGezeigt = false;
    // The new vocabulary is no file's content: saving over the old file asks.
    m_letzteDatei.clear();
}

void Trainer::OK2_Click()
{
    m_fenster.Sprache1.Caption = m_fenster.Sprachenname1.Text;
    m_fenster.Sprache2.Caption = m_fenster.Sprachenname2.Text;
    m_tabelle.SprachenSetzen(m_fenster.Sprache1.Caption, m_fenster.Sprache2.Caption);
    m_tabelle.SetzePaarAnzahl(0);
    m_fenster.Sprachenframe.Visible = false;
    m_fenster.LadeFrame.Visible = false;
    m_lernPaarGezeigt = false;
}

void Trainer::Abbruch2_Click()
{
    m_fenster.Sprachenframe.Visible = false;
    m_fenster.HauptFrame.Visible = true;
    m_fenster.LadeFrame.Visible = false;
}

void Trainer::Laden_Click()
{
    m_fenster.File1.Refresh();
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    m_speicherModus = 0;
    m_fenster.Richtig.Caption = m_zahlen.AlsText(0);
    m_fenster.Falsch.Caption = m_zahlen.AlsText(0);
    m_fenster.Prozent.Caption = m_zahlen.AlsText(0);
    m_fenster.HauptFrame.Visible = false;
    m_fenster.LadeFrame.Visible = true;
    m_fenster.NamenFrame.Visible = false;
    // Listed names are bare: they must resolve against the folder the list shows.
    QDir::setCurrent(m_ordner);
}

void Trainer::Speichern_Click()
{
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    m_speicherModus = 1;
    m_fenster.LadeFrame.Visible = true;
    m_fenster.NamenFrame.Visible = true;
    m_fenster.HauptFrame.Visible = false;
    m_fenster.File1.Refresh();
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

void Trainer::Abruch_Click()
{
    m_fenster.LadeFrame.Visible = false;
    m_fenster.HauptFrame.Visible = true;
}

void Trainer::DatenLaden()
{
    m_fenster.File1.Refresh();
    m_fenster.LadeFrame.Visible = false;
    m_fenster.HauptFrame.Visible = true;

    // Read into a fresh table so that a failed load keeps the vocabulary there is.
    const QString anzahlVorher = m_fenster.Anzahl.Caption;
    std::unique_ptr<VokabelTabelle> neu;
    Kodierung kodierung = Kodierung::Windows1252;
    bool ok = false;
    try {
        neu = std::make_unique<VokabelTabelle>();
        ok = DateiLesen(
            m_dateiname, *neu,
            [this](int datensaetze) {
                m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(datensaetze - 1);
            },
            &kodierung);
    } catch (const std::bad_alloc &) {
        ok = false;
    }
    if (!ok) {
        m_fenster.Anzahl.Caption = anzahlVorher;
        m_meldungen.Hinweis(Dateifehler);
        return;
    }
    m_tabelle = std::move(*neu);
    m_kodierung = kodierung;
    m_letzteDatei = QFileInfo(m_dateiname).canonicalFilePath();
    m_lernPaarGezeigt = false;
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_tabelle.PaarAnzahl());
    m_fenster.Sprache1.Caption = m_tabelle.Zelle(0, 0);
    m_fenster.Sprache2.Caption = m_tabelle.Zelle(1, 0);
}

void Trainer::DatenSpeichern()
{
    m_fenster.LadeFrame.Visible = true;
    m_fenster.HauptFrame.Visible = false;
    if (!ErsetzenBestaetigt())
        return;
    if (!DateiSchreiben(m_dateiname, m_tabelle, m_kodierung)) {
        m_meldungen.Hinweis(Dateifehler);
        return;
    }
    m_letzteDatei = QFileInfo(m_dateiname).canonicalFilePath();
    m_fenster.File1.Refresh();
}

bool Trainer::ErsetzenBestaetigt()
{
    const QFileInfo ziel(m_dateiname);
    if (!ziel.isFile() || ziel.canonicalFilePath() == m_letzteDatei)
        return true;
    return m_meldungen.FrageJaNein(
               u"Die Datei „%1“ ist schon vorhanden. Möchten Sie sie ersetzen?"_s.arg(
                   ziel.fileName()),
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
    m_lernModus = false;
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    // After "Auflösen" the translation box would otherwise take no input at all.
    m_fenster.Text2.Enabled = true;
    m_fenster.EingabeFrame.Visible = true;
    m_fenster.WertungsFrame.Visible = false;
}

void Trainer::Übernehmen_Click()
{
    const QString &gegeben = m_fenster.Text1.Text;
    const QString &uebersetzung = m_fenster.Text2.Text;
    if (gegeben.isEmpty() || uebersetzung.isEmpty()) {
        m_meldungen.Hinweis(u"Bitte erst beide Textfelder ausfüllen!"_s);
        return;
    }
    if (m_tabelle.PaarAnzahl() >= VokabelTabelle::MaxPaare) {
        m_meldungen.Hinweis(u"Es können keine weiteren Daten eingegeben werden! Erstellen Sie "
                            u"für weitere Eingaben eine neue Datei."_s);
        return;
    }
    if (sprache1Gegeben())
        m_tabelle.PaarHinzufuegen(gegeben, uebersetzung);
    else
        m_tabelle.PaarHinzufuegen(uebersetzung, gegeben);
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_tabelle.PaarAnzahl());
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
}

void Trainer::Abbruch_Click()
{
    m_fenster.EingabeFrame.Visible = false;
}

void Trainer::Löschen_Click()
{
    if (m_lernModus != true || !m_lernPaarGezeigt)
        return;
    if (m_tabelle.PaarAnzahl() < 1 || m_fenster.Text1.Text.isEmpty())
        return;
    if (m_aktuellerIndex < 1 || m_aktuellerIndex > m_tabelle.PaarAnzahl())
        return;
    m_tabelle.PaarEntfernen(m_aktuellerIndex);
    m_lernPaarGezeigt = false;
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_tabelle.PaarAnzahl());
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
}

// --- Drawing pairs ---------------------------------------------------------------

void Trainer::Ziehen()
{
    const int anzahl = m_tabelle.PaarAnzahl();
    int zeile = 0;
    do {
        const float r = m_zufall.Naechste();
        // Exact in double: r has 24 significant bits, the count at most 14.
        zeile = static_cast<int>(std::floor(static_cast<double>(r) * anzahl)) + 1;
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
    m_lernModus = false;
    m_fenster.EingabeFrame.Visible = false;
    m_fenster.Text2.Enabled = true;
    m_fenster.Text2.Text.clear();
    m_fenster.WertungsFrame.Visible = true;
    Ziehen();
    m_fenster.Text1.Text = m_tabelle.Zelle(sprache1Gegeben() ? 0 : 1, m_aktuellerIndex);
    m_vorigerIndex = m_aktuellerIndex;
}

void Trainer::Automatik_Click()
{
    if (m_tabelle.PaarAnzahl() <= 1) {
        m_meldungen.Hinweis(u"Es sind leider nicht genug oder keine Vokabeln vorhanden!"_s);
        return;
    }
    m_lernModus = true;
    m_fenster.WertungsFrame.Visible = false;
    m_fenster.EingabeFrame.Visible = false;
    m_fenster.Text2.Enabled = true;
    Ziehen();
    const int gegeben = sprache1Gegeben() ? 0 : 1;
    m_fenster.Text1.Text = m_tabelle.Zelle(gegeben, m_aktuellerIndex);
    m_fenster.Text2.Text = m_tabelle.Zelle(1 - gegeben, m_aktuellerIndex);
    m_vorigerIndex = m_aktuellerIndex;
    m_lernPaarGezeigt = true;
}

// --- Direction -------------------------------------------------------------------

void Trainer::Option1_Click()
{
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
}

void Trainer::Option2_Click()
{
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
}

// --- Evaluation ------------------------------------------------------------------

void Trainer::Text2_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode == TasteEnter)
        Auswertung();
}

void Trainer::Prüfen_Click()
{
    if (m_fenster.Text2.Text.isEmpty()) {
        m_meldungen.Hinweis(u"Bitte geben Sie eine Lösung ein!"_s);
        return;
    }
    Auswertung();
}

void Trainer::Auswertung()
{
    auto &f = m_fenster;
    const int antwortSpalte = sprache1Gegeben() ? 1 : 0;
    const bool korrekt = f.Text2.Text == m_tabelle.Zelle(antwortSpalte, m_aktuellerIndex);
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
}

void Trainer::Command1_Click()
{
    auto &f = m_fenster;
    f.Prüfen.Visible = false;
    f.Text2.Enabled = false;
    if (m_tabelle.Zelle(0, m_aktuellerIndex) == f.Text1.Text)
        f.Text2.Text = m_tabelle.Zelle(1, m_aktuellerIndex);
    if (m_tabelle.Zelle(1, m_aktuellerIndex) == f.Text1.Text)
        f.Text2.Text = m_tabelle.Zelle(0, m_aktuellerIndex);
}
