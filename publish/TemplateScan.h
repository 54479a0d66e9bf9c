#pragma once
// Expanding a template: its bytes are copied, and every 14-character tag is
// replaced by its value.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>

namespace publish {

// The value of a window whose characters 13 and 14 are "~~" (a window that is
// no known tag gives "").
using TagResolver = std::function<QByteArray(QByteArrayView window)>;

// Appends the expansion of tmpl to out. A "~" opens a window of itself and the
// 13 characters after it. A window ending in "~~" is replaced by its value;
// any other window is copied as it stands, and its characters are not looked
// at again (so "~~~WEBOUTTEMP~~" stays as it is). A "~" with fewer than 13
// characters after it, at the end of the template, is copied with the rest.
// Line ends and every other byte are copied unchanged.
void expandTemplate(QByteArrayView tmpl, const TagResolver& resolve, QByteArray& out);
QByteArray expandTemplate(QByteArrayView tmpl, const TagResolver& resolve);

}  // namespace publish
