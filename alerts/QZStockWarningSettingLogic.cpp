/*
 * Holds the alert form's rows, checks what is typed and sends the ticked rows to the server.
 * textChanged() tests a text against the last setQuote() and fills remindValue only when it
 * passes; save() relies on that field and does not compare with the quote again. A save sends one
 * or two requests, counted in m_pending, and finishOne() merges their results into a single saved
 * or saveFailed. For a new code selectStock() has to come before setQuote(), since it clears the
 * prices.
 */
#include "alerts/QZStockWarningSettingLogic.h"

#include "common/CommonTools.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QRegularExpression>

#include <cmath>

namespace qz {

namespace {

// The announcement alert has no row tag, so the kinds in remindTypeForTag skip 5 and save() sends
// it separately.
constexpr int kAnnouncementType = 5;
constexpr int kPlainFreq = 1;
constexpr int kAnnouncementFreq = 3;

QString invalidNumberText()
{
    return QStringLiteral("请输入大于0的整数或小数");
}

} // namespace

StockWarningSettingLogic::StockWarningSettingLogic(QObject *parent) : QObject(parent) {}

// Accepts "12", "12.5" and "007"; refuses "", ".5", "5.", "-1" and "1e3". Zero passes here, and
// percentRefusal turns it down for the percentage rows.
bool StockWarningSettingLogic::checkInputString(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+([.]{0,1}[0-9]+){0,1}$"));
    return !text.isEmpty() && number.match(text).hasMatch();
}

// Tag and kind drift apart after the fourth row: tag 3 is kind 4, but tag 4 is kind 6. A tag out
// of range gives 0, which is no row's kind.
int StockWarningSettingLogic::remindTypeForTag(int tag)
{
    static constexpr int kinds[kRowCount] = {1, 2, 3, 4, 6, 7, 8};
    return tag >= 0 && tag < kRowCount ? kinds[tag] : 0;
}

QString StockWarningSettingLogic::percentRefusal(int remindType, float value)
{
    if (value <= 0)
        return QStringLiteral("输入值需要大于0");
    // A fall of 99.9 passes and 100 does not, while a rise of 150 is accepted.
    if ((remindType == 4 || remindType == 7) && value >= 100)
        return QStringLiteral("输入值需要小于100");
    return QString();
}

QString StockWarningSettingLogic::priceUnitFor(const QString &dataType)
{
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    // Tested before the market, so an index of market 0 is measured in points and not in that
    // market's currency.
    if (stockType == 1 || stockType == 8)
        return QStringLiteral("点");
    if (market == 0)
        return QStringLiteral("港币");
    if (market == 2)
        return QStringLiteral("美元");
    return QStringLiteral("人民币");
}

void StockWarningSettingLogic::selectStock(const QString &code, const QString &dataType)
{
    // Choosing the same code again keeps the ticks, the typed texts and the quote.
    if (code != m_code) {
        m_price = 0;
        m_yClose = 0;
        resetAll();
    }
    m_code = code;
    m_dataType = dataType;
    m_priceUnit = priceUnitFor(dataType);
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    if (stockType == 0 || stockType == 4)
        m_turnOverVisible = true;
    else if (stockType != 5 && stockType != -1)
        m_turnOverVisible = false;
}

void StockWarningSettingLogic::setQuote(double price, double yClose)
{
    m_price = price;
    m_yClose = yClose;
}

// Clears the row whichever way the box goes, so a freshly ticked row has no valid value until
// textChanged() accepts one.
void StockWarningSettingLogic::toggle(int tag, bool on)
{
    if (tag < 0 || tag >= kRowCount)
        return;
    Row &r = m_rows[std::size_t(tag)];
    r.checked = on;
    r.text.clear();
    r.description.clear();
    r.descriptionIsError = false;
    r.remindValue.clear();
}

// The text is kept even when refused, but remindValue is emptied, so a value accepted earlier
// cannot be saved under a text that no longer passes. The row's tick is not looked at here; save()
// skips unticked rows.
void StockWarningSettingLogic::textChanged(int tag, const QString &text)
{
    if (tag < 0 || tag >= kRowCount)
        return;
    Row &r = m_rows[std::size_t(tag)];
    r.text = text;
    const auto refuse = [&r](const QString &why) {
        r.description = why;
        r.descriptionIsError = true;
        r.remindValue.clear();
    };
    const auto accept = [&r, &text](const QString &description) {
        r.description = description;
        r.descriptionIsError = false;
        r.remindValue = text;
    };
    if (!checkInputString(text)) {
        refuse(invalidNumberText());
        return;
    }
    // Single precision, as the value is typed and compared.
    const float v = text.toFloat();
    // Narrowed like the typed value, so that a typed 10.1 equals a price of 10.1 and is refused as
    // not above it. The float 10.1 compared with the double would count as greater.
    const float p = float(m_price);
    const float c = float(m_yClose);
    // Without a previous close no percentage can be given; the price test
    // still holds.
    const bool haveClose = c != 0.0f;
    switch (tag) {
    case kPriceUp:
        if (v <= p)
            return refuse(QStringLiteral("输入值需要大于现价"));
        // The test uses the current price, the percentage the previous close: with a price of 10.5
        // and a close of 10, typing 11 is accepted and shows 10.00%.
        return accept(haveClose ? QStringLiteral("涨幅为%1%").arg(QString::asprintf("%.2lf", double((v - c) / c * 100)))
                                : QString());
    case kPriceDown:
        if (v >= p)
            return refuse(QStringLiteral("输入值需要小于现价"));
        // The wording already says it is a fall, so the sign is dropped: 9 against a close of 10
        // shows 10.00%.
        return accept(haveClose ? QStringLiteral("跌幅为%1%").arg(QString::asprintf("%.2f", std::fabs(double((v - c) / c * 100))))
                                : QString());
    case kDayRise:
    case kDayFall:
        if (const QString why = percentRefusal(remindTypeForTag(tag), v); !why.isEmpty())
            return refuse(why);
        if (!haveClose)
            return accept(QString());
        // Shows the price at which the alert would ring: with a close of 20, a rise of 5 gives
        // 21.000 and a fall of 5 gives 19.000, followed by the unit.
        return accept((tag == kDayRise ? QStringLiteral("股价大于%1%2") : QStringLiteral("股价小于%1%2"))
                          .arg(QString::asprintf("%.3lf", double(c) * (1 + (tag == kDayRise ? 1 : -1) * double(v) / 100)),
                               m_priceUnit));
    default:
        // The five-minute and turnover rows are not measured from the previous close, so they get
        // the percentage test and no description.
        if (const QString why = percentRefusal(remindTypeForTag(tag), v); !why.isEmpty())
            return refuse(why);
        return accept(QString());
    }
}

void StockWarningSettingLogic::resetAll()
{
    // The stock, its unit and the quote stay, so the form can be filled in again for the same
    // stock.
    for (int tag = 0; tag < kRowCount; ++tag)
        toggle(tag, false);
    m_newsChecked = false;
}

// All or nothing: one ticked row without a value empties the whole list. An empty list can also
// mean that no row is ticked; save() rules out the invalid case before calling, so there it means
// only the announcement is wanted.
QList<StockRemindParam> StockWarningSettingLogic::handleRequestParam() const
{
    QList<StockRemindParam> list;
    for (int tag = 0; tag < kRowCount; ++tag) {
        const Row &r = m_rows[std::size_t(tag)];
        if (!r.checked)
            continue;
        if (r.remindValue.isEmpty())
            return {};
        StockRemindParam p;
        p.set_remindtype(remindTypeForTag(tag));
        p.set_remindvalue(r.remindValue.toStdString());
        p.set_status(1);
        list.append(p);
    }
    return list;
}

StockWarningSettingLogic::SaveOutcome StockWarningSettingLogic::save()
{
    bool invalid = false;
    bool anyRow = false;
    // Runs through all rows instead of stopping at the first bad one, so every invalid row is
    // marked in one go.
    for (Row &r : m_rows) {
        if (!r.checked)
            continue;
        anyRow = true;
        if (r.remindValue.isEmpty()) {
            invalid = true;
            // Say why nothing went: the row's own check, or the number test
            // for an empty field.
            if (!r.descriptionIsError) {
                r.description = invalidNumberText();
                r.descriptionIsError = true;
            }
        }
    }
    if (invalid)
        return SaveOutcome::InvalidRow;
    if (!anyRow && !m_newsChecked)
        return SaveOutcome::NothingTicked;
    m_pending = 0;
    m_failed = false;
    m_failure.clear();
    const QList<StockRemindParam> reminds = handleRequestParam();
    if (!reminds.isEmpty())
        sendSet(reminds, kPlainFreq);
    // The frequency belongs to the whole request and not to a single record, so the announcement
    // needs a request of its own. With rows ticked as well, two answers are awaited.
    if (m_newsChecked) {
        StockRemindParam news;
        news.set_remindtype(kAnnouncementType);
        news.set_status(1);
        sendSet({news}, kAnnouncementFreq);
    }
    return SaveOutcome::Sent;
}

void StockWarningSettingLogic::sendSet(const QList<StockRemindParam> &reminds, int remindFreq)
{
    StockRemindSetRequest message;
    for (const StockRemindParam &p : reminds)
        *message.add_reminds() = p;
    message.set_stockcode(m_code.toStdString());
    message.set_exchangetype(m_dataType.toStdString());
    message.set_remindfreq(remindFreq);
    // Counted before sending, so that a failure reported from within the send call still finds a
    // positive count in finishOne().
    ++m_pending;
    Request::Options options;
    options.sockets = m_sockets;
    // The member's own save: with the broker away it says so at once, not
    // after waiting out the reconnection's time-out.
    options.waitsForConnection = false;
    // A request can fail in two ways, by not being answered properly or by an answer without
    // success; both end in finishOne().
    options.onFailure = [this](const RequestFailure &failure) {
        finishOne(false, failure.shownText(QStringLiteral("预警设置失败")));
    };
    Request::send<CommonBoolResponse>(
        this, Request::Connection::Platform, StockRemindSetRequestMsgType, &message,
        [this](const CommonBoolResponse &answer) {
            finishOne(answer.success(), QStringLiteral("预警设置失败"));
        },
        std::move(options));
}

// Keeps the first failure and reports once, after the last answer. If the first of two requests
// fails and the second succeeds, the count goes from 2 to 1 with the message stored, then to 0,
// and saveFailed goes out with that message; the second request's success is not undone.
void StockWarningSettingLogic::finishOne(bool ok, const QString &message)
{
    if (m_pending <= 0)
        return;
    if (!ok && !m_failed) {
        m_failed = true;
        m_failure = message;
    }
    if (--m_pending > 0)
        return;
    if (m_failed) {
        Q_EMIT saveFailed(m_failure);
        return;
    }
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KStockWarningPushNotification"));
    // Cleared before saved() is emitted, so its receivers find an empty form and isSaving() false.
    resetAll();
    Q_EMIT saved();
}

} // namespace qz
