#pragma once
// The sensor checks: each decides whether the latest data of its sensor may
// be used. A first faulty reading is held back without a report; a second one
// in a row is reported (program-log line once, the sensor-error window, red
// value box, "Error" in the sensor's texts). After a call the caller reads
// p.sensors.sensorsok and the check's pending flag. The sink is where the
// sensor-error window opens.
struct StationDecoding;
struct StationDisplaySink;

void CheckWindSensor(StationDecoding& p, StationDisplaySink& show);   // the separate wind record
void CheckWindSensor2(StationDecoding& p, StationDisplaySink& show);  // the block's wind group
void CheckOutTempSensor(StationDecoding& p, StationDisplaySink& show);
void CheckOutHumSensor(StationDecoding& p, StationDisplaySink& show);
void CheckInHumSensor(StationDecoding& p, StationDisplaySink& show);
void CheckInTempSensor(StationDecoding& p, StationDisplaySink& show);
void CheckBaroSensor(StationDecoding& p, StationDisplaySink& show);
void CheckRainSensor(StationDecoding& p, StationDisplaySink& show);
