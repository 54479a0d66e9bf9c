#include "app/Program.h"

#include "app/Shutdown.h"
#include "app/Wiring.h"
#include "platform/ProgramFolder.h"

Program::Program(std::unique_ptr<WindowSystem> windows, std::unique_ptr<platform::CommPort> port)
    : MSComm1(port ? std::move(port) : std::make_unique<platform::SerialCommPort>()),
      windows_(windows ? std::move(windows) : std::make_unique<WindowSystem>())
{
    policy_.DuplicateError = &run.DuplicateError;
    policy_.HaveError = &run.HaveError;
    policy_.RestoreFromTray = [this] { windows_->restoreFromTray(); };
    policy_.ExitCommand = [this] { mnuExit1_Click(*this); };
    connectHandlers(*this);
}

Program::~Program() = default;

QString Program::file(const QString& name)
{
    return platform::programFile(name);
}
