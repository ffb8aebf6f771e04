// The side bar: its tabs, its avatar (fetched from the sandbox on loopback)
// and the settings window it opens.

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"

#include "common/settings/QZSetterWindowCtr.h"
#include "sandbox/SandboxMembers.h"
#include "session/member/UserModel.h"
#include "shell/QZSideBarDelegate.h"
#include "shell/QZSideBarModel.h"
#include "shell/QZSideBarVC.h"
#include "shell/QZStatusBarView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZTabView.h"

#include <QTest>

#include <gtest/gtest.h>

using qz::QZSideBarModel;

// Stands in as the side bar's delegate. The list keeps order and repeats, so a test can tell one
// report of a tab from two.
struct QZSideBarTestRecorder : QZSideBarDelegate
{
    QList<qint64> indexes;
    int userClicks = 0;
    void sideBarDidClickMenuAtIndex(QZSideBarVC *, qint64 index) override { indexes << index; }
    void sideBarDidClickUser(QZSideBarVC *) override { ++userClicks; }
};

// Gives each test its own side bar, separate from any the main window builds, with a view of 64 by
// 600. The recorder is declared before the bar and so outlives it, which matters because the bar
// is handed its address.
class QZSideBarVCTest : public qz::test::MainWindowCtrFixture
{
protected:
    void SetUp() override
    {
        qz::test::MainWindowCtrFixture::SetUp();
        sideBar = std::make_unique<QZSideBarVC>();
        sideBar->setDelegate(&recorder);
        sideBar->view()->resize(64, 600);
    }
    void TearDown() override
    {
        // The bar goes first, while what the base fixture set up still stands. The avatar path
        // lives on the shared user and would otherwise carry over into the next test.
        sideBar.reset();
        UserModel::currentUser()->setAvatarPath(QString());
        qz::test::MainWindowCtrFixture::TearDown();
    }
    // The avatar's pixel at a point of the 40-point oval.
    QColor avatarAt(int x, int y) const
    {
        const QImage image = sideBar->avatarImage();
        // The image holds device pixels while callers give points. At a ratio of 2, the point (8,
        // 20) reads pixel (16, 40).
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(int(x * ratio), int(y * ratio));
    }

    QZSideBarTestRecorder recorder;
    std::unique_ptr<QZSideBarVC> sideBar;
};

TEST(QZSideBarModel, OnlyAnExistingOtherTabIsSelected)
{
    // Tabs run from 0 to 3, so 4 and -1 are refused, as is the tab already current. A current
    // index of -1 means no tab yet, and then even 0 is a change.
    struct Case
    {
        qint64 index;
        qint64 current;
        bool selects;
    } cases[] = {{1, 0, true}, {3, 0, true}, {0, 0, false}, {2, 2, false},
                 {4, 0, false}, {-1, 0, false}, {0, -1, true}};
    for (const Case &c : cases)
        EXPECT_EQ(QZSideBarModel::selects(c.index, c.current), c.selects) << c.index << " " << c.current;
}

TEST(QZSideBarModel, OnlyWebAddressesOfAvatarsAreFetched)
{
    // The blank inside the path is percent-encoded rather than refused.
    EXPECT_EQ(QZSideBarModel::avatarUrl(QStringLiteral("https://img.example/a b.png")).toString(
                  QUrl::FullyEncoded),
              QStringLiteral("https://img.example/a%20b.png"));
    // Blanks around the address are trimmed before it is parsed.
    EXPECT_EQ(QZSideBarModel::avatarUrl(QStringLiteral(" http://127.0.0.1:8080/avatar/1.png ")),
              QUrl(QStringLiteral("http://127.0.0.1:8080/avatar/1.png")));
    // Empty or blank text, other schemes and a bare server path all come back as an empty URL,
    // which callers take as nothing to fetch.
    for (const char *refused : {"", "   ", "file:///etc/passwd", "ftp://img.example/a.png",
                                "/avatar/QZ80000001.png", "javascript:alert(1)"})
        EXPECT_TRUE(QZSideBarModel::avatarUrl(QLatin1String(refused)).isEmpty()) << refused;
}

TEST(QZSideBarModel, TheSettingsWindowIsCentredOnlyWithoutARememberedPlace)
{
    // The point (0, 0) counts as nothing remembered, while a single zero coordinate, as in (120,
    // 0), is still a place.
    EXPECT_FALSE(QZSideBarModel::setterWindowTopLeft(QPointF()).has_value());
    EXPECT_EQ(QZSideBarModel::setterWindowTopLeft(QPointF(120, 0)), QPointF(120, 0));
}

TEST_F(QZSideBarVCTest, SelectionsReportOnlyChangesOfTab)
{
    EXPECT_EQ(sideBar->selectedIndex(), 0);
    // Tab 0 is already selected and 4 is past the last tab, so neither call may reach the
    // delegate.
    sideBar->selectTabAtIndex(0);
    sideBar->selectTabAtIndex(4);
    EXPECT_TRUE(recorder.indexes.isEmpty());
    EXPECT_EQ(sideBar->selectedIndex(), 0) << "4 has no tab and changes none";

    sideBar->selectTabAtIndex(2);
    // Asking again for the current tab adds no second entry: the list stays {2}, not {2, 2}.
    sideBar->selectTabAtIndex(2);
    EXPECT_EQ(recorder.indexes, QList<qint64>{2});
    EXPECT_EQ(sideBar->tabMenu()->tabAt(2)->title(), QStringLiteral("筛选"));
}

TEST_F(QZSideBarVCTest, TheAvatarButtonIsToldToTheDelegate)
{
    sideBar->view()->show();
    QZButton *user = sideBar->btnUser();
    // The 40-point button sits centred in the 64-point bar: 12 + 40 + 12.
    EXPECT_EQ(user->geometry(), QRect(12, 14, 40, 40));
    EXPECT_EQ(sideBar->testImgView()->geometry(), user->geometry());
    EXPECT_GE(sideBar->tabMenu()->mapTo(sideBar->view(), QPoint(0, 0)).y(), user->geometry().bottom())
        << "the tabs begin below the avatar";
    QTest::mouseClick(user, Qt::LeftButton, {}, user->rect().center());
    EXPECT_EQ(recorder.userClicks, 1);
    EXPECT_TRUE(recorder.indexes.isEmpty());
}

TEST_F(QZSideBarVCTest, AMemberWithoutAWebAvatarSeesThePlaceholderInAnOval)
{
    // None of these paths is a web address, so no load starts and the checks can follow
    // refresUserIcon() without waiting.
    for (const char *path : {"", "file:///etc/hosts", "ftp://127.0.0.1/a.png"}) {
        UserModel::currentUser()->setAvatarPath(QLatin1String(path));
        sideBar->refresUserIcon();
        EXPECT_FALSE(sideBar->isLoadingAvatar()) << path;
        EXPECT_TRUE(sideBar->showsPlaceholderAvatar()) << path;
        ASSERT_FALSE(sideBar->avatarImage().isNull());
        EXPECT_EQ(sideBar->avatarImage().deviceIndependentSize().toSize(), QSize(40, 40));
        // The corner point (1, 1) lies about 27 points from the centre (20, 20), beyond the oval's
        // radius of 20, so it must be transparent.
        EXPECT_EQ(avatarAt(1, 1).alpha(), 0) << "outside the oval";
        EXPECT_GT(avatarAt(20, 20).alpha(), 0);
        EXPECT_FALSE(sideBar->testImgView()->image().isNull());
    }
}

TEST_F(QZSideBarVCTest, TheMembersAvatarComesFromTheServerAndAFailureKeepsThePlaceholder)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << qPrintable(error);
    const SandboxMember member =
        *SandboxMembers::of(&sandbox.broker)->member(QStringLiteral("QZ80000001"));
    ASSERT_TRUE(member.avatar.startsWith(QLatin1String("http://127.0.0.1")));

    // Loading the view fetches it: the main window builds its side bar after
    // sign-in and asks for no reload then.
    UserModel::currentUser()->setAvatarPath(member.avatar);
    // The bar from SetUp loaded its view before this path was set. A new one is needed to see the
    // load that view() starts by itself.
    sideBar = std::make_unique<QZSideBarVC>();
    sideBar->view();
    EXPECT_TRUE(sideBar->isLoadingAvatar());
    // The event loop has not run since view(), so the answer cannot have arrived yet.
    EXPECT_TRUE(sideBar->showsPlaceholderAvatar()) << "the placeholder while it loads";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sideBar->isLoadingAvatar(); }, 20000));
    EXPECT_FALSE(sideBar->showsPlaceholderAvatar());
    EXPECT_EQ(avatarAt(1, 1).alpha(), 0) << "clipped to the oval";
    // The point (8, 20) is 12 points left of the centre: inside the oval and on the picture's
    // plain ground.
    EXPECT_EQ(avatarAt(8, 20).rgb(), QColor(0x2F6FE0).rgb()) << "the picture's background";

    // A missing picture: the placeholder stays.
    UserModel::currentUser()->setAvatarPath(sandbox.baseUrl() + QStringLiteral("/avatar/none.png"));
    // This path is a valid web address, so a load does start and then fails. The picture shown
    // before must give way to the placeholder.
    sideBar->refresUserIcon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sideBar->isLoadingAvatar(); }, 20000));
    EXPECT_TRUE(sideBar->showsPlaceholderAvatar());

    // A reload while one runs drops the first: the second member's shows.
    const SandboxMember second =
        *SandboxMembers::of(&sandbox.broker)->member(QStringLiteral("QZ80000002"));
    UserModel::currentUser()->setAvatarPath(member.avatar);
    // No events are processed between the two reloads, so the first is still running when the
    // second begins.
    sideBar->refresUserIcon();
    UserModel::currentUser()->setAvatarPath(second.avatar);
    sideBar->refresUserIcon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sideBar->isLoadingAvatar(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sideBar->showsPlaceholderAvatar(); }, 20000));
    // The two members' pictures differ in background colour, so this pixel tells whose avatar won.
    EXPECT_EQ(avatarAt(8, 20).rgb(), QColor(0xE08A2F).rgb());
}

// The window opens on the page it is asked for; the button alone keeps the
// page last shown.
TEST_F(QZSideBarVCTest, TheSettingsWindowOpensOnThePageAskedFor)
{
    // Names the page now shown, or gives an empty string when there is none. It needs the settings
    // window to exist, so its first use comes after the null check.
    const auto shown = [this] {
        QWidget *page = sideBar->setterWindowCtr()->currentViewController();
        return page ? page->objectName() : QString();
    };
    sideBar->clickSetter(QStringLiteral("QZBaseSettingVC"));
    ASSERT_NE(sideBar->setterWindowCtr(), nullptr);
    EXPECT_EQ(shown(), QStringLiteral("QZBaseSettingVC"));
    EXPECT_EQ(sideBar->setterWindowCtr()->window()->windowTitle(), QStringLiteral("基本设置"));
    sideBar->clickSetter();
    EXPECT_EQ(shown(), QStringLiteral("QZBaseSettingVC"));
    sideBar->clickSetter(QStringLiteral("QZSafeSetter"));
    EXPECT_EQ(shown(), QStringLiteral("QZSafeSetter"));
    sideBar->setterWindowCtr()->window()->close();
}

TEST_F(QZSideBarVCTest, TheSettingsWindowReopensAtItsRememberedPlace)
{
    sideBar->clickSetter();
    QZSetterWindowCtr *setter = sideBar->setterWindowCtr();
    ASSERT_NE(setter, nullptr);
    QWidget *window = setter->window();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), setter->point().toPoint());
    window->close();

    // The remembered point and the place the closed window is moved to differ on purpose. Ending
    // at (140, 90) proves that reopening applies the remembered point instead of leaving the
    // window at (400, 400).
    setter->setPoint(QPointF(140, 90));
    window->move(400, 400);
    sideBar->clickSetter();
    // The controller and its window are reused, which is why the window pointer taken earlier
    // still serves below.
    EXPECT_EQ(sideBar->setterWindowCtr(), setter) << "one settings window";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(140, 90));
    window->close();
}
