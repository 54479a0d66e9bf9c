#pragma once
// The jobs above the station link that it reads, never writes: the daily
// changeover, the FTP upload, the mail send and the weather-network upload.
// While one runs the serial watchdog stays quiet, and the changeover drops
// serial input.
struct JobActivity {
    const bool& changebusy;
    const bool& uloadftpbusy;
    const bool& emailbusy;
    const bool& wubusy;
};
