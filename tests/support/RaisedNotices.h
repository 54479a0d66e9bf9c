#pragma once
// The test's own record of every notice a program raised, in order. The
// program keeps only its last few (WindowSystem::notices); a test that counts
// or reads back what was raised records them here.
#include "platform/WindowSystem.h"

#include <QList>

class RaisedNotices : public QList<BalloonNotice> {
public:
    // Records what w raises from now on, from an empty record (in place of
    // any other observer); the record must outlive w.
    void record(WindowSystem& w)
    {
        clear();
        w.onBalloon = [this](const BalloonNotice& n) { append(n); };
    }
};
