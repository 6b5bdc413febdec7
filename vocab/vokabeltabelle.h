#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The longest word a cell takes from a file, as a box takes it from typing: more than any
// word or phrase, a whole paragraph. A file with a longer one is refused with its line.
inline constexpr int GroessteZelle = 100'000;

// The vocabulary in memory: two columns of 10001 rows. Row 0 holds the two
// language names, rows 1..PaarAnzahl() the word pairs. The size never changes.
class VokabelTabelle
{
public:
    static constexpr int Spalten = 2;
    static constexpr int LetzteZeile = 10000;
    static constexpr int MaxPaare = LetzteZeile;

    VokabelTabelle();

    // Rows outside 0..10000 do not exist: reading one gives the empty string,
    // writing one is ignored.
    // Inline: reading every cell is what saving and searching do.
    const QString &Zelle(int spalte, int zeile) const
    {
        return gueltig(spalte, zeile) && zeile < gespeichert() ? m_spalten[spalte][zeile] : leer();
    }
    // Room for rows 0..zeile at once, up to the last row: a load that knows its size
    // grows the table once, not by doubling.
    void Reservieren(int zeile);
    void SetzeZelle(int spalte, int zeile, const QString &text);
    void SetzeZelle(int spalte, int zeile, QString &&text);

    qint16 PaarAnzahl() const { return m_paarAnzahl; }
    // Clamped to 0..10000.
    void SetzePaarAnzahl(int n);

    // Empties both cells of rows 0..bisZeile.
    void ZeilenLeeren(int bisZeile);
    void AllesLeeren();

    void SprachenSetzen(const QString &name1, const QString &name2);
    // False, and nothing changes, when the table already holds 10000 pairs.
    bool PaarHinzufuegen(const QString &spalte0, const QString &spalte1);
    // Removes row `zeile` (1..PaarAnzahl) and moves the later rows up by one; the
    // row past the end of the table counts as empty.
    bool PaarEntfernen(int zeile);
    // Puts a pair into row `zeile` (1..PaarAnzahl + 1) and moves the later rows down by
    // one; false, and nothing changes, when the table is full or the row is none.
    bool PaarEinfuegen(int zeile, const QString &spalte0, const QString &spalte1);

    // Equal when the counts and every cell of rows 0..10000 are.
    friend bool operator==(const VokabelTabelle &a, const VokabelTabelle &b);

private:
    static bool gueltig(int spalte, int zeile)
    {
        return spalte >= 0 && spalte < Spalten && zeile >= 0 && zeile <= LetzteZeile;
    }

    static const QString &leer();
    // Holds rows 0..zeile at least; both columns always have the same length.
    void wachsen(int zeile);
    int gespeichert() const { return int(m_spalten[0].size()); }

    // Only rows up to the highest one written are stored, the rest are empty: an empty
    // table costs nothing and a loaded one its rows.
    std::array<std::vector<QString>, Spalten> m_spalten;
    qint16 m_paarAnzahl = 0;
};
