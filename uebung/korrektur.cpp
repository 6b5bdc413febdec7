/*
 * Marks where a typed answer differs from its solution. Both words are turned into comparable
 * units under the rules, and dtl computes a shortest edit script between the two unit sequences.
 * Each unit's mark is then spread over the UTF-16 units it covers, and the marks are joined into
 * runs. Unterschiede turns those runs into a short list in words. Units the rules drop, such as
 * blanks at the ends, keep the mark Gleich.
 */
#include "uebung/korrektur.h"

#include "uebung/uebung.h"

#include <dtl/dtl.hpp>

#include <vector>

namespace {

using Marke = Korrektur::Marke;

// One character as compared: the rules' form of a code point, or of a run of blanks
// when blanks are forgiven, with the UTF-16 units it stands for.
struct Einheit
{
    char32_t wert;
    qsizetype anfang;
    qsizetype laenge;
};

std::vector<Einheit> Einheiten(const QString &wort, const Vergleichsregeln &regeln)
{
    std::vector<Einheit> einheiten;
    einheiten.reserve(size_t(wort.size()));
    const qsizetype n = wort.size();
    qsizetype i = 0;
    while (i < n) {
        char32_t zeichen = wort.at(i).unicode();
        qsizetype laenge = 1;
        // A surrogate pair counts as one code point; a lone surrogate stays a unit of its own.
        if (QChar::isHighSurrogate(zeichen) && i + 1 < n && wort.at(i + 1).isLowSurrogate()) {
            zeichen = QChar::surrogateToUcs4(wort.at(i), wort.at(i + 1));
            laenge = 2;
        }
        if (!regeln.leerzeichen && QChar::isSpace(zeichen)) {
            // A run of blanks is one blank, and none at either end, as simplified() has it.
            qsizetype ende = i;
            while (ende < n && wort.at(ende).isSpace())
                ++ende;
            // For example, "  a  b " gives 'a' at 2, ' ' at 3 covering two units, and 'b' at 5.
            // The leading and trailing runs give no unit.
            if (i > 0 && ende < n)
                einheiten.push_back({U' ', i, ende - i});
            i = ende;
            continue;
        }
        if (!regeln.schreibung)
            zeichen = QChar::toCaseFolded(zeichen);
        einheiten.push_back({zeichen, i, laenge});
        i += laenge;
    }
    return einheiten;
}

// Runs of one mark over a word, from a mark for each of its UTF-16 units.
QList<Korrektur::Abschnitt> Abschnitte(const std::vector<Marke> &marken)
{
    QList<Korrektur::Abschnitt> abschnitte;
    for (size_t i = 0; i < marken.size(); ++i) {
        // For example, the marks Gleich, Gleich, Falsch, Gleich give {Gleich, 0, 2}, {Falsch, 2,
        // 1} and {Gleich, 3, 1}. No marks give an empty list.
        if (!abschnitte.isEmpty() && abschnitte.last().marke == marken[i])
            ++abschnitte.last().laenge;
        else
            abschnitte.append({marken[i], qsizetype(i), 1});
    }
    return abschnitte;
}

} // namespace

Korrektur Korrektur::Berechnen(const QString &antwort, const QString &loesung,
                               const Vergleichsregeln &regeln)
{
    Korrektur k{antwort, loesung, {}, {}};
    // Every UTF-16 unit starts as Gleich. An accepted answer therefore keeps one Gleich run per
    // word, or none for an empty word.
    std::vector<Marke> a(size_t(antwort.size()), Marke::Gleich);
    std::vector<Marke> b(size_t(loesung.size()), Marke::Gleich);
    if (!regeln.Stimmt(antwort, loesung)) {
        // Both sides must be long. One long word and one short word still go through the diff.
        if (antwort.size() > LangesWort && loesung.size() > LangesWort) {
            std::fill(a.begin(), a.end(), Marke::Falsch);
            std::fill(b.begin(), b.end(), Marke::Falsch);
        } else {
            const std::vector<Einheit> ea = Einheiten(antwort, regeln);
            const std::vector<Einheit> eb = Einheiten(loesung, regeln);
            std::vector<char32_t> wa, wb;
            wa.reserve(ea.size());
            wb.reserve(eb.size());
            // dtl compares only the units' values; the unit lists keep where each unit stands in
            // its string.
            for (const Einheit &e : ea)
                wa.push_back(e.wert);
            for (const Einheit &e : eb)
                wb.push_back(e.wert);
            dtl::Diff<char32_t> diff(wa, wb);
            diff.compose();
            const auto markieren = [](std::vector<Marke> &marken, const Einheit &e, Marke m) {
                std::fill_n(marken.begin() + e.anfang, e.laenge, m);
            };
            // Between two common characters, what the answer has there in place of the
            // solution's is wrong, character for character; the rest is extra or missing.
            std::vector<size_t> weg, dazu;
            const auto abschliessen = [&] {
                const size_t paare = std::min(weg.size(), dazu.size());
                // With answer "Hand" and solution "Hund", between the common H and nd the answer
                // has a and the solution has u, so both are Falsch. With the answer "Haand", the
                // second a would be Zuviel.
                for (size_t i = 0; i < weg.size(); ++i)
                    markieren(a, ea[weg[i]], i < paare ? Marke::Falsch : Marke::Zuviel);
                for (size_t i = 0; i < dazu.size(); ++i)
                    markieren(b, eb[dazu[i]], i < paare ? Marke::Falsch : Marke::Fehlt);
                weg.clear();
                dazu.clear();
            };
            for (const auto &[wert, info] : diff.getSes().getSequence()) {
                // dtl's indices count from 1, hence the - 1 when indexing ea and eb.
                if (info.type == dtl::SES_DELETE)
                    weg.push_back(size_t(info.beforeIdx - 1));
                else if (info.type == dtl::SES_ADD)
                    dazu.push_back(size_t(info.afterIdx - 1));
                else
                    abschliessen();
            }
            // Closes the group that follows the last common unit.
            abschliessen();
        }
    }
    k.antwortMarken = Abschnitte(a);
    k.loesungsMarken = Abschnitte(b);
    return k;
}

bool Korrektur::Fehlerfrei() const
{
    // Empty mark lists count as free of errors.
    const auto gleich = [](const Abschnitt &x) { return x.marke == Marke::Gleich; };
    return std::all_of(antwortMarken.begin(), antwortMarken.end(), gleich) &&
           std::all_of(loesungsMarken.begin(), loesungsMarken.end(), gleich);
}

QString Korrektur::Unterschiede() const
{
    // Said in full, a long list is no help: the first few, and that there are more.
    constexpr int Hoechstens = 4;
    const auto zeichen = [](const QString &wort, const Abschnitt &a) {
        // A blank cannot be heard: it is named.
        QString teil = wort.mid(a.anfang, a.laenge);
        return teil.trimmed().isEmpty() ? QStringLiteral("Leerzeichen")
                                        : QStringLiteral("„%1“").arg(teil);
    };
    // The answer's wrong runs are taken in order, so that they line up with the solution's wrong
    // runs in order.
    QList<Abschnitt> falscheInDerAntwort;
    for (const Abschnitt &a : antwortMarken)
        if (a.marke == Marke::Falsch)
            falscheInDerAntwort << a;
    QStringList teile;
    qsizetype falsche = 0;
    for (const Abschnitt &a : loesungsMarken) {
        if (a.marke == Marke::Fehlt) {
            teile << QStringLiteral("%1 fehlt an Stelle %2")
                         .arg(zeichen(loesung, a))
                         .arg(a.anfang + 1);
        } else if (a.marke == Marke::Falsch) {
            // falsche advances once for each wrong run of the solution, pairing the runs one by
            // one.
            const Abschnitt getippt = falscheInDerAntwort.value(falsche++);
            teile << QStringLiteral("%1 statt %2 an Stelle %3")
                         .arg(zeichen(antwort, getippt), zeichen(loesung, a))
                         .arg(a.anfang + 1);
        }
    }
    // Extra characters are listed after all missing and wrong ones, whatever their place in the
    // word.
    for (const Abschnitt &a : antwortMarken)
        if (a.marke == Marke::Zuviel)
            teile << QStringLiteral("%1 zu viel an Stelle %2")
                         .arg(zeichen(antwort, a))
                         .arg(a.anfang + 1);
    // For example, six parts become the first four followed by "und weitere".
    if (teile.size() > Hoechstens) {
        teile = teile.mid(0, Hoechstens);
        teile << QStringLiteral("und weitere");
    }
    return teile.join(QStringLiteral(", "));
}
