/*
 * Shows a security's name, price, status, flag chips and action buttons, and keeps them in step
 * with the latest snapshot. refreshData is the entry: it stores the snapshot, resets the
 * once-per-security flags when the code changes, then updates the underlying's line, the texts and
 * the layout. Network answers and notifications arrive later and work on the stored snapshot, so
 * handlers compare codes before they change anything that belongs to one security. Chip state
 * lives in one array that the logic fills and applyChips copies to the widgets. The watchlist
 * pop-up is a separate top-level window that is built on first use and refilled on each opening.
 */
#include "quote/detail/QZStockInfoHeader.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/wire/QZMessageMapper.h"
#include "quote/detail/QZDetailRequest.h"
#include "quote/detail/QZStockRelatedStockVC.h"
#include "session/member/QZMemberWatchlist.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZTradingStatus.h"
#include "uikit/QZEventMonitor.h"
#include "uikit/QZLabel.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZTipsButton.h"

#include "AlertCondOrderMessages.pb.h"
#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qz {

// Works on a copy and fills only the hooks that are empty, so a caller can replace some and keep
// the defaults for the rest. addNewGroup gets no default and must be tested before use.
QZStockInfoHeaderServices QZStockInfoHeaderServices::resolved() const
{
    QZStockInfoHeaderServices s = *this;
    // The member's account states are read at each call rather than captured here, so a later
    // change of account is seen by the next chip decision.
    if (!s.member)
        s.member = [] {
            const UserModel *user = UserModel::currentUser();
            return QZStockInfoHeaderLogic::Member{user->status(), user->hkMarginStatus(), user->usStockStatus(),
                                                  user->usMarginStatus()};
        };
    if (!s.codeIsExist)
        s.codeIsExist = qz::memberwatchlist::codeIsExist;
    if (!s.queryGroupStocks)
        s.queryGroupStocks = [] {
            const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
            // The groups themselves, the member's own among them: the
            // system groups' name-to-id map holds none of them.
            return manager ? manager->queryGroupStocks().encode() : QVariantMap();
        };
    if (!s.sendGroupChoice)
        s.sendGroupChoice = qz::memberwatchlist::sendGroupChoice;
    // The underlying's line talks through the header's sockets unless it was given its own.
    if (!s.related.sockets)
        s.related.sockets = s.sockets;
    return s;
}

} // namespace qz

namespace {

QFont headerFont(int size, bool bold = false)
{
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// Changes one role in a copy of the label's palette, so the other colours stay. WindowText is the
// role a QLabel draws its text with.
void headerTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The tips button loads its image from a file.
QString headerImagePath(const char *name)
{
    return QZSkinThemeManager::shareSkinManager()->imageStringForName(QString::fromLatin1(name));
}

QColor headerSkinColour(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// A flag chip: the tips button with its one-pixel border in the chip colour.
class QZDetailChip : public QZTipsButton
{
public:
    QZDetailChip(const QString &label, const QColor &colour, const QSizeF &tipSize, QWidget *parent)
        : QZTipsButton(QRect(0, 0, 16, 16), label, 11, QString(""), tipSize, true, colour, parent), m_colour(colour)
    {
    }
    // The kit's setters leave a label already made as it is: the chip dresses
    // its own, so an A-share's margin chip reads a blue 通, not the 融 it was
    // made with.
    void setChip(const QString &label, const QColor &colour)
    {
        // Kept for paintEvent, which draws the border in it; the update at the end repaints the
        // border in the new colour.
        m_colour = colour;
        setLabelTitle(label);
        setTitleColor(colour);
        if (QZLabel *shown = displayLabel()) {
            shown->setText(label);
            shown->setTextColor(colour);
        }
        update();
    }

protected:
    // The base class paints first so that the border lies on top of its background and text.
    void paintEvent(QPaintEvent *event) override
    {
        QZTipsButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_colour, 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the one-pixel pen inside the edge: a 16 by 16 chip gets a
        // frame from 0.5 to 15.5, and none of the line is clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }

private:
    QColor m_colour;
};

// Notifications are matched by these exact texts, so a changed letter would silently stop the
// updates.
const char *const kHeaderGroupSuccess = "KQZNotificationQueryOptionalGroupSuccess";
const char *const kHeaderLev2Switch = "KQZNotificaitonLev2Switch";
const char *const kHeaderWarningPush = "KStockWarningPushNotification";

} // namespace

QZStockInfoHeader *QZStockInfoHeader::stockInfoHeaderView(const qz::QZStockInfoHeaderServices &services,
                                                           QWidget *parent)
{
    return new QZStockInfoHeader(services, parent);
}

// The hooks are resolved once here, which is why later code calls member, codeIsExist,
// queryGroupStocks and sendGroupChoice without testing them.
QZStockInfoHeader::QZStockInfoHeader(const qz::QZStockInfoHeaderServices &services, QWidget *parent)
    : QWidget(parent), m_services(services.resolved()), m_lifetime(this)
{
    setObjectName(QStringLiteral("stockInfoHeader"));
    auto label = [this](const char *name, int size, bool bold) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(headerFont(size, bold));
        return l;
    };
    m_lblCodeName = label("lblCodeName", 14, true);
    m_lblPrice = label("lblPrice", 22, true);
    m_lblZd = label("lblZd", 13, false);
    m_lblTime = label("lblTime", 12, false);
    m_lblStatus = label("lblStatus", 12, false);
    // The underlying's line follows the header on and off screen.
    m_lifetime.setAppearHandler([this] {
        // The underlying's line is created on demand, so there may be none when the header
        // appears. refreshRelatedLine makes up for an appearance it missed.
        if (m_related)
            m_related->lifetime().appear();
    });
    m_lifetime.setDisappearHandler([this] {
        if (m_related)
            m_related->lifetime().disappear();
    });

    // The states, the object names and the buttons are matched by index. A change of order in one
    // must be made in the others, or a chip shows another's label.
    m_chips = Logic::initialChips();
    const char *chipNames[] = {"financeTipsBtn", "shortSellTipsBtn", "tongTipsBtn", "jingTipsBtn"};
    for (size_t i = 0; i < m_chips.size(); ++i) {
        auto *chip = new QZDetailChip(m_chips[i].label, QColor(m_chips[i].colour), m_chips[i].tipSize, this);
        chip->setObjectName(QString::fromLatin1(chipNames[i]));
        chip->hide();
        m_chipButtons[i] = chip;
    }

    // Makes one trade button; the type, 0 for buy and 1 for sell, is bound into the click and
    // reaches the trade window through fastDealAction.
    auto tradeButton = [this](const char *name, const QString &title, const char *bgKey, int type) {
        auto *b = new QPushButton(title, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFlat(true);
        b->setFont(headerFont(12));
        // A flat button leaves its background unpainted in most styles; the auto fill is what
        // makes the Button colour of the palette visible.
        b->setAutoFillBackground(true);
        QPalette palette = b->palette();
        palette.setColor(QPalette::Button, headerSkinColour(bgKey));
        palette.setColor(QPalette::ButtonText, QColor(QStringLiteral("#FFFFFF")));
        b->setPalette(palette);
        connect(b, &QPushButton::clicked, this, [this, type] { fastDealAction(type); });
        return b;
    };
    m_fastBuy = tradeButton("fastBuyBtn", QStringLiteral("买入"), qz::kTheme_Deal_buyBg, 0);
    m_fastSell = tradeButton("fastSellBtn", QStringLiteral("卖出"), qz::kTheme_Deal_sellBg, 1);

    m_warningBtn = new QZTipsButton(QRect(0, 0, 20, 20), headerImagePath("QZCommon_warn_nor"),
                                    QStringLiteral("设置股票预警"), QSizeF(75, 18), this);
    m_warningBtn->setObjectName(QStringLiteral("stockWarningBtn"));
    m_warningBtn->setNeedHover(true);
    // The click block is held by the button, so it keeps a guarded pointer and does nothing once
    // the header is gone.
    QPointer<QZStockInfoHeader> self(this);
    m_warningBtn->setClickBlock([self](QZTipsButton *) {
        if (self)
            self->stockWarningBtnClick();
    });

    m_btnZx = new HoverButton(this);
    m_btnZx->setObjectName(QStringLiteral("btnZx"));
    m_btnZx->setNeedHover(false);
    m_btnZx->setHoverBorder(false);
    m_btnZx->setNoCleanWhenMouseDown(false);
    connect(m_btnZx, &QAbstractButton::clicked, this, [this] { addStockAction(); });

    m_configBtn = new HoverButton(this);
    m_configBtn->setObjectName(QStringLiteral("configBtn"));
    m_configBtn->setImage(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZStock_config")));
    connect(m_configBtn, &QAbstractButton::clicked, this, [this] {
        // The button is shown whether or not a block was set, so a click without one does nothing.
        if (m_configBlock)
            m_configBlock();
    });

    // The handlers capture this header, so the destructor has to remove it from the center.
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->addObserver(this, QString::fromLatin1(kHeaderGroupSuccess), QVariant(),
                        [this](const QZNotification &) { updateBtnState(); });
    // The chips are decided again when the quote level switches, starting from all hidden.
    center->addObserver(this, QString::fromLatin1(kHeaderLev2Switch), QVariant(),
                        [this](const QZNotification &) { checkOutFinancingState(); });
    center->addObserver(this, QString::fromLatin1(kHeaderWarningPush), QVariant(),
                        [this](const QZNotification &) { queryStockWarningState(); });
    // As the group dialog: the pop-up closes once a change succeeded, so a
    // refused one (a full watchlist) leaves it open.
    for (const char *name : {QZOptionalStocksManager::kAddStockToGroupSuccess,
                             QZOptionalStocksManager::kDeleteStockFromGroupSuccess,
                             QZOptionalStocksManager::kMoveStockToAnotherGroupSuccess})
        center->addObserver(this, QLatin1String(name), QVariant(), [this](const QZNotification &) {
            if (m_popup && m_popup->isVisible())
                m_popup->hide();
        });
    // Gives the children a first geometry without waiting for a resize event.
    layoutChildren();
}

// Notifications go first so that none can reach a half-destroyed header. The pop-up has no parent
// widget to delete it, so it is deleted here; with no pop-up opened yet the pointer is null and
// the delete does nothing.
QZStockInfoHeader::~QZStockInfoHeader()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    qz::QZEventMonitor::shared()->removeMonitor(m_popupMonitor);
    delete m_popup.data();
}

QZStockItem QZStockInfoHeader::currentItem() const
{
    return QZStockItem::itemWithCode(m_stockEntity.stockcode(), m_stockEntity.stockname, m_stockEntity.dataType());
}

// The order matters: the flags are reset before the updates that test them, the snapshot is stored
// before the helpers that read it, and the layout runs last because the texts may have changed
// width.
void QZStockInfoHeader::refreshData(const QZStockInfoEntity &entity, bool, bool isAutoRefresh)
{
    // The first snapshot counts as a change of code, so the queries run for it as well.
    const bool codeChanged = !m_hasEntity || entity.stockcode() != m_stockEntity.stockcode();
    if (codeChanged) {
        // Clearing these flags makes the chip and alert queries run again for the new security; a
        // refresh with the same code leaves them as they are.
        m_isAlreadyQuery = false;
        m_isAlreadyQueryRelatedStock = false;
        m_isAlreadyQueryWarngingSign = false;
        // The previous security's alert sign does not carry over.
        m_warningBtn->setImageName(headerImagePath("QZCommon_warn_nor"));
        m_warningBtn->setText(QStringLiteral("设置股票预警"));
    }
    m_stockEntity = entity;
    m_hasEntity = true;
    const Logic::Buttons buttons = Logic::buttons(entity);
    m_warningBtn->setVisible(buttons.alert);
    m_fastBuy->setVisible(buttons.fastTrade);
    m_fastSell->setVisible(buttons.fastTrade);
    m_warningRightMargin = buttons.alertRightMargin;
    refreshRelatedLine(codeChanged, isAutoRefresh);
    updateHeaderInfo(codeChanged, isAutoRefresh);
    layoutChildren();
}

// Three outcomes: the line is hidden when the security has none or a new one has no underlying
// code yet, left as it stands when the code is briefly empty for the same security, and otherwise
// shown and refreshed.
void QZStockInfoHeader::refreshRelatedLine(bool codeChanged, bool isAutoRefresh)
{
    const QString code = m_stockEntity.code;
    // A new warrant whose underlying is not known yet (its snapshot on the
    // way, or none in it) shows no line rather than the underlying of the
    // security before.
    if (!Logic::hasUnderlyingLine(m_stockEntity) || (code.isEmpty() && codeChanged)) {
        hideRelatedLine();
        return;
    }
    // The security is unchanged here, so the line already shown still belongs to it and stays.
    if (code.isEmpty())
        return;
    if (!m_related) {
        m_related = QZStockRelatedStockVC::relatedStockVc(m_services.related, this);
        // A header already on screen has run its appear handler, so a line made now has to be told
        // directly.
        if (m_lifetime.isShown())
            m_related->lifetime().appear();
        layoutChildren();
    }
    m_related->show();
    m_isAlreadyQueryRelatedStock = true;
    m_relatedCode = code;
    // On every refresh: a polled underlying follows the header's rhythm.
    m_related->refreshWithStock(QZStockItem::itemWithCode(code, QString(""), Logic::underlyingDataType(code)),
                                isAutoRefresh);
}

// The subscription is ended along with hiding, so a hidden line receives no quotes for an old
// underlying. The widget itself is kept for the next warrant.
void QZStockInfoHeader::hideRelatedLine()
{
    if (m_related) {
        m_related->hide();
        m_related->unSubscribeStockInfo();
    }
    m_relatedCode.clear();
    m_isAlreadyQueryRelatedStock = false;
}

// Fills the texts, then starts the queries that are still due. The name comes first because the
// chips are placed from the name label's frame.
void QZStockInfoHeader::updateHeaderInfo(bool codeChanged, bool)
{
    if (m_stockEntity.dataType().isEmpty())
        hiddenAllTipsBtn();
    m_lblCodeName->setText(QStringLiteral("%1 %2").arg(m_stockEntity.codeShowed(), m_stockEntity.stockname));
    // The label must have its new width before the chip decision below, which reads the label's
    // geometry through codeNameFrameFlipped.
    m_lblCodeName->adjustSize();
    const Logic::PriceLine line = Logic::priceLine(m_stockEntity);
    m_lblPrice->setText(line.price);
    m_lblZd->setText(line.change);
    colourPriceLine();
    m_lblTime->setText(Logic::timeText(m_stockEntity));
    headerTextColour(m_lblCodeName, headerSkinColour(qz::kTheme_t_main));
    headerTextColour(m_lblTime, headerSkinColour(qz::kTheme_t_explain));
    updateBtnState();
    updateTradeStatus();
    // Two cases ask: a new code that already has a data type, or a security whose chips are not
    // yet decided. The flag becomes true only when the logic reports a decision in
    // configTipsBtnHidden, so an undecided or failed query is repeated on the next refresh.
    if ((codeChanged && !m_stockEntity.dataType().isEmpty()) || !m_isAlreadyQuery)
        checkOutFinancingState();
    // The alert sign is asked once per security from here; after that the push notification
    // triggers the query.
    if (!m_isAlreadyQueryWarngingSign && !m_stockEntity.stockcode().isEmpty()) {
        queryStockWarningState();
        m_isAlreadyQueryWarngingSign = true;
    }
}

// The colour depends on both the price and the trading status, so this runs after a snapshot and
// again after a status answer. Outside trading the price and change are light grey whatever their
// direction.
void QZStockInfoHeader::colourPriceLine()
{
    const Logic::PriceLine line = Logic::priceLine(m_stockEntity);
    const QColor colour = qz::isTradingStatus(m_stockEntity.status())
                              ? KLineCommon::colorWithPrice(line.value, line.yClose)
                              : QColor(Qt::lightGray);
    headerTextColour(m_lblPrice, colour);
    headerTextColour(m_lblZd, colour);
}

void QZStockInfoHeader::updateTradeStatus()
{
    headerTextColour(m_lblStatus, headerSkinColour(qz::kTheme_main_stop));
    m_lblStatus->setText(Logic::statusText(m_stockEntity));
    m_lblStatus->adjustSize();
}

// Asks for the status of the current security alone; the request carries a compact JSON array with
// one entry that holds its code and data type.
void QZStockInfoHeader::updateStockStatus()
{
    if (!m_hasEntity || m_stockEntity.stockcode().isEmpty())
        return;
    QJsonObject entry{{QStringLiteral("securityCode"), m_stockEntity.stockcode()},
                      {QStringLiteral("dataType"), m_stockEntity.dataType()}};
    HqSecurityStatusRequest request;
    request.set_securitycodes(QJsonDocument(QJsonArray{entry}).toJson(QJsonDocument::Compact).toStdString());
    qz::detailRequest<HqSecurityStatusResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqSecurityStatusRequestMsgType, request,
        QStringLiteral("securityStatus"), m_stockEntity.stockcode(), m_services.sockets,
        [this] { return m_stockEntity.stockcode(); },
        [this](const HqSecurityStatusResponse &answer) { pbSecurityStatusCallback(answer); });
}

// One security was asked for, so just the first entry is read.
void QZStockInfoHeader::pbSecurityStatusCallback(const HqSecurityStatusResponse &answer)
{
    if (answer.data_size() == 0)
        return;
    const SecurityStatusVO &first = answer.data(0);
    // An answer about another security changes nothing here.
    if (QString::fromStdString(first.securitycode()) != m_stockEntity.stockcode())
        return;
    const QString status = QString::fromStdString(first.status());
    m_stockEntity.setStatus(status.toLongLong());
    // The status decides the status text and whether the price is coloured or grey, so both are
    // redone. The price text does not depend on this answer.
    updateTradeStatus();
    colourPriceLine();
}

// Runs once for a new security and again on each warning push, so a sign changed elsewhere reaches
// the button.
void QZStockInfoHeader::queryStockWarningState()
{
    if (!m_hasEntity || m_stockEntity.stockcode().isEmpty())
        return;
    StockRemindSignGetRequest request;
    request.add_stockcode(m_stockEntity.stockcode().toStdString());
    qz::detailRequest<StockRemindSignMapResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, StockRemindSignRequestMsgType, request,
        QStringLiteral("remindSign"), m_stockEntity.stockcode(), m_services.sockets,
        [this] { return m_stockEntity.stockcode(); },
        [this](const StockRemindSignMapResponse &answer) { pbSignGetCallback(answer); });
}

// An entry for another code is dropped, but an empty answer is accepted and means that no alert is
// set.
void QZStockInfoHeader::pbSignGetCallback(const StockRemindSignMapResponse &answer)
{
    if (answer.stockremindsign_size() > 0
        && QString::fromStdString(answer.stockremindsign(0).stockcode()) != m_stockEntity.stockcode())
        return;
    // Any sign text other than "0" counts as set. The size test comes first because entry 0 may
    // not exist.
    const bool set = answer.stockremindsign_size() > 0 && answer.stockremindsign(0).sign() != "0";
    m_warningBtn->setImageName(headerImagePath(set ? "QZCommon_warn_set" : "QZCommon_warn_nor"));
    m_warningBtn->setText(set ? QStringLiteral("取消股票预警") : QStringLiteral("设置股票预警"));
}

// Decides the flag chips in two ways: with a query when the security and the member's account call
// for one, or at once from the market alone.
void QZStockInfoHeader::checkOutFinancingState()
{
    if (!m_hasEntity)
        return;
    // Hidden before the query goes out, so the chips of the previous security are not shown while
    // the answer is on its way.
    hiddenAllTipsBtn();
    if (Logic::needsMarginQuery(m_stockEntity, m_services.member())) {
        StockQueryMarginRatioRequest request;
        request.set_securitycode(m_stockEntity.stockcode().toStdString());
        request.set_datatype(m_stockEntity.dataType().toStdString());
        // The answer carries no code: the channel's latest request and the
        // code it was asked for decide.
        const QString code = m_stockEntity.stockcode();
        qz::detailRequest<StockQueryMarginRatioResponse>(
            m_lifetime.owner(), qz::Request::Connection::Platform, StockQueryMarginRatioRequestMsgType, request,
            QStringLiteral("marginRatio"), code, m_services.sockets, [this] { return m_stockEntity.stockcode(); },
            [this](const StockQueryMarginRatioResponse &answer) { pbMarginFlagCallback(answer); },
            [this, code](const qz::RequestFailure &) {
                // A late failure for a security that has been left must not change the chips of
                // the present one.
                if (code == m_stockEntity.stockcode())
                    pbMarginFlagFailed();
            });
        return;
    }
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, m_stockEntity.dataType());
    // Without a query the margin chip stays available in market 1 and is hidden elsewhere.
    configTipsBtnHidden(market != 1);
}

// Support flag "1" brings the ratio along for the chip; any other flag hides the margin chip and
// leaves the remaining chips to the logic.
void QZStockInfoHeader::pbMarginFlagCallback(const StockQueryMarginRatioResponse &answer)
{
    if (answer.marginratio().supportflag() == "1")
        configTipsBtnHidden(false, QString::fromStdString(answer.marginratio().marginratio()));
    else
        configTipsBtnHidden(true);
}

void QZStockInfoHeader::pbMarginFlagFailed()
{
    // Decided as for a member without a margin account, and asked again on
    // the next refresh.
    configTipsBtnHidden(true);
    // Cleared after the call above, which may have set it; in the other order the failure would
    // count as a decision and no new query would follow.
    m_isAlreadyQuery = false;
}

// The logic rewrites the chip states in place from the snapshot, the margin choice and the name
// label's frame, and its return value tells whether the decision is final for this security. The
// widgets change in applyChips at the end.
void QZStockInfoHeader::configTipsBtnHidden(bool hideMargin, const QString &marginRatio)
{
    if (Logic::configTipsBtnHidden(m_stockEntity, hideMargin, codeNameFrameFlipped(), m_chips, marginRatio))
        m_isAlreadyQuery = true;
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, m_stockEntity.dataType());
    // Markets other than 0 and 1 show no chips, whatever the logic has set, so this has to come
    // after it.
    if (market != 0 && market != 1)
        for (Logic::ChipState &chip : m_chips)
            chip.shown = false;
    applyChips();
}

// Clears the shown marks alone; labels, tips and frames stay until the next decision.
void QZStockInfoHeader::hiddenAllTipsBtn()
{
    for (Logic::ChipState &chip : m_chips)
        chip.shown = false;
    applyChips();
}

// Copies the whole chip state to the widgets and can be repeated freely. The layout calls it as
// well, since turning a frame over depends on the header's height.
void QZStockInfoHeader::applyChips()
{
    for (size_t i = 0; i < m_chips.size(); ++i) {
        const Logic::ChipState &state = m_chips[i];
        // The cast holds because the constructor fills this array with QZDetailChip objects only.
        auto *chip = static_cast<QZDetailChip *>(m_chipButtons[i]);
        chip->setChip(state.label, QColor(state.colour));
        chip->setText(state.tip);
        chip->setTipViewSize(state.tipSize);
        // A chip that was not placed yet has a null frame and keeps its geometry.
        if (!state.frame.isNull()) {
            // The frames are kept from the bottom left, as the label's.
            const QRectF f = state.frame;
            // In a header 100 high, a frame with y 78 and height 16 gets its top at 100 - 78 - 16
            // = 6. The width is at least one.
            chip->setGeometry(QRectF(f.x(), height() - f.y() - f.height(), std::max(f.width(), 1.0), f.height())
                                  .toRect());
        }
        chip->setVisible(state.shown);
    }
}

// The reverse of the turn in applyChips: a label with top 6 and height 16 in a header 100 high
// gives y 78. Both must use the same height, or the chips drift from the name.
QRectF QZStockInfoHeader::codeNameFrameFlipped() const
{
    const QRect g = m_lblCodeName->geometry();
    return QRectF(g.x(), height() - g.y() - g.height(), g.width(), g.height());
}

// The membership is read at once, while the button is redrawn later from the event loop. The
// queued calls run in order, so after several quick updates the last answer stands.
void QZStockInfoHeader::updateBtnState()
{
    if (!m_hasEntity)
        return;
    m_inWatchlist = m_services.codeIsExist(m_stockEntity.stockcode());
    QPointer<QZStockInfoHeader> self(this);
    // Copied so that the queued call shows the answer of this moment.
    const bool in = m_inWatchlist;
    QMetaObject::invokeMethod(
        this,
        [self, in] {
            if (!self)
                return;
            const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(
                in ? QStringLiteral("QZStock_zxAdd") : QStringLiteral("QZStock_zxNoExist"));
            // Both image slots get the same picture, so the button does not change its look
            // between states.
            self->m_btnZx->setImage(image);
            self->m_btnZx->setAlternateImage(image);
            self->m_btnZx->setText(QString(""));
        },
        Qt::QueuedConnection);
}

// Opens the group pop-up beside the star button. The window is made once, while its rows are
// rebuilt on each click for the current security and choice.
void QZStockInfoHeader::addStockAction()
{
    if (!m_hasEntity)
        return;
    const QZStockItem item = currentItem();
    // Asked afresh instead of taken from m_inWatchlist, because this answer chooses between adding
    // (0) and deleting (1).
    const bool isOptional = m_services.codeIsExist(item.securityCode());
    const int type = isOptional ? 1 : 0;
    // The boxes start and change as the group dialog's do: in the delete
    // choice the groups follow 删除自选 while it is ticked.
    m_popupLogic = qz::OptionalGroupOperateLogic(type);
    m_popupLogic.setMenuArr(
        Logic::configCustomGroups(type, m_services.queryGroupStocks(), item.securityCode()));
    if (!m_popup) {
        // Not a Qt popup: that one closes at the first press in another
        // window, the new-group window opened from it among them.
        m_popup = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        m_popup->setObjectName(QStringLiteral("optionalGroupWindow"));
        m_popup->resize(296, 274);
        // Installed along with the window, so there is one monitor for the pop-up however often it
        // is opened.
        watchPopupOutsideClicks();
    }
    buildPopupContent(item);
    // The anchor is the lower left corner of the star button in screen coordinates, since the
    // pop-up is a window of its own and not placed inside the header.
    const QPoint bottomLeft = m_btnZx->mapToGlobal(QPoint(0, m_btnZx->height()));
    m_popup->move(Logic::popupOrigin(bottomLeft, m_popup->height()).toPoint());
    m_popup->show();
    m_popup->raise();
    m_popup->activateWindow();
}

// Rebuilds the pop-up from m_popupLogic, which must hold its rows before this call. The type
// decides the caption and whether the new-group button is visible.
void QZStockInfoHeader::buildPopupContent(const QZStockItem &item)
{
    const qint64 type = m_popupLogic.operateType();
    // Qt does not replace a layout that is already installed, so the old one has to go first.
    // Deleting it leaves its widgets alive, which is why the children are deleted separately.
    delete m_popup->layout();
    // The new-group window opened over the pop-up stays.
    for (QWidget *child : m_popup->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            delete child;
    auto *column = new QVBoxLayout(m_popup);
    auto *caption = new QHBoxLayout;
    caption->addWidget(new QLabel(qz::OptionalGroupOperateLogic::captionForType(type), m_popup), 1);
    auto *addNewGroup = new QPushButton(m_popup);
    addNewGroup->setObjectName(QStringLiteral("addNewGroupBtn"));
    addNewGroup->setToolTip(QStringLiteral("新建分组"));
    // The pop-up keeps the platform's colours in both skins: the mark in its
    // text colour.
    addNewGroup->setIcon(QZSkinThemeManager::shareSkinManager()->tintedImageForName(
        QStringLiteral("QZStock_klineAdd"), m_popup->palette().color(QPalette::ButtonText)));
    addNewGroup->setFlat(true);
    addNewGroup->setAutoDefault(false);
    addNewGroup->setFixedSize(20, 20);
    addNewGroup->setVisible(qz::OptionalGroupOperateLogic::showsNewGroupButton(type));
    caption->addWidget(addNewGroup);
    column->addLayout(caption);
    column->addWidget(
        new QLabel(QStringLiteral("%1 %2").arg(item.name(), item.codeShowed()), m_popup));
    QList<QCheckBox *> boxes;
    for (const QZOptionalGroupOperateModel &row : m_popupLogic.menuArr()) {
        auto *box = new QCheckBox(row.name, m_popup);
        // The group id in the object name tells apart rows that have the same title.
        box->setObjectName(QStringLiteral("group_%1").arg(row.groupId));
        boxes.append(box);
        column->addWidget(box);
    }
    // The initial ticks are set before the connections are made, so filling the rows does not
    // count as clicks.
    showPopupBoxes(boxes);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // Each handler holds a copy of the list with plain pointers. They stay valid because a
        // rebuild deletes all the boxes together, and a box's connections end with it.
        connect(boxes.at(i), &QCheckBox::toggled, this, [this, i, boxes](bool checked) {
            // The logic takes the click first and all boxes are then redrawn from it, because one
            // tick may change or lock others.
            m_popupLogic.clickBox(i, checked);
            showPopupBoxes(boxes);
        });
    }
    column->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("取消"), m_popup);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    auto *ok = new QPushButton(QStringLiteral("确定"), m_popup);
    ok->setObjectName(QStringLiteral("okBtn"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, m_popup, &QWidget::hide);
    // The item is captured by value, so the choice applies to the security the pop-up was built
    // for even if the header has moved on. The pop-up is not hidden here; the success
    // notifications do that.
    connect(ok, &QPushButton::clicked, this, [this, item] { optionalGroupOk(item); });
    QPointer<QZStockInfoHeader> self(this);
    connect(addNewGroup, &QPushButton::clicked, this, [this, self] {
        if (m_services.addNewGroup)
            m_services.addNewGroup(m_popup, [self] {
                if (self)
                    self->updateGroupRows();
            });
    });
}

// Gives the pop-up the closing behaviour that a tool window lacks. For each mouse press, the chain
// of parents is followed from the pressed window: the new-group window leads back to the pop-up
// and keeps it open, while an unrelated window ends at null and closes it.
void QZStockInfoHeader::watchPopupOutsideClicks()
{
    // The monitor holds a guarded pointer to the pop-up and not to the header, and the pointer is
    // tested again in the queued call because the window may be deleted in between.
    QPointer<QWidget> popup(m_popup);
    m_popupMonitor = qz::QZEventMonitor::shared()->addLocalMonitor(
        qz::QZEventMonitor::AnyMouseDown, [popup](QInputEvent *, QWindow *window) {
            if (!popup || !popup->isVisible())
                return;
            // A press in the pop-up or in a window it opened leaves it open.
            for (QWidget *w = qz::QZEventMonitor::topLevelWidgetOf(window); w;
                 w = w->parentWidget())
                if (w == popup)
                    return;
            // Hidden once the press was delivered.
            QMetaObject::invokeMethod(
                popup,
                [popup] {
                    if (popup)
                        popup->hide();
                },
                Qt::QueuedConnection);
        });
}

// Runs when a new group has been made and reads the groups again so that it appears as a row.
// Nothing happens in the delete choice, which does not offer new groups.
void QZStockInfoHeader::updateGroupRows()
{
    if (!m_popup || !m_hasEntity ||
        m_popupLogic.operateType() != qz::OptionalGroupOperateLogic::kAdd)
        return;
    const QZStockItem item = currentItem();
    // The rows go into the logic before the rebuild, which reads them from there.
    m_popupLogic.setMenuArr(Logic::configCustomGroups(int(qz::OptionalGroupOperateLogic::kAdd),
                                                      m_services.queryGroupStocks(),
                                                      item.securityCode()));
    buildPopupContent(item);
}

// Copies ticks and enabled marks from the logic to the boxes, which are matched to the states by
// index; the shorter list ends the loop.
void QZStockInfoHeader::showPopupBoxes(const QList<QCheckBox *> &boxes)
{
    const QList<qz::OptionalGroupOperateLogic::Box> &states = m_popupLogic.boxes();
    for (qsizetype i = 0; i < boxes.size() && i < states.size(); ++i) {
        // Without the blocker, setChecked would emit toggled, and its handler would feed the
        // change back into the logic as if the member had clicked.
        const QSignalBlocker quiet(boxes.at(i));
        boxes.at(i)->setChecked(states.at(i).checked);
        boxes.at(i)->setEnabled(states.at(i).enabled);
    }
}

void QZStockInfoHeader::optionalGroupOk(const QZStockItem &item)
{
    // What the group dialog sends for the ticked rows: the whole list and
    // the member's own groups.
    if (const auto request = m_popupLogic.okRequest(item, QString()))
        m_services.sendGroupChoice(*request);
    // Reads the membership again whether or not a request was sent. A change confirmed later is
    // picked up through the group query notification.
    updateBtnState();
}

// Type 0 buys and 1 sells, as bound in the constructor. Without a snapshot there is no security to
// trade, so the click is ignored.
void QZStockInfoHeader::fastDealAction(int type)
{
    if (!m_hasEntity)
        return;
    const QZStockItem item = currentItem();
    // The item is a local passed by address, so the pointer is valid only until this function
    // returns.
    QZMainWindowHook::showFastTradeWin(&item, true, type, false, QVariantMap());
}

void QZStockInfoHeader::stockWarningBtnClick()
{
    if (!m_hasEntity)
        return;
    QZMainWindowHook::stockWarning(currentItem());
}

// The buttons hang on the right edge and the chips on the height, so each resize places the
// children again.
void QZStockInfoHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

// Places the children at fixed offsets, the buttons counted from the right edge. At width 400 the
// config button starts at 370, the star at 346 and the alert button at 322; below them sell starts
// at 346 and buy at 298, which leaves four pixels between the two.
void QZStockInfoHeader::layoutChildren()
{
    const int w = width();
    m_lblCodeName->move(10, 6);
    m_lblCodeName->adjustSize();
    m_lblPrice->setGeometry(10, 28, 150, 28);
    // The limit keeps the width from going negative when the header is narrower than 170.
    m_lblZd->setGeometry(160, 34, std::max(0, w - 170), 20);
    m_lblTime->setGeometry(10, 60, 150, 18);
    m_lblStatus->move(165, 60);
    m_lblStatus->adjustSize();
    if (m_related)
        m_related->setGeometry(10, 80, std::max(0, w - 20), 18);
    int right = w - 10;
    m_configBtn->setGeometry(right - 20, 6, 20, 20);
    right -= 24;
    m_btnZx->setGeometry(right - 20, 6, 20, 20);
    right -= 24;
    m_fastSell->setGeometry(w - 10 - 44, 58, 44, 20);
    m_fastBuy->setGeometry(w - 10 - 92, 58, 44, 20);
    m_warningBtn->setGeometry(right - 20, 6, 20, 20);
    // Comes last because the chips' tops are worked out from the present height.
    applyChips();
}

// The background and the one-pixel line along the bottom edge take their colours from the skin on
// each paint, so any repaint after a skin change shows the new ones.
void QZStockInfoHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), headerSkinColour(qz::kTheme_kmain_bg));
    painter.fillRect(QRectF(0, height() - 1, width(), 1), headerSkinColour(qz::kTheme_FundFlow_Line));
}
