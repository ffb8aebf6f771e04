#include "session/http/QZNetworking.h"
#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxHttpSignature.h"
#include "session/member/UserModel.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString qzNetworkingTestKey()
{
    return QZAppSettings::value(QStringLiteral("keys/httpSignKey"));
}

TEST(QZNetworkingTest, BuiltInSigningKeyIsTheSandboxKey)
{
    // Only the compiled-in defaults: no user file.
    QTemporaryDir dir;
    QZAppSettings::setUserFilePathForTesting(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(qzNetworkingTestKey(), SandboxHttpSignature::defaultSignKey());
    EXPECT_EQ(qzNetworkingTestKey().size(), 24);
    QZAppSettings::setUserFilePathForTesting(QString());
}

TEST(QZNetworkingTest, SignedFieldsCarryTheBaseTextAndASignatureOverThem)
{
    QZVirtualTimeScope time(1704160800123);
    QZNetworking client;
    UserModel::currentUser()->setSid(QStringLiteral("sid-42"));
    const QVariantMap fields = client._sortAndaddClientMustParamsEx(
        QVariantMap{{QStringLiteral("prefType"), QStringLiteral("26")}});
    UserModel::currentUser()->setSid(QStringLiteral(""));

    const QString expectedBase =
        QStringLiteral("{\"sid\":\"sid-42\",\"version\":\"") +
        QCoreApplication::applicationVersion() +
        QStringLiteral("\",\"clientType\":\"8\",\"agentID\":\"600004\",\"imei\":\"") +
        CommonTools::imeiString() +
        QStringLiteral("\",\"appType\":\"1\",\"timestamp\":\"1704160800123\"}");
    EXPECT_EQ(fields.value("base").toString(), expectedBase);
    EXPECT_EQ(fields.value("buzz").toString(), QStringLiteral("{\"prefType\":\"26\"}"));
    EXPECT_EQ(fields.value("format").toString(), QStringLiteral("json"));
    EXPECT_EQ(fields.keys(), (QStringList{"base", "buzz", "format", "sign"}));

    // Checked with the sandbox's own HMAC, not the client's.
    const QString signingText = QStringLiteral("base=") + expectedBase +
                                QStringLiteral("&buzz={\"prefType\":\"26\"}&format=json");
    const QString sign =
        SandboxHttpSignature::hmacSha1Base64(signingText.toUtf8(), qzNetworkingTestKey().toUtf8());
    EXPECT_EQ(fields.value("sign").toString(), sign);
    EXPECT_EQ(client.paramStr(), signingText + QStringLiteral("&sign=") + sign);
}

TEST(QZNetworkingTest, SignedOutMemberSendsAnEmptySid)
{
    UserModel::currentUser()->setSid(QString());
    QZNetworking client;
    const QString base =
        client._sortAndaddClientMustParamsEx(QStringLiteral("")).value("base").toString();
    EXPECT_TRUE(base.startsWith(QStringLiteral("{\"sid\":\"\",\"version\":")))
        << base.toStdString();
    UserModel::currentUser()->setSid(QStringLiteral(""));
}

TEST(QZNetworkingTest, BuzzFieldFromEachKindOfParameters)
{
    struct Case
    {
        const char *name;
        QVariant parameters;
        QString buzz;
    };
    const Case cases[] = {
        {"empty text", QString(QStringLiteral("")), QStringLiteral("{}")},
        {"null text", QString(), QStringLiteral("{}")},
        {"no parameters", QVariant(), QStringLiteral("{}")},
        {"empty dictionary", QVariantMap(), QStringLiteral("{}")},
        {"member text", QStringLiteral("\"configType\":\"6\""),
         QStringLiteral("{\"configType\":\"6\"}")},
        {"pieces joined by &", QStringLiteral("\"b\":\"2\"&\"a\":\"1\""),
         QStringLiteral("{\"a\":\"1\"&\"b\":\"2\"}")},
        {"comma pairs keep their order", QStringLiteral("\"b\":\"2\",\"a\":\"1\""),
         QStringLiteral("{\"b\":\"2\",\"a\":\"1\"}")},
        {"dictionary", QVariantMap{{QStringLiteral("m_id"), QStringLiteral("77")}},
         QStringLiteral("{\"m_id\":\"77\"}")},
    };
    QZNetworking client;
    for (const Case &c : cases) {
        const QVariantMap fields = client._sortAndaddClientMustParamsEx(c.parameters);
        EXPECT_EQ(fields.value("buzz").toString(), c.buzz) << c.name;
        EXPECT_TRUE(client.paramStr().contains(QStringLiteral("&buzz=") + c.buzz +
                                               QStringLiteral("&format=json&sign=")))
            << c.name;
    }
}

TEST(QZNetworkingTest, SortUrlParamsOrdersAmpersandPieces)
{
    struct Case
    {
        QString text;
        QString sorted;
    };
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("single"), QStringLiteral("single")},
        {QStringLiteral("c=3&a=1&b=2"), QStringLiteral("a=1&b=2&c=3")},
        {QStringLiteral("z,a&y"), QStringLiteral("y&z,a")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZNetworking::_sortUrlParams(c.text), c.sorted) << c.text.toStdString();
}

TEST(QZNetworkingTest, FormEncodingKeepsSignatureCharactersApart)
{
    const QByteArray encoded = QZNetworking::formURLEncoded(
        QVariantMap{{QStringLiteral("sign"), QStringLiteral("a+b/c==")},
                    {QStringLiteral("buzz"), QStringLiteral("{\"k\":\"v w&x\"}")},
                    {QStringLiteral("n"), 5}});
    EXPECT_EQ(encoded,
              QByteArrayLiteral("buzz=%7B%22k%22%3A%22v%20w%26x%22%7D&n=5&sign=a%2Bb%2Fc%3D%3D"));
}

TEST(QZNetworkingTest, NullValuedKeysGoAtEveryDepth)
{
    const QJsonDocument document = QJsonDocument::fromJson(
        R"({"a":null,"b":{"c":null,"d":1,"e":{"f":null,"g":"x"}},"h":[{"i":null,"j":2},null]})");
    const QVariantMap map =
        QZNetworking::objectByRemovingKeysWithNullValues(document.object()).toMap();
    EXPECT_FALSE(map.contains("a"));
    const QVariantMap b = map.value("b").toMap();
    EXPECT_EQ(b.keys(), (QStringList{"d", "e"}));
    EXPECT_EQ(b.value("e").toMap().keys(), QStringList{"g"});
    const QVariantList h = map.value("h").toList();
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h.at(0).toMap().keys(), QStringList{"j"});
    // Only keys are dropped: an array keeps its slots.
    EXPECT_TRUE(h.at(1).isNull());
}

} // namespace
