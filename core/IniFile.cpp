#include "core/IniFile.h"

#include "platform/ProfileFile.h"

clsIniFile::ReadOnce::ReadOnce(const clsIniFile& ini) : ini_(ini)
{
    ++ini_.readOnce_;
}

clsIniFile::ReadOnce::~ReadOnce()
{
    if (--ini_.readOnce_ == 0)
        ini_.snapshot_.reset();
}

const platform::ProfileSnapshot* clsIniFile::reading() const
{
    if (readOnce_ == 0)
        return nullptr;
    if (!snapshot_ || snapshot_->path() != File)
        snapshot_ = std::make_shared<platform::ProfileSnapshot>(File);
    return snapshot_.get();
}

QString clsIniFile::GetSetting(const QString& Section, const QString& Key, const QString& Default) const
{
    if (const platform::ProfileSnapshot* s = reading())
        return s->value(Section, Key, Default);
    return platform::readProfileString(File, Section, Key, Default);
}

long clsIniFile::SaveSetting(const QString& Section, const QString& Key, const QString& Setting) const
{
    if (File.isEmpty())
        return 0;
    if (!platform::writeProfileString(File, Section, Key, Setting))
        return 0;
    // The reading of a ReadOnce takes the write in (or reads the file again).
    if (snapshot_ && (snapshot_->path() != File || !snapshot_->written(Section, Key, Setting)))
        snapshot_.reset();
    return 1;
}

QStringList clsIniFile::GetList(const QString& Section, const QString& Stem, int Count) const
{
    const platform::ProfileSnapshot* s = reading();
    const QHash<QString, QString> values =
        s ? s->section(Section) : platform::readProfileSection(File, Section);
    QStringList items;
    items.reserve(Count > 0 ? Count : 0);
    for (int i = 0; i < Count; ++i)
        items << values.value((Stem + QString::number(i) + QLatin1Char(')')).toCaseFolded());
    return items;
}
