// Runs the window tests headless: one application object and one parser
// object for the whole process, created in a scratch working directory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "parser/Parser2.h"

int main(int argc, char** argv) {
    // The tests never need a screen; listing them at build time must not
    // need one either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    ::testing::InitGoogleTest(&argc, argv);
    cJass::g_Parser = new cJass::Parser2();
    int result = RUN_ALL_TESTS();
    delete cJass::g_Parser;
    cJass::g_Parser = nullptr;
    return result;
}
