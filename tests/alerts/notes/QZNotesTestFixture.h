/*
 * Sets up a signed-in notes logic against a sandbox server for the tests of the notes pane. A test
 * calls signIn(), which seeds the server, connects and builds the logic, and then load(), which
 * sends the first request and waits for the answer. After that it acts on the logic and checks
 * what the server received through served() and lastPayload(), or what the user would see through
 * alerts. Settings and the installed member are shared by the whole process, so TearDown puts both
 * back.
 */
#pragma once

#include "alerts/notes/QZInvestmentNotesLogic.h"
#include "alerts/notes/QZNotesStoredForm.h"

#include "platform/QZUserDefaults.h"
#include "session/codetable/QZSearchStockData.h"
#include "protocol/Request.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxInvestNotes.h"
#include "sandbox/SandboxMembers.h"
#include "tests/support/QZTestMember.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qz::test {

// The notes pane's logic signed in as a sandbox member, in virtual time and
// Shanghai's zone; the delete prompt's switch in a settings file of its own.
class QZNotesTestFixture : public ::testing::Test
{
public:
    // A stored note as the server keeps it.
    static QPair<QString, QString> storedNote(const QString &guid, const QString &title,
                                              const QString &date,
                                              const QString &text = QStringLiteral("内容"),
                                              const QString &keys = QString())
    {
        QZNotesModel note;
        note.setKeys(keys);
        note.setGuid(guid);
        note.setStatus(QStringLiteral("0"));
        note.setTitle(title);
        note.setDate(date);
        note.setCont(text);
        // The guid appears twice, as the entry's key and inside the stored text, and both must
        // agree.
        return {guid, QZNotesStoredForm::write(note)};
    }

    // A Hong Kong row of the code table's search.
    static QZSearchStockData hongKongRow(const char *code, const char *cnName)
    {
        QZSearchStockData row;
        row.setCode(QString::fromLatin1(code));
        row.setDataType(QStringLiteral("10000"));
        row.setCnName(QString::fromUtf8(cnName));
        return row;
    }

protected:
    static constexpr const char *kNotesSid = "notes-test-sid";

    void SetUp() override
    {
        ASSERT_TRUE(sandbox.start(nullptr, false));
        sandbox.broker.setPushInterval(0);
        notesServer = SandboxInvestNotes::of(&sandbox.broker);
        ASSERT_NE(notesServer, nullptr);
        ASSERT_TRUE(prefsDir.isValid());
        // Points the shared settings at a file in the temporary directory, so a test neither reads
        // nor changes the real ones.
        QZUserDefaults::standardUserDefaults()->resetToFile(prefsDir.filePath("user-defaults.dat"));
    }
    void TearDown() override
    {
        // The logic was given the session's manager, so it goes before the session disconnects.
        logic.reset();
        session.disconnect();
        // Done while the temporary directory still exists, since that is removed only with the
        // fixture's members.
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
        TestMember::installed().clear();
    }

    // Signs in as the member and connects; the logic is made after.
    void signIn(const char *qzNo, const SandboxInvestNotes::Entries *notes = nullptr)
    {
        // The notes are placed before connecting, so the first load already finds them. A null
        // pointer leaves the server's notes for this member untouched.
        if (notes)
            notesServer->setNotes(QLatin1String(qzNo), *notes);
        // The server's session and the installed member must carry the same sid, or the sign-in
        // would not match.
        SandboxMembers::of(&sandbox.broker)->openSession(QLatin1String(qzNo), QLatin1String(kNotesSid));
        TestMember::installed().sid = QLatin1String(kNotesSid);
        // The member's preferences are kept under the phone signed in with.
        TestMember::installed().phoneNum = QLatin1String(qzNo);
        ASSERT_TRUE(session.connect());
        // A connected session is not enough: the logic is made only once the manager reports
        // itself ready.
        ASSERT_TRUE(SandboxQuoteSession::waitFor([&] { return session.manager()->ptInited(); }));
        makeLogic();
    }
    void makeLogic()
    {
        logic = std::make_unique<QZInvestmentNotesLogic>([this] { return &owner; }, session.manager());
        // Each alert is kept as "title|text" in order of arrival, so tests can compare both parts
        // in one string.
        QObject::connect(logic.get(), &QZInvestmentNotesLogic::alertRequested,
                         [this](const QString &m, const QString &i) { alerts.append(m + u'|' + i); });
    }
    // Sends the first load and waits for its answer.
    void load()
    {
        logic->refreshData();
        ASSERT_TRUE(waitIdle());
    }
    // Until no request of the owner waits.
    bool waitIdle()
    {
        // True at once when nothing is waiting, so it cannot show that no request will follow.
        // Requests made under another scope are not seen here.
        return SandboxQuoteSession::waitFor([&] { return qz::Request::pendingCount(&owner) == 0; });
    }
    // Counts requests that have reached the server, whether or not they were answered, refused or
    // held.
    int served(qint32 number) const
    {
        return int(sandbox.broker.requests(SandboxChannel::Platform, number).size());
    }
    template <class Message> Message lastPayload(qint32 number) const
    {
        Message message;
        const auto records = sandbox.broker.requests(SandboxChannel::Platform, number);
        // Without a matching request the message stays at its default, so a test reads empty
        // fields rather than failing here.
        if (!records.isEmpty() && records.last().envelope)
            records.last().envelope->payload().UnpackTo(&message);
        return message;
    }
    QStringList titles() const
    {
        QStringList out;
        for (const QZNotesModel &note : logic->notes())
            out.append(note.Title());
        return out;
    }
    // Declaration order matters from here on, as members are destroyed in reverse: virtual time
    // outlasts everything below it, the sandbox outlasts the session built on it, and the owner
    // outlasts the logic that hands it out as scope.
    QZVirtualTimeScope time{QZVirtualClock::kDefaultStartMSecs, QTimeZone("Asia/Shanghai")};
    SandboxBrokerFixture sandbox;
    SandboxQuoteSession session{sandbox};
    SandboxInvestNotes *notesServer = nullptr;
    QObject owner;
    QTemporaryDir prefsDir;
    std::unique_ptr<QZInvestmentNotesLogic> logic;
    QStringList alerts;
};

} // namespace qz::test
