#pragma once
// Form Ostrellatlong.
// The location dialog: latitude and longitude in decimal degrees or in
// degrees, minutes and seconds, checked and marked on a world map.
#include "platform/DialogWindow.h"

struct SetupContext;

#include <QPixmap>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The world map with the cross-hair lines and the marker of the position.
class GeoMapView : public QWidget {
    Q_OBJECT
public:
    explicit GeoMapView(SetupContext& p, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    SetupContext& p_;
    QPixmap map_;
};

class Ostrellatlong : public DialogWindow {
    Q_OBJECT
    SetupContext& p_;
public:
    explicit Ostrellatlong(SetupContext& p);
    void refresh() override;

protected:
    void activated() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void changed() override;
    void applyLayout();

    QLineEdit* text_[9] = {};  // Text3..Text8
    QLabel* unitLabels_[4] = {};  // Label7..Label10
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QPushButton* accept_ = nullptr;
    GeoMapView* map_ = nullptr;
};
