/*
 * Checks how the member object starts out, when it counts as signed in, and how a sign-in answer
 * is turned into its fields. Most tests build their own UserModel, feed it a variant map through
 * refreshUserModel() and read the result through the getters. The map replaces the member fields
 * as a whole, so absent keys reset them, but the session id is set separately. Texts that are
 * empty and texts that are null are told apart throughout, because the model keeps both.
 */
#include "session/member/UserModel.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Parsing real JSON gives the values the variant types an answer would have, null included. Text
// that does not parse becomes an empty map, which refreshUserModel() ignores.
QVariantMap userModelTestJson(const char *json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

TEST(UserModelTest, CurrentUserIsOneInstance)
{
    EXPECT_NE(UserModel::currentUser(), nullptr);
    EXPECT_EQ(UserModel::currentUser(), UserModel::currentUser());
}

// The texts are read by property name, so a renamed property fails here as well. They start as
// empty but not null, while the account number and the status start as null.
TEST(UserModelTest, FreshMemberHasEmptyTextsAndNoSession)
{
    const UserModel user;
    for (const char *key :
         {"sid", "memberId", "phoneNum", "email", "userName", "cardID", "nickName"}) {
        const QString value = user.valueForKey(key).toString();
        EXPECT_FALSE(value.isNull()) << key;
        EXPECT_TRUE(value.isEmpty()) << key;
    }
    // Fields the sign-in answer fills stay unset until then.
    EXPECT_TRUE(user.qzNo().isNull());
    EXPECT_TRUE(user.status().isNull());
    EXPECT_FALSE(user.isTimeOut());
    EXPECT_FALSE(user.hasLoginStockAccount());
    EXPECT_FALSE(user.ASharePermission());
    EXPECT_FALSE(user.canReadLv2());
    EXPECT_FALSE(user.hasLogin());
}

// Both conditions count: a null or empty session id is never a login, and the last case has an id
// but is still signed out because it timed out.
TEST(UserModelTest, HasLoginNeedsASessionIdAndNoTimeOut)
{
    struct Case
    {
        QString sid;
        bool timedOut;
        bool expected;
    };
    const Case cases[] = {
        {QString(), false, false},
        {QStringLiteral(""), false, false},
        {QStringLiteral("s"), false, true},
        {QStringLiteral("8f2c0e"), false, true},
        {QStringLiteral("8f2c0e"), true, false},
    };
    for (const Case &c : cases) {
        UserModel user;
        user.setSid(c.sid);
        user.setIsTimeOut(c.timedOut);
        EXPECT_EQ(user.hasLogin(), c.expected) << c.sid.toStdString() << " " << c.timedOut;
    }
}

TEST(UserModelTest, RefreshFillsEveryMemberFieldFromTheSignInAnswer)
{
    UserModel user;
    // The values mix numbers, texts and booleans on purpose, as the model turns each into the type
    // of its field: tid 100234 becomes "100234" and canReadLv2 "true" becomes true. Several keys
    // have other names than their fields, such as mobile for phoneNum and certNo for cardID. An
    // unknown key is skipped.
    user.refreshUserModel(userModelTestJson(R"({
        "tid": 100234, "stockAccount": "HK8801", "qzNo": "Q10086", "countryCode": "+852",
        "name": "陈大文", "nickName": "大文", "mobile": "91234567", "email": "dw@example.com",
        "certNo": "A123456", "status": 6, "avatar": "https://img.example/a.png",
        "usStockStatus": 2, "hkMarginStatus": "1", "usMarginStatus": 0,
        "canReadHq": 1, "canReadLv2": "true", "unreadMsgCount": 12, "pwdNotSet": false,
        "somethingNew": "ignored"
    })"));

    EXPECT_EQ(user.memberId(), QStringLiteral("100234"));
    EXPECT_EQ(user.stockAccount(), QStringLiteral("HK8801"));
    EXPECT_EQ(user.qzNo(), QStringLiteral("Q10086"));
    EXPECT_EQ(user.countryCode(), QStringLiteral("+852"));
    EXPECT_EQ(user.userName(), QStringLiteral("陈大文"));
    EXPECT_EQ(user.nickName(), QStringLiteral("大文"));
    EXPECT_EQ(user.phoneNum(), QStringLiteral("91234567"));
    EXPECT_EQ(user.email(), QStringLiteral("dw@example.com"));
    EXPECT_EQ(user.cardID(), QStringLiteral("A123456"));
    EXPECT_EQ(user.status(), QStringLiteral("6"));
    EXPECT_EQ(user.avatarPath(), QStringLiteral("https://img.example/a.png"));
    EXPECT_EQ(user.usStockStatus(), QStringLiteral("2"));
    EXPECT_EQ(user.hkMarginStatus(), QStringLiteral("1"));
    // A number 0 must become the text "0" and not be taken for a missing value.
    EXPECT_EQ(user.usMarginStatus(), QStringLiteral("0"));
    EXPECT_TRUE(user.canReadHq());
    EXPECT_TRUE(user.canReadLv2());
    EXPECT_EQ(user.unreadMsgCount(), QStringLiteral("12"));
    EXPECT_FALSE(user.pwdNotSet());
    // The session is not the member data's business.
    EXPECT_TRUE(user.sid().isEmpty());
}

TEST(UserModelTest, RefreshGivesEmptyTextsOrNothingForAbsentAndNullValues)
{
    UserModel user;
    // These are set beforehand to show that the refresh overwrites them. Left unset, the checks
    // below would pass even if null values were skipped.
    user.setStatus(QStringLiteral("6"));
    user.setStockAccount(QStringLiteral("HK8801"));
    user.setCanReadLv2(true);
    user.refreshUserModel(userModelTestJson(R"({"qzNo": null, "name": null, "avatar": null,
                                                "status": null, "stockAccount": null, "tid": null})"));

    // Null account number: the member's files go to the signed-out folder.
    EXPECT_FALSE(user.qzNo().isNull());
    EXPECT_TRUE(user.qzNo().isEmpty());
    for (const QString &text : {user.memberId(), user.userName(), user.nickName(), user.phoneNum(),
                                user.email(), user.cardID(), user.avatarPath()}) {
        EXPECT_FALSE(text.isNull());
        EXPECT_TRUE(text.isEmpty());
    }
    // These take the value as it is, absent included: never a "null" text.
    for (const QString &text :
         {user.status(), user.stockAccount(), user.countryCode(), user.usStockStatus(),
          user.hkMarginStatus(), user.usMarginStatus(), user.unreadMsgCount()})
        EXPECT_TRUE(text.isNull());
    // The right was true and the answer does not mention it, so it falls back to false instead of
    // lasting from the earlier state.
    EXPECT_FALSE(user.canReadLv2());
    EXPECT_FALSE(user.canReadHq());
}

TEST(UserModelTest, RefreshReadsRightsWithTheBooleanRules)
{
    struct Case
    {
        QVariant value;
        bool expected;
    };
    // Numbers are true unless zero. In texts, leading blanks, a sign and zeros are passed over,
    // and the next character decides: Y, T or a digit from 1 to 9 gives true. So "  -007" gets to
    // the 7 and is true, while "0.9" stops at the point and is false.
    const Case cases[] = {
        {QVariant(), false},
        {QVariant::fromValue(nullptr), false},
        {true, true},
        {false, false},
        {1, true},
        {0, false},
        {-2.5, true},
        {0.0, false},
        {QStringLiteral("1"), true},
        {QStringLiteral("0"), false},
        {QStringLiteral("YES"), true},
        {QStringLiteral("yes"), true},
        {QStringLiteral("No"), false},
        {QStringLiteral("T"), true},
        {QStringLiteral("  -007"), true},
        {QStringLiteral("+000"), false},
        {QStringLiteral("0.9"), false},
        {QStringLiteral(""), false},
        {QStringLiteral("abc"), false},
    };
    for (const Case &c : cases) {
        UserModel user;
        // The account number keeps the map from being empty. An empty one would be ignored, and
        // the false cases would pass without the value being read.
        QVariantMap member{{QStringLiteral("qzNo"), QStringLiteral("Q1")}};
        // Only the first case is invalid and leaves the key out. The variant holding nullptr is
        // valid, so it goes in as an explicit null and both situations are covered.
        if (c.value.isValid())
            member.insert(QStringLiteral("canReadLv2"), c.value);
        user.refreshUserModel(member);
        EXPECT_EQ(user.canReadLv2(), c.expected) << c.value.toString().toStdString();
    }
}

TEST(UserModelTest, RefreshIgnoresAnythingButANonEmptyDictionary)
{
    // An empty map counts as no answer, since applying it would blank every field. The last entry
    // wraps a usable member in a list and must be refused too, not unpacked.
    const QVariant notMembers[] = {
        QVariant(),
        QVariant::fromValue(nullptr),
        QVariant(QVariantMap()),
        QVariant(QStringLiteral("member")),
        QVariant(QVariantList{QVariantMap{{QStringLiteral("qzNo"), QStringLiteral("Q2")}}}),
    };
    for (const QVariant &notMember : notMembers) {
        UserModel user;
        user.setQzNo(QStringLiteral("Q1"));
        user.setStatus(QStringLiteral("6"));
        user.refreshUserModel(notMember);
        EXPECT_EQ(user.qzNo(), QStringLiteral("Q1"));
        EXPECT_EQ(user.status(), QStringLiteral("6"));
    }
}

TEST(UserModelTest, PropertiesAreReachableByName)
{
    UserModel user;
    EXPECT_TRUE(user.setValue(QStringLiteral("abc"), "sid"));
    EXPECT_EQ(user.sid(), QStringLiteral("abc"));
    EXPECT_TRUE(user.hasLogin());
    // Writing by name converts texts to booleans just as the refresh does, so "YES" sets the flag.
    EXPECT_TRUE(user.setValue(QStringLiteral("YES"), "hasLoginStockAccount"));
    EXPECT_TRUE(user.hasLoginStockAccount());
    EXPECT_EQ(user.valueForKey("canReadLv2"), QVariant(false));
    // An unknown name is reported by the return value, so a caller can notice a misspelt key.
    EXPECT_FALSE(user.setValue(1, "whatever"));
}

} // namespace
