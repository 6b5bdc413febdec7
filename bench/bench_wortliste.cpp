// How long the word list takes with 10000 pairs: to open and paint, to filter at each key
// of a search, and to follow the deletion of every second pair, in the real window
// offscreen. Then "Lernstand…" beside it: its first opening, which loads its plugin and
// Qt Charts, and the openings after. Medians of several runs.
#include "trainer/meldungsdienst.h"
#include "ui/befehle.h"
#include "ui/hauptfenster.h"
#include "ui/programm.h"
#include "ui/wortlistenfenster.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Answers every question with "Ja" and shows nothing.
class Stumm final : public Meldungsdienst
{
public:
    void Hinweis(const QString &) override {}
    Antwort FrageJaNein(const QString &, const QString &) override { return Antwort::Ja; }
};

double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(u"voll.txt"_s));
    if (!datei.open(QIODevice::WriteOnly))
        return 1;
    datei.write("Deutsch\r\nEnglisch\r\n");
    for (int r = 1; r <= 10000; ++r)
        datei.write("Wort" + QByteArray::number(r) + "\r\nword" + QByteArray::number(r) + "\r\n");
    datei.close();

    // The progress window's plugin lies beside the program.
    QCoreApplication::addLibraryPath(QStringLiteral(QUELVARN_PROGRAMMORDNER));
    Stumm stumm;
    Programm programm(ordner.path(), &stumm);
    programm.LernstandOeffnen(ordner.filePath(u"lernstand.sqlite"_s));
    programm.Starten();
    Hauptfenster &fenster = *programm.haupt();
    fenster.Ereignis(&Trainer::Timer1_Timer);
    fenster.Ereignis([&](Trainer &t) { t.DateiOeffnen(ordner.filePath(u"voll.txt"_s)); });
    if (programm.trainer().Tabelle().PaarAnzahl() != 10000)
        return 1;

    constexpr int Laeufe = 9;
    std::vector<double> oeffnen, taste, verstreut, entfernen;
    for (int lauf = 0; lauf < Laeufe; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        auto *liste = new Wortlistenfenster(fenster, programm.trainer());
        liste->Zeigen();
        liste->grab();
        oeffnen.push_back(double(uhr.nsecsElapsed()) / 1e6);

        auto *suche = liste->findChild<QLineEdit *>(u"Wortsuche"_s);
        // Key by key, as typed: each step filters all pairs.
        const QString text = u"wort1"_s;
        for (qsizetype i = 1; i <= text.size(); ++i) {
            uhr.restart();
            suche->setText(text.left(i));
            liste->grab();
            taste.push_back(double(uhr.nsecsElapsed()) / 1e6);
        }
        suche->clear();
        // Rows scattered over the whole file.
        uhr.restart();
        suche->setText(u"7"_s);
        liste->grab();
        verstreut.push_back(double(uhr.nsecsElapsed()) / 1e6);
        delete liste;
    }
    // 5000 pairs in as many runs of one row go while the list shows them all.
    QList<int> jedesZweite;
    for (int z = 2; z <= 10000; z += 2)
        jedesZweite << z;
    for (int lauf = 0; lauf < Laeufe; ++lauf) {
        auto *liste = new Wortlistenfenster(fenster, programm.trainer());
        liste->Zeigen();
        liste->grab();
        QElapsedTimer uhr;
        uhr.start();
        programm.trainer().PaareEntfernen(jedesZweite);
        liste->grab();
        entfernen.push_back(double(uhr.nsecsElapsed()) / 1e6);
        if (programm.trainer().Tabelle().PaarAnzahl() != 5000)
            return 1;
        delete liste;
        fenster.Ereignis([&](Trainer &t) { t.DateiOeffnen(ordner.filePath(u"voll.txt"_s)); });
    }
    std::printf("word list, 10000 pairs: open and paint %.1f ms, a key of a search %.1f ms "
                "(slowest %.1f ms), a search of scattered rows %.1f ms, every second pair "
                "deleted %.1f ms (medians of %d runs)\n",
                Median(oeffnen), Median(taste), *std::max_element(taste.begin(), taste.end()),
                Median(verstreut), Median(entfernen), Laeufe);

    // "Lernstand…" as the menu opens it, until its window is painted; closed, it goes.
    QAction *lernstand = fenster.Befehlstabelle()->Eintrag(Befehle::Fensterbefehl::Lernstand);
    const auto oeffnenUndMalen = [&] {
        QElapsedTimer uhr;
        uhr.start();
        lernstand->trigger();
        QWidget *bild = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"Lernstand"_s && w->isVisible())
                bild = w;
        if (!bild)
            return -1.0;
        bild->grab();
        const double ms = double(uhr.nsecsElapsed()) / 1e6;
        bild->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    };
    const double erstes = oeffnenUndMalen();
    if (erstes < 0)
        return 1;
    std::vector<double> spaeter;
    for (int lauf = 0; lauf < Laeufe; ++lauf)
        spaeter.push_back(oeffnenUndMalen());
    const double liste = Median(oeffnen);
    std::printf("Lernstand, 10000 pairs: first opening (its plugin and Qt Charts loaded) %.1f ms, "
                "later openings %.1f ms (median of %d)\n",
                erstes, Median(spaeter), Laeufe);
    std::printf("ratio: Lernstand's first opening vs the word list's opening  %.1f ms / %.1f ms "
                "= %.2fx  (target <= 5)%s\n",
                erstes, liste, erstes / liste, erstes <= 5 * liste ? "  met" : "  NOT met");
    return 0;
}
