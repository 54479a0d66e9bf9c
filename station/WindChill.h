#pragma once
// The wind chill texts of a wind group, from everything they are made of.
#include <QChar>
#include <QString>

#include <algorithm>

struct ChillInputs {
    QString outTemp;  // the raw outdoor temperature text
    QString average;  // the raw average wind speed text (m/s)
    bool computed;    // the program's own formula, else the console's chill
    char console[3];  // the console's sign nibble and its two chill digits
    bool fahrenheit;
    QString unit;     // the temperature unit text
    QChar point;      // the locale's decimal separator
    bool windRecord;  // the separate wind record, else the block
    bool operator==(const ChillInputs& o) const
    {
        return outTemp == o.outTemp && average == o.average && computed == o.computed
               && std::equal(console, console + 3, o.console) && fahrenheit == o.fahrenheit && unit == o.unit
               && point == o.point && windRecord == o.windRecord;
    }
};

struct ChillTexts {
    double native = 0;  // degrees Celsius as kept
    QString raw;        // signed, ".", Celsius
    QString shown;      // signed, in the unit, the locale's separator
    QString box;        // shown with its unit
    QString big;        // the large window's line
    QString log;        // signed, ".", in the unit
};

// The texts for the inputs; made again only for inputs not seen lately.
const ChillTexts& chillTexts(const ChillInputs& in);
