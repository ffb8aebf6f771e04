// The change-trade-password window and its unlock prompt against the
// sandbox's platform server; the modal runs are answered by the test.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZSkinThemeManager.h"
#include "tests/support/QZTextContrast.h"
#include "trade/signin/QZModifyDealPasswordWindow.h"

#include "TradingMessages.pb.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class ScriptedPasswordWindow : public QZModifyDealPasswordWindow
{
public:
    struct Prompt
    {
        bool errorShown = false;
        QString errorText;
    };
    // What the member types at each prompt; an empty optional cancels.
    QList<std::optional<QString>> answers;
    QList<Prompt> prompts;
    QStringList alerts;

protected:
    bool runPrompt(QDialog *) override
    {
        prompts.append({loginErrorTitle()->isVisibleTo(alertView()), loginErrorTitle()->text()});
        if (answers.isEmpty())
            return false;
        const std::optional<QString> next = answers.takeFirst();
        if (!next)
            return false;
        loginInputPwd()->setText(*next);
        return true;
    }
    void runAlert(const QString &informativeText) override { alerts.append(informativeText); }
};

class QZModifyDealPasswordWindowTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        window.setSockets(manager.get());
    }
    void fill(const char *oldPassword, const char *newPassword, const char *again)
    {
        window.olderPassword()->setText(QLatin1String(oldPassword));
        window.modifyPassword()->setText(QLatin1String(newPassword));
        window.sureModifyPassword()->setText(QLatin1String(again));
    }
    bool fieldsEmpty() const
    {
        return window.olderPassword()->text().isEmpty() &&
               window.modifyPassword()->text().isEmpty() &&
               window.sureModifyPassword()->text().isEmpty();
    }
    // Unlocks through the prompt and waits for the window.
    void unlock()
    {
        window.answers = {QStringLiteral("123456")};
        window.changeTradePwd();
        ASSERT_TRUE(waitFor([&] { return window.window() && window.window()->isVisible(); }));
    }

    ScriptedPasswordWindow window;
};

TEST_F(QZModifyDealPasswordWindowTest, PromptUnlocksThenTheChangeSucceeds)
{
    unlock();
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    ASSERT_EQ(window.prompts.size(), 1);
    EXPECT_FALSE(window.prompts.at(0).errorShown);
    const StockLoginRequest request = last<StockLoginRequest>(13);
    EXPECT_EQ(request.account(), "SB80000001");
    EXPECT_EQ(request.exchangetype(), "K");
    EXPECT_EQ(request.authtype(), "");
    EXPECT_EQ(request.authparam(), "");
    EXPECT_TRUE(window.loginInputPwd()->text().isEmpty());

    fill("123456", "222222", "222222");
    window.sure();
    ASSERT_TRUE(waitFor([&] { return !window.alerts.isEmpty(); }));
    EXPECT_EQ(window.alerts, QStringList{QString::fromUtf8(QZModifyDealPasswordWindow::kSuccessText)});
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_TRUE(fieldsEmpty());
    EXPECT_EQ(login->account(QLatin1String(kFull)).password, QStringLiteral("222222"));
}

TEST_F(QZModifyDealPasswordWindowTest, MismatchAlertsEmptiesTheFieldsAndSendsNothing)
{
    unlock();
    fill("123456", "222222", "333333");
    window.sure();
    EXPECT_EQ(window.alerts, QStringList{QString::fromUtf8(QZModifyDealPasswordWindow::kMismatchText)});
    EXPECT_TRUE(fieldsEmpty());
    settle();
    EXPECT_EQ(sent(16), 0);
}

TEST_F(QZModifyDealPasswordWindowTest, RefusedChangeAlertsFailureAndKeepsTheWindow)
{
    unlock();
    fill("111111", "222222", "222222");
    window.sure();
    ASSERT_TRUE(waitFor([&] { return !window.alerts.isEmpty(); }));
    EXPECT_EQ(window.alerts, QStringList{QString::fromUtf8(QZModifyDealPasswordWindow::kFailureText)});
    EXPECT_TRUE(window.window()->isVisible());
    EXPECT_TRUE(fieldsEmpty());
}

TEST_F(QZModifyDealPasswordWindowTest, PromptRepeatsWithItsErrorAfterEachRefusal)
{
    struct Case
    {
        const char *name;
        const char *qzNo;
        const char *password;
        qint32 fault;
        const char *errorText;
    } cases[] = {
        {"wrong password", kFull, "000000", 0, QZModifyDealPasswordWindow::kWrongPasswordText},
        {"initial password counts as wrong", kInitial, "123456", 0,
         QZModifyDealPasswordWindow::kWrongPasswordText},
        {"unbound device shows the server's text", kFull, "123456", 30017, "需要短信验证"},
        {"second factor shows the server's text", kFull, "123456", 30018, "需要短信验证"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QLatin1String(c.qzNo));
        login->setLoginFault(c.fault, QStringLiteral("需要短信验证"));
        ScriptedPasswordWindow prompt;
        prompt.setSockets(manager.get());
        prompt.answers = {QLatin1String(c.password), std::nullopt};
        prompt.changeTradePwd();
        ASSERT_TRUE(waitFor([&] { return prompt.prompts.size() == 2; }));
        EXPECT_FALSE(prompt.prompts.at(0).errorShown);
        EXPECT_TRUE(prompt.prompts.at(1).errorShown);
        EXPECT_EQ(prompt.prompts.at(1).errorText, QString::fromUtf8(c.errorText));
        EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
        EXPECT_TRUE(prompt.window() == nullptr || !prompt.window()->isVisible());
        settle();
        EXPECT_EQ(prompt.prompts.size(), 2); // cancelled: no third
    }
}

TEST_F(QZModifyDealPasswordWindowTest, UnlockedTradingOnlyBringsTheWindowForward)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    window.changeTradePwd();
    ASSERT_NE(window.window(), nullptr);
    EXPECT_TRUE(window.window()->isVisible());
    EXPECT_TRUE(window.prompts.isEmpty());
    fill("1", "2", "2");
    window.changeTradePwd();
    EXPECT_EQ(window.olderPassword()->text(), QStringLiteral("1"));
}

// The window is kept between showings: each showing reads in the skin of the
// moment. In the dark skin its captions were the skin's light text on the
// platform's white window.
TEST_F(QZModifyDealPasswordWindowTest, TheCaptionsReadInTheSkinOfEachShowing)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    for (const qint64 skinID : {1, 0, 1}) {
        SCOPED_TRACE(skinID);
        skin->switchThemeStyleByID(skinID);
        window.changeTradePwd();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
        const QList<QLabel *> captions = window.window()->findChildren<QLabel *>();
        ASSERT_EQ(captions.size(), 3);
        for (QLabel *caption : captions) {
            SCOPED_TRACE(caption->text().toStdString());
            EXPECT_GT(qzShownTextContrast(caption), 100) << "the caption is lost on the window";
        }
        const QColor ground = window.window()->grab().toImage().pixelColor(4, 4);
        EXPECT_EQ(ground.lightness() < 128, skinID == 1) << ground.name().toStdString();
        window.window()->hide();
    }
    skin->switchThemeStyleByID(0);
}

} // namespace
