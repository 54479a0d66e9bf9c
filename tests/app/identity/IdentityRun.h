#pragma once
// The identity run: the real program fed by the seeded console walk, with the
// user's actions at planned points (every unit of every quantity through the
// Units dialog or the settings file, the changeover mode, alarm thresholds,
// logging and upload intervals, pointing at boxes, the large-text,
// additional-data and sensor windows, restarts with the desktop's locale
// changed in between), clock jumps across changeovers and month ends,
// silences and clock differences; the program's timers tick on the test
// clock. After every step (a record, a timer's tick, an action) what
// the user can see is written to the dump: the windows, notices, message
// boxes, sounds, started programs, the files of the program folder and the
// local-save folder, and the weather networks' requests.
//
// The plan draws from its own generator, the console from another, and
// neither looks at the program: a program that behaves differently gets the
// same inputs, so its dump differs only where its outputs do.
#include "support/Fakes.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace identity {

class DumpStream;

// The platform doubles the run reads (the clock is the run's own).
struct RunDoubles {
    ScriptedBoxes& boxes;
    RecordingSound& sound;
    RecordingLauncher& launcher;
    FakeTimeZone& timeZone;
};

// The desktop's language: changed at every restart (US English, French,
// German, C), Qt's locale and the C library's alike; or kept as the process
// was started (LC_ALL) for the whole run.
enum class Languages { Rotate, Keep };

// Runs `records` station records in the program folder (empty, with
// OSTREL_HOME naming it) and writes the dump. False (nothing run) when the
// loopback upload server could not be started.
bool runIdentity(const QString& folder, const RunDoubles& doubles, DumpStream& dump, quint64 seed, int records,
                 Languages languages = Languages::Rotate);

}  // namespace identity
