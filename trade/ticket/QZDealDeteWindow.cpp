/*
 * Fills and runs the order confirmation dialog: a model setter writes the order into the rows,
 * tips are worked out, and the member's answer goes to the delegate. Each setter starts a round
 * that drops whatever the previous order still waited for. A buy of stock type 2 or 3 first asks
 * for the risk reminder, and an ordinary one with a ticked option then asks for warrant data;
 * other orders are evaluated at once. Both evaluations end in showTips, which sizes and centres
 * the dialog. Set the model before open(), because the flag that blocks a second answer is reset
 * at the start of a round.
 */
#include "trade/ticket/QZDealDeteWindow.h"

#include "WarrantMessages.pb.h"
#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "common/text/TradeQuantityText.h"
#include "protocol/Request.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/member/UserModel.h"
#include "trade/ticket/QZTradeOrderTypes.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZWindowDragFilter.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>


using qz::QZDealDeteTips;

namespace {

// Pixel measures for layoutViews. The button strip is 42 high and a button 26, which leaves 8
// above and 8 below it.
constexpr int kDeteMargin = 20;
constexpr int kDeteRowTop = 38;
constexpr int kDeteRowHeight = 20;
constexpr int kDeteCaptionWidth = 44;
constexpr int kDeteButtonWidth = 64;
constexpr int kDeteButtonHeight = 26;
constexpr int kDeteButtonGap = 10;
constexpr int kDeteBottomHeight = 42;
constexpr int kDeteCloseSide = 16;
constexpr int kDeteTitleFontSize = 16;
constexpr int kDeteTipFontSize = 11;

QColor deteSkin(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Changes one role in a copy of the widget's palette and sets it back, so colours already given to
// other roles stay.
void detePaint(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QString deteUtf(const std::string &text)
{
    return QString::fromStdString(text);
}

// The flag arrives as text, so several spellings count as ticked: "1", "true" and "yes", the words
// in any case and with blanks around them. " True " is ticked; "0" and an empty text are not.
bool deteOptionChecked(const RiskRemindOption &option)
{
    const QString checked = deteUtf(option.checked()).trimmed();
    return checked == QLatin1String("1") || checked.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || checked.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace

QZDealDeteWindow::QZDealDeteWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QZDealDeteWindow"));
    setWindowModality(Qt::ApplicationModal);
    // Must come first: the title, colour and layout code below dereferences the child widgets
    // without a null test.
    setUpUI();
    m_titleName = QStringLiteral("下单确认");
    m_titLabel->setText(m_titleName);
    setWindowTitle(m_titleName);
    setFixedSize(QZDealDeteTips::kWidth, 200);
    applyColours();
}

// Ends the round before the members go, so no pending answer can call into a half-destroyed
// window, and takes the window off the stack in case it is destroyed without passing through
// done().
QZDealDeteWindow::~QZDealDeteWindow()
{
    endRound();
    QZStackArea::shareStackManager()->popWindow(this);
}

// The sockets are kept as well as passed on, because the reminder request object is created on
// first use and requestWarrant reads the member directly.
void QZDealDeteWindow::setSockets(QZSocketManager *sockets)
{
    m_sockets = sockets;
    if (m_dataRequset)
        m_dataRequset->setSockets(sockets);
}

// ---- Building -----------------------------------------------------------------------------------

void QZDealDeteWindow::setUpUI()
{
    setAutoFillBackground(true);
    m_barView = new QZBaseView(this);
    m_barView->setObjectName(QStringLiteral("barView"));
    QZWindowDragFilter::install(m_barView);
    m_titLabel = new QLabel(m_barView);
    m_titLabel->setObjectName(QStringLiteral("titLabel"));
    m_titLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titLabel->font();
    titleFont.setPixelSize(kDeteTitleFontSize);
    m_titLabel->setFont(titleFont);
    // The label covers the whole bar, so without this it would take the mouse presses that the
    // drag filter on m_barView needs.
    m_titLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fengeView = new QZBaseView(this);
    m_fengeView->setObjectName(QStringLiteral("fengeView"));
    auto *close = new HoverButton(m_barView);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setImage(
        QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_mini_close")));
    m_closeBtn = close;
    m_closeBtn->setCursor(Qt::PointingHandCursor);
    m_closeBtn->setFocusPolicy(Qt::NoFocus);
    // The cross goes through reject() to done(), not through deteAction, so it closes the dialog
    // without calling the delegate or emitting answered.
    connect(m_closeBtn, &QAbstractButton::clicked, this, &QDialog::reject);

    const auto label = [this](const char *name, const QString &text = QString()) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_stockNameLabel = label("stockName");
    m_nameLabel = label("nameLabel");
    m_tempTit = label("tempTit", QStringLiteral("价格:"));
    m_priceLabel = label("priceLabel");
    m_numTit = label("numTit", QStringLiteral("数量:"));
    m_numLabel = label("numLabel");
    m_amountTit = label("amountTit", QStringLiteral("金额:"));
    m_amountLabel = label("amountLabel");
    m_condTit = label("condTit", QStringLiteral("条件:"));
    m_condTxt = label("condTxt");
    // Hidden from the start, so layoutViews gives the condition row no space until
    // setCondOrderModel shows it.
    m_condTit->hide();
    m_condTxt->hide();
    m_toopTip = label("toopTip");
    m_toopTip->setWordWrap(true);
    m_toopTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont tipFont = m_toopTip->font();
    tipFont.setPixelSize(kDeteTipFontSize);
    m_toopTip->setFont(tipFont);
    m_toopTip->hide();

    m_promBtn = new QCheckBox(QStringLiteral("下次不再提示"), this);
    m_promBtn->setObjectName(QStringLiteral("promBtn"));
    QFont promFont = m_promBtn->font();
    promFont.setPixelSize(kDeteTipFontSize);
    m_promBtn->setFont(promFont);
    // Connected to clicked, not toggled: setChecked() in setCondOrderModel emits no clicked, so
    // loading the stored preference does not write it back.
    connect(m_promBtn, &QAbstractButton::clicked, this, &QZDealDeteWindow::BtnOnOrOffAction);

    // Neither button is a default button: Return is the window's own key.
    m_cancelBtn = new QPushButton(QStringLiteral("取消"), this);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    m_cancelBtn->setAutoDefault(false);
    m_cancelBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#ffffff;color:#242424;border:1px solid #bdbdbd;border-radius:2px;}"));
    connect(m_cancelBtn, &QAbstractButton::clicked, this, [this] { deteAction(0); });
    m_deteBtn = new QPushButton(QStringLiteral("确认"), this);
    m_deteBtn->setObjectName(QStringLiteral("deteBtn"));
    m_deteBtn->setAutoDefault(false);
    connect(m_deteBtn, &QAbstractButton::clicked, this, [this] { deteAction(1); });
}

// Picks the colours from the exact title text. "买入" gives the buy set and "卖出" the sell set. With
// any other title, such as the constructor's, the bar takes the plain popup background and the
// title a fixed red, while the value rows and the confirm button use the sell colour. Run it again
// whenever the title changes, as setTitleName does.
void QZDealDeteWindow::applyColours()
{
    const bool buy = m_titleName == QStringLiteral("买入");
    const QColor side = deteSkin(buy ? qz::kTheme_Deal_buyBg : qz::kTheme_Deal_sellBg);
    const QColor header = deteSkin(buy ? qz::kTheme_pop_buy_header_bg : qz::kTheme_pop_sell_header_bg);
    const bool sided = m_titleName == QStringLiteral("买入") || m_titleName == QStringLiteral("卖出");
    detePaint(this, QPalette::Window, deteSkin(qz::kTheme_pop_bg));
    m_barView->setBackgroundColor(sided ? header : deteSkin(qz::kTheme_pop_bg));
    m_fengeView->setBackgroundColor(QColor(QStringLiteral("#DADADA")));
    detePaint(m_titLabel, QPalette::WindowText, sided ? side : QColor(QStringLiteral("#f83232")));
    // The skin's text colours, readable on its own background.
    const QColor text = deteSkin(qz::kTheme_t_main);
    const QColor caption = deteSkin(qz::kTheme_t_explain);
    for (QLabel *l : {m_stockNameLabel, m_nameLabel, m_condTxt, m_toopTip})
        detePaint(l, QPalette::WindowText, text);
    for (QLabel *l : {m_tempTit, m_numTit, m_amountTit, m_condTit})
        detePaint(l, QPalette::WindowText, caption);
    detePaint(m_promBtn, QPalette::WindowText, caption);
    for (QLabel *l : {m_priceLabel, m_numLabel, m_amountLabel})
        detePaint(l, QPalette::WindowText, side);
    m_deteBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:#ffffff;border:1px solid %1;border-radius:2px;}")
            .arg(side.name()));
}

void QZDealDeteWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutViews();
}

// Places the children from top to bottom with y as the running row position, and the buttons from
// the bottom edge up. It reads the current size, so it must run after a size change and also after
// the condition row is shown or hidden.
void QZDealDeteWindow::layoutViews()
{
    const int w = width();
    const int h = height();
    m_barView->setGeometry(0, 0, w, kBarHeight);
    m_titLabel->setGeometry(0, 0, w, kBarHeight);
    m_fengeView->setGeometry(0, kBarHeight - 1, w, 1);
    m_closeBtn->setGeometry(w - 8 - kDeteCloseSide, (kBarHeight - kDeteCloseSide) / 2, kDeteCloseSide, kDeteCloseSide);
    // At width 300 the values start at 20 + 44 = 64 and are 300 - 64 - 20 = 216 wide.
    const int valueX = kDeteMargin + kDeteCaptionWidth;
    const int valueW = w - valueX - kDeteMargin;
    int y = kDeteRowTop;
    m_stockNameLabel->setGeometry(kDeteMargin, y, w - 2 * kDeteMargin, kDeteRowHeight);
    y += kDeteRowHeight;
    m_nameLabel->setGeometry(kDeteMargin, y, w - 2 * kDeteMargin, kDeteRowHeight);
    y += kDeteRowHeight;
    m_tempTit->setGeometry(kDeteMargin, y, kDeteCaptionWidth, kDeteRowHeight);
    m_priceLabel->setGeometry(valueX, y, valueW, kDeteRowHeight);
    y += kDeteRowHeight;
    m_numTit->setGeometry(kDeteMargin, y, kDeteCaptionWidth, kDeteRowHeight);
    m_numLabel->setGeometry(valueX, y, valueW, kDeteRowHeight);
    y += kDeteRowHeight;
    m_amountTit->setGeometry(kDeteMargin, y, kDeteCaptionWidth, kDeteRowHeight);
    m_amountLabel->setGeometry(valueX, y, valueW, kDeteRowHeight);
    y += kDeteRowHeight;
    // isVisibleTo() tells whether the row would show once the dialog does. isVisible() would be
    // false while the dialog is still hidden, which is when an order may be filled in.
    if (m_condTit->isVisibleTo(this)) {
        m_condTit->setGeometry(kDeteMargin, y, kDeteCaptionWidth, kDeteRowHeight);
        m_condTxt->setGeometry(valueX, y, valueW, kDeteRowHeight);
        y += kDeteRowHeight;
    }
    // The tip gets what is left between the rows and the button strip. At height 200 without a
    // condition row y is 138, so it has 200 - 42 - 138 - 2 = 18; with that row y is 158 and the
    // result, -2, is held at 0.
    m_toopTip->setGeometry(kDeteMargin, y + 2, w - 2 * kDeteMargin, std::max(0, h - kDeteBottomHeight - y - 2));
    const int buttonY = h - kDeteBottomHeight + (kDeteBottomHeight - kDeteButtonHeight) / 2;
    m_deteBtn->setGeometry(w - kDeteMargin - kDeteButtonWidth, buttonY, kDeteButtonWidth, kDeteButtonHeight);
    m_cancelBtn->setGeometry(w - kDeteMargin - 2 * kDeteButtonWidth - kDeteButtonGap, buttonY, kDeteButtonWidth,
                             kDeteButtonHeight);
    // The checkbox takes the width the buttons leave: 300 - 60 - 128 - 10 = 102, so it ends at
    // 122, 20 short of the cancel button at 142.
    m_promBtn->setGeometry(kDeteMargin, buttonY, w - 3 * kDeteMargin - 2 * kDeteButtonWidth - kDeteButtonGap,
                           kDeteButtonHeight);
}

// ---- Filling ------------------------------------------------------------------------------------

void QZDealDeteWindow::setTitleName(const QString &title)
{
    m_titleName = title;
    m_titLabel->setText(title);
    m_deteBtn->setText(title);
    setWindowTitle(title);
    applyColours();
}

// Puts all per-order state back to its start. Both model setters call it before anything else,
// since it also cancels requests and would kill one sent earlier in the same call.
void QZDealDeteWindow::beginRound()
{
    endRound();
    ++m_round;
    m_answeredThisRound = false;
    m_waiting = false;
    m_needShowRisk = false;
    m_warrantTips.clear();
    m_tips = {};
    // Nothing of the previous order's tips stays on screen while this one's
    // answers are on their way.
    m_toopTip->clear();
    m_toopTip->hide();
    // A fresh object stands for this round; the warrant request is tied to it and ends with it.
    m_roundScope = new QObject(this);
}

// Cuts off late answers in three ways: deleting the scope object drops the warrant request,
// cancel() stops the reminder request, and clearing m_waiting makes both answer handlers return
// early. It may run twice in a row, as when done() is followed by the next beginRound().
void QZDealDeteWindow::endRound()
{
    // Whatever this showing still waits for answers nobody.
    delete m_roundScope.data();
    if (m_dataRequset)
        m_dataRequset->cancel(TradeViewDataRequest::kRiskRemindChannel);
    m_waiting = false;
}

// Gathers what the tip arithmetic needs from the order, the quote texts held by the window and the
// session's user. Texts that are empty or not numeric become 0, so a missing quote reaches the
// tips as a zero price.
QZDealDeteTips::Order QZDealDeteWindow::orderFacts(const StockEntrustRequest &model) const
{
    QZDealDeteTips::Order order;
    order.isBuy = model.entrustbs() == "1";
    order.entrustType = deteUtf(model.entrusttype());
    order.marketType = m_marketType;
    order.price = QZDealDeteTips::number(deteUtf(model.entrustprice()));
    order.quantity = QZDealDeteTips::quantity(deteUtf(model.entrustamount()));
    order.bid = QZDealDeteTips::number(m_bidPrice);
    order.ask = QZDealDeteTips::number(m_askPrice);
    order.last = QZDealDeteTips::number(m_lastPrice);
    order.close = QZDealDeteTips::number(m_closePrice);
    order.enableBalance = QZDealDeteTips::number(m_enableBalance);
    order.marginAccount = UserModel::currentUser()->hkMarginStatus() == QLatin1String("1");
    return order;
}

// Fills the rows for an ordinary order and then starts its evaluation. The price text is settled
// first, because the amount, the tips and the model handed to the delegate all have to rest on the
// same price.
void QZDealDeteWindow::setEntrustModel(const StockEntrustRequest &model)
{
    beginRound();
    m_isCondition = false;
    m_entrustModel = model;
    m_condTit->hide();
    m_condTxt->hide();

    const QString type = deteUtf(model.entrusttype());
    const QString quantityText = deteUtf(model.entrustamount());
    bool withoutPrice = false;
    QString typeName = m_stockNameLabel->text();
    QString priceText = deteUtf(model.entrustprice());
    if (m_marketType == 0) {
        if (const auto *known = qz::QZTradeOrderTypes::orderTypeForEntrustType(0, type))
            typeName = known->typeText;
        // An at-auction order carries no price: "0" goes as the ticket sent it.
        withoutPrice = type == QLatin1String("1");
    } else if (m_marketType == 2) {
        if (const auto *known = qz::QZTradeOrderTypes::orderTypeForEntrustType(2, type))
            typeName = known->typeText;
        withoutPrice = type == QLatin1String(qz::QZTradeOrderTypes::kUsMarketEntrustType);
        if (!withoutPrice) {
            // Shown and sent as one text.
            priceText = QZDealDeteTips::usPriceText(priceText, m_marketType);
            // Written back so that deteAction hands over the rounded price and orderFacts judges
            // it too. A US price of 12.345 is shown, evaluated and passed on as 12.35.
            m_entrustModel.set_entrustprice(priceText.toStdString());
        }
    }
    m_stockNameLabel->setText(typeName);
    // An order without a price shows its quantity in the price row, so the separate quantity and
    // amount rows are hidden. layoutViews still reserves their space.
    if (withoutPrice) {
        m_tempTit->setText(QStringLiteral("数量:"));
        m_priceLabel->setText(qz::TradeQuantityText::grouped(QZDealDeteTips::quantity(quantityText)));
    } else {
        m_tempTit->setText(QStringLiteral("价格:"));
        m_priceLabel->setText(priceText);
    }
    for (QWidget *row : {static_cast<QWidget *>(m_numTit), static_cast<QWidget *>(m_numLabel),
                         static_cast<QWidget *>(m_amountTit), static_cast<QWidget *>(m_amountLabel)})
        row->setVisible(!withoutPrice);

    const qint64 shares = QZDealDeteTips::quantity(quantityText);
    const std::optional<qz::TradeDecimal> total =
        QZDealDeteTips::amount(QZDealDeteTips::number(priceText), shares);
    m_nameLabel->setText(QStringLiteral("%1 %2").arg(deteUtf(model.stockcode()), m_name));
    m_numLabel->setText(
        QZDealDeteTips::thousandsText(qz::TradeDecimal::fromInteger(shares).value_or(qz::TradeDecimal())));
    // An amount too large for the decimal type comes back as nothing and shows as "--". A price of
    // 12.35 for 1000 shares shows 12,350.00.
    m_amountLabel->setText(total ? QZDealDeteTips::thousandsText(*total) : QStringLiteral("--"));

    // Takes both members by address, so it has to run before the stock type test below and before
    // the evaluation reads the market.
    CommonTools::judgeMarket(&m_marketType, &m_stockType, m_stockItem.dataType());
    const bool isBuy = model.entrustbs() == "1";
    // Only buys of these two types wait for the reminder. The return matters: the evaluation then
    // happens in the answer handlers, and until then the tip label stays hidden.
    if (isBuy && (m_stockType == 2 || m_stockType == 3)) {
        requestRiskRemind();
        return;
    }
    evaluateOrdinary(false);
}

// Fills the rows for a condition order. Unlike the ordinary path, the price, quantity and amount
// rows are all shown whatever the entrust type.
void QZDealDeteWindow::setCondOrderModel(const StockEntrustRequest &model)
{
    beginRound();
    m_isCondition = true;
    m_condOrderModel = model;
    m_entrustModel = model;
    m_promBtn->setChecked(QZPreferenceManager::getPreferenceValueByKey(
                              QLatin1String(kOrderConfirmationKey))
                              .toBool());
    m_stockNameLabel->setText(QStringLiteral("条件单"));
    m_nameLabel->setText(QStringLiteral("%1 %2").arg(deteUtf(model.stockcode()), m_name));
    QString priceText = deteUtf(model.entrustprice());
    // The exchange type decides whether the US price rule applies; m_marketType only sets how many
    // decimals a price below 1 keeps. Both model copies get the result, because evaluateCondition
    // reads m_condOrderModel while deteAction passes on m_entrustModel.
    if (model.exchangetype() == "P") {
        priceText = QZDealDeteTips::usPriceText(priceText, m_marketType);
        m_entrustModel.set_entrustprice(priceText.toStdString());
        m_condOrderModel.set_entrustprice(priceText.toStdString());
    }
    m_tempTit->setText(QStringLiteral("价格:"));
    m_priceLabel->setText(priceText);
    for (QWidget *row : {static_cast<QWidget *>(m_numTit), static_cast<QWidget *>(m_numLabel),
                         static_cast<QWidget *>(m_amountTit), static_cast<QWidget *>(m_amountLabel)})
        row->show();
    m_numLabel->setText(deteUtf(model.entrustamount()));
    const std::optional<qz::TradeDecimal> total = QZDealDeteTips::amount(
        QZDealDeteTips::number(priceText), QZDealDeteTips::quantity(deteUtf(model.entrustamount())));
    m_amountLabel->setText(total ? QZDealDeteTips::thousandsText(*total) : QStringLiteral("--"));
    m_condTit->show();
    m_condTxt->show();
    m_toopTip->hide();
    if (model.entrustbs() == "1") {
        CommonTools::judgeMarket(&m_marketType, &m_stockType, m_stockItem.dataType());
        if (m_stockType == 2 || m_stockType == 3) {
            // The reminder is asked, but a condition order gets no warrant tip.
            requestRiskRemind();
            return;
        }
    }
    evaluateCondition();
}

// ---- Tips ---------------------------------------------------------------------------------------

QString QZDealDeteWindow::serverTimestamp() const
{
    if (m_serverClock)
        return m_serverClock();
    QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper();
    return clock ? clock->currentSysTimestamp() : QString();
}

QZDealDeteTips::Phase QZDealDeteWindow::comperDealTime() const
{
    return QZDealDeteTips::phaseForHhmm(QZDealDeteTips::hongKongHhmm(serverTimestamp()));
}

// Ends the wait and shows the tips of an ordinary order. The warrant text is used when the caller
// asks for it and m_needShowRisk is set; the flag is cleared on use, so one warrant answer counts
// for one evaluation.
void QZDealDeteWindow::evaluateOrdinary(bool withWarrant)
{
    m_waiting = false;
    QString warrant;
    if (withWarrant && m_needShowRisk) {
        m_needShowRisk = false;
        warrant = m_warrantTips;
    }
    const QZDealDeteTips::Order order = orderFacts(m_entrustModel);
    QZDealDeteTips::Order evaluated = order;
    evaluated.marketType = m_marketType;
    const QZDealDeteTips::Tips tips = QZDealDeteTips::ordinaryTips(evaluated, comperDealTime(), warrant);
    showTips(tips, QZDealDeteTips::ordinaryHeight(order.isBuy, tips));
}

void QZDealDeteWindow::evaluateCondition()
{
    m_waiting = false;
    QZDealDeteTips::Order order = orderFacts(m_condOrderModel);
    QZDealDeteTips::Tips tips;
    // Other exchange types keep the empty tips, so the label stays hidden and the height is the
    // one for no tips.
    if (m_condOrderModel.exchangetype() == "K")
        tips = QZDealDeteTips::conditionTips(order, QZDealDeteTips::number(m_startPrice));
    showTips(tips, QZDealDeteTips::conditionHeight(order.isBuy, tips));
}

void QZDealDeteWindow::showTips(const QZDealDeteTips::Tips &tips, int height)
{
    m_tips = tips;
    m_toopTip->setText(tips.text);
    m_toopTip->setVisible(!tips.text.isEmpty());
    // The size has to be set before centre(), which works from the dialog's own rectangle.
    // layoutViews is called explicitly because an unchanged height brings no resize event, though
    // the rows may have changed.
    setFixedSize(QZDealDeteTips::kWidth, height);
    layoutViews();
    centre();
}

// Centres on the opener's window when that is visible, otherwise on the free area of the screen.
// Subtracting the dialog's own centre turns the target point into a top-left corner: with 300
// width and a target x of 800, the dialog starts at 800 - 149 = 651.
void QZDealDeteWindow::centre()
{
    const QWidget *opener = parentWidget() ? parentWidget()->window() : nullptr;
    if (opener && opener->isVisible()) {
        move(opener->frameGeometry().center() - rect().center());
    } else if (const QScreen *screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void QZDealDeteWindow::requestRiskRemind()
{
    // Set before the request goes out, so that an answer delivered at once still passes the
    // m_waiting test.
    m_waiting = true;
    if (!m_dataRequset) {
        m_dataRequset = std::make_unique<TradeViewDataRequest>();
        m_dataRequset->setQzLoginDelegate(this);
        m_dataRequset->setSockets(m_sockets);
    }
    m_dataRequset->requestGetDerivativesRiskRemind();
}

// First answer of the chain. A condition order is evaluated whatever the options say; an ordinary
// one goes on to the warrant request if an option is ticked. m_waiting stays true on that path,
// because warrantAnswered tests it again.
void QZDealDeteWindow::getDerivativesRiskRemindCallBack(const QList<RiskRemindOption> &options,
                                                        const QString &remindType)
{
    (void)remindType;
    if (!m_waiting)
        return;
    m_riskArray = options;
    if (m_isCondition) {
        evaluateCondition();
        return;
    }
    // Options are read by position: the first is the rate and the last is the days. The isEmpty()
    // test keeps first() and last() off an empty list.
    const bool rateChecked = !options.isEmpty() && deteOptionChecked(options.first());
    const bool daysChecked = !options.isEmpty() && deteOptionChecked(options.last());
    if (!rateChecked && !daysChecked) {
        evaluateOrdinary(false);
        return;
    }
    requestWarrant();
}

// Asks for one security, sent as a JSON array with a single object, which is why warrantAnswered
// reads entry 0.
void QZDealDeteWindow::requestWarrant()
{
    QJsonObject security;
    security.insert(QStringLiteral("securityCode"), m_stockItem.securityCode());
    security.insert(QStringLiteral("dataType"), m_stockItem.dataType());
    HqRealTimeRefreshWarrantsRequest message;
    message.set_securitycodes(
        QJsonDocument(QJsonArray{security}).toJson(QJsonDocument::Compact).toStdString());
    qz::Request::Options options;
    options.sockets = m_sockets;
    options.identifierOwner = this;
    qz::Request::send<HqWarrantDataResponse>(
        m_roundScope, qz::Request::Connection::Quote, HqRealTimeRefreshWarrantsRequestMsgType,
        &message, [this](const HqWarrantDataResponse &answer) { warrantAnswered(answer); },
        std::move(options));
}

// Second answer of the chain. It joins the options kept from the reminder with the warrant's
// recovery rate and last trading date, stores the resulting text and evaluates the order. If the
// text is empty, m_needShowRisk is false and the ordinary tips appear alone.
void QZDealDeteWindow::warrantAnswered(const HqWarrantDataResponse &answer)
{
    if (!m_waiting || answer.data_size() == 0)
        return;
    const HqWarrantDataVO &warrant = answer.data(0);
    QZDealDeteTips::RiskOptions options;
    if (!m_riskArray.isEmpty()) {
        options.rateChecked = deteOptionChecked(m_riskArray.first());
        options.rateValue = deteUtf(m_riskArray.first().optionvalue()).trimmed();
        options.daysChecked = deteOptionChecked(m_riskArray.last());
        options.daysValue = deteUtf(m_riskArray.last().optionvalue()).trimmed();
    }
    // The day count runs from the Hong Kong date of the server clock; the machine's own date
    // stands in when that clock is not set.
    const QDate today = QZDealDeteTips::hongKongDate(serverTimestamp());
    const std::optional<qint64> days =
        QZDealDeteTips::daysUntil(today.isValid() ? today : QDate::currentDate(), deteUtf(warrant.ltradedate()));
    // Without this the 0 passed below for a missing count would read as a last trading day of
    // today.
    if (!days)
        options.daysChecked = false; // no usable last trading day
    m_warrantTips = QZDealDeteTips::warrantTipText(m_stockType, options,
                                                  deteUtf(warrant.recoverypricerate()), days.value_or(0));
    m_needShowRisk = !m_warrantTips.isEmpty();
    evaluateOrdinary(true);
}

// ---- Showing and answering ----------------------------------------------------------------------

void QZDealDeteWindow::open()
{
    // QDialog::open() would make it window-modal; this one holds the whole
    // program, still without an event loop of its own.
    setWindowModality(Qt::ApplicationModal);
    setResult(0);
    layoutViews();
    centre();
    if (QZStackArea *stack = QZStackArea::shareStackManager()) {
        const std::optional<qz::QZStackEntry> top = stack->getTop();
        // Opening again while already on top must not add a second stack entry.
        if (!top || top->object != this)
            stack->pushWindow(this);
    }
    show();
    raise();
    activateWindow();
}

// Reports one answer per round: tag 1 confirms, any other tag declines. The delegate hears of
// both, but conditionOrderTrade follows a confirmation only.
void QZDealDeteWindow::deteAction(int tag)
{
    if (m_answeredThisRound || !isVisible())
        return;
    // Set before the delegate runs, so a second click or key press that arrives during that call
    // is ignored.
    m_answeredThisRound = true;
    // The delegate or a slot on answered may delete this window. Each later step therefore tests
    // self before touching a member, and m_delegate is tested again because the first call may
    // have cleared it.
    const QPointer<QZDealDeteWindow> self(this);
    const bool isOrder = tag == 1;
    if (m_delegate)
        m_delegate->deteDealStockWindow(m_entrustModel, isOrder);
    if (isOrder && self && m_delegate)
        m_delegate->conditionOrderTrade();
    if (!self)
        return;
    Q_EMIT answered(isOrder);
    if (self)
        done(isOrder ? QDialog::Accepted : QDialog::Rejected);
}

// Stores the choice on the click itself, so it holds even if the order is then cancelled.
void QZDealDeteWindow::BtnOnOrOffAction()
{
    QZPreferenceManager::setPreferenceValue(m_promBtn->isChecked(), QLatin1String(kOrderConfirmationKey));
}

void QZDealDeteWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A held key must not confirm, nor a window the member does not see.
        if (!event->isAutoRepeat() && isVisible() && isActiveWindow())
            deteAction(1);
        // Accepted even when nothing was confirmed, so a repeated Return goes no further. Other
        // keys, Escape among them, keep QDialog's handling.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Common exit for the buttons, the cross and Escape. The round ends before the dialog hides, so a
// late answer cannot resize or move a closed window.
void QZDealDeteWindow::done(int result)
{
    endRound();
    QDialog::done(result);
    QZStackArea::shareStackManager()->popWindow(this);
}
