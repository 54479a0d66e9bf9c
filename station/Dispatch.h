#pragma once
struct StationContext;

// A wind record in RawBlock: checked, decoded and applied once the first
// complete block has been processed, its wind handed to the consumers of a
// wind record (StationHooks::afterWindRecord) before its chill is made;
// dropped silently when it is bad.
void docfgroup(StationContext& station);
// A 141-byte block in RawBlock: its five checksums checked, its reading
// decoded and its groups applied in order; dropped silently when it is bad,
// and stopped after its time group when the station's date is not valid.
// Otherwise the reading goes to the consumers of a valid station time
// (StationHooks::afterStationTime) before the rest of the groups, and to the
// per-block processing (ProcessBlock) after the last.
void domaingroup(StationContext& station);
