#pragma once

#include "screener/conditions/QZConditionPageLogic.h"
#include "screener/conditions/QZStockPickerFundamentalModel.h"

#include <memory>

namespace qz {

// What the one-page condition editor holds and does, apart from its widget:
// the market, one text holder per market, the three menu choices and the two
// drop-down labels, the restore from two given holders and the save of the
// 64 range texts into the current market's holder. It makes no record and
// counts nothing; its count block runs after a drop-down choice and once the
// typing has settled, after the save.
class QZStockPickerAllLogic : public QZConditionPageLogic
{
public:
    using Holder = std::shared_ptr<QZStockPickerFundamentalModel>;

    static constexpr qint64 kHongKongMarket = 0;
    static constexpr qint64 kUSMarket = 2;
    // The choice boxes' tags.
    static constexpr qint64 kExchangeTag = 0;
    static constexpr qint64 kIndexTag = 1;
    static constexpr qint64 kListingDateTag = 2;
    static constexpr qint64 kIndustryTag = 3;
    static constexpr qint64 kConceptTag = 4;

    explicit QZStockPickerAllLogic(QZScheduler *scheduler = nullptr);
    ~QZStockPickerAllLogic() override;

    qint64 marketType() const { return m_marketType; }
    const Holder &hkFundamentalModel() const { return m_hkFundamentalModel; }
    const Holder &usFundamentalModel() const { return m_usFundamentalModel; }
    void setHkFundamentalModel(Holder holder) { m_hkFundamentalModel = std::move(holder); }
    void setUsFundamentalModel(Holder holder) { m_usFundamentalModel = std::move(holder); }
    const Holder &fundModel() const { return m_fundModel; }
    const Holder &techModel() const { return m_techModel; }
    // The holder of the current market, null without one.
    QZStockPickerFundamentalModel *currentHolder() const;

    // The entry: stores the market and the two holders, then the block
    // lists (changeBlockMenuDataArr) and the values (changeConditions).
    void updateFilterConditions(qint64 marketType, Holder fundModel, Holder techModel);
    // The market's block lists from the configuration, each headed by "全部".
    void changeBlockMenuDataArr(qint64 marketType);
    // Choices from fundModel, fundamental ranges from it, technical ranges
    // from techModel, as they stand: no rule, no holder written, no count.
    void changeConditions();

    // The exchange and index choices apply to US stocks only.
    bool exchangeAndIndexApply() const { return m_marketType == kUSMarket; }
    // The titles of the menu of tag 0, 1 or 2, by item tag.
    static std::vector<QString> menuTitles(qint64 tag);
    qint64 menuIndex(qint64 tag) const;
    QString menuLabel(qint64 tag) const;
    qint64 exchangeIndex() const { return menuIndex(kExchangeTag); }
    qint64 indexIndex() const { return menuIndex(kIndexTag); }

    // Menu items: the tag is shown and, for the market's holder, stored as
    // decimal text. Exchange and index act on the US market only.
    void exchangeMenuClick(qint64 tag);
    void indexMenuClick(qint64 tag);
    void listingDateMenuClick(qint64 tag);

    // The drop-down's report: the label, the market's holder, the count.
    void handleDropMenuString(const QStringList &titles, bool clickAll, const QString &goal);
    // The names a set industry or concept holder value selects, else none.
    const QStringList &industrySelection() const { return m_industrySelection; }
    const QStringList &conceptSelection() const { return m_conceptSelection; }

    // The 64 range texts into the current market's holder.
    void saveTextFieldsModel();
    // The timer's action: forgets it, saves, counts.
    void editingDidEndAndRequest() override;

private:
    qint64 m_marketType = kHongKongMarket;
    Holder m_hkFundamentalModel = std::make_shared<QZStockPickerFundamentalModel>();
    Holder m_usFundamentalModel = std::make_shared<QZStockPickerFundamentalModel>();
    Holder m_fundModel;
    Holder m_techModel;
    QStringList m_industrySelection;
    QStringList m_conceptSelection;
};

} // namespace qz
