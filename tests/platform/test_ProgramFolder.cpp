// Where the program keeps its files: $OSTREL_HOME, else the user's XDG data
// folder, wherever the executable lies.
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets (or, with nullopt, removes) a variable and puts the old state back.
class ScopedEnv {
public:
    // Whether the variable was set is kept apart from its old bytes, because qgetenv gives an
    // empty array both for an unset variable and for one set to empty.
    ScopedEnv(const char* name, const std::optional<QString>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        // An optional holding an empty QString sets the variable to empty, while nullopt removes
        // it, as the "empty OSTREL_HOME" case needs.
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    // Guards in one scope are destroyed in reverse order, so nested guards on the same name put
    // back the oldest value last.
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// HOME points into the temporary folder, so the fallback under .local/share lands there too; the
// first case's trailing slash is dropped from the result, and programFile turns a backslash-led
// name into a path joined with a slash.
TEST(ProgramFolder, ChosenFromOstrelHomeThenTheXdgDataFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString t = tmp.path();
    struct Case {
        const char* what;
        std::optional<QString> ostrelHome, xdgDataHome;
        QString expected;
    };
    const Case cases[] = {
        {"OSTREL_HOME wins", t + "/station/", t + "/xdg", t + "/station"},
        {"XDG_DATA_HOME", std::nullopt, t + "/xdg", t + "/xdg/Ostrel"},
        {"an empty OSTREL_HOME counts as unset", QString(), t + "/xdg", t + "/xdg/Ostrel"},
        {"no XDG_DATA_HOME", std::nullopt, std::nullopt, t + "/home/.local/share/Ostrel"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, QStringLiteral("rel/xdg"),
         t + "/home/.local/share/Ostrel"},
    };
    const ScopedEnv home("HOME", t + "/home");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These two guards end with each pass of the loop, so every case starts from the outer
        // state.
        const ScopedEnv ostrel("OSTREL_HOME", c.ostrelHome);
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(platform::programFolder(), c.expected);
        EXPECT_EQ(platform::programFile("\\Ostrel.ini"), c.expected + "/Ostrel.ini");
    }
}

TEST(ProgramFolder, MadeOnFirstUseThePrivateDefaultOneToo)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const ScopedEnv xdg("XDG_DATA_HOME", tmp.path() + "/data");
    QString error;
    {
        // With OSTREL_HOME removed, the default folder under XDG_DATA_HOME is made.
        const ScopedEnv ostrel("OSTREL_HOME", std::nullopt);
        ASSERT_TRUE(platform::makeProgramFolder(&error)) << error.toStdString();
        const QFileInfo made(tmp.path() + "/data/Ostrel");
        EXPECT_TRUE(made.isDir());
        EXPECT_EQ(made.permissions() & 0x0077, QFileDevice::Permissions());  // no group or other bits
        EXPECT_TRUE(platform::makeProgramFolder(&error));                     // already there
    }
    {
        // Both missing levels, a and then b, are made by the one call.
        const ScopedEnv ostrel("OSTREL_HOME", tmp.path() + "/a/b");
        EXPECT_TRUE(platform::makeProgramFolder(&error));
        EXPECT_TRUE(QFileInfo(tmp.path() + "/a/b").isDir());
    }
    {
        // A plain file at the path makes the call fail, and so does a path below that file; only
        // the first of these two cases checks the exact error text.
        QFile blocker(tmp.path() + "/file");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const ScopedEnv ostrel("OSTREL_HOME", tmp.path() + "/file");
        EXPECT_FALSE(platform::makeProgramFolder(&error));
        EXPECT_EQ(error, "it is not a folder");
        const ScopedEnv under("OSTREL_HOME", tmp.path() + "/file/sub");
        EXPECT_FALSE(platform::makeProgramFolder(&error));
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
