/*
 * Draws the modify-order pane and passes what the member does to QZTradeModLogic, which holds the
 * order, the rules and the sending. Control goes one way round: a click or keystroke calls the
 * logic, the logic emits changed, and reloadDisplay copies its Display into the controls and lays
 * them out again. The constructor therefore creates the logic first, the controls next and the
 * connections last. The price source menu and the preset list are made when first opened and then
 * kept. Alerts and closing the window reach the pane as callbacks handed to the logic, unless the
 * caller supplied its own.
 */
#include "trade/ticket/QZTradeModVC.h"

#include "common/QZSkinThemeManager.h"
#include "session/config/QZClientConfig.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "quote/detail/QZStckInfoConfigWin.h"
#include "trade/ticket/QZDealLockVC.h"
#include "trade/ticket/QZDealSetNumVC.h"
#include "trade/ticket/QZTradeAlert.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "trade/ticket/QZTradeOrderTypes.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZAlertWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace {

// Pixel sizes for layoutControls. Rows follow each other every kRowHeight + kRowGap = 25 pixels,
// and the box takes whatever width the caption, the lock button and the margins leave.
constexpr int kMargin = 6;
constexpr int kRowHeight = 22;
constexpr int kRowGap = 3;
constexpr int kCaptionWidth = 34;
constexpr int kStepWidth = 18;
constexpr int kLockWidth = 18;

QColor skin(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// HexArgb keeps the alpha channel, which the plain #RRGGBB form would drop: red at alpha 128
// becomes "#80ff0000", a form Qt style sheets read.
QString colorCss(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// readOnly: the type and code boxes, whose inner view takes the plain
// background edge to edge.
void dressBox(QWidget *box, bool readOnly)
{
    // The attribute makes a plain QWidget paint its style sheet background. The rule selects by
    // object name, so the name must be set before this call, and the border stays on the box
    // instead of spreading to the labels and fields inside it.
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 3px; }")
                           .arg(box->objectName(),
                                colorCss(skin(readOnly ? "kTheme_bgView" : "kTheme_trade_txt_bg")),
                                colorCss(skin("kTheme_trade_borderColor"))));
}

// The tag tells the click handlers which button was pressed. The steppers use 0 to 3, as
// priceOrNumAddSubAction expects; the lock buttons reuse 0 and 1 for lockClickAction, so a tag has
// meaning only together with its handler. Without a focus policy, a click leaves the keyboard
// focus in the field being edited.
QPushButton *stepButton(const QString &name, const QString &title, int tag, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setProperty("tag", tag);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    return button;
}

} // namespace

// With a parent, Qt deletes the pane along with it; with a null parent, deleting it is left to the
// caller.
QZTradeModVC *QZTradeModVC::createModifyOrderVC(qint64 marketType, bool hasCondiOrder,
                                                QZTradeModLogic::Services services, QWidget *parent)
{
    return new QZTradeModVC(marketType, hasCondiOrder, std::move(services), parent);
}

QZTradeModVC::QZTradeModVC(qint64 marketType, bool hasCondiOrder, QZTradeModLogic::Services services,
                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QZTradeModVC"));
    // The callbacks below are stored in the logic's services and may be called at a later time, so
    // they hold a guarded pointer and do nothing once the pane has gone. A callback already set by
    // the caller is left as it is.
    QPointer<QZTradeModVC> self(this);
    if (!services.showAlert)
        services.showAlert = [self](const QZTradeModLogic::Alert &alert, std::function<void()> dismissed) {
            if (self)
                self->showAlert(alert, std::move(dismissed));
        };
    if (!services.closeWindow)
        services.closeWindow = [self] {
            if (self && self->window())
                self->window()->close();
        };
    // services is moved from here, so the defaults have to be filled in before this line. The
    // logic must exist before buildControls, which asks it for the condition form and captures it
    // in the click handlers.
    m_logic = new QZTradeModLogic(marketType, hasCondiOrder, std::move(services), this);
    m_logic->dataRequset().setAlertParent(this);
    buildControls();
    // Connected only after buildControls, because reloadDisplay uses the controls without checking
    // them. The direct call that follows shows the starting state, for which no signal reaches the
    // pane.
    connect(m_logic, &QZTradeModLogic::changed, this, &QZTradeModVC::reloadDisplay);
    connect(m_logic, &QZTradeModLogic::priceFocusRequested, this, [this] { m_priceTxt->setFocus(); });
    reloadDisplay();
}

QZTradeModVC::~QZTradeModVC()
{
    // The delegate is cleared first, so that taking the window off the stack cannot call back into
    // a pane that is being destroyed. The guarded pointer is read again for the delete: had the
    // window gone in the meantime, it would be null and the delete would do nothing.
    if (m_dealPopWindow) {
        m_dealPopWindow->setPopDelegate(nullptr);
        QZStackArea::shareStackManager()->popWindow(m_dealPopWindow);
        delete m_dealPopWindow.data();
    }
    // The list keeps the pane as its delegate, so the link is cut here in case the list outlives
    // the pane.
    if (m_dealLockVC)
        m_dealLockVC->setDelegate(nullptr);
}

// Creates each control once, with names, fixed styles and connections; texts and states that
// change are left to reloadDisplay. Colours put into style sheets here are looked up once, at
// construction.
void QZTradeModVC::buildControls()
{
    m_paneArea = new QWidget(this);
    m_paneArea->setObjectName(QStringLiteral("bgView"));
    QWidget *area = m_paneArea;
    const QString textColor = colorCss(skin("kTheme_t_main"));
    const auto caption = [&](const QString &name, const QString &text) {
        auto *label = new QLabel(text, area);
        label->setObjectName(name);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(textColor));
        return label;
    };
    m_typeTextField = caption(QStringLiteral("typeTextField"), QStringLiteral("类型"));
    m_codeTextField = caption(QStringLiteral("codeTextField"), QStringLiteral("代码"));
    m_priceTextField = caption(QStringLiteral("priceTextField"), QStringLiteral("价格"));
    m_compareLastPriceTextField = caption(QStringLiteral("compareLastPriceTextField"), QStringLiteral("涨跌"));
    m_amountTextField = caption(QStringLiteral("amountTextField"), QStringLiteral("数量"));
    m_buyOrSellTit = caption(QStringLiteral("buyOrSellTit"), QStringLiteral("可买"));
    m_marginTit = caption(QStringLiteral("marginTit"), QStringLiteral("融资"));

    const auto box = [&](const QString &name, bool readOnly) {
        auto *view = new QWidget(area);
        view->setObjectName(name);
        dressBox(view, readOnly);
        return view;
    };
    m_typeBgView = box(QStringLiteral("typeBgView"), true);
    m_codeBgView = box(QStringLiteral("codeBgView"), true);
    m_priceBgView = box(QStringLiteral("priceBgView"), false);
    m_numBgView = box(QStringLiteral("NumBgView"), false);

    // caption makes these as children of the pane area; moving them into their box makes their
    // geometry count from the box's corner, which layoutControls relies on.
    m_typeTxt = caption(QStringLiteral("typeTxt"), QString());
    m_typeTxt->setParent(m_typeBgView);
    m_codeTxt = caption(QStringLiteral("codeTxt"), QString());
    m_codeTxt->setParent(m_codeBgView);
    m_codeName = caption(QStringLiteral("codeName"), QString());
    m_codeName->setParent(m_codeBgView);
    m_codeName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const QString fieldCss = QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; font-size: 12px; }")
                                 .arg(textColor);
    m_priSubBtn = stepButton(QStringLiteral("priSubBtn"), QStringLiteral("−"), 0, m_priceBgView);
    m_priAddBtn = stepButton(QStringLiteral("priAddBtn"), QStringLiteral("+"), 1, m_priceBgView);
    m_priceTxt = new QLineEdit(m_priceBgView);
    m_priceTxt->setObjectName(QStringLiteral("priceTxt"));
    m_priceTxt->setStyleSheet(fieldCss);
    m_priceTxt->setAlignment(Qt::AlignCenter);
    // Created after the steppers and the price field, so it lies on top of them in the same box.
    // While shown, it covers the whole box, steppers included.
    m_topView = new QLabel(m_priceBgView);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setAlignment(Qt::AlignCenter);
    m_topView->setAutoFillBackground(true);
    m_topView->setStyleSheet(QStringLiteral("background: %1; color: %2; font-size: 12px; border-radius: 3px;")
                                 .arg(colorCss(skin("kTheme_bgView")), textColor));
    m_numSubBtn = stepButton(QStringLiteral("numSubBtn"), QStringLiteral("−"), 2, m_numBgView);
    m_numAddBtn = stepButton(QStringLiteral("numAddBtn"), QStringLiteral("+"), 3, m_numBgView);
    m_numTxt = new QLineEdit(m_numBgView);
    m_numTxt->setObjectName(QStringLiteral("NumTxt"));
    m_numTxt->setStyleSheet(fieldCss);
    m_numTxt->setAlignment(Qt::AlignCenter);
    for (QPushButton *button : {m_priSubBtn, m_priAddBtn, m_numSubBtn, m_numAddBtn}) {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-size: 14px; }"
                                             "QPushButton:disabled { color: %2; }")
                                  .arg(textColor, colorCss(skin("kTheme_main_stop"))));
        const int tag = button->property("tag").toInt();
        connect(button, &QPushButton::clicked, this, [this, tag] { m_logic->priceOrNumAddSubAction(tag); });
    }

    m_priLockBtn = stepButton(QStringLiteral("priLockBtn"), QString(), 0, area);
    m_numLockBtn = stepButton(QStringLiteral("numLockBtn"), QString(), 1, area);
    for (QPushButton *button : {m_priLockBtn, m_numLockBtn}) {
        button->setIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZTrade_dealIcon")));
        const int tag = button->property("tag").toInt();
        connect(button, &QPushButton::clicked, this, [this, tag] { lockClickAction(tag); });
    }
    m_priLockBtn->setToolTip(QStringLiteral("价格锁"));
    m_numLockBtn->setToolTip(QStringLiteral("数量锁"));

    m_zdTxt = caption(QStringLiteral("zdTxt"), QString());
    m_toolTipView = new QLabel(QStringLiteral("ⓘ"), area);
    m_toolTipView->setObjectName(QStringLiteral("toolTipView"));
    m_toolTipView->setToolTip(QStringLiteral("竞价单不可指定价格，以竞价时段的成交价成交。"));
    m_toolTipView->setStyleSheet(QStringLiteral("color: %1;").arg(textColor));

    const auto figureButton = [&](const QString &name) {
        auto *button = new QPushButton(area);
        button->setObjectName(name);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_buyOrSellTxt = figureButton(QStringLiteral("buyOrSellTxt"));
    m_marginTxt = figureButton(QStringLiteral("marginTxt"));
    // The title is read at the moment of the click, so the logic gets the figure the member sees.
    // The flag tells the margin button from this one.
    connect(m_buyOrSellTxt, &QPushButton::clicked, this,
            [this] { m_logic->assignmentNumAction(m_buyOrSellTxt->text(), false); });
    connect(m_marginTxt, &QPushButton::clicked, this,
            [this] { m_logic->assignmentNumAction(m_marginTxt->text(), true); });

    m_orderAmountTxt = caption(QStringLiteral("orderAmountTxt"), QString());
    m_orderAmountTxt->setAlignment(Qt::AlignCenter);
    m_modBtn = new QPushButton(area);
    m_modBtn->setObjectName(QStringLiteral("modBtn"));
    m_modBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_modBtn, &QPushButton::clicked, this, [this] { m_logic->modBtnAction(); });

    // textEdited fires for the member's typing but not for setText, so writing the kept text back
    // here, or from reloadDisplay, cannot start a loop. The comparison avoids a needless setText,
    // which would move the cursor to the end in the middle of an edit.
    connect(m_priceTxt, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString kept = m_logic->priceTextDidChange(text);
        if (kept != m_priceTxt->text())
            m_priceTxt->setText(kept);
    });
    connect(m_numTxt, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString kept = m_logic->quantityTextDidChange(text);
        if (kept != m_numTxt->text())
            m_numTxt->setText(kept);
    });
    // Return in the quantity field sends just as the button does; the price field has no such
    // shortcut.
    connect(m_numTxt, &QLineEdit::returnPressed, this, [this] { m_logic->modBtnAction(); });

    // The form's view becomes a child of the pane, so that layoutControls can place it beside the
    // order controls.
    if (QZConditionOrderVC *form = m_logic->condOrderVC())
        form->view()->setParent(this);
    layoutControls();
}

void QZTradeModVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// Places everything from the current width and display, keeping nothing between calls, so it can
// run again at any time once the controls exist. It runs at the end of buildControls, on each
// resize and after each reload.
void QZTradeModVC::layoutControls()
{
    // The condition form takes a fixed width on the right and the order controls get the rest; the
    // clamp keeps that rest from going negative in a narrow window.
    const int paneWidth = m_logic->condOrderVC() ? std::max(0, width() - QZConditionOrderVC::kViewWidth)
                                                 : width();
    m_paneArea->setGeometry(0, 0, paneWidth, height());
    if (QZConditionOrderVC *form = m_logic->condOrderVC())
        form->view()->setGeometry(paneWidth, 0, QZConditionOrderVC::kViewWidth, height());

    const int boxX = kMargin + kCaptionWidth;
    // In a pane 200 wide, boxX is 40 and the box is 200 - 40 - 6 - 18 - 2 = 134 wide. The lock
    // button then starts at 40 + 134 + 2 = 176 and ends at 194, exactly one margin from the edge.
    const int boxWidth = paneWidth - boxX - kMargin - kLockWidth - 2;
    int y = kMargin;
    // Places a caption and its box, then moves y to the next row. It returns the row's own top,
    // because the lock button beside the box is placed after y has moved on.
    const auto row = [&](QLabel *title, QWidget *boxView) {
        title->setGeometry(kMargin, y, kCaptionWidth, kRowHeight);
        if (boxView)
            boxView->setGeometry(boxX, y, boxWidth, kRowHeight);
        const int top = y;
        y += kRowHeight + kRowGap;
        return top;
    };
    row(m_typeTextField, m_typeBgView);
    m_typeTxt->setGeometry(6, 0, boxWidth - 12, kRowHeight);
    row(m_codeTextField, m_codeBgView);
    m_codeTxt->setGeometry(6, 0, boxWidth / 2, kRowHeight);
    m_codeName->setGeometry(boxWidth / 2, 0, boxWidth / 2 - 6, kRowHeight);
    const int priceTop = row(m_priceTextField, m_priceBgView);
    m_priSubBtn->setGeometry(0, 0, kStepWidth, kRowHeight);
    m_priAddBtn->setGeometry(boxWidth - kStepWidth, 0, kStepWidth, kRowHeight);
    m_priceTxt->setGeometry(kStepWidth, 1, boxWidth - 2 * kStepWidth, kRowHeight - 2);
    m_topView->setGeometry(0, 0, boxWidth, kRowHeight);
    m_priLockBtn->setGeometry(boxX + boxWidth + 2, priceTop + 1, kLockWidth, kLockWidth);
    // y already points below the price row, at 81, so the change line sits at 79, partly in the
    // row gap. It does not move y itself: the quantity row starts at 97 when the change or the
    // hint is shown, and at 81 otherwise.
    m_compareLastPriceTextField->setGeometry(kMargin, y - 2, kCaptionWidth, 16);
    m_zdTxt->setGeometry(boxX + 4, y - 2, boxWidth - 20, 16);
    m_toolTipView->setGeometry(boxX + boxWidth - 14, y - 2, 14, 16);
    // A condition pane has no change row: the rows below move up.
    if (m_logic->display().zdVisible || m_logic->display().hintVisible)
        y += 16;
    const int numTop = row(m_amountTextField, m_numBgView);
    m_numSubBtn->setGeometry(0, 0, kStepWidth, kRowHeight);
    m_numAddBtn->setGeometry(boxWidth - kStepWidth, 0, kStepWidth, kRowHeight);
    m_numTxt->setGeometry(kStepWidth, 1, boxWidth - 2 * kStepWidth, kRowHeight - 2);
    m_numLockBtn->setGeometry(boxX + boxWidth + 2, numTop + 1, kLockWidth, kLockWidth);

    // Each figure gets half the inner width, whether or not the margin one is shown: in a pane 200
    // wide, half is 94, so the second caption starts at 100.
    const int half = (paneWidth - 2 * kMargin) / 2;
    m_buyOrSellTit->setGeometry(kMargin, y, 28, 18);
    m_buyOrSellTxt->setGeometry(kMargin + 28, y, half - 28, 18);
    m_marginTit->setGeometry(kMargin + half, y, 28, 18);
    m_marginTxt->setGeometry(kMargin + half + 28, y, half - 28, 18);
    y += 18 + kRowGap;
    m_orderAmountTxt->setGeometry(kMargin, y, paneWidth - 2 * kMargin, 18);
    y += 18 + kRowGap;
    m_modBtn->setGeometry(kMargin, y, paneWidth - 2 * kMargin, 26);
}

// Rise shares the buy colour and Fall the sell colour, while Ascend comes from the client
// configuration. Unchanged falls through to the return at the end, as would a value outside the
// enum.
QColor QZTradeModVC::toneColor(QZTradeModLogic::Tone tone) const
{
    using Tone = QZTradeModLogic::Tone;
    switch (tone) {
    case Tone::Buy:
    case Tone::Rise: return skin("kTheme_Deal_buyBg");
    case Tone::Sell:
    case Tone::Fall: return skin("kTheme_Deal_sellBg");
    case Tone::Ascend:
        return QColor(QZClientConfig::shareClientConfig()->colorConfiger().ascendColor());
    case Tone::Unchanged: break;
    }
    return skin("kTheme_main_stop");
}

void QZTradeModVC::reloadDisplay()
{
    const QZTradeModLogic::Display &d = m_logic->display();
    m_typeTxt->setText(d.typeText);
    m_codeTxt->setText(d.codeText);
    m_codeName->setText(d.nameText);
    // Written only when different, since setText would move the cursor to the end while the member
    // is typing. The quantity field below follows the same rule.
    if (m_priceTxt->text() != d.priceText)
        m_priceTxt->setText(d.priceText);
    // Field and cover are never visible together. The hidden field still receives the price text,
    // so it is up to date when the cover goes.
    m_priceTxt->setVisible(d.priceVisible && !d.coverVisible);
    m_priceTxt->setEnabled(d.priceEnabled);
    m_topView->setVisible(d.coverVisible);
    m_topView->setText(d.coverVisible ? d.priceText : QString());
    m_priSubBtn->setEnabled(d.priceStepsEnabled && d.priceEnabled);
    m_priAddBtn->setEnabled(d.priceStepsEnabled && d.priceEnabled);
    if (m_numTxt->text() != d.numText)
        m_numTxt->setText(d.numText);
    m_zdTxt->setText(d.zdText);
    m_zdTxt->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colorCss(toneColor(d.zdTone))));
    m_zdTxt->setVisible(d.zdVisible);
    m_compareLastPriceTextField->setVisible(d.zdVisible);
    m_toolTipView->setVisible(d.hintVisible);
    m_buyOrSellTit->setText(d.maxTitle);
    m_buyOrSellTxt->setText(d.maxText);
    const QString figureCss = QStringLiteral("QPushButton { color: %1; border: none; text-align: left; font-size: 12px; }");
    m_buyOrSellTxt->setStyleSheet(figureCss.arg(colorCss(toneColor(d.maxTone))));
    m_marginTit->setVisible(d.marginVisible);
    m_marginTxt->setVisible(d.marginVisible);
    m_marginTxt->setText(d.marginText);
    m_marginTxt->setStyleSheet(figureCss.arg(colorCss(toneColor(d.marginTone))));
    m_orderAmountTxt->setText(d.amountText);
    // The side's colour is taken from the logic's direction, not from the Display, and is shared
    // by the amount line and the send button.
    const QColor side = skin(m_logic->isBuy() ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg");
    m_orderAmountTxt->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colorCss(side)));
    m_modBtn->setText(d.modTitle);
    // Inert while a modification waits for its answer.
    m_modBtn->setEnabled(!m_logic->isModifying());
    m_modBtn->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 3px; font-size: 13px; }")
                                .arg(colorCss(side), colorCss(skin("kTheme_t_white"))));
    m_priLockBtn->setEnabled(d.sourceEnabled);
    // Needed even when the size is the same, because showing or hiding the change row moves the
    // rows below it.
    layoutControls();
    update();
}

void QZTradeModVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), skin("kTheme_kmain_bg"));
}

// Each side has its own menu, built on first use and owned by the pane. The reference makes the
// assignment below land in the member for that side. Entries carry four consecutive tags, and
// additem gets the tag of the one chosen.
QMenu *QZTradeModVC::priceMenu(bool buy)
{
    QPointer<QMenu> &menu = buy ? m_buyPriceMenu : m_sellPriceMenu;
    if (!menu) {
        menu = new QMenu(buy ? QStringLiteral("buy") : QStringLiteral("sell"), this);
        menu->setObjectName(buy ? QStringLiteral("buyPriceMenu") : QStringLiteral("sellPriceMenu"));
        auto *group = new QActionGroup(menu);
        group->setExclusive(true);
        const int first = qz::QZTradeOrderTypes::firstPriceSourceTag(buy);
        for (int tag = first; tag < first + 4; ++tag) {
            QAction *action = menu->addAction(qz::QZTradeOrderTypes::priceSourceTitle(tag));
            action->setData(tag);
            action->setCheckable(true);
            group->addAction(action);
            connect(action, &QAction::triggered, this, [this, tag] { m_logic->additem(tag); });
        }
    }
    // Refreshed on each opening, as the menu is reused. setChecked does not emit triggered, so
    // moving the mark does not choose a source.
    const int checked = m_logic->checkedPriceSource();
    for (QAction *action : menu->actions())
        action->setChecked(action->data().toInt() == checked);
    return menu;
}

// Tag 0 opens the price source menu and tag 1 the preset list. The logic is asked again before the
// menu opens, besides the button's enabled state.
void QZTradeModVC::lockClickAction(int tag)
{
    if (tag == 0) {
        if (!m_logic->canOpenPriceSourceMenu())
            return;
        QMenu *menu = priceMenu(m_logic->isBuy());
        // popup returns at once; the choice arrives later through the action's triggered signal.
        menu->popup(m_priLockBtn->mapToGlobal(QPoint(0, m_priLockBtn->height() + 5)));
        return;
    }
    // The list is created once and reused, so its delegate needs setting only here. The host
    // window, market and side are passed again on each opening because they may have changed.
    if (!m_dealLockVC) {
        m_dealLockVC = new QZDealLockVC();
        m_dealLockVC->setDelegate(this);
    }
    m_dealLockVC->setHostWindow(window());
    // The previous window is handed in and the result kept, so that the destructor works on the
    // current one.
    m_dealPopWindow = QZDealLockVC::popUpList(m_dealLockVC, m_dealPopWindow,
                                              m_numLockBtn->mapToGlobal(QPoint(0, m_numLockBtn->height())),
                                              m_logic->marketType(), m_logic->isBuy(), this, this);
}

void QZTradeModVC::clickCellCallBack()
{
    // The call carries no value: the logic is only told that a row was chosen.
    m_logic->clickCellCallBack();
}

void QZTradeModVC::qzPopWindowWillClosed(QZPopWindow *window)
{
    QZStackArea::shareStackManager()->popWindow(window);
}

// Builds the alert under a name of its own for tips and another for failures, and shows it over
// the pane's window if the pane is visible.
void QZTradeModVC::showAlert(const QZTradeModLogic::Alert &alert, std::function<void()> dismissed)
{
    // Over the pane's window while it is open; on its own once it has gone.
    QWidget *host = isVisible() ? window() : nullptr;
    QZAlertWindow *box = QZTradeAlert::make(
        host,
        alert.kind == QZTradeModLogic::Alert::Kind::Tip ? QStringLiteral("tradeModTipAlert")
                                                        : QStringLiteral("tradeModFailureAlert"),
        alert.icon, alert.messageText, alert.informativeText, alert.windowTitle);
    if (dismissed) {
        QPointer<QZTradeModVC> self(this);
        // The callback hangs on the box being destroyed, so it runs however the box was closed.
        // With the pane as context, the connection ends with the pane and the callback is then
        // dropped. It is connected before the box is shown, so an early close is not missed.
        connect(box, &QObject::destroyed, this, [self, dismissed = std::move(dismissed)] {
            if (self)
                dismissed();
        });
    }
    QZTradeAlert::show(box, host);
}
