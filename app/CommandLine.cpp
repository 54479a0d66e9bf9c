/*
 * Reads the program's arguments before the window system starts. Help, version and the instance
 * check answer at once through out and return an outcome that stops the run. Qt's own options are
 * skipped along with their values, and -platform and -display are remembered. Any other argument
 * ends the run with status 2. Arguments are read left to right and the first one that stops the
 * run decides the outcome, so "--bogus --help" ends with status 2. Only once every argument is
 * accepted does displayAtHand check the environment, so a missing display gets one line and status
 * 1 rather than Qt's abort.
 */
#include "app/CommandLine.h"

#include "platform/InstanceLock.h"
#include "platform/ProgramFolder.h"
#include "platform/ShippedData.h"

#include <QTextStream>

#include <string_view>

namespace {

// takesValue says whether the option's value may come as the next argument, which
// handleCommandLine then skips.
struct QtOption {
    const char* name;
    bool takesValue;
};

// The options QApplication takes itself (Qt writes them with one dash or two).
const QtOption kQtOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true},
    {"reverse", false},  {"session", true},  {"style", true},   {"stylesheet", true},
    {"widgetcount", false}, {"nograb", false}, {"dograb", false}, {"display", true},
    {"geometry", true},  {"name", true},     {"title", true},   {"visual", true},
    {"ncols", true},     {"cmap", false},    {"sync", false},
};

// The Qt option an argument names (with "=value" or not), or nullptr.
const QtOption* qtOption(const QString& arg, bool* valueInline)
{
    // Strips two dashes or one, so "--style=fusion" and "-style" reduce to the same name; a bare
    // "-" or "--" leaves an empty name that matches no entry.
    QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    *valueInline = name.contains(QLatin1Char('='));
    // Only the text before the first '=' is compared, so "-platform=offscreen" looks up
    // "platform".
    name = name.section(QLatin1Char('='), 0, 0);
    for (const QtOption& o : kQtOptions)
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

// The window system Qt is asked for: the -platform option, else
// QT_QPA_PLATFORM, else none (Qt's default, X or Wayland), and the X
// display a -display option names.
struct Asked {
    QString platform;
    QString display;
};

// Whether a window system named (or Qt's default) has its display: X needs
// DISPLAY (or -display), Wayland WAYLAND_DISPLAY; the others (offscreen, vnc,
// a frame buffer ...) need none the environment tells of. A list such as
// "wayland;xcb" is tried in turn, so one with its display is enough.
bool displayAtHand(const Asked& asked)
{
    // A -display option counts for X even when DISPLAY is unset.
    const bool x = !asked.display.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // With no platform asked for, either display is enough.
    if (asked.platform.isEmpty())
        return x || wayland;
    // With "wayland;xcb" and only DISPLAY set, the wayland entry fails and the xcb entry returns
    // true; text after ':' in an entry is not part of the name.
    for (const QString& entry : asked.platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb")) {
            if (x)
                return true;
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (wayland)
                return true;
        } else {
            // Any other plugin is taken to need no display, so the first such entry ends the check
            // with true.
            return true;
        }
    }
    // Reached when every entry was xcb or wayland without its display, or when the list held only
    // empty parts, as ";" does.
    return false;
}

QString versionText()
{
    return QStringLiteral("Ostrel 2.02 (build 251003)\n");
}

}  // namespace

QString usageText()
{
    const QString help = platform::helpDocument();
    return QStringLiteral(
               "Usage: Ostrel [--headless] [--help | --version | --check-running]\n"
               "\n"
               "Ostrel shows, records and publishes the readings of a WM-918 / WX-200 weather\n"
               "station on a serial port, or of another Ostrel on the local network.\n"
               "\n"
               "Options:\n"
               "  -h, --help     show this text and end\n"
               "  -v, --version  show the version and end\n"
               "  --check-running\n"
               "                 say whether a copy of Ostrel runs in the program folder\n"
               "                 and end: status 0 when one does, 1 when none does\n"
               "  --headless     no one watches the screen (a station on a hidden display, as\n"
               "                 ./run.sh runs it without one): no message box opens; its\n"
               "                 words go to standard error and the program log, a question\n"
               "                 gets the answer that changes nothing, and a serial port\n"
               "                 that cannot be opened ends the program with exit status 1\n"
               "Qt's own options (-platform, -style, -display ...) are passed on to Qt.\n"
               "\n"
               "Environment:\n"
               "  OSTREL_HOME         the program folder (default: $XDG_DATA_HOME/Ostrel,\n"
               "                      that is ~/.local/share/Ostrel)\n"
               "  OSTREL_COM1 .. OSTREL_COM4\n"
               "                      the device behind COM 1 .. COM 4 (default /dev/ttyS0 ..\n"
               "                      /dev/ttyS3), e.g. OSTREL_COM1=/dev/ttyUSB0 for a USB adapter\n"
               "  OSTREL_LAN_ADDRESS  the local IPv4 address the LAN sockets bind to\n"
               "                      (default: every address)\n"
               "  TZ                  the time zone (default: the computer's, read at start)\n"
               "\n"
               "Files:\n"
               "  program folder  %1\n"
               "                  settings Ostrel.ini, program log osrprog.log, the day\n"
               "                  records, logs, almanac, templates and generated pages\n"
               "  help            %2\n")
        .arg(platform::programFolder(), help.isEmpty() ? QStringLiteral("(not installed)") : help);
}

CommandLineOutcome handleCommandLine(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // QT_QPA_PLATFORM is only the starting value; a -platform option in args replaces it.
    Asked asked{qEnvironmentVariable("QT_QPA_PLATFORM"), {}};
    CommandLineOutcome outcome;
    // An index loop, because a Qt option's separate value is consumed by advancing i.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--headless")) {
            outcome.headless = true;
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            out << usageText();
            // Stops the run with status 0 and leaves headless false, even if --headless came
            // before.
            return {false, 0};
        }
        if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            out << versionText();
            return {false, 0};
        }
        if (arg == QLatin1String("--check-running")) {
            const QString folder = platform::programFolder();
            const bool running = platform::InstanceLock::heldInFolder(folder);
            out << (running ? QStringLiteral("Ostrel is running in %1\n") : QStringLiteral("Ostrel is not running in %1\n"))
                       .arg(folder);
            return {false, running ? 0 : 1};
        }
        bool valueInline = false;
        const QtOption* qt = arg.startsWith(QLatin1Char('-')) ? qtOption(arg, &valueInline) : nullptr;
        if (qt) {
            // An inline value is everything after the first '='; otherwise it is the next
            // argument, and args.value gives an empty string when none follows.
            const QString value = valueInline ? arg.section(QLatin1Char('='), 1) : args.value(i + 1);
            if (qt->name == std::string_view("platform"))
                asked.platform = value;
            else if (qt->name == std::string_view("display"))
                asked.display = value;
            // Options without a value, such as -reverse, never consume the next argument; a
            // value-taking option given last moves i past the end, which ends the loop.
            if (qt->takesValue && !valueInline)
                ++i;
            continue;
        }
        // Any argument not matched above, with a dash or without, refuses the whole command line.
        err << (arg.startsWith(QLatin1Char('-')) ? QStringLiteral("Ostrel: unknown option '%1'\n")
                                                 : QStringLiteral("Ostrel: unexpected argument '%1'\n"))
                   .arg(arg)
            << QStringLiteral("Try 'Ostrel --help' for the options.\n");
        return {false, 2};
    }
    // Checked only after every argument has been accepted, so the three answering options work
    // without a display.
    if (!displayAtHand(asked)) {
        err << QStringLiteral("no display: set DISPLAY, or run a headless station under xvfb-run\n");
        return {false, 1};
    }
    // Here run is still true with status 0, and headless is set if --headless appeared.
    return outcome;
}
