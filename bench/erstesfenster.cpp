// Time from starting a program to its first window being mapped on an X display.
// Watches the root window for MapNotify (SubstructureNotify), so nothing is polled.
// Runs the commands interleaved, `--runs` times each, and prints each command's
// median in milliseconds, then the ratio of the first to the second.
//
// With `--danach MS` each run goes on for MS milliseconds after the map, and then the
// program's peak resident memory (KiB), its threads, the processes started on the
// machine meanwhile (by it and by anything it asked, such as a server started on its
// behalf, and by the system) and those of them still running below the harness are
// taken too, each command's median printed after the times.
//
// Usage: bench_erstesfenster [--runs N] [--danach MS] CMD1 [ARGS...] -- CMD2 [ARGS...]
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

#include <dirent.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Uhr = std::chrono::steady_clock;

struct Lauf
{
    double ms = -1;        // until the first window is mapped
    double spitzeKib = 0;  // peak resident memory, with `danach`
    double faeden = 0;     // threads, with `danach`
    double prozesse = 0;   // processes started meanwhile besides the program, with `danach`
    double nachkommen = 0; // of them, still running: the program's, also daemons it started
};

// The processes below this one (a subreaper, so that daemons a program starts stay
// below it), by their parent's number, read from /proc.
std::vector<pid_t> Nachkommen()
{
    std::vector<std::pair<pid_t, pid_t>> eltern; // (process, parent)
    if (DIR *proc = opendir("/proc")) {
        while (dirent *e = readdir(proc)) {
            const pid_t nummer = std::atoi(e->d_name);
            if (nummer <= 0)
                continue;
            const std::string pfad = "/proc/" + std::string(e->d_name) + "/stat";
            std::FILE *f = std::fopen(pfad.c_str(), "r");
            if (!f)
                continue;
            char zeile[1024];
            if (std::fgets(zeile, sizeof zeile, f)) {
                // "pid (name) state ppid ...": the name may hold blanks and parentheses.
                if (const char *ende = std::strrchr(zeile, ')')) {
                    char zustand = 0;
                    int elter = 0;
                    if (std::sscanf(ende + 1, " %c %d", &zustand, &elter) == 2 && zustand != 'Z')
                        eltern.emplace_back(nummer, pid_t(elter));
                }
            }
            std::fclose(f);
        }
        closedir(proc);
    }
    std::vector<pid_t> unten{getpid()};
    for (bool mehr = true; mehr;) {
        mehr = false;
        for (const auto &[nummer, elter] : eltern)
            if (std::find(unten.begin(), unten.end(), elter) != unten.end() &&
                std::find(unten.begin(), unten.end(), nummer) == unten.end()) {
                unten.push_back(nummer);
                mehr = true;
            }
    }
    unten.erase(unten.begin());
    return unten;
}

// The processes the machine has started since it booted (/proc/stat).
long Gestartet()
{
    std::FILE *f = std::fopen("/proc/stat", "r");
    if (!f)
        return 0;
    char zeile[512];
    long n = 0;
    while (std::fgets(zeile, sizeof zeile, f))
        if (std::sscanf(zeile, "processes %ld", &n) == 1)
            break;
    std::fclose(f);
    return n;
}

// A number of the process's status, such as "VmHWM:" or "Threads:".
double Status(pid_t kind, const char *feld)
{
    const std::string pfad = "/proc/" + std::to_string(kind) + "/status";
    std::FILE *f = std::fopen(pfad.c_str(), "r");
    if (!f)
        return 0;
    char zeile[512];
    double wert = 0;
    const size_t laenge = std::strlen(feld);
    while (std::fgets(zeile, sizeof zeile, f))
        if (std::strncmp(zeile, feld, laenge) == 0) {
            wert = std::atof(zeile + laenge);
            break;
        }
    std::fclose(f);
    return wert;
}

// Milliseconds until the program maps its first window, or a negative value when it
// maps none within ten seconds or exits first; with `danach` > 0 also what it holds that
// many milliseconds later.
Lauf messen(xcb_connection_t *x, const std::vector<char *> &befehl, int danach)
{
    Lauf lauf;
    const long vorher = Gestartet();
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
    double &ms = lauf.ms;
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
            return Lauf{};
        const auto vergangen = Uhr::now() - start;
        if (vergangen > std::chrono::seconds(10))
            break;
        poll(&fd, 1, 100);
    }
    if (ms >= 0 && danach > 0) {
        usleep(useconds_t(danach) * 1000);
        lauf.spitzeKib = Status(kind, "VmHWM:");
        lauf.faeden = Status(kind, "Threads:");
        // The program itself is the one the harness started.
        lauf.prozesse = double(Gestartet() - vorher - 1);
        lauf.nachkommen = double(Nachkommen().size() - 1);
    }
    kill(kind, SIGKILL);
    waitpid(kind, nullptr, 0);
    // What it started goes with it, so that the next run starts its own.
    for (const pid_t p : Nachkommen())
        kill(p, SIGKILL);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    // Unmaps and destroys of the killed program's windows are not the next run's.
    xcb_flush(x);
    usleep(50 * 1000);
    while (xcb_generic_event_t *e = xcb_poll_for_event(x))
        std::free(e);
    return lauf;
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
    int danach = 0;
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            laeufe = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--danach") == 0)
            danach = std::atoi(argv[i + 1]);
        else
            break;
    }
    std::vector<std::vector<char *>> befehle(1);
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            befehle.emplace_back();
        else
            befehle.back().push_back(argv[i]);
    }
    if (befehle.size() != 2 || befehle[0].empty() || befehle[1].empty() || laeufe < 1) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--danach MS] CMD1 [ARGS...] -- CMD2 [ARGS...]\n",
                     argv[0]);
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

    // Daemons a program starts (a speech server) come to rest below the harness.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::vector<std::vector<double>> zeiten(2), spitzen(2), faeden(2), prozesse(2), nachkommen(2);
    // One run of each first, not counted: it brings the programs and libraries into the
    // page cache.
    for (int lauf = -1; lauf < laeufe; ++lauf) {
        for (size_t b = 0; b < 2; ++b) {
            const Lauf l = messen(x, befehle[b], danach);
            if (l.ms < 0) {
                std::fprintf(stderr, "%s mapped no window\n", befehle[b][0]);
                return 1;
            }
            if (lauf < 0)
                continue;
            zeiten[b].push_back(l.ms);
            spitzen[b].push_back(l.spitzeKib);
            faeden[b].push_back(l.faeden);
            prozesse[b].push_back(l.prozesse);
            nachkommen[b].push_back(l.nachkommen);
        }
    }
    const double a = median(zeiten[0]), b = median(zeiten[1]);
    std::printf("%.1f %.1f %.2f", a, b, a / b);
    if (danach > 0)
        std::printf(" %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f", median(spitzen[0]),
                    median(spitzen[1]), median(faeden[0]), median(faeden[1]), median(prozesse[0]),
                    median(prozesse[1]), median(nachkommen[0]), median(nachkommen[1]));
    std::printf("\n");
    xcb_disconnect(x);
    return 0;
}
