"""The windows that open from a reminder's message window come above it, under a real window
manager (openbox). The message window stays on top of every other window, so a dialog that
opened under it would be hidden: the snooze number it refuses, the question and the notice of
"Reminder is done - Delete from list", and the editor of "Modify reminder". The main window is
minimised first, as it mostly is while the program waits for a reminder.

The order is read from the root window's _NET_CLIENT_LIST_STACKING (bottom to top); the
program is driven through the accessibility bus.

Exit codes: 0 passed, 1 failed, 77 skipped because a tool is missing."""

import datetime
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from new_reminder import Driver  # noqa: E402
from session import run_scenario, wait_until  # noqa: E402

EDITOR = "New / Modify Reminder"
# Seconds from now at which both reminders fall due: time enough to start the program and
# minimise its window.
DUE_IN = 25


def record(name, due, message):
    return ["||", name, "1", "*" + due.strftime("%Y-%m-%dT%H:%M:%S"), "Daily", message + "|",
            "1", "none"]


class Screen:
    """The window manager's view of the program's windows."""

    def __init__(self, session):
        self.session = session

    def _prop(self, args):
        result = subprocess.run(["xprop"] + args, env=self.session.env, capture_output=True,
                                text=True, timeout=30)
        return result.stdout if result.returncode == 0 else ""

    def stacking(self):
        """Every managed window, bottom first: (id, title, types, states)."""
        out = self._prop(["-root", "_NET_CLIENT_LIST_STACKING"])
        if "#" not in out:
            return []
        ids = [w.strip() for w in out.split("#", 1)[1].split(",") if w.strip()]
        windows = []
        for wid in ids:
            props = self._prop(["-id", wid, "_NET_WM_NAME", "_NET_WM_WINDOW_TYPE",
                                "_NET_WM_STATE"])
            title, types, states = "", "", ""
            for line in props.splitlines():
                if line.startswith("_NET_WM_NAME") and "=" in line:
                    title = line.split("=", 1)[1].strip().strip('"')
                elif line.startswith("_NET_WM_WINDOW_TYPE"):
                    types = line
                elif line.startswith("_NET_WM_STATE"):
                    states = line
            windows.append((wid, title, types, states))
        return windows

    def shown(self):
        return [w for w in self.stacking() if "_NET_WM_STATE_HIDDEN" not in w[3]]


def is_message_window(window, name):
    return window[1].startswith(name + " ")


def expect_on_top(screen, what, matches, name):
    """The window that matches is the topmost shown window, above the message window of the
    reminder called name (when given) while that one is still shown."""
    def top():
        shown = screen.shown()
        return shown if shown and matches(shown[-1]) else None

    try:
        shown = wait_until(f"{what} on top", top, timeout=15)
    except AssertionError:
        order = [(w[1], w[3]) for w in screen.shown()]
        raise AssertionError(f"{what} is not on top; bottom to top: {order}") from None
    message = [i for i, w in enumerate(shown) if name and is_message_window(w, name)]
    assert not message or message[-1] < len(shown) - 1, f"{what} is under the message window"
    return shown[-1]


def dialog_with_text(driver, text):
    """The dialog of the program that shows text (message boxes are told by their text)."""
    def find():
        for window in driver.app:
            if window is None:
                continue
            found = driver.atspi.findDescendant(
                window, lambda a: a is not None and a.name == text)
            if found is not None:
                return window
        return None

    return wait_until(f'a dialog saying "{text}"', find, timeout=15)


def message_window(driver, name):
    def find():
        for window in driver.app:
            if window is not None and window.name.startswith(name + " "):
                return window
        return None

    return wait_until(f"the message window of {name}", find, timeout=DUE_IN + 30)


def answer(driver, window, choice):
    # The window holds its choices back for its first second.
    time.sleep(1.5)
    driver.press(driver.find(window, "radio button", choice))
    driver.press(driver.find(window, "push button", "Close"))


def scenario(session, args, pyatspi):
    session.start_window_manager()
    screen = Screen(session)
    os.makedirs(session.data_dir())
    due = (datetime.datetime.now() + datetime.timedelta(seconds=DUE_IN)).replace(microsecond=0)
    stored = record("Take pills", due, "Two after breakfast") + record(
        "Water plants", due, "The fern too")
    session.run([args.task_file_tool, "write", session.task_file()],
                input="\n".join(stored).encode())
    session.start_program(args.program)
    driver = Driver(session, pyatspi)
    driver.find_app()
    driver.wait_window("Varoziz")
    main = wait_until("the main window to be managed", lambda: next(
        (w for w in screen.stacking() if w[1] == "Varoziz"), None))
    session.run(["xdotool", "windowminimize", "--sync", main[0]])
    assert datetime.datetime.now() < due, "the reminders fell due before the window was minimised"

    # The message window of the first reminder, on top of everything.
    window = message_window(driver, "Take pills")
    shown = expect_on_top(screen, "the message window",
                          lambda w: is_message_window(w, "Take pills"), None)
    assert "_NET_WM_STATE_ABOVE" in shown[3], f"the message window is not kept on top: {shown}"

    # Its own dialog: a snooze number out of range is refused in a box above it.
    time.sleep(1.5)
    driver.press(driver.find(window, "radio button", "Remind me again in "))
    driver.set_box_text(driver.find(window, "combo box", "Snooze number"), "99")
    driver.press(driver.find(window, "push button", "Close"))
    refusal = dialog_with_text(driver, "Please set a number between 1 and 59")
    expect_on_top(screen, "the refusal of the snooze number",
                  lambda w: w[1] == "Varoziz" and "DIALOG" in w[2], "Take pills")
    driver.press(driver.find(refusal, "push button", "OK"))

    # Done: the question names the reminder, then the notice says it is gone.
    answer(driver, window, "Reminder is done - Delete from list")
    question = dialog_with_text(driver, "Delete “Take pills”?")
    expect_on_top(screen, "the question", lambda w: w[1] == "Confirm", "Take pills")
    driver.press(driver.find(question, "push button", "Yes"))
    notice = dialog_with_text(driver, "Reminder “Take pills” has been deleted.")
    expect_on_top(screen, "the deletion notice",
                  lambda w: w[1] == "Varoziz" and "DIALOG" in w[2], "Take pills")
    driver.press(driver.find(notice, "push button", "OK"))

    # The second reminder's window comes next; Modify opens the editor above it.
    window = message_window(driver, "Water plants")
    answer(driver, window, "Modify reminder")
    driver.wait_window(EDITOR)
    expect_on_top(screen, "the editor", lambda w: w[1] == EDITOR, "Water plants")


if __name__ == "__main__":
    sys.exit(run_scenario(scenario, "xdotool", "openbox", "xprop"))
