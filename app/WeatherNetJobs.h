#pragma once
// The weather-network uploads and the APRS-IS session as the running program
// holds them: the desk over the main window, the APRS-IS session and the
// cycle that timWU starts and the day's changeover repeats.
#include "netservices/AprsSession.h"
#include "netservices/ProgramDesk.h"
#include "netservices/WeatherNetCycle.h"

class Program;

struct WeatherNetJobs {
    explicit WeatherNetJobs(Program& p);

    netservices::ProgramDesk desk;
    netservices::AprsSession aprs;
    netservices::WeatherNetCycle cycle;
};

// Builds the program's jobs, gives timWU's tick to the cycle and "Force
// Upload Now" its job.
void wireWeatherNet(Program& p);
