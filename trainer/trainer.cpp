#include "trainer/trainer.h"

#include "dokument/fehlermeldung.h"
#include "lernstand/faelligziehung.h"
#include "trainer/fensterdienst.h"
#include "trainer/meldungsdienst.h"
#include "uebung/auswahl.h"
#include "uebung/zufallsquelle.h"

#include "vocab/dateizugriff.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int HilfeIndex = 3;
const QString ErstDateiWaehlen = u"Bitte erst Datei auswählen!"_s;
const QString BeideFelder = u"Bitte erst beide Textfelder ausfüllen!"_s;
const QString Voll = u"Es können keine weiteren Daten eingegeben werden! Erstellen Sie für weitere "
                     u"Eingaben eine neue Datei."_s;
const QString Ungespeichert = u"Die Änderungen an den Vokabeln sind noch nicht gespeichert. "_s;
// Why the mode of repeating mistakes ends: each was answered right, or the last was
// deleted or edited away.
const QString AlleWiederholt = u"Alle Fehler sind wiederholt."_s;
const QString KeineFehlerMehr = u"Es gibt keine Fehler mehr zum Wiederholen."_s;

} // namespace

Trainer::Trainer(const QString &ordner, Meldungsdienst &meldungen, Zufallsquelle &zufall,
                 Fensterdienst *fenster, const QLocale &locale)
    : m_meldungen(meldungen), m_dienst(fenster), m_zufall(zufall),
      m_ordner(QDir(ordner).absolutePath()), m_zahlen(locale), m_uebung(m_dokument, zufall)
{
    // The picture follows the core.
    QObject::connect(&m_uebung, &Uebung::punkteGeaendert, &m_uebung, [this] { PunkteZeigen(); });
    QObject::connect(&m_uebung, &Uebung::richtungGeaendert, &m_uebung, [this] {
        RichtungZeigen();
        FaelligEintragZeigen();
    });
    QObject::connect(&m_uebung, &Uebung::regelnGeaendert, &m_uebung, [this] { RegelnZeigen(); });
    QObject::connect(&m_uebung, &Uebung::fehlerGeaendert, &m_uebung,
                     [this] { FehlerEintragZeigen(); });
    QObject::connect(&m_uebung, &Uebung::modusGeaendert, &m_uebung, [this] {
        FehlerEintragZeigen();
        FaelligEintragZeigen();
    });
    for (const auto signal : {&Vokabeldokument::paareEingefuegt, &Vokabeldokument::paareEntfernt})
        QObject::connect(&m_dokument, signal, &m_dokument, [this] {
            AnzahlZeigen();
            FehlerEintragZeigen();
        });
    QObject::connect(&m_dokument, &Vokabeldokument::zurueckgesetzt, &m_dokument, [this] {
        FehlerEintragZeigen();
        TitelZeigen();
    });
    QObject::connect(&m_dokument, &Vokabeldokument::ungespeichertGeaendert, &m_dokument,
                     [this] { TitelZeigen(); });
    QObject::connect(&m_dokument, &Vokabeldokument::verlaufGeaendert, &m_dokument,
                     [this] { VerlaufZeigen(); });
    // A pair on screen in the quiz or in learning that is edited or removed, from the
    // word list or by undoing, leaves the screen, so that no changed or missing pair is
    // ever scored.
    QObject::connect(&m_dokument, &Vokabeldokument::zelleGeaendert, &m_dokument, [this](int zeile) {
        if (m_uebung.GezeigtesPaar().Gueltig() && m_dokument.Id(zeile) == m_uebung.GezeigtesPaar())
            GezeigtesPaarSchliessen();
    });
    QObject::connect(&m_dokument, &Vokabeldokument::paareWerdenEntfernt, &m_dokument,
                     [this](int erste, int letzte) {
                         const int gezeigt = m_dokument.Zeile(m_uebung.GezeigtesPaar());
                         if (gezeigt >= erste && gezeigt <= letzte)
                             GezeigtesPaarSchliessen();
                     });
    m_fenster.File1.Path = m_ordner;
    m_fenster.File1.Refresh();
    FehlerEintragZeigen();
    OptionenZeigen();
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
        m_dienst->HilfeAnzeigen(m_fenster.CommonDialog1.HelpFile);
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
    m_uebung.PunkteZuruecksetzen();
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
    m_dateiTafel = false;
    m_namenTafel = true;
    TafelnZeigen();
    m_fenster.EingabeFrame.Visible = false;
    m_fenster.WertungsFrame.Visible = false;
    m_dokument.Leeren();
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    // A new vocabulary's count shows without the sign's place a loaded count has.
    m_fenster.Anzahl.Caption = u"0"_s;
    m_uebung.NeuBegonnen();
    m_fenster.Fokus = Steuerelement::Sprachenname1;
}

void Trainer::OK2_Click()
{
    m_dokument.Benennen(m_fenster.Sprachenname1.Text, m_fenster.Sprachenname2.Text);
    SprachenZeigen();
    m_namenTafel = false;
    m_dateiTafel = false;
    TafelnZeigen();
    if (m_uebung.AktuelleAnsicht() == Ansicht::Lernpaar)
        m_uebung.PaarVerlassen();
    m_fenster.Fokus = Steuerelement::Neu;
}

void Trainer::Abbruch2_Click()
{
    m_namenTafel = false;
    m_dateiTafel = false;
    TafelnZeigen();
    m_fenster.Fokus = Steuerelement::Neu;
}

void Trainer::Laden_Click()
{
    // The panel empties the boxes: a pair typed and not taken is asked for first.
    if (PaarGetippt() &&
        m_meldungen.FrageJaNein(Ungespeichert + u"Möchten Sie trotzdem eine andere Datei laden?"_s,
                                u"Quelvarn"_s) == Meldungsdienst::Antwort::Nein)
        return;
    m_fenster.File1.Path = m_ordner;
    m_fenster.File1.Refresh();
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    PaarVerlassen();
    m_speicherModus = 0;
    m_uebung.PunkteZuruecksetzen();
    m_dateiTafel = true;
    TafelnZeigen();
    m_fenster.NamenFrame.Visible = false;
    m_fenster.Fokus = Steuerelement::File1;
}

void Trainer::Speichern_Click()
{
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    PaarVerlassen();
    m_speicherModus = 1;
    m_dateiTafel = true;
    TafelnZeigen();
    m_fenster.NamenFrame.Visible = true;
    // The file in hand is saved back where it came from: the panel shows its folder with
    // its name in the box.
    const QFileInfo inDerHand(m_dokument.Pfad());
    m_fenster.File1.Path = m_dokument.Pfad().isEmpty() ? m_ordner : inDerHand.absolutePath();
    if (!m_dokument.Pfad().isEmpty()) {
        m_dateiname = inDerHand.fileName();
        m_fenster.Name1.Text = m_dateiname;
    }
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

QString Trainer::Pfad(const QString &name) const
{
    return name.isEmpty() ? name : QDir(m_fenster.File1.Path).filePath(name);
}

QString Trainer::DateiInDerHand() const
{
    // A file that would not save back as it was read (lines ended by LF alone, a word
    // past the last pair) is not the file in hand: saving over it asks first.
    return m_dokument.ZurueckGleich() ? m_dokument.Pfad() : QString();
}

QString Trainer::Startordner() const
{
    return m_dokument.Pfad().isEmpty() ? m_ordner : m_dokument.Pfad();
}

bool Trainer::PaarGetippt() const
{
    return m_uebung.AktuelleAnsicht() == Ansicht::Eingabe &&
           (!m_fenster.Text1.Text.isEmpty() || !m_fenster.Text2.Text.isEmpty());
}

void Trainer::TitelZeigen()
{
    // Before any file, and after "Neu", the program's own caption alone.
    static const QString eigener = Fenster().Caption;
    const QString &pfad = m_dokument.Pfad();
    m_fenster.Form1.Caption =
        pfad.isEmpty() ? eigener : u"Quelvarn V 1.0 – %1[*]"_s.arg(QFileInfo(pfad).fileName());
    m_fenster.Form1.Modified = m_dokument.Geaendert();
}

void Trainer::Abruch_Click()
{
    m_dateiTafel = false;
    TafelnZeigen();
    m_fenster.Fokus = OeffnerDesDateifelds();
}

void Trainer::DatenLaden()
{
    if (!AenderungenAufgeben(u"Möchten Sie trotzdem eine andere Datei laden?"_s))
        return;
    m_fenster.File1.Refresh();
    m_dateiTafel = false;
    TafelnZeigen();
    m_fenster.Fokus = OeffnerDesDateifelds();

    // The count follows the records read; a failed load keeps the vocabulary in hand, and
    // its count.
    const Ladebericht bericht = m_dokument.Laden(Pfad(m_dateiname), [this](int datensaetze) {
        m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(datensaetze - 1);
    });
    AnzahlZeigen();
    if (!bericht.ok()) {
        m_meldungen.Hinweis(Lademeldung(bericht, m_dateiname, m_fenster.File1.Path));
        return;
    }
    PaarVerlassen();
    SprachenZeigen();
    // The count beside the languages is no news to a screen reader: it is said.
    const int paare = m_dokument.PaarAnzahl();
    m_fenster.Ansage =
        u"%1 geladen: %2 – %3."_s.arg(paare == 1 ? u"1 Wortpaar"_s : u"%1 Wortpaare"_s.arg(paare),
                                      m_dokument.Sprache(0), m_dokument.Sprache(1));
}

void Trainer::DatenSpeichern()
{
    m_dateiTafel = true;
    TafelnZeigen();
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
    const Speicherbericht bericht = m_dokument.Speichern(Pfad(m_dateiname));
    if (!bericht.ok()) {
        m_meldungen.Hinweis(
            Speichermeldung(bericht, m_dateiname, m_dokument.Tabelle(), m_fenster.File1.Path));
        return;
    }
    m_fenster.File1.Refresh();
    TitelZeigen();
}

bool Trainer::ErsetzenBestaetigt()
{
    const QFileInfo ziel(Pfad(m_dateiname));
    if (!ziel.isFile())
        return true;
    // Another trainer's file may hold lessons, grades or more columns that are not read:
    // it is asked for even when it is the file just loaded.
    const Formatbeschreibung &format = Formatbeschreibung::NachName(m_dateiname);
    if (format.eigenes && ziel.canonicalFilePath() == DateiInDerHand())
        return true;
    const QString verlust = format.eigenes ? QString() : format.verlustBeimErsetzen + u' ';
    return m_meldungen.FrageJaNein(
               u"Die Datei „%1“ ist schon vorhanden. %2Möchten Sie sie ersetzen?"_s.arg(
                   ziel.fileName(), verlust),
               u"Quelvarn"_s) == Meldungsdienst::Antwort::Ja;
}

// --- Entering and deleting pairs -----------------------------------------------

void Trainer::Eingeben_Click()
{
    if (!m_dokument.HatSprachen()) {
        m_meldungen.Hinweis(u"Bitte klicken Sie erst auf \"Neu\" und geben Sie die Namen der "
                            u"Sprachen ein."_s);
        return;
    }
    // After "Auflösen" the translation box opens again.
    m_uebung.Eingeben();
    FeldSchliessen();
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    AntwortfeldZeigen();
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
    if (m_dokument.PaarAnzahl() >= VokabelTabelle::MaxPaare) {
        m_meldungen.Hinweis(Voll);
        return;
    }
    const bool sprache1 = m_uebung.GegebeneSpalte() == 0;
    const QString &spalte0 = sprache1 ? gegeben : uebersetzung;
    const QString &spalte1 = sprache1 ? uebersetzung : gegeben;
    if (!PaarPasst(0, spalte0, spalte1))
        return;
    m_dokument.PaarAnfuegen(spalte0, spalte1);
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
}

void Trainer::Abbruch_Click()
{
    m_fenster.EingabeFrame.Visible = false;
    m_uebung.EingabeBeenden();
    m_fenster.Fokus = Steuerelement::Eingeben;
}

void Trainer::Löschen_Click()
{
    if (!LoeschenMoeglich())
        return;
    m_dokument.PaareEntfernen({m_dokument.Zeile(m_uebung.Aktuell())});
    m_uebung.PaarVerlassen();
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    FehlerModusPruefen(KeineFehlerMehr);
}

// --- The word list ---------------------------------------------------------------

void Trainer::GezeigtesPaarSchliessen()
{
    auto &f = m_fenster;
    f.Text1.Text.clear();
    f.Text2.Text.clear();
    FeldSchliessen();
    if (m_uebung.IstAbfrage()) {
        // The score panel closes as the input panel's "Abbruch" closes that.
        f.WertungsFrame.Visible = false;
        f.Prüfen.Visible = false;
    }
    m_uebung.PaarSchliessen();
    AntwortfeldZeigen();
}

bool Trainer::ZelleAendern(int zeile, int spalte, const QString &text)
{
    EingabenLesen();
    if (!ListeBearbeitbar() || zeile < 1 || zeile > m_dokument.PaarAnzahl() || spalte < 0 ||
        spalte > 1)
        return false;
    if (text.isEmpty()) {
        m_meldungen.Hinweis(BeideFelder);
        return false;
    }
    const QString andere = m_dokument.Tabelle().Zelle(1 - spalte, zeile);
    if (text == m_dokument.Tabelle().Zelle(spalte, zeile))
        return true;
    if (!PaarPasst(zeile, spalte == 0 ? text : andere, spalte == 0 ? andere : text))
        return false;
    m_dokument.ZelleSetzen(zeile, spalte, text);
    FehlerModusPruefen(KeineFehlerMehr);
    Gezeigt();
    return true;
}

bool Trainer::PaareEntfernen(QList<int> zeilen)
{
    EingabenLesen();
    if (!ListeBearbeitbar())
        return false;
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    zeilen.removeIf([this](int z) { return z < 1 || z > m_dokument.PaarAnzahl(); });
    if (zeilen.isEmpty())
        return false;
    if (zeilen.size() > 1 &&
        m_meldungen.FrageJaNein(
            u"Möchten Sie die %1 ausgewählten Wortpaare löschen?"_s.arg(zeilen.size()),
            u"Quelvarn"_s) == Meldungsdienst::Antwort::Nein)
        return false;
    m_dokument.PaareEntfernen(zeilen);
    FehlerModusPruefen(KeineFehlerMehr);
    Gezeigt();
    return true;
}

PaarId Trainer::PaarAnfuegen()
{
    EingabenLesen();
    if (!ListeBearbeitbar())
        return {};
    if (m_dokument.PaarAnzahl() >= VokabelTabelle::MaxPaare) {
        m_meldungen.Hinweis(Voll);
        return {};
    }
    const PaarId id = m_dokument.PaarAnfuegen(QString(), QString());
    Gezeigt();
    return id;
}

void Trainer::EingabenLesen()
{
    if (m_dienst)
        m_dienst->EingabenLesen();
}

void Trainer::Rueckgaengig_Click()
{
    // The step is named only in the menu, which is closed by now: it is said.
    const QString schritt = m_dokument.RueckgaengigText();
    if (!m_dokument.KannRueckgaengig())
        return;
    m_dokument.Rueckgaengig();
    // Undoing the names of a new vocabulary brings its pairs back: the count shows them.
    AnzahlZeigen();
    m_fenster.Ansage = u"Rückgängig: %1."_s.arg(schritt);
    FehlerModusPruefen(KeineFehlerMehr);
}

void Trainer::Wiederherstellen_Click()
{
    const QString schritt = m_dokument.WiederherstellenText();
    if (!m_dokument.KannWiederherstellen())
        return;
    m_dokument.Wiederherstellen();
    AnzahlZeigen();
    m_fenster.Ansage = u"Wiederhergestellt: %1."_s.arg(schritt);
    FehlerModusPruefen(KeineFehlerMehr);
}

void Trainer::Gezeigt()
{
    if (m_dienst)
        m_dienst->ModellZeigen();
}

// --- Drawing pairs ---------------------------------------------------------------

void Trainer::Abfragen_Click()
{
    const Uebung::Abfrageergebnis ergebnis = m_uebung.Abfragen();
    if (ergebnis == Uebung::Abfrageergebnis::KeinePaare) {
        m_meldungen.Hinweis(u"Es sind leider noch keine Vokabeln vorhanden!"_s);
        return;
    }
    // The due mode with nothing left to ask today says when there will be.
    if (ergebnis == Uebung::Abfrageergebnis::NichtsFaellig) {
        m_meldungen.Hinweis(NichtsFaellig());
        return;
    }
    auto &f = m_fenster;
    const Abfrageart art = m_uebung.Frageart();
    FeldSchliessen();
    // Only the typed answer is checked with "Prüfen".
    f.Prüfen.Visible = art == Abfrageart::Eintippen;
    f.EingabeFrame.Visible = false;
    AntwortfeldZeigen();
    f.Text2.Text.clear();
    f.WertungsFrame.Visible = true;
    if (ergebnis == Uebung::Abfrageergebnis::DurchgangBeendet) {
        DurchgangAbschliessen();
        return;
    }
    f.Text1.Text = m_uebung.GegebenesWort();
    f.Fokus = Steuerelement::Text2;
    if (art == Abfrageart::Karteikarten)
        f.Feld.art = Uebungsfeld::Art::Karte;
    else if (art == Abfrageart::Auswahlfragen)
        AuswahlZeigen();
    f.Ansage = Frage();
    if (f.Feld.art != Uebungsfeld::Art::Keines) {
        f.Fokus.reset();
        f.Feld.fokus = true;
    }
    const Durchgang &durchgang = m_uebung.AktuellerDurchgang();
    if (durchgang.Laeuft())
        f.Ansage =
            u"Frage %1 von %2. "_s.arg(durchgang.Gefragt()).arg(durchgang.Gesamt()) + f.Ansage;
    WertungsTitelZeigen();
}

QString Trainer::Frage() const
{
    const Fensterzustand &f = m_fenster;
    if (f.Text1.Text.isEmpty())
        return {};
    QString frage = u"Gegeben: "_s + f.Text1.Text;
    if (f.Feld.art == Uebungsfeld::Art::Karte && !f.Feld.gewendet) {
        frage += u". Leertaste dreht die Karte um."_s;
    } else if (f.Feld.art == Uebungsfeld::Art::Auswahl && !f.Feld.entschieden) {
        QStringList antworten;
        for (qsizetype i = 0; i < f.Feld.woerter.size(); ++i)
            antworten << u"%1: %2"_s.arg(i + 1).arg(f.Feld.woerter.at(i));
        frage += u". "_s + antworten.join(u", "_s) + u'.';
    }
    return frage;
}

void Trainer::AuswahlZeigen()
{
    Uebungsfeld &feld = m_fenster.Feld;
    feld.art = Uebungsfeld::Art::Auswahl;
    feld.woerter = m_uebung.Antworten().woerter;
    feld.richtig = m_uebung.Antworten().richtig;
    feld.gewaehlt = m_uebung.Gewaehlt();
    feld.entschieden = m_uebung.Entschieden();
}

void Trainer::Automatik_Click()
{
    if (m_dokument.FragbareAnzahl() <= 1) {
        m_meldungen.Hinweis(u"Es sind leider nicht genug oder keine Vokabeln vorhanden!"_s);
        return;
    }
    m_fenster.WertungsFrame.Visible = false;
    m_fenster.EingabeFrame.Visible = false;
    FeldSchliessen();
    m_uebung.Lernen();
    AntwortfeldZeigen();
    m_fenster.Text1.Text = m_uebung.GegebenesWort();
    m_fenster.Text2.Text = m_uebung.Loesung();
    m_fenster.Fokus = Steuerelement::Text2;
    m_fenster.Ansage = u"Gegeben: "_s + m_fenster.Text1.Text;
}

// --- Direction -------------------------------------------------------------------

void Trainer::Option1_Click()
{
    RichtungWechseln(Richtung::Sprache1Gegeben);
}

void Trainer::Option2_Click()
{
    RichtungWechseln(Richtung::Sprache2Gegeben);
}

void Trainer::RichtungWechseln(Richtung richtung)
{
    m_uebung.RichtungSetzen(richtung);
    // The option buttons are one group: the model shows the one chosen, also when it was
    // chosen already.
    RichtungZeigen();
    m_fenster.Text1.Text.clear();
    m_fenster.Text2.Text.clear();
    FeldSchliessen();
    PaarVerlassen();
}

// --- Evaluation ------------------------------------------------------------------

void Trainer::Text1_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode == TasteEnter && m_uebung.AktuelleAnsicht() == Ansicht::Eingabe)
        m_fenster.Fokus = Steuerelement::Text2;
}

void Trainer::Text2_KeyDown(int KeyCode, int /*Shift*/)
{
    // A closed box takes no keys.
    if (KeyCode != TasteEnter || m_uebung.AntwortfeldGeschlossen())
        return;
    // Enter does the next step of the work at hand, so that it never scores an answer
    // nobody gave: it stores the typed pair, shows the next pair to learn, checks the
    // answer to the question on screen, or asks the next question.
    switch (m_uebung.AktuelleAnsicht()) {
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
    case Ansicht::Karte:   // a flashcard covers the answer box
    case Ansicht::KarteGewendet:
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
    const bool abfrage = m_uebung.IstAbfrage();
    const bool korrekt = m_uebung.Pruefen(f.Text2.Text);
    f.Prüfen.Visible = false;
    if (!korrekt && abfrage && m_uebung.Optionen().loesungZeigen) {
        // The correction at once: the answer above the solution, marked, and Enter asks
        // the next pair. The pair is a mistake as after any wrong answer.
        const QString loesung = m_uebung.Loesung();
        f.Feld.art = Uebungsfeld::Art::Korrektur;
        f.Feld.korrektur = Korrektur::Berechnen(f.Text2.Text, loesung, m_uebung.Regeln());
        f.Feld.fokus = true;
        m_uebung.Aufloesen(false);
        AntwortfeldZeigen();
        // The verdict, the learner's answer, the solution and where they differ, once.
        const QString anders = f.Feld.korrektur.Unterschiede();
        f.Ansage = u"Falsch. Ihre Antwort: %1. Richtig: %2."_s.arg(f.Text2.Text, loesung);
        if (!anders.isEmpty())
            f.Ansage += u" Anders: %1."_s.arg(anders);
        FehlerModusPruefen(AlleWiederholt);
        return;
    }
    if (korrekt) {
        f.Text1.Text.clear();
        f.Text2.Text.clear();
    }
    // The score makes each verdict differ from the last, so that a repeated "Falsch"
    // is heard again. The answer itself is not said: it shows only after "Auflösen".
    f.Fokus = Steuerelement::Text2;
    f.Ansage = u"%1! %2 richtig, %3 falsch."_s.arg(korrekt ? u"Richtig"_s : u"Falsch"_s,
                                                   m_zahlen.AlsText(m_uebung.Richtig()),
                                                   m_zahlen.AlsText(m_uebung.Falsch()));
    if (m_uebung.FehlerModus())
        f.Ansage += u" Noch %1 Fehler."_s.arg(qsizetype(m_uebung.Fehler().size()));
    FehlerModusPruefen(AlleWiederholt);
}

void Trainer::Command1_Click()
{
    auto &f = m_fenster;
    // A flashcard is turned; the answers to choose from show the right one.
    if (m_uebung.AktuelleAnsicht() == Ansicht::Karte) {
        KarteWenden_Click();
        return;
    }
    if (f.Feld.art == Uebungsfeld::Art::Auswahl) {
        if (m_uebung.AktuelleAnsicht() != Ansicht::Frage)
            return;
        f.Prüfen.Visible = false;
        m_uebung.Aufloesen(true);
        AuswahlZeigen();
        f.Feld.fokus = true;
        f.Ansage =
            u"Lösung: %1: %2"_s.arg(f.Feld.richtig + 1).arg(f.Feld.woerter.value(f.Feld.richtig));
        return;
    }
    f.Prüfen.Visible = false;
    // The solution of the given word the box shows; none for a word edited by hand.
    const bool geloest = m_dokument.Zeile(m_uebung.Aktuell()) > 0 && GegebenesWortGezeigt();
    if (geloest)
        f.Text2.Text = m_uebung.Loesung();
    m_uebung.Aufloesen(geloest);
    AntwortfeldZeigen();
    // The answer box is closed now; the next step is the next question. Only an answer
    // the reveal put there is said, never what the user typed.
    f.Fokus = Steuerelement::Abfragen;
    if (geloest && !f.Text1.Text.isEmpty())
        f.Ansage = u"Lösung: "_s + f.Text2.Text;
}

void Trainer::AntwortfeldZeigen()
{
    m_fenster.Text2.Enabled = !m_uebung.AntwortfeldGeschlossen();
}

// --- Repeating mistakes and the rules of the comparison -----------------------------

void Trainer::FehlerWiederholen_Click()
{
    if (!m_uebung.FehlerModus() && m_uebung.Fehler().empty()) {
        m_meldungen.Hinweis(u"Es gibt noch keine Fehler zum Wiederholen."_s);
        return;
    }
    m_uebung.FehlerModusWaehlen(!m_uebung.FehlerModus());
    WertungsTitelZeigen();
    // Off is said as on is: a menu entry's check mark is not heard once the menu closes.
    m_fenster.Ansage =
        m_uebung.FehlerModus()
            ? u"Fehler wiederholen: %1 Wortpaare."_s.arg(qsizetype(m_uebung.Fehler().size()))
            : u"Fehler wiederholen aus."_s;
}

void Trainer::LernplanSetzen(Lernplan *plan)
{
    m_lernplan = plan;
    FaelligZiehungErneuern();
    if (m_lernplan) {
        QObject::connect(m_lernplan, &Lernplan::standGeaendert, &m_uebung,
                         [this] { FaelligEintragZeigen(); });
        QObject::connect(m_lernplan, &Lernplan::gelesen, &m_uebung, [this] {
            m_fenster.Lernhinweis.clear();
            FaelligEintragZeigen();
        });
        QObject::connect(m_lernplan, &Lernplan::bewertet, &m_uebung, [this](PaarId id, Richtung r) {
            const Lernstand stand = m_lernplan->Stand(id, r);
            const auto [tage, minuten] = Abstand(stand);
            m_fenster.Lernhinweis = u"„%1“ kommt %2 wieder."_s.arg(
                m_dokument.Wort(id, GegebeneSpalte(r)),
                Zahlformat::Wiederkehr(tage, minuten, m_lernplan->Plan().Lerntag(stand.faellig)));
        });
    }
    FaelligEintragZeigen();
}

void Trainer::NeueProTagSetzen(int anzahl)
{
    m_neueProTag = std::max(0, anzahl);
    FaelligZiehungErneuern();
    FaelligEintragZeigen();
}

void Trainer::FaelligZiehungErneuern()
{
    m_uebung.FaelligZiehungSetzen(
        m_lernplan ? std::make_unique<FaelligZiehung>(*m_lernplan, m_neueProTag) : nullptr);
}

void Trainer::FaelligePaare_Click()
{
    if (!m_lernplan)
        return;
    // The due pairs and the mistakes are two ways of choosing what to ask: one at a time.
    m_uebung.FaelligModusWaehlen(!m_uebung.FaelligModus());
    WertungsTitelZeigen();
    m_fenster.Ansage = m_uebung.FaelligModus()
                           ? u"Fällige Paare: %1."_s.arg(m_uebung.FaelligAnzahl())
                           : u"Fällige Paare aus."_s;
}

void Trainer::FaelligEintragZeigen()
{
    Menuepunkt &punkt = m_fenster.FaelligePaare;
    punkt.Enabled = m_lernplan != nullptr;
    punkt.Checked = m_uebung.FaelligModus();
    punkt.Caption = u"Fäll&ige Paare"_s;
    if (m_lernplan && m_dokument.HatSprachen())
        punkt.Caption += u" (%1)"_s.arg(m_uebung.FaelligAnzahl());
}

QString Trainer::NichtsFaellig() const
{
    const Richtung r = m_uebung.AktuelleRichtung();
    const Planer planer = m_lernplan->Plan();
    const QDateTime naechster = m_lernplan->NaechsterTermin(r);
    QString text;
    const QDateTime jetzt = m_lernplan->Jetzt();
    if (naechster.isValid() && (planer.Lerntag(naechster) == planer.Lerntag(jetzt) ||
                                Planer::Datum(naechster) == Planer::Datum(jetzt))) {
        // A step that ends later today, or a learning day that begins before the night
        // is over: said by the clock.
        text = u"Gerade ist nichts fällig. Das nächste Wortpaar ist um %1 Uhr fällig."_s.arg(
            naechster.toLocalTime().time().toString(u"HH:mm"_s));
    } else {
        text = u"Heute ist nichts mehr fällig."_s;
        if (naechster.isValid())
            text += u" Das nächste Wortpaar ist am %1 fällig."_s.arg(
                Zahlformat::DeutschesDatum(planer.Lerntag(naechster)));
    }
    // New pairs wait for the next learning day: say so, and where the limit is set.
    if (const qsizetype warten = m_lernplan->Neu(r).size(); warten > 0)
        text += (warten == 1 ? u" 1 neues Wortpaar wartet: "_s
                             : u" %1 neue Wortpaare warten: "_s.arg(warten)) +
                u"Für heute sind %1 neue Paare erreicht (einstellbar unter „Lernplan…“)."_s.arg(
                    m_neueProTag);
    return text;
}

void Trainer::FehlerModusPruefen(const QString &meldung)
{
    if (!m_uebung.FehlerModus() || !m_uebung.Fehler().empty())
        return;
    // The entry first: the window shows the model before a message box.
    m_uebung.FehlerModusSetzen(false);
    m_meldungen.Hinweis(meldung);
}

void Trainer::FehlerEintragZeigen()
{
    auto &e = m_fenster.FehlerWiederholen;
    const auto anzahl = qsizetype(m_uebung.Fehler().size());
    static const QString titel = Fensterzustand().FehlerWiederholen.Caption;
    e.Caption = titel;
    if (anzahl > 0)
        e.Caption += u" (%1)"_s.arg(anzahl);
    e.Checked = m_uebung.FehlerModus();
    e.Enabled = m_dokument.PaarAnzahl() > 0;
    WertungsTitelZeigen();
}

void Trainer::WertungsTitelZeigen()
{
    // The score panel says while only mistakes are asked, and which question of a round
    // is on screen.
    QStringList teile;
    if (m_uebung.FehlerModus())
        teile << u"Fehler wiederholen – noch %1"_s.arg(qsizetype(m_uebung.Fehler().size()));
    if (m_uebung.FaelligModus())
        teile << u"Fällige Paare"_s;
    const Durchgang &durchgang = m_uebung.AktuellerDurchgang();
    if (durchgang.Laeuft() && durchgang.Gefragt() > 0)
        teile << u"Frage %1 von %2"_s.arg(durchgang.Gefragt()).arg(durchgang.Gesamt());
    m_fenster.WertungsFrame.Titel = teile.join(u" – "_s);
}

void Trainer::Schreibung_Click()
{
    const Vergleichsregeln &r = m_uebung.Regeln();
    VergleichSetzen(!r.schreibung, r.leerzeichen);
}

void Trainer::Leerzeichen_Click()
{
    const Vergleichsregeln &r = m_uebung.Regeln();
    VergleichSetzen(r.schreibung, !r.leerzeichen);
}

void Trainer::VergleichSetzen(bool schreibung, bool leerzeichen)
{
    m_uebung.RegelnSetzen({schreibung, leerzeichen});
    // A checkable entry checks itself when chosen: the model says again what holds.
    RegelnZeigen();
}

// --- The picture of the core -----------------------------------------------------

void Trainer::PunkteZeigen()
{
    auto &f = m_fenster;
    f.Richtig.Caption = m_zahlen.AlsText(m_uebung.Richtig());
    f.Falsch.Caption = m_zahlen.AlsText(m_uebung.Falsch());
    f.Prozent.Caption = m_zahlen.AlsText(m_uebung.Prozent());
}

void Trainer::RichtungZeigen()
{
    m_fenster.RichtungWaehlen(m_uebung.AktuelleRichtung() == Richtung::Sprache1Gegeben);
}

void Trainer::RegelnZeigen()
{
    auto &f = m_fenster;
    const Vergleichsregeln &r = m_uebung.Regeln();
    f.Schreibung.Checked = r.schreibung;
    f.Leerzeichen.Checked = r.leerzeichen;
    // The score panel says when a verdict is more forgiving than the exact comparison.
    QStringList nachsicht;
    if (!r.schreibung)
        nachsicht << u"Groß- und Kleinschreibung zählt nicht"_s;
    if (!r.leerzeichen)
        nachsicht << u"Leerzeichen am Rand und doppelte Leerzeichen zählen nicht"_s;
    f.WertungsFrame.ToolTip = nachsicht.isEmpty()
                                  ? QString()
                                  : u"Nachsichtige Prüfung: "_s + nachsicht.join(u"; "_s) + u'.';
}

void Trainer::TafelnZeigen()
{
    m_fenster.HauptFrame.Visible = !m_dateiTafel;
    m_fenster.LadeFrame.Visible = m_dateiTafel;
    m_fenster.Sprachenframe.Visible = m_namenTafel;
}

void Trainer::VerlaufZeigen()
{
    // "&" in a word is no mnemonic.
    const auto eintrag = [](Menuepunkt &e, const QString &titel, bool kann, const QString &text) {
        e.Caption = text.isEmpty() ? titel : titel + u": "_s + QString(text).replace(u'&', u"&&"_s);
        e.Enabled = kann;
    };
    static const Fensterzustand anfang;
    eintrag(m_fenster.Rueckgaengig, anfang.Rueckgaengig.Caption, m_dokument.KannRueckgaengig(),
            m_dokument.RueckgaengigText());
    eintrag(m_fenster.Wiederherstellen, anfang.Wiederherstellen.Caption,
            m_dokument.KannWiederherstellen(), m_dokument.WiederherstellenText());
}

void Trainer::SprachenZeigen()
{
    m_fenster.Sprachnamen = {m_dokument.Sprache(0), m_dokument.Sprache(1)};
    m_fenster.Sprache1.Caption = m_fenster.Sprachnamen[0];
    m_fenster.Sprache2.Caption = m_fenster.Sprachnamen[1];
}

void Trainer::AnzahlZeigen()
{
    m_fenster.Anzahl.Caption = Zahlformat::AlsTextMitVorzeichenstelle(m_dokument.PaarAnzahl());
}

Steuerelement Trainer::OeffnerDesDateifelds() const
{
    return m_speicherModus == 1 ? Steuerelement::Speichern : Steuerelement::Laden;
}

// --- State -----------------------------------------------------------------------

std::optional<bool> Trainer::LernModus() const
{
    if (m_uebung.AktuelleAnsicht() == Ansicht::Anfang)
        return std::nullopt;
    return m_uebung.IstLernen();
}

void Trainer::PaarVerlassen()
{
    // A question's panel goes with its pair: its answers could no longer be chosen.
    FeldSchliessen();
    m_uebung.PaarVerlassen();
}

bool Trainer::GegebenesWortGezeigt() const
{
    return m_fenster.Text1.Text == m_uebung.GegebenesWort();
}

bool Trainer::LoeschenMoeglich() const
{
    // Only a pair on screen: behind the file or names panel nobody has seen it.
    return m_uebung.AktuelleAnsicht() == Ansicht::Lernpaar && !TafelVerdeckt() &&
           !m_fenster.Text1.Text.isEmpty() && m_dokument.Zeile(m_uebung.Aktuell()) > 0;
}

bool Trainer::KlickWirkt(Steuerelement knopf) const
{
    switch (knopf) {
    case Steuerelement::Löschen:
        return LoeschenMoeglich();
    case Steuerelement::Command1:
        return m_uebung.AktuelleAnsicht() == Ansicht::Frage ||
               m_uebung.AktuelleAnsicht() == Ansicht::FalscheAntwort ||
               m_uebung.AktuelleAnsicht() == Ansicht::Karte;
    default:
        return true;
    }
}

// --- Unsaved changes -------------------------------------------------------------

void Trainer::Form_QueryUnload(bool &Cancel)
{
    Cancel = !AenderungenAufgeben(u"Möchten Sie Quelvarn trotzdem beenden?"_s);
}

bool Trainer::AenderungenAufgeben(const QString &frage)
{
    return (!m_dokument.Geaendert() && !PaarGetippt()) ||
           m_meldungen.FrageJaNein(Ungespeichert + frage, u"Quelvarn"_s) ==
               Meldungsdienst::Antwort::Ja;
}

bool Trainer::PaarPasst(int zeile, const QString &spalte0, const QString &spalte1)
{
    if (m_dokument.Passt(zeile, spalte0, spalte1))
        return true;
    m_meldungen.Hinweis(
        u"Mit diesem Wortpaar würde die Vokabeldatei größer als %1 MiB. "
        u"Das Wortpaar wurde nicht übernommen."_s.arg(GroessteDatei / (1024 * 1024)));
    return false;
}

// --- The quiz's other ways ---------------------------------------------------------

void Trainer::LoesungZeigen_Click()
{
    Abfrageoptionen o = m_uebung.Optionen();
    o.loesungZeigen = !o.loesungZeigen;
    OptionenSetzen(o);
    m_fenster.Ansage = o.loesungZeigen ? u"Lösung nach falscher Antwort zeigen: an."_s
                                       : u"Lösung nach falscher Antwort zeigen: aus."_s;
}

void Trainer::Durchgang_Click()
{
    Abfrageoptionen o = m_uebung.Optionen();
    o.durchgang = !o.durchgang;
    OptionenSetzen(o);
    m_fenster.Ansage = o.durchgang
                           ? u"Durchgang: jedes Wortpaar einmal, dann eine Zusammenfassung."_s
                           : u"Durchgang aus."_s;
}

void Trainer::Karteikarten_Click()
{
    Abfrageoptionen o = m_uebung.Optionen();
    o.art = o.art == Abfrageart::Karteikarten ? Abfrageart::Eintippen : Abfrageart::Karteikarten;
    OptionenSetzen(o);
    m_fenster.Ansage =
        o.art == Abfrageart::Karteikarten ? u"Karteikarten an."_s : u"Karteikarten aus."_s;
}

void Trainer::Auswahlfragen_Click()
{
    Abfrageoptionen o = m_uebung.Optionen();
    o.art = o.art == Abfrageart::Auswahlfragen ? Abfrageart::Eintippen : Abfrageart::Auswahlfragen;
    OptionenSetzen(o);
    m_fenster.Ansage =
        o.art == Abfrageart::Auswahlfragen ? u"Auswahlfragen an."_s : u"Auswahlfragen aus."_s;
}

void Trainer::OptionenSetzen(const Abfrageoptionen &optionen)
{
    const Abfrageoptionen alt = m_uebung.Optionen();
    // Another way of asking takes the question on screen away: it was asked another way.
    if (alt.art != optionen.art && m_uebung.IstAbfrage())
        GezeigtesPaarSchliessen();
    m_uebung.OptionenSetzen(optionen);
    WertungsTitelZeigen();
    OptionenZeigen();
}

void Trainer::OptionenZeigen()
{
    auto &f = m_fenster;
    const Abfrageoptionen &o = m_uebung.Optionen();
    f.LoesungZeigen.Checked = o.loesungZeigen;
    f.DurchgangModus.Checked = o.durchgang;
    f.Karteikarten.Checked = o.art == Abfrageart::Karteikarten;
    f.Auswahlfragen.Checked = o.art == Abfrageart::Auswahlfragen;
}

void Trainer::FeldSchliessen()
{
    m_fenster.Feld = Uebungsfeld();
}

void Trainer::DurchgangAbschliessen()
{
    auto &f = m_fenster;
    f.Zusammenfassung = m_uebung.DurchgangBeenden();
    f.Text1.Text.clear();
    f.Text2.Text.clear();
    f.Prüfen.Visible = false;
    WertungsTitelZeigen();
    const Durchgangsbericht &b = *f.Zusammenfassung;
    // A window of its own, not the design's score: German, whatever the system's locale.
    f.Ansage = u"Durchgang beendet: %1 richtig, %2 falsch, %3."_s.arg(
        m_zahlen.AlsText(b.richtig), m_zahlen.AlsText(b.falsch),
        Zahlformat::DeutscheProzent(b.Prozent() / 100));
    f.Fokus = Steuerelement::Abfragen;
}

QString Trainer::Punktestand() const
{
    return u"%1 richtig, %2 falsch."_s.arg(m_zahlen.AlsText(m_uebung.Richtig()),
                                           m_zahlen.AlsText(m_uebung.Falsch()));
}

void Trainer::NaechsteFrageNach(const QString &urteil)
{
    FehlerModusPruefen(AlleWiederholt);
    Abfragen_Click();
    m_fenster.Ansage = m_fenster.Ansage.isEmpty() ? urteil : urteil + u' ' + m_fenster.Ansage;
}

void Trainer::Weiter_Click()
{
    const Ansicht a = m_uebung.AktuelleAnsicht();
    if (a == Ansicht::Loesung || a == Ansicht::ZwischenFragen)
        Abfragen_Click();
}

void Trainer::KarteWenden_Click()
{
    auto &f = m_fenster;
    if (m_uebung.AktuelleAnsicht() != Ansicht::Karte)
        return;
    m_uebung.KarteWenden();
    f.Feld.art = Uebungsfeld::Art::Karte;
    f.Feld.gewendet = true;
    f.Feld.loesung = m_uebung.Loesung();
    f.Feld.fokus = true;
    AbstaendeZeigen();
    f.Ansage = u"Lösung: %1. Nochmal: 1. Schwer: 2. Gut: 3 oder Eingabetaste. Leicht: 4."_s.arg(
        f.Feld.loesung);
}

void Trainer::AbstaendeZeigen()
{
    auto &abstaende = m_fenster.Feld.abstaende;
    abstaende = {};
    if (!m_lernplan || !m_uebung.Aktuell().Gueltig())
        return;
    const auto vorschau = m_lernplan->Vorschau(m_uebung.Aktuell(), m_uebung.AktuelleRichtung());
    for (size_t i = 0; i < vorschau.size(); ++i) {
        const auto [tage, minuten] = Abstand(vorschau[i]);
        abstaende[i] = Zahlformat::Abstand(tage, minuten);
    }
}

std::pair<int, qint64> Trainer::Abstand(const Lernstand &stand) const
{
    const QDateTime jetzt = m_lernplan->Jetzt();
    if (stand.InSchritten())
        return {0, (jetzt.secsTo(stand.faellig) + 59) / 60};
    const Planer planer = m_lernplan->Plan();
    return {int(planer.Lerntag(jetzt).daysTo(planer.Lerntag(stand.faellig))), 0};
}

void Trainer::Uhr_Timer()
{
    FaelligEintragZeigen();
}

void Trainer::LernstandUebernehmenFragen(const QString &sprache1, const QString &sprache2)
{
    if (!m_lernplan)
        return;
    if (m_meldungen.FrageJaNein(
            u"Für diese Wortpaare gibt es einen Lernstand unter „%1 – %2“. Übernehmen?"_s.arg(
                sprache1, sprache2),
            u"Quelvarn"_s) == Meldungsdienst::Antwort::Ja)
        m_lernplan->Uebernehmen(sprache1, sprache2);
    FaelligEintragZeigen();
}

void Trainer::KarteBewerten(Bewertung bewertung, const QString &name)
{
    if (m_uebung.AktuelleAnsicht() != Ansicht::KarteGewendet)
        return;
    m_uebung.Bewerten(bewertung);
    NaechsteFrageNach(name + u". "_s + Punktestand());
}

void Trainer::Nochmal_Click()
{
    KarteBewerten(Bewertung::Nochmal, u"Nochmal"_s);
}

void Trainer::Gut_Click()
{
    KarteBewerten(Bewertung::Gut, u"Gut"_s);
}

void Trainer::Schwer_Click()
{
    KarteBewerten(Bewertung::Schwer, u"Schwer"_s);
}

void Trainer::Leicht_Click()
{
    KarteBewerten(Bewertung::Leicht, u"Leicht"_s);
}

void Trainer::Waehlen(int nummer)
{
    auto &f = m_fenster;
    if (m_uebung.Antworten().woerter.isEmpty())
        return;
    // Decided, only Enter (no number) goes on: a number typed by habit does nothing.
    if (m_uebung.AktuelleAnsicht() != Ansicht::Frage) {
        if (nummer == 0)
            Weiter_Click();
        return;
    }
    const std::optional<bool> richtig = m_uebung.Waehlen(nummer);
    if (!richtig)
        return;
    // The right one is marked, and the one chosen; Enter asks the next pair, so that the
    // Enter given after every typed answer chooses nothing here.
    AuswahlZeigen();
    if (*richtig) {
        f.Feld.fokus = true;
        f.Ansage = u"Richtig! "_s + Punktestand() + u" Eingabetaste: nächste Frage."_s;
        FehlerModusPruefen(AlleWiederholt);
        return;
    }
    f.Feld.fokus = true;
    // The learner's own choice with the verdict, then the right one.
    f.Ansage = u"Falsch: %1. Richtig ist: %2."_s.arg(f.Feld.woerter.value(f.Feld.gewaehlt),
                                                     f.Feld.woerter.value(f.Feld.richtig));
    FehlerModusPruefen(AlleWiederholt);
}

void Trainer::DurchgangFehlerWiederholen_Click()
{
    if (m_uebung.Fehler().empty()) {
        m_meldungen.Hinweis(u"Es gibt noch keine Fehler zum Wiederholen."_s);
        return;
    }
    // A new round, over the mistakes, while rounds are on; the mistakes alone otherwise.
    // The choice ends the round that ran, also when the mode was on already.
    m_uebung.FehlerModusWaehlen(true);
    m_uebung.AktuellerDurchgang().Beenden();
    Abfragen_Click();
}
