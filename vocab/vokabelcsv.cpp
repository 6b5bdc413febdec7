#include "vocab/vokabelcsv.h"

#include "vocab/kodierung.h"
#include "vocab/wortliste.h"

#include <QList>

#include <array>

using namespace Qt::StringLiterals;

namespace {

bool IstZeilenende(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The two columns of a record that a reader keeps (0-based).
using Spalten = std::array<int, 2>;

// Splits the text into records of fields by RFC 4180 and calls `beiDatensatz` with the
// fields in `spalten` of each, empty where the record is shorter, and the position where
// the record begins; the other fields are
// passed over, not copied, so that a record of a million fields costs no memory. Lines
// without a character are no records. A line break inside quotes becomes one blank, as
// a cell holds one line. Stops when `beiDatensatz` returns false. Returns the position
// of a quote that is never closed, if there is one before the end or the stop.
template <class Rueckruf>
std::optional<qsizetype> Zerlegen(QStringView text, QChar trenner, Spalten spalten,
                                  Rueckruf &&beiDatensatz)
{
    std::array<QString, 2> felder;
    // The field being read, or none when its column is not kept.
    int spalte = 0;
    QString *feld = nullptr;
    const auto feldWaehlen = [&] {
        feld = spalte == spalten[0] ? &felder[0] : spalte == spalten[1] ? &felder[1] : nullptr;
    };
    // A field's first run is copied at its size: appending to an empty string would
    // reserve up to twice as much, and the cell would keep it.
    const auto anhaengen = [&](QStringView teil) {
        if (feld && feld->isEmpty())
            *feld = teil.toString();
        else if (feld)
            *feld += teil;
    };
    feldWaehlen();
    qsizetype anfuehrung = -1; // where the open quote began
    qsizetype anfang = 0;      // where the record began
    bool feldBegonnen = false;
    bool datensatzBegonnen = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (!datensatzBegonnen && anfuehrung < 0)
            anfang = i;
        if (anfuehrung >= 0) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    anhaengen(u"\"");
                    ++i;
                } else {
                    anfuehrung = -1;
                }
            } else if (IstZeilenende(c)) {
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i;
                anhaengen(u" ");
            } else {
                qsizetype j = i + 1;
                while (j < n && text[j] != u'"' && !IstZeilenende(text[j]))
                    ++j;
                anhaengen(text.sliced(i, j - i));
                i = j - 1;
            }
            continue;
        }
        if (c == trenner) {
            ++spalte;
            feldWaehlen();
            feldBegonnen = false;
            datensatzBegonnen = true;
        } else if (IstZeilenende(c)) {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            if (datensatzBegonnen) {
                if (!beiDatensatz(felder, anfang))
                    return std::nullopt;
                felder = {};
                spalte = 0;
                feldWaehlen();
            }
            feldBegonnen = false;
            datensatzBegonnen = false;
        } else if (c == u'"' && !feldBegonnen) {
            anfuehrung = i;
            feldBegonnen = true;
            datensatzBegonnen = true;
        } else {
            // A quote inside an unquoted field, or after a closing one, is kept as
            // text, as spreadsheets do. The run up to the next separator or line end
            // goes in at once.
            qsizetype j = i + 1;
            while (j < n && text[j] != trenner && !IstZeilenende(text[j]))
                ++j;
            anhaengen(text.sliced(i, j - i));
            i = j - 1;
            feldBegonnen = true;
            datensatzBegonnen = true;
        }
    }
    if (anfuehrung >= 0)
        return anfuehrung;
    if (datensatzBegonnen)
        beiDatensatz(felder, anfang);
    return std::nullopt;
}

// The length of a character reference that begins at `i` ("&amp;", "&#228;", "&#xE4;"),
// or 0 where none does. As for HtmlAlsText, its ';' lies within 10 characters.
qsizetype ReferenzLaenge(QStringView text, qsizetype i)
{
    const QStringView rest = text.sliced(i + 1, std::min<qsizetype>(10, text.size() - i - 1));
    const qsizetype semikolon = rest.indexOf(u';');
    const bool zahl = rest.startsWith(u'#');
    if (semikolon < (zahl ? 2 : 1))
        return 0;
    const QStringView name = rest.sliced(zahl ? 1 : 0, semikolon - (zahl ? 1 : 0));
    if (!zahl && !name.front().isLetter())
        return 0;
    for (const QChar c : name)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return 0;
    return semikolon + 2;
}

// The separator a spreadsheet used: of tab, semicolon and comma the one found
// outside quotes on most of the first lines; on a tie the earlier of the three. The ';'
// that ends a character reference is text, not a separator.
QChar TrennerErkennen(QStringView text, bool tabulatorVorgabe)
{
    constexpr std::array<char16_t, 3> Kandidaten{u'\t', u';', u','};
    std::array<int, 3> zeilenMit{};
    std::array<bool, 3> inZeile{};
    const auto zeileZaehlen = [&] {
        for (size_t k = 0; k < Kandidaten.size(); ++k)
            zeilenMit[k] += inZeile[k] ? 1 : 0;
        inZeile = {};
    };
    // Quotes as the reader takes them: only one at the start of a field opens a quoted
    // field, so that an inch mark inside a word does not hide the separators after it.
    bool inAnfuehrung = false;
    bool feldAnfang = true;
    int zeilen = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inAnfuehrung) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"')
                    ++i;
                else
                    inAnfuehrung = false;
            }
        } else if (c == u'"' && feldAnfang) {
            inAnfuehrung = true;
            feldAnfang = false;
        } else if (IstZeilenende(c)) {
            // CR LF ends one line.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            zeileZaehlen();
            if (++zeilen >= 100)
                break;
            feldAnfang = true;
        } else if (const qsizetype referenz = c == u'&' ? ReferenzLaenge(text, i) : 0) {
            feldAnfang = false;
            i += referenz - 1;
        } else {
            feldAnfang = false;
            for (size_t k = 0; k < Kandidaten.size(); ++k) {
                if (c == Kandidaten[k]) {
                    inZeile[k] = true;
                    feldAnfang = true;
                }
            }
        }
    }
    zeileZaehlen();
    size_t beste = 0;
    for (size_t k = 1; k < Kandidaten.size(); ++k)
        if (zeilenMit[k] > zeilenMit[beste])
            beste = k;
    if (zeilenMit[beste] == 0)
        return tabulatorVorgabe ? QChar(u'\t') : QChar(u',');
    return QChar(Kandidaten[beste]);
}

// "#separator:" names the separator in words or as the character itself.
std::optional<QChar> TrennerAusKopf(QStringView wert)
{
    if (wert.size() == 1 && !IstZeilenende(wert[0]) && wert[0] != u'"')
        return wert[0];
    const QString name = wert.trimmed().toString().toLower();
    static const std::array<std::pair<QStringView, char16_t>, 6> Namen{{{u"tab", u'\t'},
                                                                        {u"comma", u','},
                                                                        {u"semicolon", u';'},
                                                                        {u"space", u' '},
                                                                        {u"pipe", u'|'},
                                                                        {u"colon", u':'}}};
    for (const auto &[wort, zeichen] : Namen)
        if (name == wort)
            return QChar(zeichen);
    if (name.size() == 1 && name[0] != u'"')
        return name[0];
    return std::nullopt;
}

// An export names at most four columns that hold no field of the note: its id, type,
// deck and tags.
constexpr qsizetype MaxSonderspalten = 4;

// What the header lines say; lines that begin with '#' before the first record.
struct Kopf
{
    std::optional<QChar> trenner;
    bool html = false;
    std::optional<QStringView> spalten; // in the text read
    // Columns that hold no field of the note (0-based), each once.
    QList<int> sonderspalten;
    qsizetype rumpfAnfang = 0;
    // The line of a header line that names more such columns; 0 when none does.
    int fehlerZeile = 0;
};

Kopf KopfLesen(QStringView text)
{
    Kopf kopf;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    // Blank lines are no records, so header lines may follow them.
    const auto leerzeilenUeberspringen = [&] {
        while (pos < n && IstZeilenende(text[pos]))
            ++pos;
    };
    leerzeilenUeberspringen();
    while (pos < n && text[pos] == u'#') {
        const qsizetype anfang = pos;
        qsizetype ende = pos;
        while (ende < n && !IstZeilenende(text[ende]))
            ++ende;
        const QStringView zeile = text.sliced(pos + 1, ende - pos - 1);
        if (ende < n && text[ende] == u'\r' && ende + 1 < n && text[ende + 1] == u'\n')
            ++ende;
        pos = std::min(ende + 1, n);
        leerzeilenUeberspringen();

        const qsizetype doppelpunkt = zeile.indexOf(u':');
        if (doppelpunkt < 0)
            continue;
        const QString schluessel = zeile.first(doppelpunkt).trimmed().toString().toLower();
        const QStringView wert = zeile.sliced(doppelpunkt + 1);
        if (schluessel == u"separator") {
            kopf.trenner = TrennerAusKopf(wert);
        } else if (schluessel == u"html") {
            kopf.html = wert.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (schluessel == u"columns") {
            kopf.spalten = wert;
        } else if (schluessel == u"guid column" || schluessel == u"notetype column" ||
                   schluessel == u"deck column" || schluessel == u"tags column") {
            bool ok = false;
            const int spalte = wert.trimmed().toInt(&ok);
            if (!ok || spalte < 1 || kopf.sonderspalten.contains(spalte - 1))
                continue;
            if (kopf.sonderspalten.size() == MaxSonderspalten) {
                kopf.fehlerZeile = ZeileBei(text, anfang);
                break;
            }
            kopf.sonderspalten.append(spalte - 1);
        }
    }
    kopf.rumpfAnfang = pos;
    return kopf;
}

QString CsvFeld(const QString &zelle, bool ersteSpalte)
{
    const bool quoten = zelle.contains(u',') || zelle.contains(u'"') || zelle.contains(u'\r') ||
                        zelle.contains(u'\n') || (ersteSpalte && zelle.startsWith(u'#'));
    if (!quoten)
        return zelle;
    QString feld = zelle;
    feld.replace(u"\""_s, u"\"\""_s);
    return u'"' + feld + u'"';
}

// Tab-separated has no quoting of its own, but readers apply the CSV rules: a field
// that begins with a quote is quoted, and so is a first field that would read as a
// header line.
QString TsvFeld(const QString &zelle, bool ersteSpalte)
{
    QString feld = Einzeilig(zelle);
    feld.replace(u'\t', u' ');
    if (!feld.startsWith(u'"') && !(ersteSpalte && feld.startsWith(u'#')))
        return feld;
    feld.replace(u"\""_s, u"\"\""_s);
    return u'"' + feld + u'"';
}

template <class Feld>
QString Schreiben(const VokabelTabelle &tabelle, QStringView kopf, QChar trenner,
                  QStringView zeilenende, Feld &&feld)
{
    QString text = kopf + zeilenende;
    text += u"#columns:" + feld(Einzeilig(tabelle.Zelle(0, 0)), false) + trenner +
            feld(Einzeilig(tabelle.Zelle(1, 0)), false) + zeilenende;
    for (int zeile = 1; zeile <= tabelle.PaarAnzahl(); ++zeile) {
        const QString a = tabelle.Zelle(0, zeile);
        const QString b = tabelle.Zelle(1, zeile);
        if (IstLeeresPaar(a, b))
            continue;
        text += feld(a, true) + trenner + feld(b, false) + zeilenende;
    }
    return text;
}

} // namespace

QString HtmlAlsText(QStringView html)
{
    QString text;
    text.reserve(html.size());
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html[i];
        // A tag begins with a letter, '/' or '!'; any other '<' is text.
        if (c == u'<' && i + 1 < n &&
            (html[i + 1].isLetter() || html[i + 1] == u'/' || html[i + 1] == u'!')) {
            const qsizetype ende = html.indexOf(u'>', i + 1);
            if (ende < 0) {
                text += html.sliced(i);
                break;
            }
            QStringView tag = html.sliced(i + 1, ende - i - 1);
            const bool endtag = tag.startsWith(u'/');
            qsizetype laenge = endtag ? 1 : 0;
            while (laenge < tag.size() && tag[laenge].isLetterOrNumber())
                ++laenge;
            tag = tag.sliced(endtag ? 1 : 0, laenge - (endtag ? 1 : 0));
            // A line break, or the start of a block, separates words.
            const bool trennt = tag.compare(u"br", Qt::CaseInsensitive) == 0 ||
                                (!endtag && (tag.compare(u"div", Qt::CaseInsensitive) == 0 ||
                                             tag.compare(u"p", Qt::CaseInsensitive) == 0 ||
                                             tag.compare(u"li", Qt::CaseInsensitive) == 0));
            if (trennt)
                text += u' ';
            i = ende;
            continue;
        }
        if (c == u'&') {
            // A reference ends within 10 characters; the search stops there, or a
            // field of '&' would be searched to its end once for each of them.
            const qsizetype k =
                html.sliced(i + 1, std::min<qsizetype>(10, n - i - 1)).indexOf(u';');
            const qsizetype semikolon = k < 0 ? -1 : i + 1 + k;
            if (semikolon > i + 1) {
                const QStringView name = html.sliced(i + 1, semikolon - i - 1);
                std::optional<char32_t> zeichen;
                if (name.startsWith(u'#')) {
                    bool ok = false;
                    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
                    const uint wert = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
                    if (ok && wert > 0 && wert <= 0x10FFFF && (wert < 0xD800 || wert > 0xDFFF))
                        zeichen = char32_t(wert);
                } else {
                    static const std::array<std::pair<QStringView, char32_t>, 6> Namen{
                        {{u"amp", U'&'},
                         {u"lt", U'<'},
                         {u"gt", U'>'},
                         {u"quot", U'"'},
                         {u"apos", U'\''},
                         // A learner types a plain blank.
                         {u"nbsp", U' '}}};
                    for (const auto &[wort, z] : Namen)
                        if (name == wort)
                            zeichen = z;
                }
                if (zeichen) {
                    text += QString::fromUcs4(&*zeichen, 1);
                    i = semikolon;
                    continue;
                }
            }
        }
        text += c;
    }
    // Blanks at either end of markup carry nothing.
    return Einzeilig(std::move(text)).trimmed();
}

bool CsvLesen(QByteArrayView bytes, VokabelTabelle &tabelle, bool tabulatorVorgabe,
              Lesefehler *fehler)
{
    const auto scheitern = [fehler](Lesefehler ursache) {
        if (fehler)
            *fehler = ursache;
        return false;
    };
    const std::optional<QString> text = StrengDekodieren(bytes);
    if (!text)
        return scheitern({});
    const Kopf kopf = KopfLesen(*text);
    if (kopf.fehlerZeile > 0)
        return scheitern({Ladefehler::Formatfehler, kopf.fehlerZeile});
    const QStringView rumpf = QStringView(*text).sliced(kopf.rumpfAnfang);
    const QChar trenner = kopf.trenner.value_or(TrennerErkennen(rumpf, tabulatorVorgabe));

    // The first two columns that hold fields of the note.
    Spalten spalten{};
    for (int i = 0, k = 0; k < 2; ++i)
        if (!kopf.sonderspalten.contains(i))
            spalten[k++] = i;

    // The line of a word longer than a cell holds.
    const auto zuLang = [](const std::array<QString, 2> &felder) {
        return felder[0].size() > GroessteZelle || felder[1].size() > GroessteZelle;
    };
    Wortliste liste;
    if (kopf.spalten) {
        Zerlegen(*kopf.spalten, trenner, spalten, [&](std::array<QString, 2> &felder, qsizetype) {
            liste.namen = std::move(felder);
            return false;
        });
        if (zuLang(liste.namen))
            return scheitern(
                {Ladefehler::WortZuLang, ZeileBei(*text, kopf.spalten->data() - text->data())});
    }
    bool zuViele = false;
    int langeZeile = 0;
    const std::optional<qsizetype> offen =
        Zerlegen(rumpf, trenner, spalten, [&](std::array<QString, 2> &felder, qsizetype anfang) {
            auto &[a, b] = felder;
            if (kopf.html) {
                a = HtmlAlsText(a);
                b = HtmlAlsText(b);
            }
            if (zuLang(felder)) {
                langeZeile = ZeileBei(*text, kopf.rumpfAnfang + anfang);
                return false;
            }
            if (IstLeeresPaar(a, b))
                return true;
            if (liste.paare.size() >= VokabelTabelle::MaxPaare) {
                zuViele = true;
                return false;
            }
            liste.paare.push_back(std::move(felder));
            return true;
        });
    if (offen)
        return scheitern({Ladefehler::Formatfehler, ZeileBei(*text, kopf.rumpfAnfang + *offen)});
    if (langeZeile > 0)
        return scheitern({Ladefehler::WortZuLang, langeZeile});
    if (zuViele)
        return scheitern({Ladefehler::ZuVielePaare});
    TabelleFuellen(tabelle, std::move(liste));
    return true;
}

QByteArray CsvKodieren(const VokabelTabelle &tabelle)
{
    // The mark lets spreadsheets read the umlauts.
    return "\xEF\xBB\xBF" +
           Schreiben(tabelle, u"#separator:comma", u',', u"\r\n", CsvFeld).toUtf8();
}

QByteArray TsvKodieren(const VokabelTabelle &tabelle)
{
    return Schreiben(tabelle, u"#separator:tab", u'\t', u"\n", TsvFeld).toUtf8();
}
