/*
 * Builds and lays out a small form for a price- or time-triggered order and keeps it in step with
 * a logic object that holds the form's state. Input goes from the controls into m_logic, and its
 * changed signal comes back to reloadView, which rewrites the controls from the logic. The logic
 * asks for alerts and the confirmation through service callbacks and gets the outcome through the
 * function passed along with each. The date picker holds its own time, which is copied into the
 * logic before an order is read or sent. The view is made on first request; until then reloadView
 * and layoutView do nothing.
 */
#include "trade/condorders/QZConditionOrderVC.h"

#include "common/QZSkinThemeManager.h"
#include "trade/condorders/CondOrderDelegate.h"
#include "trade/condorders/QZCondOrderCodes.h"
#include "trade/condorders/QZDatePicker.h"
#include "trade/ticket/QZTradeAlert.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/views/QZTipsButton.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace {

QColor condFormColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QIcon condFormIcon(const QString &name)
{
    return QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(name));
}

// The form's background with its 1-pt line along the left edge.
class CondFormView : public QWidget
{
public:
    using QWidget::QWidget;
    // Runs after the base class has handled the resize. It must not itself change this widget's
    // size, or it would be called again.
    std::function<void()> onResize;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), condFormColor("kTheme_kmain_bg"));
        painter.fillRect(QRect(0, 0, 1, height()), condFormColor("kTheme_l_main"));
        // Starts at x 1 because column 0 already belongs to the left line. At y 32 it separates
        // the title row, which ends at 26, from the trigger heading at 40.
        painter.fillRect(QRect(1, 32, width() - 1, 1), condFormColor("kTheme_l_main"));
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

// A framed box: the price field between its step buttons.
class CondFormFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), condFormColor("kTheme_trade_txt_bg"));
        painter.setPen(condFormColor("kTheme_trade_borderColor"));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle given.
        // For the 118 by 24 price box the adjusted 117 by 23 puts the outline on columns 0 to 117
        // and rows 0 to 23, just inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Swallows the clicks on what it covers.
class CondFormCover : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor cover = condFormColor("kTheme_bgView");
        // 170 of 255 is about two thirds opaque, so the covered controls look dimmed but can still
        // be made out.
        cover.setAlpha(170);
        painter.fillRect(rect(), cover);
    }
    // The empty bodies matter: QWidget's own handlers ignore the event, which would pass the click
    // on to the parent, while here it stays accepted and ends.
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
};

QLabel *condFormLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    return label;
}

QPushButton *condFormButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Without this a click on a step or drop-down button could pull the keyboard focus out of the
    // price field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    return button;
}

} // namespace

QZConditionOrderVC::QZConditionOrderVC(QObject *parent)
    : QZConditionOrderVC(QZCondOrderCodes::kMarketHK, QZCondOrderFormLogic::Services(), parent)
{
}

QZConditionOrderVC::QZConditionOrderVC(qint64 markType, QZCondOrderFormLogic::Services services,
                                       QObject *parent)
    : QObject(parent)
{
    // The presenters are made while m_logic is still null, which works because they are only
    // stored here and look up the form's members when called. The logic is a child of this object,
    // so it is destroyed after the destructor body below has run.
    m_logic = new QZCondOrderFormLogic(markType, withOwnPresenters(std::move(services)), this);
    connect(m_logic, &QZCondOrderFormLogic::changed, this, &QZConditionOrderVC::reloadView);
    connect(m_logic, &QZCondOrderFormLogic::pickerTimeWanted, this, [this](const QString &time) {
        if (m_datePicker)
            m_datePicker->setTimeStr(time);
    });
    connect(m_logic, &QZCondOrderFormLogic::handleCallBack, this, [this] {
        if (m_delegate)
            m_delegate->condOrderHandleCallBack();
    });
    connect(m_logic, &QZCondOrderFormLogic::resultCallBack, this, [this] {
        if (m_delegate)
            m_delegate->condOrderResultCallBack();
    });
}

QZConditionOrderVC::~QZConditionOrderVC()
{
    // The list is moved out before the walk, so a callback that runs while an alert closes cannot
    // change the list being iterated. Alerts already destroyed have left null pointers, which are
    // skipped.
    for (const QPointer<QWidget> &alert : std::exchange(m_alerts, {}))
        if (alert)
            alert->close();
    // The window is taken off the shared stack before it is deleted, so the stack is told while
    // the pointer is still valid. The QPointer is null if the window was never made or its parent
    // has already deleted it.
    if (m_delDeteWindow) {
        m_delDeteWindow->setDelegate(nullptr);
        QZStackArea::shareStackManager()->popWindow(m_delDeteWindow.data());
        delete m_delDeteWindow.data();
    }
    // A host's layout may hold the view; it goes with the form.
    delete m_view.data();
}

QZConditionOrderVC *QZConditionOrderVC::initWithMarketType(qint64 markType, QObject *parent,
                                                           QZSocketManager *sockets)
{
    // Only the socket manager is filled in, so a form made this way uses its own alerts and
    // confirmation window.
    QZCondOrderFormLogic::Services services;
    services.sockets = sockets;
    return new QZConditionOrderVC(markType, std::move(services), parent);
}

// Fills in just the presenters the caller left empty. The lambdas go into the logic and into
// alerts, so they hold a QPointer to the form instead of a bare this and find null once the form
// has gone.
QZCondOrderFormLogic::Services QZConditionOrderVC::withOwnPresenters(QZCondOrderFormLogic::Services services)
{
    const QPointer<QZConditionOrderVC> self(this);
    // Evaluated at each use, because the host may put the view into another window between two
    // alerts. With no visible view it gives null, and the alert is made without a host window.
    const auto host = [self]() -> QWidget * {
        return self && self->m_view && self->m_view->isVisible() ? self->m_view->window() : nullptr;
    };
    const auto keep = [self](QWidget *alert) {
        if (self)
            self->m_alerts.append(alert);
    };
    if (!services.showTip)
        services.showTip = [host, keep](const QString &text, std::function<void()> dismissed) {
            QZAlertWindow *alert = QZTradeAlert::make(host(), QStringLiteral("condOrderTipAlert"),
                                                      QStringLiteral("QZTrade_alarm2"),
                                                      QStringLiteral("错误提示"), text, QStringLiteral("错误"));
            // The callback hangs on the alert's destruction and not on a button, so it runs once
            // whichever way the alert was closed. It holds its own copy of the function and needs
            // nothing from the form.
            QObject::connect(alert, &QObject::destroyed, [dismissed] {
                if (dismissed)
                    dismissed();
            });
            keep(alert);
            QZTradeAlert::show(alert, host());
        };
    if (!services.showWarning)
        services.showWarning = [host, keep](const QString &text, std::function<void(bool)> answered) {
            QZAlertWindow *alert = QZTradeAlert::makeChoice(host(), QStringLiteral("condOrderWarning"),
                                                            QStringLiteral("QZTrade_alarm2"), QStringLiteral("提示"),
                                                            text, QStringLiteral("提示"), QString());
            // Shared by the two lambdas below, as the click and the destruction come at different
            // times. Confirm sets it to true and the logic then gets answered(true); closing the
            // alert in another way leaves it false and gives answered(false).
            auto go = std::make_shared<bool>(false);
            if (auto *ok = alert->findChild<QPushButton *>(QStringLiteral("alertConfirm"))) {
                ok->setText(QStringLiteral("确定"));
                QObject::connect(ok, &QPushButton::clicked, [go] { *go = true; });
            }
            QObject::connect(alert, &QObject::destroyed, [go, answered] {
                if (answered)
                    answered(*go);
            });
            keep(alert);
            QZTradeAlert::show(alert, host());
        };
    if (!services.showTradingHoursAlert)
        services.showTradingHoursAlert = [host, keep](std::function<void()> dismissed) {
            QZAlertWindow *alert = QZTradeAlert::make(host(), QStringLiteral("condOrderHoursAlert"),
                                                      QStringLiteral("QZTrade_alarm2"), QStringLiteral("错误提示"),
                                                      QStringLiteral("触发时间需在交易时间段"), QStringLiteral("错误"));
            QObject::connect(alert, &QObject::destroyed, [dismissed] {
                if (dismissed)
                    dismissed();
            });
            keep(alert);
            QZTradeAlert::show(alert, host());
        };
    if (!services.showConfirmation)
        services.showConfirmation = [self](const QZCondOrderFormLogic::Confirmation &c,
                                           std::function<void(bool)> answered) {
            if (self)
                self->showConfirmation(c, std::move(answered));
        };
    return services;
}

// The window is made once and used again, with its signals connected only at creation. What
// belongs to a single opening therefore lives in m_confirmationAnswer and m_confirmed, which are
// set afresh each time.
void QZConditionOrderVC::showConfirmation(const QZCondOrderFormLogic::Confirmation &c,
                                          std::function<void(bool)> answered)
{
    if (!m_delDeteWindow) {
        m_delDeteWindow = new QZDealDeteWindow(m_view ? m_view->window() : nullptr);
        m_delDeteWindow->setObjectName(QStringLiteral("condOrderDeteWindow"));
        // The window's confirm reaches the logic through its answer, once.
        connect(m_delDeteWindow, &QZDealDeteWindow::answered, this, [this](bool isOrder) {
            // This only records the choice; the logic hears of it in windowWillClose. A yes
            // therefore counts only if it arrives before the dialog's finished signal.
            m_confirmed = isOrder;
        });
        connect(m_delDeteWindow, &QDialog::finished, this, &QZConditionOrderVC::windowWillClose);
    }
    QZDealDeteWindow *window = m_delDeteWindow;
    m_confirmationAnswer = std::move(answered);
    // Cleared before the window opens, so that closing it without a choice counts as a no.
    m_confirmed = false;
    QZStackArea::shareStackManager()->pushWindow(window);
    window->resize(300, 240);
    window->setIsPriOrder(c.isPriOrder);
    window->setName(c.name);
    window->setStockItem(c.stockItem);
    window->setMarketType(c.marketType);
    window->setAskPrice(c.askPrice);
    window->setBidPrice(c.bidPrice);
    window->setEnableBalance(c.enableBalance);
    window->setStartPrice(c.startPrice);
    if (c.isPriOrder)
        window->setCondPrice(c.condPrice);
    else
        window->setCondTime(c.condTime);
    window->setTitleName(c.titleName);
    window->setCondOrderModel(c.model);
    if (window->condTxt())
        window->condTxt()->setText(c.condText);
    // open() returns at once and does not wait for the user. The result comes later, through
    // finished and windowWillClose.
    window->open();
}

// Runs on the dialog's finished signal, and the window leaves the stack before the answer is
// given. An answer that opens another confirmation would push the same window again, and popping
// afterwards would remove that new entry.
void QZConditionOrderVC::windowWillClose()
{
    if (m_delDeteWindow)
        QZStackArea::shareStackManager()->popWindow(m_delDeteWindow.data());
    // The stored function is moved out before it is called. A second call then finds nothing to
    // answer, and an answer that opens a new confirmation can store its own function without
    // having it wiped here.
    std::function<void(bool)> answer = std::exchange(m_confirmationAnswer, {});
    if (answer)
        answer(std::exchange(m_confirmed, false));
}

bool QZConditionOrderVC::conditionalOrderStockItem(const QZStockItem &stockItem, qint64 direc,
                                                   const QString &exchangeType, const QString &entrustPri,
                                                   const QString &entrustNum)
{
    // The logic works from its own copy of the time, so the picker's current value must go in
    // before the checks run. Without a view there is no picker, and the time the logic already
    // holds stands.
    if (m_datePicker)
        m_logic->setPickerTime(m_datePicker->timeStr());
    return m_logic->conditionalOrderStockItem(stockItem, direc, exchangeType, entrustPri, entrustNum);
}

CondOrder QZConditionOrderVC::condOrder()
{
    // Reading the order back first updates the logic from the picker, which is why this getter is
    // not const.
    if (m_datePicker)
        m_logic->setPickerTime(m_datePicker->timeStr());
    return m_logic->condOrder();
}

void QZConditionOrderVC::datePickerTimeStr(const QString &text)
{
    // The logic gets the picker's full time first, so it is already current when the notification
    // with the text is handled.
    if (m_datePicker)
        m_logic->setPickerTime(m_datePicker->timeStr());
    m_logic->datePickerTimeStr(text);
}

// ---- The view --------------------------------------------------------------------------------

QWidget *QZConditionOrderVC::view()
{
    // The controls must exist before load(), because a changed signal raised during it goes
    // straight to reloadView. The last call fills the controls even if load() signals nothing.
    if (!m_view) {
        buildView();
        m_logic->load();
        reloadView();
    }
    return m_view;
}

void QZConditionOrderVC::buildView()
{
    auto *view = new CondFormView;
    m_view = view;
    view->setObjectName(QStringLiteral("conditionOrderView"));
    view->setFixedWidth(kViewWidth);
    view->resize(kViewWidth, 275);
    // layoutView uses the controls without null checks, so no resize event may reach the view
    // before they are all made. The resize above is harmless because Qt holds back the event of a
    // hidden widget until it is shown.
    view->onResize = [this] { layoutView(); };

    m_tipTit = condFormLabel(QStringLiteral("条件单"), "tipTit", view);
    m_condTipsBtn = new QZTipsButton(QRect(0, 0, 18, 12),
                                     QZSkinThemeManager::shareSkinManager()->imageStringForName(
                                         QStringLiteral("QZTrade_alarm")),
                                     QZCondOrderFormLogic::kNoticeText, QSizeF(270, 60), view);
    m_condTipsBtn->setObjectName(QStringLiteral("condTipsBtn"));
    m_condiTit = condFormLabel(QStringLiteral("触发条件"), "condiTit", view);
    m_priceBtn = condFormButton(QStringLiteral("价格条件"), "priceBtn", view);
    m_timeBtn = condFormButton(QStringLiteral("时间条件"), "timeBtn", view);
    // The argument is true for the time trigger and false for the price trigger. The buttons hold
    // no checked state; reloadView shows the choice through their icons.
    connect(m_priceBtn, &QPushButton::clicked, this, [this] { m_logic->orderTypeSwitch(false); });
    connect(m_timeBtn, &QPushButton::clicked, this, [this] { m_logic->orderTypeSwitch(true); });

    m_priceSelBtn = condFormButton(QStringLiteral("价格≥"), "priceSelBtn", view);
    connect(m_priceSelBtn, &QPushButton::clicked, this, [this] { popMenuFor(m_priceSelBtn); });
    m_priceBgView = new CondFormFrame(view);
    m_priceBgView->setObjectName(QStringLiteral("priceBgView"));
    m_priceMinBtn = condFormButton(QString(), "priceMinBtn", m_priceBgView);
    m_priceAddBtn = condFormButton(QString(), "priceAddBtn", m_priceBgView);
    m_priceTxt = new QLineEdit(m_priceBgView);
    m_priceTxt->setObjectName(QStringLiteral("priceTxt"));
    connect(m_priceMinBtn, &QPushButton::clicked, this, [this] { m_logic->setStepAtion(false); });
    connect(m_priceAddBtn, &QPushButton::clicked, this, [this] { m_logic->setStepAtion(true); });
    // textEdited fires for typing but not for setText, so writing the kept text back does not call
    // this again. It is written only when the logic changed it, because setText moves the cursor
    // to the end.
    connect(m_priceTxt, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString kept = m_logic->priceTextDidChange(text);
        if (kept != text)
            m_priceTxt->setText(kept);
    });

    m_timeCondiView = new QWidget(view);
    m_timeCondiView->setObjectName(QStringLiteral("timeCondiView"));
    m_timeSelTit = condFormLabel(QZCondOrderFormLogic::kTimeBlockTitle, "timeSelTit", m_timeCondiView);
    m_timeYearBtn =
        condFormButton(QZCondOrderCalendar::placeholderLabel(), "timeYearBtn", m_timeCondiView);
    connect(m_timeYearBtn, &QPushButton::clicked, this, [this] { popMenuFor(m_timeYearBtn); });
    m_datePicker = QZDatePicker::initDatePickerWithMarketType(m_logic->markType(), m_timeCondiView);
    m_datePicker->setDelegate(this);
    // Filled from an order before the view was made: the order's time.
    if (m_logic->pickerTime() != QLatin1String(QZDatePicker::kDefaultTime))
        m_datePicker->setTimeStr(m_logic->pickerTime());
    m_appendBtn = condFormButton(QString(), "appendBtn", m_timeCondiView);
    connect(m_appendBtn, &QPushButton::clicked, this, [this] {
        // The new state is read back from the logic after the call. A disabled field cannot take
        // the focus, so setFocus relies on reloadView having enabled it through the changed signal
        // by then.
        m_logic->appendConditiond();
        if (m_logic->isAppendOn())
            m_timePriTxt->setFocus();
        else
            m_timePriTxt->clearFocus();
    });
    m_timePriSelBtn = condFormButton(QStringLiteral("价格≥"), "timePriSelBtn", m_timeCondiView);
    connect(m_timePriSelBtn, &QPushButton::clicked, this, [this] { popMenuFor(m_timePriSelBtn); });
    m_timePriBgView = new CondFormFrame(m_timeCondiView);
    m_timePriBgView->setObjectName(QStringLiteral("timePriBgView"));
    m_timePriMinBtn = condFormButton(QString(), "timePriMinBtn", m_timePriBgView);
    m_timepriAddBtn = condFormButton(QString(), "timepriAddBtn", m_timePriBgView);
    m_timePriTxt = new QLineEdit(m_timePriBgView);
    m_timePriTxt->setObjectName(QStringLiteral("timePriTxt"));
    connect(m_timePriMinBtn, &QPushButton::clicked, this, [this] { m_logic->setTimeStepAtion(false); });
    connect(m_timepriAddBtn, &QPushButton::clicked, this, [this] { m_logic->setTimeStepAtion(true); });
    connect(m_timePriTxt, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString kept = m_logic->addPriceTextDidChange(text);
        if (kept != text)
            m_timePriTxt->setText(kept);
    });
    // A sibling made after the drop-down and the price box, so it starts out above both and takes
    // their clicks, including those for the step buttons inside the box.
    m_timePriTopView = new CondFormCover(m_timeCondiView);
    m_timePriTopView->setObjectName(QStringLiteral("timePriTopView"));

    m_dateTit = condFormLabel(QStringLiteral("有效期"), "dateTit", view);
    m_dateBtn = condFormButton(QZCondOrderCalendar::placeholderLabel(), "dateBtn", view);
    connect(m_dateBtn, &QPushButton::clicked, this, [this] { popMenuFor(m_dateBtn); });

    for (QLineEdit *field : {m_priceTxt, m_timePriTxt}) {
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        QFont font = field->font();
        font.setPixelSize(12);
        field->setFont(font);
    }
    // The focus on the trigger price tells the host the member works here.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now == m_priceTxt)
            m_logic->txtFieldDidBecomeFirstResponder();
    });
    applyColours();
    layoutView();
}

// Places everything at fixed coordinates and never resizes the view itself, so the view's resize
// handler can call it without recursion.
void QZConditionOrderVC::layoutView()
{
    if (!m_view)
        return;
    const int left = 12;
    m_tipTit->setGeometry(left, 8, 44, 18);
    // Centres the 15-high button in the 18-high title row: 8 + 3 / 2 is 9 in integer arithmetic.
    // This replaces the rectangle given at construction.
    m_condTipsBtn->setGeometry(left + 44, 8 + (18 - 15) / 2, 15, 15);
    m_condiTit->setGeometry(left, 40, 100, 18);
    m_priceBtn->setGeometry(left, 62, 90, 22);
    m_timeBtn->setGeometry(left + 100, 62, 90, 22);
    const int block = 92;
    m_priceSelBtn->setGeometry(left, block, 72, 24);
    // The box runs from x 90 to 208, leaving the same 12 margin on the right of the 220 width as
    // on the left. Inside, 1 + 22 + 72 + 22 comes to 117, so one pixel stays free on each side for
    // the frame.
    m_priceBgView->setGeometry(left + 78, block, 118, 24);
    m_priceMinBtn->setGeometry(1, 1, 22, 22);
    m_priceTxt->setGeometry(23, 1, 72, 22);
    m_priceAddBtn->setGeometry(95, 1, 22, 22);

    // Sits at the same top as the price row, since reloadView shows just one of the two. Positions
    // of its children count from this block, not from the view.
    m_timeCondiView->setGeometry(0, block, kViewWidth, 65);
    m_timeSelTit->setGeometry(left, 0, 52, 22);
    m_timeYearBtn->setGeometry(left + 52, 0, 76, 22);
    m_datePicker->setGeometry(left + 52 + 76 + 4, 0, QZDatePicker::kWidth, QZDatePicker::kHeight);
    m_appendBtn->setGeometry(left - 2, 33, 22, 22);
    m_timePriSelBtn->setGeometry(left + 24, 32, 64, 24);
    m_timePriBgView->setGeometry(left + 94, 32, 102, 24);
    m_timePriMinBtn->setGeometry(1, 1, 22, 22);
    m_timePriTxt->setGeometry(23, 1, 56, 22);
    m_timepriAddBtn->setGeometry(79, 1, 22, 22);
    // The two rectangles join to x 36 to 208, y 32 to 56, which also covers the gap between them.
    // The check box ends at x 32 and stays clickable, so the condition can be switched on again.
    m_timePriTopView->setGeometry(m_timePriSelBtn->geometry().united(m_timePriBgView->geometry()));

    // The validity row follows the visible trigger: 92 + 38 = 130 under the price row, which ends
    // at 116, and 92 + 70 = 162 under the time block, which ends at 157.
    const int dateTop = block + (m_logic->isPriOrder() ? 38 : 70);
    m_dateTit->setGeometry(left, dateTop, 52, 22);
    m_dateBtn->setGeometry(left + 52, dateTop, 96, 22);
}

void QZConditionOrderVC::applyColours()
{
    // name() gives the colour as #RRGGBB, so any transparency in a theme colour is lost in these
    // style sheets. They also keep the colours found now, whereas the painted widgets look theirs
    // up at each paint.
    const QString main = condFormColor("kTheme_t_main").name();
    for (QLabel *label : {m_tipTit, m_condiTit, m_timeSelTit, m_dateTit})
        label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(main));
    const QString dropDown = QStringLiteral(
        "QPushButton{color:%1;background:%2;border:1px solid %3;text-align:left;padding-left:4px;}"
        "QPushButton:disabled{color:%4;}")
                                 .arg(main, condFormColor("kTheme_trade_txt_bg").name(),
                                      condFormColor("kTheme_trade_borderColor").name(),
                                      condFormColor("kTheme_t_explain").name());
    for (QPushButton *button : {m_priceSelBtn, m_dateBtn, m_timeYearBtn, m_timePriSelBtn}) {
        button->setStyleSheet(dropDown);
        button->setIcon(condFormIcon(QStringLiteral("QZStock_fold_down")));
        button->setIconSize(QSize(8, 5));
        // A button puts its icon before the text; reversing the direction moves the arrow to the
        // right-hand side.
        button->setLayoutDirection(Qt::RightToLeft);
    }
    const QString plain =
        QStringLiteral("QPushButton{color:%1;background:transparent;border:none;text-align:left;}").arg(main);
    for (QPushButton *button : {m_priceBtn, m_timeBtn, m_appendBtn})
        button->setStyleSheet(plain);
    const QString step = QStringLiteral("QPushButton{background:transparent;border:none;}");
    for (QPushButton *button : {m_priceMinBtn, m_timePriMinBtn}) {
        button->setStyleSheet(step);
        button->setIcon(condFormIcon(QStringLiteral("QZTrade_min")));
    }
    for (QPushButton *button : {m_priceAddBtn, m_timepriAddBtn}) {
        button->setStyleSheet(step);
        button->setIcon(condFormIcon(QStringLiteral("QZTrade_add")));
    }
    for (QLineEdit *field : {m_priceTxt, m_timePriTxt})
        field->setStyleSheet(QStringLiteral("QLineEdit{color:%1;background:transparent;border:none;}").arg(main));
}

// Rewrites the controls from the logic and can be run at any time. Changes that arrive before the
// view exists are skipped here, as view() calls this once the controls are built.
void QZConditionOrderVC::reloadView()
{
    if (!m_view)
        return;
    const QZCondOrderFormLogic &logic = *m_logic;
    const bool price = logic.isPriOrder();
    m_priceBtn->setIcon(condFormIcon(price ? QStringLiteral("QZCommon_radiobuttonSelected")
                                           : QStringLiteral("QZCommon_radiobutton")));
    m_timeBtn->setIcon(condFormIcon(price ? QStringLiteral("QZCommon_radiobutton")
                                          : QStringLiteral("QZCommon_radiobuttonSelected")));
    m_priceSelBtn->setVisible(price);
    m_priceBgView->setVisible(price);
    m_timeCondiView->setVisible(!price);
    m_priceSelBtn->setText(QZCondOrderCodes::comparisonTitle(logic.condPriType()));
    m_timePriSelBtn->setText(QZCondOrderCodes::comparisonTitle(logic.condAddPriType()));
    // While the user types, the logic's changed signal can lead back here. Setting the same text
    // again would throw the cursor to the end, for instance when a digit is inserted in the middle
    // of 12.50, so equal text is left alone.
    if (m_priceTxt->text() != logic.priceText())
        m_priceTxt->setText(logic.priceText());
    if (m_timePriTxt->text() != logic.addPriceText())
        m_timePriTxt->setText(logic.addPriceText());
    m_timeYearBtn->setText(logic.triggerLabel());
    m_dateBtn->setText(logic.validityLabel());
    const bool append = logic.isAppendOn();
    m_appendBtn->setIcon(condFormIcon(append ? QStringLiteral("QZMarket_checkbox2_selected")
                                             : QStringLiteral("QZMarket_checkbox2")));
    m_timePriTopView->setVisible(!append);
    m_timePriTopView->raise();
    // The cover stops only the mouse. Disabling the field also keeps out the Tab key and typing
    // while the extra condition is off.
    m_timePriTxt->setEnabled(append);
    // Needed after each change because the validity row's position depends on the trigger type.
    layoutView();
}

void QZConditionOrderVC::popMenuFor(QPushButton *button)
{
    if (!button || !m_view)
        return;
    if (!m_menu) {
        m_menu = new QMenu(m_view);
        m_menu->setObjectName(QStringLiteral("condOrderMenu"));
    }
    // One menu serves all four drop-downs, so the entries of the previous opening, which the menu
    // owns, are removed first.
    m_menu->clear();
    QZCondOrderFormLogic *logic = m_logic;
    const QStringList labels = logic->dateMenuLabels();
    if (button == m_priceSelBtn || button == m_timePriSelBtn) {
        const bool additional = button == m_timePriSelBtn;
        // The host is told before the menu opens, for the main price comparison and the validity
        // date. The extra price comparison and the trigger date do not signal it.
        if (!additional)
            Q_EMIT logic->handleCallBack();
        for (const char *code : {"1", "2"}) {
            const QString c = QLatin1String(code);
            // The action passes the code to the logic, not the title shown. The values are
            // captured by copy because the loop variables are gone by the time the user chooses.
            m_menu->addAction(QZCondOrderCodes::comparisonTitle(c), this, [logic, c, additional] {
                if (additional)
                    logic->setCondAddPriType(c);
                else
                    logic->setCondPriType(c);
            });
        }
    } else if (button == m_dateBtn) {
        Q_EMIT logic->handleCallBack();
        const QList<bool> enabled = logic->validityMenuEnabled();
        for (int k = 0; k < labels.size(); ++k) {
            // The logic receives the position in the list, not the text, so the labels must stay
            // in the order it gave them.
            QAction *action = m_menu->addAction(labels.at(k), this, [logic, k] { logic->chooseValidity(k); });
            // A missing flag counts as enabled: with three labels and two flags, the third entry
            // can be chosen.
            action->setEnabled(enabled.value(k, true));
        }
    } else if (button == m_timeYearBtn) {
        for (int k = 0; k < labels.size(); ++k)
            m_menu->addAction(labels.at(k), this, [logic, k] { logic->chooseTriggerDate(k); });
    }
    // With no dates to offer, or a button that has no drop-down, nothing is shown instead of an
    // empty menu.
    if (m_menu->isEmpty())
        return;
    // popup() does not wait; the choice arrives later in the action's lambda. The point is in the
    // button's own coordinates, (0, 24) for a 24-high one, and has to be mapped to the screen.
    m_menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}
