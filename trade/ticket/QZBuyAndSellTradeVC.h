#pragma once

#include "session/records/QZStockItem.h"
#include "trade/condorders/CondOrderDelegate.h"
#include "trade/ticket/QZBuyAndSellTradeFields.h"
#include "trade/ticket/QZBuyAndSellTradeLogic.h"
#include "trade/ticket/QZDealLockVCDelegate.h"
#include "trade/ticket/QZTradeStyleDelegate.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/popups/QZPopWindowDelegate.h"
#include "uikit/search/SearchViewDelegate.h"
#include "uikit/views/QZDrawViewiewDelegate.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class BuyOrSellTradeViewDelegate;
class DrawViewBgColor;
class QLabel;
class QMenu;
class PwdView;
class QZDealLockVC;
class QZFiveLevVC;
class QZLabel;
class QZPopWindow;
class QZSearchVC;
class QZTipsButton;
class QZTradeStylePopVC;
class TextFiledCursorSet;

namespace qz {
struct QZOrderBookServices;
class QZTicketButton;
class QZTicketHoverArea;
class QZTicketLayerView;
} // namespace qz

// One order ticket: the Hong Kong or US order entry in one of two layouts,
// layout one a 180 x 275 column, layout two 400 x 310 with the compact order
// book on its right half. Both layouts are built at once and the entry
// controls exist in each under twin names (codeTextBox / secCodeTxt ...);
// only the layout of showType() sits in the ticket. The controls carry the
// layout resource's names as objectNames.
//
// What the ticket does lives in QZBuyAndSellTradeLogic; the widget lays
// out, paints, forwards its controls' events there and serves the logic's
// field reads and writes. The container calls appear() and disappear()
// with its own.
class QZBuyAndSellTradeVC : public QWidget,
                            public QZBuyAndSellTradeFields,
                            public QZTradeStyleDelegate,
                            public QZPopWindowDelegate,
                            public SearchViewDelegate,
                            public QZDrawViewiewDelegate,
                            public TextFiledCursorSetResponderDelegate,
                            public QZDealLockVCDelegate,
                            public CondOrderDelegate
{
    Q_OBJECT

public:
    static constexpr int kTypeOneWidth = 180;
    static constexpr int kTypeOneHeight = 275;
    static constexpr int kTypeTwoWidth = 400;
    static constexpr int kTypeTwoHeight = 310;
    static constexpr int kTopHeight = 30;
    static constexpr int kOrderBookTop = 25;
    static constexpr int kStylePopWidth = 220;
    static constexpr int kStylePopHeight = 120;

    // panelType: 0 layout one, anything else layout two. marketType: 0 Hong
    // Kong, 2 US.
    // services: the logic's; its fields and screen are the widget.
    QZBuyAndSellTradeVC(qint64 panelType, qint64 marketType, bool isFastTrade,
                        QWidget *parent = nullptr,
                        QZBuyAndSellTradeLogic::Services services = {});
    ~QZBuyAndSellTradeVC() override;

    static QZBuyAndSellTradeVC *initWithPanelType(qint64 panelType, qint64 marketType,
                                                  bool isFastTrade, QWidget *parent = nullptr);

    // The panel size of a layout.
    static QSize panelSize(qint64 showType);

    QZBuyAndSellTradeLogic &logic() { return *m_logic; }
    const QZBuyAndSellTradeLogic &logic() const { return *m_logic; }
    qz::ScreenLifetime &lifetime() { return m_logic->lifetime(); }
    // The container's appear and disappear: the ticket and its order book.
    void appear();
    void disappear();

    qint64 showType() const { return m_logic->showType(); }
    qint64 markType() const { return m_logic->markType(); }
    bool isFastTrade() const { return m_logic->isFastTrade(); }
    bool isMargin() const { return m_logic->isMargin(); }
    bool isBuy() const { return m_logic->isBuy(); }
    bool isShowDelBtn() const { return m_logic->isShowDelBtn(); }
    void setIsShowDelBtn(bool show);
    QString identifier() const { return m_logic->identifier(); }
    void setIdentifier(const QString &identifier) { m_logic->setIdentifier(identifier); }
    // The container; its calls name this widget as the ticket.
    void setQzBuyAndSellTradeDelegate(BuyOrSellTradeViewDelegate *delegate);

    QWidget *currentView() const { return m_currentView; }
    QWidget *typeOneView() const { return m_typeOneView; }
    QWidget *typeTwoView() const { return m_typeTwoView; }
    DrawViewBgColor *topView() const { return m_topView; }
    QZFiveLevVC *fiveLevVC() const { return m_fiveLevVC; }
    QZTipsButton *setStyleBtn() const { return m_setStyleBtn; }
    QZTipsButton *tipBtn() const { return m_tipBtn; }
    QZTipsButton *firTipBtn() const { return m_firTipBtn; }
    QZTipsButton *secTipBtn() const { return m_secTipBtn; }
    // The box holding the focus frame; the code box until another takes it.
    QWidget *tmpView();
    void setTmpView(QWidget *view) { m_tmpView = view; }

    // ---- Layouts -----------------------------------------------------------------

    // QZTradeStyleDelegate: switches to layout t (also to the one shown).
    void placeOrderStyleSelectType(qint64 selectType) override;
    // Opens the layout choice pop-up under the style button.
    void selectChangeStyleAction();
    QZTradeStylePopVC *stylePopVC();
    QZPopWindow *stylePopWindow() const { return m_stylePopWindow; }

    // Side colouring: a tab of tag 0 buys, any other sells.
    void typeOneViewInit(qz::QZTicketButton *tab);
    void typeTwoViewInit(qz::QZTicketButton *tab);
    // The side switch of the current layout, as a click on that tab.
    void buyClickAction(qz::QZTicketButton *tab);
    // Moves the margin tip, hidden, beside the current layout's amount.
    void addTipBtnToCurrentView();
    // Power readouts back to "0".
    void initBuyOrSellUI();
    // Installs the hover areas (the order button's and the eight readouts').
    void updateViewConstraints();

    // Hover, as the areas report it: the point in the ticket's coordinates.
    void mouseEntered(const QPoint &point);
    void mouseExited();
    // Ends editing in the code, price and quantity fields of both layouts.
    void mouseDown();

    // The eight readout buttons of layout two that light up under the pointer.
    const std::array<qz::QZTicketButton *, 8> &hoverReadouts() const { return m_hoverReadouts; }

    // Places the search pop-up under the anchor: h anchor heights tall, w
    // anchor widths wide.
    void PopWindow(QWidget *anchor, qint64 height, float width);
    QZPopWindow *popWindow() const { return m_popWindow; }
    QZSearchVC *searchVC();

    // ---- Styling helpers ------------------------------------------------------------

    static void cornerRadius(qz::QZTicketLayerView *view, const QString &bgColorName, double radius);
    static void setViewBorderColor(QWidget *view, const QString &strColor);
    void setTextFiledCursorSet(TextFiledCursorSet *field);
    static void setBtn(qz::QZTicketButton *button, const QString &title, int font,
                       const QColor &textColor, const QColor &bgColor, const QColor &borderColor,
                       int borderWidth, int cornerRadius);

    // ---- QZBuyAndSellTradeFields ------------------------------------------------------

    QString text(Layout layout, Role role) const override;
    void setText(Layout layout, Role role, const QString &text) override;
    void setTextColorName(Layout layout, Role role, const QString &themeColorName) override;
    void focus(Layout layout, Role role) override;
    void resignFocus(Layout layout, Role role) override;
    void setBoxBorder(Layout layout, Box box, const QString &colorName) override;
    void setCrosshairCursor() override;
    void showSide(bool isBuy) override;
    void setMarginTipVisible(bool visible) override;
    void orderBookSetStock(qint64 marketType, const QZStockItem &stockItem) override;
    void orderBookEmpty() override;
    void showSearchRows(const QList<QZSearchStockData> &rows, const QString &identifier) override;
    void closeSearchList() override;
    bool isConfirmationOpen() const override { return m_logic->isConfirmationOpen(); }
    void pressOrderButton(Layout layout) override;

    // The controls behind the logic's names.
    TextFiledCursorSet *field(Layout layout, Role role) const;
    QWidget *control(Layout layout, Role role) const;
    QWidget *box(Layout layout, Box box) const;

    // QZPopWindowDelegate
    void qzPopWindowWillClosed(QZPopWindow *window) override;
    // SearchViewDelegate
    void selectedRowCell(int row) override;
    // QZDrawViewiewDelegate: the title bar's copy and paste menu.
    void drawViewActionRightMouseUp(DrawViewBgColor *view, QMouseEvent *event) override;
    // The title bar's menu, made empty on first use.
    QMenu *minutesKMenu();
    // TextFiledCursorSetResponderDelegate
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet *field) override;

    // ==== Entry: type and price-source menus, steps, presets, power ====

    // The type menu: QAction data holds the type's tag, the chosen type is
    // checked. Made on first use, re-checked at every request.
    QMenu *dealTypeMenu();
    // Pops it under the current layout's type box, without a nested loop.
    void popDealtypeAction();
    // The price-source menus ("buy" tags 0-3, "sell" tags 4-7).
    QMenu *buyPriceMenu();
    QMenu *sellPriceMenu();
    // A lock button: the price lock pops the side's price-source menu, the
    // quantity lock the preset list.
    void perInfoAction(qz::QZTicketButton *lock);
    QZDealLockVC *dealLockVC();
    QZPopWindow *dealPopWindow() const { return m_dealPopWindow; }
    // The cover over a layout's price box while a type has no price of its own.
    QWidget *priceCover(Layout layout) const;

    void setPriceCovered(Layout layout, bool covered) override;
    void setPriceSourceEnabled(Layout layout, bool enabled) override;
    void setTypeHintText(Layout layout, const QString &hint) override;
    void setTypeHintVisible(Layout layout, bool visible) override;
    // QZDealLockVCDelegate
    void clickCellCallBack() override;

    // CondOrderDelegate: the member works in the form, or a try ended; the
    // ticket's own boxes lose their highlight.
    void condOrderHandleCallBack() override { restoreBoxBorders(); }
    void condOrderResultCallBack() override { restoreBoxBorders(); }
    // The form's view while the 条件单 type is chosen, else null.
    QWidget *conditionFormView() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showConditionForm(bool shown);
    void restoreBoxBorders();
    bool m_condFormShown = false;
    void buildTopView();
    void buildTypeOneView();
    void buildTypeTwoView();
    void buildOrderBook(const qz::QZOrderBookServices &services);
    void viewDidLoad();
    void setUpUI();
    void setTwoViewUI();
    void layoutTypeOne();
    void layoutTypeTwo();
    void placeCurrentView();
    void placeOrderBook();
    void placeTipBtn();
    void placeStyleButtons();
    void connectFields();
    // Which layout and role a field of either layout plays.
    bool roleOf(const QObject *field, Layout *layout, Role *role) const;
    void windowWillClose(QObject *window);

    std::unique_ptr<QZBuyAndSellTradeLogic> m_logic;
    // The focus moves because the logic asked, not because the member clicked.
    bool m_focusFromLogic = false;

    // Shared by both layouts.
    DrawViewBgColor *m_topView = nullptr;
    QZLabel *m_titLabel = nullptr;
    qz::QZTicketLayerView *m_topLineView = nullptr;
    qz::QZTicketButton *m_delBtn = nullptr;
    QZTipsButton *m_setStyleBtn = nullptr;
    QPointer<QWidget> m_currentView;
    QWidget *m_typeOneView = nullptr;
    QWidget *m_typeTwoView = nullptr;
    QPointer<QWidget> m_tmpView;

    // Layout one.
    qz::QZTicketButton *m_buyButton = nullptr;
    qz::QZTicketButton *m_sellButton = nullptr;
    QZLabel *m_typeTitle = nullptr;
    qz::QZTicketLayerView *m_typeBox = nullptr;
    TextFiledCursorSet *m_typeTextBox = nullptr;
    qz::QZTicketButton *m_typeBoxButton = nullptr;
    QLabel *m_typeImg = nullptr;
    QZLabel *m_codeTitle = nullptr;
    qz::QZTicketLayerView *m_codeBox = nullptr;
    TextFiledCursorSet *m_codeTextBox = nullptr;
    qz::QZTicketButton *m_codeBoxButton = nullptr;
    QZLabel *m_codeName = nullptr;
    QZLabel *m_priceTitle = nullptr;
    qz::QZTicketLayerView *m_priceBox = nullptr;
    TextFiledCursorSet *m_priceTextBox = nullptr;
    qz::QZTicketButton *m_styOnePriMinBtn = nullptr;
    qz::QZTicketButton *m_styOnePriMinAdd = nullptr;
    qz::QZTicketLayerView *m_firPriceLine = nullptr;
    qz::QZTicketButton *m_firPriceBtn = nullptr;
    QZLabel *m_numberTitle = nullptr;
    qz::QZTicketLayerView *m_numberBox = nullptr;
    TextFiledCursorSet *m_numberTextBox = nullptr;
    qz::QZTicketButton *m_styOneNumMinBtn = nullptr;
    qz::QZTicketButton *m_styOneNumMinAdd = nullptr;
    qz::QZTicketLayerView *m_firNumLine = nullptr;
    qz::QZTicketButton *m_firNumBtn = nullptr;
    QZLabel *m_buyTitle = nullptr;
    qz::QZTicketButton *m_buyNumber = nullptr;
    QZLabel *m_soldTitle = nullptr;
    qz::QZTicketButton *m_soldNumber = nullptr;
    QZLabel *m_marignTit = nullptr;
    qz::QZTicketButton *m_marignBtn = nullptr;
    QZLabel *m_orderAmount = nullptr;
    qz::QZTicketButton *m_buyOrSellBtn = nullptr;

    // Layout two.
    qz::QZTicketButton *m_secBuyBtn = nullptr;
    qz::QZTicketButton *m_secSellBtn = nullptr;
    qz::QZTicketLayerView *m_bottomLine = nullptr;
    qz::QZTicketLayerView *m_styleTwoBuyLineView = nullptr;
    qz::QZTicketLayerView *m_styleTwoSellLineView = nullptr;
    qz::QZTicketLayerView *m_styleTwoMiddleLineView = nullptr;
    QZLabel *m_styleTwoTypeTextField = nullptr;
    qz::QZTicketLayerView *m_secTypeBox = nullptr;
    TextFiledCursorSet *m_secTypeTxt = nullptr;
    qz::QZTicketButton *m_secTypeBtn = nullptr;
    QLabel *m_secTypeImg = nullptr;
    QZLabel *m_styleTwoCodeTextField = nullptr;
    qz::QZTicketLayerView *m_secCodeBox = nullptr;
    TextFiledCursorSet *m_secCodeTxt = nullptr;
    qz::QZTicketButton *m_secCodeBtn = nullptr;
    QZLabel *m_secCodeName = nullptr;
    QZLabel *m_secBuySellPriceTit = nullptr;
    qz::QZTicketLayerView *m_secPriceBox = nullptr;
    TextFiledCursorSet *m_secPriceTxt = nullptr;
    qz::QZTicketButton *m_styTwoPriMinBtn = nullptr;
    qz::QZTicketButton *m_styTwoPriAddBtn = nullptr;
    qz::QZTicketLayerView *m_priceLine = nullptr;
    qz::QZTicketButton *m_secPriceBtn = nullptr;
    QZLabel *m_secNumTit = nullptr;
    qz::QZTicketLayerView *m_secNumBox = nullptr;
    TextFiledCursorSet *m_secNumTxt = nullptr;
    qz::QZTicketButton *m_styTwoNumMinBtn = nullptr;
    qz::QZTicketButton *m_styTwoNumAddBtn = nullptr;
    qz::QZTicketLayerView *m_numLine = nullptr;
    qz::QZTicketButton *m_secNumBtn = nullptr;
    int m_secNumTopMargin = 30;
    QZLabel *m_secBuySellTit = nullptr;
    qz::QZTicketButton *m_secTradableBtn = nullptr;
    qz::QZTicketButton *m_firBuyFs = nullptr;
    qz::QZTicketButton *m_secBuyFs = nullptr;
    qz::QZTicketButton *m_thiBuyFs = nullptr;
    QZLabel *m_secBuySellMarTit = nullptr;
    qz::QZTicketButton *m_secFinCanBuy = nullptr;
    qz::QZTicketButton *m_firMarBuyFs = nullptr;
    qz::QZTicketButton *m_secMarBuyFs = nullptr;
    qz::QZTicketButton *m_thiMarBuyFs = nullptr;
    QZLabel *m_orderNum = nullptr;
    qz::QZTicketButton *m_reSetBtn = nullptr;
    qz::QZTicketButton *m_placeOrderBtn = nullptr;

    std::array<qz::QZTicketButton *, 8> m_hoverReadouts{};
    QZFiveLevVC *m_fiveLevVC = nullptr;

    // Tips.
    QZTipsButton *m_tipBtn = nullptr;
    QZTipsButton *m_firTipBtn = nullptr;
    QZTipsButton *m_secTipBtn = nullptr;
    std::array<QZTipsButton *, 4> m_lockTips{};

    // Hover areas, one per button, replaced on every pass.
    QPointer<qz::QZTicketHoverArea> m_focusArea;
    QHash<QWidget *, QPointer<qz::QZTicketHoverArea>> m_readoutAreas;

    // Pop-ups, made on first use and kept.
    QZPopWindow *m_stylePopWindow = nullptr;
    QZTradeStylePopVC *m_stylePopVC = nullptr;
    QZPopWindow *m_popWindow = nullptr;
    QZSearchVC *m_searchVC = nullptr;
    QMenu *m_minutesKMenu = nullptr;

    // ==== Entry ====
    void connectEntry();
    QMenu *priceMenu(bool buy);
    void popMenuUnder(QMenu *menu, QWidget *anchor, const QPoint &at);
    QMenu *m_dealTypeMenu = nullptr;
    QMenu *m_buyPriceMenu = nullptr;
    QMenu *m_sellPriceMenu = nullptr;
    std::array<QPointer<PwdView>, 2> m_priceCovers{};
    QZDealLockVC *m_dealLockVC = nullptr;
    QZPopWindow *m_dealPopWindow = nullptr;
};
