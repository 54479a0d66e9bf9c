#pragma once
// The main window: value boxes, today's and yesterday's extremes, the
// station's records, the status label and lamps, forecast, gust gauge, six
// graph panels, the wind rose and the button bar whose buttons open the
// hidden menus. It only shows the program's state and passes the user's
// commands on. It keeps one size whatever its texts say.
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

struct UiContext;
class QAction;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class MainGraphs;
struct TextBox;
struct Label;
struct MenuItem;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(UiContext& p);

    // Shows what the program's state holds now.
    void refresh();

    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* trayMenu() const { return menus_.value(QStringLiteral("mnuHideNow")); }
    // Which commands can run: the items and buttons of the others stay disabled.
    void setCommandAvailability(std::function<bool(const QString&)> available);
    // Moves the keyboard focus to the forecast picture (off the value boxes).
    void focusPicture1();

signals:
    void commandTriggered(const QString& name);
    // A click on the status label or a rain caption (Label2, lblRainT, lblRainY).
    void labelClicked(const QString& name);

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* addBox(const QString& name, const TextBox& model, int width = 80);
    QLabel* addLabel(const QString& name, const Label& model);
    void buildMenus();
    QAction* addItem(QMenu* m, const QString& name, const QString& caption, const MenuItem* state,
                     const bool* checked = nullptr);
    QWidget* buildReadings();
    QWidget* buildExtremes();
    QWidget* buildStation();
    QWidget* buildWindHistory();
    QLayout* buildSmallPanels();
    QWidget* buildButtonBar();

    UiContext& p_;
    struct BoxBinding {
        QLineEdit* widget;
        const TextBox* model;
    };
    struct LabelBinding {
        QLabel* widget;
        const Label* model;
    };
    struct ActionBinding {
        QAction* action;
        const MenuItem* state;
        const bool* checked;
    };
    std::vector<BoxBinding> boxes_;
    std::vector<LabelBinding> labels_;
    std::vector<ActionBinding> actionBindings_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> actions_;
    QLabel* lamps_[4] = {};
    QLabel* forecast_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLabel* label36_ = nullptr;
    MainGraphs* graphs_ = nullptr;
    QPushButton* fmb_[7] = {};
    std::function<bool(const QString&)> available_;
};
