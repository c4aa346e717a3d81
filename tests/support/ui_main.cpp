#include "platform/gui/AccessibleComboBox.h"
#include "platform/gui/Translator.h"
#include "support/QtWarnings.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// A test that switched the windows to another language must not leave the next test of the
// same run in it: each test starts in the designed English.
class DesignedLanguageAfterEachTest final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        varoziz::Translator(QStringLiteral(VAROZIZ_TEST_LOCALE_DIR))
            .UseLanguage(QStringLiteral("en"));
    }
};

} // namespace

// Widget tests need an application object; they run on the offscreen platform and SDL's
// silent driver unless told otherwise, so no display and no sound card is needed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    varoziz::test::failOnQtWarnings();
    QApplication app(argc, argv);
    // As the program does: drop-down lists announce their names.
    varoziz::installAccessibleComboBoxes();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DesignedLanguageAfterEachTest);
    return RUN_ALL_TESTS();
}
