/*
 * Builds outgoing mails of three kinds, each expanded from its own template file in run.folder and
 * stamped with the station clock's time and date. The expanded template's mail tags see a short
 * reading summary from SMSmsg. genmail, genAlarmMail and gencomail each pick a kind: the alarm
 * version also updates AlarmState flags around the build, and the changeover version can then run
 * the report and HTML jobs.
 */
#include "netservices/MailBuilders.h"

#include "core/ProgramLog.h"
#include "core/ValueHelpers.h"
#include "platform/Files.h"
#include "platform/UploadSource.h"
#include "publish/Resolver.h"
#include "publish/TemplateCharset.h"
#include "formatting/ReadingFormat.h"

namespace netservices {
namespace {

const QString CrLf = QStringLiteral("\r\n");

// Blanks (only blanks) trimmed at both ends.
QString trimBlanks(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

// Expands the kind's template; the mail tags see the summary, and the alarm
// heading they write goes in at the tag's place.
QString expandMail(const MailBuildRun& run, MailKind kind, const QString& summary)
{
    const QString name = mailTemplateName(kind);
    const QString path = run.folder + QLatin1Char('/') + name;
    // A missing template gives an empty body with nothing logged. A template that cannot be read
    // gives an empty body plus a log line when run.log is set.
    if (!platform::fileExists(path))
        return {};
    platform::UploadSource src(path);
    bool ok = src.ok();
    const QByteArray tmpl = ok ? src.readAll(&ok) : QByteArray();
    if (!ok) {
        if (run.log)
            run.log(QStringLiteral(" Mail template ") + name + QStringLiteral(" could not be read: ")
                    + (src.problem().isEmpty() ? QStringLiteral("read error") : logText(src.problem())));
        return {};
    }
    QString heading;
    publish::MailBuild build{summary, &heading};
    publish::TagContext ctx(run.tags);
    ctx.mail = &build;
    const QByteArray out = publish::expandTemplateText(tmpl, [&](QByteArrayView window) {
        // The heading is cleared for each tag, so each tag's output carries only the heading that
        // tag wrote, placed before its value.
        heading.clear();
        const QString value = publish::resolvtag(ctx, QString::fromLatin1(window.data(), window.size()));
        return heading + value;
    });
    // The expanded bytes are decoded with the charset the template indicates.
    return publish::decodeText(out, publish::templateCharset(tmpl));
}

OutgoingMail build(const MailBuildRun& run, MailKind kind)
{
    OutgoingMail mail = stampedMail(kind, run.tags.clock, run.tags.months);
    mail.body = expandMail(run, kind, SMSmsg(run.tags.clock, run.tags.cc, run.dsection));
    return mail;
}

}  // namespace

OutgoingMail stampedMail(MailKind kind, const StationClock& clock, const fmt::MonthNames& months)
{
    return {kind, {}, fmt::clockTime(clock), fmt::clockDate(clock, months)};
}

QString mailTemplateName(MailKind kind)
{
    switch (kind) {
    case MailKind::Alarm: return QStringLiteral("mail_alm_template.txt");
    case MailKind::Changeover: return QStringLiteral("mail_co_template.txt");
    // Data, and any value outside the listed cases, uses mail_template.txt.
    case MailKind::Data: break;
    }
    return QStringLiteral("mail_template.txt");
}

QString SMSmsg(const StationClock& clock, const CurrentConditions& cc, const QString& dsection)
{
    constexpr fmt::Purpose box = fmt::Purpose::Box;
    // The summary has three CRLF-separated lines (readings, dew point/rain/indoor values, and
    // "OTL" with the clock minute), then dsection and a final CRLF. Only the first character of
    // the pressure trend text is kept.
    const QString s = QStringLiteral("T:") + fmt::outdoorTemperature(cc.outdoorTemp, box) + QStringLiteral(" H:")
                      + fmt::outdoorHumidity(cc.outdoorHum, box) + QStringLiteral(" B:") + fmt::pressure(cc.pressure, box)
                      + QLatin1Char(',') + fmt::trend(cc.pressureTrend, box).left(1) + QStringLiteral(" Wgst:")
                      + fmt::gust(cc.gust, box) + QLatin1Char(',') + QStringLiteral(" Wavg:")
                      + fmt::average(cc.averageWind, box) + QLatin1Char(',') + CrLf + QStringLiteral("DP:")
                      + fmt::dewPoint(cc.dewPoint, box) + QStringLiteral(" Rain:") + fmt::rainRate(cc.rainRate, box)
                      + QStringLiteral(" Tin:") + fmt::indoorTemperature(cc.indoorTemp, box) + QStringLiteral(" Hin:")
                      + fmt::indoorHumidity(cc.indoorHum, box) + CrLf + QStringLiteral("OTL ")
                      + fmt::clockMinute(clock) + CrLf + dsection + CrLf;
    return trimBlanks(helpers::repdegree(s));
}

OutgoingMail genmail(const MailBuildRun& run)
{
    return build(run, MailKind::Data);
}

OutgoingMail genAlarmMail(const MailBuildRun& run, AlarmState& alarm)
{
    // alrmmail is true only while the alarm template expands. Afterwards the mail is marked as an
    // alarm mail, and the alrmmail and windalarm flags are cleared.
    alarm.alrmmail = true;
    OutgoingMail mail = build(run, MailKind::Alarm);
    alarm.IsAlarmMail = true;
    alarm.alrmmail = false;
    alarm.windalarm = false;
    return mail;
}

OutgoingMail gencomail(const MailBuildRun& run, bool emailToo, const ChangeoverMailWork& work)
{
    OutgoingMail mail = build(run, MailKind::Changeover);
    // The jobs run only after the mail is built and only when emailToo is set; an unset job is
    // skipped.
    if (emailToo) {
        if (work.AutoGenreport)
            work.AutoGenreport();
        if (work.genhtml)
            work.genhtml();
    }
    return mail;
}

}  // namespace netservices
