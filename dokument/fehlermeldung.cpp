/*
 * Turns the report of a failed load or save into the message the user sees: each kind of failure
 * picks one German sentence, and the line "Dateifehler!" always comes before it. The file is named
 * by the last part of its path, in German quotes. Where the folder is the cause, the path is
 * resolved against `ordner`, or the working folder, and shown with the platform's separators. A
 * save that would lose words is explained by Verloren, which quotes the pair from the table with
 * invisible characters made visible.
 */
#include "dokument/fehlermeldung.h"

#include "vocab/dateizugriff.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Puts the common first line before the sentence, so that every message starts with "Dateifehler!"
// on a line of its own.
QString Zeile(const QString &satz)
{
    return u"Dateifehler!\n"_s + satz;
}

// Where the file lies: a relative name under `ordner`; with no folder given, QFileInfo resolves
// the name against the working folder.
QFileInfo Ort(const QString &name, const QString &ordner)
{
    return ordner.isEmpty() ? QFileInfo(name) : QFileInfo(QDir(ordner), name);
}

QString Datei(const QString &name)
{
    return u"„"_s + QFileInfo(name).fileName() + u"“"_s;
}

// The folder that holds the file, absolute and with the platform's separators.
QString Ordner(const QFileInfo &ort)
{
    return u"„"_s + QDir::toNativeSeparators(ort.absolutePath()) + u"“"_s;
}

QString KeinDateiname(const QString &name, const QFileInfo &ort)
{
    if (ort.isDir()) {
        // A name ending in '/' has no last part, and the root none at all.
        const QString pfad = QDir::cleanPath(ort.absoluteFilePath());
        const QString ordner = QFileInfo(pfad).fileName();
        return u"„%1“ ist ein Ordner, keine Datei."_s.arg(
            ordner.isEmpty() ? QDir::toNativeSeparators(pfad) : ordner);
    }
    // Any other name without a file part, for example an empty one, is quoted as it was given.
    return u"„%1“ ist kein Dateiname."_s.arg(name);
}

QString Grenze()
{
    // The size limit in whole MiB, rounded down by the integer division.
    return QString::number(GroessteDatei / (1024 * 1024)) + u" MiB"_s;
}

QString Format(const QString &name)
{
    // The kind of file that the name's format stands for, in the words the sentence uses.
    return Formatbeschreibung::NachName(name).dateiart;
}

// A word as the message shows it: a control character as its symbol, half a surrogate
// pair as the replacement character, so that the sentence stays one line of text.
QString Sichtbar(const QString &wort)
{
    QString text = wort;
    // Walks the UTF-16 units: a well-formed surrogate pair is stepped over as a whole, so only a
    // lone half is replaced.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (QChar::isSurrogate(c))
            text[i] = QChar::ReplacementCharacter;
        else if (c < 0x20)
            text[i] = QChar(0x2400 + c);
        else if (c == 0x7F)
            text[i] = QChar(0x2421);
    }
    return text;
}

// Why a save was refused before anything was written: the pair or name that the file
// `datei` ("CSV-Datei „k.csv“") would not give back.
QString Verloren(const Speicherbericht &bericht, const VokabelTabelle &tabelle,
                 const QString &datei)
{
    // A negative row means that no single pair is to blame, so the sentence names the vocabulary
    // as a whole.
    if (bericht.zeile < 0)
        return u"Die %1 gäbe die Vokabeln nicht so zurück, wie sie sind; sie wurde nicht "
               u"geschrieben."_s.arg(datei);
    // Only the two kinds of character have a noun for the sentences below; every other kind leaves
    // this empty.
    const QString zeichen = bericht.verlust == Verlust::Steuerzeichen ? u"ein Steuerzeichen"_s
                            : bericht.verlust == Verlust::UngueltigesZeichen
                                ? u"ein ungültiges Zeichen"_s
                                : QString();
    // Row 0 holds the language names, so the loss lies in a name, not in a pair.
    if (bericht.zeile == 0) {
        if (!zeichen.isEmpty())
            return u"Der Name der Sprache „%1“ enthält %2, das die %3 nicht aufnehmen kann."_s.arg(
                Sichtbar(tabelle.Zelle(std::max(bericht.spalte, 0), 0)), zeichen, datei);
        if (bericht.verlust == Verlust::Zeilenumbruch)
            return u"Die Namen der Sprachen enthalten einen Zeilenumbruch, den die %1 nicht "
                   u"aufnehmen kann."_s.arg(datei);
        return u"Die Namen der Sprachen gingen in der %1 verloren."_s.arg(datei);
    }
    // Names the pair by its row and both of its words, for example "Das Wortpaar 3 („Haus“ –
    // „house“)".
    const QString paar = u"Das Wortpaar %1 („%2“ – „%3“)"_s.arg(
        QString::number(bericht.zeile), Sichtbar(tabelle.Zelle(0, bericht.zeile)),
        Sichtbar(tabelle.Zelle(1, bericht.zeile)));
    switch (bericht.verlust) {
    case Verlust::Steuerzeichen:
    case Verlust::UngueltigesZeichen:
        return u"%1 enthält %2, das die %3 nicht aufnehmen kann."_s.arg(paar, zeichen, datei);
    case Verlust::Zeilenumbruch:
    case Verlust::SeiteFehlt:
        // A line break or a missing side is lost only by this format, so the sentence names the
        // formats that keep it.
        return u"%1 ginge in der %2 verloren, weil %3; als .csv, .tsv oder .kvtml bleibt es "
               u"erhalten."_s.arg(paar, datei,
                                  bericht.verlust == Verlust::Zeilenumbruch
                                      ? u"es einen Zeilenumbruch enthält"_s
                                      : u"ihm eine Seite fehlt"_s);
    // These kinds have no sentence of their own and fall through to the general one after the
    // switch.
    case Verlust::Keiner:
    case Verlust::Anderes:
        break;
    }
    return u"%1 ginge in der %2 verloren."_s.arg(paar, datei);
}

} // namespace

QString Lademeldung(const Ladebericht &bericht, const QString &name, const QString &ordner)
{
    const QString datei = Datei(name);
    const QFileInfo ort = Ort(name, ordner);
    switch (bericht.fehler) {
    case Ladefehler::Keiner:
        return {};
    case Ladefehler::KeinDateiname:
        return Zeile(KeinDateiname(name, ort));
    case Ladefehler::NichtGefunden:
        // When the folder of a missing file is missing as well, the folder is reported, since that
        // is what must be mended first.
        if (!QFileInfo(ort.absolutePath()).isDir())
            return Zeile(u"Der Ordner %1 ist nicht vorhanden."_s.arg(Ordner(ort)));
        return Zeile(u"Die Datei %1 ist im Ordner %2 nicht vorhanden."_s.arg(datei, Ordner(ort)));
    case Ladefehler::KeinZugriff:
        return Zeile(u"Quelvarn darf die Datei %1 nicht lesen."_s.arg(datei));
    case Ladefehler::KeineGewoehnlicheDatei:
        return Zeile(u"%1 ist keine gewöhnliche Datei."_s.arg(datei));
    case Ladefehler::ZuGross:
        return Zeile(
            u"Die Datei %1 ist größer als %2 und wird nicht geladen."_s.arg(datei, Grenze()));
    case Ladefehler::Lesefehler:
        return Zeile(u"Die Datei %1 konnte nicht gelesen werden."_s.arg(datei));
    case Ladefehler::KeinSpeicher:
        return Zeile(u"Der Arbeitsspeicher reicht nicht, um die Datei %1 zu laden."_s.arg(datei));
    case Ladefehler::KeineVokabeldatei:
        return Zeile(u"Die Datei %1 ist keine Vokabeldatei."_s.arg(datei));
    case Ladefehler::Formatfehler:
        // A row above zero points at the faulty line; 0 gives the sentence without a line number.
        if (bericht.zeile > 0)
            return Zeile(u"Die Datei %1 ist keine gültige %2: Fehler in Zeile %3."_s.arg(
                datei, Format(name), QString::number(bericht.zeile)));
        return Zeile(u"Die Datei %1 ist keine gültige %2."_s.arg(datei, Format(name)));
    case Ladefehler::ZuVielePaare:
        return Zeile(u"Die Datei %1 enthält mehr als %2 Wortpaare."_s.arg(
            datei, QString::number(VokabelTabelle::MaxPaare)));
    case Ladefehler::WortZuLang:
        return Zeile(u"Die Datei %1 wird nicht geladen, Zeile %2: ein Wort ist länger als %3 "
                     u"Zeichen."_s.arg(datei, QString::number(bericht.zeile),
                                       QString::number(GroessteZelle)));
    }
    // Reached only for a value outside the kinds listed above.
    return Zeile(u"Die Datei %1 konnte nicht geladen werden."_s.arg(datei));
}

QString Speichermeldung(const Speicherbericht &bericht, const QString &name,
                        const VokabelTabelle &tabelle, const QString &ordner)
{
    const QString datei = Datei(name);
    const QFileInfo ort = Ort(name, ordner);
    switch (bericht.fehler) {
    case Speicherfehler::Keiner:
        return {};
    case Speicherfehler::KeinDateiname:
        return Zeile(KeinDateiname(name, ort));
    case Speicherfehler::OrdnerFehlt:
        return Zeile(u"Der Ordner %1 ist nicht vorhanden."_s.arg(Ordner(ort)));
    case Speicherfehler::KeinZugriff:
        return Zeile(
            u"Quelvarn darf die Datei %1 im Ordner %2 nicht schreiben."_s.arg(datei, Ordner(ort)));
    case Speicherfehler::KeineGewoehnlicheDatei:
        return Zeile(u"%1 ist keine gewöhnliche Datei."_s.arg(datei));
    case Speicherfehler::ZuGross:
        return Zeile(u"Die Datei %1 würde größer als %2."_s.arg(datei, Grenze()));
    case Speicherfehler::DatentraegerVoll:
        return Zeile(u"Die Datei %1 passt nicht mehr auf den Datenträger, oder eine "
                     u"Größengrenze ist erreicht."_s.arg(datei));
    case Speicherfehler::Schreibfehler:
        return Zeile(u"Die Datei %1 konnte nicht geschrieben werden."_s.arg(datei));
    case Speicherfehler::KeinSpeicher:
        return Zeile(
            u"Der Arbeitsspeicher reicht nicht, um die Datei %1 zu schreiben."_s.arg(datei));
    case Speicherfehler::PaarNichtSpeicherbar:
        // The format's kind and the quoted name form the phrase, such as "CSV-Datei „k.csv“", that
        // Verloren builds its sentence around.
        return Zeile(Verloren(bericht, tabelle, Format(name) + u' ' + datei));
    }
    return Zeile(u"Die Datei %1 konnte nicht gespeichert werden."_s.arg(datei));
}
