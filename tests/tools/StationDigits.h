#pragma once
// Reading a group the way the station's digits are numbered: digit 2k+1 is
// the high nibble of byte k, digit 2k+2 its low nibble, written as upper-case
// hex characters.
#include <QByteArray>
#include <QString>
#include <initializer_list>

// The characters of the listed digits, in the order listed.
inline QString digitsOf(const QByteArray& group, std::initializer_list<int> numbers)
{
    const QByteArray hex = group.toHex().toUpper();
    QString out;
    for (int n : numbers)
        out += QChar(hex.at(n - 1));
    return out;
}

inline int digitValue(const QByteArray& group, int n)
{
    return QString(digitsOf(group, {n})).toInt(nullptr, 16);
}
