/*
 * Expands a template in one pass. memchr finds the next '~', and the bytes before it are copied
 * unchanged. The 14-byte window that starts there is resolved when it ends in "~~" and copied
 * otherwise. Scanning then resumes after the window.
 */
#include "publish/TemplateScan.h"

#include <cstring>

namespace publish {

void expandTemplate(QByteArrayView tmpl, const TagResolver& resolve, QByteArray& out)
{
    constexpr qsizetype window = 14;
    const char* p = tmpl.data();
    const qsizetype n = tmpl.size();
    out.reserve(out.size() + n);
    qsizetype i = 0;
    while (i < n) {
        const void* hit = std::memchr(p + i, '~', size_t(n - i));
        if (!hit) {
            out.append(p + i, n - i);
            return;
        }
        const qsizetype t = static_cast<const char*>(hit) - p;
        out.append(p + i, t - i);
        if (n - t < window) {
            out.append(p + t, n - t);
            return;
        }
        // Only the window's last two bytes are tested. Its second byte is not, so "~X" followed by
        // ten characters and "~~" still goes to the resolver.
        if (p[t + 12] == '~' && p[t + 13] == '~')
            out.append(resolve(QByteArrayView(p + t, window)));
        else
            out.append(p + t, window);
        i = t + window;
    }
}

QByteArray expandTemplate(QByteArrayView tmpl, const TagResolver& resolve)
{
    QByteArray out;
    expandTemplate(tmpl, resolve, out);
    return out;
}

}  // namespace publish
