/*
 * Builds the composition root. It falls back to a default window system and serial port, then
 * stores the callbacks that let the subsystems call back into app/. Those callbacks capture this.
 */
#include "app/Program.h"

#include "app/BlockSteps.h"
#include "app/ConfigLoad.h"
#include "app/FtpWiring.h"
#include "app/InternetWiring.h"
#include "app/LanWiring.h"
#include "app/MailJobs.h"
#include "app/RecordsHooks.h"
#include "app/Shutdown.h"
#include "app/SummaryWiring.h"
#include "app/WeatherNetJobs.h"
#include "app/Wiring.h"
#include "core/ProgramLog.h"
#include "graphs/Graphs.h"
#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"
#include "publish/PublishJobs.h"
#include "records/DayRecords.h"

// A null argument becomes a plain WindowSystem or the real serial port, so windows_ is never null.
// windows_ is declared before every member whose initialiser dereferences it.
Program::Program(std::unique_ptr<WindowSystem> windows, std::unique_ptr<platform::CommPort> port)
    : windows_(windows ? std::move(windows) : std::make_unique<WindowSystem>()),
      stationLink(port ? std::move(port) : std::make_unique<platform::SerialCommPort>())
{
    // Logs each settings value that the current code page cannot decode, stamped with the station
    // clock's dtvar, and names the code page so the line can be read on its own.
    IniFile.unreadable = [this](const QString& section, const QString& key) {
        appendProgramLog(stationLink.clock.dtvar,
                         QStringLiteral(" Settings: [") + section + QStringLiteral("] ") + key
                             + QStringLiteral(" holds bytes this computer's code page (")
                             + QString::fromLatin1(platform::codePage().name())
                             + QStringLiteral(") cannot read; Ostrel.ini keeps them unless the value is changed"));
    };
    policy_.RestoreFromTray = [this] { windows_->restoreFromTray(); };
    policy_.ExitCommand = [this] { mnuExit1_Click(*this); };

    // The calls that run against the order of the folders.
    dayRecords.hooks.loadgrafdata = [this] { loadgrafdata(graphs); };
    // Each wire or fill call below stores lambdas that take *this into a subsystem's hooks or
    // calls table.
    fillRecordsHooks(*this);
    wireMonthlySummaries(*this);
    desktop.calls.initprog = [this] { initprog(*this); };
    desktop.calls.mnuExit1_Click = [this] { mnuExit1_Click(*this); };
    desktop.calls.Form_Unload = [this] { Form_Unload(*this); };
    desktop.calls.Form_Resize = [this] { Form_Resize(*this); };
    wireInternetDialog(*this);
    wireFtp(*this);
    connectRecordConsumers(*this);
    connectHandlers(*this);
    wireMail(*this);
    wireWeatherNet(*this);
    wireLan(*this);
}

Program::~Program() = default;

// Static because it needs no Program state, only the platform's program folder.
QString Program::file(const QString& name)
{
    return platform::programFile(name);
}
