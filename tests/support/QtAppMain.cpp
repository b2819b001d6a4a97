// The test program of the drawing and window tests: fonts, images with text and widgets need a
// Qt application object before the first test runs. They run without a display unless a platform
// is asked for: the build lists the tests by running the program, outside the test environment.
#include "plot/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
