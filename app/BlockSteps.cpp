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
    if (p.periodicSave.DataSave < 32767)  // a 16-bit count: it stops at its top
        ++p.periodicSave.DataSave;
    if (!p.lanShare.sync.HandlingIPData && p.periodicSave.DataSave >= 30) {
        ++p.periodicSave.ResetMailSend;
        p.periodicSave.DataSave = 0;
        SaveExtremes(p.records);
        p.stationLink.alarm.AlarmCondition = false;
        p.stationLink.alarm.AlarmReason.clear();
        SaveGraphData(p.graphs);
    }
    if (p.periodicSave.ResetMailSend > 6) {
        p.periodicSave.ResetMailSend = 0;
        p.stationLink.alarm.AlarmMailSent = false;
    }
}

// The order of the work on a record, as the dispatcher and the framing run it:
//
//   block:        time group -> [after station time] -> humidity, temperature,
//                 barometer, rain and wind groups -> [after block] -> relay
//   wind record:  wind -> [after wind record] -> wind chill -> relay
//
// The relay is no step of the block pipeline: the framing sends each record's
// bytes once its decoder has returned, that is after the whole per-block
// processing (the alarm mail included), and it sends records the decoders
// refused and wind records too; a LAN client, whose datagrams skip the
// framing, never relays. So it stays a consumer of the framed bytes
// (afterRecord), where its datagrams leave in the same order and with the
// same bytes as ever.
void fillBlockPipeline(Program& p)
{
    p.stationLink.hooks.afterStationTime.add(QStringLiteral("UTC texts"), [&p] { MakeUTCStrings(p.publish); });
    // The wind history takes the records the day took.
    p.stationLink.hooks.afterWindRecord.add(QStringLiteral("gust and chill of the day"), [&p] {
        if (UpdateGustChill(p.records))
            UpdateWindHistory(p.graphs);
    });

    BlockPipeline& b = p.stationLink.hooks.afterBlock;
    StationContext& s = p.station;
    b.add(QStringLiteral("clock check"), [&s] { checkStationClock(s.decoding, s.sink); });
    b.add(QStringLiteral("full start-up mark"), [&s] { markFullStartup(s.control); });
    b.add(QStringLiteral("APRS position"), [&p] { MakeAPRSPosition(p.publish); });
    b.add(QStringLiteral("link alive"), [&s] { markLinkAlive(s.control); });
    b.add(QStringLiteral("day processing"), [&p] { extremes(p.records); });
    b.add(QStringLiteral("periodic save"), [&p] { periodicSave(p); });
    b.add(QStringLiteral("output timers"), [&s] { restartOutputTimers(s.control, s.sink.windows); });
    b.add(QStringLiteral("FTP watchdog"), [&p] { ftpWatchdog(p.publish); });
    b.add(QStringLiteral("listening socket watchdog"), [&p] { listeningSocketWatchdog(p.listeningWatchdog); });
    b.add(QStringLiteral("start-up completion"), [&s] { completeStartup(s.sink, s.control.TimLog); });
    b.add(QStringLiteral("graphs shown"), [&s] { afterGraphsShown(s.sink); });
    b.add(QStringLiteral("internet actions"), [&p] { enableInternetActions(p.settings.comms.fromnet, p.graphing.graph.activity.GraphsDisplayed, p.netServices.internetDialog); });
    b.add(QStringLiteral("sensor display"), [&s] { resetSensorDisplay(s.decoding, s.sink); });
    b.add(QStringLiteral("end of block"), [&s] { endOfBlock(s.control); });
    b.add(QStringLiteral("uptime"), [&s] { updateUptime(s.decoding, s.sink); });
    b.add(QStringLiteral("caption"), [&s] { updateCaption(s.sink, s.decoding.cc); });
    b.add(QStringLiteral("alarm mail"), [&p] { sendAlarmMail(p); });

    p.stationLink.hooks.afterRecord.push_back([&p](const QByteArray& record) { relayRecord(p.recordRelay, record); });
}
