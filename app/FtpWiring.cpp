/*
 * Connects FTP publishing to the rest of the program. The connection callbacks forward to the net
 * services' connection, the upload is registered with the job rules, each XTFtp signal is routed
 * to its handler in the publish context, and the forced-FTP button gets its action. The lambdas
 * capture p by reference and the publish context by pointer, so Program must outlive them; passing
 * &p as the context object makes Qt drop the signal connections when p is destroyed.
 */
#include "app/FtpWiring.h"

#include "app/JobEnd.h"
#include "app/Program.h"
#include "app/SummaryWiring.h"
#include "netservices/ForceButtons.h"
#include "platform/EventPump.h"
#include "publish/FtpEvents.h"
#include "publish/FtpTimeout.h"
#include "publish/FtpUpload.h"
#include "publish/PublishJobs.h"

void wireFtp(Program& p)
{
    FtpConnection& c = p.publishing.ftpConnection;
    c.IsConnected = [&p] { return p.netServices.connection.IsConnected(); };
    c.DialUp = [&p] { p.netServices.connection.DialUp(); };
    c.HangUpDialUp = [&p] { p.netServices.connection.HangUpDialUp(); };
    c.reachability = &p.netServices.connection.reachability();
    // The job registered under LongJob::FtpUpload carries the FTP cycle taken from the publish
    // context, and it runs an unforced FTPupload.
    p.jobRules.attach(LongJob::FtpUpload, publish::ftpCycle(p.publish), [&p] { FTPupload(p.publish); });

    // Each event is shown at once: the lamp, the buttons and the debug window.
    platform::XTFtp* ftp = &p.publishing.XTFtp1;
    PublishContext* pc = &p.publish;
    QObject::connect(ftp, &platform::XTFtp::ConnectResult, &p, [pc](int code) {
        XTFtp1_ConnectResult(*pc, code);
        platform::afterEvent();
    });
    QObject::connect(ftp, &platform::XTFtp::Error, &p, [pc](int number, const QString& message) {
        XTFtp1_Error(*pc, number, message);
        platform::afterEvent();
    });
    // The byte counts and the name are ignored, and only success reaches the handler; this
    // handler, unlike the other four, is not followed by afterEvent.
    QObject::connect(ftp, &platform::XTFtp::TransferDone, &p,
                     [pc](qint64, qint64, const QString&, bool success) { XTFtp1_TransferDone(*pc, success); });
    QObject::connect(ftp, &platform::XTFtp::Reply, &p, [pc](int number, const QString& t1, const QString& t2) {
        XTFtp1_Reply(*pc, number, t1, t2);
        platform::afterEvent();
    });
    QObject::connect(ftp, &platform::XTFtp::Notice, &p, [pc](const QString& text) {
        XTFtp1_Notice(*pc, text);
        platform::afterEvent();
    });
    // The FTP timeout timer's tick goes to the same publish context.
    QObject::connect(&p.publishing.TimFTPTOT, &platform::Timer::tick, &p, [pc] { TimFTPTOT_Timer(*pc); });

    p.netServices.internetJobs.cmdFTP_Click = [&p] {
        netservices::ForceDesk desk{p.internet, p.statusMessage, p.buttons};
        // Three actions are handed over: the report, the HTML generation, and a forced upload
        // whose end is passed to afterJob together with the FTP cycle.
        netservices::cmdFTP_Click(desk, {[&p] { runAutoGenreport(p); }, [&p] { genhtml(p.publish); },
                                         [&p](const netservices::ForceFinished& finished) {
                                             FTPupload(p.publish, FtpStart::Forced);
                                             afterJob(publish::ftpCycle(p.publish), p, finished);
                                         }});
    };
}
