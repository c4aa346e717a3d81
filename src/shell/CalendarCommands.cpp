// The main window's calendar commands: Tools > Import calendar... and Export calendar...
#include "platform/core/DataFolders.h"
#include "shell/DueCheck.h"
#include "shell/MainWindow.h"
#include "store/ModuleCalendarFormat.h"

#include <QDir>
#include <QFileDialog>

namespace varoziz {
namespace {

// How many skipped events the summary names; the rest are counted.
constexpr int NamedSkips = 12;

// The problem's text goes through _ before the file, with native separators, fills its
// placeholder; a detail follows after a blank line.
QString problemText(const CalendarFileProblem& problem, const QString& file) {
    QString text = _(problem.text).arg(QDir::toNativeSeparators(file));
    if (!problem.detail.isEmpty())
        text += QStringLiteral("\n\n") + problem.detail;
    return text;
}

// The calendar format the window was given; without one every calendar file is refused,
// with that as the reason.
const CalendarFormat& calendarOf(const MainWindowServices& services) {
    // Static, so the returned reference stays valid after the call.
    static const ModuleCalendarFormat none{QStringList{}};
    return services.calendar ? *services.calendar : none;
}

} // namespace

// The same import path serves the menu command and a request passed on from another copy started
// with --import, so both write through this window's store.
CalendarExchange::ImportReport TForm1::importCalendar(const QString& path) {
    return CalendarExchange::importInto(m_store, calendarOf(m_services), path);
}

// The file dialog of the program's own kind (as the sound dialog of the editor), so that it
// looks the same on every desktop and can be driven by the keyboard alone.
static QString chooseCalendarFile(TForm1& window, bool save) {
    QFileDialog dialog(&window);
    dialog.setObjectName(save ? QStringLiteral("ExportCalendarDialog")
                              : QStringLiteral("ImportCalendarDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(save ? _("Export calendar") : _("Import calendar"));
    dialog.setNameFilters(
        {_("Calendar files (*.ics *.ical *.ifb *.icalendar)"), _("All files (*)")});
    dialog.setDirectory(QDir::homePath());
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("ics"));
        // Suggests a translated stem with the fixed ".ics" suffix.
        dialog.selectFile(_("Reminders") + QStringLiteral(".ics"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog or an empty selection gives an empty path, which both commands treat as
    // nothing to do.
    if (window.execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TForm1::ImportCalendar1Click() {
    // The pause lives until the method returns, early returns included, and is given After::Resume
    // for its end.
    const DueCheck::Pause pause(*m_dueCheck, DueCheck::After::Resume);
    // A chooser among the services, when present, takes the place of the dialog and gives the path
    // directly.
    const QString path = m_services.calendarFileChooser
                             ? m_services.calendarFileChooser(this, false)
                             : chooseCalendarFile(*this, false);
    if (path.isEmpty())
        return;
    const CalendarExchange::ImportReport report = importCalendar(path);
    if (!report.ok()) {
        m_services.messages->error(problemText(report.problem, path));
        return;
    }
    QString text = _("Calendar file: %1\nReminders added: %2\nEvents skipped: %3")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(report.imported)
                       .arg(report.skipped.size());
    if (!report.skipped.empty()) {
        text += QStringLiteral("\n\n") + _("These events were not imported:");
        int named = 0;
        for (const CalendarExchange::Skipped& skipped : report.skipped) {
            // With 15 skipped events the first 12 are named; the 13th adds "… and 3 more" and ends
            // the loop.
            if (++named > NamedSkips) {
                text += QStringLiteral("\n") +
                        _("… and %1 more").arg(report.skipped.size() - NamedSkips);
                break;
            }
            // The reason goes through _ before the detail fills its placeholder, as the problem
            // text does.
            text += QStringLiteral("\n• ") +
                    _("“%1”: %2").arg(skipped.name, _(skipped.reason).arg(skipped.detail));
        }
    }
    m_services.messages->information(text, _("Import calendar"));
}

void TForm1::ExportCalendar1Click() {
    const DueCheck::Pause pause(*m_dueCheck, DueCheck::After::Resume);
    const QString path = m_services.calendarFileChooser ? m_services.calendarFileChooser(this, true)
                                                        : chooseCalendarFile(*this, true);
    if (path.isEmpty())
        return;
    if (const CalendarFileProblem problem =
            CalendarExchange::exportFrom(m_store, calendarOf(m_services), path);
        !problem.ok()) {
        m_services.messages->error(problemText(problem, path));
        return;
    }
    // The count is every reminder in the store, which is what exportFrom was given.
    m_services.messages->information(_("Calendar file: %1\nReminders exported: %2")
                                         .arg(QDir::toNativeSeparators(path))
                                         .arg(m_store.count()),
                                     _("Export calendar"));
}

} // namespace varoziz
