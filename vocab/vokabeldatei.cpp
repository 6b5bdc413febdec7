#include "vocab/vokabeldatei.h"

#include "vocab/vokabelformat.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr QByteArrayView BomBytes(Bom, 3);
constexpr QByteArrayView Utf16LeBom("\xFF\xFE", 2);
constexpr QByteArrayView Utf16BeBom("\xFE\xFF", 2);
// Windows-1252 is Latin-1 but for 0x80..0x9F. The five bytes the code page leaves
// undefined map to the C1 controls of the same value, so every byte round-trips.
constexpr char16_t Bereich80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// True when a byte in 0x80..0x9F occurs, the only ones Latin-1 reads differently. The
// inner loop has no early exit, so the compiler can vectorise it.
bool HatBereich80(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype block = 0; block < n; block += 4096) {
        const qsizetype ende = std::min(n, block + 4096);
        unsigned char treffer = 0;
        for (qsizetype i = block; i < ende; ++i)
            treffer |= static_cast<unsigned char>((p[i] & 0xE0) == 0x80);
        if (treffer)
            return true;
    }
    return false;
}

QString Windows1252Dekodieren(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    if (!HatBereich80(bytes))
        return text;
    for (QChar &c : text)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar(Bereich80[c.unicode() - 0x80]);
    return text;
}

// Writes the text in the code page at `aus` and moves it on; false when a character
// has no byte there. `achtBit` becomes true once a byte above 127 is written.
bool Windows1252Schreiben(QStringView text, char *&aus, bool &achtBit)
{
    // Most text is Latin-1 outside 0x80..0x9F, which is written as it is: a loop
    // without branches that the compiler vectorises. Otherwise the careful loop below
    // writes the same bytes again.
    const char16_t *q = text.utf16();
    const qsizetype n = text.size();
    char16_t alle = 0, bereich80 = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = q[i];
        aus[i] = static_cast<char>(u);
        alle |= u;
        bereich80 |= static_cast<char16_t>(static_cast<char16_t>(u - 0x80) < 0x20);
    }
    if (alle < 0x100 && !bereich80) {
        achtBit = achtBit || alle >= 0x80;
        aus += n;
        return true;
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *aus++ = static_cast<char>(u);
            continue;
        }
        achtBit = true;
        if (u >= 0xA0 && u <= 0xFF) {
            *aus++ = static_cast<char>(u);
            continue;
        }
        const auto *treffer = std::find(std::begin(Bereich80), std::end(Bereich80), u);
        if (treffer == std::end(Bereich80))
            return false;
        *aus++ = static_cast<char>(0x80 + (treffer - std::begin(Bereich80)));
    }
    return true;
}

// The position of the first CR or LF from `i` on, or `n`. Cells are short, so this is
// inlined rather than two calls of QStringView::indexOf per cell.
qsizetype ZeilenzeichenSuchen(const char16_t *p, qsizetype i, qsizetype n)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r'), lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const int maske =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
        if (maske)
            return i + std::countr_zero(unsigned(maske)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == u'\r' || p[i] == u'\n')
            return i;
    return n;
}

bool IstUtf16(Kodierung kodierung)
{
    return kodierung == Kodierung::Utf16LeMitBom || kodierung == Kodierung::Utf16BeMitBom;
}

// Code units are kept as they are, unpaired surrogates included, so that every file
// of whole code units saves back unchanged.
QString Utf16Dekodieren(QByteArrayView bytes, Kodierung kodierung)
{
    const qsizetype einheiten = bytes.size() / 2;
    QString text(einheiten, Qt::Uninitialized);
    if (kodierung == Kodierung::Utf16LeMitBom)
        qFromLittleEndian<char16_t>(bytes.data(), einheiten, text.data());
    else
        qFromBigEndian<char16_t>(bytes.data(), einheiten, text.data());
    return text;
}

QByteArray Utf16Kodieren(QStringView text, Kodierung kodierung)
{
    const QByteArrayView bom = kodierung == Kodierung::Utf16LeMitBom ? Utf16LeBom : Utf16BeBom;
    QByteArray bytes(bom.size() + 2 * text.size(), Qt::Uninitialized);
    std::copy(bom.begin(), bom.end(), bytes.begin());
    if (kodierung == Kodierung::Utf16LeMitBom)
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + bom.size());
    else
        qToBigEndian<char16_t>(text.utf16(), text.size(), bytes.data() + bom.size());
    return bytes;
}

} // namespace

Kodierung KodierungErkennen(QByteArrayView bytes)
{
    // A mark whose text does not follow it is 8-bit text that happens to begin with
    // those bytes: read as a whole, it keeps every byte.
    if (bytes.startsWith(BomBytes))
        return bytes.sliced(BomBytes.size()).isValidUtf8() ? Kodierung::Utf8MitBom
                                                           : Kodierung::Windows1252;
    if (bytes.size() % 2 == 0 && bytes.startsWith(Utf16LeBom))
        return Kodierung::Utf16LeMitBom;
    if (bytes.size() % 2 == 0 && bytes.startsWith(Utf16BeBom))
        return Kodierung::Utf16BeMitBom;
    const bool achtBit = std::any_of(bytes.begin(), bytes.end(),
                                     [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (achtBit && bytes.isValidUtf8())
        return Kodierung::Utf8;
    return Kodierung::Windows1252;
}

QString Dekodieren(QByteArrayView bytes, Kodierung kodierung)
{
    if (kodierung == Kodierung::Windows1252)
        return Windows1252Dekodieren(bytes);
    if (IstUtf16(kodierung))
        return Utf16Dekodieren(bytes.sliced(qMin<qsizetype>(2, bytes.size())), kodierung);
    if (kodierung == Kodierung::Utf8MitBom && bytes.startsWith(BomBytes))
        bytes = bytes.sliced(BomBytes.size());
    // Exactly one mark is the file's; a second one is text and must stay.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray Kodieren(const VokabelTabelle &tabelle, Kodierung kodierung, Kodierung *geschrieben)
{
    const int letzte = tabelle.PaarAnzahl();
    qsizetype laenge = BomBytes.size();
    for (int zeile = 0; zeile <= letzte; ++zeile)
        laenge += tabelle.Zelle(0, zeile).size() + tabelle.Zelle(1, zeile).size() + 4;

    // Whatever is written must read back as the same text, so a file that the reader
    // would take for another encoding gets the byte order mark instead.
    if (kodierung == Kodierung::Windows1252) {
        // One byte per character: the size is known before the first byte.
        QByteArray bytes(laenge - BomBytes.size(), Qt::Uninitialized);
        char *aus = bytes.data();
        bool ok = true, achtBit = false;
        for (int zeile = 0; ok && zeile <= letzte; ++zeile) {
            for (int spalte = 0; ok && spalte < VokabelTabelle::Spalten; ++spalte) {
                ok = Windows1252Schreiben(tabelle.Zelle(spalte, zeile), aus, achtBit);
                *aus++ = '\r';
                *aus++ = '\n';
            }
        }
        // A character the code page lacks would need a substitute byte, and 8-bit
        // text that happens to be valid UTF-8 or to begin with a mark would be read in
        // another encoding.
        if (ok && (!achtBit || KodierungErkennen(bytes) == Kodierung::Windows1252)) {
            if (geschrieben)
                *geschrieben = kodierung;
            return bytes;
        }
        kodierung = Kodierung::Utf8MitBom;
    } else if (kodierung == Kodierung::Utf8 && tabelle.Zelle(0, 0).startsWith(QChar(0xFEFF))) {
        // Its first character would read as a byte order mark and vanish.
        kodierung = Kodierung::Utf8MitBom;
    }
    if (geschrieben)
        *geschrieben = kodierung;

    QString text;
    text.reserve(laenge);
    for (int zeile = 0; zeile <= letzte; ++zeile) {
        text += tabelle.Zelle(0, zeile);
        text += u"\r\n";
        text += tabelle.Zelle(1, zeile);
        text += u"\r\n";
    }
    if (IstUtf16(kodierung))
        return Utf16Kodieren(text, kodierung);
    QByteArray bytes = text.toUtf8();
    if (kodierung == Kodierung::Utf8MitBom)
        bytes.prepend(BomBytes);
    return bytes;
}

bool TextLesen(QStringView text, VokabelTabelle &tabelle,
               const std::function<void(int)> &beiDatensatz)
{
    int spalte = 0;
    int datensatz = 0; // completed records, and so the row being filled
    const auto abbrechen = [&] {
        tabelle.SetzePaarAnzahl(datensatz);
        return false;
    };

    // Between two CRs every character goes to the same cell, so each run is stored at
    // once; LFs inside it are dropped. Cells share a few blocks rather than each
    // allocating (VokabelTabelle::Zellbloecke).
    const qsizetype n = text.size();
    const char16_t *puffer = text.utf16();
    VokabelTabelle::Zellbloecke zellen;
    qsizetype pos = 0;
    while (pos <= n) {
        qsizetype anfang = pos;
        // The LF of a CR LF line end starts the next run: the common case is cheap.
        while (anfang < n && puffer[anfang] == u'\n')
            ++anfang;
        qsizetype ende = ZeilenzeichenSuchen(puffer, anfang, n);
        bool mitLf = false;
        while (ende < n && puffer[ende] == u'\n') {
            mitLf = true;
            ende = ZeilenzeichenSuchen(puffer, ende + 1, n);
        }
        const qsizetype cr = ende < n ? ende : -1;
        if (anfang < ende) {
            const QStringView lauf(puffer + anfang, ende - anfang);
            QString zelle;
            if (mitLf) {
                zelle.reserve(lauf.size());
                for (const QChar c : lauf)
                    if (c != u'\n')
                        zelle += c;
            } else {
                zelle = zellen(lauf);
            }
            if (!zelle.isEmpty()) {
                if (datensatz > VokabelTabelle::LetzteZeile)
                    return abbrechen();
                tabelle.SetzeZelle(spalte, datensatz, std::move(zelle));
            }
        }
        if (cr < 0)
            break;
        if (spalte == 1) {
            // The names and 10000 pairs make 10001 records; one more cannot be stored.
            if (datensatz > VokabelTabelle::LetzteZeile)
                return abbrechen();
            ++datensatz;
            if (beiDatensatz)
                beiDatensatz(datensatz);
            spalte = 0;
        } else {
            spalte = 1;
        }
        pos = cr + 1;
    }

    // The count is the last row, up to the record counter, whose two cells hold text;
    // with no such row it is the record count.
    const int bis = std::min(datensatz, int(VokabelTabelle::LetzteZeile));
    int anzahl = bis;
    for (int zeile = bis; zeile >= 0; --zeile) {
        if (!tabelle.Zelle(0, zeile).isEmpty() && !tabelle.Zelle(1, zeile).isEmpty()) {
            anzahl = zeile;
            break;
        }
    }
    tabelle.SetzePaarAnzahl(anzahl);
    return true;
}

bool BytesLesen(QByteArrayView bytes, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz, Kodierung *gelesen)
{
    const Kodierung kodierung = KodierungErkennen(bytes);
    if (gelesen)
        *gelesen = kodierung;
    tabelle.AllesLeeren();
    tabelle.SetzePaarAnzahl(0);
    return TextLesen(Dekodieren(bytes, kodierung), tabelle, beiDatensatz);
}

bool DateiLesen(const QString &name, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz, Kodierung *gelesen)
{
    tabelle.AllesLeeren();
    tabelle.SetzePaarAnzahl(0);
    const std::optional<QByteArray> bytes = DateiBytesLesen(name);
    if (!bytes)
        return false;
    try {
        return NachFormatLesen(name, *bytes, tabelle, beiDatensatz, gelesen);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool DateiSchreiben(const QString &name, const VokabelTabelle &tabelle, Kodierung kodierung)
{
    if (!IstDateiname(name))
        return false;
    try {
        return DateiBytesSchreiben(name, NachFormatKodieren(name, tabelle, kodierung));
    } catch (const std::bad_alloc &) {
        return false;
    }
}
