#include "ui/gewichtsanpassung.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

std::optional<Optimierung> GewichteAnpassen(const QList<Verlauf> &verlaeufe, QWidget *eltern)
{
    constexpr int Stufen = 1000;
    std::atomic<double> anteil{0};
    std::atomic<bool> abbrechen{false};
    Optimierung ergebnis;
    const std::unique_ptr<QThread> faden(QThread::create([&] {
        ergebnis = Optimieren(verlaeufe, [&](double a) {
            anteil = a;
            return !abbrechen;
        });
    }));

    QProgressDialog fortschritt(u"Die Gewichte werden an Ihre Antworten angepasst …"_s,
                                u"Abbrechen"_s, 0, Stufen, eltern);
    fortschritt.setObjectName(u"Gewichtsanpassung"_s);
    fortschritt.setWindowTitle(u"Gewichte anpassen – Quelvarn"_s);
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setAutoClose(false);
    fortschritt.setAutoReset(false);
    fortschritt.setMinimumDuration(0);
    QObject::connect(&fortschritt, &QProgressDialog::canceled, [&] { abbrechen = true; });
    // The thread only writes its share; the bar reads it here, in the window's thread.
    QTimer uhr;
    uhr.setInterval(50);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        // Closed with Esc or the window's button, the dialog counts as cancelled too.
        if (fortschritt.wasCanceled())
            abbrechen = true;
        fortschritt.setValue(int(anteil.load() * Stufen));
    });
    QEventLoop warten;
    QObject::connect(faden.get(), &QThread::finished, &warten, &QEventLoop::quit);
    faden->start();
    uhr.start();
    fortschritt.setValue(0);
    warten.exec();
    faden->wait();
    if (abbrechen)
        return std::nullopt;
    return ergebnis;
}
