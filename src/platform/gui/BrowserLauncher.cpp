#include "platform/gui/BrowserLauncher.h"

#include <QProcess>

namespace varoziz {

bool openInBrowser(const QUrl& url, int waitMs) {
    // QDesktopServices hands the address to xdg-open and reports success as soon as xdg-open
    // has started, so a desktop without a browser looked like one that opened the page.
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(waitMs)) {
        delete process;
        return false;
    }
    if (process->waitForFinished(waitMs)) {
        const bool opened =
            process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // Some desktops' xdg-open waits for the browser it started: it is on its way. The process
    // object goes when it ends; it has no parent, so that the program ending first does not
    // take the person's browser down with it.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

} // namespace varoziz
