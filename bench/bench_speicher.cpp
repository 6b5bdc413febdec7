// The real program's main window, offscreen, with an empty vocabulary or after loading
// 10000 pairs (`voll`), the same with the word list open (`wortliste`), or a file at the
// size limit (10000 pairs of long words, or one line, which is refused, as its word is
// longer than a box takes); run under `/usr/bin/time -v` for the peak memory. The
// application is set up as main() does it. Without a window: `formen` lists the files
// of formen.h with a name for each, `schreiben FORM FILE` writes one at the size limit,
// and `laden FILE` only loads a file.
#include "lernstand/lernspeicher.h"
#include "lernstand/planer.h"
#include "trainer/meldungsdienst.h"
#include "ui/hauptfenster.h"
#include "ui/programm.h"
#include "vocab/dateizugriff.h"
#include "vocab/vokabeldatei.h"

#include "formen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Messages go to stderr instead of waiting for a click on their box.
class Meldungen final : public Meldungsdienst
{
public:
    void Hinweis(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    Antwort FrageJaNein(const QString &, const QString &) override { return Antwort::Nein; }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "formen") == 0) {
        for (const Form &form : Formen())
            std::printf("%s %s\n", form.schluessel, form.datei);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "schreiben") == 0) {
        for (const Form &form : Formen()) {
            if (std::strcmp(form.schluessel, argv[2]) != 0)
                continue;
            QFile f(QString::fromLocal8Bit(argv[3]));
            return f.open(QIODevice::WriteOnly) && f.write(form.machen(GroessteDatei)) > 0 ? 0 : 1;
        }
        return 2;
    }
    // A learning store of `anzahl` answers to the 10000 pairs of "voll", ten days of them,
    // as a learner's after months: for the first window with a store that size.
    if (argc == 4 && std::strcmp(argv[1], "lernstand") == 0) {
        Lernspeicher speicher(QString::fromLocal8Bit(argv[2]));
        if (!speicher.Oeffnen())
            return 1;
        const int anzahl = std::atoi(argv[3]);
        const Planer planer;
        const QDateTime beginn = QDateTime::currentDateTime().addDays(-60);
        for (int i = 0; i < anzahl; ++i) {
            const int nummer = i % 10000 + 1;
            const Paarschluessel paar{u"Deutsch"_s, u"Englisch"_s,
                                      u"Wort"_s + QString::number(nummer),
                                      u"word"_s + QString::number(nummer)};
            const Richtung r =
                (i / 10000) % 2 ? Richtung::Sprache2Gegeben : Richtung::Sprache1Gegeben;
            const Lernstand vorher = speicher.Stand(paar, r);
            const Lernstand nachher =
                planer.Bewerten(vorher, Bewertung::Gut, beginn.addDays(i / 10000 * 6));
            if (!speicher.Eintragen(paar, r, Bewertung::Gut, vorher, nachher))
                return 1;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "laden") == 0) {
        VokabelTabelle t;
        const Ladebericht bericht = DateiLaden(QString::fromLocal8Bit(argv[2]), t);
        std::printf("pairs: %d, cause %d, line %d\n", int(t.PaarAnzahl()), int(bericht.fehler),
                    bericht.zeile);
        return 0;
    }
    // Offscreen unless told otherwise: on a display the window is measured as shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quelvarn"_s);
    QApplication::setApplicationVersion(u"1.0"_s);
    QApplication::setDesktopFileName(u"io.github.quelvarn.Quelvarn"_s);
    QApplication::setWindowIcon(QIcon(u":/quelvarn/quelvarn.svg"_s));
    QTranslator qtTexte;
    if (qtTexte.load(QLocale(QLocale::German), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexte);

    const char *modus = argc > 1 ? argv[1] : "leer";
    const bool wortliste = std::strcmp(modus, "wortliste") == 0;
    const bool voll = wortliste || std::strcmp(modus, "voll") == 0;
    const bool grenze = std::strcmp(modus, "grenze") == 0;
    const bool zeile = std::strcmp(modus, "zeile") == 0;
    QTemporaryDir ordner;
    // The file is written a line at a time before the window exists, with no table in
    // memory, so that only loading it counts: the pairs of the benchmarks, in
    // Windows-1252.
    if (voll) {
        QFile f(ordner.filePath(u"voll.txt"_s));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("Deutsch\r\nEnglisch\r\n");
        for (int r = 1; r <= 10000; ++r)
            f.write("W\xF6rterbuch-Eintrag " + QByteArray::number(r) + "\r\ndictionary entry " +
                    QByteArray::number(r) + "\r\n");
        if (!f.flush())
            return 1;
    }
    // Files at the limit are written a line at a time, so that no table of their size
    // is ever held before loading.
    if (grenze || zeile) {
        QFile f(ordner.filePath(u"voll.txt"_s));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        // The first name takes what the pairs leave; with no pairs it is one long line.
        const qint64 laenge = grenze ? GroessteDatei / 20000 - 4 : 0;
        const qint64 paare = grenze ? 10000 : 0;
        const qint64 rest = GroessteDatei - paare * (2 * laenge + 4) - 19;
        f.write("Deutsch" + QByteArray(rest, 'h') + "\r\nEnglisch\r\n");
        for (int r = 1; r <= paare; ++r)
            f.write(QByteArray(laenge, 'w') + "\r\n" + QByteArray(laenge, 't') + "\r\n");
        if (!f.flush() || f.size() != GroessteDatei)
            return 1;
    }
    QDir::setCurrent(ordner.path());

    Meldungen meldungen;
    Programm programm(ordner.path(), &meldungen);
    programm.Starten();
    programm.haupt()->Ereignis(&Trainer::Timer1_Timer);
    if (voll || grenze || zeile) {
        programm.haupt()->Ereignis(&Trainer::Laden_Click);
        auto &z = programm.trainer().Zustand();
        z.File1.ListIndex = int(z.File1.Eintraege.indexOf(u"voll.txt"_s));
        programm.haupt()->ModellAnzeigen();
        programm.haupt()->Ereignis(&Trainer::File1_Click);
        programm.haupt()->Ereignis(&Trainer::Datei_Click);
        // Without pairs there is nothing to ask.
        if (!zeile)
            programm.haupt()->Ereignis(&Trainer::Abfragen_Click);
    }
    if (wortliste) {
        // As "Vokabeln" → "Wortliste" opens it.
        for (QAction *eintrag : programm.haupt()->findChildren<QAction *>()) {
            if (eintrag->text() == u"&Wortliste"_s)
                eintrag->trigger();
        }
        if (!programm.haupt()->Wortliste())
            return 1;
    }
    // Every window shown is painted before the end, on a display as offscreen.
    QApplication::processEvents();
    for (QWidget *fenster : QApplication::topLevelWidgets()) {
        if (fenster->isVisible())
            fenster->repaint();
    }
    QApplication::processEvents();
    std::printf("pairs: %d\n", int(programm.trainer().Tabelle().PaarAnzahl()));
    return 0;
}
