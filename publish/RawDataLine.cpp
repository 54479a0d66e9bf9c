#include "publish/RawDataLine.h"

#include "core/NumberText.h"
#include "publish/FileText.h"

#include <QStringList>

namespace publish {

QByteArray rawDataLine(const TagContext& c, const PublishState& s)
{
    const CurrentConditions& cc = c.cc;
    const DayExtremes& ext = c.ext;
    const QStringList fields = {
        c.clock.logmonth,
        c.clock.logdate,
        c.clock.logtime,
        s.cotime,
        QString::number(c.upload.FTPMinutes),
        cc.rawostemp,
        cc.rawoshum,
        cc.rawintemp,
        cc.rawinhum,
        cc.rawbaro,
        cc.dumptrend,
        cc.rawdew,
        cc.rawhind,
        cc.rawchill,
        num::dot(cc.rawpeakgust),
        cc.dumpwindgdr,
        cc.rawwindas,
        cc.dumpwindad,
        num::dot(cc.rawrainr),
        ext.rawraintoday,
        cc.rawtotr,
        cc.dumpoutlook,
        cc.rawwetbulb,
        ext.rawdouthitemp,
        ext.rawdoutlotemp,
        ext.rawdinhitemp,
        ext.rawdinlotemp,
        num::dot(s.dump.dumpdouthihum),
        num::dot(s.dump.dumpdoutlohum),
        ext.rawwindmax,
        ext.rawmaxbar,
        ext.rawminbar,
        ext.rawrainratemax,
        ext.rawdewmax,
        ext.rawdewmin,
        ext.rawchillmin,
        ext.rawhimax,
        c.utc.rawUTCTime,
        c.utc.rawUTCDate,
    };
    Q_ASSERT(fields.size() == kRawDataFields);
    return toFileText(fields.join(QLatin1Char('|'))) + "\r\n";
}

}  // namespace publish
