#include "vocab/wortliste.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool IstZeilenende(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

void TabelleFuellen(VokabelTabelle &tabelle, Wortliste &&liste)
{
    tabelle.AllesLeeren();
    for (int k = 0; k < 2; ++k)
        tabelle.SetzeZelle(
            k, 0, liste.namen[k].isEmpty() ? ErsatzSprachname(k) : std::move(liste.namen[k]));
    int zeile = 0;
    for (auto &paar : liste.paare) {
        ++zeile;
        tabelle.SetzeZelle(0, zeile, std::move(paar[0]));
        tabelle.SetzeZelle(1, zeile, std::move(paar[1]));
    }
    tabelle.SetzePaarAnzahl(zeile);
}

QString ErsatzSprachname(int spalte)
{
    return u"Sprache %1"_s.arg(spalte + 1);
}

bool IstLeeresPaar(QStringView a, QStringView b)
{
    return a.trimmed().isEmpty() && b.trimmed().isEmpty();
}

QString Einzeilig(QString text)
{
    if (std::none_of(text.cbegin(), text.cend(), IstZeilenende))
        return text;
    // In place, behind the characters read: a text handed over is not copied, so that a
    // word as long as the file is not held twice.
    QChar *zeichen = text.data();
    const qsizetype n = text.size();
    qsizetype laenge = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!IstZeilenende(zeichen[i])) {
            zeichen[laenge++] = zeichen[i];
            continue;
        }
        if (zeichen[i] == u'\r' && i + 1 < n && zeichen[i + 1] == u'\n')
            ++i;
        zeichen[laenge++] = u' ';
    }
    text.truncate(laenge);
    return text;
}

int ZeileBei(QStringView text, qsizetype pos)
{
    int zeile = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        if (text[i] == u'\n' ||
            (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++zeile;
    }
    return zeile;
}
