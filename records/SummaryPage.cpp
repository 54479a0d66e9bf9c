/*
 * Makes the summary page from its template and throws SummaryFailure with the file's name for any
 * file step that fails. The old page is removed first; then the template is read, expanded through
 * the host with the tag resolver, written to TempSummary.html and renamed into place.
 */
#include "records/SummaryPage.h"

#include "platform/Files.h"
#include "records/SummaryStats.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace summary {
namespace {

[[noreturn]] void fileError(const QString& what)
{
    throw SummaryFailure{75, QStringLiteral("Path/File access error (") + what + QLatin1Char(')')};
}

void removeIfThere(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        fileError(QDir::toNativeSeparators(path));
}

}  // namespace

void makeSummaryPage(const QString& folder, SummaryHost& host, const TagResolver& resolve)
{
    const QString page = folder + QStringLiteral("/ostrelsummary.html");
    const QString templ = folder + QStringLiteral("/ostrelsummarytemplate.html");
    const QString work = folder + QStringLiteral("/TempSummary.html");
    removeIfThere(page);
    if (!platform::fileExists(templ))
        return;
    // A work file left by an earlier run is removed before the new one is written.
    removeIfThere(work);
    bool ok = false;
    const QByteArray text = platform::readFile(templ, &ok);
    if (!ok)
        fileError(QStringLiteral("ostrelsummarytemplate.html"));
    if (!platform::replaceFile(work, host.expandTemplate(text, resolve)))
        fileError(QStringLiteral("TempSummary.html"));
    // The page was removed at the start, so this rename never has to replace an existing file.
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(page).constData()) != 0)
        fileError(QStringLiteral("ostrelsummary.html"));
}

}  // namespace summary
