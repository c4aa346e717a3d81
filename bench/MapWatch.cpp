// Starts a program and reports how long it took until its top-level window titled NAME was
// mapped on the X display: map_watch NAME PROGRAM [ARGS...]
// It prints "PID MILLISECONDS" as soon as the window is mapped, then waits for the program to
// end (whoever measures it ends it) and exits with its status. Waiting for the map event
// itself, instead of polling the window tree, keeps the measurement free of a polling period
// and of the poller's own CPU use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::perror("map_watch: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("map_watch: fork");
        return 2;
    }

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
        std::printf("%d %.1f\n", static_cast<int>(pid),
                    std::chrono::duration<double, std::milli>(elapsed).count());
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
