#pragma once
struct NetServicesContext;

// The reading's instant in UTC as the uploads write it; nothing until
// start-up is complete. Least form: makes no texts yet; publish/UtcTexts.h
// makes them and is wired in with the weather-network uploads.
void MakeUTCStrings(NetServicesContext& p);
