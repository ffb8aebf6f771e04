#include "session/member/QZBMPSwitchHandle.h"

#include "tests/protocol/QZSocketTestFakes.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/Request.h"
#include "session/member/UserModel.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <gtest/gtest.h>

namespace {

class QZBMPSwitchHandleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = qzConnectedFakeManager();
        handle = std::make_unique<QZBMPSwitchHandle>(manager.get());
        handle->setSwitchSuccessBlock([this] { ++successes; });
        handle->setSwitchFailedBlock([this] { ++failures; });
        QZMainWindowHook::setShowBMPAlertWindowHandler(
            [this](const QString &text) { notices.append(text); });
        QZNotificationCenter::defaultCenter()->addObserver(
            &probe, QZBMPSwitchHandle::lev2SwitchNotification(), QVariant(),
            [this](const QZNotification &n) { posted.append(n.userInfo.value("canReadLv2")); });
        UserModel::currentUser()->setCanReadLv2(false);
    }
    void TearDown() override
    {
        QZNotificationCenter::defaultCenter()->removeObserver(&probe);
        QZMainWindowHook::setShowBMPAlertWindowHandler(nullptr);
        handle.reset();
        manager.reset();
        UserModel::currentUser()->setCanReadLv2(false);
    }
    QZFakeSocketTransport &pt() { return qzFakeSocket(*manager, QZSocketManager::SocketKind::Platform); }
    // The id of the nth switch request written.
    std::string requestId(int n = -1)
    {
        const auto sent = pt().requests(Lv2SwitchRequestMsgType);
        return sent.at(n < 0 ? sent.size() - 1 : n)->requestid();
    }
    void answer(const std::string &id, int code, const char *success = nullptr,
                const char *message = "")
    {
        PBResponse response;
        response.set_requestmsgtype(Lv2SwitchRequestMsgType);
        response.set_responsecode(code);
        response.set_responsemsg(message);
        response.set_requestid(id);
        if (success) {
            Lv2SwitchResponse payload;
            payload.set_success(success);
            response.mutable_payload()->PackFrom(payload);
        }
        pt().receive(QZFrameCodec::encodeResponseFrame(response).value());
    }

    QZVirtualTimeScope time;
    std::unique_ptr<QZSocketManager> manager;
    std::unique_ptr<QZBMPSwitchHandle> handle;
    QObject probe;
    QList<QVariant> posted;
    QStringList notices;
    int successes = 0;
    int failures = 0;
};

TEST_F(QZBMPSwitchHandleTest, SuccessGivesTheRightAndPostsOnlyAChange)
{
    handle->reqSwitchBMPToLv2();
    ASSERT_EQ(pt().requests(Lv2SwitchRequestMsgType).size(), 1);
    answer(requestId(), 0, "1");
    EXPECT_TRUE(UserModel::currentUser()->canReadLv2());
    EXPECT_EQ(posted, QList<QVariant>{true});
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(notices.isEmpty());

    // Already held: success again, nothing posted.
    handle->reqSwitchBMPToLv2();
    answer(requestId(), 0, "1");
    EXPECT_EQ(posted.size(), 1);
    EXPECT_EQ(successes, 2);
}

TEST_F(QZBMPSwitchHandleTest, RefusalsShowTheirNoticeAndLeaveTheRight)
{
    struct Case
    {
        int code;
        QString notice;
    };
    const Case cases[] = {
        {30013, QStringLiteral("岚舟行入金即免费送港股Level2行情")},
        {30014, QStringLiteral("lv2请求过于频繁")},
        {30015, QStringLiteral("因港交所要求，境外访问只支持BMP行情，入有lv2需求请联系客服")},
        {40001, QStringLiteral("切换Level2行情超时，请稍后重试。")},
    };
    for (const Case &c : cases) {
        notices.clear();
        const int failedBefore = failures;
        handle->reqSwitchBMPToLv2();
        answer(requestId(), c.code, nullptr, "busy");
        EXPECT_EQ(notices, QStringList{c.notice}) << c.code;
        EXPECT_EQ(failures, failedBefore + 1) << c.code;
    }
    EXPECT_FALSE(UserModel::currentUser()->canReadLv2());
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(successes, 0);
}

TEST_F(QZBMPSwitchHandleTest, AnswerWithoutSuccessOnlyRunsTheFailedBlock)
{
    for (const char *success : {"0", ""}) {
        handle->reqSwitchBMPToLv2();
        answer(requestId(), 0, success);
    }
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(UserModel::currentUser()->canReadLv2());
}

TEST_F(QZBMPSwitchHandleTest, TwoRequestsKeepOneRegistrationAndHandleEachAnswerOnce)
{
    handle->reqSwitchBMPToLv2();
    handle->reqSwitchBMPToLv2();
    EXPECT_EQ(qz::Request::pendingCount(handle.get()), 2);
    const std::string first = requestId(0);
    const std::string second = requestId(1);
    answer("someone-else", 0, "1");
    EXPECT_EQ(successes, 0);
    answer(first, 0, "1");
    answer(first, 0, "1"); // a repeat of a handled answer
    answer(second, 30014);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(notices, QStringList{QStringLiteral("lv2请求过于频繁")});
    EXPECT_EQ(qz::Request::pendingCount(handle.get()), 0);
}

TEST_F(QZBMPSwitchHandleTest, NoAnswerReadsAsATimeOut)
{
    handle->reqSwitchBMPToLv2();
    time.advance(qz::Request::kDefaultTimeoutMs + 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(notices, QStringList{QStringLiteral("切换Level2行情超时，请稍后重试。")});
}

} // namespace
