#pragma once

#include "market/module/QZMarketPage.h"
#include "market/widgets/QZMarketTabLayout.h"
#include "session/records/QZStockItem.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QZHotMarketContainerLogic;
class QZSectionListGridLogic;
class QZStockListGridLogic;

// What the US and the A-share pages share, without their widgets: the tab
// bar over one content area that shows the dashboard, the stock grid or the
// section grid; the first load and the tick; the industry and concept
// drop-downs; the view-state records; restore, Esc-back and sort-jumps. What
// differs between the two pages is in Params. Main thread only.
class QZListPageLogic : public QObject, public qz::QZMarketPage
{
    Q_OBJECT

public:
    enum class Child { None, Hot, Stock, Section };
    // Which drop-down: the industry or the concept one.
    enum Kind : qint64 { Industry = 0, Concept = 1 };

    struct Params
    {
        QString firstMenu;   // of the view-state records
        QStringList titles;
        qint64 lastStockTab = 0;
        qint64 plainRestoreLast = 5;   // a restore of these tabs only selects
        qint64 firstSectionTab = 0;
        qint64 industryTab = 0;
        qint64 conceptTab = 0;
        qint64 firstStockListType = 0; // of tab 1, the others follow
        qint64 industryListType = 0;
        qint64 conceptListType = 0;
        qint64 sortFirst = 0;          // the list code of tab 0
        QString industryListKey, conceptListKey;
        QString industryData, conceptData; // the drop-downs' data types
        qint64 industryViewType = 0, conceptViewType = 0;
        double industryRows = 18.0, conceptRows = 18.0;
        QSizeF conceptFixedSize;       // empty: sized from the list
        bool firstLoadOnce = false;    // until the next connection-ready
        bool hotOnFirstLoad = false;
        bool refreshHotOnEnter = false;
        bool bellsBeforePanel = false; // the section grid's tick order
        bool usBar = false;            // the tab bar's fold buttons
    };

    struct Services
    {
        // A child without a parent is taken by the page.
        std::function<QZHotMarketContainerLogic *()> makeHot;
        std::function<QZStockListGridLogic *()> makeStock;
        std::function<QZSectionListGridLogic *()> makeSection;
        std::function<void(const QVariantMap &record)> pushPreView;
        // "QZCurrentViewBeforeQuit" of the preference store.
        std::function<QVariant()> savedView;
        // A block list of the configuration, with the stored fallback.
        std::function<QVariantList(const QString &key)> blockList;
    };

    ~QZListPageLogic() override;

    // Default services: the program's stack, preferences and configuration;
    // the children are made headless. Call before the first use of a child.
    void setServices(Services services);
    const Params &params() const { return m_params; }

    qz::QZMarketTabLayout &tabBar() { return m_tabBar; }
    const qz::QZMarketTabLayout &tabBar() const { return m_tabBar; }

    QZHotMarketContainerLogic *hotVc();
    QZStockListGridLogic *stockVc();
    QZSectionListGridLogic *sectionVc();
    Child childOf(qint64 tab) const;
    bool fromFirstLogin() const { return m_fromFirstLogin; }

    // qz::QZMarketPage
    qint64 curentIndex() const override { return m_curentIndex; }
    void refresh() override;
    void request() override;
    void jumpSecondMenu(qint64 second, const QString &code, const QString &name, const QString &type,
                        bool flag) override;
    void escBack(qint64 second) override;
    bool takesSortJumps() const override { return true; }
    void reloadTableBySort(qint64 listCode, const QString &key, qint64 direction) override;
    std::optional<Block> showViewSelectedItem() const override;

    // The quote connection became ready.
    void hqInitSuccess();
    bool firstRequestDone() const { return m_firstRequest; }

    // The bar's selectSeg: a change reaches marketTabViewDidSelectIndex.
    void selectSeg(qint64 index, bool trigger = true);
    void marketTabViewDidSelectIndex(qint64 index);

    // ---- Drop-downs ----------------------------------------------------------------------
    bool isShowViewOpen(Kind kind) const { return kind == Industry ? m_industryOpen : m_conceptOpen; }
    qint64 showViewType() const { return m_showViewType; }
    QString showViewSelCode(Kind kind) const { return kind == Industry ? m_industrySelCode : m_conceptSelCode; }
    qint64 viewTypeOf(Kind kind) const;
    double rowsOf(Kind kind) const { return kind == Industry ? m_params.industryRows : m_params.conceptRows; }
    // The fold button: false when it closed the open drop-down, true when
    // the widget is to open it.
    bool toggleShowView(Kind kind);
    QVariantList showViewData(Kind kind) const;
    // The window's size for a list of that many blocks.
    QSizeF showViewSize(Kind kind, qint64 entries) const;
    // The window's frame under the fold button (screen, y up); screen is the
    // available area of the screen holding the button.
    QRectF showViewFrame(Kind kind, const QRectF &button, qint64 entries, const QRectF &screen) const;
    // A kept grid must be made again: none yet, or its list changed since.
    bool dropDownGridStale(Kind kind, const QVariantList &data);
    // The pop window closed; mouseOnFoldButton: the pointer is over the fold
    // button of the drop-down opened last, whose own click follows.
    void popWindowWillClose(bool mouseOnFoldButton);
    virtual void showViewDidSelectItem(const QString &securityCode, const QString &name, const QString &dataType);

    // ---- What the section screens' closures do --------------------------------------------
    // A block opened: its tab takes the block's name.
    void blockOpened(Kind kind, const QZStockItem &block);
    // The opened block kept as the page's pick.
    void blockPicked(Kind kind, const QZStockItem &block);

Q_SIGNALS:
    void contentShown(QZListPageLogic::Child child, bool upOnePixel);
    void tabTitleChanged(qint64 index);
    void tabSelected(qint64 index);
    void popDownWindow();
    // The block chosen for a kept drop-down grid.
    void showViewSelectedItemChanged(QZListPageLogic::Kind kind, const QString &code, const QString &name);
    // To the module.
    void sendData(const QVariantMap &selection);
    void threeSecondsRefresh();
    void refreshLayoutRightView(bool shown);
    // A screen of the page charts a stock on the right-hand panel.
    void refreshKLineWithData(const QZStockItem &stock);
    void openStock(const QZStockItem &stock);

protected:
    explicit QZListPageLogic(Params params, QObject *parent = nullptr);

    // A tab of the stock grid entered: the list is set and loaded.
    virtual void enterStockTab(qint64 n);
    // A tab of the section grid entered.
    virtual void enterSectionTab(qint64 n);
    // Restore of a tab past the stock tabs that is no block tab.
    virtual void restoreOtherTab(qint64 i, const QString &code, const QString &name, const QString &type)
    {
        (void)i, (void)code, (void)name, (void)type;
    }
    virtual qint64 lastTab() const { return m_params.titles.size() - 1; }
    virtual void installSectionBlocks();

    void record(qint64 second, const QVariantMap &third);
    void setTitle(qint64 index, const QString &title);
    static QVariantMap thirdMenu(const QString &code, const QString &name, const QString &type);
    QVariantMap blockThird(const QString &code, const QString &name, qint64 tab) const;
    // The saved view, when it is a non-empty dictionary.
    std::optional<QVariantMap> usableSavedView() const;
    bool isBlockTab(qint64 tab) const { return tab == m_params.industryTab || tab == m_params.conceptTab; }
    Kind kindOfTab(qint64 tab) const { return tab == m_params.industryTab ? Industry : Concept; }
    QString defaultBlockTitle(qint64 tab) const;
    void saveBlockViewPreference(qint64 tab);
    void setGridBlockCode(Kind kind, const QString &code);
    QString gridBlockCode(Kind kind);

    Params m_params;
    Services m_services;
    qz::QZMarketTabLayout m_tabBar;
    qint64 m_curentIndex = 0;
    bool m_fromFirstLogin = false;

private:
    void restoreBlock(qint64 tab, const QString &code, const QString &name);

    bool m_firstRequest = false;
    bool m_industryOpen = false;
    bool m_conceptOpen = false;
    qint64 m_showViewType = -1;
    QString m_industrySelCode;
    QString m_conceptSelCode;
    std::optional<Block> m_selectedItem;
    std::optional<QVariantList> m_gridData[2];
    QPointer<QZHotMarketContainerLogic> m_hot;
    QPointer<QZStockListGridLogic> m_stock;
    QPointer<QZSectionListGridLogic> m_section;
};
