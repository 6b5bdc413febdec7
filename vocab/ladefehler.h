#pragma once

// Why a vocabulary file could not be loaded.
enum class Ladefehler {
    Keiner,
    KeinDateiname,          // empty, with the wildcards * or ?, or a folder
    NichtGefunden,          // no such file, or a folder on the way is missing
    KeinZugriff,            // no permission to read
    KeineGewoehnlicheDatei, // a FIFO, device or socket
    ZuGross,                // larger than GroessteDatei
    Lesefehler,             // any other failure of the file system
    KeinSpeicher,           // memory ran out
    KeineVokabeldatei,      // binary: NUL bytes, and no UTF-16 mark
    Formatfehler,           // the bytes are no file of the format the name chooses
    ZuVielePaare,           // more pairs than the table holds
    WortZuLang,             // a word longer than GroessteZelle, at the line named
};

// What a reader says of a file it cannot read.
struct Lesefehler
{
    Ladefehler ursache = Ladefehler::Formatfehler;
    int zeile = 0; // the line of the fault, 0 where the reader does not know it
};
