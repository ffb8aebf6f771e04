/*
 * Feeds JSON text through QJsonDocument into QZServerListDocument and checks which servers come
 * out of the platform, hq and pcHqPush sections. Two levels of failure are kept apart: input that
 * is not an object gives a document whose ok() is false, while a missing section or a bad server
 * entry is merely left out.
 */
#include "protocol/QZServerListDocument.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QZServerListDocument qzServerListParse(const char *json)
{
    return QZServerListDocument::fromVariant(QJsonDocument::fromJson(json).toVariant());
}

} // namespace

TEST(QZSocketServerList, ReadsTheThreeSectionsAndTheirServers)
{
    const auto doc = qzServerListParse(R"({
        "platform": {"bgp": [{"ip": "10.1.1.1", "port": 8888, "text": "电信", "tc_text": "電信"},
                              {"ip": "10.1.1.2", "port": "9999"}]},
        "hq": {"bgp": [{"ip": "10.2.2.2", "port": 8889.7}], "other": []},
        "pcHqPush": {"bgp": [{"ip": "10.3.3.3", "port": 8889}, "not a server", 7]},
        "unused": {"bgp": [{"ip": "x"}]}
    })");
    ASSERT_TRUE(doc.ok());
    ASSERT_EQ(doc.platform().size(), 2);
    EXPECT_EQ(doc.platform()[0], IPItem::itemWithHost("10.1.1.1", 8888, "电信", "電信"));
    EXPECT_EQ(doc.platform()[1].port(), 9999) << "numeric text";
    ASSERT_EQ(doc.hq().size(), 1);
    EXPECT_EQ(doc.hq()[0].port(), 8889) << "a fraction is cut";
    ASSERT_EQ(doc.hqPush().size(), 1) << "members that are not objects are skipped";
    EXPECT_EQ(doc.hqPush()[0].host(), "10.3.3.3");

    // An empty section, a section of the wrong type and a missing one all give an empty list, and
    // the document stays ok.
    const auto partial = qzServerListParse(R"({"hq": {}, "pcHqPush": []})");
    ASSERT_TRUE(partial.ok());
    EXPECT_TRUE(partial.platform().isEmpty());
    EXPECT_TRUE(partial.hq().isEmpty());
    EXPECT_TRUE(partial.hqPush().isEmpty());
}

TEST(QZSocketServerList, ServersWithoutADialablePortAreSkipped)
{
    struct Case {
        const char *port; // JSON text of the port value
        int expected;     // 0: the server is skipped
    };
    // Accepted ports run from 1 to 65535, and text is trimmed and converted. The range has to be
    // checked before narrowing to 16 bits: 74425 would wrap to 74425 - 65536 = 8889 and look like
    // a real port.
    const Case cases[] = {
        {"1e300", 0},      {"-1e300", 0},    {"0", 0},       {"65536", 0},     {"74425", 0},
        {"-8888", 0},      {"\"abc\"", 0},  {"\"\"", 0},    {"null", 0},
        {"1", 1},          {"65535", 65535}, {"\" 8080 \"", 8080},
        {"\"99999999999999999999999\"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.port);
        const QByteArray json = QByteArray(R"({"platform": {"bgp": [{"ip": "10.9.9.9", "port": )")
                                + c.port + R"(}, {"ip": "10.1.1.1", "port": 8888}]}})";
        const auto doc = qzServerListParse(json);
        ASSERT_TRUE(doc.ok());
        // A good server follows the tested one, so the list holds two entries when the port is
        // accepted and one when it is skipped.
        const qsizetype kept = c.expected ? 2 : 1;
        ASSERT_EQ(doc.platform().size(), kept);
        if (c.expected) {
            EXPECT_EQ(doc.platform()[0].port(), c.expected);
        }
        EXPECT_EQ(doc.platform().last().host(), "10.1.1.1") << "the next server is read";
    }
    // A port missing altogether.
    EXPECT_TRUE(qzServerListParse(R"({"hq": {"bgp": [{"ip": "10.2.2.2"}]}})").hq().isEmpty());
}

TEST(QZSocketServerList, AnythingButAnObjectIsNoDocument)
{
    EXPECT_FALSE(qzServerListParse("[1, 2]").ok());
    EXPECT_FALSE(QZServerListDocument::fromVariant(QVariant()).ok());
    EXPECT_FALSE(QZServerListDocument::fromVariant(QVariant("text")).ok());
    // An empty object still counts as a document, just one without servers.
    const auto empty = qzServerListParse("{}");
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.platform().isEmpty());
}
