#pragma once
// A loaded program whose setup dialogs the tests drive as the user would: the
// network query answers as the test says, and start-up can be marked complete.
#include "support/ProgramFixture.h"

#include "setup/CommsFilesRules.h"

#include <QDateTime>
#include <QFile>

class SetupTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        setNetworkProbe([this] { return network; });
    }
    void TearDown() override
    {
        setNetworkProbe({});
        ProgramTest::TearDown();
    }

    // Loads the program from a [Main] section (HasRun=True added) and any
    // further sections.
    void loadWith(const QByteArray& mainSection = {}, const QByteArray& more = {})
    {
        writeIni("[Main]\nHasRun=True\n" + mainSection + more);
        load();
        boxes.shown.clear();
    }
    // The first complete block has been processed, its reading taken at the
    // computer's time.
    void started()
    {
        p->stationLink.link.fullystarted = true;
        p->stationLink.clock.dtvar = clock.time;
        p->stationLink.clock.HaveValidDate = true;
    }
    // Sets a file's modification time to the computer's time minus secondsAgo.
    void touch(const QString& name, qint64 secondsAgo)
    {
        if (!QFile::exists(file(name)))
            write(name, "x\r\n");
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(clock.time.addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    }
    QStringList boxTexts() const
    {
        QStringList t;
        for (const ShownBox& b : boxes.shown)
            t << b.text;
        return t;
    }
    // The settings file as text with LF line ends.
    QString iniText() const { return QString::fromLatin1(read("Ostrel.ini")).replace("\r\n", "\n"); }

    bool network = true;
};
