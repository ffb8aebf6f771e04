/*
 * Shows the strip with the index ticker on the left and the clock, market states and link icon on
 * the right. Answers from the quote connection go into m_ticker and m_trade, which hold the state;
 * the show methods copy that state into the widgets and end in relayout, because positions follow
 * from the widths of the texts. m_trade also keeps whether quotes are stale, which hides the
 * ticker. Building has a fixed order: setUpUI, then MarketPMD, then showStaleState, which touches
 * widgets made by both.
 */
#include "shell/QZStatusBarView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/Request.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "shell/stocksInterfaceJumpDelegate.h"
#include "shell/statusbar/ClockView.h"
#include "shell/statusbar/StatusBarTextButton.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZStaleQuotes.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TipsWindow.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace {

// Left edge of each ticker slot, 220 apart. The loops over kSlotCount index this array, so its
// length must keep up with that count.
constexpr double kStatusBarSlotX[3] = {80, 300, 520};
const char *const kStatusBarIndexChannel = "index";
const char *const kStatusBarTradeStatusChannel = "tradeStatus";

qz::IndexTicker::List statusBarEntries(
    const google::protobuf::RepeatedPtrField<HqIndexSimpleDataVO> &rows)
{
    qz::IndexTicker::List list;
    list.reserve(rows.size());
    // The values are matched by position and are all QString, so a swapped pair would still
    // compile and show the wrong figure.
    for (const HqIndexSimpleDataVO &row : rows)
        list.append({QString::fromStdString(row.securitycode()), QString::fromStdString(row.name()),
                     QString::fromStdString(row.lastprice()),
                     QString::fromStdString(row.highandlow()),
                     QString::fromStdString(row.highandlowlimited()),
                     QString::fromStdString(row.datatype()),
                     QString::fromStdString(row.premiumordiscount())});
    return list;
}

QSizeF statusBarFittingSize(const QWidget *view)
{
    return QSizeF(view->sizeHint());
}

} // namespace

// m_ticker is built from m_env, so m_env has to be initialised first; the order of declaration in
// the class decides that, not the order of this list. A null sockets argument means the shared
// manager.
QZStatusBarView::QZStatusBarView(QZSocketManager *sockets, QWidget *parent,
                                 const qz::StatusBarEnvironment &environment)
    : DrawViewBgColor(Qt::transparent, parent)
    , m_env(environment.withDefaults())
    , m_sockets(sockets ? sockets : QZSocketManager::shareSocketManager())
    , m_ticker(m_env.supportAStock)
{
    setObjectName(QStringLiteral("statusBar"));
    m_ticker.setAutoCarouselTag(0);
    // Its calls of relayout come to nothing, since the ticker widgets do not exist yet. The first
    // real layout happens at the end of MarketPMD.
    setUpUI();
    beginMonitorLocalNetState();
    MarketPMD();
    showStaleState();
    if (m_env.hasLogin()) {
        refreshHQData();
        stockMarketOpenedInfo();
        marketEntertainDiversions();
    }
    // Built ahead of the first click on the gear, so m_tempItem already points to the ticked
    // entry.
    popBtnMenu();
}

QZStatusBarView::~QZStatusBarView() = default;

// ---- building ------------------------------------------------------------------

QLabel *QZStatusBarView::makeLabel(const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPixelSize(11);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    // The colour is read from the skin once, when the label is made; m_staleLabel replaces it with
    // the error colour afterwards.
    palette.setColor(QPalette::WindowText,
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main));
    label->setPalette(palette);
    return label;
}

QLabel *QZStatusBarView::makeFlag(const QString &objectName, const char *imageName)
{
    auto *flag = new QLabel(this);
    flag->setObjectName(objectName);
    const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(QLatin1String(imageName));
    flag->setPixmap(image);
    // Uses the size in layout units: a picture of 50 pixels at ratio 2 counts as 25. Without a
    // picture the flag still takes 25 by 25, so relayout, which steps by the flag's width, keeps a
    // place for it.
    flag->resize(image.isNull() ? QSize(25, 25) : image.deviceIndependentSize().toSize());
    return flag;
}

void QZStatusBarView::setUpUI()
{
    const QString noStatus = QLatin1String(qz::StatusBarTradeState::kNoStatus);
    m_HKlabel = makeLabel(QStringLiteral("HKlabel"), noStatus);
    m_SHlabel = makeLabel(QStringLiteral("SHlabel"), noStatus);
    m_USLabel = makeLabel(QStringLiteral("USLabel"), noStatus);
    m_hkFlag = makeFlag(QStringLiteral("hkFlag"), "QZCommon_hkIcon");
    m_chinaFlag = makeFlag(QStringLiteral("chinaFlag"), "QZCommon_chinaIcon");
    m_usFlag = makeFlag(QStringLiteral("usFlag"), "QZCommon_USA");
    m_clockView = new ClockView(QRect(0, 0, 180, 25), m_env, this);
    // Hovering the clock is noticed through eventFilter, which looks for its Enter and Leave
    // events.
    m_clockView->installEventFilter(this);
    m_clockIcon = makeFlag(QStringLiteral("clockIcon"), "QZCommon_clockIcon");
    // The icon lies over the start of the clock. Letting the mouse through keeps the clock hovered
    // and clickable there.
    m_clockIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clockIcon->resize(20, 20);
    m_clockIcon->setScaledContents(true);
    m_staleLabel = makeLabel(QStringLiteral("staleLabel"), QString());
    QPalette stalePalette = m_staleLabel->palette();
    stalePalette.setColor(QPalette::WindowText,
                          QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_err));
    m_staleLabel->setPalette(stalePalette);
    m_staleLabel->hide();
    // There may be no stale-quotes object for these sockets; showStaleState copes with that as
    // well and takes the quotes as fresh.
    if (qz::StaleQuotes *stale = qz::StaleQuotes::of(m_sockets))
        connect(stale, &qz::StaleQuotes::changed, this, [this] { showStaleState(); });
    applyAStockVisibility();
    // The local network counts as up until a notification says otherwise. serverNetworkLinks reads
    // this at once to choose its icon.
    m_trade.setLocalNetConnected(true);
    serverNetworkLinks();
}

void QZStatusBarView::beginMonitorLocalNetState()
{
    m_trade.setLocalNetConnected(true);
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->addObserver(this, QZSocketNotificationNames::localNetworkChange(), QVariant(),
                        [this](const QZNotification &notification) {
                            bool ok = false;
                            const int status = notification.object.toInt(&ok);
                            // An object that does not read as a number, such as an empty variant,
                            // is passed on as -1.
                            localNetworkChangeHandle(ok ? status : -1);
                        });
    // The answer to this query can change whether A shares are supported, and with it the labels
    // and the menu.
    center->addObserver(this, QLatin1String(UserModel::kWhiteListQueryAStockNotification),
                        QVariant(),
                        [this](const QZNotification &) { stockWhiteListQueryNotification(); });
}

void QZStatusBarView::MarketPMD()
{
    for (int i = 0; i < qz::IndexTicker::kSlotCount; ++i) {
        m_slotLabels[i] = makeLabel(QStringLiteral("label%1").arg(i + 1), m_ticker.slot(i).name);
        auto *button = new qz::StatusBarTextButton(this);
        // The names are offset against each other: slot 0 has "label1" and "button", slot 2 has
        // "label3" and "button2". The premium pair carries on as "label4" and "button3".
        button->setObjectName(i == 0 ? QStringLiteral("button") : QStringLiteral("button%1").arg(i));
        button->setCursor(Qt::PointingHandCursor);
        // i is captured by value: it is the slot's tag, and the loop variable is gone by the time
        // of a click.
        connect(button, &QAbstractButton::clicked, this, [this, i] { JumpOnMarketAction(i); });
        connect(button, &qz::StatusBarTextButton::hoverChanged, this, [this, i](bool inside) {
            if (inside)
                mouseEntered(i);
            else
                mouseExited();
        });
        m_slotButtons[i] = button;
    }
    m_gearButton = new QPushButton(this);
    m_gearButton->setObjectName(QStringLiteral("tickerConfigButton"));
    m_gearButton->setFlat(true);
    m_gearButton->setFocusPolicy(Qt::NoFocus);
    m_gearButton->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(
        QStringLiteral("QZStock_config"))));
    m_gearButton->setIconSize(QSize(15, 15));
    m_gearButton->resize(15, 15);
    connect(m_gearButton, &QPushButton::clicked, this, [this] { popCarouselStyleAction(); });
    m_label4 = makeLabel(QStringLiteral("label4"), m_ticker.premium().label);
    m_button3 = new qz::StatusBarTextButton(this);
    m_button3->setObjectName(QStringLiteral("button3"));
    connect(m_button3, &QAbstractButton::clicked, this, [this] { JumpOnMarketAction(3); });
    // Fills in the starting texts and colours, and runs the first full layout now that m_button3
    // exists.
    showTicker();
}

// The flag must go with its label: relayout tests the label alone and then places both or neither.
void QZStatusBarView::applyAStockVisibility()
{
    const bool support = m_env.supportAStock();
    m_SHlabel->setVisible(support);
    m_chinaFlag->setVisible(support);
    relayout();
}

// ---- layout, in the bar's bottom-left measure -------------------------------------

void QZStatusBarView::relayout()
{
    // m_button3 is the last widget MarketPMD makes, so it stands for all the others being there.
    // m_tipsButton is tested separately below, as netWorkTipView makes it on its own.
    if (!m_button3)
        return;
    const double w = width();
    const double h = height();
    // Everything sits 4 below the centre line, the link icon 3 below.
    const double centre = h / 2 - 4;
    // x is the left edge and yCentre the middle, measured upwards from the bottom. In a bar 30
    // high centre is 11, so a label 14 high reaches from 4 to 18.
    const auto place = [](QWidget *view, double x, QSizeF size, double yCentre) {
        QZFlipGeometry::setFrame(view, QRectF(QPointF(x, yCentre - size.height() / 2), size), false);
    };
    const auto placeCentred = [&](QWidget *view, double x, QSizeF size) {
        place(view, x, size, centre);
    };

    // Left half.
    double right = 0;
    // Only the slot starts are fixed; each button follows its own label. At x 300 a label 60 wide
    // puts the button at 361. After the loop right holds the end of the last button, from which
    // the premium pair is placed.
    for (int i = 0; i < qz::IndexTicker::kSlotCount; ++i) {
        const QSizeF labelSize = statusBarFittingSize(m_slotLabels[i]);
        placeCentred(m_slotLabels[i], kStatusBarSlotX[i], labelSize);
        const double buttonX = kStatusBarSlotX[i] + labelSize.width() + 1;
        const QSizeF buttonSize = statusBarFittingSize(m_slotButtons[i]);
        placeCentred(m_slotButtons[i], buttonX, buttonSize);
        right = buttonX + buttonSize.width();
    }
    // 80 - 8 - 15 = 57: the gear ends at 72, 8 before the first label.
    placeCentred(m_gearButton, kStatusBarSlotX[0] - 8 - 15, QSizeF(15, 15));
    const QSizeF label4Size = statusBarFittingSize(m_label4);
    placeCentred(m_label4, right + 5, label4Size);
    placeCentred(m_button3, right + 5 + label4Size.width() + 1, statusBarFittingSize(m_button3));

    // Right half, leftwards from the trailing edge.
    if (m_tipsButton)
        place(m_tipsButton, w - 8 - 20, QSizeF(20, 30), h / 2 - 3);
    // Each item is set from the left edge of the one to its right. In a bar 1000 wide the link
    // icon covers 972 to 992, a US label of 60 covers 905 to 965, and a flag 25 wide starts at
    // 874.
    const QSizeF usSize = statusBarFittingSize(m_USLabel);
    const double usX = w - 35 - usSize.width();
    placeCentred(m_USLabel, usX, usSize);
    const double usFlagX = usX - 6 - m_usFlag->width();
    placeCentred(m_usFlag, usFlagX, QSizeF(m_usFlag->size()));
    double hkTrailing = usFlagX - 8;
    // isHidden() and not isVisible(): the latter is false for every child while the bar itself is
    // not on screen, and an early layout would leave the A-share pair out.
    if (!m_SHlabel->isHidden()) {
        const QSizeF shSize = statusBarFittingSize(m_SHlabel);
        const double shX = usFlagX - 8 - shSize.width();
        placeCentred(m_SHlabel, shX, shSize);
        const double chinaX = shX - 6 - m_chinaFlag->width();
        placeCentred(m_chinaFlag, chinaX, QSizeF(m_chinaFlag->size()));
        hkTrailing = chinaX - 8;
    }
    const QSizeF hkSize = statusBarFittingSize(m_HKlabel);
    const double hkX = hkTrailing - hkSize.width();
    placeCentred(m_HKlabel, hkX, hkSize);
    const double hkFlagX = hkX - 6 - m_hkFlag->width();
    placeCentred(m_hkFlag, hkFlagX, QSizeF(m_hkFlag->size()));
    // The clock's right edge touches the Hong Kong flag, with no gap added here. Its width is
    // asked for anew each time, as it can change.
    const double clockWidth = m_clockView->fittingWidth();
    const double clockX = hkFlagX - clockWidth;
    placeCentred(m_clockView, clockX, QSizeF(clockWidth, 25));
    // The icon covers the blank start of the clock's title.
    place(m_clockIcon, clockX + 10 - 20, QSizeF(20, 20), centre - 1);
    // The icon spans clockX - 10 to clockX + 10 and so overlaps the clock, its sibling; it has to
    // be the upper of the two to be seen.
    m_clockIcon->raise();
    // The down text stands where the ticker's figures, stale too, were.
    if (m_staleLabel && !m_staleLabel->isHidden())
        placeCentred(m_staleLabel, kStatusBarSlotX[0], statusBarFittingSize(m_staleLabel));
}

void QZStatusBarView::resizeEvent(QResizeEvent *event)
{
    DrawViewBgColor::resizeEvent(event);
    // The right half hangs on the width and every vertical position on the height, so any new size
    // means placing all of it again.
    relayout();
}

void QZStatusBarView::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so its background cannot cover the separator. The painter is
    // made after that call because a widget may have just one active painter at a time.
    DrawViewBgColor::paintEvent(event);
    QPainter painter(this);
    // The separator along the top edge.
    painter.fillRect(QRect(0, 0, width(), 1),
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main));
}

// ---- ticker --------------------------------------------------------------------

QColor QZStatusBarView::toneColor(qz::IndexTicker::Tone tone) const
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Text leaves the switch and gets the main text colour below. With no default label, compilers
    // can warn when a new tone is not handled here.
    switch (tone) {
    case qz::IndexTicker::Tone::Rise:
        return skin->colorForName(qz::kTheme_main_rise);
    case qz::IndexTicker::Tone::Fall:
        return skin->colorForName(qz::kTheme_main_fall);
    case qz::IndexTicker::Tone::Same:
        return skin->colorForName(qz::kTheme_main_stop);
    case qz::IndexTicker::Tone::Text:
        break;
    }
    return skin->colorForName(qz::kTheme_t_main);
}

void QZStatusBarView::showTicker()
{
    for (int i = 0; i < qz::IndexTicker::kSlotCount; ++i) {
        const qz::IndexTicker::Slot &slot = m_ticker.slot(i);
        m_slotLabels[i]->setText(slot.name);
        qz::StatusBarTextButton *button = m_slotButtons[i];
        button->setTitleColor(toneColor(slot.tone));
        button->setText(slot.title);
        // A hovered slot keeps its underline in the new colour.
        button->setUnderlined(m_ticker.hover(i));
    }
    const qz::IndexTicker::Premium &premium = m_ticker.premium();
    m_label4->setText(premium.label);
    m_button3->setText(premium.title);
    m_button3->setTitleColor(toneColor(premium.tone));
    // The slots are hidden by showStaleState, but this pair depends on the ticker as well, so both
    // conditions are joined each time the ticker is shown.
    m_label4->setVisible(premium.visible && !m_trade.isStale());
    m_button3->setVisible(premium.visible && !m_trade.isStale());
    // New texts have new widths, and everything to the right of them moves.
    relayout();
}

void QZStatusBarView::mouseEntered(int slot)
{
    // The ticker is told as well as the button, because showTicker asks it which slot to underline
    // when new figures arrive during a hover.
    m_ticker.setHover(slot, true);
    qz::StatusBarTextButton *button = m_slotButtons[slot];
    button->setTitleColor(toneColor(m_ticker.slot(slot).tone));
    button->setUnderlined(true);
}

void QZStatusBarView::mouseExited()
{
    // Clears all slots and the clock, not just the one that was left, so no underline can be left
    // over. Both the slot buttons and the clock's Leave event end here.
    m_ticker.clearHover();
    for (qz::StatusBarTextButton *button : m_slotButtons)
        button->setUnderlined(false);
    // The clock is passed true on leaving and false on entering, see eventFilter.
    m_clockView->underlineAction(true);
}

bool QZStatusBarView::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Enter, m_clockView))
        m_clockView->underlineAction(false);
    else if (qz::isEventFor(watched, event, QEvent::Leave, m_clockView))
        mouseExited();
    // The events go on to the clock, which can still react to them itself.
    return DrawViewBgColor::eventFilter(watched, event);
}

void QZStatusBarView::refreshHQData()
{
    // Without a login neither request is sent, and the bar keeps what it shows.
    if (!m_env.hasLogin())
        return;
    marketEntertainDiversions();
    stockMarketOpenedInfo();
}

void QZStatusBarView::marketEntertainDiversions()
{
    HqRealTimeQueryAllIndexInfoRequest request;
    request.set_apiversion("1");
    qz::Request::Options options;
    options.channel = QLatin1String(kStatusBarIndexChannel);
    options.sockets = m_sockets;
    // An answer that does not read as the index lists empties them.
    options.onFailure = [this](const qz::RequestFailure &failure) {
        // Other kinds of failure are passed over here, so the last figures stay on screen.
        if (failure.kind == qz::RequestFailure::Kind::Unreadable)
            marketCallback(HqIndexSimpleDataListResponse());
    };
    qz::Request::send<HqIndexSimpleDataListResponse>(
        this, qz::Request::Connection::Quote, HqRealTimeQueryAllIndexInfoRequestMsgType, &request,
        [this](const HqIndexSimpleDataListResponse &answer) { marketCallback(answer); },
        std::move(options));
}

void QZStatusBarView::marketCallback(const HqIndexSimpleDataListResponse &answer)
{
    // The three lists have the same type, so their order, Hong Kong, US, A shares, is all that
    // tells the markets apart.
    m_ticker.takeAnswer(statusBarEntries(answer.hklist()), statusBarEntries(answer.uslist()),
                        statusBarEntries(answer.asharelist()));
    showTicker();
}

void QZStatusBarView::JumpOnMarketAction(int tag)
{
    // The tag is used as an index into m_slotButtons just below, so it has to lie within the
    // slots.
    if (tag < 0 || tag >= qz::IndexTicker::kSlotCount)
        return;
    // The ticker is given the title on screen along with the tag. If it finds no entry for them,
    // the click does nothing.
    const std::optional<qz::IndexTicker::Entry> entry =
        m_ticker.JumpOnMarketAction(tag, m_slotButtons[tag]->text());
    if (!entry || !m_qzZMDDelegate)
        return;
    m_qzZMDDelegate->stocksInterfaceJump(
        QZStockItem::itemWithCode(entry->securityCode, entry->name, entry->dataType));
}

// ---- menu ----------------------------------------------------------------------

QMenu *QZStatusBarView::popBtnMenu()
{
    // The same menu is handed out, ticks included, until stockWhiteListQueryNotification throws it
    // away.
    if (m_popBtnMenu)
        return m_popBtnMenu;
    m_popBtnMenu = new QMenu(this);
    m_popBtnMenu->setObjectName(QStringLiteral("tickerMenu"));
    for (const qz::IndexTicker::MenuItem &entry : m_ticker.buildMenu()) {
        QAction *action = m_popBtnMenu->addAction(entry.title);
        action->setCheckable(true);
        action->setData(entry.tag);
        connect(action, &QAction::triggered, this, [this, action] { additem(action); });
        // Marks the entry ticked at the start. setChecked() does not emit triggered, so additem is
        // not run and no request goes out.
        if (entry.tag == 5) {
            action->setChecked(true);
            m_tempItem = action;
        }
    }
    return m_popBtnMenu;
}

void QZStatusBarView::additem(QAction *item)
{
    if (!item)
        return;
    // The order matters when the ticked entry is chosen again. The click has already unticked it,
    // and it is the same action as m_tempItem: unticking first and ticking second leaves it
    // ticked, the other way round would leave no tick.
    if (m_tempItem)
        m_tempItem->setChecked(false);
    item->setChecked(true);
    m_tempItem = item;
    // The ticker learns the choice before new data is asked for, so the answer is already shown
    // under the new setting.
    m_ticker.additem(item->data().toInt());
    refreshHQData();
}

void QZStatusBarView::popCarouselStyleAction()
{
    // The gear's bottom left, 10 to the left and 100 up.
    const QPoint location(m_gearButton->x() - 10, m_gearButton->y() + m_gearButton->height() - 100);
    // The position is in the bar's own coordinates and is usually negative in y, that is, above
    // the bar. A gear at (57, 12) and 15 high gives (47, -73), which mapToGlobal turns into a
    // screen position.
    m_env.popUpMenu(popBtnMenu(), mapToGlobal(location));
}

// ---- trade status and link state ---------------------------------------------------

void QZStatusBarView::stockMarketOpenedInfo()
{
    // Unlike the index request this one sets no onFailure, so a failed answer runs nothing here
    // and the three market texts stay as they were.
    HqPublicQueryTradeStatusRequest request;
    qz::Request::Options options;
    options.channel = QLatin1String(kStatusBarTradeStatusChannel);
    options.sockets = m_sockets;
    qz::Request::send<HqPublicQuerySimpleResponse>(
        this, qz::Request::Connection::Quote, HqPublicQueryTradeStatusRequestMsgType, &request,
        [this](const HqPublicQuerySimpleResponse &answer) { stockMarketOpenCallback(answer); },
        std::move(options));
}

void QZStatusBarView::stockMarketOpenCallback(const HqPublicQuerySimpleResponse &answer)
{
    m_trade.takeAnswer(answer);
    // m_trade has already turned the answer into texts, which this copies to the labels.
    showTradeStatus();
}

void QZStatusBarView::showTradeStatus()
{
    m_HKlabel->setText(m_trade.hkText());
    m_SHlabel->setText(m_trade.aShareText());
    m_USLabel->setText(m_trade.usText());
    // The right half is laid out from its right edge, so a longer US text pushes every item to its
    // left.
    relayout();
}

void QZStatusBarView::showStaleState()
{
    // Without a stale-quotes object the text is empty and the state fresh, which hides the red
    // label and shows the ticker.
    const qz::StaleQuotes *stale = qz::StaleQuotes::of(m_sockets);
    const QString text = stale ? stale->statusText() : QString();
    m_staleLabel->setText(text);
    m_staleLabel->setVisible(!text.isEmpty());
    // Must be set before the loop and showTicker, which both read it to hide or show the ticker.
    // The red label follows its text instead, so the two can differ.
    m_trade.setStale(stale && stale->isStale());
    for (int i = 0; i < qz::IndexTicker::kSlotCount; ++i) {
        m_slotLabels[i]->setVisible(!m_trade.isStale());
        m_slotButtons[i]->setVisible(!m_trade.isStale());
    }
    showTicker();
    showTradeStatus();
    // The link icon rests on the sockets' flags, which are read again here along with the change
    // of state.
    serverNetworkLinks();
}

void QZStatusBarView::stockWhiteListQueryNotification()
{
    // A change in A-share support alters more than the labels, so the menu is thrown away and its
    // entries are asked from the ticker again.
    applyAStockVisibility();
    if (m_popBtnMenu) {
        // Deleted later, not at once, because the menu may be open or in the middle of a signal.
        // Clearing the pointer is what makes popBtnMenu build a new one.
        m_popBtnMenu->deleteLater();
        m_popBtnMenu = nullptr;
    }
    popBtnMenu();
}

void QZStatusBarView::localNetworkChangeHandle(int status)
{
    m_trade.localNetworkChange(status);
    // Runs after m_trade has taken the status, since it reads localNetConnected() from there.
    serverNetworkLinks();
}

void QZStatusBarView::serverNetworkLinks()
{
    // A lost local network outranks the sockets: their flags are not even read then, as they may
    // still say initialised.
    if (!m_trade.localNetConnected()) {
        netWorkTipView("QZCommon_unlink", QStringLiteral("网络断开"));
        return;
    }
    // Without a manager all three connections count as down.
    const bool hq = m_sockets && m_sockets->hqInited();
    const bool pt = m_sockets && m_sockets->ptInited();
    const bool push = m_sockets && m_sockets->hqPushInited();
    const LinkState state = linkStateFor(true, hq, pt, push);
    netWorkTipView(state.imageName, state.text);
}

void QZStatusBarView::netWorkTipView(const char *imageName, const QString &tipText)
{
    const QFont font = TipsWindow::tipFont();
    // The first measurement gives the width of the text on one line. Only if that is more than
    // kTipMaxWidth is the wrapped height measured as well; a text that fits, even exactly, passes
    // on a height of 0.
    const double width = TipsWindow::getHeightLineWithString(tipText, 20, font, false);
    const double height = width > qz::StatusBarTradeState::kTipMaxWidth
                              ? TipsWindow::getHeightLineWithString(
                                    tipText, qz::StatusBarTradeState::kTipMaxWidth, font, true)
                              : 0;
    const QSizeF tipSize = qz::StatusBarTradeState::tipSize(width, height);
    // The path is compared besides the image name, because the skin decides which file a name
    // leads to and the same name can give another picture.
    const QString path =
        QZSkinThemeManager::shareSkinManager()->imageStringForName(QLatin1String(imageName));
    // The stale state and the sockets tell it again and again: the button is
    // made anew only when what it shows changes, so an open tip stays.
    if (m_tipsButton && m_linkImageName == QLatin1String(imageName) && m_linkText == tipText &&
        m_linkPath == path)
        return;
    if (m_tipsButton) {
        // An open tip is closed through its button, so this has to come before the delete.
        m_tipsButton->closeWindow();
        delete m_tipsButton;
    }
    m_tipsButton = new QZTipsButton(QRect(0, 0, 20, 20), path, tipText, tipSize, this);
    m_tipsButton->setObjectName(QStringLiteral("linkStateButton"));
    m_tipsButton->setIsPMD(true);
    // A child made while its parent is already on screen stays hidden until it is shown, and this
    // method also runs long after the bar has appeared.
    m_tipsButton->show();
    // Remembers what the new button shows, for the comparison above on the next call.
    m_linkImageName = QLatin1String(imageName);
    m_linkText = tipText;
    m_linkPath = path;
    // The rectangle given to the constructor is provisional; this moves the button to its place at
    // the right end.
    relayout();
    m_tipsButton->setImageName(path);
    m_tipsButton->setText(tipText);
}
