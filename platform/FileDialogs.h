#pragma once
// The file-open dialog and the folder picker, owned by the active window.
// Every use goes through this interface, so tests answer them from a script.
#include <QString>

namespace platform {

// What an open dialog shows; every field may stay empty.
struct OpenFileRequest {
    QString title;             // the window title
    QString okCaption;         // the caption of the accept button
    QString fileName;          // the file name shown at first, e.g. "al*.csv"
    QString defaultExtension;  // added to a typed name without one, e.g. ".csv"
    QString filter;            // the name filter, e.g. "*.csv"
    QString folder;            // the folder shown at first
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The open dialog: the chosen file's full path, or "" when the user
    // cancelled.
    virtual QString openFile(const OpenFileRequest& request = {}) = 0;
    // The folder picker with its title: the chosen folder's path as the system
    // gives it (no separator appended), or "" when the user cancelled.
    virtual QString chooseFolder(const QString& title) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(const OpenFileRequest& request = {}) override;
    QString chooseFolder(const QString& title) override;
};

}  // namespace platform
