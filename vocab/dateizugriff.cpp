#include "vocab/dateizugriff.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool IstRegulaerUndKlein(const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_size <= GroessteDatei;
}

// Reads to the end of the file. Files such as those in /proc report size 0 and still
// have content, so the size only sets the first guess; one byte past the limit is
// enough to know that the file is too large.
std::optional<QByteArray> BisZumEndeLesen(int fd, qint64 groesse)
{
    QByteArray bytes(qMin<qint64>(groesse, GroessteDatei) + 1, Qt::Uninitialized);
    qint64 gelesen = 0;
    for (;;) {
        if (gelesen == bytes.size()) {
            if (gelesen > GroessteDatei)
                return std::nullopt;
            bytes.resize(qMin(qMax<qint64>(2 * gelesen, 4096), GroessteDatei + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + gelesen, size_t(bytes.size() - gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        gelesen += n;
    }
    if (gelesen > GroessteDatei)
        return std::nullopt;
    bytes.truncate(gelesen);
    return bytes;
}

// Waits until the file's data is on the medium. File systems that cannot sync say so
// with EINVAL; that is no failure of the save.
bool AufDenDatentraeger(int fd)
{
    int ergebnis;
    do
        ergebnis = SyncAufruf(fd);
    while (ergebnis != 0 && errno == EINTR);
    return ergebnis == 0 || errno == EINVAL;
}

} // namespace

int (*SyncAufruf)(int fd) = ::fdatasync;

bool IstDateiname(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'*') && !name.contains(u'?') &&
           !QFileInfo(name).isDir();
}

std::optional<QByteArray> DateiBytesLesen(const QString &name)
{
    if (!IstDateiname(name))
        return std::nullopt;
    try {
        const QByteArray pfad = QFile::encodeName(name);
        // The type is checked before opening, so that opening a FIFO or a device has no
        // chance to block or to have an effect; and again on the opened descriptor,
        // since the name may have been replaced in between. Without waiting, the open
        // of a FIFO that took the file's place returns at once.
        struct stat info;
        if (::stat(pfad.constData(), &info) != 0 || !IstRegulaerUndKlein(info))
            return std::nullopt;
        const Deskriptor datei(
            ::open(pfad.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (datei.fd() < 0 || ::fstat(datei.fd(), &info) != 0 || !IstRegulaerUndKlein(info))
            return std::nullopt;
        return BisZumEndeLesen(datei.fd(), info.st_size);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

bool DateiBytesSchreiben(const QString &name, QByteArrayView bytes)
{
    if (!IstDateiname(name) || bytes.size() > GroessteDatei)
        return false;
    try {
        // A device node or FIFO under this name must stay what it is.
        struct stat info;
        if (::stat(QFile::encodeName(name).constData(), &info) == 0) {
            if (!S_ISREG(info.st_mode))
                return false;
        } else if (errno != ENOENT) {
            return false;
        }

        // Unbuffered, so that a failing write fails here and not in a flush that
        // QSaveFile::commit() would not check before it renames.
        QSaveFile datei(name);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        if (datei.write(bytes.data(), bytes.size()) != bytes.size() ||
            !AufDenDatentraeger(int(datei.handle()))) {
            datei.cancelWriting();
            return false;
        }
        return datei.commit();
    } catch (const std::bad_alloc &) {
        // The destructor of an uncommitted QSaveFile removes its temporary file.
        return false;
    }
}
