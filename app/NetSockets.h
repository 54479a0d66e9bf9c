#pragma once
// The LAN sockets as every configuration load sets them up in the running
// program.

class Program;

// Sets up DATAsock and, on a broadcasting PC, the server's listener; a
// missing TCP/IP protocol ends the program.
void InitNetSockets(Program& p);
