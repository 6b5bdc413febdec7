// Time from starting a program to its first window being mapped on an X display.
// Watches the root window for MapNotify (SubstructureNotify), so nothing is polled.
// Runs the commands interleaved, `--runs` times each, and prints each command's
// median in milliseconds, then the ratio of the first to the second.
//
// Usage: bench_erstesfenster [--runs N] CMD1 [ARGS...] -- CMD2 [ARGS...]
// DISPLAY names the display (an Xvfb started for the purpose).
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

// Milliseconds until the program maps its first window, or a negative value when it
// maps none within ten seconds or exits first.
double messen(xcb_connection_t *x, const std::vector<char *> &befehl)
{
    const Uhr::time_point start = Uhr::now();
    const pid_t kind = fork();
    if (kind == 0) {
        // The programs' own messages are not the harness's output.
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        execvp(befehl[0], befehl.data());
        std::perror(befehl[0]);
        _exit(127);
    }
    double ms = -1;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (ms < 0) {
        xcb_generic_event_t *e;
        while ((e = xcb_poll_for_event(x)) != nullptr) {
            const bool gemappt = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(e);
            if (gemappt) {
                ms = std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
                break;
            }
        }
        if (ms >= 0)
            break;
        if (waitpid(kind, nullptr, WNOHANG) == kind)
            return -1;
        const auto vergangen = Uhr::now() - start;
        if (vergangen > std::chrono::seconds(10))
            break;
        poll(&fd, 1, 100);
    }
    kill(kind, SIGKILL);
    waitpid(kind, nullptr, 0);
    // Unmaps and destroys of the killed program's windows are not the next run's.
    xcb_flush(x);
    usleep(50 * 1000);
    while (xcb_generic_event_t *e = xcb_poll_for_event(x))
        std::free(e);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    int laeufe = 15;
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) {
        laeufe = std::atoi(argv[i + 1]);
        i += 2;
    }
    std::vector<std::vector<char *>> befehle(1);
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            befehle.emplace_back();
        else
            befehle.back().push_back(argv[i]);
    }
    if (befehle.size() != 2 || befehle[0].empty() || befehle[1].empty() || laeufe < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] CMD1 [ARGS...] -- CMD2 [ARGS...]\n", argv[0]);
        return 2;
    }
    for (auto &b : befehle)
        b.push_back(nullptr);

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    xcb_screen_t *schirm = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, schirm->root, XCB_CW_EVENT_MASK, &maske);
    xcb_flush(x);

    std::vector<std::vector<double>> zeiten(2);
    // One run of each first, not counted: it brings the programs and libraries into the
    // page cache.
    for (int lauf = -1; lauf < laeufe; ++lauf) {
        for (size_t b = 0; b < 2; ++b) {
            const double ms = messen(x, befehle[b]);
            if (ms < 0) {
                std::fprintf(stderr, "%s mapped no window\n", befehle[b][0]);
                return 1;
            }
            if (lauf >= 0)
                zeiten[b].push_back(ms);
        }
    }
    const double a = median(zeiten[0]), b = median(zeiten[1]);
    std::printf("%.1f %.1f %.2f\n", a, b, a / b);
    xcb_disconnect(x);
    return 0;
}
