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

void processBlock(Program& p, const StationReading& reading)
{
    StationContext& s = p.station;
    checkStationClock(s.decoding, s.sink);
    markFullStartup(s.control);
    MakeAPRSPosition(p.publish);
    markLinkAlive(s.control);
    extremes(p.records, reading);
    periodicSave(p);
    restartOutputTimers(s.control, s.sink.windows);
    ftpWatchdog(p.publish);
    listeningSocketWatchdog(p.listeningWatchdog);
    completeStartup(s.sink, s.control.TimLog);
    afterGraphsShown(s.sink);
    enableInternetActions(p.settings.comms.fromnet, p.graphing.graph.activity.GraphsDisplayed, p.settings.internet,
                          p.netServices.internetDialog);
    resetSensorDisplay(s.decoding, s.sink);
    endOfBlock(s.control);
    updateUptime(s.decoding, s.sink);
    updateCaption(s.sink, s.decoding.cc);
    sendAlarmMail(p);
}

// The order of the work on a record, as the dispatcher and the framing run it:
//
//   block:        time group -> [after station time] -> humidity, temperature,
//                 barometer, rain and wind groups -> [after block] -> relay
//   wind record:  wind -> [after wind record] -> wind chill -> relay
//
// The relay is no step of the per-block processing: the framing sends each
// record's bytes once its decoder has returned, that is after the whole
// per-block processing (the alarm mail included), and it sends records the
// decoders refused and wind records too; a LAN client, whose datagrams skip
// the framing, never relays. So it stays a consumer of the framed bytes
// (afterRecord), where its datagrams leave in the same order and with the
// same bytes as ever.
void connectRecordConsumers(Program& p)
{
    StationHooks& h = p.stationLink.hooks;
    h.afterStationTime = [&p](const StationClock& clock) { MakeUTCStrings(p.publish, clock); };
    // The wind history takes the records the day took.
    h.afterWindRecord = [&p](const StationReading& reading) {
        if (UpdateGustChill(p.records, reading))
            UpdateWindHistory(p.graphs);
    };
    h.afterBlock = [&p](const StationReading& reading) { processBlock(p, reading); };
    h.afterRecord.push_back([&p](const QByteArray& record) { relayRecord(p.recordRelay, record); });
}
