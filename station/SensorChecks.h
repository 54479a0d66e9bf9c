#pragma once
// The sensor checks: each decides whether the latest data of its sensor may
// be used. A first faulty reading is held back without a report; a second one
// in a row is reported (program-log line once, the sensor-error window, red
// value box, "Error" in the sensor's texts). After a call the caller reads
// p.sensors.sensorsok and the check's pending flag.
class Program;

void CheckWindSensor(Program& p);   // the separate wind record
void CheckWindSensor2(Program& p);  // the block's wind group
void CheckOutTempSensor(Program& p);
void CheckOutHumSensor(Program& p);
void CheckInHumSensor(Program& p);
void CheckInTempSensor(Program& p);
void CheckBaroSensor(Program& p);
void CheckRainSensor(Program& p);
