#pragma once
// The e-mail jobs the per-block processing starts. Least forms: no message is
// built and none is sent. The mail builders and the mail job of this folder
// (netservices/MailBuilders.h, MailJob.h) are built but not yet wired in;
// these stand in for them until they are.
struct NetServicesContext;

// Builds the alarm e-mail. Least form: builds no message; clears windalarm and
// marks the next mail as an alarm mail, as the real builder does at its end.
void genAlarmMail(NetServicesContext& p);
// Sends one e-mail. Least form: sends nothing; keeps the job's frame that the
// rest of the program relies on: emailbusy is set while it runs (it yields
// once meanwhile) and the serial watchdog is stopped and started again.
void uploadmail(NetServicesContext& p);

// The per-block steps of this subsystem.

// On a station PC: a standing alarm with "Send an e-mail on alarm" ticked is
// mailed once (genAlarmMail, uploadmail) unless a mail is being sent;
// AlarmMailSent is set whatever became of the send.
void sendAlarmMail(NetServicesContext& p);
// On a station PC, once the graphs are shown: the internet dialog's FTP, mail
// and upload test buttons are enabled.
void enableInternetActions(NetServicesContext& p);
