// The message window as a person sees it: its designed size, nothing cut off, and the overdue
// notice lying over the message only.
#include "ui/DueCheckDriver.h"

#include <QGroupBox>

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
                    // The designed height; the width grows only when a text needs it.
                    EXPECT_EQ(w.height(), 349);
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
                    EXPECT_GE(w.pnLateMsg->height(), 117);
                    EXPECT_TRUE(w.Memo1->geometry().contains(w.pnLateMsg->geometry()))
                        << "the notice lies over the message only";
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
                });
                EXPECT_EQ(opened, 1);
            }
        }
    }
}
