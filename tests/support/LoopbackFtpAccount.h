#pragma once
// The pages' upload set to the account the loopback FTP peers of the upload
// tests serve (user "weather", password "s3cret-pw"), ticked or not.
#include "core/InternetSettings.h"

inline void useLoopbackFtpAccount(FtpSettings& f, bool enabled)
{
    f.FTPen = enabled;
    f.FTPServer = QStringLiteral("127.0.0.1");
    f.FTPUser = QStringLiteral("weather");
    f.FTPPass = QStringLiteral("s3cret-pw");
    f.FTPRemoteFile = QStringLiteral("index.html");
}
