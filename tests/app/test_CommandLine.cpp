// The real program's command line without any display: --help, --version
// and --check-running answer before the window system starts; anything
// unknown is refused; a run without a display says so in one line.
#include "platform/InstanceLock.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// The program with no display of any kind and a home of its own.
Outcome runProgram(const QStringList& args, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "OSTREL_HOME", "XDG_DATA_HOME"})
        env.remove(QString::fromLatin1(name));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(OSTREL_BINARY), args);
    Outcome r;
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

TEST(CommandLine, AnsweredWithoutADisplay)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env;
    env.insert("HOME", home.path());
    struct Case {
        QStringList args;
        int exitCode;
        QStringList out;  // texts the standard output holds
        QStringList err;  // texts the standard error holds
    };
    const Case cases[] = {
        {{"--help"}, 0,
         {"Usage: Ostrel [--headless] [--help | --version | --check-running]", "  --headless  ", "  --check-running\n",
          "OSTREL_HOME",
          "OSTREL_COM1 .. OSTREL_COM4", "/dev/ttyUSB0",
          "OSTREL_LAN_ADDRESS", "TZ ", "program folder  " + home.path() + "/.local/share/Ostrel\n",
          "Ostrel.ini", "osrprog.log"},
         {}},
        {{"-h"}, 0, {"Usage: Ostrel"}, {}},
        {{"--version"}, 0, {"Ostrel 2.02 (build 251003)\n"}, {}},
        {{"-platform", "offscreen", "--version"}, 0, {"Ostrel 2.02"}, {}},
        {{"--headless", "--version"}, 0, {"Ostrel 2.02"}, {}},
        {{"--bogus"}, 2, {}, {"Ostrel: unknown option '--bogus'", "Ostrel --help"}},
        {{"-style=fusion", "-x"}, 2, {}, {"unknown option '-x'"}},
        {{"station.ini"}, 2, {}, {"Ostrel: unexpected argument 'station.ini'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = runProgram(c.args, env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        for (const QString& text : c.out)
            EXPECT_TRUE(r.out.contains(text)) << text.toStdString() << "\n" << r.out.toStdString();
        for (const QString& text : c.err)
            EXPECT_TRUE(r.err.contains(text)) << text.toStdString() << "\n" << r.err.toStdString();
        if (c.exitCode == 0)
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        else
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // Nothing was written: the program folder is made only when the program runs.
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/.local"));
}

// Without a display for the window system asked for, one line says so and
// the program ends with status 1, before it makes or touches its folder.
TEST(CommandLine, WithoutADisplayOneLineAndStatusOne)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString line = QStringLiteral("no display: set DISPLAY, or run a headless station under xvfb-run\n");
    struct Case {
        QStringList args;
        QStringList env;  // NAME=value
    };
    const Case cases[] = {
        {{}, {}},
        {{"-platform", "xcb"}, {}},
        {{"-platform=wayland"}, {"DISPLAY=:99"}},  // an X display is no Wayland one
        {{}, {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-9"}},
        {{"-style", "fusion"}, {"QT_QPA_PLATFORM=wayland;xcb"}},
        {{"--headless"}, {}},  // headless still needs a display, a hidden one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.args + c.env).join(' ').toStdString());
        QProcessEnvironment env;
        env.insert("HOME", home.path());
        for (const QString& v : c.env)
            env.insert(v.section('=', 0, 0), v.section('=', 1));
        const Outcome r = runProgram(c.args, env);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, line);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/.local"));
}

// Whether a copy runs in the program folder, answered from the folder's lock
// without a display: status 0 when one runs, 1 when none does; the folder
// is neither made nor written.
TEST(CommandLine, CheckRunningAnswersFromTheFoldersLock)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + "/station";
    QProcessEnvironment own;
    own.insert("OSTREL_HOME", folder);

    Outcome r = runProgram({"--check-running"}, own);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Ostrel is not running in " + folder + "\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));

    ASSERT_TRUE(QDir().mkpath(folder));
    platform::InstanceLock copy(folder);  // the lock a running copy holds
    ASSERT_TRUE(copy.acquire());
    r = runProgram({"--check-running"}, own);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Ostrel is running in " + folder + "\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Ostrel.lock"});
}

TEST(CommandLine, HelpNamesTheProgramFolderInUseAndTheShippedHelp)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcessEnvironment xdg;
    xdg.insert("XDG_DATA_HOME", tmp.path() + "/data");
    EXPECT_TRUE(runProgram({"--help"}, xdg).out.contains("program folder  " + tmp.path() + "/data/Ostrel\n"));
    QProcessEnvironment own;
    own.insert("OSTREL_HOME", tmp.path() + "/station");
    const Outcome r = runProgram({"--help"}, own);
    EXPECT_TRUE(r.out.contains("program folder  " + tmp.path() + "/station\n")) << r.out.toStdString();
    // In the build tree the help document lies beside the program.
    const QString help = QFileInfo(QStringLiteral(OSTREL_BINARY)).canonicalPath() + "/ostrel-help.html";
    EXPECT_TRUE(r.out.contains("help            " + help + "\n")) << r.out.toStdString();
}

}  // namespace
