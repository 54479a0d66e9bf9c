/*
 * Checks the location dialog's entry and turns it into signed decimal texts, marks them on the map
 * and stores them. Verify picks the decimal check or the degrees-minutes-seconds check by Check3.
 * A failing check shows a message and sets focusBox. An unreadable text on the decimal or mark
 * path throws VerifyError, which Verify reports in an error box. Success sets verified, which
 * Accept needs before it writes latdec and longdec.
 */
#include "setup/LocationRules.h"

#include "core/NumberText.h"
#include "setup/SetupContext.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "setup/GeoPlot.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace {

// An error of a step of Verify Position that no check caught.
struct VerifyError {
    int number;
    QString description;
};

void message(const QString& text)
{
    platform::boxes().show(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                           QStringLiteral("Ostrel"));
}

// A failed check: its message, then the failing box is selected and focused.
void fail(SetupContext& p, int box, const QString& text)
{
    message(text);
    p.locationDialog.focusBox = box;
}

double number(const QString& text)
{
    const auto v = num::parse(text);
    if (!v)
        throw VerifyError{13, QStringLiteral("Type mismatch")};
    return *v;
}

QString rangeText(int limit)
{
    return QStringLiteral("Input needs to be between 0 and %1.").arg(limit);
}

// "0.000000" with the computer's decimal separator.
QString sixDecimals(double v)
{
    QString t = QString::number(v, 'f', 6);
    // A tiny negative value such as -0.0000001 formats as "-0.000000"; the sign is dropped.
    if (t.startsWith(QLatin1Char('-')) && t.mid(1) == QLatin1String("0.000000"))
        t = t.mid(1);
    // Under a comma locale, 0.5 becomes "0,500000".
    return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

bool validateDMS(SetupContext& p, int degBox, int minBox, int secBox, int limit, bool negative, QString& out)
{
    LocationDialogState& d = p.locationDialog;
    double parts[3] = {};
    const int boxes[3] = {degBox, minBox, secBox};
    for (int i = 0; i < 3; ++i) {
        const QString t = d.Text[boxes[i]].trimmed();
        if (t.isEmpty())
            continue;  // an empty box counts as 0
        const auto v = num::parse(t);
        if (!v) {
            fail(p, boxes[i], QStringLiteral("Input must be numeric."));
            return false;
        }
        // Bounds are inclusive: degrees run up to 90 or 180, and minutes and seconds up to 60
        // each.
        const int max = i == 0 ? limit : 60;
        if (*v < 0 || *v > max) {
            fail(p, boxes[i], rangeText(max));
            return false;
        }
        parts[i] = *v;
    }
    // For example, 51° 30' 36" gives 51 + 0.5 + 0.01 = 51.51, shown as "51.510000". 90° 0' 1"
    // passes each box, but the sum exceeds 90.
    double value = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (value > limit) {  // 90 degrees 30 minutes is no latitude
        fail(p, degBox, rangeText(limit));
        return false;
    }
    // Zero is not negated, so South with all zeros still gives "0.000000".
    if (negative && value != 0)
        value = -value;
    out = sixDecimals(value);
    return true;
}

// Marks latdec / longdec on the map, each rounded to whole degrees.
void mark(SetupContext& p)
{
    const LocationDialogState& d = p.locationDialog;
    const double lat = number(d.latdec);
    const double lon = number(d.longdec);
    // Rounding is half-even, so 51.51 marks 52 and 0.5 marks 0.
    ModGeoplot::GeoPlot(p, int(num::roundHalfEven(lon)), int(num::roundHalfEven(lat)));
}

bool verifyDecimal(SetupContext& p)
{
    LocationDialogState& d = p.locationDialog;
    const double lat = number(d.Text[3]);
    if (lat < 0 || lat > 90) {
        fail(p, 3, rangeText(90));
        return false;
    }
    const double lon = number(d.Text[4]);
    if (lon < 0 || lon > 180) {
        fail(p, 4, rangeText(180));
        return false;
    }
    d.latdec = num::display(d.Check1 ? -lat : lat);
    // Longitude is positive only when East is ticked; latitude is negative when South is ticked.
    d.longdec = num::display(d.Check2 ? lon : -lon);
    mark(p);
    return true;
}

bool verifyDMS(SetupContext& p)
{
    // Both coordinates are checked, so two messages may show, and focusBox ends on the later
    // failing box.
    const bool lat = Ostrellatlong_ValidateLatitudeDMS(p);
    const bool lon = Ostrellatlong_ValidateLongitudeDMS(p);
    if (lat && lon) {
        mark(p);
        return true;
    }
    // After a failed check the mark moves to what the fields hold, when they
    // hold a position at all; the check's own message has been shown.
    const LocationDialogState& d = p.locationDialog;
    // latdec and longdec may hold an earlier success, or just the coordinate that passed now.
    // Checking that they parse keeps mark from throwing.
    if (num::parse(d.latdec) && num::parse(d.longdec))
        mark(p);
    return false;
}

}  // namespace

void Ostrellatlong_Form_Activate(SetupContext& p)
{
    LocationDialogState& d = p.locationDialog;
    const LocationSettings& loc = p.settings.location;
    d.verified = false;
    d.focusBox = 0;
    ModGeoplot::GeoPlot(p, 0, 0);
    for (int i = 3; i <= 8; ++i)
        d.Text[i] = QStringLiteral("0");
    // When either stored coordinate is "999", the boxes stay "0", the mark stays at 0,0 and Accept
    // stays off.
    if (loc.Latitude == QLatin1String("999") || loc.Longitude == QLatin1String("999"))
        return;
    // The mode is switched before the boxes are filled, because the switch clears Text[3..8].
    Ostrellatlong_setCheck3(p, true);
    const double lat = num::parse(loc.Latitude).value_or(0);
    const double lon = num::parse(loc.Longitude).value_or(0);
    d.Text[3] = num::display(std::fabs(lat));
    d.Text[4] = num::display(std::fabs(lon));
    d.Check1 = lat < 0;
    // Zero longitude counts as east, and zero latitude as north.
    d.Check2 = lon >= 0;
    Ostrellatlong_Command2_Click(p);
}

void Ostrellatlong_setCheck3(SetupContext& p, bool decimalDegrees)
{
    // Setting the mode that is already on leaves the entry as typed.
    if (p.locationDialog.Check3 == decimalDegrees)
        return;
    p.locationDialog.Check3 = decimalDegrees;
    Ostrellatlong_Check3_Click(p);
}

void Ostrellatlong_Check3_Click(SetupContext& p)
{
    // The layout follows Check3 in the window.
    for (int i = 3; i <= 8; ++i)
        p.locationDialog.Text[i] = QStringLiteral("0");
}

bool Ostrellatlong_Command2_Click(SetupContext& p)
{
    LocationDialogState& d = p.locationDialog;
    // Clearing focusBox first means a passing Verify leaves focus where it is.
    d.focusBox = 0;
    bool ok = false;
    try {
        ok = d.Check3 ? verifyDecimal(p) : verifyDMS(p);
    } catch (const VerifyError& e) {
        platform::boxes().show(QStringLiteral("Error Number: %1\r\nDescription: %2").arg(e.number).arg(e.description),
                               platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Error"));
        ok = false;
    }
    // A failed Verify after a success turns Accept off again.
    d.verified = ok;
    return ok;
}

bool Ostrellatlong_ValidateLatitudeDMS(SetupContext& p)
{
    LocationDialogState& d = p.locationDialog;
    return validateDMS(p, 3, 5, 7, 90, d.Check1, d.latdec);
}

bool Ostrellatlong_ValidateLongitudeDMS(SetupContext& p)
{
    LocationDialogState& d = p.locationDialog;
    return validateDMS(p, 4, 6, 8, 180, !d.Check2, d.longdec);
}

void Ostrellatlong_Command1_Click(SetupContext& p)
{
    LocationDialogState& d = p.locationDialog;
    if (!d.verified)
        return;
    const QString Main = QStringLiteral("Main");
    // The ini file is written first, then the live settings, and the dialog is hidden last.
    p.IniFile.SaveSetting(Main, QStringLiteral("Latitude"), d.latdec);
    p.IniFile.SaveSetting(Main, QStringLiteral("Longitude"), d.longdec);
    p.settings.location.Latitude = d.latdec;
    p.settings.location.Longitude = d.longdec;
    p.windows.hide(Form::Ostrellatlong);
}

void Ostrellatlong_Command3_Click(SetupContext& p)
{
    p.windows.hide(Form::Ostrellatlong);
}
