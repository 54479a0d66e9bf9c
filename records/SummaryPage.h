#pragma once
// The summary page: ostrelsummarytemplate.html of the program folder with its
// tags replaced, written through TempSummary.html and renamed to
// ostrelsummary.html. Without a template no page is made and the page of the
// previous summary is gone.
#include "records/SummaryHost.h"

#include <QString>

namespace summary {

// Makes the page. Throws SummaryFailure when a file cannot be read, written,
// deleted or renamed.
void makeSummaryPage(const QString& folder, SummaryHost& host, const TagResolver& resolve);

}  // namespace summary
