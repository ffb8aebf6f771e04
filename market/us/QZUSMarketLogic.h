#pragma once

#include "market/lists/QZListPageLogic.h"

#include <QPointF>

// The US page without its widgets: the ten tabs (dashboard, all US stocks,
// the three exchanges, Chinese companies, ETFs, indexes, industries and
// concepts), the index menu of tab 7 and the ETF category menu of tab 6 on
// top of what it shares with the A-share page.
class QZUSMarketLogic : public QZListPageLogic
{
    Q_OBJECT

public:
    static constexpr qint64 kETFTab = 6;
    static constexpr qint64 kIndexTab = 7;

    explicit QZUSMarketLogic(QObject *parent = nullptr);

    static Params usParams();

    // qz::QZMarketPage
    QVariantMap etfSelectedItemDic() const override { return m_etfSelectedItemDic; }
    QVariantMap indexListSelectedDic() const override { return m_indexListSelectedDic; }

    // ---- The index menu -------------------------------------------------------------------
    static QString indexMenuTitle(qint64 tag);
    static QVariantMap indexRecord(qint64 tag);
    // The entry in force, none until one is chosen.
    std::optional<qint64> tmpMenuTag() const { return m_tmpMenuTag; }
    void indexListClick(qint64 tag, const QString &title);
    // An index row opened in an index list: tab 7 takes "<name>成分股"; then,
    // after the list switched, "DJI" or "GSPC" becomes the entry in force.
    void indexListOpened(const QZStockItem &index);
    void indexListDoubleClicked(const QZStockItem &index);
    // Where the menu pops for a fold button (screen, y up).
    static QPointF indexMenuOrigin(const QRectF &button) { return button.topLeft() + QPointF(-20.0, 25.0); }

    // ---- The ETF menu -------------------------------------------------------------------
    // A category or an entry chosen in the menu.
    void etfMenuDidClickItem(qint64 tag, const QString &title);
    // A region chosen in the region window.
    void etfRegionDidSelect(const QString &code, const QString &name);
    // The pointer entered or left an entry of the menu (etfMenu: of the
    // category menu, not of a submenu).
    void etfMenuMoveIn(bool etfMenu, const QString &title);
    void etfMenuMoveOut(bool etfMenu, const QString &title);
    bool isRegionWindowOpen() const { return m_regionOpen; }
    // The region window closed by itself.
    void regionWindowDidClose() { m_regionOpen = false; }
    static QPointF etfMenuOrigin(const QRectF &button) { return button.topLeft() + QPointF(-22.0, 30.0); }
    // The region window's frame for the ETF fold button (screen, y up).
    static QRectF regionWindowFrame(const QRectF &button, qint64 regions);

    void showViewDidSelectItem(const QString &securityCode, const QString &name, const QString &dataType) override;

Q_SIGNALS:
    void regionWindowRequested();
    // Close the region window and the category menu.
    void etfWindowsClosed();
    void regionWindowClosed();

protected:
    void enterStockTab(qint64 n) override;
    void enterSectionTab(qint64 n) override;
    void restoreOtherTab(qint64 i, const QString &code, const QString &name, const QString &type) override;
    void installSectionBlocks() override;

private:
    QVariantMap etfThirdMenu() const;
    QVariantMap indexThirdMenu() const;
    // The saved US view's third menu when its `setKey` is not "-1", else
    // `otherwise`; nothing without a usable saved view.
    QVariantMap savedThirdMenu(const QString &setKey, const QVariantMap &otherwise) const;
    void reloadETFTab();

    std::optional<qint64> m_tmpMenuTag;
    QVariantMap m_indexListSelectedDic;
    QVariantMap m_etfSelectedItemDic;
    bool m_regionOpen = false;
};
