#include "platform/gui/AccessibleComboBox.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need an application object; they run on the offscreen platform unless told
// otherwise, so no display is needed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does: drop-down lists announce their names.
    varoziz::installAccessibleComboBoxes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
