#pragma once
#include "core/JobError.h"
#include "core/RoutineError.h"

#include <QString>
#include <exception>
#include <functional>

// The routine error policy shared by the program's long routines: on a first
// unexpected error the routine beeps and runs the failing step again at once
// (no handler waits: nothing else runs inside the failing routine); a second
// error before the flag is cleared is unrecoverable: the user is told and,
// once the box is closed, the program ends through its Exit sequence.

// What the policy needs of the program, and the two marks it keeps: a first
// error met and retried, and a fatal error reported. The policy writes them;
// everyone else asks.
class ErrorPolicyHost {
public:
    std::function<void()> RestoreFromTray;
    std::function<void()> ExitCommand;  // the Exit sequence; does not return in the program

    bool DuplicateError() const { return duplicate_; }
    bool HaveError() const { return fatal_; }

    // A routine has completed: the next error it meets is a first one again.
    void routineDone() { duplicate_ = false; }
    // A first error has been met; another one before routineDone() is fatal.
    void firstErrorMet() { duplicate_ = true; }
    // A fatal error has been reported: the program is ending.
    void fatalReported() { fatal_ = true; }
    // The program's state is set up afresh (the main window's load).
    void fatalCleared() { fatal_ = false; }

private:
    bool duplicate_ = false;
    bool fatal_ = false;
};

// Thrown to leave a routine once the program has ended (only reachable when a
// test double stands in for ending the process).
struct RoutineAborted {};

class Routine {
public:
    enum class AfterWait { RepeatStep, NextStep };

    // ending: " encountered in extremes." etc. withDescription: the main
    // window's load puts the error's description before its ending.
    Routine(ErrorPolicyHost& host, QString ending, AfterWait after = AfterWait::RepeatStep,
            bool withDescription = false);

    // Runs one step under the policy. Returns false only when, after a first
    // error, the routine goes on with its next step instead of repeating.
    template <class F>
    bool step(F&& f)
    {
        for (;;) {
            try {
                f();
                return true;
            } catch (const RoutineAborted&) {
                throw;
            } catch (const RoutineError& e) {
                handle(e.number(), e.description());
            } catch (const std::exception& e) {
                handle(errnum::InvalidCall, QString::fromUtf8(e.what()));
            } catch (...) {
                const JobError e = currentJobError();  // a socket's or a port's error
                handle(e.number, e.description);
            }
            if (after_ == AfterWait::NextStep)
                return false;
        }
    }

    // The routine has completed: its next run starts afresh.
    void complete();

    // The fatal message text for an error number and description.
    QString fatalText(int number, const QString& description) const;

    // Applies the policy to one error: returns (retry, or the next step), or
    // ends the program and throws RoutineAborted.
    void handle(int number, const QString& description);

private:
    ErrorPolicyHost& host_;
    QString ending_;
    AfterWait after_;
    bool withDescription_;
};

// Runs body(routine) and swallows the RoutineAborted of a program that ended.
template <class F>
void runRoutine(ErrorPolicyHost& host, const QString& ending, F&& body,
                Routine::AfterWait after = Routine::AfterWait::RepeatStep)
{
    Routine r(host, ending, after);
    try {
        body(r);
    } catch (const RoutineAborted&) {
    }
}
