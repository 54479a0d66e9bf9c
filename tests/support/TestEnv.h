#pragma once
// A fixture base that gives each test a fresh program folder and the platform
// doubles of Fakes.h.
#include "support/Fakes.h"

#include "platform/Services.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The file of the test's program folder.
    QString file(const QString& name) const;
    QByteArray read(const QString& name) const;
    void write(const QString& name, const QByteArray& data) const;

    std::unique_ptr<QTemporaryDir> home;
    FakeClock clock;
    ScriptedBoxes boxes;
    RecordingSound sound;
    RecordingLauncher launcher;
    FakeProcessControl process;
    FakeTimeZone timeZone;
    ScriptedFileDialogs fileDialogs;
    FakeNetworkState network;

private:
    std::unique_ptr<platform::ServicesOverride> override_;
    QByteArray savedHome_;
    bool hadHome_ = false;
};
