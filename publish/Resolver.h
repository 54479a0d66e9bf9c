#pragma once
// resolvtag: a 14-character window of a template in, the value text out.
#include "publish/TagContext.h"
#include "publish/TemplateCharset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

namespace publish {

inline constexpr qsizetype kTagLength = 14;

// The number of tags the resolver knows.
int tagCount();
// The tag's index, or -1 when the window is no tag (names match exactly and
// case-sensitively).
int tagIndex(QByteArrayView window);
int tagIndex(QStringView window);
// The name of tag i.
const char* tagName(int i);

// The value of the tag in window; "" for a window that is no tag.
QString resolvtag(const TagContext& c, QStringView window);

// A resolver for one generation run: each tag is worked out once and its
// value reused at every later occurrence in the run, written in the
// character set of the template being expanded (the computer's code page
// unless told).
class TagCache {
public:
    enum class Form { Plain, Wml };
    explicit TagCache(const TagContext& c, Form form = Form::Plain);

    // The character set of the template expanded next.
    void setCharset(Charset charset) { charset_ = charset; }

    // The file text of the window's value; "" for a window that is no tag.
    QByteArray operator()(QByteArrayView window);

private:
    TagContext c_;  // a copy: it holds references only
    Form form_;
    Charset charset_ = platform::codePage();
    std::vector<QString> values_;
    std::vector<bool> known_;
};

// The WML form of a value: every "°" becomes " Deg.", then every "  Deg."
// becomes " Deg." (12.3 °C is written 12.3 Deg.C).
QString wmlValue(QString value);

}  // namespace publish
