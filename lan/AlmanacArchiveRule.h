#pragma once
// Whether a station PC's missing almanac is expected because it has just
// archived it at the month's roll-over, judged on the client's clock.
#include <QDateTime>
#include <QString>

namespace lan {

struct AlmanacRuleInputs {
    bool optonehour = false;  // the Units dialog's 10.00 am option
    QString tnineam;          // the main window's stored text ("True"/"False")
    bool OptFirst = true;     // roll-over on the first day of the month
    bool OptLast = false;     // roll-over on the last day
};

bool almanacJustArchived(const QDateTime& now, const AlmanacRuleInputs& in);

}  // namespace lan
