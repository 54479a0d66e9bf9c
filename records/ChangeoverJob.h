#pragma once
// What the daily changeover owes after its work: its mail ("*CHANGE*" in
// the mail list), asked of the mail job in the mail's turn at the end of the
// changeover check (core/JobRules.h). The catch-up of a day that ended while
// the program was stopped leaves it to the check of the same block.
struct ChangeoverJobState {
    bool mailOwed = false;
};
