// The drawing half of MainGraphs: what the graphs call on their view (the
// panels, the wind rose, the busy pointer) and the labels kept in step with
// the graph state. It calls nothing of the graphs' services, so the graphs
// calling their view never leads back into them; the widgets and the input
// passed to the graphs are in MainGraphs.cpp.
#include "ui/MainGraphs.h"

#include "graphs/GraphCanvas.h"
#include "graphs/GraphGeometry.h"
#include "graphs/GraphOverlays.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphRender.h"
#include "graphs/GraphState.h"
#include "graphs/WindHistory.h"
#include "graphs/GraphsContext.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

using graphs::GraphPanelWidget;

void MainGraphs::refresh()
{
    const GraphState& g = p_.graph;
    // The console's low-battery flag shows in the large panel.
    const Label lowBattery{QStringLiteral("Low Battery !"), colors::Red, p_.station.cc.lowBattery};
    for (int i = 0; i < graphs::PanelCount; ++i) {
        GraphPanelWidget* w = panels_[size_t(i)];
        w->setOverlays(graphs::panelOverlays(g, i, i == 0 ? &lowBattery : nullptr));
        const QString name = QStringLiteral("Graph: ") + g.panels.gLabel12[i].Caption.trimmed();
        if (w->accessibleName() != name)
            w->setAccessibleName(name);
        if (w->isVisibleTo(w->parentWidget()) != g.display.panelsVisible)
            w->setVisible(g.display.panelsVisible);
    }
    if (notice_->isVisibleTo(notice_->parentWidget()) != g.display.Label25Visible)
        notice_->setVisible(g.display.Label25Visible);
    if (panels_[0]->toolTip() != g.panels.LargeToolTip)
        panels_[0]->setToolTip(g.panels.LargeToolTip);
}

bool MainGraphs::panelsSeen() const
{
    for (const GraphPanelWidget* w : panels_)
        if (w->isVisible())
            return true;
    return false;
}

void MainGraphs::drawPanels(const std::function<void(graphs::GraphCanvas&)>& draw)
{
    // Panels that no window shows (the window not yet shown, hidden in the
    // tray, the graphs switched off) are drawn when they show; the redraw
    // still runs now for its ranges and flags.
    if (!panelsSeen()) {
        graphs::NoCanvas none;
        draw(none);
        panelsStale_ = true;
        refresh();
        return;
    }
    panelsStale_ = false;
    std::array<QImage, 6> images;
    std::array<QImage*, 6> targets{};
    for (int i = 0; i < graphs::PanelCount; ++i) {
        images[size_t(i)] = panels_[size_t(i)]->blankImage();
        targets[size_t(i)] = &images[size_t(i)];
    }
    graphs::drawOnPictures(targets, draw);
    for (int i = 0; i < graphs::PanelCount; ++i)
        panels_[size_t(i)]->setImage(images[size_t(i)]);
    refresh();
}

void MainGraphs::windRoseChanged()
{
    drawRose();
}

void MainGraphs::drawRose()
{
    if (!rose_->isVisible()) {
        roseStale_ = true;
        return;
    }
    roseStale_ = false;
    // Only a figure that makes another picture is drawn; the face stays
    // from one figure to the next.
    graphs::RoseFigure figure = graphs::roseFigure(p_.graph.wind);
    if (rose_->pictureFits() && figure == roseShown_)
        return;
    rose_->setImage(rosePicture_.draw(rose_->blankImage(), figure));
    roseShown_ = std::move(figure);
}

void MainGraphs::setBusyPointer(bool busy)
{
    if (busy == busyPointer_)
        return;
    busyPointer_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
