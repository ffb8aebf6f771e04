/*
 * Builds the order-entry ticket, with two alternative layouts of one form, a title bar, an order
 * book and pop-ups, and leaves the trading decisions to m_logic. Input reaches the logic through
 * clicks, textChanged, an event filter and focus callbacks. The logic answers by naming a layout
 * and a role, which field(), control() and box() turn into a widget. The constructor creates the
 * logic, the views and the order book before viewDidLoad styles and connects them.
 * placeCurrentView computes the geometry of both layouts on each pass, so the hidden one stays
 * ready for a switch.
 */
#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include "trade/condorders/QZConditionOrderVC.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "quote/orderbook/QZFiveLevVC.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "session/member/UserModel.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "trade/ticket/QZDealSearchCell.h"
#include "trade/ticket/QZTicketHoverArea.h"
#include "trade/ticket/QZTicketLayerView.h"
#include "trade/ticket/QZTradeStylePopVC.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearchVC.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <tuple>

namespace {

const QString kTicketRemoveSubView = QStringLiteral("tradeRemoveSubViewNotification");
const QString kTicketHKDefaultType = QStringLiteral("增强限价单");
const QString kTicketUSDefaultType = QStringLiteral("限价单");
const QString kTicketAmountPrompt = QStringLiteral("订单金额");
const QString kTicketMarginTip = QStringLiteral("若买入,会用到融资");
const QString kTicketAuctionTip =
    QStringLiteral("竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单");

// Row metrics of the two forms: caption, box and lock button on one line.
constexpr int kTicketRowHeight = 24;
// Both layouts keep this much room to the right of a box, plus a margin of 4 in layout one and 6
// in layout two. A larger lock needs no other change there, because the box width is derived from
// it.
constexpr int kTicketLockSize = 20;
constexpr int kTicketStepWidth = 20;
constexpr int kTicketTipSize = 24;

QZSkinThemeManager *ticketSkin()
{
    return QZSkinThemeManager::shareSkinManager();
}

QColor ticketColor(const char *key)
{
    return ticketSkin()->colorForName(key);
}

// The widget belongs to its parent, so the raw pointer is for use and not for deleting. The object
// name makes it reachable through findChild.
template <typename T>
T *ticketMake(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QZLabel *ticketLabel(QWidget *parent, const char *name, const QString &text, int pixelSize = 12)
{
    auto *label = ticketMake<QZLabel>(parent, name);
    label->setText(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

qz::QZTicketButton *ticketButton(QWidget *parent, const char *name, const QString &title = QString())
{
    auto *button = new qz::QZTicketButton(title, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A readout: a figure that reads left to right like the text beside it.
qz::QZTicketButton *ticketReadout(QWidget *parent, const char *name)
{
    qz::QZTicketButton *button = ticketButton(parent, name, QStringLiteral("0"));
    button->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return button;
}

void ticketSetImage(qz::QZTicketButton *button, const char *imageName)
{
    button->setImage(ticketSkin()->imageForName(QLatin1String(imageName)));
}

void ticketSetTextColor(QZLabel *label, const char *key)
{
    label->setTextColor(ticketColor(key));
}

// The box of an entry field: the field left, the step buttons or the menu
// arrow at its right end.
void ticketPlaceField(QWidget *box, QWidget *field, int rightReserve)
{
    // The text starts 4 in from the left edge. A box 100 wide with 18 reserved leaves the field 78
    // wide, from 4 to 81, and the arrow takes the rest.
    field->setGeometry(4, 0, box->width() - 4 - rightReserve, box->height());
}

// Works from the right end inwards. In a box 100 wide the plus button takes 80 to 99, the divider
// 79, the minus button 59 to 78, and the field gets the 55 from 4 to 58. The reserve of two steps
// plus 1 is what keeps the field from running under the minus button.
void ticketPlaceSteppers(QWidget *box, QWidget *field, QWidget *minus, QWidget *line, QWidget *plus)
{
    const int w = box->width();
    const int h = box->height();
    ticketPlaceField(box, field, 2 * kTicketStepWidth + 1);
    minus->setGeometry(w - 2 * kTicketStepWidth - 1, 0, kTicketStepWidth, h);
    line->setGeometry(w - kTicketStepWidth - 1, 4, 1, h - 8);
    plus->setGeometry(w - kTicketStepWidth, 0, kTicketStepWidth, h);
}

// The rows both layouts hold, built alike under each layout's names.
using TicketTabs = std::tuple<qz::QZTicketButton *, qz::QZTicketButton *>;
using TicketMenuBox = std::tuple<qz::QZTicketLayerView *, TextFiledCursorSet *, QLabel *, qz::QZTicketButton *>;
using TicketCodeBox = std::tuple<qz::QZTicketLayerView *, TextFiledCursorSet *, qz::QZTicketButton *>;
// The field, its minus and plus steps with the divider between, and the
// lock button beside the box.
using TicketStepRow = std::tuple<qz::QZTicketLayerView *, TextFiledCursorSet *, qz::QZTicketButton *,
                                 qz::QZTicketLayerView *, qz::QZTicketButton *, qz::QZTicketButton *>;

// Buy (tag 0) and sell (tag 1).
TicketTabs ticketSideTabs(QWidget *view, const char *buy, const char *sell)
{
    qz::QZTicketButton *buyTab = ticketButton(view, buy, QStringLiteral("买入"));
    // The side is read from this tag later: buyClickAction, typeOneViewInit and typeTwoViewInit
    // test for 0. Both layouts use the same two values, so one handler serves the four tabs.
    buyTab->setTag(0);
    qz::QZTicketButton *sellTab = ticketButton(view, sell, QStringLiteral("卖出"));
    sellTab->setTag(1);
    return {buyTab, sellTab};
}

// The order type: a read-only field, its arrow, and a button over the box.
TicketMenuBox ticketMenuBox(QWidget *view, const std::array<const char *, 4> &names)
{
    auto *box = ticketMake<qz::QZTicketLayerView>(view, names[0]);
    auto *field = ticketMake<TextFiledCursorSet>(box, names[1]);
    // The type is picked from a menu and not typed, so the keyboard must not change it.
    // connectFields leaves this field out for the same reason: there are no edits to report.
    field->setReadOnly(true);
    // A braced list is evaluated from left to right, so the button is created last and lies above
    // the field and the arrow. With another order the field could cover the button and take its
    // clicks.
    return {box, field, ticketMake<QLabel>(box, names[2]), ticketButton(box, names[3])};
}

// The code: the field and the button of the recent codes at its end.
TicketCodeBox ticketCodeBox(QWidget *view, const std::array<const char *, 3> &names)
{
    auto *box = ticketMake<qz::QZTicketLayerView>(view, names[0]);
    return {box, ticketMake<TextFiledCursorSet>(box, names[1]), ticketButton(box, names[2])};
}

TicketStepRow ticketStepRow(QWidget *view, const std::array<const char *, 6> &names)
{
    auto *box = ticketMake<qz::QZTicketLayerView>(view, names[0]);
    // The first five widgets are placed inside the box, but the lock button is a child of the
    // view. Its geometry is therefore in the view's coordinates, beside the box and not within it.
    return {box,
            ticketMake<TextFiledCursorSet>(box, names[1]),
            ticketButton(box, names[2]),
            ticketMake<qz::QZTicketLayerView>(box, names[3]),
            ticketButton(box, names[4]),
            ticketButton(view, names[5])};
}

} // namespace

// The ticket serves the logic in two roles, as its fields and as its screen, so the logic holds
// pointers back to this object and must not outlive it. Any panelType other than 0 is stored as 1.
// The build calls come after the logic because buildOrderBook hands the logic to the book as its
// delegate and asks for the market type.
QZBuyAndSellTradeVC::QZBuyAndSellTradeVC(qint64 panelType, qint64 marketType, bool isFastTrade,
                                         QWidget *parent, QZBuyAndSellTradeLogic::Services services)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QZBuyAndSellTradeVC"));
    services.fields = this;
    services.screen = this;
    if (!services.alertParent)
        services.alertParent = this;
    // The order book of layout two reads the same servers as the ticket.
    qz::QZOrderBookServices book;
    // These members are copied before services is moved into the logic below. Read after the move,
    // they could be empty and the book would have no data source.
    book.sockets = services.sockets;
    book.subscriptions = services.subscriptions;
    book.canReadLv2 = services.canReadLv2;
    book.isGreyMarketStock = services.isGreyMarketStock;
    book.pushFrequencyNum = services.pushFrequencyNum;
    m_logic = std::make_unique<QZBuyAndSellTradeLogic>(panelType == 0 ? 0 : 1, marketType,
                                                       isFastTrade, std::move(services));
    // There is no container yet. setQzBuyAndSellTradeDelegate repeats this call once a host
    // supplies one.
    m_logic->setDelegate(nullptr, this);
    // The slot places views that do not exist yet at this point. That works because the logic's
    // own viewDidLoad runs at the very end of the constructor, when the views are built.
    connect(m_logic.get(), &QZBuyAndSellTradeLogic::conditionFormShown, this,
            &QZBuyAndSellTradeVC::showConditionForm);
    buildTopView();
    buildTypeOneView();
    buildTypeTwoView();
    buildOrderBook(book);
    viewDidLoad();
}

// The order book has a lifetime of its own beside the logic's. A host that shows or hides the
// ticket without calling appear and disappear leaves both of them uninformed.
void QZBuyAndSellTradeVC::appear()
{
    m_logic->appear();
    m_fiveLevVC->lifetime().appear();
}

void QZBuyAndSellTradeVC::disappear()
{
    m_logic->disappear();
    m_fiveLevVC->lifetime().disappear();
}

// The order matters here. First the callbacks into this object are cut, then the helpers and
// pop-ups go, and the logic goes last. The child widgets are still alive throughout, since
// QWidget's destructor deletes them only after this body and the members are done.
QZBuyAndSellTradeVC::~QZBuyAndSellTradeVC()
{
    // Takes the window off the shared stack while its pointer is still valid. The stack lives
    // longer than the ticket and would otherwise keep an entry for a deleted window.
    if (m_stylePopWindow)
        QZStackArea::shareStackManager()->popWindow(m_stylePopWindow);
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
    if (m_stylePopWindow)
        m_stylePopWindow->setPopDelegate(nullptr);
    if (m_topView)
        m_topView->setDelegate(nullptr);
    // The book's delegate is the logic, which is reset at the end of this destructor. The book
    // itself is a child widget and survives that, so the pointer has to be cleared first.
    if (m_fiveLevVC)
        m_fiveLevVC->setDelegate(nullptr);
    if (m_searchVC)
        m_searchVC->setSearchDelegate(nullptr);
    // The fields are destroyed by the base class, after this part of the object is gone. A focus
    // change during that teardown would otherwise call txtFieldDidResignFirstResponder on a
    // half-destroyed ticket.
    for (TextFiledCursorSet *field : findChildren<TextFiledCursorSet *>())
        field->setResponDelegate(nullptr);
    // The buttons' teardown would still pass enter and leave on to the ticket.
    delete m_focusArea.data();
    for (const QPointer<qz::QZTicketHoverArea> &area : std::as_const(m_readoutAreas))
        delete area.data();
    // The pop-ups own their content once it is installed; before they go,
    // nothing may call back into the half-destroyed ticket.
    if (!m_stylePopWindow)
        delete m_stylePopVC;
    if (!m_popWindow)
        delete m_searchVC;
    // Both windows were created with the ticket as parent and would be deleted anyway, but only
    // after the logic and the members. Deleting them here keeps their teardown within the time in
    // which the ticket is intact.
    delete m_stylePopWindow;
    delete m_popWindow;
    // The logic releases its subscriptions while the fields still exist.
    m_logic.reset();
}

// Builds the ticket with the constructor's default services. With a null parent the caller owns
// the result.
QZBuyAndSellTradeVC *QZBuyAndSellTradeVC::initWithPanelType(qint64 panelType, qint64 marketType,
                                                           bool isFastTrade, QWidget *parent)
{
    return new QZBuyAndSellTradeVC(panelType, marketType, isFastTrade, parent);
}

// Value 0 stands for layout one, and any other value gives the size of layout two.
QSize QZBuyAndSellTradeVC::panelSize(qint64 showType)
{
    return showType == 0 ? QSize(kTypeOneWidth, kTypeOneHeight)
                         : QSize(kTypeTwoWidth, kTypeTwoHeight);
}

// ---- Building ------------------------------------------------------------------------------

void QZBuyAndSellTradeVC::viewDidLoad()
{
    // Set before the calls below because setUpUI picks the parent of the margin tip from it.
    m_currentView = showType() == 0 ? m_typeOneView : m_typeTwoView;

    // Market defaults, margin status and the buy side.
    m_logic->viewDidLoad();
    m_titLabel->setText(m_logic->title());
    m_setStyleBtn->setVisible(m_logic->showsStyleButton());
    m_delBtn->setVisible(m_logic->showsCloseButton());

    // Styling runs after the logic has loaded, since setUpUI and showSide both read isMargin().
    // showSide follows the two styling steps because it overrides some of their colours, such as
    // that of the order buttons.
    setTwoViewUI();
    setUpUI();
    showSide(true);
    connectFields();
    connectEntry();

    m_typeOneView->setVisible(m_currentView == m_typeOneView);
    m_typeTwoView->setVisible(m_currentView == m_typeTwoView);
    resize(panelSize(showType()));
    // A resize of a widget that is not shown yet delivers its resize event only when it is shown.
    // The direct call gives the children correct geometry at once.
    placeCurrentView();
}

void QZBuyAndSellTradeVC::buildTopView()
{
    m_topView = new DrawViewBgColor(ticketColor(qz::kTheme_entrust_tit), this);
    m_topView->setObjectName(QStringLiteral("topView"));
    // Lets the title bar report a right click to drawViewActionRightMouseUp, which opens the copy
    // and paste menu.
    m_topView->setDelegate(this);
    m_titLabel = ticketLabel(m_topView, "titLabel", QString(), 13);
    ticketSetTextColor(m_titLabel, qz::kTheme_t_main);
    m_topLineView = ticketMake<qz::QZTicketLayerView>(m_topView, "topLineView");
    qz::setLayerBackground(m_topLineView, ticketColor(qz::kTheme_l_main));
    m_delBtn = ticketButton(m_topView, "delBtn");
    ticketSetImage(m_delBtn, "QZPanel_closed");
    connect(m_delBtn, &QAbstractButton::clicked, this, [this] { m_logic->removeBtnAction(); });
    // The rectangle given here is a starting size. placeStyleButtons moves the button to its place
    // at the right end of the bar.
    m_setStyleBtn = new QZTipsButton(QRect(0, 0, 30, 30),
                                     ticketSkin()->imageStringForName(
                                         QStringLiteral("QZStock_Panel_setter")),
                                     QStringLiteral("切换样式"), QSizeF(55, 20), m_topView);
    m_setStyleBtn->setObjectName(QStringLiteral("setStyleBtn"));
    m_setStyleBtn->setClickBlock([this](QZTipsButton *) { selectChangeStyleAction(); });
}

void QZBuyAndSellTradeVC::buildTypeOneView()
{
    QWidget *view = m_typeOneView = ticketMake<QWidget>(this, "typeOneView");
    std::tie(m_buyButton, m_sellButton) = ticketSideTabs(view, "buyButton", "sellButton");

    m_typeTitle = ticketLabel(view, "typeTitle", QStringLiteral("类型"));
    std::tie(m_typeBox, m_typeTextBox, m_typeImg, m_typeBoxButton) =
        ticketMenuBox(view, {"typeBox", "typeTextBox", "typeImg", "typeBoxButton"});

    m_codeTitle = ticketLabel(view, "codeTitle", QStringLiteral("代码"));
    std::tie(m_codeBox, m_codeTextBox, m_codeBoxButton) =
        ticketCodeBox(view, {"codeBox", "codeTextBox", "codeBoxButton"});
    m_codeName = ticketLabel(view, "codeName", QStringLiteral("股票名称"));

    m_priceTitle = ticketLabel(view, "priceTitle", QStringLiteral("价格"));
    std::tie(m_priceBox, m_priceTextBox, m_styOnePriMinBtn, m_firPriceLine, m_styOnePriMinAdd, m_firPriceBtn) =
        ticketStepRow(view, {"priceBox", "priceTextBox", "styOnePriMinBtn", "firPriceLine", "styOnePriMinAdd",
                             "firPriceBtn"});

    m_numberTitle = ticketLabel(view, "numberTitle", QStringLiteral("数量"));
    std::tie(m_numberBox, m_numberTextBox, m_styOneNumMinBtn, m_firNumLine, m_styOneNumMinAdd, m_firNumBtn) =
        ticketStepRow(view, {"numberBox", "numberTextBox", "styOneNumMinBtn", "firNumLine", "styOneNumMinAdd",
                             "firNumBtn"});

    m_buyTitle = ticketLabel(view, "buyTitle", QStringLiteral("可买:"));
    m_buyNumber = ticketReadout(view, "buyNumber");
    m_soldTitle = ticketLabel(view, "soldTitle", QStringLiteral("可卖:"));
    m_soldNumber = ticketReadout(view, "soldNumber");
    m_marignTit = ticketLabel(view, "marignTit", QStringLiteral("融资可买:"));
    m_marignBtn = ticketReadout(view, "marignBtn");
    // Hidden until the margin status is known. setUpUI shows the pair for a margin account, and
    // typeOneViewInit then hides it again on the sell side.
    m_marignTit->hide();
    m_marignBtn->hide();
    m_orderAmount = ticketLabel(view, "orderAmount", kTicketAmountPrompt);
    m_buyOrSellBtn = ticketButton(view, "buyOrSellBtn", QStringLiteral("买入"));
    m_buyOrSellBtn->setTitlePixelSize(14);
}

void QZBuyAndSellTradeVC::buildTypeTwoView()
{
    QWidget *view = m_typeTwoView = ticketMake<QWidget>(this, "typeTwoView");
    std::tie(m_secBuyBtn, m_secSellBtn) = ticketSideTabs(view, "secBuyBtn", "secSellBtn");
    m_bottomLine = ticketMake<qz::QZTicketLayerView>(view, "bottomLine");
    m_styleTwoBuyLineView = ticketMake<qz::QZTicketLayerView>(view, "styleTwoBuyLineView");
    m_styleTwoSellLineView = ticketMake<qz::QZTicketLayerView>(view, "styleTwoSellLineView");
    m_styleTwoMiddleLineView = ticketMake<qz::QZTicketLayerView>(view, "styleTwoMiddleLineView");

    m_styleTwoTypeTextField = ticketLabel(view, "styleTwoTypeTextField", QStringLiteral("类型"));
    std::tie(m_secTypeBox, m_secTypeTxt, m_secTypeImg, m_secTypeBtn) =
        ticketMenuBox(view, {"secTypeBox", "secTypeTxt", "secTypeImg", "secTypeBtn"});

    m_styleTwoCodeTextField = ticketLabel(view, "styleTwoCodeTextField", QStringLiteral("代码"));
    std::tie(m_secCodeBox, m_secCodeTxt, m_secCodeBtn) =
        ticketCodeBox(view, {"secCodeBox", "secCodeTxt", "secCodeBtn"});
    m_secCodeName = ticketLabel(view, "secCodeName", QStringLiteral("股票名称"));

    m_secBuySellPriceTit = ticketLabel(view, "secBuySellPriceTit", QStringLiteral("价格"));
    std::tie(m_secPriceBox, m_secPriceTxt, m_styTwoPriMinBtn, m_priceLine, m_styTwoPriAddBtn, m_secPriceBtn) =
        ticketStepRow(view, {"secPriceBox", "secPriceTxt", "styTwoPriMinBtn", "priceLine", "styTwoPriAddBtn",
                             "secPriceBtn"});

    m_secBuySellTit = ticketLabel(view, "secBuySellTit", QStringLiteral("可买"));
    m_secTradableBtn = ticketReadout(view, "secTradableBtn");
    m_firBuyFs = ticketButton(view, "firBuyFs");
    m_secBuyFs = ticketButton(view, "secBuyFs");
    m_thiBuyFs = ticketButton(view, "thiBuyFs");
    m_secBuySellMarTit = ticketLabel(view, "secBuySellMarTit", QStringLiteral("融资可买"));
    m_secFinCanBuy = ticketReadout(view, "secFinCanBuy");
    m_firMarBuyFs = ticketButton(view, "firMarBuyFs");
    m_secMarBuyFs = ticketButton(view, "secMarBuyFs");
    m_thiMarBuyFs = ticketButton(view, "thiMarBuyFs");
    qint64 tag = 0;
    // Tags run from 0 to 5 across both rows: 0, 1 and 2 for 1/2, 1/3 and 1/4 of the ordinary row,
    // then 3, 4 and 5 for the same fractions of the margin row. The order of this list therefore
    // has a meaning and must match the titles given in setTwoViewUI.
    for (qz::QZTicketButton *fraction :
         {m_firBuyFs, m_secBuyFs, m_thiBuyFs, m_firMarBuyFs, m_secMarBuyFs, m_thiMarBuyFs})
        fraction->setTag(tag++);

    m_secNumTit = ticketLabel(view, "secNumTit", QStringLiteral("数量"));
    std::tie(m_secNumBox, m_secNumTxt, m_styTwoNumMinBtn, m_numLine, m_styTwoNumAddBtn, m_secNumBtn) =
        ticketStepRow(view, {"secNumBox", "secNumTxt", "styTwoNumMinBtn", "numLine", "styTwoNumAddBtn", "secNumBtn"});

    m_orderNum = ticketLabel(view, "orderNum", kTicketAmountPrompt);
    m_reSetBtn = ticketButton(view, "reSetBtn");
    m_placeOrderBtn = ticketButton(view, "placeOrderBtn");

    // These eight get the hover frame. updateViewConstraints creates an area for each of them,
    // mouseEntered draws the frame and mouseExited removes it. A readout added to the layout but
    // not to this list stays without hover.
    m_hoverReadouts = {m_secTradableBtn, m_firBuyFs, m_secBuyFs, m_thiBuyFs,
                       m_secFinCanBuy, m_firMarBuyFs, m_secMarBuyFs, m_thiMarBuyFs};
    for (qz::QZTicketButton *readout : m_hoverReadouts)
        readout->setCursor(Qt::PointingHandCursor);

}

void QZBuyAndSellTradeVC::buildOrderBook(const qz::QZOrderBookServices &services)
{
    // The book is a child of layout two, so it disappears with that layout and is placed in its
    // coordinates.
    m_fiveLevVC = QZFiveLevVC::init(services, m_typeTwoView);
    m_fiveLevVC->setObjectName(QStringLiteral("fiveLevVC"));
    // Its clicks are the logic's business.
    m_fiveLevVC->setDelegate(m_logic.get());
    m_fiveLevVC->setMarketType(markType());
}

// Sets the look of layout two that does not depend on the side. The order button gets its buying
// look here, which typeTwoViewInit replaces when the side is known or changes.
void QZBuyAndSellTradeVC::setTwoViewUI()
{
    QZSkinThemeManager *skin = ticketSkin();
    for (qz::QZTicketLayerView *box : {m_secTypeBox, m_secCodeBox, m_secPriceBox, m_secNumBox})
        cornerRadius(box, skin->colorStringForName(QLatin1String(qz::kTheme_trade_txt_bg)), 2);
    const QColor infTxt = ticketColor(qz::kTheme_btnc_infTxt);
    const std::array<std::pair<qz::QZTicketButton *, const char *>, 6> fractions{{
        {m_firBuyFs, "1/2"},
        {m_secBuyFs, "1/3"},
        {m_thiBuyFs, "1/4"},
        {m_firMarBuyFs, "1/2"},
        {m_secMarBuyFs, "1/3"},
        {m_thiMarBuyFs, "1/4"},
    }};
    for (const auto &[button, title] : fractions)
        setBtn(button, QLatin1String(title), 11, infTxt, Qt::transparent, Qt::transparent, 1, 0);
    setBtn(m_reSetBtn, QStringLiteral("重填"), 12, ticketColor(qz::kTheme_t_main),
           ticketColor(qz::kTheme_btnc_R), ticketColor(qz::kTheme_f_edit), 0, 2);
    setBtn(m_placeOrderBtn, QStringLiteral("买入"), 12, ticketColor(qz::kTheme_t_white),
           ticketColor(qz::kTheme_buy_bg), ticketColor(qz::kTheme_btnc_h), 0, 2);
    qz::setLayerBackground(m_styleTwoBuyLineView, Qt::transparent);
    qz::setLayerBackground(m_styleTwoSellLineView, Qt::transparent);
    qz::setLayerBackground(m_styleTwoMiddleLineView, ticketColor(qz::kTheme_l_main));
    for (QZLabel *label : {m_styleTwoTypeTextField, m_styleTwoCodeTextField, m_secBuySellPriceTit,
                           m_secNumTit, m_secCodeName})
        ticketSetTextColor(label, qz::kTheme_t_main);
    for (TextFiledCursorSet *field : {m_secTypeTxt, m_secCodeTxt, m_secPriceTxt, m_secNumTxt})
        setTextFiledCursorSet(field);
    ticketSetTextColor(m_secBuySellTit, qz::kTheme_btnc_dealTxt);
    ticketSetTextColor(m_secBuySellMarTit, qz::kTheme_btnc_dealTxt);
    m_secTradableBtn->setTitleColor(infTxt);
    m_secFinCanBuy->setTitleColor(infTxt);
}

void QZBuyAndSellTradeVC::setUpUI()
{
    QZSkinThemeManager *skin = ticketSkin();
    const QString alarm = skin->imageStringForName(QStringLiteral("QZTrade_alarm"));

    // Step buttons, lock buttons and divider lines of both layouts.
    for (qz::QZTicketButton *minus :
         {m_styOnePriMinBtn, m_styOneNumMinBtn, m_styTwoPriMinBtn, m_styTwoNumMinBtn})
        ticketSetImage(minus, "QZTrade_min");
    for (qz::QZTicketButton *plus :
         {m_styOnePriMinAdd, m_styOneNumMinAdd, m_styTwoPriAddBtn, m_styTwoNumAddBtn})
        ticketSetImage(plus, "QZTrade_add");
    for (qz::QZTicketButton *lock : {m_firPriceBtn, m_firNumBtn, m_secPriceBtn, m_secNumBtn})
        ticketSetImage(lock, "QZTrade_dealIcon");
    for (qz::QZTicketLayerView *line : {m_priceLine, m_numLine, m_firPriceLine, m_firNumLine})
        qz::setLayerBackground(line, ticketColor(qz::kTheme_deal_board));

    // Lock tips over the lock buttons: a click still reaches the lock.
    const std::array<std::pair<qz::QZTicketButton *, const char *>, 4> locks{{
        {m_firPriceBtn, "价格锁"},
        {m_firNumBtn, "数量锁"},
        {m_secPriceBtn, "价格锁"},
        {m_secNumBtn, "数量锁"},
    }};
    // The index ties a tip to its lock: 0 and 1 are price and quantity of layout one, 2 and 3 the
    // same of layout two. The layout methods place the tips by these fixed indexes, so the table
    // must keep its order.
    for (size_t i = 0; i < locks.size(); ++i) {
        qz::QZTicketButton *lock = locks[i].first;
        auto *tip = new QZTipsButton(QRect(0, 0, kTicketLockSize, kTicketLockSize), QString(),
                                     QLatin1String(locks[i].second), QSizeF(40, 18),
                                     lock->parentWidget());
        tip->setObjectName(QStringLiteral("lockTip%1").arg(i));
        // The tip lies exactly over the lock and receives the mouse itself. Passing the click on
        // with click() makes the lock emit its clicked signal as if it had been pressed directly.
        tip->setClickBlock([lock](QZTipsButton *) { lock->click(); });
        m_lockTips[i] = tip;
    }

    // Fold arrows, close button and the title bar.
    const QPixmap fold = skin->imageForName(QStringLiteral("QZStock_fold_down"));
    m_typeImg->setPixmap(fold);
    m_secTypeImg->setPixmap(fold);
    for (QLabel *arrow : {m_typeImg, m_secTypeImg}) {
        arrow->setAlignment(Qt::AlignCenter);
        // The arrow lies at the end of the type box. Without this attribute the label would be the
        // widget under the pointer there, and with it the button across the box gets the events.
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_codeBoxButton->setImage(fold);
    m_secCodeBtn->setImage(fold);

    // Layout one.
    for (QZLabel *label : {m_typeTitle, m_codeTitle, m_priceTitle, m_numberTitle, m_buyTitle,
                           m_soldTitle, m_marignTit, m_codeName})
        ticketSetTextColor(label, qz::kTheme_t_main);
    for (qz::QZTicketButton *readout : {m_buyNumber, m_soldNumber, m_marignBtn})
        readout->setTitleColor(ticketColor(qz::kTheme_Deal_buyBg));
    for (qz::QZTicketButton *tab : {m_buyButton, m_sellButton}) {
        tab->setTitleColor(ticketColor(qz::kTheme_t_inverse));
        qz::setLayerCornerRadius(tab, 2);
        tab->setTitlePixelSize(14);
    }
    for (qz::QZTicketButton *tab : {m_secBuyBtn, m_secSellBtn})
        tab->setTitlePixelSize(14);
    qz::setLayerCornerRadius(m_buyOrSellBtn, 2);
    for (qz::QZTicketLayerView *box : {m_typeBox, m_codeBox, m_priceBox, m_numberBox})
        cornerRadius(box, skin->colorStringForName(QLatin1String(qz::kTheme_trade_txt_bg)), 2);
    for (TextFiledCursorSet *field : {m_typeTextBox, m_codeTextBox, m_priceTextBox, m_numberTextBox})
        setTextFiledCursorSet(field);
    for (TextFiledCursorSet *field : {m_typeTextBox, m_secTypeTxt})
        field->setCursor(Qt::PointingHandCursor);

    // Margin tip and at-auction tips.
    m_tipBtn = new QZTipsButton(QRect(0, 0, kTicketTipSize, kTicketTipSize), alarm,
                                kTicketMarginTip, QSizeF(110, 20), m_currentView ? m_currentView.data()
                                                                                 : m_typeOneView);
    m_tipBtn->setObjectName(QStringLiteral("tipBtn"));
    m_firTipBtn = new QZTipsButton(QRect(0, 0, 18, 18), alarm, kTicketAuctionTip, QSizeF(250, 30),
                                   m_typeOneView);
    m_firTipBtn->setObjectName(QStringLiteral("firTipBtn"));
    m_firTipBtn->hide();
    m_secTipBtn = new QZTipsButton(QRect(0, 0, 15, 15), alarm, kTicketAuctionTip, QSizeF(250, 30),
                                   m_typeTwoView);
    m_secTipBtn->setObjectName(QStringLiteral("secTipBtn"));
    m_secTipBtn->hide();
    if (isMargin()) {
        m_buyTitle->setText(QStringLiteral("可买:"));
        m_marignTit->show();
        m_marignBtn->show();
    }
    addTipBtnToCurrentView();
}

// ---- Placement -----------------------------------------------------------------------------

void QZBuyAndSellTradeVC::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The suggestions' window is a window of its own: it goes with the
    // ticket, whatever took the ticket's window away.
    closeSearchList();
}

void QZBuyAndSellTradeVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCurrentView();
    // The platform's layout pass: hover areas follow the new geometry.
    updateViewConstraints();
}

void QZBuyAndSellTradeVC::placeStyleButtons()
{
    const int w = m_topView->width();
    const int h = m_topView->height();
    m_titLabel->setGeometry(8, 0, w / 2, h - 1);
    m_topLineView->setGeometry(0, h - 1, w, 1);
    // Asks isHidden and not isVisible. isVisible is false for a child as long as its window is not
    // shown, which would give the wrong width during construction, whereas isHidden reports what
    // setVisible asked for.
    const int delWidth = m_delBtn->isHidden() ? 0 : 24;
    m_delBtn->setGeometry(w - 24, 0, 24, h - 1);
    // Ends at the close button's leading edge (the bar's end without it).
    m_setStyleBtn->setGeometry(w - delWidth - 30, 0, 30, 30);
}

// Shows or hides the condition-order form beside the entry fields. The flag is set first because
// placeCurrentView, layoutTypeTwo and placeOrderBook read it to divide the width. Hiding leaves
// the form a child of the ticket, ready to be shown again.
void QZBuyAndSellTradeVC::showConditionForm(bool shown)
{
    m_condFormShown = shown;
    QZConditionOrderVC *form = m_logic->condiOrderVC();
    form->setDelegate(this);
    QWidget *view = form->view();
    if (shown) {
        view->setParent(this);
        // A widget given a new parent with setParent becomes invisible, so it has to be shown
        // explicitly. raise() then puts it above the two layouts, which were created earlier or
        // later in no fixed relation to it.
        view->show();
        view->raise();
    } else {
        view->hide();
    }
    placeCurrentView();
}

QWidget *QZBuyAndSellTradeVC::conditionFormView() const
{
    return m_condFormShown ? m_logic->condiOrderVC()->view() : nullptr;
}

// Gives the price and quantity boxes of both layouts their normal border again. Since setBoxBorder
// remembers a price box in m_tmpView, that member points to the price box of layout two
// afterwards.
void QZBuyAndSellTradeVC::restoreBoxBorders()
{
    for (Layout layout : {kLayoutOne, kLayoutTwo})
        for (Box box : {kPriceBox, kQuantityBox})
            setBoxBorder(layout, box, QStringLiteral("kTheme_trade_borderColor"));
}

// The one place where the whole ticket is laid out, called after a resize, a layout switch and a
// change of the form. The two views get their size first because the methods below measure them.
// placeTipBtn comes last, as it follows the amount label that the layout methods have just moved.
void QZBuyAndSellTradeVC::placeCurrentView()
{
    m_topView->setGeometry(0, 0, width(), kTopHeight);
    placeStyleButtons();
    // The condition-order form takes the ticket's right edge.
    const int formWidth = m_condFormShown ? QZConditionOrderVC::kViewWidth : 0;
    // The entry part gets what the form leaves. If the ticket is narrower than the form this would
    // be negative, so it stops at 0.
    const int entryWidth = std::max(0, width() - formWidth);
    if (QWidget *form = conditionFormView())
        form->setGeometry(entryWidth, kTopHeight, formWidth, std::max(0, height() - kTopHeight));
    m_typeOneView->setGeometry(0, kTopHeight, entryWidth, height() - kTopHeight);
    m_typeTwoView->setGeometry(0, kTopHeight, entryWidth, height() - kTopHeight);
    layoutTypeOne();
    layoutTypeTwo();
    placeOrderBook();
    placeTipBtn();
}

void QZBuyAndSellTradeVC::layoutTypeOne()
{
    const int w = m_typeOneView->width();
    // Leaves 8 at either side and 4 between the tabs. At a width of 240 each tab is 110 wide, the
    // buy tab from 8 to 117 and the sell tab from 122 to 231.
    const int tabWidth = (w - 20) / 2;
    m_buyButton->setGeometry(8, 6, tabWidth, kTicketRowHeight);
    m_sellButton->setGeometry(w - 8 - tabWidth, 6, tabWidth, kTicketRowHeight);

    const int captionX = 8;
    const int boxX = 42;
    // At a width of 240 the box is 174 wide, from 42 to 215. The lock follows at 216 and ends at
    // 235, which leaves 4 to the edge.
    const int boxWidth = w - boxX - kTicketLockSize - 4;
    auto row = [&](QZLabel *caption, QWidget *box, int y) {
        caption->setGeometry(captionX, y, boxX - captionX, kTicketRowHeight);
        box->setGeometry(boxX, y, boxWidth, kTicketRowHeight);
    };
    row(m_typeTitle, m_typeBox, 36);
    ticketPlaceField(m_typeBox, m_typeTextBox, 18);
    m_typeImg->setGeometry(m_typeBox->width() - 18, 0, 14, kTicketRowHeight);
    m_typeBoxButton->setGeometry(m_typeBox->rect());
    row(m_codeTitle, m_codeBox, 63);
    ticketPlaceField(m_codeBox, m_codeTextBox, 20);
    m_codeBoxButton->setGeometry(m_codeBox->width() - 20, 0, 20, kTicketRowHeight);
    m_codeName->setGeometry(boxX, 88, w - boxX - 4, 16);
    row(m_priceTitle, m_priceBox, 106);
    ticketPlaceSteppers(m_priceBox, m_priceTextBox, m_styOnePriMinBtn, m_firPriceLine,
                        m_styOnePriMinAdd);
    row(m_numberTitle, m_numberBox, 134);
    ticketPlaceSteppers(m_numberBox, m_numberTextBox, m_styOneNumMinBtn, m_firNumLine,
                        m_styOneNumMinAdd);

    // Lock buttons and their tips start at the box's trailing edge.
    for (auto [box, lock] : {std::pair{m_priceBox, m_firPriceBtn}, std::pair{m_numberBox, m_firNumBtn}}) {
        // QRect's right() is the last column inside the rectangle, so the next free one is right()
        // + 1. For the price row, from 106 to 129, center().y() is 117 and the lock starts at 108,
        // with 2 free above and below.
        const QRect frame(box->geometry().right() + 1,
                          box->geometry().center().y() - kTicketLockSize / 2 + 1, kTicketLockSize,
                          kTicketLockSize);
        lock->setGeometry(frame);
    }
    if (m_lockTips[0]) {
        m_lockTips[0]->setGeometry(m_firPriceBtn->geometry());
        m_lockTips[1]->setGeometry(m_firNumBtn->geometry());
    }

    const int captionWidth = 62;
    m_buyTitle->setGeometry(captionX, 161, captionWidth, 18);
    m_buyNumber->setGeometry(captionX + captionWidth, 161, w - captionX - captionWidth - 8, 18);
    // The captions and figures for buying and selling share one place. typeOneViewInit shows one
    // pair at a time, so they do not overlap on screen.
    m_soldTitle->setGeometry(m_buyTitle->geometry());
    m_soldNumber->setGeometry(m_buyNumber->geometry());
    m_marignTit->setGeometry(captionX, 178, captionWidth, 18);
    m_marignBtn->setGeometry(captionX + captionWidth, 178, w - captionX - captionWidth - 8, 18);
    m_orderAmount->setGeometry(captionX, 196, w - 2 * captionX - kTicketTipSize, 18);
    m_buyOrSellBtn->setGeometry(8, m_typeOneView->height() - 4 - 24, w - 16, 24);
    // Null until setUpUI has run. The tip sits to the left of the stock name, ending 4 before it
    // and centred on its height.
    if (m_firTipBtn) {
        const QRect name = m_codeName->geometry();
        m_firTipBtn->setGeometry(name.left() - 4 - 18, name.center().y() + 1 - 9, 18, 18);
    }
}

void QZBuyAndSellTradeVC::layoutTypeTwo()
{
    const int w = m_typeTwoView->width();
    const int h = m_typeTwoView->height();
    const int half = w / 2;
    m_secBuyBtn->setGeometry(0, 0, half, kOrderBookTop - 1);
    m_secSellBtn->setGeometry(half, 0, w - half, kOrderBookTop - 1);
    m_bottomLine->setGeometry(0, kOrderBookTop - 1, w, 1);
    m_styleTwoBuyLineView->setGeometry(0, 0, 1, kOrderBookTop - 1);
    m_styleTwoSellLineView->setGeometry(w - 1, 0, 1, kOrderBookTop - 1);
    m_styleTwoMiddleLineView->setGeometry(half, kOrderBookTop, 1, h - kOrderBookTop);
    // The condition-order form covers the order book; the entry fields then
    // take the whole width left of it instead of being squeezed beside it.
    m_styleTwoMiddleLineView->setVisible(!m_condFormShown);
    // Without the form the fields have the left half and the book the right. With the form the
    // book is hidden, and the fields use the full width of the view, which placeCurrentView has
    // already reduced by the form's width.
    const int column = m_condFormShown ? w : half;

    const int captionX = 8;
    // Wide enough for "融资可买", so every row starts at one line.
    const int boxX = 60;
    const int boxWidth = column - boxX - kTicketLockSize - 6;
    auto row = [&](QZLabel *caption, QWidget *box, int y) {
        caption->setGeometry(captionX, y, boxX - captionX, kTicketRowHeight);
        box->setGeometry(boxX, y, boxWidth, kTicketRowHeight);
    };
    row(m_styleTwoTypeTextField, m_secTypeBox, 33);
    ticketPlaceField(m_secTypeBox, m_secTypeTxt, 18);
    m_secTypeImg->setGeometry(m_secTypeBox->width() - 18, 0, 14, kTicketRowHeight);
    m_secTypeBtn->setGeometry(m_secTypeBox->rect());
    row(m_styleTwoCodeTextField, m_secCodeBox, 61);
    ticketPlaceField(m_secCodeBox, m_secCodeTxt, 20);
    m_secCodeBtn->setGeometry(m_secCodeBox->width() - 20, 0, 20, kTicketRowHeight);
    m_secCodeName->setGeometry(boxX, 87, column - boxX - 4, 16);
    row(m_secBuySellPriceTit, m_secPriceBox, 105);
    ticketPlaceSteppers(m_secPriceBox, m_secPriceTxt, m_styTwoPriMinBtn, m_priceLine,
                        m_styTwoPriAddBtn);

    // The power rows sit between price and quantity; the gap above the
    // quantity row makes room for the margin row.
    const int priceBottom = m_secPriceBox->geometry().bottom() + 1;
    const int readoutX = boxX;
    const int fractionWidth = 24;
    // Counts back from the right edge. In a column 200 wide the three buttons start at 122, 146
    // and 170, each 22 wide, and the readout fills 60 to 119.
    const int fractionsX = column - 6 - 3 * fractionWidth;
    auto powerRow = [&](QZLabel *caption, qz::QZTicketButton *readout,
                        std::array<qz::QZTicketButton *, 3> fractions, int y) {
        caption->setGeometry(captionX, y, readoutX - captionX, 20);
        readout->setGeometry(readoutX, y, fractionsX - readoutX - 2, 20);
        for (int i = 0; i < 3; ++i)
            fractions[i]->setGeometry(fractionsX + i * fractionWidth, y + 1, fractionWidth - 2, 18);
    };
    // The price row ends at 129, so this row starts at 133 and the margin row at 158. Both are 20
    // high.
    powerRow(m_secBuySellTit, m_secTradableBtn, {m_firBuyFs, m_secBuyFs, m_thiBuyFs},
             priceBottom + 4);
    powerRow(m_secBuySellMarTit, m_secFinCanBuy, {m_firMarBuyFs, m_secMarBuyFs, m_thiMarBuyFs},
             priceBottom + 29);
    // m_secNumTopMargin comes from typeTwoViewInit. With 55 the quantity row starts at 184, below
    // the margin row that ends at 177. With 30 it starts at 159, right where the hidden margin row
    // would have been. The amount line below hangs on the quantity box and moves along.
    row(m_secNumTit, m_secNumBox, priceBottom + m_secNumTopMargin);
    ticketPlaceSteppers(m_secNumBox, m_secNumTxt, m_styTwoNumMinBtn, m_numLine, m_styTwoNumAddBtn);

    for (auto [box, lock] : {std::pair{m_secPriceBox, m_secPriceBtn}, std::pair{m_secNumBox, m_secNumBtn}}) {
        lock->setGeometry(box->geometry().right() + 1,
                          box->geometry().center().y() - kTicketLockSize / 2 + 1, kTicketLockSize,
                          kTicketLockSize);
    }
    if (m_lockTips[2]) {
        m_lockTips[2]->setGeometry(m_secPriceBtn->geometry());
        m_lockTips[3]->setGeometry(m_secNumBtn->geometry());
    }

    m_orderNum->setGeometry(captionX, m_secNumBox->geometry().bottom() + 7,
                            column - 2 * captionX - kTicketTipSize, 18);
    const int buttonY = h - 6 - 26;
    m_reSetBtn->setGeometry(captionX, buttonY, 56, 26);
    m_placeOrderBtn->setGeometry(captionX + 62, buttonY, column - captionX - 62 - 6, 26);
    if (m_secTipBtn) {
        const QRect name = m_secCodeName->geometry();
        m_secTipBtn->setGeometry(name.left() - 4 - 15, name.center().y() + 1 - 7, 15, 15);
    }
}

void QZBuyAndSellTradeVC::placeOrderBook()
{
    // Right half, 25 pt below the top of layout two, down to its bottom.
    const int w = m_typeTwoView->width();
    // One less than half, so that the divider at the middle stays visible. At a width of 400 the
    // divider is at 200 and the book runs from 201 to 399.
    const int bookWidth = w / 2 - 1;
    m_fiveLevVC->setGeometry(w - bookWidth, kOrderBookTop, bookWidth,
                             m_typeTwoView->height() - kOrderBookTop);
    m_fiveLevVC->setVisible(!m_condFormShown);
}

void QZBuyAndSellTradeVC::placeTipBtn()
{
    // Null until setUpUI has created it. The amount text can be set before that through setText,
    // which comes here.
    if (!m_tipBtn)
        return;
    // Beside the amount text, centred a little below it.
    QZLabel *amount = showType() != 0 ? m_orderNum : m_orderAmount;
    const int offset = showType() != 0 ? 2 : 1;
    // Uses the width of the text, not of the label, so the tip follows the figure as it grows. A
    // text wider than the label is cut at the label's end, and the tip stays inside the layout.
    const int textEnd = amount->x() + qMin(amount->width(),
                                           amount->fontMetrics().horizontalAdvance(amount->text()));
    m_tipBtn->setGeometry(textEnd, amount->geometry().center().y() + offset - kTicketTipSize / 2,
                          kTicketTipSize, kTicketTipSize);
}

void QZBuyAndSellTradeVC::addTipBtnToCurrentView()
{
    if (!m_tipBtn)
        return;
    // setParent hides the widget, and it stays hidden here until setMarginTipVisible shows it
    // again. A tip shown in the old layout is therefore not carried over to the new one.
    m_tipBtn->setParent(showType() != 0 ? m_typeTwoView : m_typeOneView);
    placeTipBtn();
    m_tipBtn->hide();
}

void QZBuyAndSellTradeVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), ticketColor(qz::kTheme_kmain_bg));
}

// ---- Side colouring ------------------------------------------------------------------------

void QZBuyAndSellTradeVC::buyClickAction(qz::QZTicketButton *tab)
{
    if (!tab)
        return;
    // Only the choice is passed on. The tabs are not coloured here but in showSide, so the screen
    // changes through the same path whatever set the side.
    m_logic->chooseSide(tab->tag() == 0);
}

void QZBuyAndSellTradeVC::showSide(bool isBuy)
{
    // Both layouts show the side the ticket is on.
    typeOneViewInit(isBuy ? m_buyButton : m_sellButton);
    typeTwoViewInit(isBuy ? m_secBuyBtn : m_secSellBtn);
}

// Shows the side in layout one by the tag of the tab, and a null tab counts as sell. The values
// for setLayer are background, border colour, border width and radius. On the buy side the idle
// sell tab borrows the buying colour for its border, while on the sell side the idle buy tab keeps
// its own.
void QZBuyAndSellTradeVC::typeOneViewInit(qz::QZTicketButton *tab)
{
    const bool buy = tab && tab->tag() == 0;
    const QColor buyBg = ticketColor(qz::kTheme_Deal_buyBg);
    const QColor sellBg = ticketColor(qz::kTheme_Deal_sellBg);
    const QColor mainBg = ticketColor(qz::kTheme_kmain_bg);
    const QColor white = ticketColor(qz::kTheme_t_white);
    const QColor main = ticketColor(qz::kTheme_t_main);
    m_buyButton->setLayer({buy ? buyBg : mainBg, buyBg, 1.0, 2.0});
    m_buyButton->setTitleColor(buy ? white : main);
    m_sellButton->setLayer({buy ? mainBg : sellBg, buy ? buyBg : sellBg, 1.0, 2.0});
    m_sellButton->setTitleColor(buy ? main : white);
    m_buyTitle->setVisible(buy);
    m_buyNumber->setVisible(buy);
    m_soldTitle->setVisible(!buy);
    m_soldNumber->setVisible(!buy);
    if (!buy)
        m_soldNumber->setTitleColor(sellBg);
    m_buyOrSellBtn->setText(buy ? QStringLiteral("买入") : QStringLiteral("卖出"));
    m_buyOrSellBtn->setTitleColor(white);
    qz::setLayerBackground(m_buyOrSellBtn, buy ? buyBg : sellBg);
    m_buyOrSellBtn->setTag(buy ? 0 : 1);
    // Without margin the pair is left alone and so stays hidden, as buildTypeOneView made it.
    if (isMargin()) {
        m_marignTit->setVisible(buy);
        m_marignBtn->setVisible(buy);
    }
    m_orderAmount->setTextColor(buy ? buyBg : sellBg);
    // The tip says that buying would use financing, so it has no place on the sell side. Going
    // back to buy does not show it again; setMarginTipVisible does.
    if (!buy && m_tipBtn)
        m_tipBtn->hide();
}

// Shows the side in layout two, where one caption and one readout serve both sides and the caption
// changes between them. It runs even while layout one is in use, so a later switch finds the right
// state.
void QZBuyAndSellTradeVC::typeTwoViewInit(qz::QZTicketButton *tab)
{
    const bool buy = tab && tab->tag() == 0;
    const QColor buyBg = ticketColor(qz::kTheme_Deal_buyBg);
    const QColor sellBg = ticketColor(qz::kTheme_Deal_sellBg);
    const QColor mainBg = ticketColor(qz::kTheme_kmain_bg);
    const QColor white = ticketColor(qz::kTheme_t_white);
    const QColor main = ticketColor(qz::kTheme_t_main);
    m_placeOrderBtn->setTag(buy ? 0 : 1);
    qz::setLayerBackground(m_secBuyBtn, buy ? buyBg : mainBg);
    m_secBuyBtn->setTitleColor(buy ? white : main);
    qz::setLayerBackground(m_secSellBtn, buy ? mainBg : sellBg);
    m_secSellBtn->setTitleColor(buy ? main : white);
    qz::setLayerBackground(m_bottomLine, buy ? buyBg : sellBg);
    const bool marginRows = buy && isMargin();
    for (QWidget *row : std::initializer_list<QWidget *>{m_secBuySellMarTit, m_secFinCanBuy,
                                                         m_firMarBuyFs, m_secMarBuyFs, m_thiMarBuyFs})
        row->setVisible(marginRows);
    // Must be set before the layoutTypeTwo call below, which reads it. Margin rows need 55 between
    // price and quantity, and otherwise 30 is enough for the single row.
    m_secNumTopMargin = marginRows ? 55 : 30;
    m_secBuySellTit->setText(buy ? QStringLiteral("可买") : QStringLiteral("可卖"));
    // An amount needs both price and quantity. With either one missing the label goes back to its
    // caption, and with both present the text already shown is kept.
    if (m_secPriceTxt->text().isEmpty() || m_secNumTxt->text().isEmpty())
        m_orderNum->setText(kTicketAmountPrompt);
    m_orderNum->setTextColor(buy ? buyBg : sellBg);
    if (buy)
        setBtn(m_placeOrderBtn, QStringLiteral("买入"), 12, white, buyBg,
               ticketColor(qz::kTheme_btnc_h), 0, 2);
    else
        setBtn(m_placeOrderBtn, QStringLiteral("卖出"), 12, white, sellBg, sellBg, 0, 2);
    // The quantity row and what lies below it have moved, so they are placed anew. The tip hangs
    // on the amount label of the layout in use and has to follow only if that is this one.
    layoutTypeTwo();
    if (showType() != 0)
        placeTipBtn();
}

void QZBuyAndSellTradeVC::initBuyOrSellUI()
{
    m_logic->initBuyOrSellUI();
}

// ---- Layout switch -------------------------------------------------------------------------

void QZBuyAndSellTradeVC::placeOrderStyleSelectType(qint64 selectType)
{
    // Hides the old layout before the logic changes showType(). After the call below the method
    // picks the view again from the new value, so the order of these steps cannot be swapped.
    if (m_currentView)
        m_currentView->hide();
    // Clears the entry, returns to buy and the default type, empties the
    // order book and tells the container.
    m_logic->placeOrderStyleSelectType(selectType);
    m_currentView = showType() == 1 ? m_typeTwoView : m_typeOneView;
    m_currentView->show();
    placeCurrentView();
    // Comes after the placement because the tip takes its position from the amount label of the
    // new layout. The hover areas are then rebuilt, since they too depend on the new geometry.
    addTipBtnToCurrentView();
    updateViewConstraints();
}

// ---- Layout choice pop-up ------------------------------------------------------------------

QZTradeStylePopVC *QZBuyAndSellTradeVC::stylePopVC()
{
    // Created on first use and without a parent. It passes to the pop-up window in
    // selectChangeStyleAction; if that never happens, the destructor deletes it.
    if (!m_stylePopVC) {
        m_stylePopVC = new QZTradeStylePopVC;
        m_stylePopVC->setDelegate(this);
    }
    return m_stylePopVC;
}

void QZBuyAndSellTradeVC::selectChangeStyleAction()
{
    const QRect button(m_setStyleBtn->mapToGlobal(QPoint(0, 0)), m_setStyleBtn->size());
    // The window is built once and reused. The position, the size and the marked choice below are
    // set at each opening, because the ticket may have moved and the layout may have changed
    // since.
    if (!m_stylePopWindow) {
        // Owned by the ticket, so the focus goes back to the ticket's window.
        m_stylePopWindow = new QZPopWindow(QRectF(0, 0, kStylePopWidth, kStylePopHeight), this);
        m_stylePopWindow->setObjectName(QStringLiteral("stylePopWindow"));
        m_stylePopWindow->setHasShadow(true);
        m_stylePopWindow->setPopDelegate(this);
        m_stylePopWindow->setNeedCornerRadius(true);
        m_stylePopWindow->setNeedBorderLine(true);
        m_stylePopWindow->setContentView(stylePopVC());
    }
    // Registers the open window with the shared stack. windowWillClose takes it off again, so each
    // opening is matched by one removal.
    QZStackArea::shareStackManager()->pushWindow(m_stylePopWindow);
    int x = button.left();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    // If the pop-up would cross the right edge, it moves left by its own width. With a pop-up 200
    // wide on a screen of 1920, a button at 1800 puts it at 1600.
    if (screen && x + kStylePopWidth > screenWidth)
        x -= kStylePopWidth;
    m_stylePopWindow->resize(kStylePopWidth, kStylePopHeight);
    m_stylePopWindow->move(x, button.bottom() + 1);
    stylePopVC()->setGeometry(0, 0, kStylePopWidth, kStylePopHeight);
    stylePopVC()->setSelectIndex(showType());
    m_stylePopWindow->popUpWindow();
}

void QZBuyAndSellTradeVC::qzPopWindowWillClosed(QZPopWindow *window)
{
    windowWillClose(window);
}

void QZBuyAndSellTradeVC::windowWillClose(QObject *window)
{
    // The search list's window closes without a word; the layout choice's
    // brings back the idle look and drops its Esc-back entry.
    if (window && window == m_dealPopWindow) {
        QZStackArea::shareStackManager()->popWindow(window);
        return;
    }
    // The test for null is needed because a style window that was never opened is null too, and
    // the comparison alone would then match. A window that is not the style window ends here with
    // no further effect.
    if (!window || window != m_stylePopWindow)
        return;
    m_logic->defaultSettingStyle(QString());
    QZStackArea::shareStackManager()->popWindow(window);
}

// ---- Search pop-up -------------------------------------------------------------------------

QZSearchVC *QZBuyAndSellTradeVC::searchVC()
{
    if (!m_searchVC) {
        m_searchVC = new qz::QZDealSearchList;
        m_searchVC->setObjectName(QStringLiteral("searchVC"));
        m_searchVC->setSearchDelegate(this);
    }
    return m_searchVC;
}

// Sizes and places the search window under the anchor but does not open it, which is left to
// showSearchRows. Height and width are multiples of the anchor's size: with 4 and 1.0, a code box
// 24 high gives a list 96 high and as wide as the box. A null anchor changes nothing, and then no
// window is created either.
void QZBuyAndSellTradeVC::PopWindow(QWidget *anchor, qint64 height, float width)
{
    if (!anchor)
        return;
    const QPoint bottomLeft = anchor->mapToGlobal(QPoint(0, anchor->height()));
    const QRectF content(0, 0, double(width) * anchor->width(), double(height) * anchor->height());
    if (!m_popWindow) {
        m_popWindow = new QZPopWindow(content, this);
        m_popWindow->setObjectName(QStringLiteral("popWindow"));
        m_popWindow->setHasShadow(true);
        m_popWindow->setPopDelegate(this);
        m_popWindow->setContentView(searchVC());
    }
    // Repeated on each call since the code box differs in width and position between the layouts
    // and after a resize.
    m_popWindow->resize(content.size().toSize());
    m_popWindow->move(bottomLeft);
    searchVC()->setGeometry(content.toRect());
}

// ---- Hover ---------------------------------------------------------------------------------

void QZBuyAndSellTradeVC::updateViewConstraints()
{
    // One area per button, whatever number of passes ran before.
    delete m_focusArea.data();
    // This area covers the order button of layout one; the loop below adds those for the readouts
    // of layout two. The old area is deleted first, as two areas on one button would report each
    // crossing twice.
    m_focusArea = new qz::QZTicketHoverArea(m_buyOrSellBtn, this);
    for (qz::QZTicketButton *readout : m_hoverReadouts) {
        // For a readout seen for the first time, value() gives a null pointer, and deleting null
        // does nothing. The first pass therefore needs no special case.
        delete m_readoutAreas.value(readout).data();
        m_readoutAreas.insert(readout, new qz::QZTicketHoverArea(readout, this));
    }
}

void QZBuyAndSellTradeVC::mouseEntered(const QPoint &point)
{
    setCursor(Qt::PointingHandCursor);
    const QColor board = ticketColor(qz::kTheme_btnc_dealBoard);
    for (qz::QZTicketButton *readout : m_hoverReadouts) {
        // Frames belong to layout two, and with layout one in use just the cursor changes.
        // isVisibleTo leaves out hidden margin buttons, which keep their geometry and could
        // otherwise match the point.
        if (m_currentView != m_typeTwoView || !readout->isVisibleTo(this))
            continue;
        // The point is in the ticket's coordinates, while a readout's own position is relative to
        // its layout. mapTo brings both into the same system before they are compared.
        const QRect frame(readout->mapTo(this, QPoint(0, 0)), readout->size());
        if (frame.contains(point))
            readout->setLayer({Qt::transparent, board, 1.0, 3.0});
    }
}

void QZBuyAndSellTradeVC::mouseExited()
{
    setCursor(Qt::ArrowCursor);
    // The call does not say which readout was left, so the frame is cleared on the whole list.
    // That is harmless for those without one.
    for (qz::QZTicketButton *readout : m_hoverReadouts)
        readout->setLayer({Qt::transparent, Qt::transparent, 0.0, 0.0});
}

// A press on the ticket beside the fields ends the entry. The two type fields are not in the list
// because they are read-only.
void QZBuyAndSellTradeVC::mouseDown()
{
    for (TextFiledCursorSet *field :
         {m_codeTextBox, m_priceTextBox, m_numberTextBox, m_secCodeTxt, m_secNumTxt, m_secPriceTxt})
        if (field->hasFocus())
            field->clearFocus();
}

void QZBuyAndSellTradeVC::mousePressEvent(QMouseEvent *event)
{
    // The hosting panel sees the press too.
    event->ignore();
    mouseDown();
}

// ---- Styling helpers ------------------------------------------------------------------------

void QZBuyAndSellTradeVC::cornerRadius(qz::QZTicketLayerView *view, const QString &bgColorName,
                                       double radius)
{
    if (!view)
        return;
    view->setLayer({QZColorHexString::colorWithHexString(bgColorName),
                    ticketColor(qz::kTheme_trade_borderColor), 1.0, radius});
}

void QZBuyAndSellTradeVC::setViewBorderColor(QWidget *view, const QString &strColor)
{
    // Two notations are accepted: a text starting with # is read as a hex colour, and anything
    // else is looked up as a theme key. restoreBoxBorders uses the second.
    const QColor color = strColor.startsWith(QLatin1Char('#'))
                             ? QZColorHexString::colorWithHexString(strColor)
                             : ticketSkin()->colorForName(strColor);
    // The helpers for a border differ by class, so the widget's type decides. A null pointer or a
    // widget of another class fails both casts and is left as it is.
    if (auto *layerView = qobject_cast<qz::QZTicketLayerView *>(view)) {
        qz::setLayerBorder(layerView, color, 1.0);
        qz::setLayerCornerRadius(layerView, 2);
    } else if (auto *button = qobject_cast<qz::QZTicketButton *>(view)) {
        qz::setLayerBorder(button, color, 1.0);
        qz::setLayerCornerRadius(button, 2);
    }
}

void QZBuyAndSellTradeVC::setTextFiledCursorSet(TextFiledCursorSet *field)
{
    if (!field)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, ticketColor(qz::kTheme_t_main));
    // The background is drawn by the box around the field. An opaque field would cover the box's
    // colour and part of its rounded border, so its base is transparent and its frame is switched
    // off.
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    field->setFrame(false);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = field->font();
    font.setPixelSize(12);
    field->setFont(font);
    // Focus changes of the field come back to this object, which passes them on to the logic by
    // layout and role. The destructor clears this pointer again.
    field->setResponDelegate(this);
}

void QZBuyAndSellTradeVC::setBtn(qz::QZTicketButton *button, const QString &title, int font,
                                 const QColor &textColor, const QColor &bgColor,
                                 const QColor &borderColor, int borderWidth, int cornerRadius)
{
    if (!button)
        return;
    button->setText(title);
    button->setTitlePixelSize(font);
    button->setTitleColor(textColor);
    button->setLayer({bgColor, borderColor, double(borderWidth), double(cornerRadius)});
}

// The box that was last given a border by the logic, or the code box of layout one before that.
// setBoxBorder updates it for code and price boxes.
QWidget *QZBuyAndSellTradeVC::tmpView()
{
    if (!m_tmpView)
        m_tmpView = m_codeBox;
    return m_tmpView;
}

void QZBuyAndSellTradeVC::setIsShowDelBtn(bool show)
{
    m_logic->setIsShowDelBtn(show);
    // The visibility has to change before the placement, which asks whether the close button is
    // hidden to find the position of the style button.
    m_delBtn->setVisible(show);
    placeStyleButtons();
}

void QZBuyAndSellTradeVC::setQzBuyAndSellTradeDelegate(BuyOrSellTradeViewDelegate *delegate)
{
    m_logic->setDelegate(delegate, this);
}

// ---- Fields of the logic --------------------------------------------------------------------

TextFiledCursorSet *QZBuyAndSellTradeVC::field(Layout layout, Role role) const
{
    const bool one = layout == kLayoutOne;
    switch (role) {
    case kTypeField:
        return one ? m_typeTextBox : m_secTypeTxt;
    case kCodeField:
        return one ? m_codeTextBox : m_secCodeTxt;
    case kPriceField:
        return one ? m_priceTextBox : m_secPriceTxt;
    case kQuantityField:
        return one ? m_numberTextBox : m_secNumTxt;
    default:
        return nullptr;
    }
}

// Covers the roles of field() as well as labels and readouts, so text() and setText() need one
// lookup. In layout two a tradable and a sellable figure written one after the other replace each
// other, as they share a readout.
QWidget *QZBuyAndSellTradeVC::control(Layout layout, Role role) const
{
    if (TextFiledCursorSet *edit = field(layout, role))
        return edit;
    const bool one = layout == kLayoutOne;
    switch (role) {
    case kNameLabel:
        return one ? m_codeName : m_secCodeName;
    case kAmountLabel:
        return one ? m_orderAmount : m_orderNum;
    case kTradableButton:
        return one ? m_buyNumber : m_secTradableBtn;
    case kSellableButton:
        // Layout two shows either figure on its one readout.
        return one ? m_soldNumber : m_secTradableBtn;
    case kMarginButton:
        return one ? m_marignBtn : m_secFinCanBuy;
    default:
        return nullptr;
    }
}

QWidget *QZBuyAndSellTradeVC::box(Layout layout, Box box) const
{
    const bool one = layout == kLayoutOne;
    switch (box) {
    case kCodeBox:
        return one ? m_codeBox : m_secCodeBox;
    case kPriceBox:
        return one ? m_priceBox : m_secPriceBox;
    case kQuantityBox:
        return one ? m_numberBox : m_secNumBox;
    case kOrderButtonBox:
        return one ? m_buyOrSellBtn : m_placeOrderBtn;
    }
    return nullptr;
}

// The role does not tell the widget's class, so the casts find out which text() applies. A role
// without a widget gives an empty string, the same as an empty field.
QString QZBuyAndSellTradeVC::text(Layout layout, Role role) const
{
    QWidget *widget = control(layout, role);
    if (auto *edit = qobject_cast<TextFiledCursorSet *>(widget))
        return edit->text();
    if (auto *label = qobject_cast<QZLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<qz::QZTicketButton *>(widget))
        return button->text();
    return QString();
}

void QZBuyAndSellTradeVC::setText(Layout layout, Role role, const QString &text)
{
    QWidget *widget = control(layout, role);
    if (auto *edit = qobject_cast<TextFiledCursorSet *>(widget)) {
        // Text the logic writes is no edit of the member's.
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    } else if (auto *label = qobject_cast<QZLabel *>(widget)) {
        label->setText(text);
        // The tip stands at the end of the amount text, so a longer or shorter figure has to move
        // it.
        if (role == kAmountLabel)
            placeTipBtn();
    } else if (auto *button = qobject_cast<qz::QZTicketButton *>(widget)) {
        button->setText(text);
    }
}

// Acts on labels and readouts. An entry field matches neither cast and keeps the colour that
// setTextFiledCursorSet gave it.
void QZBuyAndSellTradeVC::setTextColorName(Layout layout, Role role, const QString &themeColorName)
{
    const QColor color = ticketSkin()->colorForName(themeColorName);
    QWidget *widget = control(layout, role);
    if (auto *label = qobject_cast<QZLabel *>(widget))
        label->setTextColor(color);
    else if (auto *button = qobject_cast<qz::QZTicketButton *>(widget))
        button->setTitleColor(color);
}

void QZBuyAndSellTradeVC::focus(Layout layout, Role role)
{
    TextFiledCursorSet *edit = field(layout, role);
    if (!edit)
        return;
    // The logic moving the caret on (Enter in the code field) is not the
    // member taking over the price: the snapshot on its way still fills it.
    const bool wasMoving = m_focusFromLogic;
    m_focusFromLogic = true;
    edit->setFocus(Qt::OtherFocusReason);
    m_focusFromLogic = wasMoving;
}

void QZBuyAndSellTradeVC::resignFocus(Layout layout, Role role)
{
    if (TextFiledCursorSet *edit = field(layout, role); edit && edit->hasFocus())
        edit->clearFocus();
}

// An empty name removes the border, and the remembered box is then left unchanged. Otherwise the
// name goes to setViewBorderColor, so a hex colour works here as well as a theme key.
void QZBuyAndSellTradeVC::setBoxBorder(Layout layout, Box which, const QString &colorName)
{
    QWidget *target = box(layout, which);
    if (colorName.isEmpty()) {
        if (auto *view = qobject_cast<qz::QZTicketLayerView *>(target))
            qz::setLayerBorder(view, Qt::transparent, 0.0);
        else if (auto *button = qobject_cast<qz::QZTicketButton *>(target))
            qz::setLayerBorder(button, Qt::transparent, 0.0);
        return;
    }
    setViewBorderColor(target, colorName);
    if (which != kOrderButtonBox && which != kQuantityBox)
        m_tmpView = target;
}

void QZBuyAndSellTradeVC::setCrosshairCursor()
{
    // Until the pointer leaves the ticket or crosses a hover area.
    setCursor(Qt::CrossCursor);
}

void QZBuyAndSellTradeVC::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    unsetCursor();
}

void QZBuyAndSellTradeVC::setMarginTipVisible(bool visible)
{
    if (!m_tipBtn)
        return;
    // Placed before it is shown, because the text or the layout may have changed while it was
    // hidden.
    placeTipBtn();
    m_tipBtn->setVisible(visible);
}

void QZBuyAndSellTradeVC::orderBookSetStock(qint64 marketType, const QZStockItem &stockItem)
{
    m_fiveLevVC->setMarketType(marketType);
    m_fiveLevVC->setStockItem(stockItem);
}

void QZBuyAndSellTradeVC::orderBookEmpty()
{
    m_fiveLevVC->emptyDataReload();
}

// Fills the list below the code box of the layout in use. PopWindow runs before the window is used
// because it creates it on the first call. If the list is already open, the rows are replaced and
// the window stays up, so typing on does not make it close and reopen.
void QZBuyAndSellTradeVC::showSearchRows(const QList<QZSearchStockData> &rows,
                                         const QString &identifier)
{
    searchVC()->setObjectName(identifier);
    // A result list four box heights tall and as wide as the code box.
    PopWindow(box(showType() == 0 ? kLayoutOne : kLayoutTwo, kCodeBox), 4, 1.0f);
    searchVC()->setTempDataArray(rows);
    if (!m_popWindow->isOpen())
        m_popWindow->popUpWindow();
}

void QZBuyAndSellTradeVC::closeSearchList()
{
    if (m_popWindow && m_popWindow->isOpen())
        m_popWindow->popDownWindow();
}

// Goes through click(), so an order started by the logic takes the same path as one started with
// the mouse, and a disabled button does nothing.
void QZBuyAndSellTradeVC::pressOrderButton(Layout layout)
{
    if (auto *button = qobject_cast<qz::QZTicketButton *>(box(layout, kOrderButtonBox)))
        button->click();
}

// ---- Events to the logic ---------------------------------------------------------------------

bool QZBuyAndSellTradeVC::roleOf(const QObject *object, Layout *layout, Role *role) const
{
    for (Layout l : {kLayoutOne, kLayoutTwo}) {
        for (Role r : {kTypeField, kCodeField, kPriceField, kQuantityField}) {
            if (field(l, r) == object) {
                *layout = l;
                *role = r;
                return true;
            }
        }
    }
    return false;
}

void QZBuyAndSellTradeVC::connectFields()
{
    for (Layout layout : {kLayoutOne, kLayoutTwo}) {
        for (Role role : {kCodeField, kPriceField, kQuantityField}) {
            TextFiledCursorSet *edit = field(layout, role);
            edit->installEventFilter(this);
            // textChanged is also emitted when a program sets the text. setText blocks signals for
            // that reason, so what arrives here is an edit made in the field.
            connect(edit, &QLineEdit::textChanged, this,
                    [this, layout, role] { m_logic->controlTextDidChange(layout, role); });
        }
    }
    for (auto [button, layout] : {std::pair{m_codeBoxButton, kLayoutOne},
                                  std::pair{m_secCodeBtn, kLayoutTwo}}) {
        // The layout is copied under its own name since a structured binding cannot be captured
        // directly in C++17. Both code buttons ask for results in the market of the ticket: one
        // call for Hong Kong, the other for the remaining markets.
        connect(button, &QAbstractButton::clicked, this, [this, layout = layout] {
            if (markType() == QZBuyAndSellTradeLogic::kMarketHK)
                m_logic->HKSeachResult(layout, true);
            else
                m_logic->USSeachResult(layout, true);
        });
    }
    for (qz::QZTicketButton *tab : {m_buyButton, m_sellButton, m_secBuyBtn, m_secSellBtn})
        connect(tab, &QAbstractButton::clicked, this, [this, tab] { buyClickAction(tab); });
    // On release, as a click: a double click is two presses of which the
    // logic takes one while the first order is confirmed or on its way.
    for (qz::QZTicketButton *order : {m_buyOrSellBtn, m_placeOrderBtn})
        connect(order, &QAbstractButton::clicked, this, [this] { m_logic->buyOrSellAction(); });
}

// Sees the key presses of the code, price and quantity fields before the fields do. Returning true
// keeps the key from the field, and false lets the field handle it as well. Other events and other
// objects go to the base class.
bool QZBuyAndSellTradeVC::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    Layout layout = kLayoutOne;
    Role role = kCodeField;
    if (!roleOf(watched, &layout, &role))
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    using Command = QZBuyAndSellTradeLogic::Command;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key acts once.
        if (!key->isAutoRepeat())
            m_logic->doCommandBySelector(layout, role, Command::InsertNewline);
        return true;
    case Qt::Key_Tab:
        // The logic chooses the next field.
        m_logic->doCommandBySelector(layout, role, Command::InsertTab);
        return true;
    case Qt::Key_Backspace:
        // The logic hears of the deletion before the text changes. The field then removes the
        // character itself, and textChanged reports the new text in a second call.
        m_logic->doCommandBySelector(layout, role, Command::DeleteBackward);
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void QZBuyAndSellTradeVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet *edit)
{
    Layout layout = kLayoutOne;
    Role role = kCodeField;
    // Focus set by focus() is not reported, because m_focusFromLogic is true during that call. A
    // click into the field is. Losing the focus is reported in both cases.
    if (!m_focusFromLogic && roleOf(edit, &layout, &role))
        m_logic->txtFieldDidBecomeFirstResponder(layout, role);
}

void QZBuyAndSellTradeVC::txtFieldDidResignFirstResponder(TextFiledCursorSet *edit)
{
    Layout layout = kLayoutOne;
    Role role = kCodeField;
    if (roleOf(edit, &layout, &role))
        m_logic->txtFieldDidResignFirstResponder(layout, role);
}

void QZBuyAndSellTradeVC::selectedRowCell(int row)
{
    m_logic->selectedRowCell(row);
}

void QZBuyAndSellTradeVC::drawViewActionRightMouseUp(DrawViewBgColor *view, QMouseEvent *event)
{
    (void)view;
    QMenu *menu = minutesKMenu();
    // The menu object is reused, so the entries of the last opening have to go. Building them anew
    // also brings the paste entry up to date.
    menu->clear();
    QAction *copy = menu->addAction(QStringLiteral("复制"));
    // The number is what the triggered handler in minutesKMenu passes to the logic: 0 for copying
    // and 1 for pasting.
    copy->setData(0);
    QAction *paste = menu->addAction(QStringLiteral("粘贴"));
    paste->setData(1);
    // Pasting needs a copied ticket panel.
    paste->setEnabled(QZBuyAndSellTradeLogic::canPaste());
    // Takes the focus from the entry fields, so an edit in progress ends before the menu acts.
    // popup() returns at once, and the choice arrives later through the menu's triggered signal.
    setFocus(Qt::OtherFocusReason);
    menu->popup(event ? event->globalPosition().toPoint() : QCursor::pos());
}

QMenu *QZBuyAndSellTradeVC::minutesKMenu()
{
    if (!m_minutesKMenu) {
        m_minutesKMenu = new QMenu(this);
        m_minutesKMenu->setObjectName(QStringLiteral("minutesKMenu"));
        // Connected once, when the menu is created; connecting at each opening would run the
        // action several times. The sizes are read when an item is chosen, so they are current.
        // Without a grandparent the logic receives an invalid size, which is -1 by -1.
        connect(m_minutesKMenu, &QMenu::triggered, this, [this](QAction *item) {
            const QWidget *grandparent = parentWidget() ? parentWidget()->parentWidget() : nullptr;
            m_logic->minutesItemClick(item->data().toInt(), size(),
                                      grandparent ? grandparent->size() : QSize());
        });
    }
    return m_minutesKMenu;
}
