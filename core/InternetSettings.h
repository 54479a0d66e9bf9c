#pragma once
// [FTP] of the settings file: the internet settings dialog's live settings.
// Passwords are held here in clear text; the file holds them scrambled.
// The output timers, the day records and the publishing below the internet
// settings' own folder (netservices/) read them, so they live here.
#include <QString>
#include <QStringList>

struct FtpSettings {
    bool FTPen = false;  // "Enable timed FTP Uploading"
    QString FTPServer, FTPRemDir, FTPRemoteFile, FTPUser, FTPPass;
    QString FTPHours = QStringLiteral("0");
    QString FTPMins = QStringLiteral("2");
    bool FTPact = true;  // active mode
    bool LocalSave = false;
    QString LocalPath;
    bool LogFTPResponses = false;
    QString Additional_Files;
    QString UploadCount = QStringLiteral("1");
};

struct MailSettings {
    bool EMailEn = false;  // "Send email at the listed times"
    QString MailServer, MailTo, MailAttach, MailMyAddr;
    QStringList MailList;  // "HH:MM" or "*CHANGE*"
    bool EMailToo = false;
    QString MailTitle, Mailcc, MailBcc;
};

struct DialUpSettings {
    bool Dial = false;
    bool Hangup = true;
    // The reachability test's web server, "host" or "host:port" (port 80).
    QString NetCheckHost = QStringLiteral("time.gov");
};

struct WeatherNetSettings {
    bool WUactive = false;
    QString WUmins = QStringLiteral("10");
    QString WUuser, WUpass;
    bool HWactive = false;
    QString HWuser, HWpass;
    bool APRSactive = false;
    QString APRSuser;
    // The networks' upload servers, "host" or "host:port" (port 80).
    QString WUhost = QStringLiteral("weatherstation.wunderground.com");
    QString HWhost = QStringLiteral("www.weatherforyou.net");
};

struct InternetSettings {
    FtpSettings ftp;
    MailSettings mail;
    DialUpSettings dialup;
    WeatherNetSettings weathernet;
};
