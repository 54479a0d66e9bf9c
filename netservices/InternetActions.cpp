#include "netservices/InternetActions.h"

#include "netservices/NetServicesContext.h"

void enableInternetActions(NetServicesContext& p)
{
    if (p.settings.comms.fromnet || !p.run.GraphsDisplayed)
        return;
    InternetDialogState& d = p.internetDialog;
    d.cmdFTP.Enabled = d.cmdMail.Enabled = d.cmdUpload.Enabled = true;
}
