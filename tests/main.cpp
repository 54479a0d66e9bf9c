#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Texts in the tests are written for an English locale; tests that need
    // another one set it themselves. OSTREL_TEST_LANGUAGE=keep keeps the
    // language the process was started in (LC_ALL), as the program does: the
    // language runs start tests so (tests/app/test_OutputLanguages.cpp).
    if (qgetenv("OSTREL_TEST_LANGUAGE") != "keep")
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
