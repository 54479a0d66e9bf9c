#pragma once
struct StationContext;

// A wind record in RawBlock: checked, decoded and applied once the first
// complete block has been processed; dropped silently when it is bad.
void docfgroup(StationContext& p);
// A 141-byte block in RawBlock: its five checksums checked, its reading texts
// built and its groups applied in order; dropped silently when it is bad, and
// stopped after its first group when the station's date is not valid.
void domaingroup(StationContext& p);
