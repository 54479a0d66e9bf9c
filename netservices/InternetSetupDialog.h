#pragma once
// Form OstrelFTPSetup.
// The internet settings dialog "Ostrel FTP / Email Setup": FTP upload and
// local save with the weather networks below them on the left; e-mail with
// its sending times, the additional upload files, dial-up and the buttons on
// the right. Its controls show the live internet settings; every rule runs
// in netservices/InternetDialog.h.
#include "platform/DialogWindow.h"

#include <QList>

struct InternetDialogContext;
enum class InternetCheck;

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class UpDownPicker;

class OstrelFTPSetup : public DialogWindow {
    Q_OBJECT
    InternetDialogContext& p_;
public:
    explicit OstrelFTPSetup(InternetDialogContext& p);
    void refresh() override;

protected:
    void activated() override;
    void changed() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct CheckLink {
        QCheckBox* box;
        InternetCheck check;
    };
    struct TextLink {
        QLineEdit* box;
        QString& (*field)(InternetDialogContext&);
    };
    QCheckBox* check(const char* name, const QString& caption, InternetCheck c, const char* tip = nullptr);
    QLineEdit* text(const char* name, QString& (*field)(InternetDialogContext&), const char* tip = nullptr);
    // A picker's value box, called accessibleName.
    QLineEdit* pickerBox(int n, const char* name, const char* tip, const char* accessibleName);
    UpDownPicker* picker(int n, int lowest, int highest);
    QPushButton* button(const char* name, const QString& caption, const char* tip = nullptr);
    QCheckBox* find(InternetCheck c) const;
    QLineEdit* findText(const char* name) const;

    QList<CheckLink> checks_;
    QList<TextLink> texts_;
    UpDownPicker* scroll_[7] = {};
    QLineEdit* pickerBox_[7] = {};
    QListWidget* mailList_ = nullptr;
    QPlainTextEdit* files_ = nullptr;
    QPushButton* cmdFTP_ = nullptr;
    QPushButton* cmdMail_ = nullptr;
    QPushButton* cmdUpload_ = nullptr;
    QPushButton* hangUp_ = nullptr;
};
