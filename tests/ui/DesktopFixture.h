#pragma once
// A program with its real windows (offscreen): the desktop front end, the
// main window loaded as at start-up and shown.
#include "support/FakeCommPort.h"
#include "support/RaisedNotices.h"
#include "support/TestEnv.h"

#include "app/Program.h"
#include "ui/DesktopWindows.h"

#include <functional>
#include <memory>

class Form1;

class DesktopTest : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the main window's load with these settings and shows the window.
    void start(const QByteArray& ini = "[Main]\r\nHasRun=True\r\n");
    // On a desktop with a window manager: start(), start-up complete (as
    // after the first block), and the main window once the manager has
    // framed it; null, with a failure told, when it never does.
    Form1* startFramed();
    // Processes a station block as the link hands one on.
    void feedBlock(const QByteArray& block);

    // Every notice p raised.
    RaisedNotices raised;
    std::unique_ptr<Program> p;
    DesktopWindows* desktop = nullptr;
};

// Acts on the shown window once a command has opened it (polled every 5 ms).
void whenShown(DesktopWindows* desktop, Form form, std::function<void(QWidget&)> act);
// Serves events until the dialog a command opened has been closed and the
// command has gone on from it (the main window is enabled again); false when
// that never came.
bool untilCommandDone(WindowSystem& windows);
// With OSTREL_SHOTS set to a folder, saves the window there as name.png.
void shoot(QWidget& w, const char* name);
