#pragma once
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMenu;
class QSystemTrayIcon;


namespace platform {

// The program's icon in the desktop's system tray. With MinimizeMode 3 a
// minimised owner window goes into the tray; where the desktop offers no
// tray, the window simply minimises to the task bar.
class clsTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit clsTrayIcon(QObject* parent = nullptr);
    ~clsTrayIcon() override;

    void setTipText(const QString& text);
    QString TipText() const { return tip_; }
    void setOwnerForm(QWidget* owner);
    QWidget* OwnerForm() const { return owner_; }
    void setIconPicture(const QIcon& icon);
    void setTrayMenu(QMenu* menu);
    void setMinimizeMode(int mode) { minimizeMode_ = mode; }
    int MinimizeMode() const { return minimizeMode_; }

    // True while the owner window is hidden in the tray.
    bool IsInTray() const { return inTray_; }
    // Shows the owner window again (normal state) and removes the tray icon.
    void RestoreWindow();
    // True when the desktop offers a system tray.
    static bool trayAvailable();

    // Puts the owner into the tray now (what minimising does in mode 3);
    // false when no tray is available.
    bool sendToTray();

signals:
    void restoreRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureIcon();

    QString tip_;
    QPointer<QWidget> owner_;
    QIcon icon_;
    QPointer<QMenu> menu_;
    QSystemTrayIcon* tray_ = nullptr;
    int minimizeMode_ = 0;
    bool inTray_ = false;
};

}  // namespace platform
