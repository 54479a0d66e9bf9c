#pragma once
// What the formatting module's files share.
#include "core/NumberText.h"
#include "station/Conditions.h"
#include "formatting/ReadingFormat.h"

#include <QLatin1String>
#include <QString>

#include <cmath>
#include <optional>

namespace fmt::parts {

inline const QChar Dot = QLatin1Char('.');

inline QChar localePoint()
{
    return num::localePoint();
}

// The shortest text of the absolute value.
inline QString magnitude(double v, bool single, QChar point)
{
    return num::text(std::fabs(v), single ? num::Precision::Single : num::Precision::Double, point);
}

// A purpose that shows a sensor error as "Error".
inline bool showsError(Purpose p)
{
    return p == Purpose::Box || p == Purpose::Page || p == Purpose::Log;
}

// The text of a quantity that shows no number: "Error" (nothing in a page
// number) where the purpose shows its sensor's error, nothing before the
// first reading, notAvailable in a box and the log while not available
// (after largeLabel on the large-text window, nothing elsewhere). None when
// the quantity's number is to be shown.
inline std::optional<QString> stateText(const qty::Quantity& q, Purpose p, QLatin1String largeLabel,
                                        const QString& notAvailable)
{
    if (q.error && showsError(p))
        return QStringLiteral("Error");
    if (q.error && p == Purpose::PageNumber)
        return QString();
    switch (q.state) {
    case qty::State::None: return QString();
    case qty::State::NotAvailable:
        if (p == Purpose::Box || p == Purpose::Log)
            return notAvailable;
        if (p == Purpose::Large)
            return largeLabel + notAvailable;
        return QString();
    case qty::State::Value:
    case qty::State::Calm: break;
    }
    return std::nullopt;
}

}  // namespace fmt::parts
