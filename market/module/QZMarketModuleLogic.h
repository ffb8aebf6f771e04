#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>

namespace qz {

class QZMarketPage;

// A four-character code read big-endian.
constexpr qint64 fourCharCode(char a, char b, char c, char d)
{
    return (qint64(quint8(a)) << 24) | (qint64(quint8(b)) << 16) | (qint64(quint8(c)) << 8) | qint64(quint8(d));
}

// The market module without its widgets: which of the four pages is shown,
// the tick and load dispatch, the right panel's fold state, jumps, sort
// jumps, Esc-back and the view-state records. Main thread only.
class QZMarketModuleLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kPageCount = 4;
    static constexpr double kRightViewWidth = 360.0;
    static constexpr const char *kShrinkKey = "QZMarketRightViewShrinkKey";
    static constexpr const char *kSavedViewKey = "QZCurrentViewBeforeQuit";

    static constexpr qint64 kUSSortFirst = fourCharCode('U', 'S', 'A', 'T');
    static constexpr qint64 kUSSortLast = qz::fourCharCode('U', 'S', 'A', ']');
    static constexpr qint64 kHSSortFirst = qz::fourCharCode('H', 'S', 'L', 'I');
    static constexpr qint64 kHSSortLast = qz::fourCharCode('H', 'S', 'L', 'P');

    // What the module asks of the member's watchlist and rights; the
    // composition root fills these, tests fake them.
    struct Services
    {
        std::function<void()> requestZXStockList;
        std::function<qint64()> optionalStockCount;
        std::function<void()> clearOptionalStocks;
        std::function<QVariantMap()> systemGroupDict;
        // {"OptionalStock_System": [...], "OptionalStock_Custom": [...]}
        std::function<QVariantMap()> queryGroupStocks;
        std::function<bool()> supportAStock;
        std::function<void()> sendLevel2In;
        std::function<QVariant(const QString &key)> preference;
        std::function<void(const QVariant &value, const QString &key)> setPreference;
        std::function<void(const QVariantMap &record)> pushPreView;
    };

    explicit QZMarketModuleLogic(QObject *parent = nullptr);

    void setServices(Services services) { m_services = std::move(services); }
    // 0 watchlist, 1 Hong Kong, 2 US, 3 A-shares; not owned.
    void setPage(qint64 index, QZMarketPage *page);
    QZMarketPage *page(qint64 index) const;

    // The view's load: records on, fold button from the preference, tab 0,
    // the Level-2 entry report, the watchlist reload, the A-share tab.
    void load();
    bool isLoaded() const { return m_loaded; }

    qint64 curentIndex() const { return m_curentIndex; }
    // The top strip's selection (the strip reports only changes).
    qint64 stripIndex() const { return m_stripIndex; }
    bool canChangeStackArr() const { return m_canChangeStackArr; }
    // The strip's selectTab: reaches tabViewDidSelectIndex only on a change.
    void selectTab(qint64 index);
    void tabViewDidSelectIndex(qint64 index);

    // The A-share tab shown.
    bool aStockTabShown() const { return m_aStockTabShown; }
    void updateAStockTabMenu();

    void refreshStock();
    void requsetScoktList();
    void queryZXStockCallBack();

    // The right panel.
    bool shrinkBtnHidden() const { return m_shrinkBtnHidden; }
    qint64 shrinkBtnState() const { return m_shrinkBtnState; }
    QString shrinkImageName() const;
    QString shrinkTipText() const;
    double rightMargin() const { return m_rightMargin; }
    void refreshLayoutRightView(bool wants);
    void shrinkBtnClick();

    // Navigation.
    void jumpToFirstMenu(qint64 first, qint64 second, const std::optional<QVariantMap> &third);
    void escBackToFirstMenu(qint64 first, qint64 second);
    void reloadTableData(qint64 listCode, const QString &sortKey, qint64 direction);
    void handleUSModuleSavePreference();
    void handleHSModuleSavePreference();

Q_SIGNALS:
    // The content host swaps to the page's view (-1: none).
    void pageShown(qint64 index);
    void aStockTabChanged(bool shown);
    void rightLayoutChanged();
    void stripSelected(qint64 index);

private:
    void switchRightViewDisplay(bool show);
    bool shrinkPreference() const;
    void recordWatchlist();
    void pushRecord(const QString &first, qint64 second, const QVariantMap &third);
    std::optional<QVariantMap> savedView() const;
    // The US and A-share record for page index, its first-menu text and the
    // industry and concept tabs.
    void saveSectionPreference(qint64 index, const QString &first, qint64 industryTab, qint64 conceptTab,
                               bool hasEtfAndIndex);
    QString allGroupId() const;

    Services m_services;
    std::array<QZMarketPage *, kPageCount> m_pages{};
    bool m_loaded = false;
    bool m_canChangeStackArr = false;
    qint64 m_curentIndex = 0;
    qint64 m_stripIndex = 0;
    bool m_aStockTabShown = true;
    bool m_shrinkBtnHidden = false;
    qint64 m_shrinkBtnState = 1;
    double m_rightMargin = kRightViewWidth;
};

} // namespace qz
