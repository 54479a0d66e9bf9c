#include "netservices/InternetActions.h"

void enableInternetActions(bool fromNet, bool graphsDisplayed, InternetDialogState& d)
{
    if (fromNet || !graphsDisplayed)
        return;
    d.cmdFTP.Enabled = d.cmdMail.Enabled = d.cmdUpload.Enabled = true;
}
