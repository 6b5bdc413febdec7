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

// Splits the text into records of fields by RFC 4180 and calls `beiDatensatz` with
// each; lines without a character are no records. A line break inside quotes
// becomes one blank, as a cell holds one line. False on an unclosed quote or when
// `beiDatensatz` says stop.
template <class Rueckruf> bool Zerlegen(QStringView text, QChar trenner, Rueckruf &&beiDatensatz)
{
    QList<QString> felder;
    QString feld;
    bool inAnfuehrung = false;
    bool feldBegonnen = false;
    bool datensatzBegonnen = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inAnfuehrung) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    feld += u'"';
                    ++i;
                } else {
                    inAnfuehrung = false;
                }
            } else if (IstZeilenende(c)) {
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i;
                feld += u' ';
            } else {
                qsizetype j = i + 1;
                while (j < n && text[j] != u'"' && !IstZeilenende(text[j]))
                    ++j;
                feld += text.sliced(i, j - i);
                i = j - 1;
            }
            continue;
        }
        if (c == trenner) {
            felder.append(std::move(feld));
            feld = QString();
            feldBegonnen = false;
            datensatzBegonnen = true;
        } else if (IstZeilenende(c)) {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            if (datensatzBegonnen) {
                felder.append(std::move(feld));
                feld = QString();
                if (!beiDatensatz(felder))
                    return false;
                felder.clear();
            }
            feldBegonnen = false;
            datensatzBegonnen = false;
        } else if (c == u'"' && !feldBegonnen) {
            inAnfuehrung = true;
            feldBegonnen = true;
            datensatzBegonnen = true;
        } else {
            // A quote inside an unquoted field, or after a closing one, is kept as
            // text, as spreadsheets do. The run up to the next separator or line end
            // goes in at once.
            qsizetype j = i + 1;
            while (j < n && text[j] != trenner && !IstZeilenende(text[j]))
                ++j;
            feld += text.sliced(i, j - i);
            i = j - 1;
            feldBegonnen = true;
            datensatzBegonnen = true;
        }
    }
    if (inAnfuehrung)
        return false;
    if (datensatzBegonnen) {
        felder.append(std::move(feld));
        return beiDatensatz(felder);
    }
    return true;
}

// The separator a spreadsheet used: of tab, semicolon and comma the one found
// outside quotes on most of the first lines; on a tie the earlier of the three.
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
            zeileZaehlen();
            if (++zeilen >= 100)
                break;
            feldAnfang = true;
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

// What the header lines say; lines that begin with '#' before the first record.
struct Kopf
{
    std::optional<QChar> trenner;
    bool html = false;
    std::optional<QString> spalten;
    // Columns that hold no field of the note (0-based): its id, type, deck, tags.
    QList<int> sonderspalten;
    qsizetype rumpfAnfang = 0;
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
            kopf.spalten = wert.toString();
        } else if (schluessel == u"guid column" || schluessel == u"notetype column" ||
                   schluessel == u"deck column" || schluessel == u"tags column") {
            bool ok = false;
            const int spalte = wert.trimmed().toInt(&ok);
            if (ok && spalte >= 1)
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
        const QString &a = tabelle.Zelle(0, zeile);
        const QString &b = tabelle.Zelle(1, zeile);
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
    const QStringView rumpf = QStringView(*text).sliced(kopf.rumpfAnfang);
    const QChar trenner = kopf.trenner.value_or(TrennerErkennen(rumpf, tabulatorVorgabe));

    // The first two columns that hold fields of the note.
    std::array<int, 2> spalte{};
    for (int i = 0, k = 0; k < 2; ++i)
        if (!kopf.sonderspalten.contains(i))
            spalte[k++] = i;
    const auto zelle = [&](const QList<QString> &felder, int k) {
        const int i = spalte[k];
        return i < felder.size() ? felder[i] : QString();
    };

    Wortliste liste;
    if (kopf.spalten) {
        Zerlegen(*kopf.spalten, trenner, [&](const QList<QString> &felder) {
            liste.namen = {zelle(felder, 0), zelle(felder, 1)};
            return false;
        });
    }
    bool zuViele = false;
    const bool ok = Zerlegen(rumpf, trenner, [&](const QList<QString> &felder) {
        QString a = zelle(felder, 0), b = zelle(felder, 1);
        if (kopf.html) {
            a = HtmlAlsText(a);
            b = HtmlAlsText(b);
        }
        if (IstLeeresPaar(a, b))
            return true;
        if (liste.paare.size() >= VokabelTabelle::MaxPaare) {
            zuViele = true;
            return false;
        }
        liste.paare.push_back({std::move(a), std::move(b)});
        return true;
    });
    if (!ok)
        return scheitern({zuViele ? Ladefehler::ZuVielePaare : Ladefehler::Formatfehler});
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
