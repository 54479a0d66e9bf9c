#pragma once
// The file-open dialog and the folder picker, owned by the active window.
// Every use goes through this interface, so tests answer them from a script.
#include <QString>

namespace platform {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The open dialog (no title, filter or starting folder): the chosen file's
    // full path, or "" when the user cancelled.
    virtual QString openFile() = 0;
    // The folder picker with its title: the chosen folder's path as the system
    // gives it (no separator appended), or "" when the user cancelled.
    virtual QString chooseFolder(const QString& title) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile() override;
    QString chooseFolder(const QString& title) override;
};

}  // namespace platform
