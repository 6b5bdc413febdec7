#include "lernstand/lernspeicher.h"
#include "sprache/qt/sprachausgabe.h"
#include "ui/programm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quelvarn"_s);
    QApplication::setApplicationVersion(u"1.0"_s);
    QApplication::setDesktopFileName(u"io.github.quelvarn.Quelvarn"_s);
    QApplication::setWindowIcon(QIcon(u":/quelvarn/quelvarn.svg"_s));

    // The interface is German throughout, Qt's own texts included.
    QTranslator qtTexte;
    if (qtTexte.load(QLocale(QLocale::German), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexte);

    // The vocabulary folder is the folder the program is started in. A file named on
    // the command line (a file manager passes one) is loaded after the splash.
    // The quiz's options, in the desktop's configuration folder (~/.config/Quelvarn on
    // Linux).
    QSettings einstellungen(QSettings::NativeFormat, QSettings::UserScope, u"Quelvarn"_s,
                            u"Quelvarn"_s);
    // Reading aloud through the desktop's speech service, in a process of its own that
    // starts when a word is first to be heard.
    Sprachausgabe sprachausgabe;
    Programm programm(QDir::currentPath(), nullptr, nullptr, &einstellungen, &sprachausgabe);
    const QStringList argumente = QApplication::arguments();
    if (argumente.size() > 1)
        programm.NachDemStartLaden(QFileInfo(argumente.at(1)).absoluteFilePath());
    // What was learnt, in the desktop's data folder (~/.local/share/Quelvarn), opened
    // once the main window is on screen: a store another program holds is waited for
    // while it draws.
    programm.LernstandNachDemFensterOeffnen(Lernspeicher::StandardPfad());
    programm.Starten();
    return QApplication::exec();
}
