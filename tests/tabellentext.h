#pragma once

#include "vocab/vokabeltabelle.h"

#include <QStringList>
#include <QTest>

// Tables as text for the tests: rows as "a|b", and what QCOMPARE prints of a table.

// Row 0 and the pairs, each as "a|b".
inline QStringList Zeilen(const VokabelTabelle &t)
{
    QStringList z;
    for (int r = 0; r <= t.PaarAnzahl(); ++r)
        z << t.Zelle(0, r) + u'|' + t.Zelle(1, r);
    return z;
}

// A table from rows "a|b" (row 0 the names); the count is the last row.
inline VokabelTabelle TabelleAusZeilen(const QStringList &zeilen)
{
    VokabelTabelle t;
    for (int r = 0; r < zeilen.size(); ++r) {
        const qsizetype strich = zeilen[r].indexOf(u'|');
        t.SetzeZelle(0, r, zeilen[r].left(strich));
        t.SetzeZelle(1, r, zeilen[r].mid(strich + 1));
    }
    t.SetzePaarAnzahl(int(zeilen.size()) - 1);
    return t;
}

// QCOMPARE on two tables prints each as its count and its rows, each with its number.
// QTest cuts a value to about 200 characters, so a long table shows its first rows;
// rows past the count show only where they hold text.
inline char *toString(const VokabelTabelle &t)
{
    QString text = QString::number(t.PaarAnzahl()) + u" Paare";
    for (int r = 0; r <= VokabelTabelle::LetzteZeile; ++r) {
        const QString a = t.Zelle(0, r);
        const QString b = t.Zelle(1, r);
        if (r > t.PaarAnzahl() && a.isEmpty() && b.isEmpty())
            continue;
        if (text.size() > 200) {
            text += u", …";
            break;
        }
        text += u", " + QString::number(r) + u": " + a + u'|' + b;
    }
    return QTest::toString(text);
}
