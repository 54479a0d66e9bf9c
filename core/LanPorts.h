#pragma once
// The LAN ports of the program (fixed by the LAN protocol): the station PC's
// synchronisation socket, a client's live-data port, and the port the station
// PC relays from.
namespace lanports {
constexpr int Sync = 60131;        // TCP: file synchronisation on the station PC
constexpr int ClientData = 60135;  // UDP: a client receives live data here
constexpr int RelayFrom = 60137;   // UDP: the station PC sends from here
}  // namespace lanports
