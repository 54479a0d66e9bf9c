#pragma once
// The rules by which a tag turns a field into its value.
#include <QString>

#include <optional>

namespace publish::rules {

// Conversion factors from station units.
inline constexpr double kmh = 3.6;
inline constexpr double mph = 2.23693;
inline constexpr double knots = 1.96936;
inline constexpr double inchesPerMm = 0.0393700787401575;
inline constexpr double inHgPerHpa = 0.029528750668088;

// The trimmed text up to its first blank; "Error" gives "".
QString firstWord(const QString& text);

// The trimmed text up to its first blank, "Error" included.
QString upToBlank(const QString& text);

// A Celsius value in Fahrenheit, one decimal, with its sign: "+71.6", "-4.2",
// "+32"; none (an empty station-unit text) gives "+0".
QString fahrenheit(std::optional<double> celsius);

// A station-unit value times factor, rounded to the decimals (halves to
// even), in the locale's decimal form.
QString converted(double stationValue, double factor, int decimals);

// A speed in m/s: "0" at 0.2 m/s or below, else times factor (1 for m/s),
// rounded to one decimal.
QString speed(double metresPerSecond, double factor);
// The same with "Calm" at 0.2 m/s or below.
QString calm(double metresPerSecond, double factor);
// Times factor, rounded to one decimal, without the calm test.
QString scaledSpeed(double metresPerSecond, double factor);

// A stored latitude or longitude in degrees, minutes and seconds:
// "51° 30' 00.00'' North", "000° 15' 00.00'' West"; "999" gives "Unknown".
QString degreesMinutesSeconds(const QString& setting, bool latitude);

// The end of the weather day as the settings give it: "Midnight", "9.00 am",
// "10.00 am", or "" when neither changeover flag is "True".
QString changeoverWord(const QString& tmidnight, const QString& tnineam, bool addOneHour);

// Part i (0 hours, 1 minutes, 2 seconds) of an "HH:MM:SS" text as a number
// without leading zero; "" when the text is no time.
QString timePart(const QString& hms, int i);

}  // namespace publish::rules
