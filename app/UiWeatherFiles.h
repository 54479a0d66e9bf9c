#pragma once
// The UI weather file and the APRS packet (ostrelUI.txt, APRS.txt) written
// from the program's state, and the sensor checks the uploads run on the
// latest reading before they take its values.
#include "publish/UiWeather.h"

class Program;
struct StationContext;

// The five sensor checks over the station link.
publish::SensorCheckCalls sensorCheckCalls(StationContext& s);

// One pass of genuiview (TimUI's tick and each APRS-IS session).
publish::UiWeatherResult genuiview(Program& p);
