#include "vocab/dateizugriff.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
class Deskriptor
{
public:
    explicit Deskriptor(int fd) : m_fd(fd) {}
    ~Deskriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor &) = delete;
    Deskriptor &operator=(const Deskriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

Ladefehler NachErrno(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOENT:
    case ENOTDIR:
        return Ladefehler::NichtGefunden;
    case EACCES:
    case EPERM:
        return Ladefehler::KeinZugriff;
    case ENOMEM:
        return Ladefehler::KeinSpeicher;
    default:
        return Ladefehler::Lesefehler;
    }
}

Ladefehler NachArt(const struct stat &info)
{
    if (!S_ISREG(info.st_mode))
        return Ladefehler::KeineGewoehnlicheDatei;
    return info.st_size > GroessteDatei ? Ladefehler::ZuGross : Ladefehler::Keiner;
}

// Reads to the end of the file. Files such as those in /proc report size 0 and still
// have content, so the size only sets the first guess; one byte past the limit is
// enough to know that the file is too large.
std::optional<QByteArray> BisZumEndeLesen(int fd, qint64 groesse, Ladefehler &fehler)
{
    QByteArray bytes(qMin<qint64>(groesse, GroessteDatei) + 1, Qt::Uninitialized);
    qint64 gelesen = 0;
    for (;;) {
        if (gelesen == bytes.size()) {
            if (gelesen > GroessteDatei)
                break;
            bytes.resize(qMin(qMax<qint64>(2 * gelesen, 4096), GroessteDatei + 1));
        }
        const ssize_t n = LeseAufruf(fd, bytes.data() + gelesen, size_t(bytes.size() - gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fehler = NachErrno(errno);
            return std::nullopt;
        }
        if (n == 0)
            break;
        gelesen += n;
    }
    if (gelesen > GroessteDatei) {
        fehler = Ladefehler::ZuGross;
        return std::nullopt;
    }
    bytes.truncate(gelesen);
    return bytes;
}

std::optional<QByteArray> RegulaereDateiLesen(const QString &name, Ladefehler &fehler)
{
    if (!IstDateiname(name)) {
        fehler = Ladefehler::KeinDateiname;
        return std::nullopt;
    }
    try {
        const QByteArray pfad = QFile::encodeName(name);
        // The type is checked before opening, so that opening a FIFO or a device has no
        // chance to block or to have an effect; and again on the opened descriptor,
        // since the name may have been replaced in between. Without waiting, the open
        // of a FIFO that took the file's place returns at once.
        struct stat info;
        if (::stat(pfad.constData(), &info) != 0) {
            fehler = NachErrno(errno);
            return std::nullopt;
        }
        if ((fehler = NachArt(info)) != Ladefehler::Keiner)
            return std::nullopt;
        const Deskriptor datei(
            ::open(pfad.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (datei.fd() < 0 || ::fstat(datei.fd(), &info) != 0) {
            fehler = NachErrno(errno);
            return std::nullopt;
        }
        if ((fehler = NachArt(info)) != Ladefehler::Keiner)
            return std::nullopt;
        return BisZumEndeLesen(datei.fd(), info.st_size, fehler);
    } catch (const std::bad_alloc &) {
        fehler = Ladefehler::KeinSpeicher;
        return std::nullopt;
    }
}

// Waits until the file's data is on the medium: 0, or the errno of the failure. File
// systems that cannot sync say so with EINVAL; that is no failure of the save.
int AufDenDatentraeger(int fd)
{
    int ergebnis;
    do
        ergebnis = SyncAufruf(fd);
    while (ergebnis != 0 && errno == EINTR);
    return ergebnis == 0 || errno == EINVAL ? 0 : errno;
}

Speicherfehler SchreibfehlerNachErrno(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOENT:
    case ENOTDIR:
        return Speicherfehler::OrdnerFehlt;
    case EACCES:
    case EPERM:
    case EROFS:
        return Speicherfehler::KeinZugriff;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Speicherfehler::DatentraegerVoll;
    case ENOMEM:
        return Speicherfehler::KeinSpeicher;
    default:
        return Speicherfehler::Schreibfehler;
    }
}

// Why QSaveFile could not create its temporary file beside `name`: QFileDevice gives
// no errno, so the folder is asked.
Speicherfehler OeffnenFehlgeschlagen(const QString &name)
{
    const QByteArray ordner = QFile::encodeName(QFileInfo(name).absolutePath());
    struct stat info;
    if (::stat(ordner.constData(), &info) != 0)
        return SchreibfehlerNachErrno(errno);
    if (!S_ISDIR(info.st_mode))
        return Speicherfehler::OrdnerFehlt;
    if (::access(ordner.constData(), W_OK | X_OK) != 0)
        return SchreibfehlerNachErrno(errno);
    return Speicherfehler::Schreibfehler;
}

Speicherfehler RegulaereDateiSchreiben(const QString &name, QByteArrayView bytes)
{
    if (!IstDateiname(name))
        return Speicherfehler::KeinDateiname;
    if (bytes.size() > GroessteDatei)
        return Speicherfehler::ZuGross;
    try {
        // A device node or FIFO under this name must stay what it is.
        struct stat info;
        if (::stat(QFile::encodeName(name).constData(), &info) == 0) {
            if (!S_ISREG(info.st_mode))
                return Speicherfehler::KeineGewoehnlicheDatei;
        } else if (errno != ENOENT) {
            return SchreibfehlerNachErrno(errno);
        }

        // Unbuffered, so that a failing write fails here and not in a flush that
        // QSaveFile::commit() would not check before it renames.
        QSaveFile datei(name);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return OeffnenFehlgeschlagen(name);
        if (datei.write(bytes.data(), bytes.size()) != bytes.size()) {
            const int fehlernummer = errno;
            datei.cancelWriting();
            // QFileDevice names no cause: a full disk shows in the space left.
            const QStorageInfo platz(QFileInfo(name).absolutePath());
            if (platz.isValid() && platz.bytesAvailable() < bytes.size())
                return Speicherfehler::DatentraegerVoll;
            return SchreibfehlerNachErrno(fehlernummer);
        }
        if (const int syncFehler = AufDenDatentraeger(int(datei.handle())); syncFehler != 0) {
            datei.cancelWriting();
            return SchreibfehlerNachErrno(syncFehler);
        }
        return datei.commit() ? Speicherfehler::Keiner : Speicherfehler::Schreibfehler;
    } catch (const std::bad_alloc &) {
        // The destructor of an uncommitted QSaveFile removes its temporary file.
        return Speicherfehler::KeinSpeicher;
    }
}

} // namespace

int (*SyncAufruf)(int fd) = ::fdatasync;
ssize_t (*LeseAufruf)(int fd, void *puffer, size_t anzahl) = ::read;

bool IstDateiname(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'*') && !name.contains(u'?') &&
           !QFileInfo(name).isDir();
}

std::optional<QByteArray> DateiBytesLesen(const QString &name, Ladefehler *fehler)
{
    Ladefehler ursache = Ladefehler::Keiner;
    std::optional<QByteArray> bytes = RegulaereDateiLesen(name, ursache);
    if (fehler)
        *fehler = ursache;
    return bytes;
}

bool DateiBytesSchreiben(const QString &name, QByteArrayView bytes, Speicherfehler *fehler)
{
    const Speicherfehler ursache = RegulaereDateiSchreiben(name, bytes);
    if (fehler)
        *fehler = ursache;
    return ursache == Speicherfehler::Keiner;
}
