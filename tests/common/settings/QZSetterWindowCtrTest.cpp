/*
 * Drives the settings window's controller through tool bar clicks, direct click methods and page
 * identifiers, then reads back the page, title, size and position. Pages are told apart by their
 * object names, and the window's expected height is the page's height plus the tool bar and its
 * line. Factories registered for a page class are static and outlive a controller, so tests
 * register them before the controller that should use them, and the fixture clears them
 * afterwards. QPointer is used where a test asks whether a page was kept or deleted.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/settings/QZBaseSettingVC.h"
#include "common/settings/QZSetterWindowCtr.h"

#include <QLayout>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Stands in for the alert page until it lands, recording tab jumps.
class QZSetterFakeAlertPage : public QWidget
{
    Q_OBJECT

public:
    // Q_INVOKABLE makes the jump callable by name through the meta-object. The controller gets
    // this page as a plain widget from a factory and cannot name its type, which is local to these
    // tests.
    Q_INVOKABLE void jumpTabView(qint64 index) { jumps.append(index); }
    // Indexes in the order of the calls, counted from zero; a page just built has none.
    QList<qint64> jumps;
};

class QZSetterWindowCtrTest : public QZSetterFixture
{
protected:
    // The registrations are shared by all controllers, so a fake page left behind would turn up in
    // the next test. An empty factory takes the registration away; this is harmless for tests that
    // registered nothing.
    void TearDown() override
    {
        QZSetterWindowCtr::registerPageClass(QStringLiteral("QZWarningSettingVC"), {});
        QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"), {});
        QZSetterFixture::TearDown();
    }

    // Clicks a tool bar item as the user does.
    static void click(QZSetterWindowCtr &controller, QAction *item)
    {
        // widgetForAction finds the button the tool bar made for the action, and gives null for an
        // action that is not on the bar. The ASSERT then leaves this helper only, and the calling
        // test goes on.
        QWidget *button = controller.toolBar()->widgetForAction(item);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The tool bar and its line over the page.
    static int chrome(const QZSetterWindowCtr &controller)
    {
        // The size hint is known before the window is laid out, so this also works on a window not
        // yet shown. With a hint of 50 the chrome is 51, and the 217 high trade page needs a
        // window 268 high.
        return controller.toolBar()->sizeHint().height() + 1;
    }

    // Gives the object name of the shown page, which equals its identifier for the controller's
    // own pages; a registered page brings the name its factory set. Without a page the result is
    // an empty string.
    static QString pageClass(const QZSetterWindowCtr &controller)
    {
        return controller.currentViewController() ? controller.currentViewController()->objectName()
                                                  : QString();
    }
};

TEST_F(QZSetterWindowCtrTest, OpensCentredOnTheTradePage)
{
    QZSetterWindowCtr controller;
    QWidget *window = controller.window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("交易设置"));
    EXPECT_EQ(window->size(), QSize(480, 217 + chrome(controller)));
    EXPECT_EQ(pageClass(controller), QStringLiteral("QZDealSetter"));
    EXPECT_TRUE(controller.tradeSetting()->isChecked());

    const QRect available = window->screen()->availableGeometry();
    // One pixel of tolerance covers integer rounding: when the space left over is odd, the two
    // margins cannot be equal.
    EXPECT_LE(qAbs(window->frameGeometry().center().x() - available.center().x()), 1);
    EXPECT_LE(qAbs(window->frameGeometry().center().y() - available.center().y()), 1);
    // The anchor is 33 points below the centred window's top.
    EXPECT_EQ(controller.point(),
              QPointF(window->frameGeometry().x(), window->frameGeometry().y() + 33.0));
}

TEST_F(QZSetterWindowCtrTest, ToolBarHoldsTheFourPagesWithTheirImages)
{
    QZSetterWindowCtr controller;
    const QList<QAction *> items = controller.toolBar()->actions();
    // An ASSERT, because the at() calls below would be out of range on a shorter list.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.at(0), controller.baseSetting());
    EXPECT_EQ(items.at(1), controller.warningSetting());
    EXPECT_EQ(items.at(2), controller.tradeSetting());
    EXPECT_EQ(items.at(3), controller.securitySetting());
    for (QAction *item : items)
        EXPECT_FALSE(item->icon().isNull()) << qPrintable(item->text());
}

TEST_F(QZSetterWindowCtrTest, EachPageGivesItsSizeAndTitleAndKeepsTheTopLeftCorner)
{
    struct PageCase
    {
        // A pointer to the accessor rather than an action, since the table is built before the
        // controller exists. It is called as (controller.*c.item)().
        QAction *(QZSetterWindowCtr::*item)() const;
        const char *className;
        const char *title;
        QSize size;
    };
    // The heights go 268, 260, 217, 230 and 268, so the window has to shrink and grow with its top
    // edge in place. The basic page comes twice to cover returning to a page left earlier.
    const PageCase cases[] = {
        {&QZSetterWindowCtr::baseSetting, "QZBaseSettingVC", "基本设置", {480, 268}},
        {&QZSetterWindowCtr::warningSetting, "QZWarningSettingVC", "提醒", {480, 260}},
        {&QZSetterWindowCtr::tradeSetting, "QZDealSetter", "交易设置", {480, 217}},
        {&QZSetterWindowCtr::securitySetting, "QZSafeSetter", "安全设置", {480, 230}},
        {&QZSetterWindowCtr::baseSetting, "QZBaseSettingVC", "基本设置", {480, 268}},
    };

    QZSetterWindowCtr controller;
    controller.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
    // Moves the window away from its centred opening position. Each page change below must leave
    // the frame's corner at this point.
    controller.setPoint(QPointF(140, 90));
    for (const PageCase &c : cases) {
        click(controller, (controller.*c.item)());
        QWidget *window = controller.window();
        EXPECT_EQ(pageClass(controller), QString::fromLatin1(c.className));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        // The page's size is what shows under the tool bar.
        EXPECT_EQ(window->size(), c.size + QSize(0, chrome(controller))) << c.className;
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(140, 90)) << c.className;
        EXPECT_TRUE((controller.*c.item)()->isChecked()) << c.className;
        // The page fills the window below the tool bar.
        EXPECT_EQ(controller.currentViewController()->geometry().bottom(), window->height() - 1);
        EXPECT_EQ(controller.currentViewController()->size(), c.size) << c.className;
    }
}

TEST_F(QZSetterWindowCtrTest, OtherPagesAreRebuiltOnEveryClick)
{
    QZSetterWindowCtr controller;
    controller.window()->show();
    // The alert page is left out because a click on it while it is shown keeps the page.
    for (QAction *item : {controller.baseSetting(), controller.tradeSetting(), controller.securitySetting()}) {
        click(controller, item);
        QPointer<QWidget> first = controller.currentViewController();
        click(controller, item);
        // A QPointer turns null when its widget is deleted, so the first page must be gone by the
        // time the second click returns. Comparing addresses would prove less, as a new page may
        // reuse the old one's memory.
        EXPECT_TRUE(first.isNull()) << qPrintable(item->text());
        EXPECT_NE(controller.currentViewController(), nullptr);
    }
}

TEST_F(QZSetterWindowCtrTest, ClickingTheShownAlertPageChangesNothing)
{
    QZSetterWindowCtr controller;
    QWidget *window = controller.window();
    window->show();
    click(controller, controller.warningSetting());
    QPointer<QWidget> page = controller.currentViewController();
    ASSERT_FALSE(page.isNull());

    // The user has moved the window since.
    window->move(300, 200);
    // This click must neither rebuild the page nor put the window back at its earlier position, so
    // the corner stays at (300, 200).
    click(controller, controller.warningSetting());
    EXPECT_EQ(controller.currentViewController(), page.data());
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(300, 200));
    EXPECT_TRUE(controller.warningSetting()->isChecked());
}

TEST_F(QZSetterWindowCtrTest, IdentifierShowsThePageItNames)
{
    QZSetterWindowCtr controller;
    struct Case
    {
        const char *identifier;
        const char *title;
        QSize size;
    };
    // The window opens on the trade page, so the basic page comes first and trade last: each row
    // is a real switch. The trade page is then the one shown when the unknown identifier is set.
    const Case cases[] = {
        {"QZBaseSettingVC", "基本设置", {480, 268}},
        {"QZWarningSettingVC", "提醒", {480, 260}},
        {"QZSafeSetter", "安全设置", {480, 230}},
        {"QZDealSetter", "交易设置", {480, 217}},
    };
    for (const Case &c : cases) {
        controller.setItemIdentifier(QString::fromLatin1(c.identifier));
        EXPECT_EQ(controller.itemIdentifier(), QString::fromLatin1(c.identifier));
        EXPECT_EQ(pageClass(controller), QString::fromLatin1(c.identifier));
        EXPECT_EQ(controller.window()->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(controller.window()->size(), c.size + QSize(0, chrome(controller))) << c.identifier;
    }
    // An identifier of no page is only kept.
    QPointer<QWidget> trade = controller.currentViewController();
    controller.setItemIdentifier(QStringLiteral("QZNoSuchPage"));
    EXPECT_EQ(controller.itemIdentifier(), QStringLiteral("QZNoSuchPage"));
    EXPECT_EQ(controller.currentViewController(), trade.data());
}

// A page that needs more than its table size gets it, so nothing is cut.
TEST_F(QZSetterWindowCtrTest, APageTallerThanItsSizeIsNotCut)
{
    // Registered before the controller, whose constructor already builds the trade page. The
    // minimum height of 320 exceeds the table's 217, while the minimum width of 300 is below 480.
    // Each direction takes the larger value, giving 480 by 320.
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"), [] {
        auto *page = new QWidget;
        page->setMinimumSize(300, 320);
        return page;
    });
    QZSetterWindowCtr controller;
    controller.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
    controller.dealSetterClick();
    // Applies any pending layout at once, so the sizes can be read without waiting for the event
    // loop.
    controller.window()->layout()->activate();
    EXPECT_EQ(controller.currentViewController()->size(), QSize(480, 320));
    EXPECT_EQ(controller.window()->size(), QSize(480, 320 + chrome(controller)));
}

TEST_F(QZSetterWindowCtrTest, RiskReminderOpeningSelectsTheThirdTabEachTime)
{
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZWarningSettingVC"),
                                         [] { return new QZSetterFakeAlertPage; });
    QZSetterWindowCtr controller;

    // Without isDefault the page opens on its own first tab.
    controller.setItemIdentifier(QStringLiteral("QZWarningSettingVC"));
    // The cast also proves that the registered factory was used; the controller's own page would
    // give null.
    auto *page = qobject_cast<QZSetterFakeAlertPage *>(controller.currentViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->jumps.isEmpty());

    // What the message centre's risk-reminder link does, twice: the page
    // stays and is asked again.
    controller.setIsDefault(true);
    controller.setItemIdentifier(QStringLiteral("QZWarningSettingVC"));
    controller.setItemIdentifier(QStringLiteral("QZWarningSettingVC"));
    EXPECT_EQ(controller.currentViewController(), page);
    // Two entries for two identifier calls, so setIsDefault alone asks for no jump. Index 2 is the
    // third tab.
    EXPECT_EQ(page->jumps, (QList<qint64>{2, 2}));

    // isDefault stays: a later switch back to the alert page jumps as well.
    controller.dealSetterClick();
    controller.setItemIdentifier(QStringLiteral("QZWarningSettingVC"));
    // The alert page was left for the trade page, so this is a new fake with an empty list, and it
    // holds just the one jump. The earlier pointer is not used again after the switch.
    auto *again = qobject_cast<QZSetterFakeAlertPage *>(controller.currentViewController());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->jumps, (QList<qint64>{2}));
}

TEST_F(QZSetterWindowCtrTest, RegisteredPagesReplaceTheEmptyOnes)
{
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"), [] {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("registered trade page"));
        return page;
    });
    QZSetterWindowCtr controller;
    // The constructor used the factory, and the controller kept the object name the factory had
    // set.
    EXPECT_EQ(pageClass(controller), QStringLiteral("registered trade page"));

    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"), {});
    // Clicking the trade page rebuilds it even while it is shown, so the cleared registration
    // takes effect here: a childless widget named after the page takes the place of the registered
    // one.
    controller.dealSetterClick();
    EXPECT_EQ(pageClass(controller), QStringLiteral("QZDealSetter"));
    EXPECT_TRUE(controller.currentViewController()->children().isEmpty());

    controller.baseSettingClick();
    // The basic page has a class of its own and needs no registration.
    EXPECT_NE(qobject_cast<QZBaseSettingVC *>(controller.currentViewController()), nullptr);
}

TEST_F(QZSetterWindowCtrTest, KeepsTheLastPageWhenClosedAndOpenedAgain)
{
    QZSetterWindowCtr controller;
    controller.window()->show();
    controller.baseSettingClick();
    QPointer<QWidget> page = controller.currentViewController();
    // Closing only hides the window: the controller keeps the window and its page, and showing it
    // again does not go back to the trade page it first opened on.
    controller.window()->close();
    controller.window()->show();
    EXPECT_EQ(controller.currentViewController(), page.data());
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("基本设置"));
}

} // namespace

#include "QZSetterWindowCtrTest.moc"
