#pragma once
// The publishing jobs of the running program over its state: the page run
// (genhtml), the per-minute export (TimUI), the UI weather file and APRS
// packet (genuiview), the APRS position and the UTC texts of the reading.
#include "publish/TagContext.h"
#include "publish/UiWeather.h"

struct StationClock;
struct PublishContext;
struct StationDecoding;
struct StationDisplaySink;

// The five sensor checks over the station link, run on the latest reading
// before the UI weather file and the weather-network query take its values.
publish::SensorCheckCalls sensorCheckCalls(StationDecoding& s, StationDisplaySink& show);

// What the tags read now. mail: the mail being built, null for pages and files.
publish::TagContext tagContext(PublishContext& p, const publish::MailBuild* mail = nullptr);

// One page run: ostrelraw.txt, the pages and wx.wml, as every job that needs
// fresh pages asks for one (the FTP cycle, the "e-mail too" path of the
// mails, the FTP test button). It runs to its end without waiting on anything
// (it reads the templates and writes the pages), so the pages are made when
// it returns.
void genhtml(PublishContext& p);

// The UI weather file and the APRS packet from the latest reading.
publish::UiWeatherResult genuiview(PublishContext& p);

// OstrelData.txt, OstrelData.csv and wxtext.txt.
void GenDataFiles(PublishContext& p);

// The tick of TimUI (every 60 s): on a station PC once start-up is complete,
// genuiview and GenDataFiles (nothing while a genuiview pass is in progress).
void TimUI_Timer(PublishContext& p);

// The APRS position texts from the stored location (every block).
void MakeAPRSPosition(PublishContext& p);

// The UTC texts of the station's clock (every block's time group, each page
// run, each weather-network cycle).
void MakeUTCStrings(PublishContext& p, const StationClock& clock);
