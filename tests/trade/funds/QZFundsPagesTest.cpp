// Deposit and withdrawal from the fund panel through the sandbox's sign-in
// hand-off ("12001", "12002"), its fallback pages on the broker's web host,
// and that only http and https addresses reach the browser.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxWebRoutes.h"
#include "session/config/QZClientConfig.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "tests/trade/funds/QZFundsTestSender.h"
#include "uikit/web/WebJumpTools.h"

#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

#include <memory>

namespace {

// What the default browser was asked to open, any scheme.
class QZFundsBrowser : public QObject
{
    Q_OBJECT

public:
    // Takes over four schemes, so an address the panel should have held back is recorded too. With
    // only http and https handled, a javascript or file address would slip past the test unseen.
    QZFundsBrowser()
    {
        for (const char *scheme : {"http", "https", "javascript", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Gives the schemes back, as the handlers are registered for the whole process and would
    // otherwise outlast this object.
    ~QZFundsBrowser() override
    {
        for (const char *scheme : {"http", "https", "javascript", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls this slot by the name given in the constructor, so it must stay a
    // slot called "open" that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Opens a Hong Kong fund panel over a signed-in sandbox session. The panel holds the address of
// sender, so it is declared after it and destroyed before it.
class QZFundsPagesTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // A failed assertion in the base SetUp returns from that function only, so the failure has
        // to be checked here before the sandbox is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(sandbox.pointClientSettingsHere());
        UserModel::currentUser()->setHasLoginStockAccount(true);
        panel.reset(QZAccountInfoVC::initStcokMarketType(0, false, &sender));
    }
    // The panel goes first, while the session it works with is still up. The hand-off fault is
    // cleared for every test, so one that stopped early does not leave it on.
    void TearDown() override
    {
        panel.reset();
        SandboxWebRoutes::setHandOffFault(sandbox.broker.httpServer(), false);
        QZTradeSandboxSession::TearDown();
    }
    // The page asked for in the latest hand-off request, read from the request body the sandbox's
    // server kept.
    QString lastTarget() const
    {
        return sandbox.broker.httpServer()
            ->lastRequest(QLatin1String(WebJumpTools::kPath))
            .buzzObject()
            .value(QStringLiteral("target"))
            .toString();
    }
    // Finds a menu entry by its visible text, so a changed label shows up here as a null result.
    QAction *item(const char *text) const
    {
        for (QAction *action : panel->fundsMenu()->actions())
            if (action->text() == QString::fromUtf8(text))
                return action;
        return nullptr;
    }

    QZFundsBrowser browser;
    QZFundsTestSender sender;
    std::unique_ptr<QZAccountInfoVC> panel;
};

TEST_F(QZFundsPagesTest, DepositAndWithdrawalOpenTheHandedOffPages)
{
    ASSERT_NE(item("入金"), nullptr);
    item("入金")->trigger();
    // The page opens only once the hand-off has been answered, so the test has to wait. The count
    // grows by one per click, which also shows that a click opens no second page.
    ASSERT_TRUE(waitFor([this] { return browser.opened.size() == 1; }));
    EXPECT_EQ(lastTarget(), QStringLiteral("12001"));
    EXPECT_TRUE(browser.opened.at(0).scheme().startsWith(QStringLiteral("http")));
    item("出金")->trigger();
    ASSERT_TRUE(waitFor([this] { return browser.opened.size() == 2; }));
    EXPECT_EQ(lastTarget(), QStringLiteral("12002"));
}

TEST_F(QZFundsPagesTest, AFailedHandOffOpensTheFallbackOnTheWebHost)
{
    // With the fault on, the sandbox fails the hand-off, and each entry has to open its own fixed
    // path on the web host instead.
    SandboxWebRoutes::setHandOffFault(sandbox.broker.httpServer(), true);
    item("入金")->trigger();
    ASSERT_TRUE(waitFor([this] { return browser.opened.size() == 1; }));
    EXPECT_EQ(browser.opened.at(0).toString(), QZAccountInfoVC::webHost() + QStringLiteral("/chargeNotify/collectBankInfo"));
    item("出金")->trigger();
    ASSERT_TRUE(waitFor([this] { return browser.opened.size() == 2; }));
    EXPECT_EQ(browser.opened.at(1).toString(), QZAccountInfoVC::webHost() + QStringLiteral("/getMoney/index"));
}

TEST_F(QZFundsPagesTest, OnlyWebAddressesOpen)
{
    // The two outcomes of a hand-off are called directly with addresses of other schemes, as if
    // the server had sent them.
    panel->webJumpSucess({{QStringLiteral("url"), QStringLiteral("javascript:alert(1)")}});
    panel->webJumpFailureURL(QStringLiteral("file:///etc/passwd"));
    // This is a reference into the shared client settings, so the address is kept and written back
    // at the end.
    H5UrlsItem &urls = QZClientConfig::shareClientConfig()->urls();
    const QString savedTerms = urls.accountTerminology;
    urls.accountTerminology = QStringLiteral("file:///etc/passwd");
    panel->tipsViewAction();
    // Nothing is expected to happen, so there is no event to wait for; settling first gives a late
    // opening the chance to show up.
    settle();
    EXPECT_TRUE(browser.opened.isEmpty());
    urls.accountTerminology = QStringLiteral("https://lanzhou.test/terms");
    panel->tipsViewAction();
    // The terms page needs no hand-off and is open as soon as the call returns. The count of one
    // also shows that none of the three earlier addresses got through.
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.at(0).toString(), QStringLiteral("https://lanzhou.test/terms"));
    urls.accountTerminology = savedTerms;
}

} // namespace

#include "QZFundsPagesTest.moc"
