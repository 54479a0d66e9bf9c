/*
 * Points OSTREL_HOME at a fresh temporary folder and installs the fakes as the platform services
 * for one test. TearDown restores the variable, or unsets it if it was unset before. file, read
 * and write all work on names inside that folder.
 */
#include "support/TestEnv.h"

#include <QFile>

void TestEnv::SetUp()
{
    home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(home->isValid());
    hadHome_ = qEnvironmentVariableIsSet("OSTREL_HOME");
    savedHome_ = qgetenv("OSTREL_HOME");
    qputenv("OSTREL_HOME", home->path().toLocal8Bit());
    platform::Services s;
    s.clock = &clock;
    s.boxes = &boxes;
    s.sound = &sound;
    s.launcher = &launcher;
    s.process = &process;
    s.timeZone = &timeZone;
    s.fileDialogs = &fileDialogs;
    s.network = &network;
    override_ = std::make_unique<platform::ServicesOverride>(s);
}

void TestEnv::TearDown()
{
    // The services override is released first, before the environment variable is restored.
    override_.reset();
    if (hadHome_)
        qputenv("OSTREL_HOME", savedHome_);
    else
        qunsetenv("OSTREL_HOME");
}

QString TestEnv::file(const QString& name) const
{
    return home->path() + QLatin1Char('/') + name;
}

QByteArray TestEnv::read(const QString& name) const
{
    QFile f(file(name));
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestEnv::write(const QString& name, const QByteArray& data) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}
