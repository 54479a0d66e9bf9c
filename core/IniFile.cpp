/*
 * Reads and writes the settings file through the platform profile functions, and each call goes to
 * disk unless a ReadOnce is alive. While one lives, reading() builds one snapshot that GetSetting,
 * GetBytes and GetList share. Writes keep that snapshot in step through tookIn, or drop it. check
 * reports a value holding U+FFFD to unreadable once per section and key.
 */
#include "core/IniFile.h"

#include "platform/ProfileFile.h"

clsIniFile::ReadOnce::ReadOnce(const clsIniFile& ini) : ini_(ini)
{
    // Nested ReadOnce objects only count up; the first read takes the snapshot.
    ++ini_.readOnce_;
}

clsIniFile::ReadOnce::~ReadOnce()
{
    // The last ReadOnce to end drops the snapshot, so later reads go to disk again.
    if (--ini_.readOnce_ == 0)
        ini_.snapshot_.reset();
}

const platform::ProfileSnapshot* clsIniFile::reading() const
{
    if (readOnce_ == 0)
        return nullptr;
    // A changed File path makes the old snapshot useless, so it is rebuilt for the new path.
    if (!snapshot_ || snapshot_->path() != File)
        snapshot_ = std::make_shared<platform::ProfileSnapshot>(File);
    return snapshot_.get();
}

QString clsIniFile::GetSetting(const QString& Section, const QString& Key, const QString& Default) const
{
    const platform::ProfileSnapshot* s = reading();
    const QString value = s ? s->value(Section, Key, Default) : platform::readProfileString(File, Section, Key, Default);
    check(Section, Key, value);
    return value;
}

void clsIniFile::check(const QString& Section, const QString& Key, const QString& value) const
{
    if (!unreadable || !value.contains(QChar(QChar::ReplacementCharacter)))
        return;
    // Trimmed, case-folded names joined by a newline make one key per value, so " Main " and
    // "main" are told once.
    const QString name = Section.trimmed().toCaseFolded() + QLatin1Char('\n') + Key.trimmed().toCaseFolded();
    if (toldUnreadable_.contains(name))
        return;
    toldUnreadable_.insert(name);
    unreadable(Section, Key);
}

QByteArray clsIniFile::GetBytes(const QString& Section, const QString& Key) const
{
    if (const platform::ProfileSnapshot* s = reading())
        return s->bytes(Section, Key);
    return platform::readProfileBytes(File, Section, Key);
}

long clsIniFile::SaveSetting(const QString& Section, const QString& Key, const QString& Setting) const
{
    if (File.isEmpty())
        return 0;
    QByteArray written;
    if (!platform::writeProfileString(File, Section, Key, Setting, &written))
        return 0;
    tookIn(Section, Key, written);
    return 1;
}

long clsIniFile::SaveBytes(const QString& Section, const QString& Key, const QByteArray& Bytes) const
{
    if (File.isEmpty() || !platform::writeProfileBytes(File, Section, Key, Bytes))
        return 0;
    tookIn(Section, Key, Bytes);
    return 1;
}

void clsIniFile::tookIn(const QString& Section, const QString& Key, const QByteArray& written) const
{
    // The reading of a ReadOnce takes the write in (or reads the file again).
    if (snapshot_ && (snapshot_->path() != File || !snapshot_->written(Section, Key, written)))
        snapshot_.reset();
}

QStringList clsIniFile::GetList(const QString& Section, const QString& Stem, int Count) const
{
    const platform::ProfileSnapshot* s = reading();
    const QHash<QString, QString> values =
        s ? s->section(Section) : platform::readProfileSection(File, Section);
    QStringList items;
    items.reserve(Count > 0 ? Count : 0);
    for (int i = 0; i < Count; ++i) {
        // For Stem "Item(" and i = 2 the key is "Item(2)", looked up case-folded in the section's
        // hash.
        const QString key = Stem + QString::number(i) + QLatin1Char(')');
        items << values.value(key.toCaseFolded());
        check(Section, key, items.last());
    }
    return items;
}
