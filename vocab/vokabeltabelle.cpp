#include "vocab/vokabeltabelle.h"

#include <algorithm>
#include <functional>

VokabelTabelle::VokabelTabelle() = default;

void VokabelTabelle::Spalte::ersetzen(int zeile, QStringView neu)
{
    const qsizetype von = anfang(zeile);
    const qsizetype alt = ende[size_t(zeile) - 1] - von;
    if (alt == 0 && neu.isEmpty())
        return;
    if (neu.isEmpty())
        text.remove(von, alt);
    else
        text.replace(von, alt, neu.data(), neu.size());
    const qsizetype versatz = neu.size() - alt;
    for (auto e = ende.begin() + zeile - 1; e != ende.end(); ++e)
        *e += versatz;
}

void VokabelTabelle::Spalte::entfernen(int zeile)
{
    ersetzen(zeile, {});
    ende.erase(ende.begin() + zeile - 1);
}

void VokabelTabelle::Spalte::einfuegen(int zeile, QStringView neu)
{
    ende.insert(ende.begin() + zeile - 1, anfang(zeile));
    ersetzen(zeile, neu);
}

QString VokabelTabelle::kopieWennInnen(QStringView text) const
{
    const std::less<const QChar *> vor;
    for (const QString *s : {&m_spalten[0].text, &m_spalten[1].text, &m_namen[0], &m_namen[1]})
        if (!text.isEmpty() && !vor(text.data(), s->constData()) &&
            vor(text.data(), s->constData() + s->size()))
            return text.toString();
    return {};
}

void VokabelTabelle::wachsen(int zeile)
{
    if (zeile < gespeichert())
        return;
    // Growing row by row, as a load does, doubles the room, but never past the table.
    const auto platz =
        std::min<size_t>(std::max<size_t>(2 * m_spalten[0].ende.capacity(), zeile), LetzteZeile);
    for (auto &spalte : m_spalten) {
        spalte.ende.reserve(platz);
        spalte.ende.resize(size_t(zeile), spalte.text.size());
    }
}

void VokabelTabelle::Reservieren(int zeile)
{
    const auto platz = size_t(std::clamp(zeile, 0, int(LetzteZeile)));
    for (auto &spalte : m_spalten)
        if (spalte.ende.capacity() < platz)
            spalte.ende.reserve(platz);
}

void VokabelTabelle::Verdichten()
{
    for (auto &spalte : m_spalten) {
        spalte.text.squeeze();
        spalte.ende.shrink_to_fit();
    }
}

void VokabelTabelle::SetzeZelle(int spalte, int zeile, QStringView text)
{
    if (!gueltig(spalte, zeile))
        return;
    if (zeile == 0) {
        m_namen[spalte] = text.toString();
        return;
    }
    const QString kopie = kopieWennInnen(text);
    wachsen(zeile);
    m_spalten[spalte].ersetzen(zeile, kopie.isNull() ? text : kopie);
}

void VokabelTabelle::SetzePaarAnzahl(int n)
{
    m_paarAnzahl = static_cast<qint16>(std::clamp(n, 0, MaxPaare));
}

void VokabelTabelle::ZeilenLeeren(int bisZeile)
{
    if (bisZeile < 0)
        return;
    m_namen = {};
    const int bis = std::min(bisZeile, gespeichert() - 1);
    if (bis == gespeichert() - 1) {
        // Nothing stored is left: the memory goes too.
        m_spalten = {};
        return;
    }
    if (bis == 0)
        return;
    for (auto &spalte : m_spalten) {
        const qsizetype laenge = spalte.ende[size_t(bis) - 1];
        spalte.text.remove(0, laenge);
        std::fill(spalte.ende.begin(), spalte.ende.begin() + bis, 0);
        for (auto e = spalte.ende.begin() + bis; e != spalte.ende.end(); ++e)
            *e -= laenge;
    }
}

void VokabelTabelle::AllesLeeren()
{
    ZeilenLeeren(LetzteZeile);
}

void VokabelTabelle::SprachenSetzen(const QString &name1, const QString &name2)
{
    m_namen = {name1, name2};
}

bool VokabelTabelle::PaarHinzufuegen(QStringView spalte0, QStringView spalte1)
{
    if (m_paarAnzahl >= MaxPaare)
        return false;
    const QString kopie0 = kopieWennInnen(spalte0), kopie1 = kopieWennInnen(spalte1);
    ++m_paarAnzahl;
    SetzeZelle(0, m_paarAnzahl, kopie0.isNull() ? spalte0 : kopie0);
    SetzeZelle(1, m_paarAnzahl, kopie1.isNull() ? spalte1 : kopie1);
    return true;
}

bool VokabelTabelle::PaarEntfernen(int zeile)
{
    if (zeile < 1 || zeile > m_paarAnzahl)
        return false;
    const int letzte = m_paarAnzahl;
    wachsen(letzte);
    for (int s = 0; s < Spalten; ++s) {
        // Rows zeile+1..letzte move up by one, and the last one takes what lies just past
        // it, which itself stays as it is; past the table's end, or past what is stored,
        // that is the empty string.
        const QString danach = Zelle(s, letzte + 1);
        m_spalten[s].entfernen(zeile);
        m_spalten[s].einfuegen(letzte, danach);
    }
    --m_paarAnzahl;
    return true;
}

bool VokabelTabelle::PaarEinfuegen(int zeile, QStringView spalte0, QStringView spalte1)
{
    if (m_paarAnzahl >= MaxPaare || zeile < 1 || zeile > m_paarAnzahl + 1)
        return false;
    const std::array<QString, Spalten> kopie{kopieWennInnen(spalte0), kopieWennInnen(spalte1)};
    const std::array<QStringView, Spalten> neu{kopie[0].isNull() ? spalte0 : kopie[0],
                                               kopie[1].isNull() ? spalte1 : kopie[1]};
    ++m_paarAnzahl;
    wachsen(m_paarAnzahl);
    // Rows zeile.. move down by one; the one they move onto is lost.
    for (int s = 0; s < Spalten; ++s) {
        m_spalten[s].entfernen(m_paarAnzahl);
        m_spalten[s].einfuegen(zeile, neu[s]);
    }
    return true;
}

bool operator==(const VokabelTabelle &a, const VokabelTabelle &b)
{
    if (a.m_paarAnzahl != b.m_paarAnzahl)
        return false;
    const int zeilen = std::max(a.gespeichert(), b.gespeichert());
    for (int zeile = 0; zeile < zeilen; ++zeile)
        for (int spalte = 0; spalte < VokabelTabelle::Spalten; ++spalte)
            if (a.Ansicht(spalte, zeile) != b.Ansicht(spalte, zeile))
                return false;
    return true;
}
