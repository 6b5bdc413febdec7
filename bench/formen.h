#pragma once

// Files of the size limit made to cost a reader time or memory out of proportion, and
// plain files of 10000 pairs in the same formats beside them, for bench_quelvarn (time)
// and bench_speicher (peak memory). tests/vocab/tst_fremdformate.cpp holds the same
// shapes at 1 to 16 MiB with the outcome each must have.
#include <QByteArray>
#include <QtGlobal>

#include <array>

struct Form
{
    const char *schluessel; // the benchmark's name
    const char *datei;      // whose extension chooses the reader
    QByteArray (*machen)(qsizetype groesse);
};

namespace formen {

// `vor`, then `teil` as often as it fits into `groesse` bytes in all with `nach` at the end.
inline QByteArray wiederholt(const QByteArray &vor, const QByteArray &teil, const QByteArray &nach,
                             qsizetype groesse)
{
    QByteArray b = vor;
    b.reserve(groesse);
    while (b.size() + teil.size() + nach.size() <= groesse)
        b += teil;
    b += nach;
    return b;
}

// 10000 pairs, each cell `laenge` characters long, or "wN"/"tN" when it is 0.
inline QByteArray paare(const QByteArray &kopf, const QByteArray &vorA, const QByteArray &mitte,
                        const QByteArray &nachB, const QByteArray &ende, qsizetype laenge)
{
    QByteArray b = kopf;
    for (int r = 1; r <= 10000; ++r) {
        const auto zelle = [&](char c) {
            return laenge > 0 ? QByteArray(laenge, c)
                              : QByteArray(1, c).append(QByteArray::number(r));
        };
        b += vorA + zelle('w') + mitte + zelle('t') + nachB;
    }
    return b + ende;
}

// The length of a cell that makes 10000 pairs with `rest` bytes of markup each fill
// `groesse`.
inline qsizetype zellenLaenge(qsizetype groesse, qsizetype rest)
{
    return (groesse - 200) / 10000 / 2 - rest;
}

inline QByteArray csvPaare(qsizetype laenge)
{
    return paare("#separator:comma\n", "", ",", "\n", "", laenge);
}

inline QByteArray kvtmlPaare(qsizetype laenge)
{
    return paare("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\"><entries>\n",
                 "<entry><translation id=\"0\"><text>",
                 "</text></translation><translation id=\"1\"><text>",
                 "</text></translation></entry>\n", "</entries></kvtml>\n", laenge);
}

inline QByteArray eigenePaare(qsizetype laenge)
{
    return paare("Deutsch\r\nEnglisch\r\n", "", "\r\n", "\r\n", "", laenge);
}

inline QByteArray mitAttributen(const QByteArray &vor, const QByteArray &wert,
                                const QByteArray &nach, qsizetype groesse)
{
    QByteArray b = vor;
    b.reserve(groesse);
    for (int i = 0; b.size() + nach.size() + 20 < groesse; ++i)
        b += " a" + QByteArray::number(i) + wert;
    b += nach;
    return b;
}

} // namespace formen

inline const std::array<Form, 20> &Formen()
{
    using namespace formen;
    static const std::array<Form, 20> liste{{
        {"csv_paare", "w.csv", [](qsizetype) -> QByteArray { return csvPaare(0); }},
        {"csv_paare_lang", "w.csv",
         [](qsizetype g) -> QByteArray { return csvPaare(zellenLaenge(g, 1)); }},
        {"csv_html_und", "w.csv",
         [](qsizetype g) -> QByteArray { return wiederholt("#html:true\na,", "&", "\n", g); }},
        {"csv_html_crlf", "w.csv",
         [](qsizetype g) -> QByteArray {
             return wiederholt("#separator:comma\n#html:true\nx,", "a&#13;&#10;", "\n", g);
         }},
        {"csv_sonderspalten", "w.csv",
         [](qsizetype g) -> QByteArray {
             QByteArray b;
             b.reserve(g);
             for (int n = 1; b.size() + 30 < g; ++n)
                 b += "#deck column:" + QByteArray::number(n) + '\n';
             return b + "a,b\n";
         }},
        {"csv_kommas", "w.csv",
         [](qsizetype g) -> QByteArray { return wiederholt("a,b", ",", "\nc,d\n", g); }},
        {"csv_html_wort", "w.csv",
         [](qsizetype g) -> QByteArray {
             return wiederholt("#separator:comma\n#html:true\na,", "w", "&#10;\n", g);
         }},
        {"kvtml_paare", "w.kvtml", [](qsizetype) -> QByteArray { return kvtmlPaare(0); }},
        {"kvtml_paare_lang", "w.kvtml",
         [](qsizetype g) -> QByteArray { return kvtmlPaare(zellenLaenge(g, 55)); }},
        {"kvtml_crlf", "w.kvtml",
         [](qsizetype g) -> QByteArray {
             return wiederholt("<kvtml><e><o>", "a&#13;&#10;", "</o><t>x</t></e></kvtml>\n", g);
         }},
        {"kvtml_entitaet", "w.kvtml",
         [](qsizetype g) -> QByteArray {
             return wiederholt("<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY e \"" +
                                   QByteArray(4000, 'A') + "\">\n]>\n<kvtml><e><o>",
                               "&e;", "</o><t>b</t></e></kvtml>\n", g);
         }},
        {"kvtml_attribute", "w.kvtml",
         [](qsizetype g) -> QByteArray {
             return mitAttributen("<kvtml>\n<e", "=\"\"", "><o>a</o><t>b</t></e></kvtml>\n", g);
         }},
        {"kvtml_utf7_attribute", "w.kvtml",
         [](qsizetype g) -> QByteArray {
             return mitAttributen("<?xml version=\"1.0\" encoding=\"UTF-7\"?><kvtml><e",
                                  "+AD0AIgAi-", "><o>a</o><t>b</t></e></kvtml>", g);
         }},
        {"kvtml_attributvorgaben", "w.kvtml",
         [](qsizetype g) -> QByteArray {
             QByteArray b = "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n";
             b.reserve(g);
             for (int i = 0; b.size() < g / 2; ++i)
                 b += "<!ATTLIST e a" + QByteArray::number(i) + " CDATA \"x\">\n";
             return wiederholt(b + "]>\n<kvtml>", "<e/>", "</kvtml>\n", g);
         }},
        {"kvtml_notationen", "w.kvtml",
         [](qsizetype g) -> QByteArray {
             QByteArray b = "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n";
             b.reserve(g);
             for (int i = 0; b.size() + 40 < g; ++i)
                 b += "<!NOTATION n" + QByteArray::number(i) + " SYSTEM \"x\">\n";
             return b + "]>\n<kvtml/>\n";
         }},
        {"kvtml_verschachtelt", "w.kvtml",
         [](qsizetype g) -> QByteArray { return wiederholt("<kvtml>\n", "<a>\n", "", g); }},
        {"kvtml_namensraeume", "w.kvtml",
         [](qsizetype g) -> QByteArray {
             QByteArray ebenen = "<kvtml>";
             for (int i = 0; i < 254; ++i) {
                 ebenen += "<a";
                 for (int k = 0; k < 64; ++k)
                     ebenen += " xmlns:p" + QByteArray::number(k) + "=\"u\"";
                 ebenen += '>';
             }
             return wiederholt(ebenen, "<b/>",
                               QByteArray("</a>").repeated(254) + "<e><o>a</o><t>b</t></e></kvtml>",
                               g);
         }},
        {"kvtml_wort", "w.kvtml",
         [](qsizetype g) -> QByteArray {
             return wiederholt("<kvtml><e><o>", "w", "\n</o><t>x</t></e></kvtml>\n", g);
         }},
        {"eigen_paare_lang", "w.txt",
         [](qsizetype g) -> QByteArray { return eigenePaare(zellenLaenge(g, 2)); }},
        {"eigen_zeile", "w.txt",
         [](qsizetype g) -> QByteArray {
             return wiederholt("Deutsch", "h", "\r\nEnglisch\r\n", g);
         }},
    }};
    return liste;
}

// The file of shape `schluessel`, `groesse` bytes (or the fixed size of a plain one).
inline QByteArray FormMachen(const char *schluessel, qsizetype groesse)
{
    for (const Form &f : Formen())
        if (qstrcmp(f.schluessel, schluessel) == 0)
            return f.machen(groesse);
    qFatal("no shape %s", schluessel);
}
