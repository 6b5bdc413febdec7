// Renders the main window offscreen after loading the sample vocabulary and asking
// one pair, and writes it as PNG: `screenshot <examples folder> <out.png>`.
#include "ui/hauptfenster.h"
#include "ui/programm.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPixmap>

using namespace Qt::StringLiterals;

// Takes two arguments, the examples folder and the PNG path; it exits with 2 for any other count
// and with 1 when the image cannot be saved.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    // The examples folder becomes the working folder, and its path is handed to the program.
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    Programm programm(QDir::currentPath());
    programm.Starten();
    auto *haupt = programm.haupt();
    haupt->Ereignis(&Trainer::Timer1_Timer);
    haupt->Ereignis(&Trainer::Laden_Click);
    auto &z = programm.trainer().Zustand();
    // Picks the sample file in the file list by its position; indexOf gives -1 when that file is
    // absent.
    z.File1.ListIndex = int(z.File1.Eintraege.indexOf(u"deutsch-englisch.txt"_s));
    haupt->ModellAnzeigen();
    haupt->Ereignis(&Trainer::File1_Click);
    haupt->Ereignis(&Trainer::Datei_Click);
    haupt->Ereignis(&Trainer::Abfragen_Click);
    // Types the right answer, column 1 of the pair now asked; the key-down with code 13, Return,
    // then submits it.
    z.Text2.Text = programm.trainer().Tabelle().Zelle(1, programm.trainer().AktuellerIndex());
    haupt->ModellAnzeigen();
    haupt->Ereignis([](Trainer &t) { t.Text2_KeyDown(13, 0); });
    haupt->Ereignis(&Trainer::Abfragen_Click);
    // Lets pending events run so that the window is painted before it is grabbed.
    QApplication::processEvents();
    return haupt->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
