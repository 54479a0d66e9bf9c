#include "ui/MainGraphs.h"

#include "graphs/GraphCanvas.h"
#include "graphs/GraphGeometry.h"
#include "graphs/GraphOverlays.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphRender.h"
#include "graphs/GraphSwitches.h"
#include "graphs/Graphs.h"
#include "graphs/WindHistory.h"
#include "platform/EventPump.h"
#include "ui/UiContext.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

using graphs::GraphPanelWidget;

namespace {

const QString SmallPanelTip = QStringLiteral("Click to display full size");

}  // namespace

MainGraphs::MainGraphs(UiContext& p, QObject* parent) : QObject(parent), p_(p)
{
    for (int i = 0; i < graphs::PanelCount; ++i) {
        auto* w = new GraphPanelWidget(i, graphs::panelSize(i));
        w->setToolTip(i == 0 ? p.graph.panels.LargeToolTip : SmallPanelTip);
        // A hidden panel keeps its place: the notice stands in the large one's.
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
        connect(w, &GraphPanelWidget::clicked, this, [this](int index) {
            gPicture1_Click(p_.graphs, index);
            refresh();
            platform::afterEvent();
        });
        connect(w, &GraphPanelWidget::pointerMoved, this, &MainGraphs::pointerMoved);
        connect(w, &GraphPanelWidget::resized, this, [this] { repaintSoon(); });
        w->installEventFilter(this);
        panels_[size_t(i)] = w;
    }
    rose_ = new GraphPanelWidget(graphs::PanelCount, graphs::WindPicSize);
    rose_->setObjectName(QStringLiteral("WindPic"));
    rose_->setToolTip(QStringLiteral("Wind direction history: the latest gusts, newest on the rim"));
    connect(rose_, &GraphPanelWidget::resized, this, [this] { drawRose(); });
    rose_->installEventFilter(this);

    notice_ = new QLabel(graphs::GraphsDisabledNotice);
    notice_->setObjectName(QStringLiteral("Label25"));
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setMargin(24);
    notice_->setStyleSheet(QStringLiteral("QLabel { background: black; color: white; font-size: 10pt; }"));
    notice_->hide();
    p_.graphs.view = this;
}

MainGraphs::~MainGraphs()
{
    if (p_.graphs.view == this)
        p_.graphs.view = nullptr;
    if (busyPointer_)
        QApplication::restoreOverrideCursor();
}

void MainGraphs::refresh()
{
    const GraphState& g = p_.graph;
    for (int i = 0; i < graphs::PanelCount; ++i) {
        GraphPanelWidget* w = panels_[size_t(i)];
        w->setOverlays(graphs::panelOverlays(g, i, i == 0 ? &p_.live.Label18 : nullptr));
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

bool MainGraphs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (watched == rose_ && roseStale_)
            drawRose();
        else if (watched != rose_ && panelsStale_)
            repaintSoon();
    }
    return QObject::eventFilter(watched, event);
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
    // The face changes only with the rose's size: the readings go on a copy,
    // and only when they make another picture.
    graphs::RoseFigure figure = graphs::roseFigure(p_.graph.wind);
    if (roseFace_.size() == rose_->pictureSize() && figure == roseShown_ && !rose_->image().isNull())
        return;
    if (roseFace_.size() != rose_->pictureSize()) {
        roseFace_ = rose_->blankImage();
        QPainter face(&roseFace_);
        graphs::paintWindRoseFace(face, graphs::TwipMapping(graphs::WindPicSize, QRectF(roseFace_.rect())));
    }
    QImage image = roseFace_.copy();
    QPainter painter(&image);
    graphs::paintWindRoseReadings(painter, graphs::TwipMapping(graphs::WindPicSize, QRectF(image.rect())), figure);
    painter.end();
    rose_->setImage(image);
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

void MainGraphs::pointerMoved(int index, QPointF twips)
{
    if (!gPicture1_MouseMove(p_.graphs, twips.x(), twips.y()))
        return;
    GraphPanelWidget* large = panels_[0];
    large->setToolTip(p_.graph.panels.LargeToolTip);
    // A tooltip already shown over the large panel follows the pointer.
    if (index == 0 && QToolTip::isVisible())
        QToolTip::showText(QCursor::pos(), p_.graph.panels.LargeToolTip, large);
}

void MainGraphs::repaintSoon()
{
    // Several panels change size at once when the window does: one redraw.
    if (repaintQueued_)
        return;
    repaintQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        repaintQueued_ = false;
        repaintGraphPanels(p_.graphs);
    });
}
