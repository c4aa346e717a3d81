// The yardstick for the start-up measurement: the least a Qt Widgets reminder program needs,
// a main window with a four-column tree and a timer that wakes every two seconds.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QTreeWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    auto* tree = new QTreeWidget(&window);
    tree->setColumnCount(4);
    tree->setHeaderLabels({QStringLiteral("Reminder"), QStringLiteral("Next run"),
                           QStringLiteral("Type"), QStringLiteral("Active")});
    window.setCentralWidget(tree);
    window.resize(430, 430);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(2000);
    window.show();
    return app.exec();
}
