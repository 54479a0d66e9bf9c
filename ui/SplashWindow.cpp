/*
 * Builds the start-up splash: a frameless splash-screen widget whose dark background and white
 * label text come from a style sheet limited to its own direct child labels. Its content is one
 * vertical column of icon, name, description, loading note and version, each centred.
 */
#include "ui/SplashWindow.h"

#include "platform/WidgetStyle.h"

#include <QLabel>
#include <QVBoxLayout>

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen)
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(QStringLiteral("Ostrel 1.12"));
    setWindowIcon(ostrelIcon());
    // White on the splash's own labels only: a message box shown over the
    // splash during start-up (a port error) keeps its readable colours.
    setStyleSheet(QStringLiteral("frmStart, QWidget#frmStart { background: #10305a; } "
                                 "QWidget#frmStart > QLabel { color: white; }"));
    // Without this attribute a plain QWidget does not paint its style-sheet background.
    setAttribute(Qt::WA_StyledBackground);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(30, 20, 30, 20);
    // The labels get no parent here; adding them to the layout reparents them to the window, which
    // then deletes them.
    auto* picture = new QLabel;
    picture->setPixmap(ostrelIcon().pixmap(96, 96));
    picture->setAlignment(Qt::AlignCenter);
    auto* label1 = new QLabel(QStringLiteral("Ostrel 2.02"));
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    // Only the name label gets the large bold font; the others keep the default size.
    label1->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold;"));
    auto* label2 = new QLabel(QStringLiteral("Weather monitoring for the WM-918 / WX-200 stations"));
    label2->setAlignment(Qt::AlignCenter);
    auto* label3 = new QLabel(QStringLiteral("Program loading ....."));
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setAlignment(Qt::AlignCenter);
    auto* label4 = new QLabel(QStringLiteral("Version 2.02"));
    label4->setAlignment(Qt::AlignCenter);
    v->addWidget(picture);
    v->addWidget(label1);
    v->addWidget(label2);
    v->addSpacing(10);
    v->addWidget(label3);
    v->addWidget(label4);
    resize(420, 280);
}
