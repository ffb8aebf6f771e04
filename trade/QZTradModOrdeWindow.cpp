/*
 * Makes fixed-size windows with a title bar of their own, for four kinds of caller whose frames,
 * bar heights and titles come from two switches. The controller comes first and the window only
 * with the first window() or setContentView call. Texts set before that are kept as strings and
 * used when the labels are made; later ones go straight to the labels. The bar has no layout
 * object, so its children are placed by hand after each change of text or size.
 */
#include "trade/QZTradModOrdeWindow.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZTitleMeasure.h"
#include "uikit/views/QZWindowDragFilter.h"

#include <QEvent>
#include <QLabel>

namespace {

QColor modOrdeSkinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// A label that shows a text and takes no input: no background, no frame.
QLabel *modOrdeTextField(const QString &text, int fontSize, QWidget *parent)
{
    auto *field = new QLabel(text, parent);
    field->setFont(qz::QZTitleMeasure::systemFont(fontSize));
    field->setTextInteractionFlags(Qt::NoTextInteraction);
    // Presses go through the text to the bar and its event filters, so a drag can also start on
    // the title.
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = field->palette();
    palette.setColor(QPalette::WindowText, modOrdeSkinColor(qz::kTheme_t_main));
    field->setPalette(palette);
    return field;
}

} // namespace

// Each frame starts at (0, 0), so a caller that wants the window elsewhere has to move it. A value
// outside the enum gives an empty frame and a bar height of 0.
QZTradModOrdeWindow::CallerFrame QZTradModOrdeWindow::callerFrame(Caller caller)
{
    switch (caller) {
    case Caller::OrderListModify:
        return {QRect(0, 0, 180, 235), 24};
    case Caller::CondOrderListModify:
        // The pane's 180 beside the condition form's 220.
        return {QRect(0, 0, 400, 235), 24};
    case Caller::DealDetailPage:
        return {QRect(0, 0, 1060, 650), 30};
    case Caller::TradeTabToolBar:
        return {QRect(0, 0, 250, 300), 30};
    }
    return {};
}

QString QZTradModOrdeWindow::callerTitle(Caller caller, qint64 markType)
{
    // Any value but 2 counts as Hong Kong, so the default 0 does too.
    const bool us = markType == 2;
    switch (caller) {
    case Caller::OrderListModify:
        return us ? QStringLiteral("改单(美股)") : QStringLiteral("改单(港股)");
    case Caller::CondOrderListModify:
        return us ? QStringLiteral("条件单改单(美股)") : QStringLiteral("条件单改单(港股)");
    case Caller::DealDetailPage:
        return QStringLiteral("逐笔交易详情页");
    case Caller::TradeTabToolBar:
        return QStringLiteral("工具栏");
    }
    return QString();
}

// When a parent is given, it deletes its children as well: the returned pointer must be destroyed
// or released before the parent goes.
std::unique_ptr<QZTradModOrdeWindow> QZTradModOrdeWindow::forCaller(Caller caller, qint64 markType,
                                                                    QObject *parent)
{
    const CallerFrame place = callerFrame(caller);
    auto controller = std::make_unique<QZTradModOrdeWindow>(place.frame, place.titleBarHeight, parent);
    controller->setTitleName(callerTitle(caller, markType));
    return controller;
}

QZTradModOrdeWindow::QZTradModOrdeWindow(const QRect &frame, int titleBarHeight, QObject *parent)
    : QObject(parent), m_frame(frame), m_titleBarHeight(titleBarHeight)
{
}

QZTradModOrdeWindow::~QZTradModOrdeWindow()
{
    // The window has no parent, so nothing else here would delete it.
    delete m_window.data();
}

qz::FloatingWindow *QZTradModOrdeWindow::window()
{
    if (!m_window)
        windowDidLoad();
    return m_window;
}

QLabel *QZTradModOrdeWindow::label() const
{
    return m_label;
}

QLabel *QZTradModOrdeWindow::rightLabel() const
{
    return m_rightLabel;
}

QZBaseView *QZTradModOrdeWindow::titleBar() const
{
    return m_bar;
}

HoverButton *QZTradModOrdeWindow::closeButton() const
{
    return m_closeButton;
}

// m_window must be set before setUpTitleBar runs, since that method uses it without a check.
void QZTradModOrdeWindow::windowDidLoad()
{
    m_window = new qz::FloatingWindow(m_titleName);
    m_window->setObjectName(QStringLiteral("tradModOrdeWindow"));
    // The bar below is the title bar: no frame of the window manager's, and
    // so no buttons but the bar's close button and no edges to resize by.
    m_window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_window->setGeometry(m_frame);
    m_window->setFixedSize(m_frame.size());
    setUpTitleBar();
}

void QZTradModOrdeWindow::setUpTitleBar()
{
    m_window->setBackgroundColor(modOrdeSkinColor(qz::kTheme_kmain_bg));

    m_bar = new QZBaseView;
    m_bar->setObjectName(QStringLiteral("tradModOrdeTitleBar"));
    m_bar->setFixedHeight(m_titleBarHeight);
    m_bar->setBackgroundColor(modOrdeSkinColor(qz::kTheme_entrust_tit));
    // Resize events of the bar lead to layoutTitleBar, which needs the labels, line and button
    // made below; don't show or resize the bar before they exist.
    m_bar->installEventFilter(this);
    QZWindowDragFilter::install(m_bar);

    m_label = modOrdeTextField(m_titleName, kTitleFontSize, m_bar);
    m_label->setObjectName(QStringLiteral("tradModOrdeTitle"));
    m_rightLabel = modOrdeTextField(m_rightLabelName, kRightLabelFontSize, m_bar);
    m_rightLabel->setObjectName(QStringLiteral("tradModOrdeRightLabel"));

    m_line = new QZBaseView(m_bar);
    m_line->setObjectName(QStringLiteral("tradModOrdeLine"));
    m_line->setBackgroundColor(modOrdeSkinColor(qz::kTheme_f_main));

    m_closeButton = new HoverButton(m_bar);
    m_closeButton->setObjectName(QStringLiteral("tradModOrdeClose"));
    m_closeButton->setImage(
        QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_mini_close")));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setToolTip(QStringLiteral("关闭"));
    connect(m_closeButton, &QAbstractButton::clicked, m_window.data(), &QWidget::close);

    m_window->setTitleStrip(m_bar);
    // A hidden widget gets its resize event only when shown, so the children are placed once here
    // without waiting for it.
    layoutTitleBar();
}

void QZTradModOrdeWindow::layoutTitleBar()
{
    // Only the bar is tested, as setUpTitleBar makes the other children together with it.
    if (!m_bar)
        return;
    // The window's width is used first because the bar may not have been stretched to it yet. For
    // a width of 180 and a bar of 24, a title 40 wide starts at x 70, a right label 20 wide at 180
    // - 8 - 20 = 152, and the close button lies at (8, 4).
    const int width = m_window ? m_window->width() : m_bar->width();
    const int bar = m_titleBarHeight;
    // The label must shrink or grow to its text first, or the centring would use the old width.
    m_label->adjustSize();
    m_label->move((width - m_label->width()) / 2, (bar - m_label->height()) / 2);
    m_rightLabel->adjustSize();
    m_rightLabel->move(width - kRightLabelInset - m_rightLabel->width(),
                       (bar - m_rightLabel->height()) / 2);
    m_line->setGeometry(0, bar - 1, width, 1);
    // Where the window manager's close button would be: the leading corner.
    m_closeButton->setGeometry(kCloseButtonInset, (bar - kCloseButtonSide) / 2, kCloseButtonSide,
                               kCloseButtonSide);
    // Keeps the button on top when a long title reaches into the corner.
    m_closeButton->raise();
}

// The event is not consumed, so the bar still handles its own resize. layoutTitleBar moves only
// the bar's children, so it does not set off another resize of the bar.
bool QZTradModOrdeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Resize, m_bar))
        layoutTitleBar();
    return QObject::eventFilter(watched, event);
}

// The label is made together with the window, so testing the window covers both. A new text has a
// new width and has to be centred again.
void QZTradModOrdeWindow::setTitleName(const QString &title)
{
    m_titleName = title;
    if (m_window) {
        m_window->setWindowTitle(title);
        m_label->setText(title);
        layoutTitleBar();
    }
}

// Without a label yet, the name is just kept and setUpTitleBar puts it in.
void QZTradModOrdeWindow::setRightLabelName(const QString &name)
{
    m_rightLabelName = name;
    if (m_rightLabel) {
        m_rightLabel->setText(name);
        layoutTitleBar();
    }
}

void QZTradModOrdeWindow::setContentView(QWidget *view)
{
    // Goes through window(), so setting the content also builds the window when there is none.
    window()->setContentView(view);
}
