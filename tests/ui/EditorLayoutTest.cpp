// The editor and the day chooser laid out as a person sees them: nothing cut off, nothing lying
// over something else except the controls meant to lie in the blanks of the rule captions.
#include "EditorFixture.h"
#include "platform/gui/Translator.h"
#include "support/TestRecords.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// Only direct children are taken, and only those that would show once the parent shows; top-level
// windows are left out, as their geometry is not in the parent's coordinates.
QList<QWidget*> visibleChildren(QWidget* parent) {
    QList<QWidget*> out;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(parent) && !child->isWindow())
            out.append(child);
    }
    return out;
}

// The parts of a rule caption that carry ink: everything but the blanks an interval box
// lies in.
QList<QRect> inkedParts(QRadioButton* button) {
    // The style option is filled from the button so the style can say where the caption starts
    // after the round indicator.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Style rectangles are relative to the button, so the button's x is added to put the text
    // start in the coordinates of the button's parent, which is where its sibling widgets are
    // placed.
    const int textX =
        button->x() +
        button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).x();
    const QFontMetrics metrics(button->font());
    const QString text = button->text();
    const int top = button->y();
    const int height = button->height();
    // A run of five spaces marks the blank an interval box lies in; a caption without one is inked
    // from the button's left edge to the end of its text, and its indicator is counted as ink.
    const qsizetype gap = text.indexOf(QStringLiteral("     "));
    if (gap < 0)
        return {
            QRect(button->x(), top, textX + metrics.horizontalAdvance(text) - button->x(), height)};
    // All the spaces of the blank are skipped, so a wider blank, such as the fourteen spaces of
    // the Spanish captions, is left out whole. For "Every     weeks" the gap starts at 5 and the
    // text resumes at 10, giving one part up to the end of "Every" and one covering "weeks".
    qsizetype after = gap;
    while (after < text.size() && text.at(after) == QLatin1Char(' '))
        ++after;
    const int gapStart = textX + metrics.horizontalAdvance(text.left(gap));
    const int afterStart = textX + metrics.horizontalAdvance(text.left(after));
    return {QRect(button->x(), top, gapStart - button->x(), height),
            QRect(afterStart, top, metrics.horizontalAdvance(text.mid(after)), height)};
}

// Only labels and buttons are held to their size hint; other widgets may take whatever size the
// layout gives them.
void expectUncut(QWidget* widget) {
    const QSize hint = widget->sizeHint();
    // A label that wraps its words needs the height of its lines at the width it has.
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap()) {
        // A wrapping label's size hint is for some other width, so only the height it needs at its
        // actual width is checked, and its width is not checked at all.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << widget->objectName().toStdString();
        return;
    }
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
        EXPECT_GE(widget->width(), hint.width()) << widget->objectName().toStdString();
        EXPECT_GE(widget->height(), hint.height()) << widget->objectName().toStdString();
    }
}

// Checks one level only: each visible direct child must lie inside the parent and be uncut, and no
// two of them may overlap, so nested containers need calls of their own.
void expectLaidOut(QWidget* parent) {
    const QList<QWidget*> children = visibleChildren(parent);
    for (QWidget* child : children) {
        EXPECT_TRUE(parent->rect().contains(child->geometry()))
            << child->objectName().toStdString() << " leaves "
            << parent->objectName().toStdString();
        expectUncut(child);
    }
    for (qsizetype i = 0; i < children.size(); ++i) {
        // Starting at i + 1 compares each unordered pair once and never a widget with itself.
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            QWidget* a = children.at(i);
            QWidget* b = children.at(j);
            // Rule captions are checked by their inked parts instead.
            if (qobject_cast<QRadioButton*>(a) && a->parent()->objectName() == "RG1")
                continue;
            if (qobject_cast<QRadioButton*>(b) && b->parent()->objectName() == "RG1")
                continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
    }
}

// Caption parts are taken in the coordinates of the buttons' parent and compared with the geometry
// of RG1's children, so this relies on the rule buttons being direct children of RG1.
void expectRulesReadable(TNewTaskForm& editor) {
    QList<QRect> inked;
    for (QAbstractButton* button : editor.RG1Items->buttons())
        inked += inkedParts(static_cast<QRadioButton*>(button));
    for (QWidget* child : visibleChildren(editor.RG1)) {
        // The rule buttons themselves are skipped, because each spans the blanks of its own
        // caption and lies next to the other captions.
        if (qobject_cast<QRadioButton*>(child))
            continue;
        for (const QRect& ink : inked)
            EXPECT_FALSE(child->geometry().intersects(ink))
                << child->objectName().toStdString() << " covers a rule caption";
    }
}

// One combination for the layout tests; the language is the catalogue name handed to UseLanguage.
struct EditorLayoutCase {
    bool clock24;
    QString language;
};

class EditorLayout : public ::testing::TestWithParam<EditorLayoutCase> {};

// The lines of a reminder with a two-line message and a looped sound, under name and rule.
QStringList plants(const QString& name, const QString& rule, const QString& parameter) {
    // The message's two lines are separated by '|', and the sound field carries the path followed
    // by a TRUE flag.
    return record(name, QStringLiteral("05/01/2015 18:05:00"), rule, parameter, QStringLiteral("1"),
                  QStringLiteral("Kitchen and balcony|Not the cactus|"),
                  QStringLiteral("/home/me/sounds/birds.wav|TRUE"));
}

TEST_P(EditorLayout, NothingIsCutOffOrCovered) {
    const EditorLayoutCase& c = GetParam();
    // The language is chosen before the editor is built, and the editor's captions are translated
    // right after it is built, so the layout is measured with the case's own texts.
    Translator translator(QStringLiteral(VAROZIZ_TEST_LOCALE_DIR));
    translator.UseLanguage(c.language);
    EditorFixture host;
    host.settingsValues.Clock24 = c.clock24;
    host.addReminder(plants(QStringLiteral("Water the plants"), QStringLiteral("TodayOnly"),
                            QStringLiteral("120")));
    TNewTaskForm editor(host.context(), host.store.idAt(0));
    translator.TranslateComponent(&editor);
    editor.show();
    // Geometry is read only once the window is exposed, when its layouts have given every child
    // its final place.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

    // The designed size, and below the rules two lines more for the next runs.
    EXPECT_EQ(editor.width(), 469);
    // With a line spacing of 17 pixels this comes to 523 + 34 + 4 = 561.
    EXPECT_EQ(editor.height(), 523 + 2 * editor.fontMetrics().lineSpacing() + 4);
    // The AM and PM choices exist only for the 12-hour clock.
    EXPECT_EQ(editor.rbAM->isVisible(), !c.clock24);
    EXPECT_EQ(editor.rbPM->isVisible(), !c.clock24);
    // Each container is checked on its own, since expectLaidOut looks at one level of children.
    expectLaidOut(&editor);
    expectLaidOut(editor.pnBottom);
    expectLaidOut(editor.TabSheet1);
    expectLaidOut(editor.RG1);
    expectLaidOut(editor.GroupBox1);
    expectRulesReadable(editor);

    saveScreenshot(editor,
                   QStringLiteral("editor-%1-%2.png")
                       .arg(c.clock24 ? QStringLiteral("24h") : QStringLiteral("12h"), c.language));
    translator.UseLanguage(QStringLiteral("en"));
}

// The lines that come and go: the chosen days under the rules, the count beside a long name and
// the sound problem in the sound group, in both languages. Each has its room; the message keeps
// at least three lines.
TEST_P(EditorLayout, LinesThatComeAndGoHaveTheirRoom) {
    const EditorLayoutCase& c = GetParam();
    Translator translator(QStringLiteral(VAROZIZ_TEST_LOCALE_DIR));
    translator.UseLanguage(c.language);
    // The fixture's region follows the language: the United States week starts on Sunday and
    // Spain's on Monday, which decides the order of the chosen days checked below.
    EditorFixture host(c.language == QStringLiteral("es")
                           ? QLocale(QLocale::Spanish, QLocale::Spain)
                           : QLocale(QLocale::English, QLocale::UnitedStates));
    // The editor's own translate function reads the fixture's map, so these texts are fed from the
    // catalogue to appear in the case's language.
    for (const char* text : {"Days: %1", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat",
                             "No sound device could be opened (error code %1).", "Play", "Stop"})
        host.translations.insert(QString::fromLatin1(text), _(text));
    host.settingsValues.Clock24 = c.clock24;
    // The fake output fails to start, so pressing Play brings up the sound problem line.
    host.sound.failInit = true;
    // The name is exactly 40 characters and all seven days are chosen, so the count and the
    // chosen-days line are at their longest.
    host.addReminder(plants(QStringLiteral("Water the plants on the balcony and then"),
                            QStringLiteral("Weekly"), QStringLiteral("2|1|2|3|4|5|6|7")));
    TNewTaskForm editor(host.context(), host.store.idAt(0));
    translator.TranslateComponent(&editor);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // End puts the cursor after the stored name, so the "!" makes it 41 characters, one over the
    // limit.
    QTest::keyClick(editor.edTaskName, Qt::Key_End);
    QTest::keyClicks(editor.edTaskName, QStringLiteral("!"));
    QTest::mouseClick(editor.btPlaySound, Qt::LeftButton);

    EXPECT_EQ(editor.lbNameCount->text(), QStringLiteral("41/40"));
    EXPECT_TRUE(editor.lbNameCount->isVisible());
    EXPECT_TRUE(editor.lbSoundProblem->isVisible());
    EXPECT_EQ(editor.lbChosenDays->text(),
              c.language == QStringLiteral("es")
                  ? QStringLiteral("Días: lun, mar, mié, jue, vie, sáb, dom")
                  : QStringLiteral("Days: Sun, Mon, Tue, Wed, Thu, Fri, Sat"));
    for (QLabel* line : {editor.lbNameCount, editor.lbChosenDays, editor.lbSoundProblem}) {
        const int needed =
            line->wordWrap() ? line->heightForWidth(line->width()) : line->sizeHint().height();
        EXPECT_GE(line->height(), needed) << line->objectName().toStdString();
        EXPECT_GE(line->width(), line->wordWrap() ? 0 : line->sizeHint().width())
            << line->objectName().toStdString();
    }
    // The count stands clear of the captions on its row.
    EXPECT_FALSE(editor.lbNameCount->geometry().intersects(editor.lbMaxLength->geometry()));
    // The message keeps room for at least three lines of its own font, measured on the viewport
    // the text is drawn in.
    EXPECT_GE(editor.MemoMsg->viewport()->height(),
              3 * editor.MemoMsg->fontMetrics().lineSpacing());
    expectLaidOut(editor.TabSheet1);
    expectLaidOut(editor.RG1);
    expectLaidOut(editor.GroupBox1);
    expectRulesReadable(editor);
    saveScreenshot(editor,
                   QStringLiteral("editor-lines-%1-%2.png")
                       .arg(c.clock24 ? QStringLiteral("24h") : QStringLiteral("12h"), c.language));
    translator.UseLanguage(QStringLiteral("en"));
}

// The case names join clock and language, such as "24Hour_es".
INSTANTIATE_TEST_SUITE_P(ClockAndLanguage, EditorLayout,
                         ::testing::Values(EditorLayoutCase{false, QStringLiteral("en")},
                                           EditorLayoutCase{true, QStringLiteral("en")},
                                           EditorLayoutCase{false, QStringLiteral("es")},
                                           EditorLayoutCase{true, QStringLiteral("es")}),
                         [](const auto& p) {
                             return std::string(p.param.clock24 ? "24Hour_" : "12Hour_") +
                                    p.param.language.toStdString();
                         });

// The designed text the translation layer remembered for a property.
QString designed(const QObject* object, const char* property) {
    // The remembered texts are stored as a string list; an object with no such property gives an
    // empty text, which the check below ignores.
    return object->property(QByteArray("varoziz_designed_").append(property).constData())
        .toStringList()
        .value(0);
}

// Every caption of the editor is in Spanish once translated, so no text was forgotten in the
// catalogue; the interval captions keep the blanks their boxes lie in.
TEST(EditorLanguage, EveryCaptionIsTranslatedToSpanish) {
    Translator translator(QStringLiteral(VAROZIZ_TEST_LOCALE_DIR));
    translator.UseLanguage(QStringLiteral("es"));
    EditorFixture host;
    host.settingsValues.Clock24 = false;
    TNewTaskForm editor(host.context(), 0);
    translator.TranslateComponent(&editor);

    // Words that read the same in both languages.
    const QStringList same = {QStringLiteral("General"), QStringLiteral("am"),
                              QStringLiteral("pm")};
    QStringList untranslated;
    const auto check = [&](const QString& english, const QString& shown) {
        // A text counts as untranslated only if it has a non-blank English original, is not one of
        // the words shared by both languages, and is still shown unchanged.
        if (!english.trimmed().isEmpty() && !same.contains(english) && shown == english)
            untranslated.append(english);
    };
    // The tab bar's scroll buttons are Qt's own, named by Qt's translations.
    const auto ours = [](const QWidget* widget) {
        return !qobject_cast<const QTabBar*>(widget->parentWidget());
    };
    for (QLabel* label : editor.findChildren<QLabel*>())
        check(designed(label, "text"), label->text());
    for (QAbstractButton* button : editor.findChildren<QAbstractButton*>()) {
        if (!ours(button))
            continue;
        check(designed(button, "text"), button->text());
        check(designed(button, "toolTip"), button->toolTip());
        check(designed(button, "accessibleName"), button->accessibleName());
    }
    // Accessible names are checked on every widget, not only on labels and buttons.
    for (QWidget* widget : editor.findChildren<QWidget*>())
        if (ours(widget))
            check(designed(widget, "accessibleName"), widget->accessibleName());
    check(designed(&editor, "windowTitle"), editor.windowTitle());
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral(" / ")).toStdString();

    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Nuevo / modificar recordatorio"));
    EXPECT_EQ(editor.btSave->text(), QStringLiteral("Guardar"));
    for (int item : {TNewTaskForm::Monthly, TNewTaskForm::Weekly, TNewTaskForm::Daily}) {
        const QString caption = editor.RG1Items->button(item)->text();
        // Fourteen spaces after "Cada" keep the blank the interval box lies in; inkedParts finds
        // it by its first five spaces.
        EXPECT_TRUE(caption.startsWith(QStringLiteral("Cada") + QString(14, QLatin1Char(' '))))
            << caption.toStdString();
    }
    translator.UseLanguage(QStringLiteral("en"));
}

class ChooseDaysLayout : public ::testing::TestWithParam<int> {};

TEST_P(ChooseDaysLayout, EveryDayIsShownWhole) {
    EditorFixture host;
    TNewTaskForm editor(host.context(), 0);
    // The chooser takes its mode from the editor's values, so the rule is chosen and the mode set
    // before the chooser is built.
    editor.selectRule(GetParam());
    const bool week = GetParam() == TNewTaskForm::Weekly;
    editor.values().chooserMode = week ? ChooserMode::WeekDays : ChooserMode::MonthDays;
    TChooseDaysForm chooser(editor, &editor);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));

    // Seven week days or the 31 days a month can have.
    ASSERT_EQ(chooser.CLBox1->count(), week ? 7 : 31);
    EXPECT_EQ(chooser.CLBox1->pos(), QPoint(8, 8));
    EXPECT_GE(chooser.CLBox1->width(), week ? 110 : 180);
    EXPECT_GE(chooser.CLBox1->height(), 185);
    // QRect::right() is the last pixel, so the width is that pixel plus one plus a 25-pixel
    // margin: a right edge of 299 gives 325.
    EXPECT_EQ(chooser.width(), chooser.btCancel->geometry().right() + 1 + 25);
    const QRect viewport = chooser.CLBox1->viewport()->rect();
    QSet<int> columns;
    const QFontMetrics metrics(chooser.CLBox1->font());
    for (int i = 0; i < chooser.CLBox1->count(); ++i) {
        QListWidgetItem* item = chooser.CLBox1->item(i);
        const QRect rect = chooser.CLBox1->visualItemRect(item);
        EXPECT_TRUE(viewport.contains(rect)) << item->text().toStdString();
        EXPECT_GE(rect.height(), metrics.height());
        // Each item must be 16 pixels wider than its text.
        EXPECT_GE(rect.width(), metrics.horizontalAdvance(item->text()) + 16)
            << item->text().toStdString();
        columns.insert(rect.x());
    }
    // Items with distinct left edges are counted as columns: the week fits in one column and the
    // month's 31 days take three.
    EXPECT_EQ(columns.size(), week ? 1 : 3);
    expectLaidOut(&chooser);
    expectLaidOut(chooser.pnBottom);
    saveScreenshot(chooser,
                   week ? QStringLiteral("choose-week.png") : QStringLiteral("choose-month.png"));
}

INSTANTIATE_TEST_SUITE_P(Mode, ChooseDaysLayout,
                         ::testing::Values(int(TNewTaskForm::Weekly), int(TNewTaskForm::Monthly)),
                         [](const auto& p) {
                             return p.param == TNewTaskForm::Weekly ? "Week" : "Month";
                         });

} // namespace
