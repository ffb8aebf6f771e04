// The member's session exchanges: cookies, sign-out, white lists and market
// rights. The answers are played by hand where only their handling matters,
// and by the sandbox broker on ephemeral loopback ports end to end.

#include "charts/params/QZTechIndexMAModel.h"
#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZPreferenceManager.h"
#include "charts/params/QZTechIndexArchive.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"
#include "session/http/QZHttpServerListSource.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxBroker.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMemberService.h"
#include "sandbox/SandboxMembers.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZHTTPCookieStorage.h"
#include "session/http/QZRequestManager.h"
#include "session/member/QZMemberProviders.h"
#include "session/member/UserModel.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZHTTPCookieStorage.h"
#include "session/http/QZRequestManager.h"
#include "session/member/UserModel.h"
#include "tests/protocol/QZSocketTestFakes.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QFile>
#include <QNetworkCookie>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Upper bound for waits on the event loop. A wait returns as soon as its condition holds, so the
// full time is spent only when a test is failing.
constexpr int kUserModelSessionWaitMs = 10000;
const QString kUserModelSessionPhone = QStringLiteral("13800000001");

// The jar belongs to the shared request manager, so cookies outlive a test unless they are
// cleared; SetUp and TearDown both do so.
QZHTTPCookieStorage *cookieStore()
{
    return QZRequestManager::shareManager()->cookieStorage();
}

// "name@domain=value" of every stored cookie, sorted.
QStringList cookieTexts()
{
    QStringList texts;
    for (const QNetworkCookie &c : cookieStore()->cookies())
        texts << QString::fromUtf8(c.name()) + QLatin1Char('@') + c.domain() + QLatin1Char('=') +
                     QString::fromUtf8(c.value());
    // The jar's own order is not part of what is tested. QString sorts by code unit, so
    // "QZWEB_SID" comes before "qz_h5_colorType", and the expected lists are written in that
    // order.
    texts.sort();
    return texts;
}

// Counts the two white-list notifications while alive.
class UserModelSessionNotices : public QObject
{
public:
    // Counting starts at construction, so a test creates this object after it has arranged the
    // member; posts caused by the arrangement itself are then left out.
    UserModelSessionNotices()
    {
        QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
        center->addObserver(this, QLatin1String(UserModel::kWhiteListQueryAStockNotification),
                            QVariant(), [this](const QZNotification &n) {
                                ++aStock;
                                objects += n.object.isValid() ? 1 : 0;
                            });
        center->addObserver(this, QLatin1String(UserModel::kWhiteListQueryStockPicerNotification),
                            QVariant(), [this](const QZNotification &n) {
                                ++stockPicker;
                                objects += n.object.isValid() ? 1 : 0;
                            });
        for (const QString &name :
             {QZSocketNotificationNames::loginTimeOut(), QZSocketNotificationNames::loginKicked()})
            center->addObserver(this, name, QVariant(),
                                [this](const QZNotification &) { ++sessionEnded; });
    }
    int aStock = 0;
    int stockPicker = 0;
    // Counts white-list posts that arrive with a valid object. It is expected to stay 0, as the
    // model posts these names without one.
    int objects = 0;
    // Timeout and kick share one counter: tests ask whether the session's end was reported and how
    // often, not which of the two names was used.
    int sessionEnded = 0;
};

// The shared member, configuration, cookies and preferences, put back after
// each test; the client's settings in a file of the test's own.
class UserModelSessionTest : public ::testing::Test
{
protected:
    // The order matters: the defaults are moved to the temporary file before anything is reset, so
    // that the resets do not act on the user's standard file, and the two switches are saved
    // before a test can change them.
    void SetUp() override
    {
        // Other tests of this folder install a test member in its place.
        qz::MemberProviders::install();
        ASSERT_TRUE(m_dir.isValid());
        QZUserDefaults::standardUserDefaults()->resetToFile(m_dir.filePath("user-defaults.dat"));
        QZUserDefaults::standardUserDefaults()->registerDefaults(
            {{"QZPreferenceAccountDict", QVariantMap()}});
        QZPreferenceManager::sharePreferManager()->setDictTechInfo({});
        m_savedAshareSwitch = config()->pcAshareHqSwitch();
        m_savedPickerSwitch = config()->pcStockPickerSwitch();
        // A base address to start from. The sandbox fixture calls writeSettings again with its own
        // server's address once that is known.
        writeSettings(QStringLiteral("http://127.0.0.1:9"));
        QZRequestManager::clearHTTPCookie();
        resetUser();
    }

    // Undoes SetUp roughly in reverse. The settings path and the defaults file are put back last,
    // so that the resets before them still act on the test's own files.
    void TearDown() override
    {
        resetUser();
        QZRequestManager::clearHTTPCookie();
        config()->setPcAshareHqSwitch(m_savedAshareSwitch);
        config()->setPcStockPickerSwitch(m_savedPickerSwitch);
        QZPreferenceManager::sharePreferManager()->setDictTechInfo({});
        QZAppSettings::setUserFilePathForTesting(QString());
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
    }

    static UserModel *user() { return UserModel::currentUser(); }
    static QZClientConfig *config() { return QZClientConfig::shareClientConfig(); }

    // Brings the process-wide member back to a signed-out state, since fields left by one test
    // would be read by the next. Setting a null sid also empties the cookie jar, through the same
    // setter the tests exercise.
    static void resetUser()
    {
        UserModel *u = user();
        u->setSid(QString());
        u->setIsTimeOut(false);
        u->setWhiteList(QZWhiteList());
        u->setASharePermission(false);
        u->setCanReadLv2(false);
        u->setCanReadHq(false);
        u->setHkPermission(QString());
        u->setTradeVerifyType(QString());
        u->setPassword(QString());
        u->setHasLoginStockAccount(false);
        for (const char *key : {"memberId", "phoneNum", "email", "userName", "nickName", "cardID"})
            u->setValue(QStringLiteral(""), key);
        u->setQzNo(QString());
        u->setStatus(QString());
        u->setStockAccount(QString());
        // The model holds a plain pointer to a manager that the fixture owns. It is dropped here,
        // before the fixture's members are destroyed, so that the shared member does not keep a
        // dangling one.
        u->setSocketManager(nullptr);
    }

    // The member API and quote hosts at base, the cookie domains, and extra
    // lines.
    void writeSettings(const QString &base, const QStringList &extraLines = {})
    {
        // The path is the same on each call, so a later call replaces the earlier contents. Extra
        // lines land in the [http] section, the only one open, and a key given again there takes
        // the place of the one above it, as the cookie domain test relies on.
        const QString path = m_dir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        // A fatal assertion returns from this helper only, not from the test that called it, and
        // it needs the helper to return void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&file);
        out << "[http]\nserviceHost=" << base << "\nquoteHost=" << base
            << "\ncookieDomains=\"127.0.0.1,localhost,lanzhou.test\"\n";
        for (const QString &line : extraLines)
            out << line << "\n";
        out.flush();
        file.close();
        QZAppSettings::setUserFilePathForTesting(path);
    }

    // An account for the preference store (a phone sign-in).
    static void signInPhone(const QString &phone)
    {
        // Together with the phone number this names the account under which preferences are
        // stored, so tests that write or read a preference call this first.
        QZUserDefaults::standardUserDefaults()->setInteger(0, "QZLoginAccountType");
        user()->setPhoneNum(phone);
    }

    // Posts an answer to request 131 as the connection layer does.
    static void postWhiteListAnswer(const QList<std::pair<const char *, int>> &flags,
                                    const QString &requestId, int code = 0)
    {
        // Builds the answer as it would arrive: flags packed into an envelope that carries the
        // request's identifier, posted under the name for this message type. Tests read the
        // member's flags right after this returns, so they count on the handling taking place
        // inside post().
        MemberIsInWhiteListBatchResponse answer;
        for (const auto &[type, in] : flags) {
            BizAccessVo *access = answer.add_result();
            access->set_biztype(type);
            access->set_inwhitelist(in);
        }
        auto response = std::make_shared<PBResponse>();
        response->set_requestid(requestId.toStdString());
        response->set_requestmsgtype(static_cast<RequestMsgType>(MemberIsInWhiteListBatchRequestMsgType));
        // A refused answer still carries its flags in the payload. A handler that skipped the code
        // check would therefore apply them and be caught.
        response->set_responsecode(code);
        response->set_responsemsg(code == 0 ? "成功" : "拒绝");
        response->mutable_payload()->PackFrom(answer);
        QZNotificationCenter::defaultCenter()->post(
            QZSocketNotificationNames::ptAnswer(MemberIsInWhiteListBatchRequestMsgType),
            QZSocketPayloads::fromResponse(response));
    }

    // The model's requests go out on fake connections the test reads.
    void observeWhiteListAnswers()
    {
        // Nothing answers on these fake connections; they only record what is sent. The fixture
        // keeps ownership, and the model gets a plain pointer that resetUser() clears.
        m_idleManager = qzConnectedFakeManager();
        user()->setSocketManager(m_idleManager.get());
    }
    // Sends one request 131 and returns its identifier, which its answer
    // carries.
    QString askWhiteList()
    {
        // The request can stay empty because no server reads it. What counts is that the model
        // registers for the answer and sends an identifier it will later recognise as its own.
        MemberIsInWhiteListBatchRequest request;
        user()->setupNetworkHandle(request, QStringLiteral("test"));
        return lastWhiteListId();
    }
    QString lastWhiteListId() const
    {
        // Reads the newest request of this type from the fake platform connection, or gives a null
        // text when none was sent.
        const auto sent = qzFakeSocket(*m_idleManager, QZSocketManager::SocketKind::Platform)
                              .requests(MemberIsInWhiteListBatchRequestMsgType);
        return sent.isEmpty() ? QString() : QString::fromStdString(sent.last()->requestid());
    }

    QTemporaryDir m_dir;
    qint64 m_savedAshareSwitch = 0;
    qint64 m_savedPickerSwitch = 0;
    std::unique_ptr<QZSocketManager> m_idleManager;
};

// ---- Cookies ----------------------------------------------------------------------------

TEST_F(UserModelSessionTest, SidInstallsSixCookiesAndAnEmptySidClearsThem)
{
    signInPhone(kUserModelSessionPhone);
    // The second pass sets the same sid again with only the colour changed. The expected "0" shows
    // that the setter rebuilds the cookies even when the sid itself is unchanged.
    for (const char *colorSure : {"1", "0"}) {
        SCOPED_TRACE(colorSure);
        QZPreferenceManager::setPreferenceValue(QString::fromLatin1(colorSure), "ColorSureKey");
        user()->setSid(QStringLiteral("sid-42"));
        const QString color = QLatin1String(colorSure);
        // Three configured domains with two cookies each make six. The domains come from the
        // settings file without a dot and are stored with one.
        EXPECT_EQ(cookieTexts(),
                  (QStringList{"QZWEB_SID@.127.0.0.1=sid-42", "QZWEB_SID@.lanzhou.test=sid-42",
                               "QZWEB_SID@.localhost=sid-42", "qz_h5_colorType@.127.0.0.1=" + color,
                               "qz_h5_colorType@.lanzhou.test=" + color,
                               "qz_h5_colorType@.localhost=" + color}));
        for (const QNetworkCookie &c : cookieStore()->cookies()) {
            EXPECT_EQ(c.path(), QStringLiteral("/"));
            // Only the session cookie is hidden from page scripts; the colour cookie stays
            // readable to them.
            EXPECT_EQ(c.isHttpOnly(), c.name() == "QZWEB_SID") << c.name().toStdString();
            EXPECT_TRUE(c.isSessionCookie());
        }
    }
    for (const QString &empty : {QString(), QStringLiteral("")}) {
        user()->setSid(QStringLiteral("sid-42"));
        // Makes sure there is something to clear; otherwise the emptiness check after the next
        // call could pass without the setter doing anything.
        ASSERT_EQ(cookieStore()->cookies().size(), 6);
        user()->setSid(empty);
        EXPECT_TRUE(cookieStore()->cookies().isEmpty());
        EXPECT_EQ(user()->sid(), empty);
    }
}

TEST_F(UserModelSessionTest, NewSidReplacesEveryCookie)
{
    // A cookie under an unrelated name shows that a new sid replaces the jar's whole contents and
    // not just the two names it writes.
    const QNetworkCookie foreign("other", "1");
    cookieStore()->setCookies({foreign});
    user()->setSid(QStringLiteral("first"));
    user()->setSid(QStringLiteral("second"));
    const QStringList texts = cookieTexts();
    EXPECT_EQ(texts.size(), 6);
    // Six cookies in total, three of them with "second" and three colour cookies, leave no room
    // for one that still says "first".
    EXPECT_EQ(texts.filter(QStringLiteral("QZWEB_SID@")).filter(QStringLiteral("=second")).size(),
              3);
    EXPECT_TRUE(texts.filter(QStringLiteral("other")).isEmpty());
    // Before sign-in the colour preference reads as nothing: "0".
    EXPECT_EQ(texts.filter(QStringLiteral("qz_h5_colorType")).filter(QStringLiteral("=0")).size(),
              3);
}

TEST_F(UserModelSessionTest, CookieOperationsIgnoreIncompleteInput)
{
    struct Case
    {
        const char *what;
        QString domain;
        QString key;
        QString value;
    };
    // Each row lacks one thing the call needs: the session cookie's name, a domain or a value. No
    // row may store a cookie, so the jar stays empty from row to row and needs no clearing in
    // between.
    const Case cases[] = {
        {"other name", ".a.test", "qz_h5_colorType", "1"},
        {"no domain", "", "QZWEB_SID", "s"},
        {"no value", ".a.test", "QZWEB_SID", ""},
        {"null value", ".a.test", "QZWEB_SID", QString()},
    };
    for (const Case &c : cases) {
        QZRequestManager::setHTTPCookie(c.domain, c.key, c.value);
        EXPECT_TRUE(cookieStore()->cookies().isEmpty()) << c.what;
    }
    QZRequestManager::domainHandleWithSid(QString());
    EXPECT_TRUE(cookieStore()->cookies().isEmpty());

    // The same domain twice keeps one pair.
    QZRequestManager::setHTTPCookie(".a.test", "QZWEB_SID", "x");
    QZRequestManager::setHTTPCookie(".a.test", "QZWEB_SID", "y");
    // One call with the session name stores the colour cookie beside it, and the second call
    // overwrites both. The result is one pair with the later value "y", not four cookies.
    EXPECT_EQ(cookieTexts(), (QStringList{"QZWEB_SID@.a.test=y", "qz_h5_colorType@.a.test=0"}));
}

TEST_F(UserModelSessionTest, CookieDomainsComeFromTheSettingsWithALeadingDot)
{
    // The built-in settings: hosts of the sandbox on this machine.
    QZAppSettings::setUserFilePathForTesting(m_dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(QZRequestManager::cookieDomains(),
              (QStringList{".127.0.0.1", ".localhost", ".lanzhou.test"}));
    writeSettings(QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(QZRequestManager::cookieDomains(),
              (QStringList{".127.0.0.1", ".localhost", ".lanzhou.test"}));
    // Unquoted, with blanks and a dot already there.
    writeSettings(QStringLiteral("http://127.0.0.1:9"),
                  {QStringLiteral("cookieDomains=a.test, .b.test ,c.test")});
    // Blanks around a name are trimmed, a missing dot is added and an existing one is not doubled:
    // " .b.test " becomes ".b.test".
    EXPECT_EQ(QZRequestManager::cookieDomains(), (QStringList{".a.test", ".b.test", ".c.test"}));
}

// ---- Derived switches -----------------------------------------------------------------

TEST_F(UserModelSessionTest, DerivedSwitchesFollowConfigurationAndPermission)
{
    struct Case
    {
        qint64 configSwitch;
        bool permission;
        bool stored;
        bool aStock;
        bool stockPicker;
    };
    // The A-share value is off at switch 0, equals the permission at 1, and at other values needs
    // both the permission and the stored flag. The stock picker is off at 0, on at 1 and otherwise
    // equals its stored flag, whatever the permission. So {2, false, true} gives no A-shares but
    // the picker. The community flag reads back as stored throughout.
    const Case cases[] = {
        {0, false, false, false, false}, {0, false, true, false, false},
        {0, true, false, false, false},  {0, true, true, false, false},
        {1, false, false, false, true},  {1, false, true, false, true},
        {1, true, false, true, true},    {1, true, true, true, true},
        {2, false, false, false, false}, {2, false, true, false, true},
        {2, true, false, false, false},  {2, true, true, true, true},
        {7, true, true, true, true},     {7, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.configSwitch << " permission "
                                        << c.permission << " stored " << c.stored);
        config()->setPcAshareHqSwitch(c.configSwitch);
        config()->setPcStockPickerSwitch(c.configSwitch);
        user()->setASharePermission(c.permission);
        QZWhiteList list;
        list.setSupportAStock(c.stored);
        list.setSupportStockpicker(c.stored);
        list.setSupportCommunity(c.stored);
        user()->setWhiteList(list);
        // Read through the model and not from the local list: the derived values depend on the
        // member's permission and the configuration as well as on the flags.
        EXPECT_EQ(user()->whiteList().supportAStock(), c.aStock);
        EXPECT_EQ(user()->whiteList().supportStockpicker(), c.stockPicker);
        EXPECT_EQ(user()->whiteList().supportCommunity(), c.stored);
    }
}

// ---- White-list answers ---------------------------------------------------------------

TEST_F(UserModelSessionTest, WhiteListAnswersSetFlagsAndPostOnChange)
{
    struct Case
    {
        const char *what;
        bool permission;
        bool storedBefore;
        qint64 pickerSwitch;
        const char *type;
        int flag;
        bool storedAfter;
        int aStockPosts;
        int pickerPosts;
    };
    // For "13" the derived value read before is compared with the new flag, and any difference
    // posts: out, while permission and stored flag were both on, posts once. For "17" only a
    // change from off to on posts, so "17 out, was in" stores the flag silently, and at switch 1
    // the derived value was on already.
    const Case cases[] = {
        // Read before: NO (no permission); new flag YES: they differ.
        {"13 in, no permission", false, false, 2, "13", 1, true, 1, 0},
        {"13 in, already in", true, true, 2, "13", 1, true, 0, 0},
        {"13 out, was in", true, true, 2, "13", 0, false, 1, 0},
        {"13 out, no permission, was stored in", false, true, 2, "13", 0, false, 0, 0},
        {"17 in, was out", false, false, 2, "17", 1, true, 0, 1},
        {"17 out, was in", false, true, 2, "17", 0, false, 0, 0},
        {"17 in, switch already on", false, false, 1, "17", 1, true, 0, 0},
        {"5 in", false, false, 2, "5", 1, true, 0, 0},
        {"unknown type", true, false, 2, "99", 1, false, 0, 0},
    };
    config()->setPcAshareHqSwitch(2);
    observeWhiteListAnswers();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        config()->setPcStockPickerSwitch(c.pickerSwitch);
        user()->setASharePermission(c.permission);
        QZWhiteList list;
        list.setSupportAStock(c.storedBefore);
        list.setSupportStockpicker(c.storedBefore);
        list.setSupportCommunity(c.storedBefore);
        user()->setWhiteList(list);
        // Created afresh in each row, after the list is set, so its counters start at 0 and see
        // nothing but the effect of the answer.
        UserModelSessionNotices notices;

        // Each row sends a request of its own first, as an answer is accepted only under the
        // identifier of a request the model has made.
        postWhiteListAnswer({{c.type, c.flag}}, askWhiteList());

        const QZWhiteList &after = user()->whiteList();
        const QString type = QLatin1String(c.type);
        // The stored flag is read here because the derived one would hide it: in the first row
        // "13" is stored as in, yet without the permission supportAStock() stays false. Flags of
        // types the answer does not name must keep their earlier value.
        EXPECT_EQ(after.storedSupportAStock(), type == "13" ? c.storedAfter : c.storedBefore);
        EXPECT_EQ(after.storedSupportStockpicker(), type == "17" ? c.storedAfter : c.storedBefore);
        EXPECT_EQ(after.supportCommunity(), type == "5" ? c.storedAfter : c.storedBefore);
        EXPECT_EQ(notices.aStock, c.aStockPosts);
        EXPECT_EQ(notices.stockPicker, c.pickerPosts);
        EXPECT_EQ(notices.objects, 0) << "posted without object";
    }
}

TEST_F(UserModelSessionTest, OneAnswerCarriesSeveralTypes)
{
    config()->setPcAshareHqSwitch(2);
    config()->setPcStockPickerSwitch(2);
    user()->setASharePermission(true);
    observeWhiteListAnswers();
    UserModelSessionNotices notices;
    // With both switches at 2 and the permission given, both derived values start off and depend
    // on the stored flags, so each of the two types must post exactly once. Type "5" has no
    // notification of its own here.
    postWhiteListAnswer({{"5", 1}, {"13", 1}, {"17", 1}}, askWhiteList());
    EXPECT_TRUE(user()->whiteList().supportCommunity());
    EXPECT_TRUE(user()->whiteList().supportAStock());
    EXPECT_TRUE(user()->whiteList().supportStockpicker());
    EXPECT_EQ(notices.aStock, 1);
    EXPECT_EQ(notices.stockPicker, 1);
}

TEST_F(UserModelSessionTest, AnswersForOthersOrRefusedChangeNothing)
{
    config()->setPcAshareHqSwitch(2);
    config()->setPcStockPickerSwitch(2);
    observeWhiteListAnswers();
    QObject other;
    struct Case
    {
        const char *what;
        // Null and empty differ here: QStringLiteral("") is not null and is sent as it stands,
        // while QString() is replaced by the identifier of the request just made.
        QString requestId; // null: the request's own
        int code;
    };
    const Case cases[] = {
        {"another requester", CommonTools::generalRequestID(&other), 0},
        {"no owner", CommonTools::generalRequestID(nullptr), 0},
        {"empty identifier", QStringLiteral(""), 0},
        {"refused", QString(), 10400},
        {"session expired", QString(), 10006},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UserModelSessionNotices notices;
        // A request is made even in rows that answer under another identifier. The model is then
        // really waiting, and the answer is turned down because of its identifier, not because
        // nothing was asked.
        const QString own = askWhiteList();
        postWhiteListAnswer({{"5", 1}, {"13", 1}, {"17", 1}}, c.requestId.isNull() ? own : c.requestId,
                            c.code);
        // The flags start as false from SetUp and no row may set them, so nothing has to be reset
        // between rows.
        EXPECT_FALSE(user()->whiteList().storedSupportAStock());
        EXPECT_FALSE(user()->whiteList().storedSupportStockpicker());
        EXPECT_FALSE(user()->whiteList().supportCommunity());
        EXPECT_EQ(notices.aStock + notices.stockPicker, 0);
    }
    // A notification that carries no answer at all.
    QZNotificationCenter::defaultCenter()->post(
        QZSocketNotificationNames::ptAnswer(MemberIsInWhiteListBatchRequestMsgType), QVariant(42));
    EXPECT_FALSE(user()->whiteList().supportCommunity());
}

TEST_F(UserModelSessionTest, RepeatedQueriesRegisterOnce)
{
    config()->setPcAshareHqSwitch(2);
    config()->setPcStockPickerSwitch(2);
    observeWhiteListAnswers();
    for (int i = 0; i < 3; ++i) {
        user()->queryStockPickerWhiteList();
        user()->queryAStockWhiteList();
    }
    // The latest query of each kind waits; the older ones are superseded.
    const QString name = QZSocketNotificationNames::ptAnswer(MemberIsInWhiteListBatchRequestMsgType);
    // Six queries went out, three of each kind. Two registrations under this name remain, one for
    // the picker and one for A-shares; a count of six would mean that old ones pile up and each
    // handle the same answer.
    const QList<QString> names = QZSocketNotifyCenter::defaultCenter()->dicSockNotyNam().values();
    EXPECT_EQ(names.count(name), 2);

    // Answered once: a change posts once.
    user()->setASharePermission(true);
    UserModelSessionNotices notices;
    // The A-share query is the second call in the loop, so the last identifier sent belongs to it
    // and fits an answer for "13".
    const QString latest = lastWhiteListId();
    postWhiteListAnswer({{"13", 1}}, latest);
    postWhiteListAnswer({{"13", 1}}, latest);
    // The first answer turns the derived value from off to on and posts. The repeat finds the flag
    // already in and the request already answered, so the count stays at 1.
    EXPECT_EQ(notices.aStock, 1);
}

// ---- Against the sandbox broker ------------------------------------------------------

// The broker (TCP servers and HTTP API) on free loopback ports, the client's
// hosts pointing at it, and a connection manager of the test's own whose
// platform connection the model uses.
class UserModelSandboxTest : public UserModelSessionTest
{
protected:
    void SetUp() override
    {
        UserModelSessionTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the broker is started.
        if (HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(
            sandbox.start(&error))
            << error.toStdString();
        broker.setPushInterval(0);
        // Has to follow the start of the broker: the server listens on a free port, and its
        // address is known only once it is up.
        writeSettings(http()->baseUrl());
        members = SandboxMembers::of(&broker);
        ASSERT_NE(members, nullptr);
    }

    // The order matters. The model lets go of the manager first, then the observer goes, because
    // its callback dereferences manager; only then are the connections cut and the manager
    // destroyed. The broker stops after its client is gone, and the base class resets the shared
    // state last.
    void TearDown() override
    {
        user()->setSocketManager(nullptr);
        QZNotificationCenter::defaultCenter()->removeObserver(&m_initObserver);
        // Tests that use HTTP alone do not call connectPlatform(), so there may be no manager.
        if (manager)
            manager->cutOffSocket();
        manager.reset();
        broker.stop();
        UserModelSessionTest::TearDown();
    }

    SandboxHttpServer *http() const { return broker.httpServer(); }

    // The platform connection up and initialised, for the model.
    void connectPlatform()
    {
        // Goes through the start in stages, each waiting on the event loop for the one before:
        // fetch the host list over HTTP, connect to a listed host, then wait for the answer that
        // marks the platform connection as initialised. A failed wait returns from this helper
        // only.
        QZSocketManager::Dependencies dependencies;
        dependencies.serverListSource = std::make_shared<QZHttpServerListSource>(http()->baseUrl());
        manager = std::make_unique<QZSocketManager>(dependencies);
        // Registered before a connection is built, so the initialising answer cannot arrive
        // unobserved and leave ptInited() false until the wait runs out.
        QZNotificationCenter::defaultCenter()->addObserver(
            &m_initObserver, QZSocketNotificationNames::ptAnswer(5), QVariant(),
            [this](const QZNotification &n) {
                const auto response = QZSocketPayloads::response(n.object);
                if (response && response->responsecode() == 0)
                    manager->setPtInited(true);
            });
        user()->setSocketManager(manager.get());
        manager->getServerIpList();
        // The list arrives asynchronously, and the connection step takes its hosts from it, so it
        // must not run before the list is filled.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !manager->ptHostList().isEmpty(); },
                                    kUserModelSessionWaitMs));
        manager->buildSocketConnect();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return manager->ptInited(); }, kUserModelSessionWaitMs));
    }

    // Signs the demo member in as far as these exchanges need: a session at
    // the sandbox and its id on the model.
    QString signIn(const QString &qzNo)
    {
        // Opens the session directly at the sandbox, without a sign-in exchange. Passing the sid
        // to the model installs the cookies too and replaces those of an earlier member.
        const QString sid = members->openSession(qzNo);
        user()->setSid(sid);
        return sid;
    }

    int whiteListRequests() const
    {
        return int(broker.requests(SandboxChannel::Platform, MemberIsInWhiteListBatchRequestMsgType).size());
    }
    // Waits until the broker has answered this many white-list requests.
    bool waitForWhiteListAnswers(int count)
    {
        return QTest::qWaitFor(
            [&] {
                // Records appear when a request arrives and show a negative code until it is
                // answered, so both the number and the code of the record at index count - 1 are
                // checked. The count has to be at least 1.
                const auto records =
                    broker.requests(SandboxChannel::Platform, MemberIsInWhiteListBatchRequestMsgType);
                return records.size() >= count && records.value(count - 1).responseCode >= 0;
            },
            kUserModelSessionWaitMs);
    }
    bool waitForHttp(const char *path, int count)
    {
        // Counts requests that reached the server, which does not mean the client has handled the
        // answers. Tests that expect no change therefore wait a little longer after this.
        return QTest::qWaitFor([&] { return http()->requestCount(QLatin1String(path)) >= count; },
                               kUserModelSessionWaitMs);
    }

    qz::test::SandboxBrokerFixture sandbox;
    // Refers into the fixture above, so that one must be declared first. The manager comes later
    // and is destroyed before both.
    SandboxBroker &broker = sandbox.broker;
    SandboxMembers *members = nullptr;
    std::unique_ptr<QZSocketManager> manager;

private:
    QObject m_initObserver;
};

TEST_F(UserModelSandboxTest, WhiteListQueriesReachTheSandboxAndSetTheFlags)
{
    connectPlatform();
    const QString sid = signIn(QStringLiteral("QZ80000001"));
    config()->setPcAshareHqSwitch(2);
    config()->setPcStockPickerSwitch(2);
    user()->setASharePermission(true);
    UserModelSessionNotices notices;

    user()->queryStockPickerWhiteList();
    user()->queryAStockWhiteList();
    // Waits for the model's own notifications and not for the broker's records: they come only
    // after the answers have been handled, so the flags can be read straight away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.aStock == 1 && notices.stockPicker == 1; },
                                kUserModelSessionWaitMs));
    EXPECT_TRUE(user()->whiteList().supportAStock());
    EXPECT_TRUE(user()->whiteList().supportStockpicker());

    const QList<SandboxRequestRecord> seen =
        broker.requests(SandboxChannel::Platform, MemberIsInWhiteListBatchRequestMsgType);
    ASSERT_EQ(seen.size(), 2);
    QStringList types;
    for (const SandboxRequestRecord &record : seen) {
        EXPECT_EQ(record.sid, sid);
        EXPECT_TRUE(CommonTools::judgeRequestID(record.requestId, user()));
        MemberIsInWhiteListBatchRequest request;
        ASSERT_TRUE(record.envelope->payload().UnpackTo(&request));
        ASSERT_EQ(request.biztypes_size(), 1);
        types << QString::fromStdString(request.biztypes(0));
    }
    // The records keep the order of sending: the picker query "17" went out first, then the
    // A-share query "13", each asking for a single type.
    EXPECT_EQ(types, (QStringList{"17", "13"}));
    EXPECT_EQ(notices.sessionEnded, 0);
}

TEST_F(UserModelSandboxTest, WhiteListQueryGoesOutOnlyWhenTheServerDecides)
{
    connectPlatform();
    signIn(QStringLiteral("QZ80000002")); // stock picker only
    UserModelSessionNotices notices;
    // At 0 and 1 the switches settle the matter locally, so these four calls must send nothing.
    // The total of two requests checked further down proves it.
    for (const qint64 off : {0, 1}) {
        config()->setPcAshareHqSwitch(off);
        config()->setPcStockPickerSwitch(off);
        user()->queryAStockWhiteList();
        user()->queryStockPickerWhiteList();
    }
    config()->setPcAshareHqSwitch(2);
    config()->setPcStockPickerSwitch(2);
    user()->queryAStockWhiteList();
    ASSERT_TRUE(waitForWhiteListAnswers(1));
    user()->queryStockPickerWhiteList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.stockPicker == 1; }, kUserModelSessionWaitMs));
    EXPECT_EQ(whiteListRequests(), 2);
    // "13" came back out: read NO before, NO now.
    EXPECT_EQ(notices.aStock, 0);
    EXPECT_FALSE(user()->whiteList().storedSupportAStock());
    EXPECT_TRUE(user()->whiteList().supportStockpicker());
}

TEST_F(UserModelSandboxTest, WhiteListOfAnEndedSessionChangesNothing)
{
    connectPlatform();
    const QString sid = signIn(QStringLiteral("QZ80000001"));
    // Ends the session at the sandbox only. The model still holds the sid, so its query goes out
    // and is answered with the expired code.
    members->closeSession(sid);
    config()->setPcAshareHqSwitch(2);
    config()->setPcStockPickerSwitch(2);
    UserModelSessionNotices notices;
    user()->queryStockPickerWhiteList();
    ASSERT_TRUE(waitForWhiteListAnswers(1));
    // The broker has answered, but the client may not have read the answer yet; the flags are
    // checked for no change only after it had time to.
    QTest::qWait(20);
    EXPECT_EQ(broker.requests(SandboxChannel::Platform, MemberIsInWhiteListBatchRequestMsgType)
                  .first()
                  .responseCode,
              SandboxBroker::kCodeSessionExpired);
    EXPECT_FALSE(user()->whiteList().storedSupportStockpicker());
    EXPECT_EQ(notices.stockPicker, 0);
    // The connection layer reports the end of the session, once.
    EXPECT_EQ(notices.sessionEnded, 1);
}

TEST_F(UserModelSandboxTest, MarketPermissionQueryEndToEnd)
{
    const QString path = QLatin1String(UserModel::kHqPermissionPath);
    // At switch 1 the derived A-share value follows the permission alone, so a permission answer
    // that changes the right also changes that value and posts.
    config()->setPcAshareHqSwitch(1);
    signIn(QStringLiteral("QZ80000001")); // HK and A-share rights
    UserModelSessionNotices notices;

    user()->queryHqPermission();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.aStock == 1; }, kUserModelSessionWaitMs));
    EXPECT_TRUE(user()->ASharePermission());
    EXPECT_EQ(user()->hkPermission(), QStringLiteral("YES"));
    EXPECT_TRUE(user()->whiteList().supportAStock());
    const SandboxHttpRequest seen = http()->lastRequest(path);
    EXPECT_TRUE(seen.signatureValid);
    EXPECT_EQ(seen.field("buzz"), QStringLiteral("{}"));

    // The same answer again: nothing changed, nothing posted.
    user()->queryHqPermission();
    ASSERT_TRUE(waitForHttp(UserModel::kHqPermissionPath, 2));
    QTest::qWait(50);
    EXPECT_EQ(notices.aStock, 1);

    // Another member without the A-share right: the derived value falls.
    signIn(QStringLiteral("QZ80000002"));
    user()->queryHqPermission();
    // Losing the right counts as a change just as gaining it does: the value goes from on to off
    // and the count from 1 to 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.aStock == 2; }, kUserModelSessionWaitMs));
    EXPECT_FALSE(user()->ASharePermission());
    EXPECT_FALSE(user()->whiteList().supportAStock());
    EXPECT_EQ(notices.sessionEnded, 0);
}

TEST_F(UserModelSandboxTest, RefusedPermissionAnswersChangeNothing)
{
    config()->setPcAshareHqSwitch(1);
    // Both rights start as granted, so a refused answer that was applied anyway would show up as a
    // lost right.
    user()->setASharePermission(true);
    user()->setHkPermission(QStringLiteral("YES"));
    UserModelSessionNotices notices;

    // A session the sandbox does not know: "10007".
    user()->setSid(QStringLiteral("not-a-session"));
    user()->queryHqPermission();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return notices.sessionEnded == 1; }, kUserModelSessionWaitMs));
    // A server fault.
    http()->setFault(QLatin1String(UserModel::kHqPermissionPath), SandboxHttpFault::httpError(500));
    // The sid is valid this time, which leaves the server fault as the only reason for failure.
    // This member has no A-share right, so an applied answer would turn the permission off.
    signIn(QStringLiteral("QZ80000002"));
    user()->queryHqPermission();
    ASSERT_TRUE(waitForHttp(UserModel::kHqPermissionPath, 2));
    QTest::qWait(50);
    EXPECT_TRUE(user()->ASharePermission());
    EXPECT_EQ(user()->hkPermission(), QStringLiteral("YES"));
    EXPECT_EQ(notices.aStock, 0);
}

TEST_F(UserModelSandboxTest, SessionCookiesReachTheSandboxAndRefreshTheMember)
{
    signInPhone(kUserModelSessionPhone);
    // Set after the account is known and before the sid, because the colour cookie takes its value
    // at the moment the sid is set.
    QZPreferenceManager::setPreferenceValue(QStringLiteral("1"), "ColorSureKey");
    const QString sid = signIn(QStringLiteral("QZ80000002"));
    user()->refreshUserModel();
    ASSERT_TRUE(QTest::qWaitFor([] { return user()->memberId() == QLatin1String("80000002"); },
                                kUserModelSessionWaitMs));
    EXPECT_EQ(user()->qzNo(), QStringLiteral("QZ80000002"));
    EXPECT_EQ(user()->userName(), QStringLiteral("沙盒演示二"));
    EXPECT_EQ(user()->status(), QStringLiteral("6"));

    // Unsigned: the cookies were its only identification.
    const SandboxHttpRequest seen = http()->lastRequest(QLatin1String(UserModel::kFullInfoPath));
    EXPECT_TRUE(seen.fields.isEmpty());
    const QByteArray cookie = seen.header("cookie");
    EXPECT_EQ(SandboxMemberService::cookieValue(cookie, "QZWEB_SID"), sid);
    EXPECT_EQ(SandboxMemberService::cookieValue(cookie, "qz_h5_colorType"), QStringLiteral("1"));

    // A session the sandbox no longer knows leaves the member as it was.
    members->closeSession(sid);
    // A marker value: a refresh that took effect would overwrite it with the member's real id.
    user()->setMemberId(QStringLiteral("kept"));
    user()->refreshUserModel();
    ASSERT_TRUE(waitForHttp(UserModel::kFullInfoPath, 2));
    QTest::qWait(50);
    EXPECT_EQ(user()->memberId(), QStringLiteral("kept"));
}

TEST_F(UserModelSandboxTest, QuitLoginEndsTheSessionAndForgetsTheMembersRights)
{
    signInPhone(kUserModelSessionPhone);
    const QString sid = signIn(QStringLiteral("QZ80000001"));
    user()->setMemberId(QStringLiteral("80000001"));
    user()->setHasLoginStockAccount(true);
    user()->setCanReadLv2(true);
    user()->setASharePermission(true);
    user()->setHkPermission(QStringLiteral("YES"));
    user()->setTradeVerifyType(QStringLiteral("2"));
    user()->setPassword(QStringLiteral("c2VjcmV0"));
    // Gives the member a non-default value in each right that quitLogin() has to drop, so the
    // checks below cannot pass on values that were empty from the start.
    QZWhiteList list;
    list.setSupportAStock(true);
    list.setSupportStockpicker(true);
    list.setSupportCommunity(true);
    list.setSupportStockCondOrder(true);
    user()->setWhiteList(list);
    config()->setPcAshareHqSwitch(2);
    config()->setPcStockPickerSwitch(2);
    // An indicator edit not saved yet.
    QZPreferenceManager *preferences = QZPreferenceManager::sharePreferManager();
    QZTechIndexMAModel ma =
        preferences->getTechPerferenceInfoByModelKey("MA").value<QZTechIndexMAModel>();
    ma.setMovingAvgPeriod1(41);
    // Changes the setting in the preference manager only. Signing out has to write it to the store
    // while the account it belongs to can still be told.
    preferences->setTechInfoDictObject(QVariant::fromValue(ma), "MA");
    ASSERT_EQ(cookieStore()->cookies().size(), 6);
    UserModelSessionNotices notices;

    user()->quitLogin();

    EXPECT_EQ(user()->sid(), QStringLiteral(""));
    // Needed beside the comparison above: a null QString compares equal to "", so only this line
    // shows that the sid is empty and not null.
    EXPECT_FALSE(user()->sid().isNull());
    EXPECT_FALSE(user()->hasLogin());
    EXPECT_TRUE(cookieStore()->cookies().isEmpty());
    EXPECT_FALSE(user()->hasLoginStockAccount());
    const QZWhiteList &after = user()->whiteList();
    EXPECT_FALSE(after.supportAStock());
    EXPECT_FALSE(after.supportStockpicker());
    EXPECT_FALSE(after.supportCommunity());
    EXPECT_FALSE(after.supportStockCondOrder());
    // The next member starts without this one's rights and password.
    EXPECT_FALSE(user()->canReadLv2());
    EXPECT_FALSE(user()->ASharePermission());
    EXPECT_TRUE(user()->hkPermission().isNull());
    EXPECT_TRUE(user()->tradeVerifyType().isNull());
    EXPECT_EQ(user()->password(), QStringLiteral(""));
    // The member fields stay.
    EXPECT_EQ(user()->memberId(), QStringLiteral("80000001"));
    EXPECT_EQ(user()->phoneNum(), kUserModelSessionPhone);
    // The indicator edit was saved for the member's account.
    const QByteArray stored = QZPreferenceManager::getPreferenceValueByAccount(
                                  kUserModelSessionPhone, "QZTechIndexSetting")
                                  .toByteArray();
    QVariantMap saved;
    ASSERT_TRUE(QZTechIndexArchive::unarchiveTechInfo(stored, &saved));
    EXPECT_EQ(saved.value("MA").value<QZTechIndexMAModel>().movingAvgPeriod1(), 41);
    // The derived values fell from on to off, yet signing out posts neither white-list
    // notification, unlike an answer that takes the A-share right away.
    EXPECT_EQ(notices.aStock + notices.stockPicker, 0);

    // The sandbox heard of the end with the session's cookie, and ended it.
    ASSERT_TRUE(waitForHttp(UserModel::kLogoutPath, 1));
    // The checks before the wait ran without returning to the event loop, so the local clean-up
    // does not depend on the server. The request still carries the old sid although the jar is
    // already empty, so it must have been taken before the cookies were cleared.
    const SandboxHttpRequest logout = http()->lastRequest(QLatin1String(UserModel::kLogoutPath));
    EXPECT_EQ(logout.method, SandboxHttpRequest::Method::Post);
    EXPECT_TRUE(logout.fields.isEmpty());
    EXPECT_EQ(SandboxMemberService::cookieValue(logout.header("cookie"), "QZWEB_SID"), sid);
    EXPECT_FALSE(members->isSessionOpen(sid));
    // Gives the late logout answer time to arrive: it must neither put cookies back nor be
    // reported as a session that timed out or was kicked.
    QTest::qWait(50);
    EXPECT_EQ(notices.sessionEnded, 0);
    EXPECT_TRUE(cookieStore()->cookies().isEmpty());
}

// At the program's quit no later event carries the logout out: the quit
// waits for its answer, and gives up on a server that keeps it.
TEST_F(UserModelSandboxTest, AQuitWaitsForTheLogoutsAnswerAndGivesUpOnAHeldOne)
{
    const QString sid = signIn(QStringLiteral("QZ80000001"));
    user()->quitLogin();
    // The logout counts as outstanding from the moment quitLogin() returns, before the event loop
    // has run; a quit can rely on the count straight away.
    EXPECT_EQ(user()->logoutsAwaitingAnswer(), 1);
    // Answered within the wait: the session is over when it returns.
    EXPECT_TRUE(user()->waitForLogoutAnswer(kUserModelSessionWaitMs));
    EXPECT_EQ(user()->logoutsAwaitingAnswer(), 0);
    EXPECT_FALSE(members->isSessionOpen(sid));
    // Nothing out: no wait.
    EXPECT_TRUE(user()->waitForLogoutAnswer(0));

    signIn(QStringLiteral("QZ80000001"));
    // Ten minutes, 600000 ms, is far beyond the waits of this test, so the server is certain to be
    // holding the answer while the next call waits only 100 ms.
    http()->setAnswerDelay(QLatin1String(UserModel::kLogoutPath), 10 * 60 * 1000);
    user()->quitLogin();
    EXPECT_FALSE(user()->waitForLogoutAnswer(100));
    // Giving up ends the wait, not the request: it is still counted until it is answered or fails.
    EXPECT_EQ(user()->logoutsAwaitingAnswer(), 1);
    // A failure settles it too: the server goes away.
    broker.stop();
    EXPECT_TRUE(QTest::qWaitFor([] { return user()->logoutsAwaitingAnswer() == 0; },
                                kUserModelSessionWaitMs));
}

TEST_F(UserModelSandboxTest, LevelTwoEntryIsReportedForTheMember)
{
    const QString sid = signIn(QStringLiteral("QZ80000001"));
    user()->setMemberId(QStringLiteral("80000001"));
    user()->_hkLevel2InCount();
    // The report has no visible effect on the model, so the sandbox's own count is what shows that
    // it arrived. That count is looked up by the QZ number, while the request itself carries the
    // member id and the sid.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return members->level2InCount(QStringLiteral("QZ80000001")) == 1; },
                        kUserModelSessionWaitMs));
    const SandboxHttpRequest seen = http()->lastRequest(QLatin1String(UserModel::kLevel2InPath));
    EXPECT_TRUE(seen.signatureValid);
    EXPECT_EQ(seen.buzzObject().value("m_id").toString(), QStringLiteral("80000001"));
    EXPECT_EQ(seen.baseObject().value("sid").toString(), sid);
}

} // namespace
