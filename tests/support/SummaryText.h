#pragma once
// What the tests read in the almanac and in the monthly summary.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The almanac's records (the lines that begin with a digit) in its text.
inline QStringList almanacRecordsIn(const QString& almanac)
{
    QStringList out;
    for (const QString& l : almanac.split(QStringLiteral("\r\n")))
        if (!l.isEmpty() && l[0].isDigit())
            out << l;
    return out;
}

// A summary report of `entries` records covering day `from` to day `to` of
// the month (its name as the report writes it), with the month's rain.
inline ::testing::AssertionResult wholeSummary(const QString& report, int entries, int from, int to,
                                               const QString& month, const QString& rain)
{
    const QString period = QStringLiteral("There are %1 entries in the selected almanac file\r\n"
                                          "covering the period %2 %3 to %4 %3.")
                               .arg(entries)
                               .arg(from)
                               .arg(month)
                               .arg(to);
    const QString total = QStringLiteral("Total rainfall for ") + month + QStringLiteral(": ") + rain;
    if (report.contains(period) && report.contains(total))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << period.toStdString() << "\" and \"" << total.toStdString()
                                         << "\" in:\n" << report.toStdString();
}
