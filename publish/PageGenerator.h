#pragma once
// genhtml: one run writes ostrelraw.txt, the pages expanded from the page
// templates myhtml.html .. myhtml199.html and the WML page wx.wml, all in the
// program folder.
#include "core/ErrorPolicy.h"
#include "publish/PublishState.h"
#include "publish/TagContext.h"

#include <QString>
#include <functional>

namespace publish {

struct PageRun {
    QString folder;
    // The remote file name of the FTP settings, read at this run: pages 100
    // to 199 are named after it.
    QString remoteFile;
    bool fullystarted = false;
    // What the tags read. Its utc must be state.utc, its cc the cc below.
    const TagContext& tags;
    PublishState& state;
    CurrentConditions& cc;  // the peak gusts start again after each run
    ErrorPolicyHost& policy;  // told when the run completes
    std::function<void(const QString&)> log;  // one program-log line
};

struct PageRunResult {
    bool rawWritten = false;  // ostrelraw.txt (false too while another program holds it)
    int pages = 0;            // pages written
    bool wmlWritten = false;
    int failures = 0;         // files that could not be read or written (logged)
    QString lastFailure;      // the last one's program-log line (logged or not)
};

PageRunResult genhtml(const PageRun& run);

// "" for page 0, else the number: "myhtml" + suffix + ".html".
QString pageSuffix(int n);

// The files a run writes before it renames them into place (the pages'
// temphtml.html .. temphtml199.html, tempwap.wml, ostrelraw.txt.new): a run
// cut short by a kill may leave them in the program folder.
QStringList pageRunWorkFiles();

// The remote file name is a plain file name: not empty, no "/" or "\", no
// "..", no control character.
bool remoteNameUsable(const QString& remoteFile);

// The name of page n (100 to 199) from the remote file name: the text before
// the first ".", the number, "." and the text up to the second "."
// (index.html gives index150.html, my.page.html gives my150.page). A name
// without "." gives the number and ".html". "" when the name is not usable
// or the page would take the name of a page template or work file.
QString remotePageName(const QString& remoteFile, int n);

}  // namespace publish
