// The risk-disclosure window: its texts and links, the read box and the
// check-only password pane, how every way of closing it ends (agreed only by
// a password the sandbox passed), and a ticket-like caller signing the
// condition-order disclosure with request 128.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "sandbox/SandboxRiskDisclosure.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/QZRiskDisclosureWC.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZBaseView.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

namespace {

using Result = QZRiskDisclosureWC::Result;

// Whatever the program asks the desktop to open, of every scheme a link
// could carry, lands here instead of in a real browser.
class DisclosureBrowser : public QObject
{
    Q_OBJECT

public:
    // A handler is set for one scheme at a time, so a link of any scheme missing from this list
    // would go to the real desktop.
    static constexpr const char *kSchemes[] = {"http", "https", "file", "javascript", "mailto", "ftp"};
    DisclosureBrowser()
    {
        // Qt calls the handler by its name, so open has to stay a slot and the class needs
        // Q_OBJECT; a renamed slot would still compile here.
        for (const char *scheme : kSchemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~DisclosureBrowser() override
    {
        // URL handlers are set for the whole process, so they are taken off again for the tests
        // that follow.
        for (const char *scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

// The anchors of the document: (text, href) of each linked run.
QList<std::pair<QString, QString>> disclosureAnchors(const QTextDocument *document)
{
    QList<std::pair<QString, QString>> anchors;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of text in one character format. A phrase linked as a whole
        // therefore gives one entry, while one formatted in parts would give several.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isAnchor())
                anchors.append({fragment.text(), fragment.charFormat().anchorHref()});
        }
    }
    return anchors;
}

// Gives each test a fresh window over the sandbox session and records how its showings end, in two
// ways: log through the caller's blocks and results through the signal. Tests compare both, so a
// showing that ended twice or not at all is noticed.
class QZRiskDisclosureWCTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure is
        // checked here before manager is used.
        if (HasFatalFailure())
            return;
        opener.resize(400, 300);
        opener.show();
        qz::QZTradePwdDependencies deps;
        // The password pane sends its check through the session's own connection, which is why the
        // tests can count the requests in the sandbox.
        deps.sockets = manager.get();
        window = std::make_unique<QZRiskDisclosureWC>(&opener, deps);
        window->setSuccessBlock([this] { log.append(QStringLiteral("success")); });
        window->setCancelBlock([this] {
            // The window is gone before the caller hears of it.
            log.append(window->isVisible() ? QStringLiteral("cancel while shown")
                                           : QStringLiteral("cancel"));
        });
        QObject::connect(window.get(), &QZRiskDisclosureWC::disclosureFinished,
                         [this](Result result) { results.append(result); });
    }
    void TearDown() override
    {
        // The window holds a plain pointer to the session's socket manager, so it goes before the
        // base class takes the session down.
        window.reset();
        QZTradeSandboxSession::TearDown();
    }

    void showCondOrderText()
    {
        window->updateTips(QZRiskDisclosureWC::tipsResource(QString::fromUtf8(QZRiskDisclosureWC::kCondOrderTips)));
        window->showWindow();
    }
    // Ticks the read box and presses accept: the password pane shows.
    QZTradePwdVC *askPassword()
    {
        // The click lands near the left edge, on the box, because a check box ignores clicks in
        // the empty space past its label.
        QTest::mouseClick(window->btnHasReaded(), Qt::LeftButton, {},
                          QPoint(8, window->btnHasReaded()->height() / 2));
        // This is a non-fatal check because the method returns a value, and the ASSERT macros work
        // only in void functions.
        EXPECT_TRUE(window->btnSure()->isEnabled());
        QTest::mouseClick(window->btnSure(), Qt::LeftButton);
        // Null when accept opened no pane, so callers that go on to use the pane have to check.
        return window->tradePwdVc();
    }
    // Nothing is pressed after the digits: the pane starts its check by itself once all six are
    // in. A missing pane ends only this helper, not the test that called it.
    void typePassword(const char *digits)
    {
        QZTradePwdVC *pane = window->tradePwdVc();
        ASSERT_NE(pane, nullptr);
        QTest::keyClicks(pane->tempTextFied(), QLatin1String(digits));
    }

    // Members are destroyed in reverse order, so the opener outlives the window that was built on
    // it.
    QWidget opener;
    std::unique_ptr<QZRiskDisclosureWC> window;
    DisclosureBrowser browser;
    QStringList log;
    QList<Result> results;
};

TEST(QZRiskDisclosureTexts, BothTextsAreResourcesAndTheGreyMarketOneNamesBothPhrases)
{
    const QString cond = QZRiskDisclosureWC::tipsResource(QString::fromUtf8(QZRiskDisclosureWC::kCondOrderTips));
    const QString grey = QZRiskDisclosureWC::tipsResource(QString::fromUtf8(QZRiskDisclosureWC::kGreyMarketTips));
    EXPECT_TRUE(cond.startsWith(QStringLiteral("条件单风险披露")));
    EXPECT_TRUE(grey.startsWith(QStringLiteral("暗盘交易风险披露")));
    EXPECT_TRUE(grey.contains(QString::fromUtf8(QZRiskDisclosureWC::kAgreementPhrase)));
    EXPECT_TRUE(grey.contains(QString::fromUtf8(QZRiskDisclosureWC::kOffExchangePhrase)));
    // An unknown name gives an empty text instead of an error, and the window treats an empty text
    // as unreadable.
    EXPECT_TRUE(QZRiskDisclosureWC::tipsResource(QStringLiteral("no-such-text")).isEmpty());
    // A name that climbs out of the folder of texts finds nothing either.
    EXPECT_TRUE(QZRiskDisclosureWC::tipsResource(QStringLiteral("../default-settings")).isEmpty());
}

TEST(QZRiskDisclosureTexts, TheAgreementLinksOnlyToAnHttpsDocumentHost)
{
    // The expected links are put together from this constant, so a new document path needs no
    // change in the table below.
    const QString pdf = QString::fromLatin1(QZRiskDisclosureWC::kAgreementPath);
    // A trailing slash does not double up with the path, a port and a base path are kept, and the
    // query and fragment are dropped. Anything other than https, a host carrying a user name, a
    // missing host and a bare name without a scheme give an empty URL.
    const struct
    {
        const char *host;
        QString expected;
    } cases[] = {
        {"https://docs.lanzhou.test", QStringLiteral("https://docs.lanzhou.test") + pdf},
        {"https://docs.lanzhou.test/", QStringLiteral("https://docs.lanzhou.test") + pdf},
        {"https://docs.lanzhou.test:8443/base?x=1#top", QStringLiteral("https://docs.lanzhou.test:8443/base") + pdf},
        {"http://docs.lanzhou.test", QString()},
        {"https://user:pw@docs.lanzhou.test", QString()},
        {"javascript:alert(1)", QString()},
        {"file:///etc", QString()},
        {"https://", QString()},
        {"docs.lanzhou.test", QString()},
        {"", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZRiskDisclosureWC::agreementUrl(QLatin1String(c.host)).toString(), c.expected) << c.host;
    // The built-in setting is such a host.
    EXPECT_TRUE(QZRiskDisclosureWC::agreementUrl().toString().startsWith(QStringLiteral("https://")));
}

TEST_F(QZRiskDisclosureWCTest, OnlyWebLinksOpenInTheBrowser)
{
    // Only http and https are passed on to the desktop. The return value says whether the link was
    // opened, and the relative link is refused because it has no scheme at all.
    const struct
    {
        const char *link;
        bool opens;
    } cases[] = {
        {"https://docs.lanzhou.test/a.pdf", true},
        {"http://docs.lanzhou.test/a.pdf", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@lanzhou.test", false},
        {"ftp://docs.lanzhou.test/a.pdf", false},
        {"/relative/a.pdf", false},
    };
    for (const auto &c : cases) {
        // The browser keeps its list between cases, so it is emptied for the count to be about
        // this link alone.
        browser.opened.clear();
        EXPECT_EQ(window->textViewClickedOnLink(QUrl(QLatin1String(c.link))), c.opens) << c.link;
        EXPECT_EQ(browser.opened.size(), c.opens ? 1 : 0) << c.link;
    }
}

TEST_F(QZRiskDisclosureWCTest, WithNeedLinkBothPhrasesLinkToTheAgreementAndLaterTextsToo)
{
    const QString grey = QZRiskDisclosureWC::tipsResource(QString::fromUtf8(QZRiskDisclosureWC::kGreyMarketTips));
    window->updateTips(grey);
    EXPECT_TRUE(disclosureAnchors(window->txtTips()->document()).isEmpty());
    // Without links the text takes no mouse or keyboard input at all.
    EXPECT_EQ(window->txtTips()->textInteractionFlags(), Qt::NoTextInteraction);

    // The flag is set before the text because updateTips is what searches for the phrases; the
    // text is therefore handed over again.
    window->setNeedLink(true);
    window->updateTips(grey);
    // The link is compared in its fully encoded form, the same form in which the document holds
    // its href.
    const QString agreement = QZRiskDisclosureWC::agreementUrl().toString(QUrl::FullyEncoded);
    const QList<std::pair<QString, QString>> anchors = disclosureAnchors(window->txtTips()->document());
    ASSERT_EQ(anchors.size(), 2);
    EXPECT_EQ(anchors.at(0), std::make_pair(QStringLiteral("客户协议书"), agreement));
    EXPECT_EQ(anchors.at(1), std::make_pair(QStringLiteral("「场外交易」"), agreement));
    EXPECT_EQ(window->txtTips()->toPlainText(), grey) << "the text itself is unchanged";

    // A click on a link opens the agreement.
    Q_EMIT window->txtTips()->anchorClicked(QUrl(anchors.at(0).second));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(agreement)});

    // The flag stays: a later text is searched as well.
    window->updateTips(QStringLiteral("另见客户协议书。"));
    EXPECT_EQ(disclosureAnchors(window->txtTips()->document()).size(), 1);
    EXPECT_TRUE(window->needLink());
}

TEST_F(QZRiskDisclosureWCTest, TheReadBoxEnablesAcceptAndUntickingDropsThePane)
{
    showCondOrderText();
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_FALSE(window->btnSure()->isEnabled());
    EXPECT_FALSE(window->txtTips()->toPlainText().isEmpty());
    // The window registers on the shared stack when it is shown, and the stack's top entry is the
    // one the Esc tests below rely on being removed again.
    EXPECT_EQ(QZStackArea::shareStackManager()->getTop()->object, window.get());
    EXPECT_TRUE(QZStackArea::shareStackManager()->getTop()->isWindow());

    // A QPointer turns null when its object is deleted, which lets the test tell a hidden pane
    // from one that is gone.
    QPointer<QZTradePwdVC> pane = askPassword();
    ASSERT_FALSE(pane.isNull());
    EXPECT_TRUE(pane->isVisible());
    // In this mode the pane only checks the password and does not log in to trading.
    EXPECT_TRUE(pane->model().isPwdCheck());
    EXPECT_EQ(pane->geometry(), window->txtTips()->geometry()) << "the pane covers the text";
    EXPECT_TRUE(window->pwdMaskView()->isVisible());
    EXPECT_EQ(window->btnClosePwd()->parentWidget(), pane.data());
    EXPECT_TRUE(window->btnClosePwd()->isVisible());
    const QWidget *area = pane->findChild<QWidget *>(QStringLiteral("pwdView"));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->geometry().contains(window->btnClosePwd()->geometry()))
        << "the close button sits on the password area";

    // Its close button hides it; the pane stays for the next accept.
    QTest::mouseClick(window->btnClosePwd(), Qt::LeftButton);
    EXPECT_FALSE(pane->isVisible());
    // The same object is still held, so the next accept shows it again instead of building
    // another.
    EXPECT_EQ(window->tradePwdVc(), pane.data());

    QTest::mouseClick(window->btnSure(), Qt::LeftButton);
    EXPECT_TRUE(pane->isVisible());
    // Unticking removes and drops it; accept is off until ticked again.
    window->btnHasReaded()->click();
    // The pane is already deleted when the click returns, without a turn of the event loop.
    EXPECT_TRUE(pane.isNull());
    EXPECT_EQ(window->tradePwdVc(), nullptr);
    EXPECT_FALSE(window->btnSure()->isEnabled());
    EXPECT_FALSE(window->pwdMaskView()->isVisible());
    // The next accept builds a fresh pane, with the close button in it.
    QZTradePwdVC *fresh = askPassword();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    // The button was a child of the deleted pane, and Qt deletes children with their parent. It
    // therefore has to leave the old pane in time or be built anew for this check to hold.
    EXPECT_EQ(window->btnClosePwd()->parentWidget(), fresh);
    // Hiding or dropping the pane does not end the showing, so neither block has run and no result
    // was sent.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(QZRiskDisclosureWCTest, ATextThatCannotBeShownCannotBeAgreedTo)
{
    // All three count as unreadable: a text that was not found, an empty one, and one made of
    // white space only.
    const std::pair<const char *, QString> texts[] = {
        {"missing resource", QZRiskDisclosureWC::tipsResource(QStringLiteral("no-such-text"))},
        {"empty", QString()},
        {"blank", QStringLiteral("  \n\t ")},
    };
    for (const auto &[what, text] : texts) {
        // Shown first with a text and the pane up, then the text goes.
        showCondOrderText();
        // The pane is put up first to show that losing the text also takes away a password check
        // already on offer.
        ASSERT_NE(askPassword(), nullptr) << what;
        window->updateTips(text);
        EXPECT_FALSE(window->isTextReadable()) << what;
        // The window says why and offers only the cancel button.
        EXPECT_EQ(window->txtTips()->toPlainText(),
                  QString::fromUtf8(QZRiskDisclosureWC::kUnreadableText))
            << what;
        EXPECT_FALSE(window->btnHasReaded()->isVisible()) << what;
        EXPECT_FALSE(window->btnSure()->isVisible()) << what;
        EXPECT_FALSE(window->btnSure()->isEnabled()) << what;
        EXPECT_TRUE(window->btnCancel()->isVisible()) << what;
        EXPECT_EQ(window->tradePwdVc(), nullptr) << what;
        // Nothing reaches the password check, even when asked straight.
        window->btnHasReaded()->setChecked(true);
        // The hidden controls cannot be clicked, so their handlers are called directly, with the
        // box ticked by code. The handlers have to look at the text themselves, not rely on the
        // buttons being hidden.
        window->hasReadedAction();
        window->sureAction();
        EXPECT_FALSE(window->btnSure()->isEnabled()) << what;
        EXPECT_EQ(window->tradePwdVc(), nullptr) << what;
        QTest::mouseClick(window->btnCancel(), Qt::LeftButton);
        EXPECT_FALSE(window->isVisible()) << what;
    }
    // Lets pending traffic run first, so that a request sent by mistake would be in the count of
    // the next line.
    settle();
    EXPECT_EQ(sent(SandboxTradeLogin::kPasswordCheckRequest), 0);
    // One cancel for each of the three texts, and no success among them.
    EXPECT_EQ(log, QStringList(3, QStringLiteral("cancel")));

    // A readable text again: the read box and accept are back.
    showCondOrderText();
    EXPECT_TRUE(window->isTextReadable());
    EXPECT_TRUE(window->btnHasReaded()->isVisible());
    EXPECT_TRUE(window->btnSure()->isVisible());
    EXPECT_NE(askPassword(), nullptr);
}

TEST_F(QZRiskDisclosureWCTest, EveryCloseWithoutAPassedCheckIsACancel)
{
    // The five ways reach the window by different paths: a button, the close event, a key on the
    // window, a key that a child field has to let through, and a plain hide that asks nothing.
    // They must all end as one cancel.
    const std::pair<const char *, std::function<void(QZRiskDisclosureWC &)>> closes[] = {
        {"cancel button", [](QZRiskDisclosureWC &w) { QTest::mouseClick(w.btnCancel(), Qt::LeftButton); }},
        {"close box", [](QZRiskDisclosureWC &w) { w.close(); }},
        {"Esc", [](QZRiskDisclosureWC &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Esc in the password field",
         [](QZRiskDisclosureWC &w) { QTest::keyClick(w.tradePwdVc()->tempTextFied(), Qt::Key_Escape); }},
        {"hidden by its opener", [](QZRiskDisclosureWC &w) { w.hide(); }},
    };
    for (const auto &[how, close] : closes) {
        // One window serves all the cases, so the records are emptied and every round also checks
        // that the previous one left no state behind.
        log.clear();
        results.clear();
        showCondOrderText();
        askPassword();
        close(*window);
        EXPECT_FALSE(window->isVisible()) << how;
        // Exactly one entry: the pane was open, yet closing it along with the window adds no
        // second cancel. The text also proves that the window was hidden before the block ran.
        EXPECT_EQ(log, QStringList{QStringLiteral("cancel")}) << how;
        EXPECT_EQ(results, QList<Result>{Result::Cancelled}) << how;
        // Back to its first state for the next showing.
        EXPECT_FALSE(window->btnHasReaded()->isChecked()) << how;
        EXPECT_FALSE(window->btnSure()->isEnabled()) << how;
        EXPECT_FALSE(window->isPwdPaneShown()) << how;
        // The stack may be empty by now; the default entry then stands in, and its object is not
        // the window.
        EXPECT_NE(QZStackArea::shareStackManager()->getTop().value_or(qz::QZStackEntry()).object,
                  window.get())
            << how;
    }
    // A close that is not a showing's end runs nothing more.
    window->reject();
    // The window is already hidden, so the extra reject adds nothing to the entry of the last
    // round.
    EXPECT_EQ(log.size(), 1);
}

TEST_F(QZRiskDisclosureWCTest, TheRightPasswordAgreesAndASecondShowingStartsUnticked)
{
    showCondOrderText();
    askPassword();
    typePassword("123456");
    // The check is answered by the sandbox and not within the key press, so the test waits for the
    // result.
    ASSERT_TRUE(waitFor([&] { return !results.isEmpty(); }));
    EXPECT_EQ(sent(SandboxTradeLogin::kPasswordCheckRequest), 1);
    EXPECT_EQ(sent(SandboxTradeLogin::kLoginRequest), 0) << "a check only, no trade login";
    // Agreeing hides the window too, but that hide must not be counted as a cancel, so success
    // stands alone.
    EXPECT_EQ(log, QStringList{QStringLiteral("success")});
    EXPECT_EQ(results, QList<Result>{Result::Agreed});
    EXPECT_FALSE(window->isVisible());

    showCondOrderText();
    // An earlier agreement does not carry over: the member has to tick the box and give the
    // password again.
    EXPECT_FALSE(window->btnHasReaded()->isChecked());
    EXPECT_FALSE(window->btnSure()->isEnabled());
    EXPECT_FALSE(window->isPwdPaneShown());
}

TEST_F(QZRiskDisclosureWCTest, AWrongPasswordEndsTheTradingLoginAndPostsLockAction)
{
    // Set beforehand, so that finding it false at the end shows that the wrong password cleared
    // it.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QStringList posted;
    // Serves only as the key under which the observer is added and later removed.
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("lockAction"), QVariant(),
        [&](const QZNotification &notification) { posted.append(notification.object.toString()); });
    showCondOrderText();
    askPassword();
    typePassword("654321");
    ASSERT_TRUE(waitFor([&] { return !posted.isEmpty(); }));
    // The callback writes to a local list, so it is removed as soon as the post has arrived.
    QZNotificationCenter::defaultCenter()->removeObserver(&observer);
    // Posted once, with an object that reads as an empty string.
    EXPECT_EQ(posted, QStringList{QString()});
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    // The window waits with the pane and its message.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isPwdPaneShown());
    EXPECT_EQ(window->tradePwdVc()->errorPrompt()->text(), QStringLiteral("密码校验错误！"));
    // A failed check is not an end of the showing: the member can try again or cancel, and only
    // then does a block run.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(QZRiskDisclosureWCTest, ForTheAlertSettingsItIsModalAndClosingEndsIt)
{
    // Any text can be passed in directly; it does not have to come from the resources.
    window->updateTips(QStringLiteral("不接收实时提醒的风险"));
    window->openModal();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
    // The same window is not modal when opened with showWindow, so the modality belongs to the way
    // of opening it.
    EXPECT_NE(window->windowModality(), Qt::NonModal);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // A modal showing ends by the same rule as the others: closed without a passed check, it is
    // cancelled.
    EXPECT_EQ(results, QList<Result>{Result::Cancelled});
}

// What the order ticket does with the window: asks the signing state (129,
// or 133 with type "1" for the grey market), shows the disclosure when it is
// not signed, and signs (128, or 134 with type "1") when the member agrees.
class DisclosureGate : public LoginDelegate
{
public:
    // Replaces the success and cancel blocks that the fixture set, so log stays empty in these
    // tests while results still fills through the signal. The blocks hold a pointer to this gate,
    // so a showing has to end while the gate exists.
    DisclosureGate(QZSocketManager *sockets, QZRiskDisclosureWC &window, bool greyMarket)
        : m_window(window), m_greyMarket(greyMarket)
    {
        request.setSockets(sockets);
        request.setQzLoginDelegate(this);
        // Signing hangs on the success block alone, so no path but a passed password check can
        // send the request.
        window.setSuccessBlock([this] {
            if (m_greyMarket)
                request.requestSetBlackMarketSingleRiskExposureState(QStringLiteral("1"));
            else
                request.requestSetConditionSingleRiskExposureState();
        });
        window.setCancelBlock([this] { cancelled = true; });
    }
    void askState()
    {
        if (m_greyMarket)
            request.requestGetBlackMarketSingleRiskExposureState(QStringLiteral("1"));
        else
            request.requestGetConditionSingleRiskExposureState();
    }
    // The mask names the two callbacks overridden below, so the mask and the overrides have to be
    // changed together.
    unsigned implementedCallbacks() const override
    {
        return kGetConditionSingleStateCallBack | kSetConditionSingleStateCallBack;
    }
    void getConditionSingleStateCallBack(bool signedAlready) override
    {
        // Recorded before the early return, so a test can wait for an answer of either kind.
        states.append(signedAlready);
        if (signedAlready)
            return;
        // The window is reused and keeps this flag, so it is set in both directions, and before
        // the text, which is searched for links as it is set.
        m_window.setNeedLink(m_greyMarket);
        m_window.updateTips(QZRiskDisclosureWC::tipsResource(QString::fromUtf8(
            m_greyMarket ? QZRiskDisclosureWC::kGreyMarketTips : QZRiskDisclosureWC::kCondOrderTips)));
        m_window.showWindow();
    }
    void setConditionSingleStateCallBack(bool success) override { signings.append(success); }

    TradeViewDataRequest request;
    QList<bool> states;
    QList<bool> signings;
    bool cancelled = false;

private:
    QZRiskDisclosureWC &m_window;
    bool m_greyMarket;
};

TEST_F(QZRiskDisclosureWCTest, AnUnsignedMemberSeesTheDisclosureAndAgreeingSignsIt)
{
    using Kind = SandboxRiskDisclosure::Kind;
    // The grey-market case has to stay second: the request counts run on through the loop, and the
    // check on the other kind's request expects the condition-order signing to have been sent
    // already.
    const struct
    {
        bool greyMarket;
        Kind kind;
        qint32 stateRequest;
        qint32 signRequest;
        qint32 otherSignRequest;
    } cases[] = {
        {false, Kind::CondOrder, SandboxRiskDisclosure::kCondOrderStateRequest,
         SandboxRiskDisclosure::kCondOrderSignRequest, SandboxRiskDisclosure::kGreyMarketSignRequest},
        {true, Kind::GreyMarket, SandboxRiskDisclosure::kGreyMarketStateRequest,
         SandboxRiskDisclosure::kGreyMarketSignRequest, SandboxRiskDisclosure::kCondOrderSignRequest},
    };
    SandboxRiskDisclosure *server = SandboxRiskDisclosure::of(&sandbox.broker);
    for (const auto &c : cases) {
        const char *name = c.greyMarket ? "grey market" : "condition orders";
        // Only the results are emptied here; the sandbox keeps its signed states and its request
        // counts from one case to the next.
        results.clear();
        DisclosureGate gate(manager.get(), *window, c.greyMarket);
        gate.askState();
        ASSERT_TRUE(waitFor([&] { return !gate.states.isEmpty(); })) << name;
        // The member has signed neither text at the start, and the grey-market answer is still
        // false after the condition orders were signed, so the two are kept apart.
        EXPECT_EQ(gate.states, QList<bool>{false}) << name;
        ASSERT_TRUE(window->isVisible()) << name;
        // Two linked phrases for the grey market and none for condition orders, since the flag is
        // off there.
        EXPECT_EQ(disclosureAnchors(window->txtTips()->document()).size(), c.greyMarket ? 2 : 0) << name;

        askPassword();
        typePassword("123456");
        ASSERT_TRUE(waitFor([&] { return !gate.signings.isEmpty(); })) << name;
        EXPECT_EQ(gate.signings, QList<bool>{true}) << name;
        EXPECT_EQ(sent(c.signRequest), 1) << name;
        // In the first case the other request is the grey-market one, not sent yet, hence 0. In
        // the second it is the condition-order one from the round before, hence 1.
        EXPECT_EQ(sent(c.otherSignRequest), c.greyMarket ? 1 : 0) << name << ": only the earlier case's";
        EXPECT_FALSE(gate.cancelled) << name;
        EXPECT_EQ(results, QList<Result>{Result::Agreed}) << name;
        // The reply alone could be a bare success, so the state held by the server is checked as
        // well.
        EXPECT_TRUE(server->isSigned(QLatin1String(kFull), c.kind)) << name;
        if (c.greyMarket) {
            // Both the query and the signing have to carry the type, or they would not be about
            // the same disclosure.
            EXPECT_EQ(last<MemberRiskDisclosureStatusGetRequest>(c.stateRequest).type(), "1");
            EXPECT_EQ(last<MemberRiskDisclosureStatusSetRequest>(c.signRequest).type(), "1");
        }

        // Signed now: the next state query shows nothing.
        gate.askState();
        // Waits for the second answer, since the first is still in the list and would end the wait
        // at once.
        ASSERT_TRUE(waitFor([&] { return gate.states.size() == 2; })) << name;
        EXPECT_EQ(gate.states.last(), true) << name;
        EXPECT_FALSE(window->isVisible()) << name;
    }
}

TEST_F(QZRiskDisclosureWCTest, CancellingSignsNothing)
{
    // This gate is for condition orders, so the plain signing request is the one that must not
    // appear.
    DisclosureGate gate(manager.get(), *window, false);
    gate.askState();
    ASSERT_TRUE(waitFor([&] { return window->isVisible(); }));
    askPassword();
    // The pane is open but no digit was typed, so this close is a cancel.
    window->close();
    EXPECT_TRUE(gate.cancelled);
    // A request that should not exist cannot be waited for, so pending traffic is run out before
    // the count is taken.
    settle();
    EXPECT_EQ(sent(SandboxRiskDisclosure::kCondOrderSignRequest), 0);
    EXPECT_FALSE(SandboxRiskDisclosure::of(&sandbox.broker)
                     ->isSigned(QLatin1String(kFull), SandboxRiskDisclosure::Kind::CondOrder));
}

} // namespace

#include "QZRiskDisclosureWCTest.moc"
