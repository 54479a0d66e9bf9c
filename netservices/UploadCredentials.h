#pragma once
// The main window's copies of the upload credentials, in clear text: filled
// by the internet settings load and by the dialog's "Done" only, and sent by
// the weather-network and APRS uploads (so an unsaved edit in the dialog is
// not sent).
#include <QString>

namespace netservices {

struct UploadCredentials {
    QString wunderuser, wunderpass;
    QString HWuser, HWpass;
    QString APRSpass = QStringLiteral("-1");
};

}  // namespace netservices
