#pragma once
// The background jobs whose last failure stands on the main window until the
// job next succeeds (WindowSystem::setJobFailure), by the names it keeps them
// under.
namespace job {
inline constexpr char Ftp[] = "FTP";
inline constexpr char WebPages[] = "Web pages";
inline constexpr char LocalSave[] = "Local save";
inline constexpr char Email[] = "Email";
inline constexpr char WeatherUnderground[] = "Weather Underground";
inline constexpr char Weatherforyou[] = "Weatherforyou";
inline constexpr char Aprs[] = "APRS";
}  // namespace job
