#pragma once
// The rules that tie the internet settings dialog's controls together: the
// check boxes that exclude or enable each other, the two interval pickers and
// the list of mail sending times. They work on the live settings, so the
// settings load, "Done" and the dialog window share them.
#include "core/Settings.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace netservices {

// Enabled states of the controls the rules switch.
struct InternetEnables {
    bool ChkDoEmailToo = true;
    bool ChkHangup = true;
    bool txtWUuser = true, txtWUpass = true;
    bool txtHWUser = true, txtHWpass = true;
    bool txtAPRSID = true;
};

// The FTP interval of the two pickers (hours 0..24, minutes 0..59), after
// their rules: 24 hours always carries 0 minutes and 0:00 becomes 0:01.
struct FtpInterval {
    int hours = 0;
    int minutes = 2;
};
FtpInterval ftpInterval(int hours, int minutes);

// The weather-network interval picker (5..60 minutes). Its change rule moves
// 21..30 to 30 and 31..60 to 60 and sets the arrow step, so the arrows go
// through 5, 10, 15, 20, 30 and 60.
class NetworkIntervalBar {
public:
    static constexpr int Min = 5;
    static constexpr int Max = 60;
    int value() const { return value_; }
    int step() const { return step_; }
    // Sets the bar (clamped to its range) and runs the change rule.
    void set(int minutes);
    void up() { set(value_ + step_); }
    void down() { set(value_ - step_); }

private:
    int value_ = 10;
    int step_ = 5;
};

// The check boxes' click rules. A setter changes its box; when the value
// changes, the box's rule runs (and the rules of the boxes it changes).
class InternetRules {
public:
    // The network interval bar starts at the value of txtWUmins.
    InternetRules(InternetSettings& s, InternetEnables& e);

    // Start-up is complete: the APRS interval notice may show.
    bool fullystarted = false;
    // Shows the notice that APRS keeps a 10-minute minimum while the
    // weather-network interval is under 10 minutes.
    std::function<void()> aprsIntervalNotice;

    void setChkEnableFTP(bool on);
    void setChkDoEmailToo(bool on);
    void setChkSendMail(bool on);
    void setChkDial(bool on);
    void setChkWU(bool on);
    void setChkHW(bool on);
    void setChkAPRS(bool on);
    // VScroll3: sets txtWUmins from the bar's value after its rule.
    void setNetworkInterval(int minutes);
    const NetworkIntervalBar& networkBar() const { return bar_; }

private:
    void aprsNotice();

    InternetSettings& s_;
    InternetEnables& e_;
    NetworkIntervalBar bar_;
};

// The hour at which the weather day ends: 0 (midnight), 9, or 10 (9:00 am
// with the hour added); -1 when no changeover option is selected.
int changeoverHour(const ChangeoverSettings& co);

// The entry "Add ->" puts into the mail-time list for the picker texts H and
// M ("HH", "MM"): "*CHANGE*" for a time from 5 minutes before to 5 minutes
// after the changeover hour in use, else "HH:MM"; empty when nothing is added.
QString mailTimeEntry(const QString& H, const QString& M, const ChangeoverSettings& co);

// Adds an entry to the list, which keeps itself in text order ("*CHANGE*"
// sorts before every time); duplicates are kept.
void addMailTime(QStringList& list, const QString& entry);

// The text of a mail-time picker: two digits.
QString pickerText(int value);

}  // namespace netservices
