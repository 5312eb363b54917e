// Starts a program and watches the X server until the program's window is
// on the screen and painted, without any help from the program itself:
//
//   toren_startup_probe [--name TITLE] [--min-size WxH] [--timeout MS] -- PROGRAM ARGS...
//
// "mapped" is the first moment a viewable top-level window named TITLE of at
// least the given size exists; "painted" is the first moment after that when
// the window's content is no longer the black the (black-rooted) server shows
// through a window that has not drawn itself yet. Both count from just before
// the program is started. The program is then asked to quit (SIGTERM) and
// reaped. Prints one line: "mapped_ms=<ms> painted_ms=<ms> cpu_ms=<ms>", the
// last being the CPU time all the program's threads had used when its window
// was found painted (less disturbed by other work on the machine than the
// wall-clock figures).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Windows come and go while we look at them: their errors are expected.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool hasName(Display* d, Window w, const std::string& name)
{
    // Any text encoding: JUCE writes the title as UTF8_STRING.
    XTextProperty title{};
    if (XGetWMName(d, w, &title) == 0 || title.value == nullptr)
        return false;
    const bool same = name == std::string(reinterpret_cast<const char*>(title.value), title.nitems);
    XFree(title.value);
    return same;
}

Window findWindow(Display* d, const std::string& name, int minWidth, int minHeight)
{
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, root, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
    {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) == 0 || a.map_state != IsViewable)
            continue;
        if (a.width >= minWidth && a.height >= minHeight && hasName(d, children[i], name))
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// True when any pixel of two rows across the window is not black.
bool showsContent(Display* d, Window w)
{
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) == 0 || a.map_state != IsViewable)
        return false;
    for (int y : {a.height / 3, 2 * a.height / 3})
    {
        XImage* image = XGetImage(d, w, 0, y, (unsigned)a.width, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        bool painted = false;
        for (int x = 0; x < a.width && !painted; ++x)
            painted = (XGetPixel(image, x, 0) & 0xFFFFFF) != 0;
        XDestroyImage(image);
        if (painted)
            return true;
    }
    return false;
}

// CPU time of every thread of a process so far, from the scheduler's own
// nanosecond counters.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return -1;
    double total = 0;
    while (const dirent* entry = readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        double ns = 0;
        if (in >> ns)
            total += ns / 1e6;
    }
    closedir(dir);
    return total;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto t0 = Clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (msSince(t0) > 20000)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
} // namespace

int main(int argc, char** argv)
{
    std::string name = "Quellmar Toren";
    int minWidth = 1024, minHeight = 768, timeoutMs = 30000;
    int i = 1;
    for (; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--")
        {
            ++i;
            break;
        }
        if (arg == "--name" && i + 1 < argc)
            name = argv[++i];
        else if (arg == "--min-size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &minWidth, &minHeight);
        else if (arg == "--timeout" && i + 1 < argc)
            timeoutMs = std::atoi(argv[++i]);
        else
        {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (i >= argc)
    {
        std::fprintf(stderr, "usage: %s [--name TITLE] [--min-size WxH] [--timeout MS] -- PROGRAM ARGS...\n",
                     argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0)
    {
        execvp(argv[i], argv + i);
        std::perror("exec");
        _exit(127);
    }

    double mapped = -1, painted = -1, cpu = -1;
    Window window = 0;
    while (painted < 0)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            std::fprintf(stderr, "the program ended before its window was painted\n");
            return 1;
        }
        if (msSince(t0) > timeoutMs)
        {
            std::fprintf(stderr, "timed out (mapped: %s)\n", window != 0 ? "yes" : "no");
            stop(pid);
            return 1;
        }
        if (window == 0)
        {
            window = findWindow(display, name, minWidth, minHeight);
            if (window != 0)
                mapped = msSince(t0);
        }
        if (window != 0 && showsContent(display, window))
        {
            painted = msSince(t0);
            cpu = cpuMs(pid);
        }
        else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    XCloseDisplay(display);
    stop(pid);
    std::printf("mapped_ms=%.1f painted_ms=%.1f cpu_ms=%.1f\n", mapped, painted, cpu);
    return 0;
}
