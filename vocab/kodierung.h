#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The text encodings of vocabulary files, and the two rules for decoding them.

// The UTF-16 files carry their byte order mark; an 8-bit file cannot begin with one.
enum class Kodierung { Windows1252, Utf8, Utf8MitBom, Utf16LeMitBom, Utf16BeMitBom };

inline constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF", 3);
inline constexpr QByteArrayView Utf16LeBom("\xFF\xFE", 2);
inline constexpr QByteArrayView Utf16BeBom("\xFE\xFF", 2);

// The encoding a file of the program's own format was written in: a byte order mark
// that its text follows, else UTF-8 when the bytes are valid UTF-8 with some non-ASCII
// byte, else Windows-1252.
Kodierung KodierungErkennen(QByteArrayView bytes);

// True for bytes that are no text in any encoding read: they hold a NUL byte and are not
// UTF-16 (a byte order mark before an even number of bytes). A picture or program renamed
// to .txt is such.
bool IstBinaer(QByteArrayView bytes);

// The two decoding rules side by side:
//
// Dekodieren keeps everything: every Windows-1252 byte maps to a character, and UTF-16
// code units are kept as they are, unpaired surrogates included, so that a file of the
// own format saves back byte for byte.
//
// StrengDekodieren reads other programs' exports, which promise real Unicode text: UTF-8
// with or without its mark, UTF-16 with its mark, otherwise Windows-1252. It gives no
// value for bytes that do not decode in the encoding their mark names, an odd number of
// UTF-16 bytes or half a surrogate pair.
QString Dekodieren(QByteArrayView bytes, Kodierung kodierung);
std::optional<QString> StrengDekodieren(QByteArrayView bytes);

// The text as Windows-1252, or no value when a character has no byte there.
std::optional<QByteArray> Windows1252Kodieren(QStringView text);
// The text in a Unicode encoding, with the byte order mark the encoding names.
QByteArray UnicodeKodieren(QStringView text, Kodierung kodierung);
