/*
 * Shows the fund summary of one market as a panel and turns clicks into locking, page jumps and
 * notifications. The widgets are built once; setMarketType() then places them in the grid for the
 * margin or cash layout, and render() copies titles, values and colours from the logic object each
 * time it emits changed(). The figures themselves live in the logic object, so the panel can be
 * redrawn at any time. While a panel of market 0 is shown, it also passes posted holdings changes
 * to the logic, whose redraw comes back through the same signal.
 */
#include "trade/funds/QZAccountInfoVC.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/web/WebJumpTools.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Name of the notification whose object carries the change in holdings value as a number;
// showEvent() and hideEvent() must use the same one.
const QString kAccountInfoIncrementsKey = QStringLiteral("IncrementalChangesKey");

QIcon accountInfoIcon(const char *name)
{
    return QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QLatin1String(name)));
}

QToolButton *accountInfoButton(QWidget *parent, const char *objectName, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFixedSize(30, 30);
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

// The order matters: setMarketType() makes the logic emit changed(), which runs render(), and that
// needs the labels and the grid from build(). The logic is a child of the panel and is deleted
// with it.
QZAccountInfoVC::QZAccountInfoVC(qint64 marketType, bool isFastDeal, QZFundsSender *sender)
    : m_logic(new QZAccountInfoLogic(sender, this)), m_isFastDeal(isFastDeal)
{
    setObjectName(QStringLiteral("QZAccountInfoVC"));
    build();
    connect(m_logic, &QZAccountInfoLogic::changed, this, &QZAccountInfoVC::render);
    setMarketType(marketType);
}

// The observer callback captures this, so no registration may outlive the panel, even if it is
// destroyed while still shown.
QZAccountInfoVC::~QZAccountInfoVC()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

// The constructor is private, so panels are made here. The result has no parent yet: the caller
// must put it into a widget or delete it.
QZAccountInfoVC *QZAccountInfoVC::initStcokMarketType(qint64 marketType, bool isFastDeal,
                                                      QZFundsSender *sender)
{
    return new QZAccountInfoVC(marketType, isFastDeal, sender);
}

void QZAccountInfoVC::build()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor text = skin->colorForName(qz::kTheme_t_main);
    // Without this a child widget does not paint the Window colour set in the palette below.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, skin->colorForName(qz::kTheme_kmain_bg));
    p.setColor(QPalette::WindowText, text);
    setPalette(p);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("BgView"));
    strip->setFixedHeight(kStripHeight);
    // The strip is a plain QWidget, so its right clicks are caught through eventFilter() instead
    // of a subclass.
    strip->installEventFilter(this);
    m_strip = strip;
    strip->setAutoFillBackground(true);
    QPalette sp = strip->palette();
    sp.setColor(QPalette::Window, skin->colorForName(qz::kTheme_entrust_tit));
    sp.setColor(QPalette::WindowText, text);
    strip->setPalette(sp);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(10, 0, 4, 0);
    stripRow->setSpacing(0);
    m_account = new QLabel(strip);
    m_account->setObjectName(QStringLiteral("titName"));
    stripRow->addWidget(m_account);
    m_lockBtn = accountInfoButton(strip, "lockScreenBtn", QStringLiteral("锁定"));
    stripRow->addWidget(m_lockBtn);
    stripRow->addStretch(1);
    m_moreBtn = accountInfoButton(strip, "dealConfigBtn", QStringLiteral("更多"));
    m_moreBtn->setIcon(accountInfoIcon("QZStock_config"));
    stripRow->addWidget(m_moreBtn);
    m_delBtn = accountInfoButton(strip, "delBtn", QString());
    m_delBtn->setIcon(accountInfoIcon("QZPanel_closed"));
    // Hidden explicitly, so showing the panel does not reveal it; setIsShowDelBtn() turns it on.
    m_delBtn->setVisible(false);
    stripRow->addWidget(m_delBtn);
    outer->addWidget(strip);

    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("fengeLineView"));
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, skin->colorForName(qz::kTheme_f_main));
    line->setPalette(lp);
    outer->addWidget(line);

    // The slots keep their own content size and scroll inside the panel's
    // frame, which is narrower than a margin account's six columns.
    auto *scroll = new QZScrollView(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content grows with the viewport but does not shrink below its minimum size, so the
    // minimum set in setMarketType() and render() decides when scrolling begins.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The kit's overlay scroller lies over the slots only while they scroll.
    scroll->setScrollerStyle(QZScrollerStyle::Overlay);
    scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because scroll->setWidget() below takes ownership of it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrollView"));
    m_content = content;
    m_grid = new QGridLayout(content);
    m_grid->setContentsMargins(16, 8, 16, 8);
    m_grid->setHorizontalSpacing(24);
    m_grid->setVerticalSpacing(2);
    // Both lists are filled in slot order, so an index into m_titles or m_values is the slot
    // number of the logic.
    for (int slot = 0; slot < QZAccountInfoLogic::kSlotCount; ++slot) {
        auto *title = new QLabel(content);
        auto *value = new QLabel(content);
        title->setObjectName(QStringLiteral("slotTitle%1").arg(slot));
        value->setObjectName(QStringLiteral("slotValue%1").arg(slot));
        m_titles.append(title);
        m_values.append(value);
    }
    // The net assets need rich text because render() draws the decimals at 14 pixels beside the 20
    // pixel integer part.
    m_values[0]->setTextFormat(Qt::RichText);
    QFont big = m_values[0]->font();
    big.setPixelSize(20);
    m_values[0]->setFont(big);
    m_tipsView = new QPushButton(content);
    m_tipsView->setObjectName(QStringLiteral("tipsView"));
    m_tipsView->setFlat(true);
    m_tipsView->setCursor(Qt::PointingHandCursor);
    m_tipsView->setVisible(false);
    // The ratio and its level side by side.
    m_riskPair = new QWidget(content);
    auto *pair = new QHBoxLayout(m_riskPair);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(2);
    // Adding the label to this layout moves it from the content widget into m_riskPair. From then
    // on the pair, not the label, is what goes into the grid.
    pair->addWidget(m_values[QZAccountInfoLogic::kRiskSlot]);
    pair->addWidget(m_tipsView);
    pair->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    connect(m_lockBtn, &QToolButton::clicked, this, &QZAccountInfoVC::lockScreenAction);
    connect(m_delBtn, &QToolButton::clicked, this, &QZAccountInfoVC::removeSelfAction);
    // The menu opens just below the button and 50 pixels to its left, as the button sits at the
    // right end of the strip.
    connect(m_moreBtn, &QToolButton::clicked, this, [this] {
        fundsMenu()->popup(m_moreBtn->mapToGlobal(QPoint(-50, m_moreBtn->height())));
    });
    connect(m_tipsView, &QPushButton::clicked, this, &QZAccountInfoVC::tipsViewAction);
}

// The logic goes first, because the hidden flags and the margin kind read below come from its new
// layout. Its changed() signal already renders the new text once in the old grid; the closing
// render() measures the new one.
void QZAccountInfoVC::setMarketType(qint64 marketType)
{
    m_logic->setMarketType(marketType);
    showLockImage();
    // Net assets on their own line; the other slots in four columns (cash)
    // or six, each a title over its value.
    for (int slot = 0; slot < QZAccountInfoLogic::kSlotCount; ++slot) {
        // removeWidget() only takes a widget out of the layout and deletes nothing, so the same
        // labels are placed again below. Without it a label would keep its old cell as well.
        m_grid->removeWidget(m_titles[slot]);
        m_grid->removeWidget(m_values[slot]);
    }
    m_grid->removeWidget(m_riskPair);
    // Starts at 1 because slot 0 has column 0 to itself. Cash leaves slots 1, 2, 5 and 6, one row
    // of four; margin leaves twelve, two rows of six.
    QList<int> shown;
    for (int slot = 1; slot < QZAccountInfoLogic::kSlotCount; ++slot)
        if (!m_logic->slots().at(slot).hidden)
            shown.append(slot);
    const int columns = m_logic->isMargin() ? 6 : 4;
    m_grid->addWidget(m_titles[0], 0, 0);
    // Spans rows 1 to 3, beside both title and value rows of the margin layout, so the large text
    // does not stretch one of them.
    m_grid->addWidget(m_values[0], 1, 0, 3, 1, Qt::AlignTop | Qt::AlignLeft);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const int slot = shown.at(i);
        // Each line of slots takes two grid rows. For margin, i = 6 is slot 7: its title goes to
        // row 2, column 1 and the ratio pair to row 3 below it.
        const int row = int(i / columns) * 2;
        const int column = 1 + int(i % columns);
        m_grid->addWidget(m_titles[slot], row, column);
        m_grid->addWidget(slot == QZAccountInfoLogic::kRiskSlot ? m_riskPair : m_values[slot], row + 1, column);
    }
    // Hidden slots are no longer in the grid but are still children of the content, so they must
    // be hidden or they would be drawn at their last position.
    for (int slot = 0; slot < QZAccountInfoLogic::kSlotCount; ++slot) {
        const bool hidden = m_logic->slots().at(slot).hidden;
        m_titles[slot]->setVisible(!hidden);
        m_values[slot]->setVisible(!hidden);
    }
    m_riskPair->setVisible(!m_logic->slots().at(QZAccountInfoLogic::kRiskSlot).hidden);
    // The column after the last slot takes the spare width: 7 for margin and 5 for cash, counting
    // column 0 for the net assets.
    m_grid->setColumnStretch(columns + 1, 1);
    m_content->setMinimumSize(m_logic->contentSize());
    render();
}

// Holds no state of its own and may run at any time after build(). The theme colours are read
// again on each call.
void QZAccountInfoVC::render()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QString text = skin->colorStringForName(QLatin1String(qz::kTheme_t_main));
    const QList<QZAccountInfoLogic::Slot> &slots = m_logic->slots();
    m_account->setText(m_logic->accountTitle());
    for (int slot = 0; slot < QZAccountInfoLogic::kSlotCount; ++slot) {
        m_titles[slot]->setText(slots.at(slot).title);
        m_titles[slot]->setStyleSheet(QStringLiteral("color: %1;").arg(text));
        m_values[slot]->setStyleSheet(QStringLiteral("color: %1;").arg(text));
        if (slot != 0)
            m_values[slot]->setText(slots.at(slot).value);
    }
    const QString decimals = m_logic->netAssetDecimalPart();
    // The label is rich text, so both parts are escaped. Passing them to one arg() call fills both
    // places at once, so a percent sign in the first cannot be taken for a place marker. Masked
    // text has no decimals and takes the plain branch.
    m_values[0]->setText(
        decimals.isEmpty()
            ? m_logic->netAssetIntegerPart().toHtmlEscaped()
            : QStringLiteral("%1<span style=\"font-size:14px\">%2</span>")
                  .arg(m_logic->netAssetIntegerPart().toHtmlEscaped(), decimals.toHtmlEscaped()));
    const std::optional<QZFundsText::RiskLevel> risk = m_logic->riskLevel();
    // The slots keep at least their layout's room: a large net asset value
    // widens its column rather than being cut.
    m_content->setMinimumSize(m_logic->contentSize().expandedTo(m_grid->minimumSize()));
    // The level needs both a value and the margin layout; the ratio beside it stays visible
    // without it.
    m_tipsView->setVisible(risk.has_value() && m_logic->isMargin());
    if (risk) {
        m_tipsView->setText(risk->text);
        m_tipsView->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 2px; }")
                                      .arg(skin->colorStringForName(risk->colorKey)));
    }
}

void QZAccountInfoVC::setIsShowDelBtn(bool show)
{
    // Kept as a flag of its own because isVisible() is false for a button whose parent is hidden.
    m_showDelBtn = show;
    m_delBtn->setVisible(show);
}

// Reads the member's sign-in state directly, so a function given to the logic by setSignedIn()
// does not change the image. The name is also stored as a property, since a QIcon made from an
// image does not tell which one it holds.
void QZAccountInfoVC::showLockImage()
{
    const bool open = UserModel::currentUser()->hasLoginStockAccount();
    const char *name = open ? "QZCommon_locktrade_open" : "QZCommon_locktrade";
    m_lockBtn->setIcon(accountInfoIcon(name));
    m_lockBtn->setProperty("imageName", QLatin1String(name));
}

void QZAccountInfoVC::refreshData()
{
    showLockImage();
    m_logic->refreshData();
}

// Only the image changes here; the values stay as they are until refreshData() sends a query.
void QZAccountInfoVC::loginSucess()
{
    showLockImage();
}

void QZAccountInfoVC::lockScreenAction()
{
    if (!UserModel::currentUser()->hasLoginStockAccount())
        return;
    // Set directly instead of through showLockImage(), which would still choose the open image:
    // the member counts as signed in until the logic locks trading.
    m_lockBtn->setIcon(accountInfoIcon("QZCommon_locktrade"));
    m_lockBtn->setProperty("imageName", QStringLiteral("QZCommon_locktrade"));
    m_logic->lockScreenAction();
}

// Only announces the request; the panel neither hides nor deletes itself here. The identifier
// tells listeners which panel is meant, so it has to be set beforehand.
void QZAccountInfoVC::removeSelfAction()
{
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("tradeRemoveSubViewNotification"),
                                                m_identifier);
}

QMenu *QZAccountInfoVC::fundsMenu()
{
    // Built on first use and kept as a child of the panel, so later calls return the same menu
    // without adding its entries again.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("Menu"));
        m_menu->addAction(QStringLiteral("出金"), this, [this] { openFundsPage(false); });
        m_menu->addAction(QStringLiteral("入金"), this, [this] { openFundsPage(true); });
    }
    return m_menu;
}

QMenu *QZAccountInfoVC::panelMenu()
{
    if (!m_minutesKMenu) {
        m_minutesKMenu = new QMenu(this);
        m_minutesKMenu->setObjectName(QStringLiteral("minutesKMenu"));
        for (int tag : {0, 1}) {
            QAction *item = m_minutesKMenu->addAction(tag == 0 ? QStringLiteral("复制") : QStringLiteral("粘贴"));
            // The tag is captured by value, as the loop variable is gone by the time an entry is
            // clicked.
            connect(item, &QAction::triggered, this, [this, tag] {
                // A panel without a grandparent passes an invalid size of -1 x -1, and the
                // position computed from it is then negative.
                const QWidget *grandparent = parentWidget() ? parentWidget()->parentWidget() : nullptr;
                m_logic->minutesItemClick(tag, size(), grandparent ? grandparent->size() : QSize());
            });
        }
    }
    // Checked on every call, not just when the menu is built, because the clipboard can change
    // between two openings. Index 1 is the paste entry, added second.
    m_minutesKMenu->actions().at(1)->setEnabled(QZAccountInfoLogic::canPaste());
    return m_minutesKMenu;
}

bool QZAccountInfoVC::eventFilter(QObject *watched, QEvent *event)
{
    // Only the strip along the top opens the panel menu.
    if (qz::isEventFor(watched, event, QEvent::ContextMenu, m_strip)) {
        panelMenu()->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        // Returning true stops the event here, so the strip does not handle the same right click
        // again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString QZAccountInfoVC::webHost()
{
    QString host = QZAppSettings::value(QStringLiteral("http/webHost"));
    // The page paths begin with a slash, so all trailing ones are dropped: a host ending in two
    // slashes loses both.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

// One flag picks both the target code and the path, so the two stay a pair. Being static, it needs
// no panel; with the panel itself as delegate, the outcome is handled by webJumpSucess() or
// webJumpFailureURL().
void QZAccountInfoVC::openFundsPage(bool deposit, QObject *webDelegate)
{
    auto *tools = new WebJumpTools;
    tools->setWebDelegate(webDelegate);
    tools->webJumpAction(QLatin1String(deposit ? kDepositTarget : kWithdrawTarget),
                         webHost() + QLatin1String(deposit ? kDepositPath : kWithdrawPath));
}

void QZAccountInfoVC::webJumpSucess(const QVariantMap &answer)
{
    (void)WebJumpTools::openJumpAnswer(answer);
}

void QZAccountInfoVC::webJumpFailureURL(const QString &fallbackAddress)
{
    (void)CommonTools::openUrlOnSafari(fallbackAddress);
}

// This address comes complete from the client configuration and does not use webHost().
void QZAccountInfoVC::tipsViewAction()
{
    (void)CommonTools::openUrlOnSafari(QZClientConfig::shareClientConfig()->urls().accountTerminology);
}

void QZAccountInfoVC::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The lock state may have changed while the panel was hidden, so the image is brought up to
    // date on each showing.
    showLockImage();
    if (m_logic->marketType() != 0)
        return;
    // Registered only while shown, so a hidden panel adds nothing to its sum.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, kAccountInfoIncrementsKey, QVariant(), [this](const QZNotification &note) {
            bool ok = false;
            const double change = note.object.toDouble(&ok);
            // An object that does not convert to a number is ignored; otherwise it would count as
            // a change of 0 and cause a needless redraw.
            if (ok)
                m_logic->incrementalChangesInHoldings(change);
        });
}

void QZAccountInfoVC::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Ends the registration made in showEvent(), and only that key.
    QZNotificationCenter::defaultCenter()->removeObserver(this, kAccountInfoIncrementsKey);
}
