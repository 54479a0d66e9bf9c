#include "platform/ProfileFile.h"

#include "platform/CodePage.h"
#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace platform {
namespace {

// The file's lines; *exists tells whether the path exists, *readable (when
// asked) whether it could be read, *problem why not. A pipe, a device or a
// file beyond the read limit is not read (readFile).
QList<QByteArray> readLines(const QString& path, bool* exists, bool* readable = nullptr, QString* problem = nullptr)
{
    *exists = QFileInfo::exists(path);
    QList<QByteArray> lines;
    bool opened = false;
    const QByteArray all = *exists ? readFile(path, &opened, problem) : QByteArray();
    if (readable)
        *readable = opened;
    if (!opened)
        return lines;
    lines = all.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

bool sameName(const QByteArray& a, const QString& b)
{
    return fromCodePage(a).trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// "[name]" -> name, or a null array when the line opens no section.
QByteArray sectionName(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.size() < 2 || t.front() != '[')
        return {};
    const int close = t.indexOf(']');
    if (close < 0)
        return {};
    QByteArray name = t.mid(1, close - 1);
    return name.isNull() ? QByteArray("") : name;
}

bool splitKeyValue(const QByteArray& line, QByteArray* key, QByteArray* value)
{
    const int eq = line.indexOf('=');
    if (eq <= 0)
        return false;
    const QByteArray t = line.trimmed();
    if (t.startsWith(';'))
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1);
    return !key->isEmpty();
}

// The value as a reader sees it: without the blanks around it, without a
// matching pair of quotes.
QString storedValue(const QByteArray& raw)
{
    QByteArray value = raw.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return fromCodePage(value);
}

}  // namespace

QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue)
{
    bool exists = false;
    const QList<QByteArray> lines = readLines(path, &exists);
    bool inSection = false;
    for (const QByteArray& line : lines) {
        const QByteArray sect = sectionName(line);
        if (!sect.isNull()) {
            inSection = sameName(sect, section);
            continue;
        }
        if (!inSection)
            continue;
        QByteArray k, v;
        if (!splitKeyValue(line, &k, &v) || !sameName(k, key))
            continue;
        const QString value = storedValue(v);
        return value.isEmpty() ? defaultValue : value;
    }
    return defaultValue;
}

QHash<QString, QString> readProfileSection(const QString& path, const QString& section)
{
    bool exists = false;
    const QList<QByteArray> lines = readLines(path, &exists);
    QHash<QString, QString> values;
    bool inSection = false;
    for (const QByteArray& line : lines) {
        const QByteArray sect = sectionName(line);
        if (!sect.isNull()) {
            inSection = sameName(sect, section);
            continue;
        }
        QByteArray k, v;
        if (!inSection || !splitKeyValue(line, &k, &v))
            continue;
        const QString key = fromCodePage(k).toCaseFolded();
        if (!values.contains(key))
            values.insert(key, storedValue(v));
    }
    return values;
}

ProfileSnapshot::ProfileSnapshot(const QString& path) : path_(path)
{
    bool exists = false;
    const QList<QByteArray> lines = readLines(path, &exists);
    QHash<QString, QByteArray>* current = nullptr;
    for (const QByteArray& line : lines) {
        const QByteArray sect = sectionName(line);
        if (!sect.isNull()) {
            current = &sections_[folded(fromCodePage(sect))];
            continue;
        }
        QByteArray k, v;
        if (!current || !splitKeyValue(line, &k, &v))
            continue;
        // Where a key occurs twice (in one section or in two of the same
        // name) the first one counts.
        const QString name = folded(fromCodePage(k));
        if (!current->contains(name))
            current->insert(name, v);
    }
}

QString ProfileSnapshot::folded(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

QString ProfileSnapshot::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto s = sections_.constFind(folded(section));
    if (s == sections_.cend())
        return defaultValue;
    const auto v = s->constFind(folded(key));
    if (v == s->cend())
        return defaultValue;
    const QString value = storedValue(*v);
    return value.isEmpty() ? defaultValue : value;
}

QHash<QString, QString> ProfileSnapshot::section(const QString& section) const
{
    QHash<QString, QString> values;
    const auto s = sections_.constFind(folded(section));
    if (s == sections_.cend())
        return values;
    for (auto it = s->cbegin(); it != s->cend(); ++it)
        values.insert(it.key(), storedValue(it.value()));
    return values;
}

bool ProfileSnapshot::written(const QString& section, const QString& key, const QString& value)
{
    const QByteArray raw = toCodePage(value);
    if (raw.contains('\r') || raw.contains('\n'))
        return false;
    // The write replaced the key's first line in the section's first block,
    // or added it there: either way it is now the key's first occurrence.
    sections_[folded(section)].insert(folded(key), raw);
    return true;
}

bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value)
{
    bool exists = false, readable = false;
    QList<QByteArray> lines = readLines(path, &exists, &readable);
    // A file that cannot be read would be replaced by this one key alone.
    if (exists && (!readable || !QFileInfo(path).isWritable()))
        return false;

    const QByteArray newLine = toCodePage(key) + '=' + toCodePage(value);
    int sectionStart = -1;  // index of the section header
    int lastInSection = -1; // last non-blank line that belongs to the section
    int keyLine = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray sect = sectionName(lines[i]);
        if (!sect.isNull()) {
            if (inSection)
                break;
            inSection = sameName(sect, section);
            if (inSection) {
                sectionStart = i;
                lastInSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
        QByteArray k, v;
        if (splitKeyValue(lines[i], &k, &v) && sameName(k, key)) {
            keyLine = i;
            break;
        }
    }

    if (keyLine >= 0) {
        // A file that already says exactly this, and is its owner's alone,
        // stays as it is.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther;
        if (lines[keyLine] == newLine && !(QFile::permissions(path) & others))
            return true;
        lines[keyLine] = newLine;
    } else if (sectionStart >= 0) {
        lines.insert(lastInSection + 1, newLine);
    } else {
        lines.append('[' + toCodePage(section) + ']');
        lines.append(newLine);
    }

    QByteArray out;
    for (const QByteArray& l : lines) {
        out += l;
        out += "\r\n";
    }
    return replacePrivateFile(path, out);
}

bool profileUnreadable(const QString& path, QString* why)
{
    bool exists = false, readable = false;
    readLines(path, &exists, &readable, why);
    return exists && !readable;
}

}  // namespace platform
