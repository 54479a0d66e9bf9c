#pragma once
// Form Form1.
// The main window: value boxes, today's and yesterday's extremes, the
// station's records, the status label and lamps, forecast, gust gauge, six
// graph panels, the wind rose and the button bar whose buttons open the
// hidden menus. It only shows the program's state and passes the user's
// commands on. It keeps one size whatever its texts say.
#include "core/Controls.h"
#include "formatting/ReadingFormat.h"
#include "station/StationState.h"
#include "ui/ReadingBoxes.h"
#include "ui/Shown.h"
#include "platform/TextFit.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct MainWindowContext;
class QAction;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class GustGauge;
class QPushButton;
class Lamp;
class MainGraphs;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(MainWindowContext& p);

    // Shows what the program's state holds now. Each widget is compared with
    // what it shows and touched only when its model differs, so a refresh
    // after an event that changed nothing repaints nothing.
    void refresh();

    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* trayMenu() const { return menus_.value(QStringLiteral("mnuHideNow")); }
    // Which commands can run: the items and buttons of the others stay disabled.
    void setCommandAvailability(std::function<bool(const QString&)> available);
    // The standing failures of the background jobs, a line each, in the
    // window's status bar; the bar is hidden while there are none.
    void showJobFailures(const QStringList& lines);
    // F1 in window (this one, a dialog or another of the program's windows)
    // opens the help document, as Help > Ostrel Help does.
    void giveHelpKey(QWidget* window);
    // Moves the keyboard focus to the forecast picture (off the value boxes).
    void focusPicture1();
    // The size the window opens at where the screen has room: the default,
    // or larger where the readings need more to show unscrolled.
    QSize unscrolledSize() const { return unscrolledSize_; }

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
    // A box as wide as the widest of its texts needs, in every style and font
    // (e: the box to set up, else a new line edit).
    QLineEdit* newBox(const QString& name, const QStringList& widest, platform::Fit fit = platform::Fit::Exactly,
                      QLineEdit* e = nullptr);
    // A box showing a reading: text() and the colours of its marks() (none:
    // the plain colours), set when the readings change.
    QLineEdit* addReadingBox(const QString& name, std::function<QString()> text, const QStringList& widest,
                             std::function<BoxMarks()> marks = {});
    // A box showing one of the station's records, a sentence: on further
    // lines where it is longer than the box, its time kept with its date
    // and the date whole (caption: what the box is called).
    QLineEdit* addSentenceBox(const QString& name, const QString& caption, std::function<QString()> text,
                              const QString& longest, const fmt::MonthNames& months);
    // The box's colours follow its marks (none: the plain colours).
    void bindColours(QLineEdit* e, std::function<BoxMarks()> marks);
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

    MainWindowContext& p_;
    QSize unscrolledSize_;
    QList<QLineEdit*> sentences_;  // the station records' boxes
    struct LabelBinding {
        QLabel* widget;
        const Label* model;
        Shown<QString> text = {};
        Shown<Rgb> color = {};
        Shown<bool> visible = {};
    };
    struct ActionBinding {
        QAction* action;
        const MenuItem* state;
        const bool* checked;
        int available = -1;  // the command's availability, asked once
        Shown<bool> enabled = {}, visible = {}, checkMark = {};
    };
    bool available(ActionBinding& a);
    std::vector<LabelBinding> labels_;
    std::vector<ActionBinding> actionBindings_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> actions_;
    QLabel* status_ = nullptr;  // Label2, the link's status
    Shown<QString> statusText_;
    Shown<Rgb> statusColour_;
    Lamp* lamps_[4] = {};
    QLabel* forecast_ = nullptr;
    qty::Outlook shownOutlook_ = qty::Outlook::None;  // what forecast_ shows
    GustGauge* gauge_ = nullptr;
    QLabel* label36_ = nullptr;
    MainGraphs* graphs_ = nullptr;
    QPushButton* fmb_[7] = {};
    QLabel* failures_ = nullptr;
    int failureRoom_ = 0;  // the height the window grew by for the failure lines
    int barMargin_ = 0;    // the status bar's height beyond its lines
    Shown<bool> fmbEnabled_[7], fmbVisible_[7];
    ReadingBoxes readings_;  // the widgets that show readings
    std::function<bool(const QString&)> available_;
    int additionalAvailable_ = -1;
};
