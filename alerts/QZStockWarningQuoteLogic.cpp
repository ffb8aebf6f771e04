/*
 * Keeps one stock's quote snapshot up to date and turns it into the header's texts. request()
 * stores the stock and picks the route: the live one sends a basic query whose answer replaces the
 * snapshot and then subscribes, the manual one fills the same snapshot through manualAnswer. Both
 * routes end in redraw(), which counts and emits headerChanged. isManual() is worked out anew at
 * each decision, because the right can change between a query and its answer.
 */
#include "alerts/QZStockWarningQuoteLogic.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "platform/QZClock.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/config/QZClientConfig.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "uikit/ScreenLifetime.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QPointer>

namespace qz {

// The follower gets the address of m_entity, so m_entity is declared before it and is later
// assigned in place, never moved elsewhere. The push frequency is looked up when the follower asks
// for it, not fixed here.
StockWarningQuoteLogic::StockWarningQuoteLogic(ScreenLifetime &lifetime, Services services,
                                               QObject *parent)
    : QObject(parent), m_lifetime(lifetime), m_services(std::move(services)),
      m_follower(
          lifetime, &m_entity,
          [this] {
              return m_services.pushFrequencyNum
                         ? m_services.pushFrequencyNum()
                         : QZClientConfig::shareClientConfig()->pushFrequencyNum();
          },
          [this] { redraw(); }),
      m_manual([this] { return m_lifetime.owner(); },
               [this](const QVariantMap &info) { manualAnswer(info); })
{
    m_manual.setSockets(m_services.sockets);
}

bool StockWarningQuoteLogic::canReadLv2() const
{
    return m_services.canReadLv2 ? m_services.canReadLv2() : UserModel::currentUser()->canReadLv2();
}

// True for a market 0 stock that is not an index, seen without the Level-2 right. With no stock
// chosen it is false, which is why the live paths also test hasStock().
bool StockWarningQuoteLogic::isManual() const
{
    if (m_stock.securityCode().isEmpty() || canReadLv2())
        return false;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, m_stock.dataType());
    return market == 0 && !CommonTools::isIndexType(stockType);
}

bool StockWarningQuoteLogic::request(const QZStockItem &stock)
{
    const QZStockItem item = QZStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
    const bool changed = item.securityCode() != m_stock.securityCode();
    if (changed) {
        // Only another code starts a new snapshot; choosing the same stock again keeps the figures
        // on display.
        m_entity = QZStockInfoEntity::entityWithSotck(item);
        m_follower.delayModel().cancelDelayAction();
    }
    m_stock = item;
    // Manual mode asks at every call, even for the same stock, so repeating the call refreshes it.
    // Live mode asks only for a new code or when nothing is followed.
    if (isManual()) {
        m_follower.cancel();
        m_manual.request(item.securityCode(), item.dataType());
        Q_EMIT manualQuoteWanted(item.securityCode(), item.dataType());
    } else if (changed || !m_follower.isFollowing()) {
        m_follower.cancel();
        requestBasic();
    }
    redraw();
    return changed;
}

void StockWarningQuoteLogic::appear()
{
    // The observers are tied to the screen, not to this object, so each callback checks that the
    // object still exists.
    QPointer<StockWarningQuoteLogic> self(this);
    Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [self] {
        if (self)
            self->connectionReturned();
    });
    m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(), [self](const QZNotification &) {
        if (self)
            self->level2Changed();
    });
    if (!isManual() && hasStock())
        requestBasic();
}

void StockWarningQuoteLogic::connectionReturned()
{
    if (!isManual() && hasStock())
        requestBasic();
}

void StockWarningQuoteLogic::level2Changed()
{
    // isManual() already reflects the new right here: losing it drops the live subscription,
    // gaining it starts the query that leads to one.
    if (isManual())
        m_follower.cancel();
    else if (hasStock())
        requestBasic();
    // The figures are unchanged but refreshButtonShown() may not be, so the signal goes out
    // without counting a redraw.
    Q_EMIT headerChanged();
}

void StockWarningQuoteLogic::requestBasic()
{
    HqBasicDataQueryBasicRequest message;
    message.set_securitycode(m_stock.securityCode().toStdString());
    message.set_datatype(m_stock.dataType().toStdString());
    Request::Options options;
    options.sockets = m_services.sockets;
    options.channel = QStringLiteral("basic");
    // The code travels with the query and comes back as the handler's second argument, to be
    // compared with the stock chosen by then.
    options.context = m_stock.securityCode();
    Request::send<HqQueryBasicResponse>(
        m_lifetime.owner(), Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, &message,
        [this](const HqQueryBasicResponse &answer, const QVariant &code) {
            // The code test stays: an answer for another stock is not ours.
            if (code.toString() != m_stock.securityCode() || isManual())
                return;
            // Parsed into a separate entity, so an answer whose own data names another code is
            // dropped before it touches the shown snapshot.
            QZStockInfoEntity fresh = QZStockInfoEntity::entityWithSotck(m_stock);
            KLineCommon::parseStockInfo(QZMessageMapper::dictionaryFromMessage(answer.data()), &fresh);
            if (fresh.stockcode() != m_entity.stockcode())
                return;
            m_follower.delayModel().setDate(QZClock::shared()->currentMSecsSinceEpoch());
            // The snapshot is replaced and adjusted before subscribing, because the follower works
            // on this same object.
            m_entity = fresh;
            KLineCommon::adjustStockInfoEntity(&m_entity);
            m_follower.subscribe();
            redraw();
        },
        std::move(options));
}

void StockWarningQuoteLogic::manualAnswer(const QVariantMap &info)
{
    // Unlike the basic answer, this one is parsed straight into the shown snapshot, so an empty or
    // foreign answer has to be turned away first.
    if (info.isEmpty() || info.value(QStringLiteral("securityCode")).toString() != m_entity.stockcode())
        return;
    KLineCommon::parseStockInfo(info, &m_entity);
    KLineCommon::adjustStockInfoEntity(&m_entity);
    redraw();
}

void StockWarningQuoteLogic::redraw()
{
    ++m_redraws;
    Q_EMIT headerChanged();
}

// The order of the tests matters: an index at 123456 gets 1 decimal, not 2. Otherwise an index or
// market 1 gets 2, market 2 gets 4 below a price of 1 (0.85) and 2 from there on, and the rest get
// 3.
int StockWarningQuoteLogic::decimalsFor(double price, qint64 market, qint64 stockType)
{
    if (price >= 100000)
        return 1;
    if (CommonTools::isIndexType(stockType) || market == 1)
        return 2;
    if (market == 2)
        return price < 1 ? 4 : 2;
    return 3;
}

// For market 1 with a previous close of 10, a change of 0.25 and a percent text of 2.50%, the
// change reads "+0.25 +2.50%" and the price ends in an up arrow. A fall needs no added sign, as
// the number brings its own minus and the percent text is used as it stands.
StockWarningQuoteLogic::HeaderTexts StockWarningQuoteLogic::headerTexts(const QZStockInfoEntity &e)
{
    HeaderTexts t;
    t.name = e.codeShowed().isEmpty() ? QStringLiteral("--") : e.stockname;
    const double close = e.yClose().toDouble();
    // A previous close of 0 forces price and change to 0 as well, so the branches below add
    // neither sign nor arrow.
    const double price = close == 0 ? 0 : e.price.toDouble();
    const double change = close == 0 ? 0 : e.zd.toDouble();
    t.decimals = decimalsFor(price, e.marketType, e.stockType);
    QString changeText = QString::number(change, 'f', t.decimals);
    QString percent = e.zdf;
    t.price = KLineCommon::floatPriceToString(price, e.marketType, CommonTools::isIndexType(e.stockType));
    if (change > 0) {
        changeText = QStringLiteral("+") + changeText;
        percent = QStringLiteral("+") + e.zdf;
        t.price += QStringLiteral("↑");
    } else if (change < 0) {
        t.price += QStringLiteral("↓");
    } else {
        percent = QStringLiteral("0.00%");
    }
    t.change = changeText + QLatin1Char(' ') + percent;
    // Without a previous close there is no quote yet: no made-up zero price.
    if (close == 0) {
        t.price = QStringLiteral("--");
        t.change = QStringLiteral("-- --");
    }
    return t;
}

} // namespace qz
