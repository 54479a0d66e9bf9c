#include "core/IniFile.h"

#include "platform/ProfileFile.h"

QString clsIniFile::GetSetting(const QString& Section, const QString& Key, const QString& Default) const
{
    return platform::readProfileString(File, Section, Key, Default, 2048);
}

long clsIniFile::SaveSetting(const QString& Section, const QString& Key, const QString& Setting) const
{
    if (File.isEmpty())
        return 0;
    return platform::writeProfileString(File, Section, Key, Setting) ? 1 : 0;
}

QStringList clsIniFile::GetList(const QString& Section, const QString& Stem, int Count) const
{
    const QHash<QString, QString> values = platform::readProfileSection(File, Section, 2048);
    QStringList items;
    items.reserve(Count > 0 ? Count : 0);
    for (int i = 0; i < Count; ++i)
        items << values.value((Stem + QString::number(i) + QLatin1Char(')')).toCaseFolded());
    return items;
}
