#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <array>

namespace qz {

// What the warrant screener's form holds, without its widgets. Rows are in
// the form's order: last price, street ratio, volume (the fields the form
// names turnover), turnover (named volume), in/out, leverage ratio,
// effective leverage, strike, call price, distance to call price, implied
// volatility, conversion ratio, premium.
struct QZWarrantFormState
{
    enum Row {
        LastPrice, StreetGoodRatio, Volume, Turnover, PriceInOut, LeverageRatio, Leverage, StrikePrice,
        RecoveryPrice, RecoveryPriceRate, ImpliedVolatility, ExchangeRate, Premium, RowCount
    };

    bool call = true;
    bool put = true;
    bool bull = true;
    bool bear = true;
    QString underlying = QStringLiteral("HSI.HK");
    // "全部", or issuer short names joined by ",".
    QString issuerText = QStringLiteral("全部");
    qint64 expireIndex = 0;
    qint64 listingDateIndex = 0;
    std::array<QString, RowCount> from;
    std::array<QString, RowCount> to;
};

// The filter query's parameters and the type-ratio answer, as plain values.
class QZWarrantFilter
{
public:
    static constexpr const char *kFilterPath = "/widget/stock/screen/hkwarrant/filter";
    static constexpr const char *kTypeRatePath = "/widget/stock/screen/hkwarrant/typeRate";

    // The row's bounds are sent empty while the toggles switch it off.
    static bool rowDisabled(const QZWarrantFormState &state, int row);
    // The 31 members of one filter query.
    static QVariantMap parameters(const QZWarrantFormState &state, const QVariantList &issuerRecords);
    // A volume or turnover bound typed in units of 10,000: "" when empty or
    // not text, else the number (its leading numeric part, 0 without one)
    // times 10,000 with six decimals.
    static QString amount(const QVariant &typed);
    // "全部" -> ["ALL"]; names -> the codes of their first matching records,
    // in the field's order; empty -> [].
    static QVariantList issuerCodes(const QString &issuerText, const QVariantList &issuerRecords);
    // The two (warrant type) codes of the toggles, in the order call, put, bull, bear.
    static QVariantList typeList(const QZWarrantFormState &state);

    // One bar's shares: both "" when the rate is missing.
    struct Shares
    {
        QString up;
        QString down;
        bool operator==(const Shares &) const = default;
    };
    struct TypeRates
    {
        Shares callPut;
        Shares bullBear;
    };
    // False when the answer carries no object "model" with a key: the bars
    // then keep what they show.
    static bool typeRates(const QVariant &answer, TypeRates *out);
    static Shares shares(const QVariant &rate);

    // The filter parameters of a saved plan's conditions (its JSON text):
    // every type, and only the members the plan holds.
    static QVariantMap planParameters(const QString &pickIndexInfo);
    // The plan's key of a range row ("ZXJ" ... "YJ").
    static QLatin1String planRangeKey(int row);

    // The filter answer's "model" when "isSuccess" is true (handed on as it
    // stands, array or not); false otherwise.
    static bool filterModel(const QVariant &answer, QVariant *model);
};

// Tells the latest of a channel's queries from older ones still out: each
// send takes a ticket, and an answer counts only with the newest ticket.
class QZLatestTicket
{
public:
    quint64 take() { return ++m_latest; }
    bool isLatest(quint64 ticket) const { return ticket == m_latest && ticket != 0; }
    // Drops every answer still out.
    void invalidate() { ++m_latest; }

private:
    quint64 m_latest = 0;
};

} // namespace qz
