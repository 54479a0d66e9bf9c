#pragma once
// LocalSaveCopy: the generated pages and data files copied from the program
// folder into the Local Save folder ([FTP] LocalPath, an absolute existing
// folder), under the names the pages have on the web server, so a web server
// on this computer or the LAN can publish them without FTP. In order: the
// pages 0..99 under the main page's remote name with their number, the pages
// 100..199 (already named so), VidCap.jpg, VidCap.png, wx.wml,
// ostrelsummary.html, ostrelraw.txt, OstrelData.txt, OstrelData.csv and
// ostrelUI.txt, each when it exists. A copy is skipped without a report
// while another program holds the source or the destination; each copy
// replaces the destination whole (a reader never sees half a file).
//
// A folder that is missing or cannot be written stops the run with the
// "Local Save Error" notice and a program-log line; a main-page name the
// pages cannot be named after stops it with the "Ostrel Error" notice.
// LocalWritten is set once it has ended; it runs to its end without waiting.
#include <QString>
#include <QStringList>

struct PublishContext;

void LocalSaveCopy(PublishContext& p);

// The names the copy writes in the Local Save folder for a main page's
// remote name: the pages 0..199 under their web names (those the name
// makes), then the fixed files.
QStringList localSaveNames(const QString& remoteFile);
