#pragma once
// The main window's graphs: the six graph panels, the wind rose and the
// notice shown in the large panel's place while the graphs are disabled.
// The window places the widgets; this draws them (as the graphs' view),
// keeps their labels in step with the graph state and passes clicks and
// pointer movements to the graphs. The drawing (what the graphs call on their
// view) is in MainGraphsDrawing.cpp, the widgets and the input in
// MainGraphs.cpp.
#include "graphs/GraphView.h"
#include "graphs/RosePicture.h"
#include "graphs/WindHistory.h"

#include <QImage>
#include <QObject>
#include <array>

struct GraphsContext;
class QLabel;
class QWidget;
namespace graphs {
class GraphPanelWidget;
}

class MainGraphs : public QObject, public graphs::GraphView {
    Q_OBJECT
public:
    // Creates the widgets (unparented until the window places them) and
    // becomes the graphs' view.
    MainGraphs(GraphsContext& p, QObject* parent);
    ~MainGraphs() override;

    graphs::GraphPanelWidget* panel(int index) const { return panels_[size_t(index)]; }
    graphs::GraphPanelWidget* rose() const { return rose_; }
    QLabel* notice() const { return notice_; }

    // Labels, legends, tooltips and visibility from the graph state.
    void refresh();

    void drawPanels(const std::function<void(graphs::GraphCanvas&)>& draw) override;
    void windRoseChanged() override;
    void setBusyPointer(bool busy) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointerMoved(int index, QPointF twips);
    void drawRose();
    void repaintSoon();
    bool panelsSeen() const;

    GraphsContext& p_;
    std::array<graphs::GraphPanelWidget*, 6> panels_{};
    graphs::GraphPanelWidget* rose_ = nullptr;
    graphs::RosePicture rosePicture_;  // the rose's face, kept for its size
    graphs::RoseFigure roseShown_;  // the readings the rose's picture shows
    // Pictures left undrawn while no window showed them: drawn when one does.
    bool panelsStale_ = false;
    bool roseStale_ = false;
    QLabel* notice_ = nullptr;
    bool busyPointer_ = false;
    bool repaintQueued_ = false;
};
