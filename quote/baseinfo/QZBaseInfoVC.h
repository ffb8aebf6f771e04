#pragma once

#include "quote/baseinfo/QZBaseInfoLogic.h"
#include "quote/detail/QZStatisticsFollower.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <optional>

class HqQueryBasicResponse;

// The compact base quote block: open, high, low, previous close, volume and
// turnover of one security, as a vertical column or a horizontal block, with
// or without the last price and its change. It asks the stock's basic data
// (request 31, channel "baseInfo") on every stock change and, where the
// member may see it move, follows its topic "11" pushes, redrawn at most once
// per push interval. Everything it asks and follows lives in its screen
// lifetime. Main thread only.
class QZBaseInfoVC : public QWidget
{
    Q_OBJECT

public:
    using Field = qz::QZBaseInfoLogic::Field;
    // What colour a value is painted in.
    enum class Paint { Main, Rise, Fall, Same };

    static QZBaseInfoVC *initWithIsVertical(bool isVertical, bool isShowLastPrice,
                                            const qz::QZOrderBookServices &services = {},
                                            QWidget *parent = nullptr);
    QZBaseInfoVC(bool isVertical, bool isShowPrice, const qz::QZOrderBookServices &services = {},
                 QWidget *parent = nullptr);
    ~QZBaseInfoVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // ---- Feeding a stock ------------------------------------------------------------
    // The quote card: a stock without a data type clears the block; the same
    // code again changes nothing.
    void setStockItem(const QZStockItem &stockItem);
    // The quote tab: asks again for any stock; none shows "--".
    void refreshPanelBaseInfo(const std::optional<QZStockItem> &stockItem);

    // ---- State ----------------------------------------------------------------------
    bool isVertical() const { return m_isVertical; }
    bool isShowPrice() const { return m_isShowPrice; }
    const QZStockItem &stockItem() const { return m_stockItem; }
    const QZStockInfoEntity &stockEntity() const { return m_stockEntity; }
    // The subscribed stock; empty when nothing is subscribed.
    const QZStockItem &orderedItem() const { return m_follower.orderedItem(); }
    bool reqBaseDataSuccess() const { return m_reqBaseDataSuccess; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    DelayTimeModel &delayModel() { return m_follower.delayModel(); }
    // The fields in layout order (saveData).
    const QList<Field> &titArray() const { return qz::QZBaseInfoLogic::fieldOrder(m_isVertical); }
    const QList<Field> &txtArray() const { return qz::QZBaseInfoLogic::fieldOrder(m_isVertical); }

    // ---- What it shows ----------------------------------------------------------------
    QString valueText(Field field) const { return m_values[field].text; }
    Paint valuePaint(Field field) const { return m_values[field].paint; }
    QString priceText() const { return m_price.text; }
    QString zdText() const { return m_zd.text; }
    QString zdfText() const { return m_zdf.text; }
    Paint pricePaint() const { return m_price.paint; }
    // Frames in Qt's top-left measure of the block, as drawn.
    QRectF captionRect(int i) const;
    QRectF valueRect(int i) const;
    QRectF priceRect() const;
    // The horizontal band entry i, the price or the change line is painted in.
    QRectF fieldBand(int i) const;
    QRectF priceBand() const;
    QRectF changeBand() const;
    // Fills of the fields so far (the first draw and each redraw).
    int reloads() const { return m_reloads; }

    // ---- Inputs, as the connection layer hands them over ---------------------------------
    void baseStockInfoCallback(const HqQueryBasicResponse &answer);
    void lev2SwitchAction();
    void fetchPushTradeStockInfo();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Shown
    {
        QString text = QStringLiteral("--");
        Paint paint = Paint::Main;
        bool operator==(const Shown &) const = default;
    };

    void reqBaseStockInfo(const QString &securityCode, const QString &dataType);
    void reqOrderStockInfo();
    void reqUnorderStock();
    void reloadRefreshData();
    void clearFields(bool repaint);
    // The fields and snapshot of the security before, on a change of security.
    void forgetStock();
    void onAppear();
    bool subscribeRule() const;

    const bool m_isVertical;
    const bool m_isShowPrice;
    qz::QZOrderBookServices m_services;
    QZStockItem m_stockItem;
    QZStockInfoEntity m_stockEntity;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_reqBaseDataSuccess = false;
    bool m_requeryOnAppear = false;
    Shown m_values[6];
    Shown m_price;
    Shown m_zd{QStringLiteral("0.00"), Paint::Same};
    Shown m_zdf{QStringLiteral("0.00%"), Paint::Same};
    int m_reloads = 0;

    // Last, in this order: the follower releases into the lifetime.
    qz::ScreenLifetime m_lifetime;
    qz::QZStatisticsFollower m_follower;
};
