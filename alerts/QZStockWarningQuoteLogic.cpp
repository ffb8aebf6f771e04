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

#include "PBEnvelope.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"

#include <QPointer>

#include <algorithm>

namespace qz {

namespace {

const ScreenLifetime::Topic kWarningQuoteTopic{0, QStringLiteral("11")};

} // namespace

StockWarningQuoteLogic::StockWarningQuoteLogic(ScreenLifetime &lifetime, Services services, QObject *parent)
    : QObject(parent), m_lifetime(lifetime), m_services(std::move(services)),
      m_manual([this] { return m_lifetime.owner(); }, [this](const QVariantMap &info) { manualAnswer(info); })
{
    m_manual.setSockets(m_services.sockets);
}

bool StockWarningQuoteLogic::canReadLv2() const
{
    return m_services.canReadLv2 ? m_services.canReadLv2() : UserModel::currentUser()->canReadLv2();
}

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
        m_entity = QZStockInfoEntity::entityWithSotck(item);
        m_throttle.cancelDelayAction();
    }
    m_stock = item;
    if (isManual()) {
        unsubscribe();
        m_manual.request(item.securityCode(), item.dataType());
        Q_EMIT manualQuoteWanted(item.securityCode(), item.dataType());
    } else if (changed || m_ordered.isEmpty()) {
        unsubscribe();
        requestBasic();
    }
    redraw();
    return changed;
}

void StockWarningQuoteLogic::appear()
{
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
    if (isManual())
        unsubscribe();
    else if (hasStock())
        requestBasic();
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
    options.context = m_stock.securityCode();
    Request::send<HqQueryBasicResponse>(
        m_lifetime.owner(), Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, &message,
        [this](const HqQueryBasicResponse &answer, const QVariant &code) {
            // The code test stays: an answer for another stock is not ours.
            if (code.toString() != m_stock.securityCode() || isManual())
                return;
            QZStockInfoEntity fresh = QZStockInfoEntity::entityWithSotck(m_stock);
            KLineCommon::parseStockInfo(QZMessageMapper::dictionaryFromMessage(answer.data()), &fresh);
            if (fresh.stockcode() != m_entity.stockcode())
                return;
            m_throttle.setDate(QZClock::shared()->currentMSecsSinceEpoch());
            m_entity = fresh;
            KLineCommon::adjustStockInfoEntity(&m_entity);
            subscribe();
            redraw();
        },
        std::move(options));
}

void StockWarningQuoteLogic::subscribe()
{
    const QString code = m_entity.stockcode();
    if (code.isEmpty() || code == m_ordered)
        return;
    QPointer<StockWarningQuoteLogic> self(this);
    Push::observe<StatisticsNotify>(m_lifetime.owner(), StatisticsMsgType, [self](const StatisticsNotify &push) {
        if (self)
            self->pushArrived(push);
    });
    const QStringList old = m_ordered.isEmpty() ? QStringList() : QStringList{m_ordered};
    m_lifetime.changeStock(old, {{code, m_entity.dataType()}}, {kWarningQuoteTopic});
    m_ordered = code;
}

void StockWarningQuoteLogic::unsubscribe()
{
    if (m_ordered.isEmpty())
        return;
    m_lifetime.cancel({}, {kWarningQuoteTopic});
    m_ordered.clear();
}

void StockWarningQuoteLogic::pushArrived(const StatisticsNotify &push)
{
    if (m_ordered.isEmpty() || QString::fromStdString(push.stockcode()) != m_ordered)
        return;
    KLineCommon::parsePushStockInfo(&push, &m_entity);
    const double frequency = m_services.pushFrequencyNum ? m_services.pushFrequencyNum()
                                                         : QZClientConfig::shareClientConfig()->pushFrequencyNum();
    const double interval = std::max(frequency, 0.3);
    QPointer<StockWarningQuoteLogic> self(this);
    m_throttle.pushArrived(interval, [self](const QVariant &) {
        if (self)
            self->redraw();
    });
}

void StockWarningQuoteLogic::manualAnswer(const QVariantMap &info)
{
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

StockWarningQuoteLogic::HeaderTexts StockWarningQuoteLogic::headerTexts(const QZStockInfoEntity &e)
{
    HeaderTexts t;
    t.name = e.codeShowed().isEmpty() ? QStringLiteral("--") : e.stockname;
    const double close = e.yClose().toDouble();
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
