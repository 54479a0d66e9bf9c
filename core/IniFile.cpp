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
