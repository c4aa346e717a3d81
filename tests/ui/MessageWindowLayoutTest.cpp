// The message window as a person sees it: its designed size, nothing cut off, and the overdue
// notice above the message, never over it.
#include "ui/DueCheckDriver.h"

#include <QGroupBox>
#include <QLayout>
#include <QScrollBar>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// child lies wholly inside parent (in parent's coordinates) and has the room its text needs.
void expectFits(const QWidget* child, const QRect& area) {
    const std::string name = child->objectName().toStdString();
    EXPECT_TRUE(area.contains(child->geometry())) << name << " leaves its place";
    EXPECT_GE(child->width(), child->sizeHint().width()) << name << " is cut off";
    EXPECT_GE(child->height(), child->minimumSizeHint().height()) << name << " is cut off";
}

} // namespace

TEST(MessageWindowLayout, NothingIsCutOffOnEitherClockWithOrWithoutTheOverdueNotice) {
    for (const char* language : {"en", "es"}) {
        for (const bool clock24 : {false, true}) {
            // The message's height without the notice, which the notice must leave it.
            int memoHeight = 0;
            for (const bool late : {false, true}) {
                SCOPED_TRACE(std::string(language) + (clock24 ? ", 24-hour" : ", 12-hour") +
                             (late ? ", late" : ""));
                MainWindowHarness h;
                h.localeDir = QStringLiteral(VAROZIZ_TEST_LOCALE_DIR);
                ASSERT_TRUE(h.writeSettings(QByteArray("[Lang]\nName=") + language + "\n"));
                // Wednesday, the widest short day name, in a month with a wide short name.
                h.clock.set(MainWindowHarness::at(2015, 5, late ? 29 : 27, 21, 5, 2));
                ASSERT_TRUE(h.writeTasks(record(
                    QStringLiteral("Renew the car insurance policy"), h.nextRun(2015, 5, 27, 21, 5),
                    QStringLiteral("Weekly"), QStringLiteral("1|4"), QStringLiteral("1"),
                    QStringLiteral("Call the broker|Ask about the no-claims discount|"),
                    QStringLiteral("/sounds/bell.wav|TRUE"))));
                auto form = startByHand(h);
                form->settings().Clock24 = clock24;
                const int opened = tick(*form, [&](TMsgForm1& w) {
                    // The designed height, and the notice's on top of it; the width grows only
                    // when a text needs it.
                    if (!late) {
                        EXPECT_EQ(w.height(), 349);
                        memoHeight = w.Memo1->height();
                    }
                    EXPECT_GE(w.width(), 362);
                    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "the border is fixed";
                    const QRect inside = w.rect();
                    for (const QWidget* part :
                         std::initializer_list<const QWidget*>{w.Memo1, w.RG1, w.pnBottom})
                        EXPECT_TRUE(inside.contains(part->geometry()));
                    EXPECT_LE(w.Memo1->geometry().bottom(), w.RG1->geometry().top());
                    EXPECT_LE(w.RG1->geometry().bottom(), w.pnBottom->geometry().top());
                    for (const QRadioButton* choice : w.choices)
                        expectFits(choice, w.RG1->contentsRect());
                    EXPECT_LE(w.choices[0]->geometry().right(), w.cboxNum->geometry().left());
                    EXPECT_LE(w.cboxNum->geometry().right(), w.cboxHourMin->geometry().left());
                    expectFits(w.cboxHourMin, w.RG1->contentsRect());
                    expectFits(w.btStopSound, w.pnBottom->rect());
                    expectFits(w.btClose, w.pnBottom->rect());
                    EXPECT_LE(w.btStopSound->geometry().right(), w.btClose->geometry().left());

                    ASSERT_EQ(w.pnLateMsg->isVisible(), late);
                    if (!late)
                        return;
                    EXPECT_GE(w.pnLateMsg->width(), 297);
                    EXPECT_TRUE(inside.contains(w.pnLateMsg->geometry()));
                    EXPECT_LE(w.pnLateMsg->geometry().bottom(), w.Memo1->geometry().top())
                        << "the notice covers the message";
                    EXPECT_EQ(w.Memo1->height(), memoHeight)
                        << "the notice took the message's room";
                    EXPECT_EQ(w.height(), 349 + w.pnLateMsg->height() + w.layout()->spacing());
                    const QRect panel = w.pnLateMsg->contentsRect();
                    expectFits(w.CBoxPanel, panel);
                    expectFits(w.btPanelOK, panel);
                    EXPECT_TRUE(panel.contains(w.lbPanelCaption->geometry()));
                    const QFontMetrics metrics(w.lbPanelCaption->font());
                    const QRect text =
                        metrics.boundingRect(w.lbPanelCaption->contentsRect(), Qt::AlignCenter,
                                             w.lbPanelCaption->text());
                    EXPECT_TRUE(w.lbPanelCaption->contentsRect().contains(text))
                        << "the notice's three lines do not fit";
                    EXPECT_LE(w.lbPanelCaption->geometry().bottom(), w.CBoxPanel->geometry().top());
                    EXPECT_LE(w.CBoxPanel->geometry().bottom(), w.btPanelOK->geometry().top());

                    // Closed, the notice gives its room back.
                    click(w.btPanelOK);
                    EXPECT_FALSE(w.pnLateMsg->isVisible());
                    EXPECT_EQ(w.height(), 349);
                    EXPECT_EQ(w.Memo1->height(), memoHeight);
                });
                EXPECT_EQ(opened, 1);
            }
        }
    }
}

// A message longer and wider than the window scrolls inside its own box; the notice still
// lies above it, and the first lines stay in sight.
TEST(MessageWindowLayout, ALongMessageIsNeverCoveredByTheOverdueNotice) {
    QStringList message;
    for (int line = 1; line <= 40; ++line)
        message.append(QStringLiteral("Line %1 of the instructions").arg(line));
    message.append(QString(300, QLatin1Char('w')));
    MainWindowHarness h;
    h.clock.set(MainWindowHarness::at(2015, 5, 29, 21, 5, 2));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Instructions"), h.nextRun(2015, 5, 27, 21, 5),
                                    QStringLiteral("Daily"), QStringLiteral("1"),
                                    QStringLiteral("1"), message.join(QLatin1Char('|')))));
    auto form = startByHand(h);
    const int opened = tick(*form, [&](TMsgForm1& w) {
        ASSERT_TRUE(w.pnLateMsg->isVisible());
        EXPECT_FALSE(w.pnLateMsg->geometry().intersects(w.Memo1->geometry()));
        EXPECT_TRUE(w.Memo1->verticalScrollBar()->maximum() > 0);
        // The first line is drawn in the part of the message nothing covers.
        const QRect first = w.Memo1->cursorRect(QTextCursor(w.Memo1->document()));
        EXPECT_TRUE(w.Memo1->viewport()->rect().contains(first));
    });
    EXPECT_EQ(opened, 1);
}
