#pragma once
// The data log ostrel.dat: a record of the current readings every LogMin
// minutes, in the program folder and, with Local Save on, in the local-save
// folder; the units line; and the monthly roll-over to log<Month><yy>.csv.
#include "core/Units.h"
#include "records/ArchiveNames.h"
#include "records/FileWork.h"
#include "formatting/ReadingFormat.h"
#include "station/StationState.h"

#include <QByteArray>
#include <QString>

namespace records {

// TimLog's inputs, read anew at every tick.
struct TimLogInputs {
    bool client = false;          // Form2.Check2
    bool ProgramClosing = false;
    bool logging = false;         // Form2.Check3 (fwrtlog)
    QString LogMin;               // Form2.TxtLogMins
};

// The one-minute tick: counts the minute and says whether a record is due.
// Nothing counts on a client or while closing; with
// logging off the count stays 0.
bool TimLog_Tick(int& LogMinCount, const TimLogInputs& in);

struct DataLogState {
    int LogMinCount = 0;        // minutes counted towards the next record; a new interval restarts it
    ArchiveName archive;        // fnmonth and ttyear of the last roll-over test
    QString lastLocalError;     // a local-folder error already logged
    QString lastError;          // a program-folder error already logged
    // The interval's scroll bar of the Comms/Files dialog: enabled when a
    // record creates the log, disabled when the roll-over archives it.
    bool VScroll1Enabled = true;
    // A change of units wrote its units line at once; the day files' reload
    // that follows writes no second one.
    bool unitsLineWritten = false;
};

// The 7 header lines, CR LF ended; the units line has the current units.
QByteArray dataLogHeader(const UnitState& u);
// The 18 unit fields, e.g. ",,, °C,%, °C, °C, °C,m/S,°,m/S,°,hPa,,mm /hour,mm, °C,%".
QString dataLogUnitsLine(const UnitState& u);
// The record of the latest reading, 18 fields.
QString dataLogRecord(const StationClock& clock, const fmt::MonthNames& months, const CurrentConditions& cc);

struct WrtLogResult {
    bool written = false;          // the program folder's record went in
    bool created = false;          // the program folder's file was new: enable the interval scroll bar
    bool rolled = false;           // the file was archived: disable the interval scroll bar
};

// WrtLog: appends the record to the program folder's log first and on its own
// (header first when the file is new), then to the local copy when Local Save
// is on; each failure is logged (once until it changes), none stops the
// other. Then the roll-over test by the station's clock.
WrtLogResult WrtLog(const QString& record, const UnitState& units, const QString& LogMin, DataLogState& state,
                    const FileWork& ctx);

// RollMainLog: archives both logs (the program folder's and the local one,
// whether or not Local Save is on) under the month two days back, never over
// an existing archive. True when the program folder's log was archived.
bool RollMainLog(DataLogState& state, const FileWork& ctx);

// After a change of units: the units line alone is appended to the program
// folder's log when it exists.
bool appendUnitsLine(const UnitState& units, const FileWork& ctx);

// The changeover's copy: the program folder's log, when there is one,
// replaces the one in the local-save folder. Empty when done (or nothing to
// copy), else the error's description.
QString copyDataLogToLocalFolder(const FileWork& ctx);

}  // namespace records
