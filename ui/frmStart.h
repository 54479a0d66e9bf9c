#pragma once
// The splash window shown while the program loads.
#include <QWidget>

class frmStart : public QWidget {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);
};
