#pragma once

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <unistd.h>

// An alarm for a test row that might hang: when it rings, the row is named on stderr and
// the test ends at once, instead of at CTest's timeout. Set it in init(), clear it in
// cleanup(). A forked child keeps the handler, so a child's own alarm names the row too.
namespace wecker {

inline char meldung[512];
inline size_t laenge = 0;

inline void klingeln(int)
{
    // Only what a signal handler may call.
    [[maybe_unused]] const ssize_t geschrieben = ::write(STDERR_FILENO, meldung, laenge);
    _exit(3);
}

} // namespace wecker

inline void WeckerStellen(unsigned sekunden)
{
    const QByteArray text = "FAIL!  : " + QByteArray(QTest::currentTestFunction()) + '(' +
                            QByteArray(QTest::currentDataTag()) + ") did not end within " +
                            QByteArray::number(sekunden) + " s\n";
    wecker::laenge = std::min(size_t(text.size()), sizeof wecker::meldung);
    std::copy_n(text.constData(), wecker::laenge, wecker::meldung);
    std::signal(SIGALRM, wecker::klingeln);
    alarm(sekunden);
}

inline void WeckerAus()
{
    alarm(0);
}
