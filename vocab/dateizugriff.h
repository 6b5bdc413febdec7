#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

#include "vocab/ladefehler.h"
#include "vocab/speicherfehler.h"

#include <optional>

// The file system side of every vocabulary format: which names may be read or written,
// and moving a file's bytes safely. The formats only turn bytes into a table and back.

// The largest file that is read or written, in bytes. A full table of 10000 pairs with
// 40 characters in every cell is 0.8 MB as 8-bit text and 1.6 MB as UTF-16, so no real
// vocabulary comes near 16 MiB, not even one of long phrases in a script of 3-byte
// UTF-8. Yet loading any file at the limit, in any format and made to be costly or not,
// takes a fraction of a second and holds at most eight times the file at its peak: the
// bytes, the text decoded at two bytes a character, the cells, and for a word as long
// as the file one copy of it more (such as the XML parser's, or the CSV field before its
// markup is removed); measured 7.0 times at most, 7.6 in a process that loaded other
// files before (docs/performance.md). So a wrong or hostile file can neither exhaust
// memory nor freeze the window. A table that would need a larger file is not written,
// as it could never be loaded again.
inline constexpr qint64 GroessteDatei = qint64(16) * 1024 * 1024;

// Empty names, names with the wildcards * or ?, and folders name no vocabulary file.
bool IstDateiname(const QString &name);

// The bytes of the regular file `name` (a symbolic link counts as what it points to),
// or nothing: for any other kind of file (folder, FIFO, device, socket), for a file
// larger than GroessteDatei, on a read error and when memory runs out. Never blocks on
// opening and reads nothing from a file that is not regular. `fehler` receives why
// nothing was read.
std::optional<QByteArray> DateiBytesLesen(const QString &name, Ladefehler *fehler = nullptr);

// Replaces the file `name` with `bytes` atomically, or changes nothing and returns
// false: every byte is written and synced before the new file takes the old one's
// place, and no temporary file is left behind. Refuses a name that exists and is not a
// regular file (or a link to one), and more than GroessteDatei bytes. `fehler`
// receives why nothing was saved.
bool DateiBytesSchreiben(const QString &name, QByteArrayView bytes,
                         Speicherfehler *fehler = nullptr);

// The call that syncs a saved file's data, ::fdatasync unless a test points it
// elsewhere: no file system at hand makes a real sync fail on demand. Only for tests.
extern int (*SyncAufruf)(int fd);

// The call that reads a file's bytes, ::read unless a test points it elsewhere: no file
// system at hand makes a regular file grow on demand while it is read. Only for tests.
extern ssize_t (*LeseAufruf)(int fd, void *puffer, size_t anzahl);
