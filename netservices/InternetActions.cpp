/*
 * Decides from the settings alone which of the internet dialog's three force buttons may be
 * enabled, and sets their Enabled flags. enableInternetActions is the entry point used outside the
 * dialog, and it leaves usable true.
 */
#include "netservices/InternetActions.h"

#include "netservices/InternetSettingsSave.h"

namespace netservices {

ForceFields forceFieldsComplete(const InternetSettings& s)
{
    const FtpSettings& f = s.ftp;
    const MailSettings& m = s.mail;
    const WeatherNetSettings& w = s.weathernet;
    bool ftp = true;
    // With timed FTP and e-mail too both off, the FTP button is ready whatever its fields hold.
    if (f.FTPen || m.EMailToo)
        ftp = f.FTPServer.size() >= 4 && f.FTPRemoteFile.size() >= 4 && remoteNameUsable(f.FTPRemoteFile)
              && f.FTPUser.size() >= 2 && f.FTPPass.size() >= 2;
    const bool mail = m.MailServer.size() >= 4 && m.MailTo.size() >= 4 && m.MailMyAddr.size() >= 4;
    const bool wuShort = w.WUactive && w.WUuser.size() < 4 && w.WUpass.size() < 4;
    const bool hwShort = w.HWactive && w.HWuser.size() < 4 && w.HWpass.size() < 4;
    const bool aprsShort = w.APRSactive && w.APRSuser.size() < 4;
    return {ftp, mail, !(wuShort || hwShort || aprsShort)};
}

void setForceButtons(InternetDialogState& d, const ForceFields& ready, bool usable)
{
    d.cmdFTP.Enabled = usable && ready.ftp;
    d.cmdMail.Enabled = usable && ready.mail;
    d.cmdUpload.Enabled = usable && ready.upload;
}

}  // namespace netservices

void enableInternetActions(bool fromNet, bool graphsDisplayed, const InternetSettings& s, InternetDialogState& d)
{
    // On a LAN client, or before the graphs are shown, the buttons keep their current states.
    if (fromNet || !graphsDisplayed)
        return;
    netservices::setForceButtons(d, netservices::forceFieldsComplete(s));
}
