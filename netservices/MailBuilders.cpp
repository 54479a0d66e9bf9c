#include "netservices/MailBuilders.h"

#include "core/BusyScope.h"
#include "core/ProgramLog.h"
#include "core/ValueHelpers.h"
#include "platform/Files.h"
#include "platform/UploadSource.h"
#include "publish/FileText.h"
#include "publish/Resolver.h"
#include "publish/TemplateScan.h"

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
    ctx.mailGenBusy = true;
    ctx.mail = &build;
    const QByteArray out = publish::expandTemplate(tmpl, [&](QByteArrayView window) {
        heading.clear();
        const QString value = publish::resolvtag(ctx, publish::fromFileText(window));
        return publish::toFileText(heading + value);
    });
    return publish::fromFileText(out);
}

OutgoingMail build(const MailBuildRun& run, MailKind kind)
{
    const BusyScope busy(run.mailGenBusy);
    return {kind, expandMail(run, kind, SMSmsg(run.tags.cc, run.dsection))};
}

}  // namespace

QString mailTemplateName(MailKind kind)
{
    switch (kind) {
    case MailKind::Alarm: return QStringLiteral("mail_alm_template.txt");
    case MailKind::Changeover: return QStringLiteral("mail_co_template.txt");
    case MailKind::Data: break;
    }
    return QStringLiteral("mail_template.txt");
}

QString SMSmsg(const CurrentConditions& cc, const QString& dsection)
{
    const QString time = cc.TxtTime.Text;
    const QString s = QStringLiteral("T:") + cc.Text2[ValueBox::OutdoorTemp].Text + QStringLiteral(" H:") + cc.Text2[ValueBox::OutdoorHum].Text
                      + QStringLiteral(" B:") + cc.Text2[ValueBox::Barometer].Text + QLatin1Char(',') + cc.TxtBarTrend.Text.left(1)
                      + QStringLiteral(" Wgst:") + cc.Text2[ValueBox::Gust].Text + QLatin1Char(',') + QStringLiteral(" Wavg:")
                      + cc.Text2[ValueBox::AverageWind].Text + QLatin1Char(',') + CrLf + QStringLiteral("DP:") + cc.Text2[ValueBox::DewPoint].Text
                      + QStringLiteral(" Rain:") + cc.TxtPeakRain.Text + QStringLiteral(" Tin:") + cc.Text2[ValueBox::IndoorTemp].Text
                      + QStringLiteral(" Hin:") + cc.Text2[ValueBox::IndoorHum].Text + CrLf + QStringLiteral("OTL ")
                      + time.left(std::max<qsizetype>(0, time.size() - 3)).trimmed() + CrLf + dsection + CrLf;
    return trimBlanks(helpers::repdegree(s));
}

OutgoingMail genmail(const MailBuildRun& run)
{
    return build(run, MailKind::Data);
}

OutgoingMail genAlarmMail(const MailBuildRun& run, AlarmState& alarm)
{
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
    if (emailToo) {
        if (work.AutoGenreport)
            work.AutoGenreport();
        if (work.genhtml)
            work.genhtml();
    }
    return mail;
}

}  // namespace netservices
