#pragma once

#include "vocab/vokabeltabelle.h"
#include "vocab/wortliste.h"

#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: a violated property aborts with its description, so
// that libFuzzer keeps the input.
inline void pruefen(bool bedingung, const char *was)
{
    if (!bedingung) {
        std::fprintf(stderr, "violated: %s\n", was);
        std::abort();
    }
}

// A vocabulary that a failed read must leave exactly as it was.
inline const VokabelTabelle &wache()
{
    static const auto *t = [] {
        auto *w = new VokabelTabelle;
        w->SprachenSetzen(QStringLiteral("Wache"), QStringLiteral("guard"));
        w->PaarHinzufuegen(QStringLiteral("bleibt"), QStringLiteral("stays"));
        return w;
    }();
    return *t;
}

inline bool einzeilig(const QString &text)
{
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

// What every import gives: a count in range, both languages named, cells of one line
// no pair that is empty on both sides, and nothing past the count.
inline void importPruefen(const VokabelTabelle &t)
{
    const int anzahl = t.PaarAnzahl();
    pruefen(anzahl >= 0 && anzahl <= VokabelTabelle::MaxPaare, "count in 0..10000");
    pruefen(!t.Zelle(0, 0).isEmpty() && !t.Zelle(1, 0).isEmpty(), "both languages named");
    for (int zeile = 0; zeile <= anzahl; ++zeile) {
        pruefen(einzeilig(t.Zelle(0, zeile)) && einzeilig(t.Zelle(1, zeile)),
                "cells hold one line");
        pruefen(zeile == 0 || !IstLeeresPaar(t.Zelle(0, zeile), t.Zelle(1, zeile)),
                "no empty pairs");
    }
    pruefen(t.Zelle(0, anzahl + 1).isEmpty() && t.Zelle(1, anzahl + 1).isEmpty(),
            "nothing past the count");
}
