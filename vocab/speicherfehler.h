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

// Why a pair, or a language name, would read back otherwise from the file, with
// PaarNichtSpeicherbar.
enum class Verlust {
    Keiner,
    Zeilenumbruch,      // the own format has no room for a line break in a cell
    SeiteFehlt,         // the own format counts pairs only up to the last with two words
    Steuerzeichen,      // NUL; in KVTML any control character but tab and line breaks
    UngueltigesZeichen, // half a surrogate pair; in KVTML also U+FFFE and U+FFFF
    Anderes,            // the bytes read back otherwise, for none of these reasons
};
