#pragma once

#include "market/module/QZMarketPage.h"
#include "market/widgets/QZMarketTabLayout.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QZAHMarketLogic;
class QZHotMarketContainerLogic;
class QZHKSectionListLogic;
class QZSubHKStockLogic;

// The Hong Kong page without its widgets: the ten tabs, which child shows,
// the first load, the tick, the index menu and block drop-down state, the
// history and sort jumps, Esc-back and the view-state records. The children
// are made on first use and kept. Main thread only.
class QZHKMarketLogic : public QObject, public qz::QZMarketPage
{
    Q_OBJECT

public:
    enum class Child { None, Hot, Board, AH, Section };
    static constexpr double kCountsPerColumn = 18.0;
    static constexpr double kColumnWidth = 130.0;
    static constexpr double kRowHeight = 24.0;

    struct Services
    {
        // A child without a parent is taken by the page.
        std::function<QZHotMarketContainerLogic *()> makeHot;
        std::function<QZSubHKStockLogic *()> makeBoard;
        std::function<QZAHMarketLogic *()> makeAH;
        std::function<QZHKSectionListLogic *()> makeSection;
        std::function<bool()> supportAStock;
        std::function<void(const QVariantMap &record)> pushPreView;
        // "HKIndustryBlockList" or "HKConceptBlockList", with the stored fallback.
        std::function<QVariantList(const QString &key)> blockList;
    };

    explicit QZHKMarketLogic(QObject *parent = nullptr);
    ~QZHKMarketLogic() override;

    // Default services: the stand-ins, the program's stack, white list and
    // configuration. Call before the first use of a child.
    void setServices(Services services);
    // The view's load: hides "AH股" without A-share support.
    void load();

    static QStringList tabTitles();
    qz::QZMarketTabLayout &tabBar() { return m_tabBar; }
    const qz::QZMarketTabLayout &tabBar() const { return m_tabBar; }

    QZHotMarketContainerLogic *hotVc();
    QZSubHKStockLogic *hkStockVc();
    QZAHMarketLogic *marketAHVc();
    QZHKSectionListLogic *sectionListVc();

    // qz::QZMarketPage
    qint64 curentIndex() const override { return m_curentIndex; }
    void refresh() override { QZHKRefresh(); }
    void request() override { QZHKRequest(); }
    void jumpSecondMenu(qint64 second, const QString &code, const QString &name, const QString &type,
                        bool flag) override;
    void escBack(qint64 second) override;
    bool takesSortJumps() const override { return true; }
    void reloadTableBySort(qint64 listCode, const QString &key, qint64 direction) override;

    bool firstHKRequest() const { return m_firstHKRequest; }
    void QZHKRequest();
    void QZHKRefresh();
    void hqInitSuccess();

    // The bar's selectSeg: a change reaches marketTabViewDidSelectIndex.
    void selectSeg(qint64 index, bool trigger = true);
    void marketTabViewDidSelectIndex(qint64 index);
    Child childOf(qint64 tab) const;

    // The index menu: the checked tag (0 when none was chosen).
    qint64 indexMenuTag() const { return m_tmpMenuTag.value_or(0); }
    void indexListClick(qint64 tag, const QString &title);
    static QString indexMenuTitle(qint64 tag);

    // Block drop-downs; type 0 industry, 1 concept.
    bool isShowViewOpen(qint64 type) const { return type == 0 ? m_industryShowViewOpen : m_conceptShowViewOpen; }
    qint64 showViewType() const { return m_showViewType; }
    QString showViewSelCode(qint64 type) const { return type == 0 ? m_industrySelCode : m_conceptSelCode; }
    // The fold button: false when it closed an open drop-down (the widget
    // then pops the window down), true when the widget is to open it.
    bool toggleShowView(qint64 type);
    QVariantList showViewData(qint64 type) const;
    // The pop window closed; mouseOnFoldButton: the pointer is over the fold
    // button of the drop-down opened last, whose own click follows.
    void popWindowWillClose(bool mouseOnFoldButton);
    void showViewDidSelectItem(const QString &securityCode, const QString &name, const QString &dataType);

    // Window frame of a drop-down of entries under a fold button, in screen
    // coordinates with y up; screen is the available area of the screen
    // holding the button.
    static QRectF showViewFrame(const QRectF &button, qint64 entries, double countsPerColumn, const QRectF &screen);
    // The same placement for a window of a given size.
    static QRectF placeShowView(const QRectF &button, const QSizeF &size, const QRectF &screen);
    // Where the index menu pops (y up).
    static QPointF indexMenuOrigin(const QRectF &button) { return button.topLeft() + QPointF(-20.0, 25.0); }

    // Tab 7's title for an index name.
    static QString indexSectionTitle(const QString &indexName);

Q_SIGNALS:
    // The content host swaps to that child's view; upOnePixel: the view's top
    // sits one point above the host's.
    void contentShown(QZHKMarketLogic::Child child, bool upOnePixel);
    void tabTitleChanged(qint64 index);
    void tabSelected(qint64 index);
    void popDownWindow();
    // To the module.
    void sendData(const QVariantMap &selection);
    void threeSecondsRefresh();
    void refreshLayoutRightView(bool shown);

private:
    void record(qint64 second, const QVariantMap &third);
    static QVariantMap blockThird(const QString &code, const QString &name, qint64 tab);
    void setTitle(qint64 index, const QString &title);
    void installSectionBlocks();

    Services m_services;
    qz::QZMarketTabLayout m_tabBar;
    qint64 m_curentIndex = 0;
    bool m_firstHKRequest = false;
    std::optional<qint64> m_tmpMenuTag;
    bool m_industryShowViewOpen = false;
    bool m_conceptShowViewOpen = false;
    qint64 m_showViewType = 0;
    QString m_industrySelCode;
    QString m_conceptSelCode;

    QPointer<QZHotMarketContainerLogic> m_hot;
    QPointer<QZSubHKStockLogic> m_board;
    QPointer<QZAHMarketLogic> m_ah;
    QPointer<QZHKSectionListLogic> m_section;
};
