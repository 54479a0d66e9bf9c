/*
 * Builds the template by walking the current-reading, day-record and time-place-text tag tables in
 * that order.
 */
#include "support/EveryTag.h"

#include "publish/TagTable.h"

QByteArray everyTag(const QByteArray& head, const QByteArray& lineEnd, const QByteArray& tail)
{
    QByteArray out = head;
    for (const auto& table : {publish::currentReadingTags(), publish::dayRecordTags(), publish::timePlaceTextTags()})
        for (const publish::TagDef& t : table) {
            const QByteArray tag(t.name);
            // Drops two marker characters from each end: "~~WEBOUTTEMP~~" (14 characters) gives
            // mid(2, 10), "WEBOUTTEMP".
            out += tag.mid(2, tag.size() - 4) + ": " + tag + lineEnd;
        }
    return out + tail;
}
