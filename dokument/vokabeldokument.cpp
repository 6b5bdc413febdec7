#include "dokument/vokabeldokument.h"

#include "vocab/dateizugriff.h"

#include <QFileInfo>
#include <QUndoCommand>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

// One step of the history: what doing it and undoing it do.
class Schritt final : public QUndoCommand
{
public:
    Schritt(const QString &text, std::function<void()> tun, std::function<void()> zuruecknehmen)
        : QUndoCommand(text), m_tun(std::move(tun)), m_zuruecknehmen(std::move(zuruecknehmen))
    {}
    void redo() override { m_tun(); }
    void undo() override
    {
        m_zuruecknehmen();
        // Taken back for good: the history forgets it, as if it had never been done.
        setObsolete(m_verwerfen);
    }
    void Verwerfen() { m_verwerfen = true; }

private:
    std::function<void()> m_tun;
    std::function<void()> m_zuruecknehmen;
    bool m_verwerfen = false;
};

namespace {

// A word as a step's text shows it: a long one cut, so that a menu entry stays short.
QString Gekuerzt(const QString &wort)
{
    constexpr qsizetype Laenge = 30;
    return wort.size() <= Laenge ? wort : wort.left(Laenge) + u'…';
}

} // namespace

Vokabeldokument::Vokabeldokument(QObject *parent) : QObject(parent)
{
    connect(&m_verlauf, &QUndoStack::cleanChanged, this,
            [this](bool sauber) { geaendertSetzen(!sauber); });
    connect(&m_verlauf, &QUndoStack::indexChanged, this, [this] {
        // Any other step after the empty pair's makes it a pair like any other.
        if (m_leererSchritt && m_verlauf.command(m_verlauf.index() - 1) != m_leererSchritt) {
            m_leererSchritt = nullptr;
            m_leeresPaar = PaarId();
        }
        Q_EMIT verlaufGeaendert();
    });
}

Vokabeldokument::~Vokabeldokument()
{
    // The history announces its end as it empties itself; nobody may hear of that from a
    // document half gone.
    m_verlauf.disconnect(this);
    blockSignals(true);
}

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

QString Vokabeldokument::Wort(PaarId id, int spalte) const
{
    const int zeile = Zeile(id);
    return zeile > 0 ? m_tabelle.Zelle(spalte, zeile) : QString();
}

bool Vokabeldokument::Fragbar(int zeile) const
{
    return zeile >= 1 && zeile <= PaarAnzahl() && !m_tabelle.Ansicht(0, zeile).isEmpty() &&
           !m_tabelle.Ansicht(1, zeile).isEmpty();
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
    const Formatbeschreibung &format =
        Formatbeschreibung::Von(m_pfad.isEmpty() ? Vokabelformat::Eigenes : m_format);
    // A table well below the limit by the format's bound needs no trial.
    qsizetype einheiten = spalte0.size() + spalte1.size();
    for (int z = 0; z <= PaarAnzahl(); ++z)
        if (z == 0 || z != zeile)
            einheiten += m_tabelle.Ansicht(0, z).size() + m_tabelle.Ansicht(1, z).size();
    const qint64 paare = PaarAnzahl() + 2;
    if (format.hoechstens(einheiten, paare) <= GroessteDatei)
        return true;
    VokabelTabelle neu = m_tabelle;
    if (zeile == 0) {
        neu.PaarHinzufuegen(spalte0, spalte1);
    } else {
        neu.SetzeZelle(0, zeile, spalte0);
        neu.SetzeZelle(1, zeile, spalte1);
    }
    // The name only chooses the format.
    const QString name = format.eigenes ? QString() : m_pfad;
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
    Q_EMIT zurueckgesetzt();
    neueGeschichte();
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
    m_verlauf.setClean();
    Q_EMIT gespeichert();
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
    Q_EMIT zurueckgesetzt();
    neueGeschichte();
}

void Vokabeldokument::Benennen(const QString &name1, const QString &name2)
{
    // Names only: a step keeps no copy of rows it does not hold.
    Stand neu;
    neu.tabelle.SprachenSetzen(name1, name2);
    // A vocabulary with no pairs is no file's content, not even that of a file loaded
    // while the names were being typed.
    neu.kodierung = m_kodierung;
    m_verlauf.push(new Schritt(
        u"Namen der Sprachen"_s, [this, neu] { standUebernehmen(neu); },
        [this, alt = stand()] { standUebernehmen(alt); }));
}

bool Vokabeldokument::ZelleSetzen(int zeile, int spalte, const QString &text)
{
    if (zeile < 1 || zeile > PaarAnzahl() || spalte < 0 || spalte > 1)
        return false;
    const QString alt = m_tabelle.Zelle(spalte, zeile);
    if (alt == text)
        return true;
    const PaarId id = Id(zeile);
    m_verlauf.push(new Schritt(
        u"Ändern von %1"_s.arg(paarText(zeile)),
        [this, id, spalte, text] { zelleSchreiben(Zeile(id), spalte, text); },
        [this, id, spalte, alt] { zelleSchreiben(Zeile(id), spalte, alt); }));
    return true;
}

PaarId Vokabeldokument::PaarAnfuegen(const QString &spalte0, const QString &spalte1)
{
    if (PaarAnzahl() >= VokabelTabelle::MaxPaare)
        return {};
    const int zeile = PaarAnzahl() + 1;
    const PaarId id = neueId();
    const bool leer = spalte0.isEmpty() && spalte1.isEmpty();
    auto *schritt = new Schritt(
        leer ? u"Neues Paar"_s
             : u"Übernehmen von „%1 – %2“"_s.arg(Gekuerzt(spalte0), Gekuerzt(spalte1)),
        [this, zeile, id, spalte0, spalte1] { einfuegen(zeile, id, spalte0, spalte1); },
        [this, id] { entfernen({Zeile(id)}); });
    m_verlauf.push(schritt);
    if (leer) {
        m_leererSchritt = schritt;
        m_leeresPaar = id;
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
    // The pair "Neues Paar" appended, dropped still empty: its step is taken back for good.
    if (zeilen.size() == 1 && m_leererSchritt && Id(zeilen.constFirst()) == m_leeresPaar) {
        // Saved with it, the file did not keep it (no other format keeps an empty pair):
        // without it the vocabulary is the file's again.
        const bool gespeichert = m_verlauf.isClean();
        m_leererSchritt->Verwerfen();
        m_verlauf.undo();
        if (gespeichert)
            m_verlauf.setClean();
        return 1;
    }
    struct Paar
    {
        int zeile;
        PaarId id;
        QString spalte0, spalte1;
    };
    QList<Paar> paare;
    paare.reserve(zeilen.size());
    for (int z : std::as_const(zeilen))
        paare.append({z, Id(z), m_tabelle.Zelle(0, z), m_tabelle.Zelle(1, z)});
    const QString text = zeilen.size() == 1 ? u"Löschen von %1"_s.arg(paarText(zeilen.constFirst()))
                                            : u"Löschen von %1 Wortpaaren"_s.arg(zeilen.size());
    m_verlauf.push(new Schritt(
        text,
        [this, paare] {
            QList<int> jetzt;
            for (const Paar &p : paare)
                jetzt << Zeile(p.id);
            entfernen(jetzt);
        },
        [this, paare] {
            // From the first up, each into the row it had, which the rows before it make
            // right again.
            for (const Paar &p : paare)
                einfuegen(p.zeile, p.id, p.spalte0, p.spalte1);
        }));
    return int(zeilen.size());
}

void Vokabeldokument::Rueckgaengig()
{
    m_verlauf.undo();
}

void Vokabeldokument::Wiederherstellen()
{
    m_verlauf.redo();
}

// --- The steps themselves ----------------------------------------------------------

Vokabeldokument::Stand Vokabeldokument::stand() const
{
    // The names and the pairs, not the rows past them that the table still keeps.
    VokabelTabelle tabelle;
    tabelle.SprachenSetzen(m_tabelle.Zelle(0, 0), m_tabelle.Zelle(1, 0));
    for (int z = 1; z <= PaarAnzahl(); ++z)
        tabelle.PaarHinzufuegen(m_tabelle.Ansicht(0, z), m_tabelle.Ansicht(1, z));
    return {tabelle, m_ids, m_pfad, m_format, m_kodierung, m_zurueckGleich};
}

void Vokabeldokument::standUebernehmen(const Stand &neu)
{
    Q_EMIT wirdZurueckgesetzt();
    m_tabelle = neu.tabelle;
    m_ids = neu.ids;
    m_pfad = neu.pfad;
    m_format = neu.format;
    m_kodierung = neu.kodierung;
    m_zurueckGleich = neu.zurueckGleich;
    m_fragbare = -1;
    Q_EMIT zurueckgesetzt();
    Q_EMIT sprachenGeaendert();
}

void Vokabeldokument::einfuegen(int zeile, PaarId id, const QString &spalte0,
                                const QString &spalte1)
{
    Q_EMIT paareWerdenEingefuegt(zeile, zeile);
    m_tabelle.PaarEinfuegen(zeile, spalte0, spalte1);
    m_ids.insert(m_ids.begin() + (zeile - 1), id);
    m_fragbare = -1;
    Q_EMIT paareEingefuegt(zeile, zeile);
}

void Vokabeldokument::entfernen(const QList<int> &zeilen)
{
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
        m_ids.erase(m_ids.begin() + (erste - 1), m_ids.begin() + letzte);
        m_fragbare = -1;
        Q_EMIT paareEntfernt(erste, letzte);
        ende = anfang;
    }
}

void Vokabeldokument::zelleSchreiben(int zeile, int spalte, const QString &text)
{
    Q_EMIT zelleWirdGeaendert(zeile, spalte);
    m_tabelle.SetzeZelle(spalte, zeile, text);
    m_fragbare = -1;
    Q_EMIT zelleGeaendert(zeile, spalte);
}

QString Vokabeldokument::paarText(int zeile) const
{
    return u"„%1 – %2“"_s.arg(Gekuerzt(m_tabelle.Zelle(0, zeile)),
                              Gekuerzt(m_tabelle.Zelle(1, zeile)));
}

void Vokabeldokument::neueIds()
{
    m_ids.resize(size_t(PaarAnzahl()));
    for (PaarId &id : m_ids)
        id = neueId();
}

void Vokabeldokument::neueGeschichte()
{
    m_leererSchritt = nullptr;
    m_leeresPaar = PaarId();
    m_verlauf.clear();
    // A history whose clean step was taken back for good has no clean point, which an
    // empty history keeps: the next change would never mark the vocabulary unsaved.
    m_verlauf.setClean();
    geaendertSetzen(false);
}

void Vokabeldokument::geaendertSetzen(bool geaendert)
{
    if (m_geaendert == geaendert)
        return;
    m_geaendert = geaendert;
    Q_EMIT ungespeichertGeaendert(geaendert);
}
