#include "shell/Application.h"

#include "notify/FreedesktopNotifier.h"
#include "platform/core/DataFolders.h"
#include "platform/core/ModuleSoundOutput.h"
#include "platform/core/ProgramModule.h"
#include "platform/gui/AccessibleComboBox.h"
#include "platform/gui/LazyIconStyle.h"
#include "platform/gui/QtMessageBoxes.h"
#include "platform/gui/SingleInstance.h"
#include "platform/gui/TerminationSignals.h"
#include "platform/gui/WindowAttention.h"
#include "shell/CommandLine.h"
#include "shell/MainWindow.h"
#include "store/ModuleCalendarFormat.h"

#include <QApplication>
#include <QFile>
#include <QSessionManager>

namespace varoziz {

int runApplication(int argc, char** argv) {
    // Read before the window system is touched: the commands need no display.
    const CommandLine command = CommandLine::parse(argc, argv);
    if (command.kind != CommandLine::Kind::Window)
        return runCommand(command, argc, argv);

    QApplication app(argc, argv);
    installAccessibleComboBoxes();
    QApplication::setApplicationName(QStringLiteral("Varoziz"));
    QApplication::setOrganizationName(QStringLiteral("Ruvidez-Uver"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Varoziz"));
    // The window may be hidden in the tray; the program ends only when the person confirms.
    QApplication::setQuitOnLastWindowClosed(false);
    // The style the desktop would give, with its overflow-button icons read only if shown.
    QApplication::setStyle(new LazyIconStyle);

    // Installed before anything else, so a termination request that arrives while the
    // program is still starting is kept until the event loop runs and then honoured.
    TerminationSignals signals;

    QtMessageBoxes messages;
    // From the first termination request on nobody is there to answer: an open box closes
    // and its text, like every later one, goes to standard error, so ending never waits.
    QObject::connect(&signals, &TerminationSignals::terminationRequested, &signals,
                     [&messages] { messages.stopAsking(); });

    // Without a folder of its own for the lock, two copies could run at once and overwrite
    // each other's changes to the reminders; the person is told why the program stops.
    const DataFolders::RuntimeFolder runtime = DataFolders::runtimeDir();
    if (!runtime.error.isEmpty()) {
        messages.error(runtime.error);
        return 1;
    }
    // Started hidden by the login session: nothing is shown, and a copy already running
    // is left where the person put it.
    const bool startHidden = command.hidden;
    SingleInstance instance(runtime.path, QStringLiteral("DadoderAvuve"));
    if (!instance.tryBecomePrimary()) {
        // On Wayland only the token the launcher gave this copy lets the first one come
        // forward.
        if (!startHidden)
            instance.signalPrimary(takeStartupActivationToken());
        return 0;
    }

    SystemClock clock;
    // The audio back-end is a module loaded when the first sound plays: beside the program
    // in a build folder, in the program's library folder once installed.
    ModuleSoundOutput sound(
        ProgramModule::besideProgram(QCoreApplication::applicationDirPath(),
                                     QStringLiteral(VAROZIZ_SOUND_MODULE_FILE),
                                     QStringLiteral(VAROZIZ_MODULE_FROM_PROGRAM)),
        QStringLiteral("SDL2_mixer"));
    MainWindowServices services;
    services.clock = &clock;
    services.messages = &messages;
    services.dataDir = DataFolders::dataDir();
    services.sound = &sound;
    // Calendar files are read and written by a module, loaded on the first import or export.
    const ModuleCalendarFormat calendar(calendarModuleFiles());
    services.calendar = &calendar;
    // The session bus is reached only when the first reminder falls due.
    FreedesktopNotifier notifier;
    services.notifier = &notifier;
    // About five thousand reminders: reading them and filling the list starts to take longer
    // than making the window, so the window comes first.
    services.readAfterShowingFrom = qint64(1) << 20;
    TForm1 window(std::move(services));
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     [&window](const QString& token) { window.bringToFront(token); });
    // "varoziz --import" while this copy runs: this copy stays the one writer of the task file,
    // and its list shows the new reminders at once.
    instance.setRequestHandler(ImportAnswer::Request, [&window](const QByteArray& path) {
        return ImportAnswer::encode(window.importCalendar(QFile::decodeName(path)));
    });

    // A request that arrived while the window was being made (perhaps while a start-up
    // message was open) ends the program before it shows, settings written as below.
    if (signals.requested()) {
        messages.stopAsking();
        window.endSession();
        return 0;
    }

    // The end of the desktop session or a termination request ends the program without the
    // exit question: the settings are written, the reminders are on disk already.
    QObject::connect(&signals, &TerminationSignals::terminationRequested, &window, [&window] {
        window.endSession();
        // A close already under way (the exit question is open) refuses a second one, and a
        // dialog runs its own loop: leaving every loop ends the program all the same, the
        // close under way finishing with the settings written.
        QCoreApplication::exit(0);
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window, &messages](QSessionManager&) {
                         messages.stopAsking();
                         window.endSession();
                     });

    window.showAtStart(startHidden);
    return QApplication::exec();
}

} // namespace varoziz
