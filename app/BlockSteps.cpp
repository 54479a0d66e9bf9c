#include "app/BlockSteps.h"

#include "app/MailJobs.h"
#include "app/Program.h"
#include "graphs/Graphs.h"
#include "lan/NetSockets.h"
#include "netservices/InternetActions.h"
#include "publish/FtpWatchdog.h"
#include "publish/PublishJobs.h"
#include "records/DayRecords.h"
#include "station/ProcessBlock.h"

void periodicSave(Program& p)
{
    if (p.run.DataSave < 32767)  // a 16-bit count: it stops at its top
        ++p.run.DataSave;
    if (!p.lanShare.sync.HandlingIPData && p.run.DataSave >= 30) {
        ++p.run.ResetMailSend;
        p.run.DataSave = 0;
        SaveExtremes(p.records);
        p.stationLink.alarm.AlarmCondition = false;
        p.stationLink.alarm.AlarmReason.clear();
        SaveGraphData(p.graphs);
    }
    if (p.run.ResetMailSend > 6) {
        p.run.ResetMailSend = 0;
        p.stationLink.alarm.AlarmMailSent = false;
    }
}

void fillBlockPipeline(Program& p)
{
    BlockPipeline& b = p.stationLink.hooks.afterBlock;
    StationContext& s = p.station;
    b.add(QStringLiteral("clock check"), [&s] { checkStationClock(s); });
    b.add(QStringLiteral("full start-up mark"), [&s] { markFullStartup(s); });
    b.add(QStringLiteral("APRS position"), [&p] { MakeAPRSPosition(p.publish); });
    b.add(QStringLiteral("link alive"), [&s] { markLinkAlive(s); });
    b.add(QStringLiteral("day processing"), [&p] { extremes(p.records); });
    b.add(QStringLiteral("periodic save"), [&p] { periodicSave(p); });
    b.add(QStringLiteral("output timers"), [&s] { restartOutputTimers(s); });
    b.add(QStringLiteral("FTP watchdog"), [&p] { ftpWatchdog(p.publish); });
    b.add(QStringLiteral("listening socket watchdog"), [&p] { listeningSocketWatchdog(p.lan); });
    b.add(QStringLiteral("start-up completion"), [&s] { completeStartup(s); });
    b.add(QStringLiteral("graphs shown"), [&s] { afterGraphsShown(s); });
    b.add(QStringLiteral("internet actions"), [&p] { enableInternetActions(p.settings.comms.fromnet, p.run.GraphsDisplayed, p.netServices.internetDialog); });
    b.add(QStringLiteral("sensor display"), [&s] { resetSensorDisplay(s); });
    b.add(QStringLiteral("end of block"), [&s] { endOfBlock(s); });
    b.add(QStringLiteral("uptime"), [&s] { updateUptime(s); });
    b.add(QStringLiteral("caption"), [&s] { updateCaption(s); });
    b.add(QStringLiteral("alarm mail"), [&p] { sendAlarmMail(p); });

    p.stationLink.hooks.afterRecord.push_back([&p](const QByteArray& record) { relayRecord(p.lan, record); });
}
