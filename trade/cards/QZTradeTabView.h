#pragma once

#include "trade/cards/QZToolBarVCDelegate.h"
#include "trade/cards/QZTradeTabCardDelegate.h"
#include "trade/cards/QZTradeTabLogic.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class DrawViewBgColor;
class QZToolBarVC;
class QZTipsButton;
class QZTradModOrdeWindow;
class QZTradeTabCards;
class QZTradeTabViewDelegate;

// The 30-pt strip along the top of the trading page: one tab per trade card,
// an add button after the last tab, and at the right end the magnet toggle
// and the toolbox toggle, which shows or hides the floating module bar. The
// strip owns the card names and the selected position (QZTradeTabLogic) and
// reports every add, close, rename, selection and module request to the
// page, which stores them and swaps the cards. Main thread only.
class QZTradeTabView : public QWidget, public QZTradeTabCardDelegate, public QZToolBarVCDelegate
{
    Q_OBJECT

public:
    static constexpr int kStripHeight = 30;

    static QZTradeTabView *initTitBarArray(const QStringList &titBarArray, bool isNeedHover,
                                           const QColor &defBgColor, const QColor &selectBgColor,
                                           const QColor &hovBgColor, const QColor &txtColor,
                                           const QColor &hovTxtColor, const QColor &selectTxtColor,
                                           const QFont &txtFont, qint64 defaultCards,
                                           QZTradeTabViewDelegate *delegate, QWidget *parent = nullptr);
    // The trading page's strip: its skin colours, the 12-pt font, two fixed cards.
    static QZTradeTabView *tradePageStrip(const QStringList &titBarArray, QZTradeTabViewDelegate *delegate,
                                          QWidget *parent = nullptr);
    QZTradeTabView(const QStringList &titleBarArray, bool isNeedHover, const QColor &defBgColor,
                   const QColor &selectBgColor, const QColor &hovBgColor, const QColor &txtColor,
                   const QColor &hovTxtColor, const QFont &txtFont, const QColor &selectTxtColor,
                   qint64 defaultCards, QZTradeTabViewDelegate *delegate, QWidget *parent = nullptr);
    ~QZTradeTabView() override;

    QZTradeTabViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZTradeTabViewDelegate *delegate) { m_delegate = delegate; }

    const QStringList &titleNameArray() const { return m_logic.titleNameArray(); }
    const QList<QZTradeTabCards *> &tabCards() const { return m_tabCards; }
    qint64 selectIndex() const { return m_logic.selectIndex(); }
    bool hasAdsorb() const { return m_hasAdsorb; }

    // Selects and always reports.
    void selectTabCard(qint64 index);
    // Selects without a report.
    void setSelectIndex(qint64 index);

    void addTabCardAction();
    void sethasAdsorb();
    void toolBarClickAction();
    // The page is leaving: the toolbox closes.
    void viewWillDisappear();

    QZTipsButton *toolBarBtn() const { return m_toolBarBtn; }
    QZTipsButton *adsorbBtn() const { return m_adsorbBtn; }
    QZTipsButton *addCardBtn() const { return m_addCardBtn; }
    DrawViewBgColor *toolBarLine() const { return m_toolBarLine; }
    // Null until the first toolbox click.
    QZTradModOrdeWindow *toolBarWc() const { return m_toolBarWc.get(); }
    QZToolBarVC *toolBarVC() const { return m_toolBarVC.get(); }
    bool isToolBarShown() const;

    // QZTradeTabCardDelegate
    void clickTradeTabCardAction(qint64 position) override;
    void delTradeTabCardAction(qint64 position) override;
    void reNameTabCardAction(qint64 position, const QString &reNameTitle) override;
    // QZToolBarVCDelegate
    void createDesignationVC(qint64 module) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void viewDidLoad();
    void InitializeTabCards(const QStringList &names, qint64 selectIndex);
    QZTradeTabCards *makeTab(const QRect &frame, const QString &title, qint64 position);
    void renumberTabs();
    void reSetSubViewLayout();
    void showToolBarButton(bool windowShown);
    void buildToolBarWindow();

    QZTradeTabLogic m_logic;
    bool m_needHover;
    QColor m_defBgColor;
    QColor m_selectBgColor;
    QColor m_hovBgColor;
    QColor m_txtColor;
    QColor m_hovTxtColor;
    QColor m_selectTxtColor;
    QFont m_font;
    bool m_hasAdsorb = true;
    QList<QZTradeTabCards *> m_tabCards;
    QZTipsButton *m_toolBarBtn = nullptr;
    QZTipsButton *m_adsorbBtn = nullptr;
    QZTipsButton *m_addCardBtn = nullptr;
    DrawViewBgColor *m_toolBarLine = nullptr;
    DrawViewBgColor *m_tabBottomLine = nullptr;
    // The bar outlives its window, which only borrows it as content.
    std::unique_ptr<QZToolBarVC> m_toolBarVC;
    std::unique_ptr<QZTradModOrdeWindow> m_toolBarWc;
    QZTradeTabViewDelegate *m_delegate = nullptr;
};
