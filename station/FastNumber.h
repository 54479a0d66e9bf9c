#pragma once
// The program's number texts and roundings (core/NumberText.h) done without
// the C library's printf and strtod, for the decoders that run on every
// record. The results are the same as num::text, num::roundHalfEven and
// num::val; unusual inputs go to those.
#include "core/NumberText.h"

#include <QChar>
#include <QString>

namespace fastnum {

QString text(double value, num::Precision p, QChar point);
double roundHalfEven(double value, int decimals, num::Precision p);
double val(const QString& text);
// The user's locale decimal separator, as num::display uses it: read again by
// refreshLocalePoint() at the start of every record, kept in between.
QChar localePoint();
void refreshLocalePoint();

}  // namespace fastnum
