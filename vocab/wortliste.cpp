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
    QString zeile;
    zeile.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!IstZeilenende(text[i])) {
            zeile += text[i];
            continue;
        }
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        zeile += u' ';
    }
    return zeile;
}
