#pragma once
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QMenu;
class QSystemTrayIcon;


namespace platform {

// The program's icon in the desktop's system tray. With MinimizeMode 3 a
// minimised owner window goes into the tray (the window is hidden and the
// icon shown until the window is restored); with mode 0, or where the desktop
// offers no tray, the window simply minimises to the task bar. Releasing the
// object takes the icon out of the tray.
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
    QIcon IconPicture() const { return icon_; }
    void setTrayMenu(QMenu* menu);
    QMenu* TrayMenu() const;
    // The component's own three set-up values (kept; they change nothing here).
    void setOptions(int first, bool second, int third);
    // 3: minimising puts the window into the tray; 0: it does not.
    void setMinimizeMode(int mode) { minimizeMode_ = mode; }
    int MinimizeMode() const { return minimizeMode_; }

    // True while the owner window is hidden in the tray.
    bool IsInTray() const { return inTray_; }
    // Shows the owner window again (normal state) and removes the tray icon.
    void RestoreWindow();
    // True when the desktop offers a system tray.
    static bool trayAvailable();
    // Tests decide whether a tray is there (nullopt: ask the desktop).
    static void setTrayAvailableOverride(std::optional<bool> available);

    // Puts the owner into the tray now (what minimising does in mode 3);
    // false when no tray is available.
    bool sendToTray();
    // The icon shown in the tray (nullptr until the window first went there).
    QSystemTrayIcon* trayIcon() const { return tray_; }

signals:
    // The user clicked the tray icon: the window should come back.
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
    int option1_ = 0;
    bool option2_ = false;
    int option3_ = 0;
};

}  // namespace platform
