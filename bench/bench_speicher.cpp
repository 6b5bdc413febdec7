// The real program's main window, offscreen, with an empty vocabulary or after loading
// 10000 pairs; run under `/usr/bin/time -v` for the peak memory.
#include "ui/hauptfenster.h"
#include "ui/programm.h"
#include "vocab/vokabeldatei.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool voll = argc > 1 && std::strcmp(argv[1], "voll") == 0;
    QTemporaryDir ordner;
    VokabelTabelle t;
    t.SprachenSetzen(u"Deutsch"_s, u"Englisch"_s);
    for (int r = 1; r <= 10000; ++r)
        t.PaarHinzufuegen(u"Wörterbuch-Eintrag %1"_s.arg(r), u"dictionary entry %1"_s.arg(r));
    // The file is written before the window exists, so that only loading it counts.
    if (voll && !DateiSchreiben(ordner.filePath(u"voll.txt"_s), t))
        return 1;
    t = VokabelTabelle();
    QDir::setCurrent(ordner.path());

    Programm programm(ordner.path());
    programm.Starten();
    programm.haupt()->Ereignis(&Trainer::Timer1_Timer);
    if (voll) {
        programm.haupt()->Ereignis(&Trainer::Laden_Click);
        auto &z = programm.trainer().Zustand();
        z.File1.ListIndex = int(z.File1.Eintraege.indexOf(u"voll.txt"_s));
        programm.haupt()->ModellAnzeigen();
        programm.haupt()->Ereignis(&Trainer::File1_Click);
        programm.haupt()->Ereignis(&Trainer::Datei_Click);
        programm.haupt()->Ereignis(&Trainer::Abfragen_Click);
    }
    QApplication::processEvents();
    std::printf("pairs: %d\n", int(programm.trainer().Tabelle().PaarAnzahl()));
    return 0;
}
