// The sign-in form's plain rules: kinds, request fields, the time-out count,
// the answers' branches, the e-mail completion and the push frequency.

#include "trade/signin/QZEmailCompletion.h"
#include "trade/signin/QZLoginAccountKind.h"
#include "trade/signin/QZLoginPreferences.h"
#include "trade/signin/QZLoginReply.h"
#include "trade/signin/QZLoginRequestFields.h"
#include "trade/signin/QZLoginTimeout.h"

#include <gtest/gtest.h>

namespace {

using qz::QZLoginAccountKind;

TEST(QZLoginAccountKindTest, EachKindsLayoutAndCode)
{
    struct Case
    {
        qint64 kind;
        const char *placeholder;
        const char *area;
        int margin;
        const char *countryCode;
        const char *listKey;
    } cases[] = {
        {0, "中国大陆手机号", "+86", 105, "0086", "QZAccountListKey"},
        {1, "中国香港手机号", "+852", 105, "0852", "QZHKAccountListKey"},
        {2, "岚舟号或邮箱号", "", 40, "", "QZEmailAccountListKey"},
        {7, "中国大陆手机号", "+86", 105, "0086", "QZAccountListKey"}, // unknown reads as 0
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QZLoginAccountKind::placeholder(c.kind), QString::fromUtf8(c.placeholder));
        EXPECT_EQ(QZLoginAccountKind::areaCodeText(c.kind), QLatin1String(c.area));
        EXPECT_EQ(QZLoginAccountKind::showsAreaCode(c.kind), *c.area != 0);
        EXPECT_EQ(QZLoginAccountKind::accountLeftMargin(c.kind), c.margin);
        EXPECT_EQ(QZLoginAccountKind::countryCode(c.kind), QLatin1String(c.countryCode));
        EXPECT_EQ(QZLoginAccountKind::listKey(c.kind), QLatin1String(c.listKey));
    }
}

TEST(QZLoginAccountKindTest, SwitchingKinds)
{
    const QStringList titles = QZLoginAccountKind::areaMenuTitles();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles.at(0).size(), 66);
    EXPECT_EQ(titles.at(1).size(), 65);
    EXPECT_EQ(QZLoginAccountKind::kindForAreaMenuTitle(titles.at(0)), 0);
    EXPECT_EQ(QZLoginAccountKind::kindForAreaMenuTitle(titles.at(1)), 1);

    EXPECT_EQ(QZLoginAccountKind::otherWayTarget(0, false), 2);
    EXPECT_EQ(QZLoginAccountKind::otherWayTarget(1, true), 2);
    EXPECT_EQ(QZLoginAccountKind::otherWayTarget(2, true), 1);
    EXPECT_EQ(QZLoginAccountKind::otherWayTarget(2, false), 0);
    EXPECT_EQ(QZLoginAccountKind::otherWayTitle(2), QStringLiteral("使用手机号登录"));
    EXPECT_EQ(QZLoginAccountKind::otherWayTitle(0), QStringLiteral("使用其他方式登录"));

    EXPECT_EQ(QZLoginAccountKind::otherLoginType(QStringLiteral("QZ80000001")), 0);
    EXPECT_EQ(QZLoginAccountKind::otherLoginType(QStringLiteral("a@b")), 1);
}

TEST(QZLoginRequestFieldsTest, HongKongNumbersAreEightDigitsAlone)
{
    for (const char *good : {"91234567", "00000000"})
        EXPECT_TRUE(QZLoginAccountKind::isHongKongNumber(QLatin1String(good))) << good;
    for (const char *bad : {"", "9123456", "912345678", "9123456a", "91234567\n", "９１２３４５６７"})
        EXPECT_FALSE(QZLoginAccountKind::isHongKongNumber(QString::fromUtf8(bad))) << bad;
}

TEST(QZLoginRequestFieldsTest, FieldsAndChecks)
{
    const auto seal = [](const QString &plain) -> QString { return QStringLiteral("sealed:") + plain; };
    qz::QZLoginRequestFields::Input input;
    input.kind = 0;
    input.account = QStringLiteral("+86 138-0000-0001"); // the mainland kind checks nothing
    input.password = QStringLiteral("pw");
    input.autoLogin = true;
    input.deviceNo = QStringLiteral("dev");
    qz::QZLoginRequestFields out = qz::QZLoginRequestFields::build(input, seal);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.fields.value("account").toString(), input.account);
    EXPECT_EQ(out.fields.value("password").toString(), QStringLiteral("sealed:pw"));
    EXPECT_EQ(out.fields.value("autoLogin").typeId(), QMetaType::Int);
    EXPECT_EQ(out.fields.value("countryCode").toString(), QStringLiteral("0086"));
    EXPECT_EQ(out.countryCode, QStringLiteral("0086"));

    // A password that cannot be sealed is not sent empty.
    out = qz::QZLoginRequestFields::build(input, [](const QString &) { return QString(); });
    EXPECT_EQ(out.error, QStringLiteral("登录失败"));
    EXPECT_TRUE(out.fields.isEmpty());

    input.kind = 2;
    out = qz::QZLoginRequestFields::build(input, seal);
    EXPECT_FALSE(out.fields.contains("countryCode"));
    EXPECT_TRUE(out.countryCode.isEmpty());

    EXPECT_EQ(qz::QZLoginRequestFields::systemVersion(),
              QSysInfo::productType() + QSysInfo::productVersion());
}

TEST(QZLoginTimeoutTest, GivesUpOnTheEleventhTickUnlessAnswered)
{
    qz::QZLoginTimeout timeout;
    timeout.start();
    for (int tick = 1; tick <= 10; ++tick)
        ASSERT_EQ(timeout.tick(), qz::QZLoginTimeout::Tick::Wait) << tick;
    EXPECT_FALSE(timeout.isOverTimeLogin());
    EXPECT_EQ(timeout.tick(), qz::QZLoginTimeout::Tick::TimedOut);
    EXPECT_TRUE(timeout.isOverTimeLogin());

    timeout.start();
    EXPECT_FALSE(timeout.isOverTimeLogin());
    timeout.tick();
    timeout.setLoginCompete(true);
    EXPECT_EQ(timeout.tick(), qz::QZLoginTimeout::Tick::Stop);
}

TEST(QZLoginReplyTest, TheFourBranches)
{
    const auto answer = [](const char *code, const QVariant &message = QVariant()) {
        QVariantMap ro{{"respCode", QLatin1String(code)}};
        if (message.isValid())
            ro.insert("respMsg", message);
        return QVariantMap{{"ro", ro}};
    };
    QVariantMap ok = answer("0000");
    ok.insert("sid", "s");
    ok.insert("token", "t");
    ok.insert("member", QVariantMap{{"qzNo", "QZ1"}});
    qz::QZLoginReply reply = qz::QZLoginReply::read(ok);
    EXPECT_EQ(reply.kind, qz::QZLoginReply::Kind::SignedIn);
    EXPECT_EQ(reply.sid, QStringLiteral("s"));

    for (const QVariant &member : {QVariant(), QVariant(QVariantMap()), QVariant(QStringLiteral("x"))}) {
        QVariantMap bare = answer("0000");
        if (member.isValid())
            bare.insert("member", member);
        EXPECT_EQ(qz::QZLoginReply::read(bare).kind, qz::QZLoginReply::Kind::NoMember);
    }

    QVariantMap device = answer("20222");
    device.insert("mobile", "sealed");
    device.insert("countryCode", 852); // not text: read as empty
    reply = qz::QZLoginReply::read(device);
    EXPECT_EQ(reply.kind, qz::QZLoginReply::Kind::NewDevice);
    EXPECT_EQ(reply.sealedMobile, QStringLiteral("sealed"));
    EXPECT_TRUE(reply.countryCode.isEmpty());

    EXPECT_EQ(qz::QZLoginReply::read(answer("20001", QStringLiteral("账号或密码错误"))).message,
              QStringLiteral("账号或密码错误"));
    EXPECT_EQ(qz::QZLoginReply::read(answer("20001", QStringLiteral(""))).message,
              QStringLiteral("登录失败"));
    EXPECT_EQ(qz::QZLoginReply::read(answer("20001", 5)).message, QStringLiteral("登录失败"));
    EXPECT_EQ(qz::QZLoginReply::read(QVariant()).kind, qz::QZLoginReply::Kind::Refused);
}

TEST(QZEmailCompletionTest, AnAtSignTypedAtTheEndOpensFiveSuggestions)
{
    const QStringList domains = qz::QZEmailCompletion::mailDomains();
    ASSERT_EQ(domains.size(), 5);
    const QStringList rows = qz::QZEmailCompletion::suggestions(QStringLiteral("demo@"));
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows.at(i), QStringLiteral("demo@") + domains.at(i));

    using Action = qz::QZEmailCompletion::Action;
    qz::QZEmailCompletion completion;
    struct Step
    {
        const char *text;
        Action action;
    } steps[] = {
        {"de", Action::None},
        {"demo", Action::None},
        {"demo@", Action::Open},   // typed
        {"demo@q", Action::None},
        {"demo@", Action::None},   // deleted back to it: shorter than before
        {"demo", Action::Close},   // the at sign went
        {"demo", Action::None},
        {"@", Action::None},       // shorter than "demo"
        {"", Action::Close},       // the at sign that was left went
    };
    for (const Step &step : steps)
        EXPECT_EQ(completion.textDidChange(QLatin1String(step.text)), step.action) << step.text;
}

TEST(QZLoginPreferencesTest, PushFrequencyTable)
{
    const std::pair<QVariant, double> cases[] = {
        {0, 1.0}, {1, 0.5}, {2, 0.33}, {3, 0.25}, {4, 0.2}, {-1, 0.2}, {QVariant(), 0.2},
        {QStringLiteral("2"), 0.33},
    };
    for (const auto &[value, seconds] : cases)
        EXPECT_DOUBLE_EQ(qz::QZLoginPreferences::pushFrequencySeconds(value), seconds)
            << value.toString().toStdString();
}

} // namespace
