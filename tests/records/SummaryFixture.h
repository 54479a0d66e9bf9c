#pragma once
// The monthly summary's test bench: a program folder with the platform
// doubles, a host that records what the summary shows, and almanac texts.
#include "support/TestEnv.h"

#include "core/Settings.h"
#include "core/Units.h"
#include "records/DayState.h"
#include "records/SummaryHost.h"
#include "records/SummaryReport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The template scan as web publishing does it, reduced to what the summary
// page needs: a "~" takes the next 13 characters with it; the 14 are a tag
// when they end with "~~"; a "~" too near the end is copied as it stands.
QByteArray scanTemplate(const QByteArray& templ, const summary::TagResolver& resolve);

class RecordingHost final : public summary::SummaryHost {
public:
    struct Notice {
        QString title, text;
        int closeMs;
    };
    QList<Notice> notices;
    int focusCalls = 0;
    QStringList monthRain;  // "total|days" per call
    QStringList logLines;
    QStringList menuStates;  // "off" / "on" per call
    QString chosenFile;      // the file dialog's answer
    int dialogs = 0;
    std::function<void()> duringDialog;

    void notice(const QString& title, const QString& text, int closeMs) override
    {
        notices.append({title, text, closeMs});
    }
    void focusMainWindow() override { ++focusCalls; }
    void setMonthRain(const QString& total, const QString& days) override { monthRain << total + QLatin1Char('|') + days; }
    QByteArray expandTemplate(const QByteArray& templ, const summary::TagResolver& resolve) override
    {
        return scanTemplate(templ, resolve);
    }
    void log(const QString& message) override { logLines << message; }
    QString chooseAlmanacFile(const QString&) override
    {
        ++dialogs;
        if (duringDialog)
            duringDialog();
        return chosenFile;
    }
    void setChooseFileEnabled(bool enabled) override { menuStates << QLatin1String(enabled ? "on" : "off"); }
};

// One almanac record: the 34 fields of a day, set from a compact list.
struct Day {
    QString date, month;
    QString maxt, maxtt, mint, mintt;
    QString maxh, maxht, minh, minht;
    QString maxdew, maxdewt, mindew, mindewt;
    QString maxin, maxint, minin, minint;
    QString minwc, minwct, maxhi, maxhit;
    QString rate, ratet, maxbar, maxbart, minbar, minbart;
    QString gust, gustt, gustdir, rain;
    QString line() const;
};

// The almanac's 8-line header with the changeover word, then the records.
QByteArray almanacText(const QString& modeWord, const QList<Day>& days);
// The six March days the golden reports are made from.
QList<Day> marchDays();

// CR LF line ends and Latin-1 bytes of a text written with "\n".
QByteArray crlf(const QString& text);

class SummaryTest : public TestEnv {
protected:
    void SetUp() override;

    summary::SummaryContext context() { return {home->path(), changeover, units, rain}; }
    summary::SummaryResult analyse(const QString& name, bool calledFromMenu = true)
    {
        return summary::alanalyse(s, context(), host, file(name), calledFromMenu);
    }
    // The settings of a changeover mode: "Midnight", "9.00am" or "10.00am".
    void setMode(const QString& word);

    ChangeoverSettings changeover;
    UnitState units;
    RainAccounting rain;
    summary::MonthlySummary s;
    RecordingHost host;
};
