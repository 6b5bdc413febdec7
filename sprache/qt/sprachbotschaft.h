#pragma once

#include "sprache/sprecher.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// What the program and its speech process (quelvarn-sprachdienst) tell each other over the
// process's standard input and output: one QDataStream record each, kind first.
namespace Sprachbotschaft {

enum Art : qint32 {
    // To the process.
    Starten = 1, // QString engine
    Sprechen,    // quint64 number, QString text, QLocale language, QString voice, double rate
    Anhalten,    // quint64 number
    // From the process.
    Gestartet, // qint32 state, QString error, QList<QLocale>
    Zustand,   // qint32 state, QString error
    Erledigt,  // quint64 number
    // To the process, after the others so that their numbers stay.
    StimmenFragen, // quint64 number, QLocale language
    // From the process.
    Stimmen, // QLocale language, QStringList names
};

constexpr QDataStream::Version Fassung = QDataStream::Qt_6_4;

// Writes one record of `art` and its values to `geraet`.
template <typename... Werte> void Schreiben(QIODevice &geraet, Art art, const Werte &...werte)
{
    QByteArray satz;
    QDataStream strom(&satz, QIODevice::WriteOnly);
    strom.setVersion(Fassung);
    strom << qint32(art);
    (strom << ... << werte);
    geraet.write(satz);
}

} // namespace Sprachbotschaft
