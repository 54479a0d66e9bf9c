/*
 * Shows Qt's own file-open dialog and folder picker, parented to dialogOwner(), and returns the
 * chosen path with the platform's native separators, or an empty string when nothing was chosen.
 */
#include "platform/FileDialogs.h"

#include "platform/WindowOwner.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace platform {

QString QtFileDialogs::openFile(const OpenFileRequest& r)
{
    QFileDialog dialog(dialogOwner(), r.title, r.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!r.okCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, r.okCaption);
    // A file name with wildcards filters the list at first, as it does in
    // the name box; the filter stays a choice beside it.
    const bool pattern = r.fileName.contains(QLatin1Char('*')) || r.fileName.contains(QLatin1Char('?'));
    // A wildcard name goes first, so it is the filter in force at the start. For example, fileName
    // "al*.csv" with filter "*.csv" lists both, and a filter equal to the name is not listed
    // twice.
    QStringList filters;
    if (pattern)
        filters << r.fileName;
    if (!r.filter.isEmpty() && r.filter != r.fileName)
        filters << r.filter;
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!r.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(r.defaultExtension.startsWith(QLatin1Char('.')) ? r.defaultExtension.mid(1)
                                                                                 : r.defaultExtension);
    // Only a plain name is preselected; a pattern already serves as the first filter.
    if (!r.fileName.isEmpty() && !pattern)
        dialog.selectFile(r.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

QString QtFileDialogs::chooseFolder(const QString& title)
{
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(dialogOwner(), title));
}

}  // namespace platform
