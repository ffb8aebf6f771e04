/*
 * Lays out the stock picker tab: a fixed left column with the market switch, condition pane and
 * button bar, and a result list filling the rest. Clicks and typed text go to m_logic, which
 * answers through the hooks set in the constructor: it reads or fills a pane, swaps panes, runs a
 * plan or reports changed state. updateUI then copies the logic's state into the widgets and
 * finishes with layoutUI. The two condition panes are built on first use, while the other widgets
 * must exist before updateUI first runs.
 */
#include "screener/QZStockPickerVC.h"

#include "common/QZSkinThemeManager.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZHKStockPickerVC.h"
#include "screener/conditions/QZUSStockPickerVC.h"
#include "screener/results/QZStockPickerListLogic.h"
#include "screener/results/QZStockPickerListVC.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QFont>
#include <QPainter>
#include <QResizeEvent>

namespace {

QColor stockPickerColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QFont stockPickerFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

// Qt hides a widget when its parent changes, so show() has to come last. The geometry is the
// container's rect(), which starts at 0,0, because a child is placed in its parent's coordinates.
void stockPickerPin(QWidget *view, QWidget *into)
{
    view->setParent(into);
    view->setGeometry(into->rect());
    view->show();
}

} // namespace

// setupUI runs before the hooks are handed over and before updateUI, which uses the buttons, name
// box and result list without null checks.
QZStockPickerVC::QZStockPickerVC(QWidget *parent) : QWidget(parent), m_logic(new QZStockPickerLogic(this))
{
    setObjectName(QStringLiteral("stockPickerView"));
    setupUI();
    QZStockPickerLogic::Hooks hooks;
    // kUS picks the US pane and any other value the Hong Kong one. The accessors build a missing
    // pane, so the logic may ask about a market that has not been shown yet.
    hooks.packageRequestParams = [this](qint64 market) {
        return market == QZStockPickerLogic::kUS ? usPickerVC()->packageRequestParams()
                                                 : hkPickerVC()->packageRequestParams();
    };
    hooks.resetConditions = [this](qint64 market) {
        if (market == QZStockPickerLogic::kUS)
            usPickerVC()->resetConditions();
        else
            hkPickerVC()->resetConditions();
    };
    hooks.fillStrategyData = [this](qint64 market, const QZMyStrategyPlanModel &plan) {
        if (market == QZStockPickerLogic::kUS)
            usPickerVC()->fillStrategyDataWithModel(plan);
        else
            hkPickerVC()->fillStrategyDataWithModel(plan);
    };
    hooks.showPane = [this](qint64 market) { showPane(market); };
    // The flags are set before the request, so a plan starts from the same two values whatever an
    // earlier request left in them.
    hooks.runPlan = [this](const QZMyStrategyPlanModel &plan) {
        m_pickerListVc->logic()->isFirstReq = false;
        m_pickerListVc->logic()->isFirstIn = true;
        m_pickerListVc->requestStockPicker(plan);
    };
    // The hook does not say what changed, so the whole of updateUI runs each time.
    hooks.stateChanged = [this] { updateUI(); };
    hooks.focusName = [this] { focusName(); };
    m_logic->setHooks(std::move(hooks));
    updateUI();
}

QZStockPickerVC::~QZStockPickerVC() = default;

void QZStockPickerVC::setSockets(QZSocketManager *sockets)
{
    m_logic->setSockets(sockets);
    m_pickerListVc->logic()->setSockets(sockets);
}

void QZStockPickerVC::setJumpMyStrategyPlanBlock(std::function<void(bool)> block)
{
    m_logic->setJumpMyStrategyPlanBlock(std::move(block));
}

// The pane starts hidden inside the left content area and becomes visible through showPane. Later
// calls return the same object, so a market switch does not rebuild it.
QZHKStockPickerVC *QZStockPickerVC::hkPickerVC()
{
    if (!m_hkPickerVC) {
        m_hkPickerVC = new QZHKStockPickerVC(m_leftContentView);
        m_hkPickerVC->hide();
        // A request from this pane is dropped unless Hong Kong is the current market, so the pane
        // in the background cannot start a query for the other one. The QPointer makes the block
        // do nothing once the page is gone.
        m_hkPickerVC->setRequestBlock([self = QPointer<QZStockPickerVC>(this)] {
            if (self && self->m_logic->marketType() == QZStockPickerLogic::kHongKong)
                self->m_logic->requestStockPicker();
        });
    }
    return m_hkPickerVC;
}

QZUSStockPickerVC *QZStockPickerVC::usPickerVC()
{
    if (!m_usPickerVC) {
        m_usPickerVC = new QZUSStockPickerVC(m_leftContentView);
        m_usPickerVC->hide();
        m_usPickerVC->setRequestBlock([self = QPointer<QZStockPickerVC>(this)] {
            if (self && self->m_logic->marketType() == QZStockPickerLogic::kUS)
                self->m_logic->requestStockPicker();
        });
    }
    return m_usPickerVC;
}

void QZStockPickerVC::setupUI()
{
    // The tag is the button's position in the switch, 0 for Hong Kong and 1 for US, the numbering
    // updateUI reads back from currentIndex(). The pane hooks take kHongKong or kUS instead.
    const auto marketButton = [this](const QString &title, const QString &name, qint64 tag) {
        auto *button = new QZButton(title, QPixmap(), false, this);
        button->setObjectName(name);
        button->setTitleFont(stockPickerFont());
        button->addTarget(this, [this, tag](QZButton *) { m_logic->marketTypeBtnClick(tag); });
        return button;
    };
    m_hkBtn = marketButton(QStringLiteral("港股"), QStringLiteral("hkBtn"), 0);
    m_usaBtn = marketButton(QStringLiteral("美股"), QStringLiteral("usaBtn"), 1);

    m_leftContentView = new QWidget(this);
    m_leftContentView->setObjectName(QStringLiteral("leftContentView"));

    m_resetBgView = new QWidget(this);
    m_resetBgView->setObjectName(QStringLiteral("resetBgView"));
    m_resetBtn = new QZButton(QStringLiteral("重置"), QPixmap(), true, m_resetBgView);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    m_resetBtn->setTitleFont(stockPickerFont());
    m_resetBtn->addTarget(this, [this](QZButton *) { m_logic->resetBtnClick(); });
    m_saveBtn = new QZButton(QStringLiteral("保存"), QPixmap(), false, m_resetBgView);
    m_saveBtn->setObjectName(QStringLiteral("saveBtn"));
    m_saveBtn->setTitleFont(stockPickerFont());
    m_saveBtn->addTarget(this, [this](QZButton *) { m_logic->saveBtnClick(); });

    // The name box sits inside the button bar and starts hidden; updateUI shows it when the logic
    // reports it open.
    m_nominateBgView = new QZBaseView(m_resetBgView);
    m_nominateBgView->setObjectName(QStringLiteral("nominateBgView"));
    m_nominateBgView->hide();
    m_nominateTextField = new TextFiledCursorSet(m_nominateBgView);
    m_nominateTextField->setObjectName(QStringLiteral("nominateTextField"));
    m_nominateTextField->setPlaceholderText(QStringLiteral("请输入自定义名称"));
    m_nominateTextField->setFont(stockPickerFont());
    m_nominateTextField->setFrame(false);
    m_nominateTextField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Focus changes of the field come back through the two txtField methods, which repaint the
    // border around it.
    m_nominateTextField->setResponDelegate(this);
    // textEdited fires for the user's typing but not for setText, so the text that updateUI writes
    // into the field does not come back to the logic as an edit.
    connect(m_nominateTextField, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_logic->nominateTFDidChange(text); });

    m_pickerListVc = new QZStockPickerListVC(true, this);
    applyTheme();
}

// Runs at setup and again at each viewDidAppear, which picks up a theme changed while the page was
// away. The market and save buttons are not coloured here but in updateUI, so that has to follow.
void QZStockPickerVC::applyTheme()
{
    const QColor titleColor = stockPickerColor("kTheme_t_main");
    m_resetBtn->setTitleColor(titleColor);
    m_resetBtn->setDefaultBgColor(stockPickerColor("kTheme_btnc_R"));
    m_resetBtn->setHoverBgColor(stockPickerColor("kTheme_btnc_R"));
    m_resetBtn->setBackgroundColor(stockPickerColor("kTheme_btnc_R"));
    QPalette palette = m_nominateTextField->palette();
    palette.setColor(QPalette::Base, stockPickerColor("kTheme_trade_txt_bg"));
    palette.setColor(QPalette::Text, titleColor);
    palette.setColor(QPalette::PlaceholderText, stockPickerColor("kTheme_t_edit_def"));
    m_nominateTextField->setPalette(palette);
    m_nominateBgView->setBackgroundColor(stockPickerColor("kTheme_trade_txt_bg"));
    // The border colour is chosen at paint time from the field's focus. The half-pixel inset keeps
    // the one-pixel pen inside the box: at 274 by 22 the outline runs from 0.5,0.5 to 273.5,21.5,
    // where an outline on the edge itself would be partly cut off.
    m_nominateBgView->setDrawBlock([this](QPainter &painter) {
        const char *border = m_nominateTextField->hasFocus() ? "kTheme_f_high" : "kTheme_trade_borderColor";
        painter.setPen(stockPickerColor(border));
        painter.drawRect(QRectF(m_nominateBgView->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

void QZStockPickerVC::updateSaveBtnUI(bool enabled)
{
    m_saveBtn->setEnable(enabled);
    if (enabled) {
        m_saveBtn->setTitleColor(stockPickerColor("kTheme_t_inverse"));
        m_saveBtn->setDefaultBgColor(stockPickerColor("kTheme_f_focus"));
    } else {
        m_saveBtn->setTitleColor(stockPickerColor("kTheme_t_gray"));
        m_saveBtn->setDefaultBgColor(stockPickerColor("kTheme_btnc_g"));
    }
    m_saveBtn->setBackgroundColor(m_saveBtn->defaultBgColor());
    m_saveBtn->update();
}

void QZStockPickerVC::updateUI()
{
    const bool us = m_logic->currentIndex() == 1;
    const auto marketLook = [](QZButton *button, bool on) {
        button->setState(on ? 1 : 0);
        button->setTitleColor(stockPickerColor(on ? "kTheme_t_focus1" : "kTheme_t_main"));
        button->setDefaultBgColor(stockPickerColor(on ? "kTheme_btnc_down2" : "kTheme_kmain_bg2"));
        button->setBackgroundColor(button->defaultBgColor());
        button->update();
    };
    marketLook(m_hkBtn, !us);
    marketLook(m_usaBtn, us);
    m_resetBtn->setTitle(m_logic->resetTitle());
    // Saving: the press is taken but not sent again until the answer.
    updateSaveBtnUI(m_logic->isSaveEnabled() && !m_logic->isSaving());
    m_nominateBgView->setVisible(m_logic->isNameBoxOpen());
    // setText moves the cursor to the end. Writing only when the text differs keeps the cursor in
    // place while the user types in the middle of a name and the logic reports the change.
    if (m_nominateTextField->text() != m_logic->nameText())
        m_nominateTextField->setText(m_logic->nameText());
    // Comes last because the bar height is read from the logic and may have changed with the state
    // just shown.
    layoutUI();
}

// Hides the old pane before pinning the new one, so the two never overlap; showing the same market
// again hides and reshows its pane. m_shownPane is a QPointer and turns null if the pane is
// deleted.
void QZStockPickerVC::showPane(qint64 marketType)
{
    if (m_shownPane)
        m_shownPane->hide();
    // The casts give both branches one type, as the two pane classes' pointers do not convert to
    // each other.
    QWidget *pane = marketType == QZStockPickerLogic::kUS ? static_cast<QWidget *>(usPickerVC())
                                                          : static_cast<QWidget *>(hkPickerVC());
    stockPickerPin(pane, m_leftContentView);
    m_shownPane = pane;
}

// isVisible() is also false while a parent is hidden, so this does nothing unless the name box is
// really on screen. Selecting the text lets the first key typed replace the old name.
void QZStockPickerVC::focusName()
{
    if (!m_nominateBgView->isVisible())
        return;
    m_nominateTextField->setFocus(Qt::OtherFocusReason);
    m_nominateTextField->selectAll();
}

// The border belongs to the surrounding box, not to the field, so the box needs its own repaint
// when focus arrives.
void QZStockPickerVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field)
{
    if (field == m_nominateTextField)
        m_nominateBgView->update();
}

void QZStockPickerVC::txtFieldDidResignFirstResponder(TextFiledCursorSet *field)
{
    if (field == m_nominateTextField)
        m_nominateBgView->update();
}

void QZStockPickerVC::refreshStockPicker()
{
    m_pickerListVc->refreshStockPicker();
}

void QZStockPickerVC::configStockPickerViewWithPlanModel(const QZMyStrategyPlanModel &plan)
{
    m_logic->configStockPickerViewWithPlanModel(plan);
}

// The theme comes first and updateUI last, since updateUI sets the colours applyTheme leaves out.
// m_loaded limits the opening market click to the first showing, so coming back keeps the market
// chosen before.
void QZStockPickerVC::viewDidAppear()
{
    applyTheme();
    m_logic->lifetime().appear();
    m_pickerListVc->viewDidAppear();
    if (!m_loaded) {
        // The first showing opens the Hong Kong market and runs its query.
        m_loaded = true;
        m_logic->marketTypeBtnClick(0);
    }
    updateUI();
}

void QZStockPickerVC::viewWillDisappear()
{
    m_logic->lifetime().disappear();
    m_pickerListVc->viewDidDisappear();
}

// Heights are worked out from the top and bottom edges, and the pane area takes what remains,
// clamped at zero when the page is too short. One pixel is left free under the market bar and one
// right of the column for the lines drawn in paintEvent.
void QZStockPickerVC::layoutUI()
{
    const int barHeight = int(m_logic->leftBottomViewHeight());
    const int left = kLeftWidth;
    m_hkBtn->setGeometry(0, 0, left / 2, kMarketBarHeight);
    // The US button takes the remainder, so an odd column width leaves no gap.
    m_usaBtn->setGeometry(left / 2, 0, left - left / 2, kMarketBarHeight);
    const int contentTop = kMarketBarHeight + 1;
    m_leftContentView->setGeometry(0, contentTop, left, qMax(0, height() - contentTop - barHeight));
    if (m_shownPane)
        m_shownPane->setGeometry(m_leftContentView->rect());
    m_resetBgView->setGeometry(0, height() - barHeight, left, barHeight);
    m_nominateBgView->setGeometry(13, 10, left - 26, 22);
    m_nominateTextField->setGeometry(1, 1, m_nominateBgView->width() - 2, 20);
    // The two buttons share the bar's bottom 51 points.
    const int buttonTop = barHeight - 51 + 13;
    // Three gaps of 13 leave 261 of the 300 pixels, so each button is 130 wide: reset spans 13 to
    // 143 and save 156 to 286. The top is counted from the bar's bottom, so a taller bar leaves
    // its extra room above the buttons, where the name box lies.
    const int buttonWidth = (left - 13 * 3) / 2;
    m_resetBtn->setGeometry(13, buttonTop, buttonWidth, 26);
    m_saveBtn->setGeometry(13 * 2 + buttonWidth, buttonTop, buttonWidth, 26);
    m_pickerListVc->setGeometry(left + 1, 0, qMax(0, width() - left - 1), height());
}

void QZStockPickerVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

// Fills the page and draws the three separators. The one at the top of the button bar lies beneath
// m_resetBgView, a plain QWidget that paints no background by default, so it shows through. Its
// position must match the bar height used in layoutUI.
void QZStockPickerVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), stockPickerColor("kTheme_kmain_bg"));
    const int barHeight = int(m_logic->leftBottomViewHeight());
    painter.fillRect(QRect(0, kMarketBarHeight, kLeftWidth, 1), stockPickerColor("kTheme_l_main"));
    painter.fillRect(QRect(0, height() - barHeight, kLeftWidth, 1), stockPickerColor("kTheme_FundFlow_Line"));
    painter.fillRect(QRect(kLeftWidth, 0, 1, height()), stockPickerColor("kTheme_l_main"));
}
