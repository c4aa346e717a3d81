#include "shell/Application.h"

#include "platform/core/DataFolders.h"
#include "platform/gui/QtMessageBoxes.h"
#include "platform/gui/SingleInstance.h"
#include "shell/MainWindow.h"
#include "shell/Resources.h"

#include <QApplication>
#include <QIcon>

namespace varoziz {

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varoziz"));
    QApplication::setOrganizationName(QStringLiteral("Ruvidez-Uver"));
    QApplication::setDesktopFileName(QStringLiteral("varoziz"));
    ensureResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/varoziz.svg")));
    // The window may be hidden in the tray; the program ends only when the person confirms.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance(DataFolders::runtimeDir(), QStringLiteral("DadoderAvuve"));
    if (!instance.tryBecomePrimary()) {
        instance.signalPrimary();
        return 0;
    }

    SystemClock clock;
    QtMessageBoxes messages;
    MainWindowServices services{&clock, &messages, DataFolders::dataDir(), RegionalFormat()};
    TForm1 window(std::move(services));
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     &TForm1::bringToFront);
    window.show();
    return QApplication::exec();
}

} // namespace varoziz
