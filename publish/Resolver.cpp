/*
 * Resolves template tags against one vocabulary, built on first use from the three tag tables in
 * this order: current readings, day records, then time, place and text. A tag's index is its
 * position in that order, found by an exact, case-sensitive lookup of a 14-character window.
 * resolvtag evaluates a tag at every call. TagCache evaluates once per run each tag that keeps its
 * value within a run, then re-encodes the stored text for each template's character set.
 */
#include "publish/Resolver.h"

#include "publish/TagTable.h"

#include <string_view>
#include <unordered_map>

namespace publish {
namespace {

struct Vocabulary {
    std::vector<const TagDef*> tags;
    std::unordered_map<std::string_view, int> index;

    Vocabulary()
    {
        for (auto table : {currentReadingTags(), dayRecordTags(), timePlaceTextTags()})
            for (const TagDef& t : table) {
                // emplace keeps the first entry, so if a name appeared twice, the later tag would
                // still be listed but never found by name.
                index.emplace(std::string_view(t.name), int(tags.size()));
                tags.push_back(&t);
            }
    }
};

const Vocabulary& vocabulary()
{
    static const Vocabulary v;
    return v;
}

}  // namespace

int tagCount()
{
    return int(vocabulary().tags.size());
}

int tagIndex(QByteArrayView window)
{
    if (window.size() != kTagLength)
        return -1;
    const auto& idx = vocabulary().index;
    const auto it = idx.find(std::string_view(window.data(), size_t(window.size())));
    return it == idx.end() ? -1 : it->second;
}

int tagIndex(QStringView window)
{
    if (window.size() != kTagLength)
        return -1;
    char bytes[kTagLength];
    for (qsizetype i = 0; i < kTagLength; ++i) {
        const char16_t u = window[i].unicode();
        // A non-ASCII character ends the lookup with -1 before any byte is compared.
        if (u >= 0x80)
            return -1;  // every name is ASCII
        bytes[i] = char(u);
    }
    return tagIndex(QByteArrayView(bytes, kTagLength));
}

const char* tagName(int i)
{
    return vocabulary().tags.at(size_t(i))->name;
}

QString resolvtag(const TagContext& c, QStringView window)
{
    const int i = tagIndex(window);
    return i < 0 ? QString() : vocabulary().tags[size_t(i)]->value(c);
}

TagCache::TagCache(const TagContext& c, Form form)
    : c_(c), form_(form), values_(size_t(tagCount())), known_(size_t(tagCount()), false)
{
}

QByteArray TagCache::operator()(QByteArrayView window)
{
    const int i = tagIndex(window);
    if (i < 0)
        return {};
    const TagDef& t = *vocabulary().tags[size_t(i)];
    // The stored value is already in the cache's form; only the encoding is redone, since
    // setCharset may change between templates.
    if (known_[size_t(i)])
        return encodeText(values_[size_t(i)], charset_);
    QString v = t.value(c_);
    if (form_ == Form::Wml)
        v = wmlValue(std::move(v));
    if (t.sameWithinRun) {
        values_[size_t(i)] = v;
        known_[size_t(i)] = true;
    }
    return encodeText(v, charset_);
}

QString wmlValue(QString v)
{
    const QChar degree(0x00B0);
    if (!v.contains(degree))
        return v;
    v.replace(degree, QLatin1String(" Deg."));
    // This collapses the double space left where the value already had a space before the degree
    // sign, while "12°" becomes "12 Deg.".
    v.replace(QLatin1String("  Deg."), QLatin1String(" Deg."));
    return v;
}

}  // namespace publish
