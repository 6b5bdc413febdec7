#pragma once

// Why a vocabulary file could not be saved. The old file then stays as it was.
enum class Speicherfehler {
    Keiner,
    KeinDateiname,          // empty, with the wildcards * or ?, or a folder
    OrdnerFehlt,            // the folder to save into does not exist
    KeinZugriff,            // no permission to write, or the folder is write-protected
    KeineGewoehnlicheDatei, // a FIFO, device or socket has the name
    ZuGross,                // the file would be larger than GroessteDatei
    DatentraegerVoll,       // the disk is full, or a quota or size limit was reached
    Schreibfehler,          // any other failure of the file system
    KeinSpeicher,           // memory ran out
    PaarNichtSpeicherbar,   // the format cannot hold a pair: it would read back otherwise
};
