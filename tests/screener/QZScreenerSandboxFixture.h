#pragma once

// A signed-in member with a sandbox session, virtual time, the skin, and the
// sandbox broker with a connection manager of the test's own, all three
// connections initialised; helpers read what the sandbox was asked.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZTestMember.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/QZMainWindowHook.h"
#include "protocol/Request.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxRequestRecord.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

class QZScreenerSandboxFixture : public QZSetterFixture
{
protected:
    static constexpr const char *kMember = "QZ80000001";

    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZMainWindowHook::clearHandlers();
        m_savedLv2 = UserModel::currentUser()->canReadLv2();
        UserModel::currentUser()->setCanReadLv2(true);
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        qz::test::TestMember::installed().sid =
            SandboxMembers::of(&sandbox.broker)->openSession(QString::fromLatin1(kMember));
        ASSERT_TRUE(session.connect());
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] { return session.manager()->ptInited(); }));
    }
    void TearDown() override
    {
        session.disconnect();
        sandbox.stop();
        qz::test::TestMember::installed().sid.clear();
        UserModel::currentUser()->setCanReadLv2(m_savedLv2);
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }

    // Runs until the owner waits for no answer.
    static bool settle(QObject *owner)
    {
        return qz::test::SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; });
    }
    static bool waitFor(const std::function<bool()> &pred) { return qz::test::SandboxQuoteSession::waitFor(pred); }
    // Lets frames already on their way reach the client.
    static void spin(qint64 ms = 200)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents();
    }
    // The messages the sandbox received under the number, in order.
    template <class Message> std::vector<Message> asked(SandboxChannel channel, qint32 number) const
    {
        std::vector<Message> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(channel, number)) {
            Message m;
            r.envelope->payload().UnpackTo(&m);
            out.push_back(m);
        }
        return out;
    }
    // Shifts virtual time, firing what falls due (a held answer ...).
    void advance(qint64 ms) { m_scheduler.advance(ms); }

    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession session{sandbox};

private:
    bool m_savedLv2 = false;
};
