#pragma once

#include <QString>
#include <QStringView>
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
    QString Zelle(int spalte, int zeile) const
    {
        return zeile == 0 && gueltig(spalte, 0) ? m_namen[spalte]
                                                : Ansicht(spalte, zeile).toString();
    }
    // The cell without a copy, for reading many cells: valid until the table changes.
    QStringView Ansicht(int spalte, int zeile) const
    {
        if (!gueltig(spalte, zeile) || zeile >= gespeichert())
            return {};
        if (zeile == 0)
            return m_namen[spalte];
        const Spalte &s = m_spalten[spalte];
        const qsizetype anfang = s.anfang(zeile);
        return QStringView(s.text).sliced(anfang, s.ende[size_t(zeile) - 1] - anfang);
    }
    // Room for rows 0..zeile at once, up to the last row: a load that knows its size
    // grows the table once, not by doubling.
    void Reservieren(int zeile);
    // Gives back the room a load reserved beyond what it filled.
    void Verdichten();
    void SetzeZelle(int spalte, int zeile, QStringView text);

    qint16 PaarAnzahl() const { return m_paarAnzahl; }
    // Clamped to 0..10000.
    void SetzePaarAnzahl(int n);

    // Empties both cells of rows 0..bisZeile.
    void ZeilenLeeren(int bisZeile);
    void AllesLeeren();

    void SprachenSetzen(const QString &name1, const QString &name2);
    // False, and nothing changes, when the table already holds 10000 pairs.
    bool PaarHinzufuegen(QStringView spalte0, QStringView spalte1);
    // Removes row `zeile` (1..PaarAnzahl) and moves the later rows up by one; the
    // row past the end of the table counts as empty.
    bool PaarEntfernen(int zeile);
    // Puts a pair into row `zeile` (1..PaarAnzahl + 1) and moves the later rows down by
    // one; false, and nothing changes, when the table is full or the row is none.
    bool PaarEinfuegen(int zeile, QStringView spalte0, QStringView spalte1);

    // Equal when the counts and every cell of rows 0..10000 are.
    friend bool operator==(const VokabelTabelle &a, const VokabelTabelle &b);

private:
    // A column keeps the words of rows 1.. one after another in one string, with where
    // each ends: 10000 pairs cost their characters, not a string object and a heap block
    // per word. ende[zeile - 1] is where row zeile ends.
    struct Spalte
    {
        QString text;
        std::vector<qsizetype> ende;

        qsizetype anfang(int zeile) const { return zeile == 1 ? 0 : ende[size_t(zeile) - 2]; }
        void ersetzen(int zeile, QStringView neu);
        void entfernen(int zeile);
        void einfuegen(int zeile, QStringView neu);
    };

    static bool gueltig(int spalte, int zeile)
    {
        return spalte >= 0 && spalte < Spalten && zeile >= 0 && zeile <= LetzteZeile;
    }

    // A copy of `text` where it is a view into this table, which a write may move; else
    // the null string.
    QString kopieWennInnen(QStringView text) const;
    // Holds rows 0..zeile at least; both columns always have the same length.
    void wachsen(int zeile);
    int gespeichert() const { return int(m_spalten[0].ende.size()) + 1; }

    // The language names, as strings of their own: every key and header asks for them.
    std::array<QString, Spalten> m_namen;
    // Only rows up to the highest one written are stored, the rest are empty: an empty
    // table costs nothing and a loaded one its rows.
    std::array<Spalte, Spalten> m_spalten;
    qint16 m_paarAnzahl = 0;
};
