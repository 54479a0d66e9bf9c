#pragma once
class Program;

// LAN ports of the program.
namespace lanports {
constexpr int Sync = 60131;        // TCP: file synchronisation on the station PC
constexpr int ClientData = 60135;  // UDP: a client receives live data here
constexpr int RelayFrom = 60137;   // UDP: the station PC sends from here
}  // namespace lanports

// Sets up the live-data socket (and, on a broadcasting station PC, the
// listening synchronisation socket).
void InitNetSockets(Program& p);
