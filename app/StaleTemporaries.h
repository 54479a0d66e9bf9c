#pragma once
#include <QString>

// The temporaries an interrupted write left in the program folder (the
// program killed between writing a replacement and renaming it into place)
// are removed when the program starts, with one line in the program log.
// Only the temporaries of the program's own replaced files count; run once
// the folder's lock is held, so no other copy can be writing one of them.
void removeStaleTemporaries(const QString& folder);
