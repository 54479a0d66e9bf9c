#pragma once
// The mail builders: the short summary of the readings, and the bodies of the
// data, alarm and changeover mails expanded from their templates in the
// program folder. Each built mail carries its kind and the time and date it
// was asked for, which alone decide its subject, so a mail that was not sent
// never changes what the next one is, and one that waited keeps its time.
#include "publish/TagContext.h"
#include "station/StationState.h"

#include <QString>
#include <functional>

namespace netservices {

enum class MailKind { Data, Alarm, Changeover };

struct OutgoingMail {
    MailKind kind = MailKind::Data;
    QString body;
    // The reading's time and date when the mail was asked for: its subject
    // keeps them however long it waits to go out.
    QString time;
    QString date;
};

// A mail of the kind, without a body yet, with the reading's time and date.
OutgoingMail stampedMail(MailKind kind, const StationClock& clock, const fmt::MonthNames& months);

// The templates of the three mails.
QString mailTemplateName(MailKind kind);

// The short summary: the value boxes as shown, without degree signs and the
// blanks before the units, closing with the separator line.
QString SMSmsg(const StationClock& clock, const CurrentConditions& cc, const QString& dsection);

struct MailBuildRun {
    // What the tags read; its mail fields are set by the build.
    const publish::TagContext& tags;
    QString folder;     // the program folder, where the templates are
    QString dsection;   // the separator line
    // One program-log line, for a template that cannot be read.
    std::function<void(const QString&)> log;
};

// genmail: the data mail from mail_template.txt (no template: an empty body).
OutgoingMail genmail(const MailBuildRun& run);

// genAlarmMail: the alarm mail from mail_alm_template.txt. alarm is the state
// the tags read (tags.alarm): alrmmail is set while the body is built,
// IsAlarmMail is set and windalarm cleared afterwards.
OutgoingMail genAlarmMail(const MailBuildRun& run, AlarmState& alarm);

// What the changeover mail does besides its body when "FTP upload only when
// sending email" is ticked: the monthly summary, then the pages.
struct ChangeoverMailWork {
    std::function<void()> AutoGenreport;
    // Runs the page generation to its end.
    std::function<void()> genhtml;
};

// gencomail: the changeover mail from mail_co_template.txt, then the extra
// work when emailToo (ChkDoEmailToo) is ticked.
OutgoingMail gencomail(const MailBuildRun& run, bool emailToo, const ChangeoverMailWork& work);

}  // namespace netservices
