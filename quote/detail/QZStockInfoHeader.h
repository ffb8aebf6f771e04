#pragma once

#include "quote/detail/QZStockInfoHeaderLogic.h"
#include "quote/detail/QZStockRelatedStockVC.h"
#include "session/member/QZOptionalGroupOperateLogic.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class HoverButton;
class QLabel;
class QPushButton;
class QZSocketManager;
class QZTipsButton;
class HqSecurityStatusResponse;
class StockQueryMarginRatioResponse;
class StockRemindSignMapResponse;
class HqQueryBasicResponse;

namespace qz {
struct QZStockInfoHeaderServices
{
    QZSocketManager *sockets = nullptr;
    std::function<QZStockInfoHeaderLogic::Member()> member;
    std::function<bool(const QString &code)> codeIsExist;
    // {"OptionalStock_Custom": [groups]}
    std::function<QVariantMap()> queryGroupStocks;
    // The pop-up's OK: the add to, or delete from, the ticked groups.
    std::function<void(const OptionalGroupRequest &)> sendGroupChoice;
    // The add pop-up's new-group button: the watchlist's new-group window
    // over the opener; created runs once a group was made from it. The
    // button does nothing without it.
    std::function<void(QWidget *opener, std::function<void()> created)> addNewGroup;
    // The underlying's line of a warrant or CBBC; the header's sockets when unset.
    QZStockRelatedStockServices related;

    QZStockInfoHeaderServices resolved() const;
};
} // namespace qz

class QCheckBox;

// The top of the detail page's right column: code and name with the flag
// chips, price line, time and status, the underlying's line of a warrant or
// CBBC, and the watchlist, alert, fast-trade and field-configuration
// buttons. Shows the snapshots the field table hands the page; asks the
// alert sign (107), the margin flag (78) and the trading status (10023)
// itself, each on its own channel and only for the security shown.
class QZStockInfoHeader : public QWidget
{
    Q_OBJECT

public:
    using Logic = qz::QZStockInfoHeaderLogic;

    static QZStockInfoHeader *stockInfoHeaderView(const qz::QZStockInfoHeaderServices &services = {},
                                                  QWidget *parent = nullptr);
    explicit QZStockInfoHeader(const qz::QZStockInfoHeaderServices &services = {}, QWidget *parent = nullptr);
    ~QZStockInfoHeader() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    void setConfigBlock(std::function<void()> block) { m_configBlock = std::move(block); }

    void refreshData(const QZStockInfoEntity &entity, bool isPush, bool isAutoRefresh);
    void updateStockStatus();
    void checkOutFinancingState();
    void queryStockWarningState();
    void updateBtnState();

    // Answers as the request path hands them over.
    void pbSecurityStatusCallback(const HqSecurityStatusResponse &answer);
    void pbSignGetCallback(const StockRemindSignMapResponse &answer);
    void pbMarginFlagCallback(const StockQueryMarginRatioResponse &answer);
    void pbMarginFlagFailed();

    // Watchlist button.
    void addStockAction();
    const QList<QZOptionalGroupOperateModel> &popupRows() const { return m_popupLogic.menuArr(); }
    QWidget *optionalGroupWindow() const { return m_popup; }

    const QZStockInfoEntity &stockEntity() const { return m_stockEntity; }
    bool hasEntity() const { return m_hasEntity; }
    bool isAlreadyQuery() const { return m_isAlreadyQuery; }
    const std::array<Logic::ChipState, 4> &chips() const { return m_chips; }
    QZTipsButton *chipButton(int chip) const { return m_chipButtons[size_t(chip)]; }
    QLabel *lblCodeName() const { return m_lblCodeName; }
    QLabel *lblPrice() const { return m_lblPrice; }
    QLabel *lblZd() const { return m_lblZd; }
    QLabel *lblTime() const { return m_lblTime; }
    QLabel *lblStatus() const { return m_lblStatus; }
    // Made with the first warrant or CBBC shown; null before.
    QZStockRelatedStockVC *relatedStockVc() const { return m_related; }
    QPushButton *fastBuyBtn() const { return m_fastBuy; }
    QPushButton *fastSellBtn() const { return m_fastSell; }
    QZTipsButton *stockWarningBtn() const { return m_warningBtn; }
    HoverButton *btnZx() const { return m_btnZx; }
    bool isInWatchlist() const { return m_inWatchlist; }
    double warningSignRightMargin() const { return m_warningRightMargin; }
    // The code-name label's frame in the header's measure from its bottom left.
    QRectF codeNameFrameFlipped() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateHeaderInfo(bool codeChanged, bool isAutoRefresh);
    void updateTradeStatus();
    void colourPriceLine();
    void applyChips();
    void hiddenAllTipsBtn();
    void configTipsBtnHidden(bool hideMargin, const QString &marginRatio = QString());
    void refreshRelatedLine(bool codeChanged, bool isAutoRefresh);
    void hideRelatedLine();
    void layoutChildren();
    QZStockItem currentItem() const;
    // The pop-up's caption, boxes and buttons for the logic's rows.
    void buildPopupContent(const QZStockItem &item);
    // A press outside the pop-up hides it.
    void watchPopupOutsideClicks();
    // A group made from the add pop-up shows among its rows, unticked.
    void updateGroupRows();
    // The pop-up's boxes show the logic's states.
    void showPopupBoxes(const QList<QCheckBox *> &boxes);
    void optionalGroupOk(const QZStockItem &item);
    void fastDealAction(int type);
    void stockWarningBtnClick();

    qz::QZStockInfoHeaderServices m_services;
    qz::ScreenLifetime m_lifetime;
    QZStockInfoEntity m_stockEntity;
    bool m_hasEntity = false;
    bool m_isAlreadyQuery = false;
    bool m_isAlreadyQueryRelatedStock = false;
    bool m_isAlreadyQueryWarngingSign = false;
    bool m_inWatchlist = false;
    double m_warningRightMargin = 4;
    std::function<void()> m_configBlock;
    std::array<Logic::ChipState, 4> m_chips;
    std::array<QZTipsButton *, 4> m_chipButtons{};
    QLabel *m_lblCodeName = nullptr;
    QLabel *m_lblPrice = nullptr;
    QLabel *m_lblZd = nullptr;
    QLabel *m_lblTime = nullptr;
    QLabel *m_lblStatus = nullptr;
    QZStockRelatedStockVC *m_related = nullptr;
    QPushButton *m_fastBuy = nullptr;
    QPushButton *m_fastSell = nullptr;
    QZTipsButton *m_warningBtn = nullptr;
    HoverButton *m_btnZx = nullptr;
    HoverButton *m_configBtn = nullptr;
    QPointer<QWidget> m_popup;
    quint64 m_popupMonitor = 0;
    // The pop-up's rows and boxes as the group dialog keeps them.
    qz::OptionalGroupOperateLogic m_popupLogic{qz::OptionalGroupOperateLogic::kAdd};
    QString m_relatedCode;
};
