// The speech process: Qt's speech engine in a process of its own, so that an engine or a
// speech server that crashes, hangs or dies takes nothing of the program with it. It reads
// commands from its standard input and ends with it.
#include "sprache/qt/sprachbotschaft.h"
#include "sprache/qt/sprachmotor.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A program that ends while this one writes must not end it by SIGPIPE first.
    std::signal(SIGPIPE, SIG_IGN);
    QFile ausgang;
    // By its descriptor: a FILE's buffer would hold the answers back.
    if (!ausgang.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    std::unique_ptr<Sprachmotor> motor;
    const auto verbinden = [&] {
        using namespace Sprachbotschaft;
        QObject::connect(
            motor.get(), &Sprachmotor::gestartet, &app,
            [&](Sprecher::Zustand zustand, const QString &fehler, const QList<QLocale> &sprachen) {
                Schreiben(ausgang, Gestartet, qint32(zustand), fehler, sprachen);
            });
        QObject::connect(motor.get(), &Sprachmotor::stimmen, &app,
                         [&](const QLocale &sprache, const QStringList &namen) {
                             Schreiben(ausgang, Stimmen, sprache, namen);
                         });
        QObject::connect(motor.get(), &Sprachmotor::zustandGemeldet, &app,
                         [&](Sprecher::Zustand zustand, const QString &fehler) {
                             Schreiben(ausgang, Zustand, qint32(zustand), fehler);
                         });
        QObject::connect(motor.get(), &Sprachmotor::erledigt, &app,
                         [&](quint64 nummer) { Schreiben(ausgang, Erledigt, nummer); });
    };

    QByteArray puffer;
    QSocketNotifier melder(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&melder, &QSocketNotifier::activated, &app, [&] {
        char block[65536];
        const ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
        if (n <= 0) {
            // The program has ended, or closed our input: nothing goes on speaking.
            melder.setEnabled(false);
            motor.reset();
            app.quit();
            return;
        }
        puffer.append(block, n);
        QDataStream strom(puffer);
        strom.setVersion(Sprachbotschaft::Fassung);
        qsizetype gelesen = 0;
        for (;;) {
            strom.startTransaction();
            qint32 art = 0;
            strom >> art;
            QString text, stimme;
            QLocale sprache;
            quint64 nummer = 0;
            double tempo = 0;
            switch (art) {
            case Sprachbotschaft::Starten:
                strom >> text;
                break;
            case Sprachbotschaft::Sprechen:
                strom >> nummer >> text >> sprache >> stimme >> tempo;
                break;
            case Sprachbotschaft::Anhalten:
                strom >> nummer;
                break;
            case Sprachbotschaft::StimmenFragen:
                strom >> nummer >> sprache;
                break;
            default:
                break;
            }
            if (!strom.commitTransaction())
                break;
            gelesen = strom.device()->pos();
            if (art == Sprachbotschaft::Starten && !motor) {
                motor = std::make_unique<Sprachmotor>(text);
                verbinden();
                motor->Starten();
            } else if (art == Sprachbotschaft::Sprechen && motor) {
                motor->Sprechen(nummer, text, sprache, stimme, tempo);
            } else if (art == Sprachbotschaft::Anhalten && motor) {
                motor->Anhalten(nummer);
            } else if (art == Sprachbotschaft::StimmenFragen && motor) {
                motor->StimmenFragen(nummer, sprache);
            } else if ((art < Sprachbotschaft::Starten || art > Sprachbotschaft::Anhalten) &&
                       art != Sprachbotschaft::StimmenFragen) {
                // No command of ours: the stream cannot be read on.
                app.exit(3);
                return;
            }
        }
        puffer.remove(0, gelesen);
    });
    return app.exec();
}
