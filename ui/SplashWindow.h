#pragma once
// Form frmStart.
// The splash window shown while the program loads.
#include <QWidget>

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
};
