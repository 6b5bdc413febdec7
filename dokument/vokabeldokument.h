#pragma once

#include "dokument/paarid.h"
#include "vocab/kodierung.h"
#include "vocab/vokabeldatei.h"
#include "vocab/vokabeltabelle.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <vector>

// The vocabulary in hand: its table, the file it came from or went to, and whether it is
// saved. Every change goes through here and is announced, so that each view follows it.
//
// Rows are those of the table: 1..PaarAnzahl() are pairs, row 0 holds the language names.
// Each pair carries a PaarId that survives edits and the insertion or removal of other
// rows; a load or "Neu" gives every pair a new one.
//
// Every change of the pairs and the names is a step in the history, which can be undone
// and done again; a load and "Neu" start a new history. The vocabulary is unsaved while
// the history stands elsewhere than at the last load or save.
class Vokabeldokument : public QObject
{
    Q_OBJECT

public:
    explicit Vokabeldokument(QObject *parent = nullptr);
    ~Vokabeldokument() override;

    const VokabelTabelle &Tabelle() const { return m_tabelle; }
    int PaarAnzahl() const { return m_tabelle.PaarAnzahl(); }
    QString Sprache(int spalte) const { return m_tabelle.Zelle(spalte, 0); }
    // True while pairs can be entered and edited: the languages have names.
    bool HatSprachen() const { return !Sprache(0).isEmpty(); }

    // The pair in a row (1..PaarAnzahl), or none.
    PaarId Id(int zeile) const;
    // The row of a pair, 0 when it is no longer in the vocabulary.
    int Zeile(PaarId id) const;
    // One side of a pair; empty for a pair that is gone.
    QString Wort(PaarId id, int spalte) const;
    // A pair with both sides can be asked; one with a side empty (from an import, or
    // "Neues Paar" being filled) is never asked.
    bool Fragbar(int zeile) const;
    // How many pairs can be asked.
    int FragbareAnzahl() const;

    // The canonical path of the file in hand: the file last loaded or saved; empty after
    // "Neu" and before the first file.
    const QString &Pfad() const { return m_pfad; }
    Vokabelformat Format() const { return m_format; }
    // The encoding a save in the own format starts from.
    Kodierung DateiKodierung() const { return m_kodierung; }
    // Saving the vocabulary back gives the file in hand as it was read or written.
    bool ZurueckGleich() const { return m_zurueckGleich; }
    // True after a change since the last load, save or "Neu".
    bool Geaendert() const { return m_geaendert; }

    // True when the vocabulary, with the pair in `zeile` (0: one more pair) holding these
    // words, still fits into a file of the file in hand's format, or the own one.
    bool Passt(int zeile, const QString &spalte0, const QString &spalte1) const;

    // Reads the file into a fresh table; only a load that succeeds replaces the vocabulary.
    // `beiDatensatz` sees the records as they are read (the language names are record 1).
    Ladebericht Laden(const QString &pfad, const std::function<void(int)> &beiDatensatz = {});
    // Writes the vocabulary to the file, which is then the file in hand.
    Speicherbericht Speichern(const QString &pfad);
    // An empty vocabulary without names or file, as "Neu" starts it.
    void Leeren();
    // Names the languages of a vocabulary that starts without pairs.
    void Benennen(const QString &name1, const QString &name2);

    // Sets one side of a pair (row 1..PaarAnzahl, column 0 or 1); false for no such cell.
    bool ZelleSetzen(int zeile, int spalte, const QString &text);
    // Appends a pair; none when the table is full.
    PaarId PaarAnfuegen(const QString &spalte0, const QString &spalte1);
    // Removes the pairs in these rows (1..PaarAnzahl, any order; others are ignored) and
    // gives how many went. A single pair appended empty and removed before any other
    // change leaves the vocabulary, and its history, as they were before.
    int PaareEntfernen(QList<int> zeilen);

    // The history: what undoing and doing again would change, and doing it.
    bool KannRueckgaengig() const { return m_verlauf.canUndo(); }
    bool KannWiederherstellen() const { return m_verlauf.canRedo(); }
    QString RueckgaengigText() const { return m_verlauf.undoText(); }
    QString WiederherstellenText() const { return m_verlauf.redoText(); }
    void Rueckgaengig();
    void Wiederherstellen();

Q_SIGNALS:
    // Rows erste..letzte (pairs, 1-based) are about to come and have come.
    void paareWerdenEingefuegt(int erste, int letzte);
    void paareEingefuegt(int erste, int letzte);
    // Rows erste..letzte are about to go and have gone; the later rows move up.
    void paareWerdenEntfernt(int erste, int letzte);
    void paareEntfernt(int erste, int letzte);
    // A cell is about to change and has changed.
    void zelleWirdGeaendert(int zeile, int spalte);
    void zelleGeaendert(int zeile, int spalte);
    void sprachenGeaendert();
    // Everything is about to change and has changed: a load, "Neu" or new names.
    void wirdZurueckgesetzt();
    void zurueckgesetzt();
    void ungespeichertGeaendert(bool geaendert);
    // The vocabulary was saved: its words as they are now are the file's.
    void gespeichert();
    // What undoing and doing again offer has changed.
    void verlaufGeaendert();

private:
    // What a load, "Neu" or new names replace as a whole.
    struct Stand
    {
        VokabelTabelle tabelle;
        std::vector<PaarId> ids;
        QString pfad;
        Vokabelformat format = Vokabelformat::Eigenes;
        Kodierung kodierung = Kodierung::Windows1252;
        bool zurueckGleich = false;
    };
    Stand stand() const;
    // The steps themselves, each announced; the history calls them.
    void einfuegen(int zeile, PaarId id, const QString &spalte0, const QString &spalte1);
    void entfernen(const QList<int> &zeilen);
    void zelleSchreiben(int zeile, int spalte, const QString &text);
    void standUebernehmen(const Stand &neu);
    // A pair as a step's text names it: „Haus – house“, long words cut.
    QString paarText(int zeile) const;

    void geaendertSetzen(bool geaendert);
    void neueGeschichte();
    // Gives every pair of the table a new id.
    void neueIds();
    PaarId neueId() { return PaarId(++m_letzteId); }

    VokabelTabelle m_tabelle;
    // The pair of row r is m_ids[r - 1]. Ids are handed out in increasing order, and a
    // pair only ever joins at the end, so the list is sorted and a row is found by
    // binary search.
    std::vector<PaarId> m_ids;
    quint32 m_letzteId = 0;
    // Counted again when first asked after a change; -1 until then.
    mutable int m_fragbare = -1;

    QString m_pfad;
    Vokabelformat m_format = Vokabelformat::Eigenes;
    Kodierung m_kodierung = Kodierung::Windows1252;
    bool m_zurueckGleich = false;
    bool m_geaendert = false;
    QUndoStack m_verlauf;
    // The step that appended a pair empty, while it is the last one done.
    class Schritt *m_leererSchritt = nullptr;
    PaarId m_leeresPaar;
};
