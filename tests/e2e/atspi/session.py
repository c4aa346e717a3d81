"""A private desktop session for driving the real program through AT-SPI: an X server, a
session bus with the accessibility bus started on it, and a scratch home. Every process it
starts is ended when the session closes, whatever happened."""

import argparse
import os
import shutil
import signal
import subprocess
import tempfile
import time
import traceback

SKIP = 77


class Skip(Exception):
    """A tool the test needs is not installed."""


def wait_until(what, condition, timeout=20.0, interval=0.1):
    """Polls condition until it returns something true and returns that; raises with what
    was awaited when timeout seconds pass first."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def require(*tools):
    for tool in tools:
        if not (shutil.which(tool) or os.access(tool, os.X_OK)):
            raise Skip(f"{tool} is not installed")


class Session:
    def __init__(self):
        require("Xvfb", "dbus-daemon", "dbus-send", "/usr/libexec/at-spi-bus-launcher")
        self.processes = []
        self.root = tempfile.mkdtemp(prefix="varoziz-atspi.")
        self.env = {}

    # --- set-up -------------------------------------------------------------------------

    def start(self):
        for sub in ("home", "data", "config", "runtime", "tmp"):
            os.makedirs(os.path.join(self.root, sub))
        os.chmod(os.path.join(self.root, "runtime"), 0o700)
        env = {
            key: value
            for key, value in os.environ.items()
            if key in ("PATH", "LANG", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
        }
        env.update(
            HOME=os.path.join(self.root, "home"),
            XDG_DATA_HOME=os.path.join(self.root, "data"),
            XDG_CONFIG_HOME=os.path.join(self.root, "config"),
            XDG_RUNTIME_DIR=os.path.join(self.root, "runtime"),
            TMPDIR=os.path.join(self.root, "tmp"),
            # Regional texts the test can predict: day/month/year and the 24-hour clock.
            LC_ALL="en_GB.UTF-8",
        )
        self.env = env
        self._start_x_server()
        self._start_session_bus()
        self._start_accessibility_bus()
        # pyatspi reads these when it is first imported.
        os.environ.update(self.env)
        return self

    def _start_x_server(self):
        # -noreset: the bus launcher's short X connection must not reset the server under
        # the program. -displayfd tells the display number the server found free.
        read_end, write_end = os.pipe()
        self._spawn(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
             "-screen", "0", "1280x800x24"],
            pass_fds=(write_end,),
        )
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise AssertionError("Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise AssertionError("Xvfb ended before it reported its display")
            number += chunk
        os.close(read_end)
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def _start_session_bus(self):
        process = self._spawn(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE,
        )
        address = process.stdout.readline().decode().strip()
        if not address:
            raise AssertionError("the session bus did not report its address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        # Qt waits for the accessibility bus but does not start it: asking the session bus
        # for its address starts the launcher, which starts the bus and the registry.
        def address():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True, timeout=30)
            return result.stdout.strip() if result.returncode == 0 else None

        wait_until("the accessibility bus to answer", address, timeout=30, interval=0.5)

    def _spawn(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env or None, start_new_session=True,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def start_window_manager(self):
        """Openbox on the session's display; returns once it has taken the screen (it then
        names itself on the root window)."""
        require("openbox", "xprop")
        self._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)

        def managed():
            result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                    capture_output=True, text=True, timeout=30)
            return result.returncode == 0 and "window id" in result.stdout

        wait_until("the window manager to take the screen", managed, timeout=30)

    # --- the program ----------------------------------------------------------------------

    def data_dir(self):
        return os.path.join(self.root, "data", "Ruvidez-Uver")

    def task_file(self):
        return os.path.join(self.data_dir(), "tasklist.dat")

    def start_program(self, program):
        env = dict(self.env,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORM="xcb",
                   SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen([program], env=env, start_new_session=True,
                                   stdin=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def run(self, args, **kwargs):
        return subprocess.run(args, env=self.env, check=True, timeout=60, **kwargs)

    # --- clean-up -------------------------------------------------------------------------

    def close(self):
        # Last started first: the program, then the buses (and what they started, in their
        # process groups), then the X server.
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait(timeout=10)
            if process.stdout:
                process.stdout.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()
        return False


def run_scenario(scenario, *tools):
    """Runs scenario(session, args, pyatspi) in a session of its own, the way ctest reads it:
    0 passed, 1 failed (with where), SKIP when something the test needs is missing."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--task-file-tool", required=True)
    args = parser.parse_args()
    try:
        require(*tools)
        with Session() as session:
            try:
                import pyatspi
            except ImportError:
                raise Skip("python3-pyatspi is not installed")
            scenario(session, args, pyatspi)
    except Skip as reason:
        print(f"SKIPPED: {reason}")
        return SKIP
    except Exception:  # every failure reported with where it happened
        traceback.print_exc()
        print("FAILED")
        return 1
    print("PASSED")
    return 0
