#pragma once
// What the publishing keeps between its runs, besides its files.
#include "publish/UiWeather.h"
#include "publish/UtcTexts.h"

#include <QString>

#include <memory>

namespace publish {

class FtpCycle;

// Numbers read from the start of the texts of the extreme boxes, for the
// export line (fields 18 to 32) and the raw data line (outdoor humidity).
struct ExportNumbers {
    double dumpdouthitemp = 0, dumpdoutlotemp = 0;
    double dumpdinhitemp = 0, dumpdinlotemp = 0;
    double dumpdouthihum = 0, dumpdoutlohum = 0;
    double dumpwindmax = 0;
    double dumpbaromax = 0, dumpbaromin = 0;
    double dumprainratemax = 0;
    double dumpdmaxdew = 0, dumpdmindew = 0;
    double dumpdminchill = 0;
    double dumpdmaxhi = 0;
};

// A remote file name that makes no page names is told in the program log
// once while it stays the same, not on every cycle.
class RemoteNameNote {
public:
    // At the start of each page run: a name other than the one told may be
    // told again (so a name put right and then spoilt again is told again).
    void seen(const QString& remoteFile)
    {
        if (told_ && name_ != remoteFile)
            told_ = false;
    }
    // True when the name's problem is to be logged now; it then counts as told.
    bool tell(const QString& remoteFile)
    {
        if (told_ && name_ == remoteFile)
            return false;
        told_ = true;
        name_ = remoteFile;
        return true;
    }

private:
    bool told_ = false;
    QString name_;
};

struct PublishState {
    ExportNumbers dump;
    // The changeover word ("Midnight", "9.00 am", "10.00 am"), refreshed
    // every minute by the export.
    QString cotime;
    UtcTexts utc;
    UiWeatherState ui;
    RemoteNameNote remoteName;
    std::shared_ptr<FtpCycle> ftpCycle;  // the FTP cycle's job, made on first use
};

}  // namespace publish
