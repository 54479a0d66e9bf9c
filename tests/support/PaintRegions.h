#pragma once
// Records the parts of a widget each paint redraws, from the paint events it
// receives while installed (on construction, or by the test).
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

class PaintRegions : public QObject {
public:
    PaintRegions() = default;
    explicit PaintRegions(QWidget* w) { w->installEventFilter(this); }
    QList<QRegion> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            seen << static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};
