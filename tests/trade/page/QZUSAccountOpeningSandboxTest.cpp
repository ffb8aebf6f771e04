// The US account opening against the sandbox: request 14 with the sealed
// trade password, its acceptance and its refusals, as the member sees them.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/CommonTools.h"
#include "sandbox/SandboxRsaKey.h"
#include "trade/page/QZUSAccountOpenLogic.h"
#include "trade/page/QZUSAccountOpenView.h"
#include "trade/page/QZUSAccountOpening.h"
#include "trade/page/QZUSOpenPasswordAlert.h"
#include "uikit/views/QZButton.h"

#include "TradingMessages.pb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class QZUSAccountOpeningSandbox : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        if (!started)
            return;
        UserModel *user = UserModel::currentUser();
        m_savedStatus = {user->status(), user->usStockStatus()};
        signIn(QLatin1String(kHongKong));
        user->setStatus(QStringLiteral("6"));
        user->setUsStockStatus(QStringLiteral("0"));
        opening.logic()->setSockets(manager.get());
        host.resize(1000, 700);
        view = opening.openUSATrade(&host);
        view->setGeometry(host.rect());
        host.show();
    }
    void TearDown() override
    {
        if (m_savedStatus.size() == 2) {
            UserModel::currentUser()->setStatus(m_savedStatus.at(0));
            UserModel::currentUser()->setUsStockStatus(m_savedStatus.at(1));
        }
        QZTradeSandboxSession::TearDown();
    }

    // The button pressed, the password typed and confirmed; the alert that
    // took it.
    qz::USOpenPasswordAlert *applyWith(const QString &password)
    {
        if (!opening.alert() || !opening.alert()->isVisible())
            QTest::mousePress(view->button(), Qt::LeftButton, {}, QPoint(10, 10));
        qz::USOpenPasswordAlert *alert = opening.alert();
        if (!alert)
            return nullptr;
        QTest::keyClicks(alert->passwordField(), password);
        QTest::mouseClick(alert->confirmButton(), Qt::LeftButton);
        return alert;
    }
    QString sealedSent() const { return QString::fromStdString(last<StockApplyTradePermissionRequest>(14).password()); }

    QWidget host;
    qz::USAccountOpening opening;
    qz::USAccountOpenView *view = nullptr;
    QStringList m_savedStatus;
};

TEST_F(QZUSAccountOpeningSandbox, AnAcceptedApplicationShowsTheNoticeUnderTheHiddenButtonsTop)
{
    ASSERT_TRUE(started);
    ASSERT_NE(view->button(), nullptr);
    const QRect buttonFrame = view->button()->geometry();
    qz::USOpenPasswordAlert *alert = applyWith(QStringLiteral("123456"));
    ASSERT_NE(alert, nullptr);
    // The typed password is gone from the field once taken.
    EXPECT_TRUE(alert->passwordField()->text().isEmpty());
    ASSERT_TRUE(waitFor([] { return UserModel::currentUser()->usStockStatus() == QLatin1String("1"); }));
    EXPECT_EQ(sent(14), 1);
    const StockApplyTradePermissionRequest asked = last<StockApplyTradePermissionRequest>(14);
    EXPECT_EQ(asked.exchangetype(), "P");
    EXPECT_NE(asked.password(), "123456");
    EXPECT_EQ(SandboxRsaKey::decrypt(QString::fromStdString(asked.password())), "123456");
    EXPECT_EQ(members->member(QLatin1String(kHongKong))->usStockStatus, 1);

    ASSERT_NE(view->USAKHTextField(), nullptr);
    EXPECT_EQ(view->USAKHTextField()->text(), "美股账户审核中,预计1-2个工作日开通");
    EXPECT_TRUE(view->USAKHTextField()->isVisible());
    EXPECT_FALSE(view->button()->isVisible());
    EXPECT_EQ(view->USAKHTextField()->y(), buttonFrame.top() + 6);
    EXPECT_NEAR(view->USAKHTextField()->geometry().center().x(), view->width() / 2, 1);
    EXPECT_EQ(opening.index(), 0);
    EXPECT_TRUE(opening.alert() == nullptr || !opening.alert()->isVisible());
    // The notice keeps its place through a resize.
    host.resize(1200, 700);
    view->setGeometry(host.rect());
    EXPECT_EQ(view->USAKHTextField()->y(), view->button()->y() + 6);
}

TEST_F(QZUSAccountOpeningSandbox, TwoRefusalsShowTheSecondMessageWithIndexTwo)
{
    ASSERT_TRUE(started);
    applyWith(QStringLiteral("000000"));
    ASSERT_TRUE(waitFor([this] { return opening.index() == 1; }));
    qz::USOpenPasswordAlert *second = opening.alert();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->loginErrorTitle()->isVisible());
    EXPECT_EQ(second->loginErrorTitle()->text(), "交易密码错误");
    EXPECT_EQ(opening.fillopenUSErrorMsg(), "交易密码错误");

    // Meanwhile the broker has the member under review: the second refusal
    // says so.
    SandboxMember member = *members->member(QLatin1String(kHongKong));
    member.usStockStatus = 1;
    members->updateMember(member);
    applyWith(QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([this] { return opening.index() == 2; }));
    qz::USOpenPasswordAlert *third = opening.alert();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, second);
    EXPECT_EQ(opening.fillopenUSErrorMsg(), "美股账户开通申请正在审核中");
    EXPECT_EQ(third->loginErrorTitle()->toolTip(), "美股账户开通申请正在审核中");
    EXPECT_TRUE(third->loginErrorTitle()->isVisible());
    EXPECT_EQ(sent(14), 2);
    // Refusals change neither the member's status nor the view.
    EXPECT_EQ(UserModel::currentUser()->usStockStatus(), "0");
    EXPECT_TRUE(view->button()->isVisible());
    EXPECT_EQ(view->USAKHTextField(), nullptr);
    third->reject();
}

TEST_F(QZUSAccountOpeningSandbox, AnEmptyPasswordIsSentSealed)
{
    ASSERT_TRUE(started);
    int sealings = 0;
    QString sealedByUs;
    opening.logic()->setEncrypt([&](const QString &plain) {
        ++sealings;
        EXPECT_TRUE(plain.isEmpty());
        sealedByUs = CommonTools::rsaEncryptWithPubKey(plain);
        return sealedByUs;
    });
    applyWith(QString());
    ASSERT_TRUE(waitFor([this] { return opening.index() == 1; }));
    EXPECT_EQ(sealings, 1);
    ASSERT_EQ(sent(14), 1);
    // A whole RSA block under the public key, not the empty text.
    EXPECT_EQ(sealedSent().size(), 172);
    EXPECT_EQ(sealedSent(), sealedByUs);
    EXPECT_EQ(opening.fillopenUSErrorMsg(), "交易密码错误");
    opening.alert()->reject();
}

TEST_F(QZUSAccountOpeningSandbox, AnswersToAnotherOwnersRequest14AreNotOurs)
{
    ASSERT_TRUE(started);
    qz::USAccountOpening other;
    other.logic()->setSockets(manager.get());
    other.logic()->applyTradePermission(QString(), QStringLiteral("P"));
    ASSERT_TRUE(waitFor([&] { return other.index() == 1; }));
    settle();
    EXPECT_EQ(opening.index(), 0);
    EXPECT_EQ(opening.alert(), nullptr);
    EXPECT_EQ(UserModel::currentUser()->usStockStatus(), "0");
    if (other.alert())
        other.alert()->reject();
}

} // namespace
