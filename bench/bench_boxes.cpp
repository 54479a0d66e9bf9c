// The main window's value boxes: one repaint after a new text, in a shown
// window (a box inside a group box, as the readings are), for the line edit
// coloured by its style sheet and for the display box that replaced it.
#include "platform/DisplayBox.h"
#include "platform/GroupBoxGrid.h"
#include "platform/PictureCacheStyle.h"
#include "platform/WidgetStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

// texts: how many different texts the box shows in turn.
void repaints(benchmark::State& state, QLineEdit* box, const std::function<void()>& colour,
              const std::function<void(const QString&)>& show)
{
    const int texts = int(state.range(0));
    QWidget window;
    auto* group = new QGroupBox(QStringLiteral("Readings"), &window);
    auto* g = groupBoxGrid(group);
    g->addWidget(new QLabel(QStringLiteral("Outdoor temperature")), 0, 0);
    box->setStyle(pictureCacheStyle());
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(80);
    box->setFocusPolicy(Qt::ClickFocus);
    colour();
    g->addWidget(box, 0, 1);
    (new QGridLayout(&window))->addWidget(group);
    window.resize(320, 90);
    window.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const int n = i % texts;
        show(QStringLiteral("+%1.%2 \u00B0C").arg(10 + n / 10).arg(n % 10));
        ++i;
        QApplication::processEvents();
    }
}

void BoxRepaintLineEdit(benchmark::State& state)
{
    auto* box = new QLineEdit;
    repaints(
        state, box, [box] { box->setStyleSheet(boxStyle(colors::White, colors::Black)); },
        [box](const QString& t) { box->setText(t); });
}
// A new text each time, and a reading that wavers among three.
BENCHMARK(BoxRepaintLineEdit)->Arg(1000)->Arg(3)->Iterations(2000);

void BoxRepaintDisplayBox(benchmark::State& state)
{
    auto* box = new DisplayBox;
    repaints(
        state, box, [box] { box->setColors(colors::White, colors::Black); },
        [box](const QString& t) { box->showText(t); });
}
BENCHMARK(BoxRepaintDisplayBox)->Arg(1000)->Arg(3)->Iterations(2000);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
