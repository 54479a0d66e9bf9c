#pragma once
// The sensor checks: each decides whether the latest data of its sensor may
// be used. A first faulty reading is held back without a report; a second one
// in a row is reported (program-log line once, the sensor-error window, red
// value box, "Error" in the sensor's texts). After a call the caller reads
// p.sensors.sensorsok and the check's pending flag.
struct StationContext;

void CheckWindSensor(StationContext& p);   // the separate wind record
void CheckWindSensor2(StationContext& p);  // the block's wind group
void CheckOutTempSensor(StationContext& p);
void CheckOutHumSensor(StationContext& p);
void CheckInHumSensor(StationContext& p);
void CheckInTempSensor(StationContext& p);
void CheckBaroSensor(StationContext& p);
void CheckRainSensor(StationContext& p);
