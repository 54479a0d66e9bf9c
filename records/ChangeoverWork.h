#pragma once
// DoChangeover: the file work that ends one weather day and starts the next,
// in its order. The steps that touch other parts of the program (the
// almanac's own inputs, the boxes, today's reset, the report) are hooks.
#include "records/DayFiles.h"
#include "records/DayState.h"
#include "records/FileWork.h"

#include <QString>
#include <functional>

namespace records {

struct ChangeoverHooks {
    std::function<void()> almanac;               // 5: the ended day's almanac record and roll-over
    std::function<void()> showYesterday;         // 6: the ended day into the yesterday boxes
    std::function<void()> resetToday;            // 7-9: today's boxes cleared, extremes reset, DuplicateError cleared
    std::function<void()> AutoGenreport;         // 11: the automatic monthly report
    std::function<void()> clearSummaryUploaded;  // 13: the summary page goes up again
};

// Runs the changeover's steps: the .bak copies of both day files, the new
// rain reference (rainatchange, from the station's counter rdattotrain), the
// yesterday file from the ended day (stamped with the reading less one
// minute), the hooks in their places, a today file of the day just begun
// (start values and the rain counts of rain, read after the almanac updated
// them), so that a restart never takes the ended day for today, the local
// copy of the data log, the completion line and the batch hook. A failing
// file step gives the "Local Save Error" notice and its log line, and the
// changeover goes on.
void DoChangeover(const ExtremesRecord& ended, double rainTotalMM, double& rainatchange,
                  const RainAccounting& rain, const FileWork& ctx, const ChangeoverHooks& hooks);

}  // namespace records
