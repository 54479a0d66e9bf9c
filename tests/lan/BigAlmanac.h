#pragma once
// An almanac of about the given size for the transfer tests: a header, then
// one record a line, so any tail of it starts in the middle of a record.
#include <QByteArray>

inline QByteArray almanacOf(qsizetype bytes)
{
    QByteArray a = "Ostrel almanac,High,Low,Rain\r\n";
    for (int i = 0; a.size() < bytes; ++i)
        a += QByteArray::number(i % 28 + 1) + " Jan 2026," + QByteArray::number(i) + ",12.5,-3.1,1013.2,9.00am\r\n";
    return a;
}
