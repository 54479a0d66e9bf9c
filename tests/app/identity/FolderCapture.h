#pragma once
// What the program wrote into its folder (and the folders in it): each look
// reports the files that appeared, changed or went since the last one, a
// changed file as the lines that differ between the common head and tail
// ("- " before, "+ " after), every line with its line end. The kernel tells
// which files were touched (inotify), so a look reads only those.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace identity {

class FolderCapture {
public:
    // skip: file names (relative to the folder) never reported.
    FolderCapture(QString folder, QStringList skip);
    ~FolderCapture();
    FolderCapture(const FolderCapture&) = delete;
    FolderCapture& operator=(const FolderCapture&) = delete;

    QList<QByteArray> changes(const std::function<QByteArray(QByteArray)>& normalise);

private:
    void watch(const QString& rel);
    // The files touched since the last look; false when the kernel lost count.
    bool touched(QSet<QString>& names);
    void look(const QString& name, const std::function<QByteArray(QByteArray)>& normalise, QList<QByteArray>& out);
    static void diff(const QByteArray& name, const QByteArray& before, const QByteArray& after,
                     QList<QByteArray>& out);

    QString folder_;
    QStringList skip_;
    int inotify_ = -1;
    QHash<int, QString> dirs_;         // watch -> folder relative to the top ("" or "sub/")
    QMap<QString, QByteArray> seen_;  // file -> content
    bool first_ = true;
};

}  // namespace identity
