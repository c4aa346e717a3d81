// Saved window bounds are fitted to the screens there are when the window opens: a hand-edited
// or stale size never makes a window larger than its screen.
#include "shell/WindowBounds.h"
#include "ui/MainWindowHarness.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

// Lets a failure show the rectangle.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

using namespace varoziz;
using test::MainWindowHarness;

TEST(WindowBounds, SavedBoundsAreFittedToTheScreenTheWindowIsOn) {
    // A laptop's screen with a panel at the bottom, and a smaller screen to its right.
    const QRect laptop(0, 0, 1920, 1040);
    const QRect right(1920, 0, 1280, 1024);
    const QList<QRect> screens{laptop, right};
    const QSize minimum(475, 300);
    struct Case {
        const char* what;
        QRect saved;
        QRect expected;
    };
    const Case cases[] = {
        {"fits: kept as saved", {120, 100, 700, 500}, {120, 100, 700, 500}},
        {"partly off the screen: keeps its place", {1800, 900, 700, 500}, {1800, 900, 700, 500}},
        {"as large as the file allows", {100, 100, 32767, 32767}, {100, 100, 1920, 1040}},
        {"mostly on the smaller screen: its size", {1900, 10, 3000, 3000}, {1900, 10, 1280, 1024}},
        {"smaller than the minimum", {50, 60, 10, 0}, {50, 60, 475, 300}},
        {"on no screen: centred on the primary one",
         {-32768, -32768, 32767, 32767},
         {0, 0, 1920, 1040}},
        {"on a screen that went away", {5000, 200, 600, 400}, {660, 320, 600, 400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitOnScreens(c.saved, minimum, screens, laptop), c.expected) << c.what;

    // A minimum larger than a tiny screen still wins: the window cannot be smaller.
    EXPECT_EQ(
        fitOnScreens({0, 0, 900, 900}, minimum, {QRect(0, 0, 400, 240)}, QRect(0, 0, 400, 240)),
        QRect(0, 0, 475, 300));
}

// Width=Height=2147483647 in the settings file once made the main window that large, and the
// size went back into the file at the end.
TEST(WindowBounds, HugeSavedSizeOpensTheMainWindowOnItsScreenAndIsWrittenBackFitted) {
    MainWindowHarness h;
    ASSERT_TRUE(h.writeSettings("[Position]\nTop=10\nLeft=20\n"
                                "Width=2147483647\nHeight=2147483647\n"));
    auto form = h.start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form->pos(), QPoint(20, 10));
    EXPECT_EQ(form->size(), area.size());

    ASSERT_TRUE(form->WriteIni());
    QFile written(h.settingsFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("Width=" + QByteArray::number(area.width()) + "\n")) << text.data();
    EXPECT_TRUE(text.contains("Height=" + QByteArray::number(area.height()) + "\n")) << text.data();
}
