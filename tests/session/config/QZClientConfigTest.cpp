/*
 * Checks how a client configuration takes over the values a server sends, which of them survive in
 * the archive file, and what an object looks like when nothing was loaded. Values enter through
 * setValuesForKeysWithDictionary or setValue, leave through saveDataBase and come back through
 * configWithArchiveFile. A null QString stands for a text that was never set, an empty one for a
 * value that was refused, and several tests depend on that difference. The last test runs the
 * whole path: HTTP answer from the sandbox, keys applied, archive written, server closed, archive
 * read.
 */
#include "tests/session/http/QZNetworkingTestFixture.h"

#include "common/CommonTools.h"
#include "sandbox/SandboxAppRoutes.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/config/QZTimestamper.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Builds one expected entry in the shape parseIPList returns. The port is text, because the parser
// cuts it out of a string and can even leave a bar in it. The name goes through UTF-8 so that
// Chinese names compare correctly.
QVariantMap qzClientConfigTestServer(const char *ip, const char *port, const char *name)
{
    return QVariantMap{{QStringLiteral("IP"), QLatin1String(ip)},
                       {QStringLiteral("Port"), QLatin1String(port)},
                       {QStringLiteral("Name"), QString::fromUtf8(name)}};
}

// Entries are separated by semicolons. The address ends at the colon, the port is the next four
// characters whatever they are, and the name is what follows the bar. An entry without a colon or
// a bar is dropped and the others stay. Text without a usable entry gives an empty list, whereas
// empty text or a value that is not text gives nullopt.
TEST(QZClientConfigTest, ParseIPListTakesAddressFourCharacterPortAndName)
{
    using List = QZClientConfig::ServerList;
    struct Case
    {
        const char *name;
        QVariant value;
        std::optional<List> expected;
    };
    // In h:18081|a the four characters after the colon are 1808, and the name is still a because
    // it is taken from the bar, not from the end of the port. In h:808|name the cut reaches into
    // the separator and gives 808|. In h:1|n only three characters remain, so the port is 1|n.
    const Case cases[] = {
        {"two servers in order", QStringLiteral("10.0.0.1:8080|主站;10.0.0.2:9090|备用"),
         List{qzClientConfigTestServer("10.0.0.1", "8080", "主站"),
              qzClientConfigTestServer("10.0.0.2", "9090", "备用")}},
        {"five-digit port keeps four", QStringLiteral("h:18081|a"),
         List{qzClientConfigTestServer("h", "1808", "a")}},
        {"three-digit port takes the bar", QStringLiteral("h:808|name"),
         List{qzClientConfigTestServer("h", "808|", "name")}},
        {"short tail keeps what there is", QStringLiteral("h:1|n"),
         List{qzClientConfigTestServer("h", "1|n", "n")}},
        {"no bar is skipped", QStringLiteral("h:8080;g:8081|ok"),
         List{qzClientConfigTestServer("g", "8081", "ok")}},
        {"no colon is skipped", QStringLiteral("h8080|x"), List{}},
        {"empty text", QStringLiteral(""), std::nullopt},
        {"not a text", 8080, std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZClientConfig::parseIPList(c.value), c.expected) << c.name;
}

TEST(QZClientConfigTest, ConfigurationKeysApplyByTheirRules)
{
    QZClientConfig config;
    // The commons dictionary is unpacked onto the same object as the top-level keys. Numbers may
    // come as text: "2" becomes the switch value 2 and "1" becomes true, while the refresh
    // interval and the version remain text. The unknown keys noSuchField and nope are passed over
    // without stopping the rest.
    config.setValuesForKeysWithDictionary(QVariantMap{
        {"commons", QVariantMap{{"customerServicePhone", "400-1"},
                                {"urls", QVariantMap{{"about", "http://a/about"}, {"nope", "x"}}},
                                {"orderPhone", "400-2"}}},
        {"pcAshareHqSwitch", "2"},
        {"pcStockPickerSwitch", 1},
        {"refreshRate", 5},
        {"shouldForceToUpdate", "1"},
        {"holdingsRefreshInterval", "5"},
        {"stockDefinitionVersion", "17"},
        {"qzSocketInterfaceAddress", "1.2.3.4:8081|pt"},
        {"hqSocketInterfaceAddress", ""},
        {"urls", QVariantMap{{"help", "http://a/help"}}},
        {"noSuchField", "ignored"},
        {"ptServerIPList", "not settable by key"},
    });
    EXPECT_EQ(config.customerServicePhone(), QStringLiteral("400-1"));
    EXPECT_EQ(config.orderPhone(), QStringLiteral("400-2"));
    // The about address came from the urls inside commons and help from the top-level urls, so
    // applying one urls dictionary must not clear what another has set.
    EXPECT_EQ(config.urls().about, QStringLiteral("http://a/about"));
    EXPECT_EQ(config.urls().help, QStringLiteral("http://a/help"));
    EXPECT_EQ(config.pcAshareHqSwitch(), 2);
    EXPECT_EQ(config.pcStockPickerSwitch(), 1);
    EXPECT_EQ(config.refreshRate(), 5);
    EXPECT_TRUE(config.shouldForceToUpdate());
    EXPECT_EQ(config.holdingsRefreshInterval(), QStringLiteral("5"));
    EXPECT_EQ(config.stockDefinitionVersion(), QStringLiteral("17"));
    // This optional is filled from qzSocketInterfaceAddress, not from the key that bears its own
    // name. The assertion must precede the dereference in the next statement.
    ASSERT_TRUE(config.ptServerIPList());
    EXPECT_EQ(*config.ptServerIPList(),
              QZClientConfig::ServerList{qzClientConfigTestServer("1.2.3.4", "8081", "pt")});
    // An empty address text leaves the optional unset, which differs from a list without entries.
    EXPECT_FALSE(config.hqServerIPList());
}

// Anything other than non-empty text is stored as an empty string. The number 4008888 is therefore
// not turned into digits.
TEST(QZClientConfigTest, CustomerServicePhoneKeepsOnlyNonEmptyText)
{
    struct Case
    {
        const char *name;
        QVariant value;
        QString stored;
    };
    const Case cases[] = {
        {"text", QStringLiteral("400-888"), QStringLiteral("400-888")},
        {"number", 4008888, QStringLiteral("")},
        {"empty", QStringLiteral(""), QStringLiteral("")},
        {"dictionary", QVariantMap{{"a", 1}}, QStringLiteral("")},
    };
    for (const Case &c : cases) {
        QZClientConfig config;
        config.setValue(c.value, QStringLiteral("customerServicePhone"));
        EXPECT_EQ(config.customerServicePhone(), c.stored) << c.name;
        // QString compares null and empty as equal, so the check above cannot tell them apart.
        // This one requires a refused value to leave a non-null string, while a phone that was
        // never set is null.
        EXPECT_FALSE(config.customerServicePhone().isNull()) << c.name;
    }
}

TEST(QZClientConfigTest, FreshObjectIsEmptyAndTradingDayFollowsTheMarket)
{
    QZClientConfig config;
    EXPECT_TRUE(config.customerServicePhone().isNull());
    EXPECT_TRUE(config.urls().about.isNull());
    EXPECT_FALSE(config.ptServerIPList());
    EXPECT_FALSE(config.loadSuccess());
    EXPECT_TRUE(config.marketBoardDic().isEmpty());
    // The timestamper exists from construction on, before any configuration has been loaded.
    ASSERT_NE(config.timestamper(), nullptr);

    config.setIsHKTradingDay(true);
    config.setIsUSTradingDay(false);
    config.setIsHSTradingDay(true);
    // Only the US flag is off here, so the single false at market 2 ties that number to it. The
    // numbers 3 and -1 have no flag of their own and must still get an answer.
    const std::pair<qint64, bool> cases[] = {
        {0, true}, {1, true}, {2, false}, {3, true}, {-1, true}};
    for (const auto &[market, expected] : cases)
        EXPECT_EQ(config.isTradingDayForMarket(market), expected) << market;
    // With HK still on, turning HS off changes the answer for market 1, which shows that 1 reads
    // the HS flag.
    config.setIsHSTradingDay(false);
    EXPECT_FALSE(config.isTradingDayForMarket(1));
}

// The six are refresh rate, service phone, app id, forced update, and the address and version of
// the stock definition. A field added to the class does not come back after a restart unless it is
// also archived.
TEST(QZClientConfigTest, ArchiveKeepsOnlyItsSixKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QZAppConfig.data"));
    {
        // The writing object lives in its own block and is gone before the file is read, so the
        // restored values can come only from the archive.
        QZClientConfig config;
        config.setRefreshRate(7);
        config.setCustomerServicePhone(QStringLiteral("400-7"));
        config.setAppId(QStringLiteral("app-9"));
        config.setShouldForceToUpdate(true);
        config.setStockDefinitionNewUrl(QStringLiteral("http://h/table.json"));
        config.setStockDefinitionVersion(QStringLiteral("12"));
        config.setOrderPhone(QStringLiteral("not archived"));
        config.urls().about = QStringLiteral("http://h/about");
        config.setLoadSuccess(true);
        ASSERT_TRUE(config.saveDataBase(path));
    }
    const std::unique_ptr<QZClientConfig> restored = QZClientConfig::configWithArchiveFile(path);
    EXPECT_EQ(restored->refreshRate(), 7);
    EXPECT_EQ(restored->customerServicePhone(), QStringLiteral("400-7"));
    EXPECT_EQ(restored->appId(), QStringLiteral("app-9"));
    EXPECT_TRUE(restored->shouldForceToUpdate());
    EXPECT_EQ(restored->stockDefinitionNewUrl(), QStringLiteral("http://h/table.json"));
    EXPECT_EQ(restored->stockDefinitionVersion(), QStringLiteral("12"));
    // The order phone, the urls and the success flag were all set before saving. They must come
    // back as in a fresh object.
    EXPECT_TRUE(restored->orderPhone().isNull());
    EXPECT_TRUE(restored->urls().about.isNull());
    EXPECT_FALSE(restored->loadSuccess());

    // Unset texts stay unset through the archive.
    QZClientConfig empty;
    // Saving to the same path replaces the earlier archive: the refresh rate below reads 0, not
    // the 7 written before.
    ASSERT_TRUE(empty.saveDataBase(path));
    const std::unique_ptr<QZClientConfig> blank = QZClientConfig::configWithArchiveFile(path);
    EXPECT_TRUE(blank->appId().isNull());
    EXPECT_TRUE(blank->stockDefinitionVersion().isNull());
    EXPECT_EQ(blank->refreshRate(), 0);
}

TEST(QZClientConfigTest, MissingOrUnreadableArchiveGivesAFreshObject)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QZAppConfig.data"));
    // The result is dereferenced without a check, since a missing file must still give an object
    // and not a null pointer.
    EXPECT_TRUE(QZClientConfig::configWithArchiveFile(path)->stockDefinitionVersion().isNull());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file now exists and opens, so this covers the other failure, content that cannot be
    // decoded.
    file.write("not an archive at all");
    file.close();
    const std::unique_ptr<QZClientConfig> config = QZClientConfig::configWithArchiveFile(path);
    EXPECT_TRUE(config->stockDefinitionVersion().isNull());
    EXPECT_EQ(config->refreshRate(), 0);
    ASSERT_NE(config->timestamper(), nullptr);
}

TEST(QZClientConfigTest, ArchiveLivesInTheApplicationDataFolder)
{
    EXPECT_EQ(
        QZClientConfig::getDBPath(),
        QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("QZAppConfig.data")));
    // Two calls must return the same pointer, because the configuration is shared across the
    // process.
    EXPECT_EQ(QZClientConfig::shareClientConfig(), QZClientConfig::shareClientConfig());
}

using QZClientConfigSandboxTest = QZNetworkingSandboxTest;

TEST_F(QZClientConfigSandboxTest, ConfigurationFromTheSandboxIsAppliedArchivedAndRestoredOffline)
{
    // Supplies the socket addresses the sandbox puts into its answer. The three ports have five
    // digits on purpose of the checks below, where the four-character rule shortens them.
    server.appRoutes().setServerListProvider([] {
        const auto section = [](int port) {
            return QJsonObject{
                {"bgp",
                 QJsonArray{QJsonObject{{"ip", "127.0.0.1"}, {"port", port}, {"text", "沙盒"}}}}};
        };
        return QJsonObject{
            {"platform", section(18081)}, {"hq", section(18082)}, {"pcHqPush", section(18083)}};
    });
    server.appRoutes().setConfigValue(QStringLiteral("stockDefinitionVersion"),
                                      QStringLiteral("23"));
    const QString base = server.baseUrl();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QZAppConfig.data"));
    {
        QZClientConfig config;
        bool done = false;
        // Both callbacks hold config and done by reference, so the wait for done has to happen
        // inside this block, while the two are alive.
        QZNetworking::sharedRequest()->getDataWithHost(
            QZRequestManager::memberAPIHost(), QLatin1String(SandboxAppRoutes::kConfigPath),
            QStringLiteral("\"configType\":\"6\""),
            [&](const QVariant &answer) {
                // The configuration is applied and archived only if respCode inside ro equals the
                // success key; an answer that merely arrived is not enough.
                const QVariantMap map = answer.toMap();
                if (map.value("ro").toMap().value("respCode").toString() ==
                    QZRequestManager::netWorkOKKey()) {
                    config.setValuesForKeysWithDictionary(map.value("config").toMap());
                    config.setLoadSuccess(true);
                    config.saveDataBase(path);
                }
                // Set on success and failure alike, so a failed request ends the wait at once and
                // is then reported by the loadSuccess assertion.
                done = true;
            },
            [&](const QZNetworkingError &) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
        ASSERT_TRUE(config.loadSuccess());
        EXPECT_EQ(config.stockDefinitionVersion(), QStringLiteral("23"));
        EXPECT_EQ(config.stockDefinitionNewUrl(),
                  base + QLatin1String(SandboxAppRoutes::kCodeTablePath));
        EXPECT_EQ(config.customerServicePhone(), QStringLiteral("400-000-0000"));
        EXPECT_EQ(config.urls().about, base + QStringLiteral("/h5/about"));
        EXPECT_EQ(config.urls().accountTerminology,
                  base + QStringLiteral("/h5/accountTerminology"));
        EXPECT_EQ(config.pcAshareHqSwitch(), 1);
        EXPECT_EQ(config.refreshRate(), 3);
        ASSERT_TRUE(config.ptServerIPList() && config.hqServerIPList());
        // Port 18081 was sent, and the parser keeps 1808. The quote port 18082 is cut to the same
        // four characters.
        EXPECT_EQ(*config.ptServerIPList(), QZClientConfig::ServerList{qzClientConfigTestServer(
                                                "127.0.0.1", "1808", "沙盒")});
        EXPECT_EQ(config.hqServerIPList()->value(0).value("Port").toString(),
                  QStringLiteral("1808"));
    }

    // A restart without network: only the archive speaks.
    server.close();
    // With the server closed, fields outside the archive, such as the urls and the server lists,
    // have no source and must be unset again.
    const std::unique_ptr<QZClientConfig> restarted = QZClientConfig::configWithArchiveFile(path);
    EXPECT_EQ(restarted->stockDefinitionVersion(), QStringLiteral("23"));
    EXPECT_EQ(restarted->stockDefinitionNewUrl(),
              base + QLatin1String(SandboxAppRoutes::kCodeTablePath));
    EXPECT_EQ(restarted->customerServicePhone(), QStringLiteral("400-000-0000"));
    EXPECT_EQ(restarted->refreshRate(), 3);
    EXPECT_FALSE(restarted->shouldForceToUpdate());
    EXPECT_TRUE(restarted->appId().isNull());
    EXPECT_TRUE(restarted->urls().about.isNull());
    EXPECT_FALSE(restarted->ptServerIPList());
    EXPECT_FALSE(restarted->loadSuccess());
}

} // namespace
