"""The real program driven as a screen reader user would drive it, through the accessibility
bus only: read the reminder list, open the editor with the New button, fill a reminder by the
accessible names of its controls, save it, and find it in the list and in the task file.

Where modality matters the test uses real pointer events (an accessibility "press" reaches a
window behind a modal dialog, a click does not).

Exit codes: 0 passed, 1 failed, 77 skipped because a tool is missing."""

import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from session import run_scenario, wait_until  # noqa: E402

EDITOR = "New / Modify Reminder"
HEADERS = ["Reminder", "Next run", "Type", "Active"]

# Two reminders in the task file before the program starts: the rule parameter, the next
# run, the message, the active flag.
STORED = [
    ["||", "Dentist", "1", "*2030-01-05T09:30:00", "Daily", "Call the practice|", "1", "none"],
    ["||", "Gym", "1|3", "*2030-01-07T18:00:00", "Weekly", "Bring a towel|", "0", "none"],
]
STORED_ROWS = {
    "Dentist": ["Dentist", "Sat, 05 Jan 2030 at 09:30", "Daily", "Yes"],
    "Gym": ["Gym", "Mon, 07 Jan 2030 at 18:00", "Weekly", "No"],
}


class Driver:
    def __init__(self, session, pyatspi):
        self.session = session
        self.atspi = pyatspi
        self.app = None

    # --- finding things --------------------------------------------------------------------

    def find_app(self):
        def app():
            for candidate in self.atspi.Registry.getDesktop(0):
                if candidate is not None and candidate.name == "Varoziz":
                    return candidate
            return None

        self.app = wait_until("the program on the accessibility bus", app, timeout=60)

    def window(self, title):
        for window in self.app:
            if window is not None and window.name == title:
                return window
        return None

    def wait_window(self, title):
        return wait_until(f'the window "{title}"', lambda: self.window(title))

    def find(self, root, role, name):
        """The control of that role and accessible name under root; fails naming both."""
        def match(accessible):
            return (accessible is not None and accessible.name == name
                    and accessible.getRoleName() == role)

        return wait_until(f'a {role} named "{name}"',
                          lambda: self.atspi.findDescendant(root, match), timeout=10)

    # --- acting ------------------------------------------------------------------------------

    def press(self, accessible):
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in ("Press", "press", "Toggle", "toggle", "click"):
            if wanted in names:
                action.doAction(names.index(wanted))
                return
        raise AssertionError(f'"{accessible.name}" offers no press action, only {names}')

    def click(self, accessible):
        """A real pointer click in the middle of the control."""
        extents = accessible.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        x = extents.x + extents.width // 2
        y = extents.y + extents.height // 2
        self.session.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def set_text(self, accessible, text):
        accessible.queryEditableText().setTextContents(text)
        wait_until(f'"{accessible.name}" to hold {text!r}',
                   lambda: self.text_of(accessible) == text, timeout=5)

    def set_box_text(self, box, text):
        """Types into the edit field of a drop-down list."""
        field = wait_until(f'the edit field of "{box.name}"', lambda: next(
            (child for child in box if child is not None
             and child.getRoleName() in ("text", "entry")), None), timeout=5)
        self.set_text(field, text)
        wait_until(f'"{box.name}" to read {text!r}', lambda: self.value_of(box) == text,
                   timeout=5)

    @staticmethod
    def text_of(accessible):
        text = accessible.queryText()
        return text.getText(0, text.characterCount)

    @staticmethod
    def value_of(box):
        # The value of a drop-down list is its edit field's text.
        for child in box:
            if child is not None and child.getRoleName() in ("text", "entry"):
                return Driver.text_of(child)
        return None

    # --- the list ----------------------------------------------------------------------------

    def list_rows(self, table_accessible):
        table = table_accessible.queryTable()
        rows = {}
        for r in range(table.nRows):
            cells = [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
            rows[cells[0]] = cells
        return rows

    def headers(self, table_accessible):
        table = table_accessible.queryTable()
        return [table.getColumnHeader(c).name for c in range(table.nColumns)]


def read_task_file(session, tool):
    result = subprocess.run([tool, "read", session.task_file()], env=session.env,
                            capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        raise AssertionError(f"the task file cannot be read: {result.stderr.strip()}")
    lines = result.stdout.split("\n")
    records = {}
    for i in range(0, len(lines) - 7):
        if lines[i] == "||":
            records[lines[i + 1]] = lines[i:i + 8]
    return records


def parse_picker_date(text):
    """The start date as the editor shows it, "dd MMM yyyy" with the regional short month."""
    day, month, year = text.split()
    months = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"]
    return datetime.date(int(year), months.index(month[:3].lower()) + 1, int(day))


def scenario(session, args, pyatspi):
    os.makedirs(session.data_dir())
    session.run([args.task_file_tool, "write", session.task_file()],
                input="\n".join(line for record in STORED for line in record).encode())
    session.start_program(args.program)
    driver = Driver(session, pyatspi)
    driver.find_app()
    main = driver.wait_window("Varoziz")

    # The list reads as a table: its headers and the stored reminders, cell by cell.
    reminders = driver.find(main, "tree", "Reminders")
    assert driver.headers(reminders) == HEADERS, driver.headers(reminders)
    rows = wait_until("the two stored reminders in the list",
                      lambda: (lambda r: r if len(r) == 2 else None)(driver.list_rows(reminders)))
    assert rows == STORED_ROWS, f"the list reads {rows}"

    # The editor opens by a click on the toolbar's New button.
    new_button = driver.find(main, "push button", "New")
    driver.click(new_button)
    editor = driver.wait_window(EDITOR)

    # It is modal: a click on the main window's Exit button reaches nothing. A click in the
    # editor afterwards is handled only after the first, so once it has had its effect the
    # Exit click has been dealt with too.
    driver.click(driver.find(main, "push button", "Exit"))
    name = driver.find(editor, "text", "Reminder Name")
    driver.click(name)
    wait_until("the name field to take the focus after a click",
               lambda: name.getState().contains(pyatspi.STATE_FOCUSED), timeout=10)
    assert driver.window("What to do?") is None, "the main window took a click behind the editor"

    # Filled by the accessible names alone.
    driver.set_text(name, "Plumber")
    driver.set_text(driver.find(editor, "text", "Message"), "Fix the tap\nBring the key")
    for _ in range(2):
        driver.press(driver.find(editor, "push button", "Next day"))
    starts_on = driver.find(editor, "spin button", "Starts on")
    shown_date = driver.text_of(starts_on)
    start = parse_picker_date(shown_date)
    # A new British user gets the region's 24-hour clock: no am/pm to choose.
    driver.set_box_text(driver.find(editor, "combo box", "Hour"), "22")
    driver.set_box_text(driver.find(editor, "combo box", "Minute"), "30")
    driver.press(driver.find(editor, "radio button", "Every days"))
    driver.set_box_text(driver.find(editor, "combo box", "Interval in days"), "3")
    driver.press(driver.find(editor, "push button", "Save"))
    wait_until("the editor to close", lambda: driver.window(EDITOR) is None)

    # The new reminder in the list and in the task file, the stored ones as they were.
    # The list shows the month as the editor did (regional short month names).
    expected_row = ["Plumber", start.strftime("%a, %d ") + shown_date.split()[1]
                    + start.strftime(" %Y at 22:30"), "Daily", "Yes"]
    rows = wait_until("three reminders in the list",
                      lambda: (lambda r: r if len(r) == 3 else None)(driver.list_rows(reminders)))
    assert rows.get("Plumber") == expected_row, f"the new row reads {rows.get('Plumber')}"
    for stored, cells in STORED_ROWS.items():
        assert rows.get(stored) == cells, f"the row of {stored} reads {rows.get(stored)}"

    records = read_task_file(session, args.task_file_tool)
    expected = ["||", "Plumber", "3", "*" + start.isoformat() + "T22:30:00", "Daily",
                "Fix the tap|Bring the key|", "1", "none"]
    assert records.get("Plumber") == expected, f"the task file holds {records.get('Plumber')}"
    for record in STORED:
        assert records.get(record[1]) == record, f"the task file holds {records.get(record[1])}"
    assert driver.window("Varoziz") is not None, "the main window is gone"


if __name__ == "__main__":
    sys.exit(run_scenario(scenario, "xdotool"))
