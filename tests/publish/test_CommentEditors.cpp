// The two web comment editors with their real windows (offscreen), opened
// from the main window's menu: the box shows the stored comment, what is
// typed is what the tags give, Clear and Done store "<!--empty-->" for an
// empty box, and Done rewrites [Main].
#include "ui/DesktopFixture.h"

#include "publish/WebCommentEditor.h"
#include "publish/PublishJobs.h"
#include "publish/Resolver.h"
#include "station/ProcessBlock.h"
#include "ui/MainCommands.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct Editor {
    const char* command;
    Form form;
    const char* key;
    const char* tag;
    const char* caption;
    const char* label;
};

const Editor kEditors[] = {
    {"mnuEditComment", Form::OstrelComment, "WebComment", "~~WEBCOMMENT~~", "Ostrel \"Comment\" web tag",
     "Text entered in the box below will appear on your web page if the ~~WEBCOMMENT~~ tag is used"},
    {"mnuEditComment2", Form::OstrelComment2, "WebComment2", "~~WEBCOMENT2~~", "Ostrel \"Comment 2\" web tag",
     "Text entered in the box below will appear on your web page if the ~~WEBCOMENT2~~ tag is used"},
};

class CommentEditors : public DesktopTest {
protected:
    // Runs the editor's menu command; act() works on the shown window, and the
    // command goes on once the window is hidden.
    void edit(const Editor& e, std::function<void(QWidget&)> act)
    {
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [=, this] {
            QWidget* w = desktop->widget(e.form);
            if (!w || !w->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            QApplication::processEvents();
            act(*w);
        });
        timer->start();
        ASSERT_TRUE(runMainCommand(p->commands, e.command));
        ASSERT_TRUE(untilCommandDone(p->windows()));
        EXPECT_FALSE(desktop->widget(e.form)->isVisible());
    }

    void enableItems()
    {
        p->menus.mnuEditComment.Enabled = p->menus.mnuEditComment2.Enabled = true;
    }

    QString tag(const Editor& e) { return publish::resolvtag(tagContext(p->publish), QString::fromLatin1(e.tag)); }
    int clicks() const { return int(sound.played.filter(QStringLiteral("click.WAV")).size()); }

    static void shoot(QWidget& w, const char* name)
    {
        const QString dir = qEnvironmentVariable("OSTREL_SHOTS");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
};

TEST_F(CommentEditors, TheBoxShowsTheStoredCommentAndDoneStoresTheEdit)
{
    start("[Main]\r\nHasRun=True\r\nWebComment=Roof station\r\nWebComment2=Second text\r\n");
    enableItems();
    const char* const stored[] = {"Roof station", "Second text"};
    for (int i = 0; i < 2; ++i) {
        const Editor& e = kEditors[i];
        SCOPED_TRACE(e.command);
        sound.played.clear();
        edit(e, [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), QString::fromLatin1(e.caption));
            EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), QString::fromLatin1(e.label));
            auto* box = w.findChild<QLineEdit*>("txtComment");
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), QString::fromLatin1(stored[i]));
            box->setFocus();
            box->end(false);
            QTest::keyClicks(box, " <b>today</b>");
            // The box is the comment the tags read, before Done too.
            EXPECT_EQ(tag(e), QString::fromLatin1(stored[i]) + " <b>today</b>");
            shoot(w, e.command);
            w.findChild<QPushButton*>("Command2")->click();
        });
        EXPECT_EQ(clicks(), 2);  // the menu command, Done
        EXPECT_EQ(p->IniFile.GetSetting("Main", e.key, ""), QString::fromLatin1(stored[i]) + " <b>today</b>");
    }
    // Done wrote the whole of [Main], not only the comment.
    EXPECT_EQ(p->IniFile.GetSetting("Main", "fTempC", "<missing>"), "True");
}

TEST_F(CommentEditors, ClearAndDoneStoreTheEmptyMarker)
{
    start("[Main]\r\nHasRun=True\r\nWebComment=Old one\r\nWebComment2=Old two\r\n");
    enableItems();
    for (const Editor& e : kEditors) {
        SCOPED_TRACE(e.command);
        sound.played.clear();
        edit(e, [&](QWidget& w) {
            auto* box = w.findChild<QLineEdit*>("txtComment");
            w.findChild<QPushButton*>("Command2")->setFocus();
            w.findChild<QPushButton*>("Command1")->click();
            EXPECT_EQ(box->text(), QString());
            EXPECT_EQ(w.focusWidget(), box);  // the box takes the focus for the new text
            EXPECT_TRUE(w.isVisible());  // Clear keeps the editor open
            w.findChild<QPushButton*>("Command2")->click();
        });
        EXPECT_EQ(clicks(), 3);  // the menu command, Clear, Done
        EXPECT_EQ(p->IniFile.GetSetting("Main", e.key, ""), kEmptyComment);
        EXPECT_EQ(tag(e), kEmptyComment);
    }
}

TEST_F(CommentEditors, TheMarkerIsShownAsStoredAndAnUnchangedDoneRewritesMain)
{
    start("[Main]\r\nHasRun=True\r\n");
    enableItems();
    edit(kEditors[0], [&](QWidget& w) {
        EXPECT_EQ(w.findChild<QLineEdit*>("txtComment")->text(), kEmptyComment);
        w.findChild<QPushButton*>("Command2")->click();
    });
    EXPECT_EQ(p->IniFile.GetSetting("Main", "WebComment", ""), kEmptyComment);
    EXPECT_EQ(p->IniFile.GetSetting("Main", "fTempC", "<missing>"), "True");
}

TEST_F(CommentEditors, AfterAFatalErrorTheEditStaysInTheBoxButIsNotStored)
{
    start("[Main]\r\nHasRun=True\r\nWebComment=Kept\r\n");
    enableItems();
    p->policy().fatalReported();
    edit(kEditors[0], [&](QWidget& w) {
        auto* box = w.findChild<QLineEdit*>("txtComment");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "Not stored");
        w.findChild<QPushButton*>("Command2")->click();
    });
    EXPECT_EQ(p->IniFile.GetSetting("Main", "WebComment", ""), "Kept");
    EXPECT_EQ(tag(kEditors[0]), "Not stored");
}

TEST_F(CommentEditors, TheMenuItemsFollowTheStationRoleOnceStarted)
{
    start();
    EXPECT_FALSE(p->menus.mnuEditComment.Enabled);
    EXPECT_FALSE(p->menus.mnuEditComment2.Enabled);
    // The first block's start-up enables both items on a station PC, and the
    // desktop has the editors' windows.
    ProcessBlock(p->station);
    EXPECT_TRUE(p->menus.mnuEditComment.Enabled);
    EXPECT_TRUE(p->menus.mnuEditComment2.Enabled);
    EXPECT_TRUE(mainCommandAvailable(p->commands, QStringLiteral("mnuEditComment")));
    EXPECT_TRUE(mainCommandAvailable(p->commands, QStringLiteral("mnuEditComment2")));
}

}  // namespace
