// Output identity: a deterministic run of the whole program (its windows,
// its block pipeline, its timers on a test clock) fed by a seeded console,
// with the user's actions between the records, whose dump of everything the
// user can see (tests/app/identity/IdentityRun.h) must hash to the recorded
// value. A structural change that changes nothing a user sees keeps the hash.
//
// On a mismatch the dump is written to identity-dump-<records>.txt in the
// test's working folder (build/tests; the path is printed). Diff it against
// the dump of the commit before the change, made by that commit's test
// binary with OSTREL_IDENTITY_DUMP naming the file:
//   OSTREL_IDENTITY_DUMP=/tmp/before.txt build/tests/ostrel_tests --gtest_filter='OutputIdentity.*'
// OSTREL_IDENTITY_RECORDS=20000 runs the large size; its hash is printed (and
// compared with the one recorded below), and OSTREL_IDENTITY_DUMP writes its
// dump too (about 100 MB).
//
// Re-recording, only for a change meant to change what users see (a fix):
// run both sizes with OSTREL_IDENTITY_DUMP set, read the dumps' diff against
// the previous ones, and paste the printed hashes into kRecorded.
//
// The run pins what would otherwise come from the machine: the time zone
// (TZ), the desktop's language (Qt's default locale and the C library's,
// changed at each restart as a desktop's language may change between two
// runs of the program), the program folder
// (in /dev/shm when it can, where replacing a file costs no disk sync). The
// dump masks only what differs from run to run: the program folder's path
// ("<home>") and the upload server's loopback address ("<weather-server>"),
// and leaves out Ostrel.lock (it holds the process id and host name).
//
// OSTREL_TEST_LANGUAGE=keep runs in the language the process was started in
// (LC_ALL) from start to end, and compares no hash: the language runs
// (test_OutputLanguages.cpp) start this test so, and compare the dumps.
#include "app/identity/DumpStream.h"
#include "app/identity/IdentityRun.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <time.h>

namespace {

constexpr quint64 Seed = 20350323;
constexpr int SuiteRecords = 2000;

struct Recorded {
    int records;
    const char* sha256;
};
const Recorded kRecorded[] = {
    {SuiteRecords, "430edf5762e85c77d53ef53a8a48efbc8b8d34bbb3be726fd3ff728f11368fc5"},
    {20000, "34a477a6d3ddbcf8968561c6a06d8db2f7c808a9153cbf50483a25039c53fc8e"},
};

// The zone every local time of the run is read in: central European time
// by the POSIX rule, which needs no zone files.
constexpr const char* Zone = "CET-1CEST,M3.5.0,M10.5.0/3";

bool keepLanguage()
{
    return qgetenv("OSTREL_TEST_LANGUAGE") == "keep";
}

class OutputIdentity : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        hadZone_ = qEnvironmentVariableIsSet("TZ");
        zone_ = qgetenv("TZ");
        qputenv("TZ", Zone);
        tzset();
        locale_ = QLocale();
        if (const char* c = std::setlocale(LC_ALL, nullptr))
            cLocale_ = c;
    }
    void TearDown() override
    {
        QLocale::setDefault(locale_);
        std::setlocale(LC_ALL, cLocale_.c_str());
        if (hadZone_)
            qputenv("TZ", zone_);
        else
            qunsetenv("TZ");
        tzset();
        TestEnv::TearDown();
    }

private:
    bool hadZone_ = false;
    QByteArray zone_;
    QLocale locale_;
    std::string cLocale_ = "C";
};

TEST_F(OutputIdentity, RunMatchesTheRecordedOutputs)
{
    const int records = qEnvironmentVariableIsSet("OSTREL_IDENTITY_RECORDS")
                            ? qEnvironmentVariableIntValue("OSTREL_IDENTITY_RECORDS")
                            : SuiteRecords;
    ASSERT_GT(records, 0);
    const QString dumpPath = qEnvironmentVariable("OSTREL_IDENTITY_DUMP");
    identity::DumpStream dump(dumpPath);
    ASSERT_TRUE(dump.ok()) << dumpPath.toStdString();

    // The program syncs every file it replaces to the disk; in memory the
    // run spends no time waiting for that.
    QString folder = home->path();
    std::unique_ptr<QTemporaryDir> inMemory;
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        inMemory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/ostrel-identity-XXXXXX"));
        if (inMemory->isValid()) {
            folder = inMemory->path();
            qputenv("OSTREL_HOME", QFile::encodeName(folder));
        }
    }

    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(identity::runIdentity(folder, {boxes, sound, launcher, timeZone}, dump, Seed, records,
                                      keepLanguage() ? identity::Languages::Keep : identity::Languages::Rotate))
        << "the loopback upload server did not start";
    const QByteArray hash = dump.hash();
    std::cout << "[ identity ] " << records << " records, " << dump.size() << " bytes of dump in " << t.elapsed()
              << " ms, sha256 " << hash.constData() << std::endl;
    if (!dumpPath.isEmpty())
        std::cout << "[ identity ] dump written to " << QFileInfo(dumpPath).absoluteFilePath().toStdString()
                  << std::endl;

    if (keepLanguage())
        return;  // the language runs compare the dumps
    const char* expected = nullptr;
    for (const Recorded& r : kRecorded)
        if (r.records == records)
            expected = r.sha256;
    if (!expected)
        return;  // a size without a recorded hash: the hash is the result
    if (hash != expected && dumpPath.isEmpty()) {
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("identity-dump-%1.txt").arg(records));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(dump.text());
        std::cout << "[ identity ] the dump differs from the recorded one; written to " << path.toStdString()
                  << std::endl;
    }
    EXPECT_EQ(hash.toStdString(), std::string(expected));
}

}  // namespace
