#pragma once
// The per-minute export: OstrelData.txt and OstrelData.csv (one line of 34
// comma-separated fields) and wxtext.txt, expanded from wxtexttemplate.txt.
#include "publish/PublishState.h"
#include "publish/TagContext.h"

#include <QByteArray>
#include <QString>

namespace publish {

inline constexpr int kExportFields = 34;

struct ExportRun {
    QString folder;
    const TagContext& tags;  // the fields' sources and the text file's tags
    PublishState& state;     // cotime and the box numbers are refreshed here
    UploadState& upload;     // and the FTP interval
};

struct ExportResult {
    bool txtWritten = false;     // OstrelData.txt (false while another program holds it)
    bool csvWritten = false;     // OstrelData.csv
    bool wxtextWritten = false;  // wxtext.txt (false without a template, or while another program holds it)
};

// GenDataFiles: one minute's export.
ExportResult GenDataFiles(const ExportRun& run);

// The numbers today's extreme boxes and the wet-bulb box show, kept beside
// their texts, as each text's leading number (0 for a box that shows none).
void fillExportNumbers(const TagContext& c, ExportNumbers& out);

// The export line with its CR LF.
QByteArray exportDataLine(const TagContext& c, const ExportNumbers& n);

}  // namespace publish
