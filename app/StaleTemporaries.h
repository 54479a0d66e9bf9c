#pragma once
#include <QString>

// The temporaries an interrupted write left in the program folder (the
// program killed between writing a replacement and renaming it into place),
// and the work files of a page run cut short there, are removed when the
// program starts, with one line in the program log;
// so are those in the Local Save folder (localPath, as the settings name
// it, when it is a full path to a folder), with a line of their own. Only
// the temporaries of the files the program replaces there count: the
// remoteFile's pages under their web names and the files the local save,
// the data log and the almanac copy there. Run once the folder's lock is
// held, so no other copy can be writing one of them.
void removeStaleTemporaries(const QString& folder, const QString& localPath, const QString& remoteFile);
