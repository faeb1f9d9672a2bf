// The shell's tests run in one application object, without a display.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/qt/QtTranslations.h"

int main(int argc, char** argv)
{
    // The shell is tested without a display, also when the tests are listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvd::InstallGermanTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
