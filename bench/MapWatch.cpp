// Starts a program and reports how long it took until its top-level window titled NAME was
// mapped on the X display: map_watch NAME PROGRAM [ARGS...]
// It prints "PID MILLISECONDS INSTRUCTIONS" as soon as the window is mapped, then waits for the
// program to end (whoever measures it ends it) and exits with its status. INSTRUCTIONS counts
// the user-space instructions the program ran from its exec to the map event (its main thread
// and the threads that ended by then), or -1 where the system allows no counter; unlike the
// time, it hardly depends on what else the machine is doing. Waiting for the map event
// itself, instead of polling the window tree, keeps the measurement free of a polling period
// and of the poller's own CPU use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string windowName(Display* display, Window window) {
    std::string name;
    XTextProperty property{};
    if (XGetWMName(display, window, &property) && property.value) {
        name.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

bool waitForEvent(Display* display, std::chrono::steady_clock::time_point deadline) {
    while (!XPending(display)) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return false;
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval timeout{static_cast<time_t>(micros / 1000000),
                        static_cast<suseconds_t>(micros % 1000000)};
        fd_set fds;
        FD_ZERO(&fds);
        const int fd = ConnectionNumber(display);
        FD_SET(fd, &fds);
        select(fd + 1, &fds, nullptr, nullptr, &timeout);
    }
    return true;
}

// A counter of the user-space instructions of pid and of the threads it starts, switched on
// when it execs; -1 when the system refuses one.
int instructionCounter(pid_t pid) {
    perf_event_attr attr{};
    attr.size = sizeof(attr);
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.enable_on_exec = 1;
    attr.inherit = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    return static_cast<int>(syscall(SYS_perf_event_open, &attr, pid, -1, -1, PERF_FLAG_FD_CLOEXEC));
}

long long readCounter(int fd) {
    long long value = -1;
    if (fd < 0 || read(fd, &value, sizeof(value)) != static_cast<ssize_t>(sizeof(value)))
        return -1;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_watch NAME PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_watch: no X display\n");
        return 2;
    }
    const Window root = XDefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    // The child waits for its counter before it execs.
    int go[2];
    if (pipe(go) != 0) {
        std::perror("map_watch: pipe");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        close(go[1]);
        char byte = 0;
        if (read(go[0], &byte, 1) < 0)
            _exit(127);
        close(go[0]);
        execvp(argv[2], argv + 2);
        std::perror("map_watch: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("map_watch: fork");
        return 2;
    }
    close(go[0]);
    const int counter = instructionCounter(pid);
    if (write(go[1], "x", 1) != 1) {
        std::perror("map_watch: start");
        return 2;
    }
    close(go[1]);

    // A window can be mapped before its title is set: such windows are watched for the
    // title to arrive.
    const Atom wmName = XInternAtom(display, "WM_NAME", False);
    const auto deadline = start + std::chrono::seconds(60);
    while (waitForEvent(display, deadline)) {
        XEvent event;
        XNextEvent(display, &event);
        Window window = 0;
        if (event.type == MapNotify) {
            window = event.xmap.window;
            XSelectInput(display, window, PropertyChangeMask);
        } else if (event.type == PropertyNotify && event.xproperty.atom == wmName) {
            window = event.xproperty.window;
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display, window, &attributes) ||
                attributes.map_state != IsViewable)
                continue;
        } else {
            continue;
        }
        if (windowName(display, window) != wanted)
            continue;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        const long long instructions = readCounter(counter);
        std::printf("%d %.1f %lld\n", static_cast<int>(pid),
                    std::chrono::duration<double, std::milli>(elapsed).count(), instructions);
        std::fflush(stdout);
        XCloseDisplay(display);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::fprintf(stderr, "map_watch: no window named \"%s\" within a minute\n", wanted.c_str());
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
}
