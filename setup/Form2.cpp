/*
 * Builds the Comms/Files window's serial-port group and its Done button over the live comms
 * settings. Ticking a COM option selects that port in the settings at once. refresh reads the
 * selected port back and ticks only the option that matches it, so a port outside 1..4 leaves
 * every option unticked.
 */
#include "setup/Form2.h"

#include "core/Program.h"
#include "setup/CommsFiles.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Form2::Form2(Program& p) : DialogWindow(p, Form::Form2)
{
    setWindowTitle(QStringLiteral("Ostrel Setup"));
    auto* v = new QVBoxLayout(this);
    auto* ports = new QGroupBox(QStringLiteral("Serial port"));
    auto* pv = new QVBoxLayout(ports);
    for (int i = 0; i < 4; ++i) {
        option_[i] = new QRadioButton(QStringLiteral("COM %1").arg(i + 1));
        option_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        pv->addWidget(option_[i]);
        connect(option_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the option being ticked acts; the option being unticked also fires toggled, but
            // with false.
            if (on)
                p_.settings.comms.selectPort(i + 1);
        });
    }
    v->addWidget(ports);
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("Command1"));
    connect(done, &QPushButton::clicked, this, [this] { Form2_Command1_Click(p_); });
    v->addWidget(done);
}

void Form2::refresh()
{
    const int port = p_.settings.comms.selectedPort();
    for (int i = 0; i < 4; ++i)
        option_[i]->setChecked(port == i + 1);
}
