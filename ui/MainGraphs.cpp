/*
 * Builds the main window's graph widgets (six panels, the wind rose, the notice for disabled
 * graphs) and passes their input to the graphs. Panel clicks and pointer moves go to the graph
 * handlers through `p_`. Resizes queue a single redraw. Show events draw pictures left stale while
 * hidden. The constructor makes this the graphs' view, and the destructor undoes that along with
 * any busy pointer.
 */
#include "ui/MainGraphs.h"

#include "graphs/GraphGeometry.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphSwitches.h"
#include "graphs/Graphs.h"
#include "platform/EventPump.h"
#include "graphs/GraphsContext.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolTip>

using graphs::GraphPanelWidget;

namespace {

// Only the small panels keep this fixed tip; the large panel's tip comes from the graph state and
// changes with the pointer.
const QString SmallPanelTip = QStringLiteral("Click to display full size");

}  // namespace

MainGraphs::MainGraphs(GraphsContext& p, QObject* parent) : QObject(parent), p_(p)
{
    for (int i = 0; i < graphs::PanelCount; ++i) {
        auto* w = new GraphPanelWidget(i, graphs::panelSize(i));
        w->setToolTip(i == 0 ? p.graph.panels.LargeToolTip : SmallPanelTip);
        // Named by its caption (refresh), described by what it shows.
        w->setAccessibleDescription(i == 0 ? QStringLiteral("The last 24 hours, one point a minute; point at "
                                                            "the graph to read its values")
                                           : QStringLiteral("The last 24 hours; click to display full size"));
        // A hidden panel keeps its place: the notice stands in the large one's.
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
        // The click handler may change the graph state, so the labels are refreshed after it,
        // before the event is finished.
        connect(w, &GraphPanelWidget::clicked, this, [this](int index) {
            gPicture1_Click(p_, index);
            refresh();
            platform::afterEvent();
        });
        connect(w, &GraphPanelWidget::pointerMoved, this, &MainGraphs::pointerMoved);
        connect(w, &GraphPanelWidget::resized, this, [this] { repaintSoon(); });
        w->installEventFilter(this);
        panels_[size_t(i)] = w;
    }
    // The rose takes the index after the last panel, so it never shares a panel's index.
    rose_ = new GraphPanelWidget(graphs::PanelCount, graphs::WindPicSize);
    rose_->setObjectName(QStringLiteral("WindPic"));
    rose_->setToolTip(QStringLiteral("Wind direction history: the latest gusts, newest on the rim"));
    rose_->setAccessibleName(QStringLiteral("Wind direction history"));
    rose_->setAccessibleDescription(QStringLiteral("The latest gusts by direction, newest on the rim"));
    // The rose is redrawn on its own, not through the queued panel repaint.
    connect(rose_, &GraphPanelWidget::resized, this, [this] { drawRose(); });
    rose_->installEventFilter(this);

    notice_ = new QLabel(graphs::GraphsDisabledNotice);
    notice_->setObjectName(QStringLiteral("Label25"));
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setMargin(24);
    notice_->setStyleSheet(QStringLiteral("QLabel { background: black; color: white; font-size: 10pt; }"));
    notice_->hide();
    p_.view = this;
}

MainGraphs::~MainGraphs()
{
    // The view is cleared only if it is still this object, so a newer view stays in place.
    if (p_.view == this)
        p_.view = nullptr;
    // A set busy pointer is one pushed override cursor; it is restored once to balance it.
    if (busyPointer_)
        QApplication::restoreOverrideCursor();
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

void MainGraphs::pointerMoved(int index, QPointF twips)
{
    // When the graph handler returns false, the tooltip is left as it is.
    if (!gPicture1_MouseMove(p_, twips.x(), twips.y()))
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
    // A zero-delay timer runs after the pending events: six panel resizes from one window resize
    // give one repaint. The flag is cleared first, so a resize during the repaint queues another.
    QTimer::singleShot(0, this, [this] {
        repaintQueued_ = false;
        repaintGraphPanels(p_);
    });
}
