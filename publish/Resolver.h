#pragma once
// resolvtag: a 14-character window of a template in, the value text out.
#include "publish/TagContext.h"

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
// file text reused at every later occurrence in the run.
class TagCache {
public:
    enum class Form { Plain, Wml };
    explicit TagCache(const TagContext& c, Form form = Form::Plain);

    // The file text of the window's value; "" for a window that is no tag.
    QByteArray operator()(QByteArrayView window);

private:
    TagContext c_;  // a copy: it holds references only
    Form form_;
    std::vector<QByteArray> values_;
    std::vector<bool> known_;
};

// The WML form of a value: every "°" becomes " Deg.", then every "  Deg."
// becomes " Deg." (12.3 °C is written 12.3 Deg.C).
QByteArray wmlValue(QByteArray fileText);

}  // namespace publish
