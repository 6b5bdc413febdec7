#include "vocab/vokabelkvtml.h"

#include "vocab/wortliste.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// No KVTML writer comes near these: version 1 keeps a word's grades, dates and notes in
// some twenty attributes of its <o> or <t>, and entries nest eight deep, lessons in
// lessons as deep as a user makes them.
constexpr int MaxAttribute = 64;
constexpr int MaxTiefe = 256;

// The characters the XML parser reads: in the encoding the declaration names, else the
// one the first bytes show (a byte order mark, or '<' in UTF-16 or UTF-32), else UTF-8.
// No value when the declared encoding does not read the declaration itself as "<?xml":
// the parser would go on at another place than this text. A check of the bytes alone
// would miss markup that UTF-7 or EBCDIC writes in other bytes than ASCII's.
std::optional<QString> ParserText(QByteArrayView bytes, QStringView deklariert)
{
    QStringDecoder dekoder =
        deklariert.isEmpty()
            ? QStringDecoder(
                  QStringConverter::encodingForData(bytes, u'<').value_or(QStringConverter::Utf8))
            : QStringDecoder(deklariert.toUtf8().constData());
    if (!dekoder.isValid())
        return std::nullopt;
    QString text = dekoder.decode(bytes);
    if (!deklariert.isEmpty() && !text.startsWith(u"<?xml"))
        return std::nullopt;
    return text;
}

// One pass over the text before the parser meets it, for the markup the parser would
// spend more than time and memory linear in the file on. Returns the line of the first:
// - a markup declaration of any kind. An entity's is expanded by each reference, so that
//   one of 4000 characters referenced 24000 times in 100 KB makes a word of 98 million,
//   and one that names a file (SYSTEM or PUBLIC) vanishes from the word. The parser checks
//   every element against each attribute list declaration and adds its default. It keeps
//   each declaration of an element or a notation, which made a file of notations alone
//   cost 9.7 times its size. KVTML's writers declare nothing; they name their DTD by a
//   PUBLIC identifier only, which stays allowed.
// - an element with more than MaxAttribute attributes: the parser compares each
//   attribute with every other.
// - an element nested deeper than MaxTiefe: the parser keeps every open element.
// Comments, CDATA sections, processing instructions and quoted values are passed over
// as the parser passes them. What the parser still expands only shrinks (character
// references, the five predefined entities), so no word outgrows the file. Checking the
// words the parser reports would come too late: it expands a run of references into one
// token before it reports any of it.
std::optional<int> Vorpruefen(QStringView text)
{
    const qsizetype n = text.size();
    // Past the end of `ende`, searched from `von`; the end of the text without one.
    const auto hinter = [&](qsizetype von, QStringView ende) {
        const qsizetype j = text.indexOf(ende, von);
        return j < 0 ? n : j + ende.size();
    };
    int tiefe = 0;
    for (qsizetype i = text.indexOf(u'<'); i >= 0; i = text.indexOf(u'<', i)) {
        const QStringView rest = text.sliced(i);
        if (rest.startsWith(u"<!--")) {
            i = hinter(i + 4, u"-->");
            continue;
        }
        if (rest.startsWith(u"<![CDATA[")) {
            i = hinter(i + 9, u"]]>");
            continue;
        }
        if (rest.startsWith(u"<?")) {
            i = hinter(i + 2, u"?>");
            continue;
        }
        const bool deklaration = rest.startsWith(u"<!");
        if (deklaration && !rest.startsWith(u"<!DOCTYPE"))
            return ZeileBei(text, i);
        // A tag, or the DOCTYPE up to its end or the '[' that opens its internal subset,
        // whose content is then read on.
        const bool endtag = rest.startsWith(u"</");
        int attribute = 0;
        char16_t anfuehrung = 0;
        qsizetype j = i + 1;
        for (; j < n; ++j) {
            const char16_t c = text[j].unicode();
            if (anfuehrung != 0) {
                if (c == anfuehrung)
                    anfuehrung = 0;
            } else if (c == u'"' || c == u'\'') {
                anfuehrung = c;
            } else if (c == u'=') {
                ++attribute;
            } else if (c == u'>' || (deklaration && c == u'[')) {
                break;
            }
        }
        if (!deklaration && !endtag) {
            if (attribute > MaxAttribute)
                return ZeileBei(text, i);
            if (j < n && text[j - 1] != u'/' && ++tiefe > MaxTiefe)
                return ZeileBei(text, i);
        } else if (endtag && tiefe > 0) {
            --tiefe;
        }
        i = j;
    }
    return std::nullopt;
}

class Leser
{
public:
    explicit Leser(QByteArrayView bytes)
        : m_bytes(bytes), m_xml(QByteArray::fromRawData(bytes.data(), bytes.size()))
    {
        // KVTML has no namespaces. Resolving them costs every element a search through
        // the declarations in scope, which elements nested with one each make quadratic.
        m_xml.setNamespaceProcessing(false);
    }

    // False on malformed XML anywhere in the file, markup Vorpruefen refuses, another root,
    // a word too long, or more than 10000 pairs.
    bool lesen(Wortliste &liste)
    {
        m_liste = &liste;
        // The declaration, which names the encoding, is all the parser has read then.
        if (m_xml.readNext() != QXmlStreamReader::StartDocument)
            return false;
        {
            const std::optional<QString> text = ParserText(m_bytes, m_xml.documentEncoding());
            if (!text) {
                m_vorpruefung = 1;
                return false;
            }
            m_vorpruefung = Vorpruefen(*text);
            if (m_vorpruefung)
                return false;
        }
        if (!m_xml.readNextStartElement() || m_xml.name() != u"kvtml")
            return false;
        // Both versions under one root: 2.0 has identifiers and entries, 1.x its <e>s.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"identifiers")
                kennungen();
            else if (m_xml.name() == u"entries")
                eintraege();
            else if (m_xml.name() == u"e")
                eintrag1();
            else
                m_xml.skipCurrentElement();
        }
        // Whatever follows must still be well-formed, up to the end of the document.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError() || m_zuViele)
            return false;
        for (int k = 0; k < 2; ++k)
            liste.namen[k] = m_namen[k].value_or(QString());
        return true;
    }

    // Why lesen() failed.
    Lesefehler fehler() const
    {
        if (m_vorpruefung)
            return {Ladefehler::Formatfehler, *m_vorpruefung};
        if (m_langeZeile > 0)
            return {Ladefehler::WortZuLang, m_langeZeile};
        // A fault in the file comes first: only a sound file has too many pairs.
        if (m_zuViele && !m_xml.hasError())
            return {Ladefehler::ZuVielePaare, 0};
        return {Ladefehler::Formatfehler, int(m_xml.lineNumber())};
    }

private:
    int kennung()
    {
        bool ok = false;
        const int id = m_xml.attributes().value(u"id"_s).toInt(&ok);
        return ok ? id : -1;
    }

    // A word longer than a cell holds ends the read, at the line where it began.
    QString einWort(QString wort, int zeile)
    {
        if (wort.size() <= GroessteZelle)
            return wort;
        m_langeZeile = zeile;
        m_xml.raiseError(u"word too long"_s);
        return {};
    }

    // The element's text, child elements' text included. An entity the document does
    // not declare (a file with a DOCTYPE may use one) has no text the reader knows:
    // reading on would silently drop its characters from the word, so the file fails.
    QString text()
    {
        const int zeile = int(m_xml.lineNumber());
        QString gesammelt;
        for (int tiefe = 1; tiefe > 0 && !m_xml.atEnd();) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::Characters:
                gesammelt += m_xml.text();
                break;
            case QXmlStreamReader::StartElement:
                ++tiefe;
                break;
            case QXmlStreamReader::EndElement:
                --tiefe;
                break;
            case QXmlStreamReader::EntityReference:
                m_xml.raiseError(u"unresolved entity"_s);
                return {};
            default:
                break;
            }
        }
        return einWort(Einzeilig(std::move(gesammelt)), zeile);
    }

    void kennungen()
    {
        while (m_xml.readNextStartElement()) {
            const int id = m_xml.name() == u"identifier" ? kennung() : -1;
            if (id != 0 && id != 1) {
                m_xml.skipCurrentElement();
                continue;
            }
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"name" && !m_namen[id])
                    m_namen[id] = text();
                else
                    m_xml.skipCurrentElement();
            }
        }
    }

    void eintraege()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"entry") {
                m_xml.skipCurrentElement();
                continue;
            }
            std::array<std::optional<QString>, 2> paar;
            while (m_xml.readNextStartElement()) {
                const int id = m_xml.name() == u"translation" ? kennung() : -1;
                if (id != 0 && id != 1) {
                    m_xml.skipCurrentElement();
                    continue;
                }
                // Only the translation's own text: conjugations and examples hold
                // texts of their own further down.
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() == u"text" && !paar[id])
                        paar[id] = text();
                    else
                        m_xml.skipCurrentElement();
                }
            }
            hinzufuegen(paar[0].value_or(QString()), paar[1].value_or(QString()));
        }
    }

    // <e><o l="Name">…</o><t l="Name">…</t></e>: the first <t> is the second language.
    void eintrag1()
    {
        std::array<std::optional<QString>, 2> paar;
        while (m_xml.readNextStartElement()) {
            const int k = m_xml.name() == u"o" ? 0 : m_xml.name() == u"t" ? 1 : -1;
            if (k < 0 || paar[k]) {
                m_xml.skipCurrentElement();
                continue;
            }
            if (!m_namen[k] && m_xml.attributes().hasAttribute(u"l"_s))
                m_namen[k] = einWort(Einzeilig(m_xml.attributes().value(u"l"_s).toString()),
                                     int(m_xml.lineNumber()));
            paar[k] = text();
        }
        hinzufuegen(paar[0].value_or(QString()), paar[1].value_or(QString()));
    }

    void hinzufuegen(QString a, QString b)
    {
        if (m_xml.hasError() || IstLeeresPaar(a, b))
            return;
        // A pair more than the table holds fails the file, which is still read to its end
        // for a fault, keeping no more pairs.
        if (m_liste->paare.size() >= VokabelTabelle::MaxPaare) {
            m_zuViele = true;
            return;
        }
        m_liste->paare.push_back({std::move(a), std::move(b)});
    }

    QByteArrayView m_bytes;
    QXmlStreamReader m_xml;
    // The line of markup Vorpruefen refuses, or 1 for an encoding it cannot read.
    std::optional<int> m_vorpruefung;
    // The line where a word longer than a cell holds began.
    int m_langeZeile = 0;
    Wortliste *m_liste = nullptr;
    std::array<std::optional<QString>, 2> m_namen;
    bool m_zuViele = false;
};

// XML 1.0 allows no other control characters and no lone surrogates; such a
// character becomes the replacement character, a line break a blank.
QString XmlText(const QString &zelle)
{
    QString text = Einzeilig(zelle);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        const bool erlaubt =
            c == u'\t' || (c >= 0x20 && !QChar::isSurrogate(c) && c != 0xFFFE && c != 0xFFFF);
        if (!erlaubt)
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace

bool KvtmlLesen(QByteArrayView bytes, VokabelTabelle &tabelle, Lesefehler *fehler)
{
    Wortliste liste;
    Leser leser(bytes);
    if (!leser.lesen(liste)) {
        if (fehler)
            *fehler = leser.fehler();
        return false;
    }
    TabelleFuellen(tabelle, std::move(liste));
    return true;
}

QByteArray KvtmlKodieren(const VokabelTabelle &tabelle, const QString &lektion)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDTD(
        u"<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"_s);
    xml.writeStartElement(u"kvtml"_s);
    xml.writeAttribute(u"version"_s, u"2.0"_s);

    xml.writeStartElement(u"information"_s);
    xml.writeTextElement(u"generator"_s, u"Quelvarn"_s);
    xml.writeTextElement(u"title"_s, XmlText(lektion));
    xml.writeEndElement();

    xml.writeStartElement(u"identifiers"_s);
    for (int k = 0; k < 2; ++k) {
        xml.writeStartElement(u"identifier"_s);
        xml.writeAttribute(u"id"_s, QString::number(k));
        xml.writeTextElement(u"name"_s, XmlText(tabelle.Zelle(k, 0)));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    int eintraege = 0;
    xml.writeStartElement(u"entries"_s);
    for (int zeile = 1; zeile <= tabelle.PaarAnzahl(); ++zeile) {
        if (IstLeeresPaar(tabelle.Ansicht(0, zeile), tabelle.Ansicht(1, zeile)))
            continue;
        xml.writeStartElement(u"entry"_s);
        xml.writeAttribute(u"id"_s, QString::number(eintraege++));
        for (int k = 0; k < 2; ++k) {
            xml.writeStartElement(u"translation"_s);
            xml.writeAttribute(u"id"_s, QString::number(k));
            xml.writeTextElement(u"text"_s, XmlText(tabelle.Zelle(k, zeile)));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(u"lessons"_s);
    xml.writeStartElement(u"container"_s);
    xml.writeTextElement(u"name"_s, XmlText(lektion));
    xml.writeTextElement(u"inpractice"_s, u"true"_s);
    for (int id = 0; id < eintraege; ++id) {
        xml.writeEmptyElement(u"entry"_s);
        xml.writeAttribute(u"id"_s, QString::number(id));
    }
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndDocument();
    return bytes;
}
