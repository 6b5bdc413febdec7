#include "trainer/vokabeldokument.h"

#include "vocab/dateizugriff.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <new>

Vokabeldokument::Vokabeldokument(QObject *parent) : QObject(parent) {}

PaarId Vokabeldokument::Id(int zeile) const
{
    return zeile >= 1 && zeile <= PaarAnzahl() ? m_ids[size_t(zeile - 1)] : PaarId();
}

int Vokabeldokument::Zeile(PaarId id) const
{
    const auto stelle = std::lower_bound(m_ids.cbegin(), m_ids.cend(), id);
    return id.Gueltig() && stelle != m_ids.cend() && *stelle == id
               ? int(stelle - m_ids.cbegin()) + 1
               : 0;
}

const QString &Vokabeldokument::Wort(PaarId id, int spalte) const
{
    static const QString leer;
    const int zeile = Zeile(id);
    return zeile > 0 ? m_tabelle.Zelle(spalte, zeile) : leer;
}

bool Vokabeldokument::Fragbar(int zeile) const
{
    return zeile >= 1 && zeile <= PaarAnzahl() && !m_tabelle.Zelle(0, zeile).isEmpty() &&
           !m_tabelle.Zelle(1, zeile).isEmpty();
}

int Vokabeldokument::FragbareAnzahl() const
{
    if (m_fragbare < 0) {
        m_fragbare = 0;
        for (int z = 1; z <= PaarAnzahl(); ++z)
            m_fragbare += Fragbar(z) ? 1 : 0;
    }
    return m_fragbare;
}

bool Vokabeldokument::Passt(int zeile, const QString &spalte0, const QString &spalte1) const
{
    const Vokabelformat format = m_pfad.isEmpty() ? Vokabelformat::Eigenes : m_format;
    // A bound from the UTF-16 units: the own format takes at most three bytes for one
    // and four around a pair; the other formats at most six for an escaped one, and a
    // few hundred of markup per pair. A table well below the limit needs no trial.
    qsizetype einheiten = spalte0.size() + spalte1.size();
    for (int z = 0; z <= PaarAnzahl(); ++z)
        if (z == 0 || z != zeile)
            einheiten += m_tabelle.Zelle(0, z).size() + m_tabelle.Zelle(1, z).size();
    const qint64 paare = PaarAnzahl() + 2;
    const qint64 hoechstens = format == Vokabelformat::Eigenes
                                  ? 3 * (einheiten + 4 * paare) + 3
                                  : 6 * qint64(einheiten) + 256 * paare + 4096;
    if (hoechstens <= GroessteDatei)
        return true;
    VokabelTabelle neu = m_tabelle;
    if (zeile == 0) {
        neu.PaarHinzufuegen(spalte0, spalte1);
    } else {
        neu.SetzeZelle(0, zeile, spalte0);
        neu.SetzeZelle(1, zeile, spalte1);
    }
    // The name only chooses the format.
    const QString name = format == Vokabelformat::Eigenes ? QString() : m_pfad;
    return NachFormatKodieren(name, neu, m_kodierung).size() <= GroessteDatei;
}

Ladebericht Vokabeldokument::Laden(const QString &pfad,
                                   const std::function<void(int)> &beiDatensatz)
{
    // Into a fresh table, so that a failed load keeps the vocabulary there is.
    std::unique_ptr<VokabelTabelle> neu;
    Ladebericht bericht;
    try {
        neu = std::make_unique<VokabelTabelle>();
        bericht = DateiLaden(pfad, *neu, beiDatensatz);
    } catch (const std::bad_alloc &) {
        bericht.fehler = Ladefehler::KeinSpeicher;
    }
    if (!bericht.ok())
        return bericht;
    Q_EMIT wirdZurueckgesetzt();
    m_tabelle = std::move(*neu);
    m_fragbare = -1;
    neueIds();
    m_pfad = QFileInfo(pfad).canonicalFilePath();
    m_format = FormatNachName(pfad);
    m_kodierung = bericht.kodierung;
    m_zurueckGleich = bericht.zurueckGleich;
    m_leeresPaar = PaarId();
    Q_EMIT zurueckgesetzt();
    geaendertSetzen(false);
    return bericht;
}

Speicherbericht Vokabeldokument::Speichern(const QString &pfad)
{
    const Speicherbericht bericht = DateiSpeichern(pfad, m_tabelle, m_kodierung);
    if (!bericht.ok())
        return bericht;
    m_pfad = QFileInfo(pfad).canonicalFilePath();
    m_format = FormatNachName(pfad);
    m_zurueckGleich = true;
    m_leeresPaar = PaarId();
    geaendertSetzen(false);
    return bericht;
}

void Vokabeldokument::Leeren()
{
    Q_EMIT wirdZurueckgesetzt();
    m_tabelle.ZeilenLeeren(m_tabelle.PaarAnzahl());
    m_tabelle.SetzePaarAnzahl(0);
    m_fragbare = -1;
    neueIds();
    m_pfad.clear();
    m_format = Vokabelformat::Eigenes;
    m_kodierung = Kodierung::Windows1252;
    m_zurueckGleich = false;
    m_leeresPaar = PaarId();
    Q_EMIT zurueckgesetzt();
    geaendertSetzen(false);
}

void Vokabeldokument::Benennen(const QString &name1, const QString &name2)
{
    Q_EMIT wirdZurueckgesetzt();
    m_tabelle.SprachenSetzen(name1, name2);
    m_tabelle.SetzePaarAnzahl(0);
    m_fragbare = -1;
    neueIds();
    // A vocabulary with no pairs is no file's content, not even that of a file loaded
    // while the names were being typed.
    m_pfad.clear();
    m_format = Vokabelformat::Eigenes;
    m_zurueckGleich = false;
    Q_EMIT zurueckgesetzt();
    Q_EMIT sprachenGeaendert();
    aendern();
}

bool Vokabeldokument::ZelleSetzen(int zeile, int spalte, const QString &text)
{
    if (zeile < 1 || zeile > PaarAnzahl() || spalte < 0 || spalte > 1)
        return false;
    if (m_tabelle.Zelle(spalte, zeile) == text)
        return true;
    m_tabelle.SetzeZelle(spalte, zeile, text);
    m_fragbare = -1;
    Q_EMIT zelleGeaendert(zeile, spalte);
    aendern();
    return true;
}

PaarId Vokabeldokument::PaarAnfuegen(const QString &spalte0, const QString &spalte1)
{
    if (PaarAnzahl() >= VokabelTabelle::MaxPaare)
        return {};
    const int zeile = PaarAnzahl() + 1;
    Q_EMIT paareWerdenEingefuegt(zeile, zeile);
    m_tabelle.PaarHinzufuegen(spalte0, spalte1);
    m_fragbare = -1;
    const PaarId id = neueId();
    m_ids.push_back(id);
    Q_EMIT paareEingefuegt(zeile, zeile);
    const bool vorher = m_geaendert;
    aendern();
    if (spalte0.isEmpty() && spalte1.isEmpty()) {
        m_leeresPaar = id;
        m_geaendertVorDemLeeren = vorher;
    }
    return id;
}

int Vokabeldokument::PaareEntfernen(QList<int> zeilen)
{
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    zeilen.removeIf([this](int z) { return z < 1 || z > PaarAnzahl(); });
    if (zeilen.isEmpty())
        return 0;
    const bool nurDasLeere =
        zeilen.size() == 1 && m_leeresPaar.Gueltig() && Id(zeilen.constFirst()) == m_leeresPaar;
    const bool vorher = m_geaendertVorDemLeeren;
    // Runs of neighbouring rows, from the last up, so that the rows still to go keep
    // their numbers.
    for (qsizetype ende = zeilen.size(); ende > 0;) {
        qsizetype anfang = ende - 1;
        while (anfang > 0 && zeilen.at(anfang - 1) == zeilen.at(anfang) - 1)
            --anfang;
        const int erste = zeilen.at(anfang);
        const int letzte = zeilen.at(ende - 1);
        Q_EMIT paareWerdenEntfernt(erste, letzte);
        for (int z = letzte; z >= erste; --z)
            m_tabelle.PaarEntfernen(z);
        m_fragbare = -1;
        m_ids.erase(m_ids.begin() + (erste - 1), m_ids.begin() + letzte);
        Q_EMIT paareEntfernt(erste, letzte);
        ende = anfang;
    }
    aendern();
    if (nurDasLeere)
        geaendertSetzen(vorher);
    return int(zeilen.size());
}

void Vokabeldokument::neueIds()
{
    m_ids.resize(size_t(PaarAnzahl()));
    for (PaarId &id : m_ids)
        id = neueId();
}

void Vokabeldokument::aendern()
{
    m_leeresPaar = PaarId();
    geaendertSetzen(true);
}

void Vokabeldokument::geaendertSetzen(bool geaendert)
{
    if (m_geaendert == geaendert)
        return;
    m_geaendert = geaendert;
    Q_EMIT ungespeichertGeaendert(geaendert);
}
