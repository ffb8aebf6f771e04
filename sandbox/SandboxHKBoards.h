#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

class HqDetailBySecurityCodesResponse;
class HqDetailBySecurityCodesVO;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMarket;
class SimpleBysecurityCodesVO;
struct SandboxSecurity;

// The Hong Kong board lists of the quote server: all stocks (10024 with
// listType "1"), Main Board (49), GEM (50), ETF (43) and HK Connect (10032),
// each sorted by any field of the record in the order sent and paged by
// offset and limit; the quotes of the codes named in a request 66; and on
// the platform server the alert signs of a member's stocks (107); and the
// members of the two Hang Seng headline indexes (10008).
class SandboxHKBoards : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAllListRequest = 10024;
    static constexpr int kMainBoardRequest = 49;
    static constexpr int kGemRequest = 50;
    static constexpr int kEtfRequest = 43;
    static constexpr int kConnectRequest = 10032;
    static constexpr int kDetailRequest = 66;
    static constexpr int kRemindSignRequest = 107;
    static constexpr int kIndexConstituentsRequest = 10008;
    static constexpr int kDetailResponse = 34;
    static constexpr int kRemindSignResponse = 95;

    enum class Board { All, Main, Gem, Etf, Connect };

    static SandboxHKBoards *install(SandboxBroker *broker);
    static SandboxHKBoards *of(const SandboxBroker *broker);

    // The board's securities in universe order.
    static QList<const SandboxSecurity *> members(const SandboxMarket &market, Board board);
    // A record as the server writes it: display texts with the market's
    // decimals, volumes and turnover in 万 and 亿, market values in 亿 and 万亿.
    static HqDetailBySecurityCodesVO record(const SandboxMarket &market, const SandboxSecurity &security);
    // One page of the board sorted by key ("DESC" largest first; anything
    // else ascending; ties by code). Number fields are read with their units,
    // "listingDate" as a date, the text fields by text.
    static HqDetailBySecurityCodesResponse page(const SandboxMarket &market, Board board,
                                                const QString &key, const QString &order,
                                                qint64 offset, qint64 limit);
    // The same for any list of securities (an index's or a block's).
    static HqDetailBySecurityCodesResponse sortedPage(const SandboxMarket &market,
                                                      const QList<const SandboxSecurity *> &securities,
                                                      const QString &key, const QString &order,
                                                      qint64 offset, qint64 limit);
    // The records of the securities a JSON array text of {"securityCode",
    // "dataType"} objects names, in its order; unknown codes are left out.
    // False when the text is no such array.
    static bool details(const SandboxMarket &market, const QString &codesJson,
                        HqDetailBySecurityCodesResponse *answer);
    // The screener's company ratios of a Hong Kong or US stock, drawn once
    // per code (percentages but the PEG and beta); nullopt for any other.
    struct CompanyRatios
    {
        double peg = 0;
        double currentRatio = 0;
        double quickRatio = 0;
        double assetsLiabilityRatio = 0;
        double mainGrossProfitRatio = 0;
        double saleNetProfitRatio = 0;
        double revenueGrowthRatio = 0;
        double netProfitGrowthRatio = 0;
        double roe = 0;
        double roa = 0;
        double beta = 0;
        double dividendRatio = 0; // for a record without one of its own
    };
    static std::optional<CompanyRatios> companyRatios(const SandboxSecurity &security);
    // A short row of the hot lists from a record: code, name, type, last and
    // previous close, change and change rate, turnover.
    static void fillSimpleRow(const HqDetailBySecurityCodesVO &record,
                              SimpleBysecurityCodesVO *row);
    // A number to `digits` places as the records write it; one that rounds
    // to zero has no sign ("0.00").
    static QString fixedText(double value, int digits);
    // Volumes and turnover as the server writes them ("1.25万", "3.40亿"),
    // and market values ("2.10万亿").
    static QString volumeText(double value);
    static QString capitalText(double value);
    // An index's or block's valuation texts: a block's drawn ratios and its
    // members' market value, an index's "--".
    struct Valuation
    {
        QString pe = QStringLiteral("--");
        QString pb = QStringLiteral("--");
        QString marketCap = QStringLiteral("--");
    };
    static Valuation valuation(const SandboxMarket &market, const SandboxSecurity &index);
    // The number a sort reads from a record text.
    static double sortNumber(const QString &text);
    // Whether a row ranks before another by a number ("DESC" largest first),
    // ties by code the same way: a list read from both ends (the risers and
    // the fallers) never shows a row twice.
    template <typename Code>
    static bool ranksBefore(double a, const Code &codeA, double b, const Code &codeB,
                            bool descending)
    {
        if (a != b)
            return descending ? a > b : a < b;
        return descending ? codeA > codeB : codeA < codeB;
    }
    // The first row and the end of a page of at most `limit` rows from
    // `offset` in a list of `count`; an empty range past the end.
    static std::pair<qint64, qint64> pageBounds(qint64 count, qint64 offset, qint64 limit)
    {
        const qint64 from = std::max<qint64>(0, offset);
        return {from, std::max(from, std::min(count, from + std::max<qint64>(0, limit)))};
    }

    // The members of "HSI.HK" or "HSCEI.HK" sorted by key in the order sent,
    // all in one answer; nothing for another index.
    static std::optional<HqDetailBySecurityCodesResponse> indexConstituents(const SandboxMarket &market,
                                                                            const QString &indexCode,
                                                                            const QString &key, const QString &order);

private:
    // withOrderFigures false: without the order and volume ratios, for a sort
    // by another key.
    static HqDetailBySecurityCodesVO record(const SandboxMarket &market,
                                            const SandboxSecurity &security, bool withOrderFigures);
    explicit SandboxHKBoards(SandboxBroker *broker);
    void installHandlers();
    void answerBoard(Board board, const PBRequest &request, PBResponse *response) const;
    void answerDetail(const PBRequest &request, PBResponse *response) const;
    void answerRemindSigns(const PBRequest &request, PBResponse *response) const;
    void answerIndexConstituents(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxBroker> m_broker;
};
