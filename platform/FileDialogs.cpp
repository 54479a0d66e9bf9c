#include "platform/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace platform {

QString QtFileDialogs::openFile()
{
    return QDir::toNativeSeparators(QFileDialog::getOpenFileName(QApplication::activeWindow()));
}

QString QtFileDialogs::chooseFolder(const QString& title)
{
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(QApplication::activeWindow(), title));
}

}  // namespace platform
