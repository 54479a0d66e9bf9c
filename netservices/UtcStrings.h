#pragma once
struct NetServicesContext;

// The reading's instant in UTC as the uploads write it; nothing until
// start-up is complete. Least form: makes no texts yet; the weather-network
// Part of subsystem 8 fills it.
void MakeUTCStrings(NetServicesContext& p);
