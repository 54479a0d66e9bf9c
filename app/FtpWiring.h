#pragma once
// The FTP upload in the running program: the FTP component's events and the
// time-out's tick to their handlers, the cycle's calls of the connection
// (dial-up, hang-up, the reachability test on Inet2) and the internet
// settings dialog's "Force FTP Now".
class Program;

void wireFtp(Program& p);
