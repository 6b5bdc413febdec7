#include "trainer/fehlermeldung.h"

#include "vocab/dateizugriff.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString Zeile(const QString &satz)
{
    return u"Dateifehler!\n"_s + satz;
}

QFileInfo Ort(const QString &name, const QString &ordner)
{
    return ordner.isEmpty() ? QFileInfo(name) : QFileInfo(QDir(ordner), name);
}

QString Datei(const QString &name)
{
    return u"„"_s + QFileInfo(name).fileName() + u"“"_s;
}

QString Ordner(const QFileInfo &ort)
{
    return u"„"_s + QDir::toNativeSeparators(ort.absolutePath()) + u"“"_s;
}

QString KeinDateiname(const QString &name, const QFileInfo &ort)
{
    if (ort.isDir())
        return u"„%1“ ist ein Ordner, keine Datei."_s.arg(ort.fileName());
    return u"„%1“ ist kein Dateiname."_s.arg(name);
}

QString Grenze()
{
    return QString::number(GroessteDatei / (1024 * 1024)) + u" MiB"_s;
}

QString Format(const QString &name)
{
    switch (FormatNachName(name)) {
    case Vokabelformat::Csv:
        return u"CSV-Datei"_s;
    case Vokabelformat::Tsv:
        return u"TSV-Datei"_s;
    case Vokabelformat::Kvtml:
        return u"KVTML-Datei"_s;
    case Vokabelformat::Eigenes:
        break;
    }
    return u"Vokabeldatei"_s;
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
        if (bericht.zeile > 0)
            return Zeile(u"Die Datei %1 ist keine gültige %2: Fehler in Zeile %3."_s.arg(
                datei, Format(name), QString::number(bericht.zeile)));
        return Zeile(u"Die Datei %1 ist keine gültige %2."_s.arg(datei, Format(name)));
    case Ladefehler::ZuVielePaare:
        return Zeile(u"Die Datei %1 enthält mehr als %2 Wortpaare."_s.arg(
            datei, QString::number(VokabelTabelle::MaxPaare)));
    }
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
        if (bericht.zeile == 0)
            return Zeile(u"Die Namen der Sprachen enthalten einen Zeilenumbruch, den die "
                         u"Vokabeldatei %1 nicht aufnehmen kann."_s.arg(datei));
        {
            const QString &a = tabelle.Zelle(0, bericht.zeile);
            const QString &b = tabelle.Zelle(1, bericht.zeile);
            const bool umbruch =
                a.contains(u'\r') || a.contains(u'\n') || b.contains(u'\r') || b.contains(u'\n');
            return Zeile(
                u"Das Wortpaar %1 („%2“ – „%3“) ginge in der Vokabeldatei %4 verloren, weil "
                u"%5; als .csv, .tsv oder .kvtml bleibt es erhalten."_s.arg(
                    QString::number(bericht.zeile), a, b, datei,
                    umbruch ? u"es einen Zeilenumbruch enthält"_s : u"ihm eine Seite fehlt"_s));
        }
    }
    return Zeile(u"Die Datei %1 konnte nicht gespeichert werden."_s.arg(datei));
}
