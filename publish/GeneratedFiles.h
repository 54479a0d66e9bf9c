#pragma once
// File steps shared by the page, export and weather-file runs.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace publish {

// The file of the folder.
QString folderFile(const QString& folder, const QString& name);

// Writes a work file whole (created or truncated), retrying a refused write a
// few times. False when it could not be written.
bool writeWorkFile(const QString& path, QByteArrayView data);

// Renames the work file over target in one step: readers see the old or the
// new file, never a half-written one. False when it failed (the work file is
// then removed).
bool moveOver(const QString& work, const QString& target);

// Removes target, then renames the work file to it. Readers may miss the file
// for that moment, but the file system is not made to write the new data out
// at once as it is when a file is renamed over another, which makes a run of
// two hundred pages several times faster. For files rebuilt at every run.
bool moveInPlace(const QString& work, const QString& target);

// Writes the whole file through a work file beside it renamed over it (no
// flush to the disk: for files rebuilt at every run).
bool replaceGenerated(const QString& path, QByteArrayView data);

// The name of the work file replaceGenerated writes for a file of this name.
QString workFileOf(const QString& name);

// Removes the file when it exists.
void removeIfExists(const QString& path);

}  // namespace publish
