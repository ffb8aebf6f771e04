#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class InfoMineQueryListResponse;
class SandboxBroker;
class SandboxMarket;
struct SandboxSecurity;

// Info mines of the platform server (request 153): for every security that
// is not an index, its bulletins, financial reports and dividends, answered
// for the asked span. The bulletins are its announcements as its
// announcement list has them (SandboxStockNews), on the day they came out
// on, a results day's seven on one day. The reports and dividends are seeded
// on days of its bar history: near the newest bar one day carries a report
// and a dividend; further back lie a dividend with a long message, the
// ex-dividend day of the history and a report every quarter.
//
// A results day's announcements open small HTML pages on the HTTP side
// ("/info/bulletin?code=..&id=.."): the first one's page links to the
// quote-report web host over https, the second's holds a link of another
// scheme, and both link to a page with the host only in its query.
class SandboxInfoMines : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kInfoMinesRequest = 153;
    static constexpr qint32 kInfoMinesResponse = 0;
    static constexpr const char *kBulletinPath = "/info/bulletin";
    // The host the pages link to; the client's default setting names it.
    static constexpr const char *kQuoteReportHost = "127.0.0.1";
    static constexpr int kReportAndDividendAgo = 11;

    static SandboxInfoMines *install(SandboxBroker *broker);

    // Everything of the security, each list oldest first; nothing for an
    // index. The pages are addresses on the HTTP server at baseUrl. The
    // dividend is the one of the market's history when given.
    static std::optional<InfoMineQueryListResponse> all(const SandboxSecurity &security,
                                                        qint64 msecsSinceEpoch,
                                                        const QString &baseUrl,
                                                        const SandboxMarket *market = nullptr);
    // The items dated from start to end (both "yyyyMMdd", both included).
    static InfoMineQueryListResponse within(const InfoMineQueryListResponse &all, const QString &start,
                                            const QString &end);
    // The HTML of one bulletin's page.
    static QByteArray page(const QString &code, int id);

private:
    explicit SandboxInfoMines(SandboxBroker *broker);
    void installHandlers();
    void installHttpRoutes();
    QString baseUrl() const;

    QPointer<SandboxBroker> m_broker;
};
