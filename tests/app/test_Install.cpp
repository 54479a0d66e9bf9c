// cmake --install into a fresh prefix: the program, its data, the desktop
// entry and the icon land in their places, and the installed program finds
// its help document there.
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs a program with the given environment and returns its stdout and stderr together; exitCode
// stays -1 unless the program ends normally within 60 s, so a hang or crash fails every rc == 0
// check.
QString run(const QString& program, const QStringList& args, int* exitCode,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    *exitCode = -1;
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
        *exitCode = p.exitCode();
    return QString::fromLocal8Bit(p.readAll());
}

TEST(Install, PutsEverythingInItsPlaceAndTheProgramFindsItsData)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The canonical form resolves any symlink in the temporary path, so the prefix matches the
    // path later looked for in the --help output.
    const QString prefix = QFileInfo(tmp.path()).canonicalFilePath() + "/usr";
    int rc = 0;
    const QString log = run(QStringLiteral(CMAKE_COMMAND_PATH),
                            {"--install", QStringLiteral(OSTREL_BUILD_DIR), "--prefix", prefix}, &rc);
    ASSERT_EQ(rc, 0) << log.toStdString();
    for (const char* file : {"bin/Ostrel", "share/ostrel/ostrel-help.html", "share/ostrel/click.WAV",
                             "share/ostrel/Ostrel.WAV", "share/applications/ostrel.desktop",
                             "share/icons/hicolor/scalable/apps/ostrel.svg",
                             "share/icons/hicolor/64x64/apps/ostrel.png"})
        EXPECT_TRUE(QFileInfo(prefix + "/" + file).isFile()) << file;
    EXPECT_TRUE(QFileInfo(prefix + "/bin/Ostrel").isExecutable());

    const QString check = run(QStringLiteral(DESKTOP_FILE_VALIDATE),
                              {prefix + "/share/applications/ostrel.desktop"}, &rc);
    EXPECT_EQ(rc, 0) << check.toStdString();
    // An empty output means the validator reported no errors, warnings or hints.
    EXPECT_TRUE(check.isEmpty()) << check.toStdString();  // not even a hint

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With neither a display nor a platform plugin named, --help is still expected to exit 0.
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    const QString help = run(prefix + "/bin/Ostrel", {"--help"}, &rc, env);
    EXPECT_EQ(rc, 0);
    // The trailing newline makes the match end exactly at the installed help document's path.
    EXPECT_TRUE(help.contains("help            " + prefix + "/share/ostrel/ostrel-help.html\n")) << help.toStdString();
}

}  // namespace
