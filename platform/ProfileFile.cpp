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

// The value's bytes as a reader takes them: without the blanks around them,
// without a matching pair of quotes.
QByteArray storedBytes(const QByteArray& raw)
{
    QByteArray value = raw.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// The value as a reader sees it.
QString storedValue(const QByteArray& raw)
{
    return fromCodePage(storedBytes(raw));
}

// The raw value (after "=") of the key's first line in the section; null
// when there is none.
QByteArray rawValue(const QString& path, const QString& section, const QString& key)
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
        if (splitKeyValue(line, &k, &v) && sameName(k, key))
            return v.isNull() ? QByteArray("") : v;
    }
    return {};
}

// The bytes a value is written as: those it was read from where they read
// as the very text (so text this computer's code page cannot show, written
// on a computer of another, keeps its bytes unless it was changed), else the
// text in the code page.
QByteArray valueBytes(const QByteArray* stored, const QString& value)
{
    if (stored) {
        const QByteArray kept = storedBytes(*stored);
        if (fromCodePage(kept) == value)
            return kept;
    }
    return toCodePage(value);
}

}  // namespace

QString readProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue)
{
    const QString value = storedValue(rawValue(path, section, key));
    return value.isEmpty() ? defaultValue : value;
}

QByteArray readProfileBytes(const QString& path, const QString& section, const QString& key)
{
    return storedBytes(rawValue(path, section, key));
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

QByteArray ProfileSnapshot::raw(const QString& section, const QString& key) const
{
    const auto s = sections_.constFind(folded(section));
    if (s == sections_.cend())
        return {};
    return s->value(folded(key));
}

QString ProfileSnapshot::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString value = storedValue(raw(section, key));
    return value.isEmpty() ? defaultValue : value;
}

QByteArray ProfileSnapshot::bytes(const QString& section, const QString& key) const
{
    return storedBytes(raw(section, key));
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

bool ProfileSnapshot::written(const QString& section, const QString& key, const QByteArray& raw)
{
    if (raw.contains('\r') || raw.contains('\n'))
        return false;
    // The write replaced the key's first line in the section's first block,
    // or added it there: either way it is now the key's first occurrence.
    sections_[folded(section)].insert(folded(key), raw);
    return true;
}

namespace {

// Writes the key's line with the value's bytes (the text's, or given bytes);
// *written (when given) gets the bytes.
bool writeProfile(const QString& path, const QString& section, const QString& key, const QString* text,
                  const QByteArray* bytes, QByteArray* written)
{
    bool exists = false, readable = false;
    QList<QByteArray> lines = readLines(path, &exists, &readable);
    // A file that cannot be read would be replaced by this one key alone.
    if (exists && (!readable || !QFileInfo(path).isWritable()))
        return false;

    int sectionStart = -1;  // index of the section header
    int lastInSection = -1; // last non-blank line that belongs to the section
    int keyLine = -1;
    QByteArray stored;      // the key's raw value, null when it has no line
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
            stored = v.isNull() ? QByteArray("") : v;
            break;
        }
    }

    const QByteArray value = bytes ? *bytes : valueBytes(stored.isNull() ? nullptr : &stored, *text);
    if (written)
        *written = value;
    const QByteArray newLine = toCodePage(key) + '=' + value;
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

}  // namespace

bool writeProfileString(const QString& path, const QString& section, const QString& key, const QString& value,
                        QByteArray* written)
{
    return writeProfile(path, section, key, &value, nullptr, written);
}

bool writeProfileBytes(const QString& path, const QString& section, const QString& key, const QByteArray& bytes)
{
    return writeProfile(path, section, key, nullptr, &bytes, nullptr);
}

bool profileUnreadable(const QString& path, QString* why)
{
    bool exists = false, readable = false;
    readLines(path, &exists, &readable, why);
    return exists && !readable;
}

}  // namespace platform
