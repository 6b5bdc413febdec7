#include "vocab/kodierung.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace {

// Windows-1252 is Latin-1 but for 0x80..0x9F. The five bytes the code page leaves
// undefined map to the C1 controls of the same value, so every byte round-trips.
constexpr char16_t Bereich80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IstBereich80(char16_t u)
{
    return u >= 0x80 && u < 0xA0;
}

bool IstUtf16(Kodierung kodierung)
{
    return kodierung == Kodierung::Utf16LeMitBom || kodierung == Kodierung::Utf16BeMitBom;
}

QString Windows1252Dekodieren(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text)
        if (IstBereich80(c.unicode()))
            c = QChar(Bereich80[c.unicode() - 0x80]);
    return text;
}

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

// Decodes what follows the mark, or nothing when the bytes are no valid text there.
std::optional<QString> UnicodeStreng(QByteArrayView bytes, QStringConverter::Encoding kodierung)
{
    if (kodierung != QStringConverter::Utf8 && bytes.size() % 2 != 0)
        return std::nullopt;
    // The mark is gone; a second one is text.
    QStringDecoder decoder(kodierung, QStringConverter::Flag::ConvertInitialBom |
                                          QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // Half a surrogate pair is no character: the file is not UTF-16 after all.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return std::nullopt;
    }
    return text;
}

} // namespace

Kodierung KodierungErkennen(QByteArrayView bytes)
{
    // A mark whose text does not follow it is 8-bit text that happens to begin with
    // those bytes: read as a whole, it keeps every byte.
    if (bytes.startsWith(Utf8Bom))
        return bytes.sliced(Utf8Bom.size()).isValidUtf8() ? Kodierung::Utf8MitBom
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

bool IstBinaer(QByteArrayView bytes)
{
    // A UTF-16 mark before an odd number of bytes is no UTF-16 text: it reads as 8-bit.
    const bool utf16 =
        bytes.size() % 2 == 0 && (bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom));
    return !utf16 && bytes.contains('\0');
}

QString Dekodieren(QByteArrayView bytes, Kodierung kodierung)
{
    if (kodierung == Kodierung::Windows1252)
        return Windows1252Dekodieren(bytes);
    if (IstUtf16(kodierung))
        return Utf16Dekodieren(bytes.sliced(qMin<qsizetype>(2, bytes.size())), kodierung);
    if (kodierung == Kodierung::Utf8MitBom && bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    // Exactly one mark is the file's; a second one is text and must stay.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

std::optional<QString> StrengDekodieren(QByteArrayView bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return UnicodeStreng(bytes.sliced(Utf8Bom.size()), QStringConverter::Utf8);
    if (bytes.startsWith(Utf16LeBom))
        return UnicodeStreng(bytes.sliced(Utf16LeBom.size()), QStringConverter::Utf16LE);
    if (bytes.startsWith(Utf16BeBom))
        return UnicodeStreng(bytes.sliced(Utf16BeBom.size()), QStringConverter::Utf16BE);
    if (bytes.isValidUtf8())
        return UnicodeStreng(bytes, QStringConverter::Utf8);
    return Windows1252Dekodieren(bytes);
}

std::optional<QByteArray> Windows1252Kodieren(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *aus = bytes.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= 0xFF && !IstBereich80(u)) {
            *aus++ = static_cast<char>(u);
            continue;
        }
        const auto *treffer = std::find(std::begin(Bereich80), std::end(Bereich80), u);
        if (treffer == std::end(Bereich80))
            return std::nullopt;
        *aus++ = static_cast<char>(0x80 + (treffer - std::begin(Bereich80)));
    }
    return bytes;
}

QByteArray UnicodeKodieren(QStringView text, Kodierung kodierung)
{
    if (IstUtf16(kodierung)) {
        const QByteArrayView bom = kodierung == Kodierung::Utf16LeMitBom ? Utf16LeBom : Utf16BeBom;
        QByteArray bytes(bom.size() + 2 * text.size(), Qt::Uninitialized);
        std::copy(bom.begin(), bom.end(), bytes.begin());
        if (kodierung == Kodierung::Utf16LeMitBom)
            qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + bom.size());
        else
            qToBigEndian<char16_t>(text.utf16(), text.size(), bytes.data() + bom.size());
        return bytes;
    }
    const QByteArray utf8 = text.toUtf8();
    return kodierung == Kodierung::Utf8MitBom ? Utf8Bom.toByteArray() + utf8 : utf8;
}
