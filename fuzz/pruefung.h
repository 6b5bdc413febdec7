#pragma once

#include "vocab/vokabeltabelle.h"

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
