/*
 * Builds the cyclic-display settings dialog: a caption, one check box per entry of
 * kMarqueeDisplayOrder and a Done button, all on a black background. Each box is paired with a
 * MarqueeSettings member pointer, so a toggle writes straight into p.settings.marquee and refresh
 * copies the settings back into the boxes. Done, the title-bar close and reject all run the same
 * finish step. The class sits in an anonymous namespace, so newCyclicDisplayWindow is the only way
 * to create one.
 */
#include "ui/CyclicDisplayWindow.h"

#include "platform/AccessibleNames.h"
#include "platform/EventPump.h"
#include "platform/DialogWindow.h"
#include "ui/MarqueeSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

class CyclicDisplayWindow final : public DialogWindow {
    MarqueeContext& p_;
public:
    explicit CyclicDisplayWindow(MarqueeContext& p) : DialogWindow(p.windows, Form::FrmMarquee), p_(p)
    {
        setWindowTitle(QStringLiteral("Ostrel cyclic display"));
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        setStyleSheet(QStringLiteral("QDialog { background: black; } QLabel { color: white; }"));
        auto* v = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("Tick an item to include it in the cyclic display"));
        label->setObjectName(QStringLiteral("Label1"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        v->addWidget(label);
        v->addSpacing(4);
        // The boxes follow kMarqueeDisplayOrder, which indexes kMarqueeKeys, so the on-screen
        // order need not be the key table's order.
        for (int index : kMarqueeDisplayOrder) {
            const MarqueeKey& k = kMarqueeKeys[index];
            auto* box = new QCheckBox(QString::fromLatin1(k.caption));
            box->setObjectName(QString::fromLatin1(k.checkBox));
            platform::nameButtonAfterText(box);
            // White captions on the black window; the tick stays dark in its white box.
            QPalette pal = box->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            pal.setColor(QPalette::Base, Qt::white);
            pal.setColor(QPalette::Text, Qt::black);
            box->setPalette(pal);
            // Only the member pointer is captured, so each lambda stays bound to its own setting
            // and does not hold on to the key.
            bool MarqueeSettings::*field = k.field;
            // The boxes are the live setting: the cyclic line reads them at its next tick.
            connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
                p_.settings.marquee.*field = on;
                // Each toggle is followed by the same after-event step that other handlers run.
                platform::afterEvent();
            });
            boxes_.push_back({box, field});
            v->addWidget(box);
        }
        v->addSpacing(6);
        auto* doneButton = new QPushButton(QStringLiteral("Done"));
        doneButton->setObjectName(QStringLiteral("Command1"));
        doneButton->setDefault(true);
        connect(doneButton, &QPushButton::clicked, this, [this] { finish(); });
        v->addWidget(doneButton, 0, Qt::AlignHCenter);
        // The window is at least 184 pixels wide and grows if the layout needs more.
        setFixedWidth(std::max(sizeHint().width(), 184));  // 2760 twips
        // Boxes start unticked, so every setting that is true toggles its box here and writes the
        // same value back into the settings.
        refresh();
    }

    void refresh() override
    {
        // Only boxes that differ are set, so unchanged boxes emit no toggled signal; a changed box
        // does emit one and writes back the value it was just given.
        for (const auto& [box, field] : boxes_)
            if (box->isChecked() != p_.settings.marquee.*field)
                box->setChecked(p_.settings.marquee.*field);
    }

protected:
    // Done is the window's only way out: closing it by the title bar does
    // what Done does, so the large-text window is enabled again.
    void closeEvent(QCloseEvent* e) override
    {
        // The close is refused here; whether the window goes away is left to finish.
        e->ignore();
        finish();
    }
    void reject() override { finish(); }

private:
    void finish()
    {
        FrmMarquee_Command1_Click(p_);
        platform::afterEvent();
    }

    // Pairs each box with the setting it both shows and writes.
    std::vector<std::pair<QCheckBox*, bool MarqueeSettings::*>> boxes_;
};

}  // namespace

QWidget* newCyclicDisplayWindow(MarqueeContext& p)
{
    return new CyclicDisplayWindow(p);
}
