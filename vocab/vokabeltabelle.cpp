#include "vocab/vokabeltabelle.h"

#include <algorithm>

VokabelTabelle::VokabelTabelle() = default;

void VokabelTabelle::wachsen(int zeile)
{
    if (zeile < gespeichert())
        return;
    // Growing row by row, as a load does, doubles the room, but never past the table.
    const auto platz =
        std::min<size_t>(std::max<size_t>(2 * m_spalten[0].capacity(), zeile + 1), LetzteZeile + 1);
    for (auto &spalte : m_spalten) {
        spalte.reserve(platz);
        spalte.resize(zeile + 1);
    }
}

void VokabelTabelle::Reservieren(int zeile)
{
    const auto platz = size_t(std::clamp(zeile, 0, int(LetzteZeile))) + 1;
    for (auto &spalte : m_spalten)
        if (spalte.capacity() < platz)
            spalte.reserve(platz);
}

const QString &VokabelTabelle::leer()
{
    static const QString leer;
    return leer;
}

void VokabelTabelle::SetzeZelle(int spalte, int zeile, const QString &text)
{
    if (gueltig(spalte, zeile)) {
        wachsen(zeile);
        m_spalten[spalte][zeile] = text;
    }
}

void VokabelTabelle::SetzeZelle(int spalte, int zeile, QString &&text)
{
    if (gueltig(spalte, zeile)) {
        wachsen(zeile);
        m_spalten[spalte][zeile] = std::move(text);
    }
}

void VokabelTabelle::SetzePaarAnzahl(int n)
{
    m_paarAnzahl = static_cast<qint16>(std::clamp(n, 0, MaxPaare));
}

void VokabelTabelle::ZeilenLeeren(int bisZeile)
{
    const int ende = std::min(bisZeile + 1, gespeichert());
    if (ende <= 0)
        return;
    if (ende == gespeichert()) {
        // Nothing stored is left: the memory goes too.
        for (auto &spalte : m_spalten)
            std::vector<QString>().swap(spalte);
        return;
    }
    for (auto &spalte : m_spalten)
        std::for_each(spalte.begin(), spalte.begin() + ende, [](QString &s) { s.clear(); });
}

void VokabelTabelle::AllesLeeren()
{
    ZeilenLeeren(LetzteZeile);
}

void VokabelTabelle::SprachenSetzen(const QString &name1, const QString &name2)
{
    wachsen(0);
    m_spalten[0][0] = name1;
    m_spalten[1][0] = name2;
}

bool VokabelTabelle::PaarHinzufuegen(const QString &spalte0, const QString &spalte1)
{
    if (m_paarAnzahl >= MaxPaare)
        return false;
    ++m_paarAnzahl;
    wachsen(m_paarAnzahl);
    m_spalten[0][m_paarAnzahl] = spalte0;
    m_spalten[1][m_paarAnzahl] = spalte1;
    return true;
}

bool VokabelTabelle::PaarEntfernen(int zeile)
{
    if (zeile < 1 || zeile > m_paarAnzahl)
        return false;
    const int letzte = m_paarAnzahl;
    wachsen(letzte);
    for (auto &spalte : m_spalten) {
        // Rows zeile+1..letzte move up by one ...
        std::move(spalte.begin() + zeile + 1, spalte.begin() + letzte + 1, spalte.begin() + zeile);
        // ... and the last one takes what lies just past it, which itself stays as it
        // is; past the table's end, or past what is stored, that is the empty string.
        spalte[letzte] = letzte + 1 < int(spalte.size()) ? spalte[letzte + 1] : QString();
    }
    --m_paarAnzahl;
    return true;
}

bool VokabelTabelle::PaarEinfuegen(int zeile, const QString &spalte0, const QString &spalte1)
{
    if (m_paarAnzahl >= MaxPaare || zeile < 1 || zeile > m_paarAnzahl + 1)
        return false;
    ++m_paarAnzahl;
    wachsen(m_paarAnzahl);
    for (auto &spalte : m_spalten)
        std::move_backward(spalte.begin() + zeile, spalte.begin() + m_paarAnzahl,
                           spalte.begin() + m_paarAnzahl + 1);
    m_spalten[0][zeile] = spalte0;
    m_spalten[1][zeile] = spalte1;
    return true;
}

bool operator==(const VokabelTabelle &a, const VokabelTabelle &b)
{
    if (a.m_paarAnzahl != b.m_paarAnzahl)
        return false;
    const int zeilen = std::max(a.gespeichert(), b.gespeichert());
    for (int zeile = 0; zeile < zeilen; ++zeile)
        for (int spalte = 0; spalte < VokabelTabelle::Spalten; ++spalte)
            if (a.Zelle(spalte, zeile) != b.Zelle(spalte, zeile))
                return false;
    return true;
}
