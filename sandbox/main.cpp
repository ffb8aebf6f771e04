#include "platform/QZUnixSignalQuit.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpFault.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOptions.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeLogin.h"
#include "sandbox/SandboxWebRoutes.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("lanzhou-sandbox");
    QZUnixSignalQuit::install();

    QString error;
    const SandboxOptions options = SandboxOptions::parse(app.arguments(), &error);
    QTextStream out(stdout);
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n' << SandboxOptions::usage() << '\n';
        return 2;
    }
    SandboxBroker broker;
    // The wall clock is made before the store: only the trading-session
    // clock keeps its reading there and goes on from it.
    if (options.wallClockMarket)
        SandboxMarketClock::of(&broker)->setMode(SandboxMarketClock::Mode::WallClock);
    // The members' state is kept before the broker starts, so every service
    // starts from it.
    const QString dataDir =
        options.dataDir.isEmpty() ? SandboxStore::defaultDir() : options.dataDir;
    const SandboxStore *store = SandboxStore::open(&broker, dataDir, options.fresh, &error);
    if (!store) {
        QTextStream(stderr) << "lanzhou-sandbox: " << error << '\n';
        return 1;
    }
    out << "lanzhou-sandbox keeps its members' state in " << store->filePath()
        << (options.fresh ? " (started afresh)" : "") << Qt::endl;
    SandboxBroker::Ports ports;
    ports.platform = options.platformPort;
    ports.quote = options.quotePort;
    ports.push = options.pushPort;
    ports.http = options.httpPort;
    broker.setPushInterval(options.pushIntervalMs);
    if (!broker.start(options.host, ports, &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    if (SandboxHttpServer *http = broker.httpServer()) {
        const QString configPath = QLatin1String(SandboxAppRoutes::kConfigPath);
        http->appRoutes().setPatch(options.updateOffer.patch());
        http->setAnswerDelay(configPath, options.configDelayMs);
        if (options.configRefused)
            http->setFault(configPath, SandboxHttpFault::answerCode(QStringLiteral("9999"),
                                                                    QStringLiteral("配置暂不可用")));
    }
    if (SandboxTradeAccounts *accounts = SandboxTradeAccounts::of(&broker))
        accounts->setFeeRates(options.fees);
    if (options.webJumpFault)
        SandboxWebRoutes::setHandOffFault(broker.httpServer(), true);
    const SandboxMarketClock *clock = SandboxMarketClock::of(&broker);
    out << "lanzhou-sandbox listening on " << options.host.toString()
        << " http " << broker.httpPort() << " platform " << broker.platformPort() << " quote "
        << broker.quotePort() << " push " << broker.pushPort() << Qt::endl;
    out << "lanzhou-sandbox market clock "
        << clock->now(SandboxMarketClock::Market::HongKong).toString(Qt::ISODate)
        << (options.wallClockMarket ? " (wall clock)" : " (trading hours)") << Qt::endl;
    // The demo members' well-known sessions; their ids are never printed.
    out << "lanzhou-sandbox demo member sessions: "
        << SandboxMembers::of(&broker)->openWellKnownSessions() << Qt::endl;
    // Demo passwords only, printed so a person can sign in.
    for (const SandboxMember &member : SandboxMembers::of(&broker)->members()) {
        out << "lanzhou-sandbox demo account " << member.qzNo << " phone " << member.countryCode
            << ' ' << member.mobile;
        if (!member.email.isEmpty())
            out << " e-mail " << member.email;
        out << " password " << member.password;
        if (const SandboxTradeLogin *trade = SandboxTradeLogin::of(&broker)) {
            const QString tradePassword = trade->account(member.qzNo).password;
            out << " trade password "
                << (tradePassword.isEmpty() ? QStringLiteral("(changed by the member)")
                                            : tradePassword);
        }
        out
            << (member.acceptsAnyDevice ? " (any computer)" : " (SMS code on a new computer)")
            << Qt::endl;
    }
    const int rc = app.exec();
    out << "lanzhou-sandbox stopped" << Qt::endl;
    return rc;
}
