/*
 * Builds a tool window with a strip of five captioned values over a minute chart, and keeps both
 * in step with m_model. The constructor lays out the widgets and draws the model's first day, but
 * leaves the values at "--" and sends no request. refreshStock does both: it hands the bar to the
 * model, rewrites the values, then asks for that day's minutes. The answer comes back through
 * minutesCallBack into the model, and _updateTimeChartView draws whatever the model then holds.
 */
#include "charts/timeshare/QZHistoryMinutesWC.h"

#include "charts/timeshare/QZTimeChart.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "protocol/Request.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZBaseView.h"

#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Resolved at each call. The background, caption, close and volume colours are fetched once in
// awakeFromNib, while updateData fetches the three tinted ones anew.
QColor historyMinutesColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QZLabel *historyMinutesLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QZLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setText(text);
    return label;
}

} // namespace

QZHistoryMinutesWC::QZHistoryMinutesWC(const QZStockItem &stockItem,
                                       const KLineChartRecordEntity &record, QWidget *parentWindow,
                                       QZSocketManager *sockets,
                                       qz::QZHistoryMinutesModel::Today today)
    : QWidget(parentWindow, Qt::Tool | Qt::WindowDoesNotAcceptFocus),
      m_model(stockItem, record, std::move(today)), m_sockets(sockets)
{
    setObjectName(QStringLiteral("QZHistoryMinutesWC"));
    // Closing only hides the window, so the same object can be opened again with openWindow.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The chart under it keeps the keys, a click here too: Left and Right
    // carry this window along with the cross-hair.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // This creates m_timeChart, so it must run before _updateTimeChartView, which returns without
    // drawing while the chart is null.
    awakeFromNib();
    resize(560, 340);
    _updateTimeChartView();
}

QZHistoryMinutesWC::~QZHistoryMinutesWC()
{
    // Repeats the call in closeEvent for a window deleted while still open: the base destructor
    // can no longer reach this class's closeEvent.
    QZStackArea::shareStackManager()->popWindow(this);
}

void QZHistoryMinutesWC::awakeFromNib()
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, historyMinutesColor(qz::kTheme_kmain_bg));
    setPalette(background);

    m_tipsBgView = new QZBaseView(this);
    m_tipsBgView->setObjectName(QStringLiteral("tipsBgView"));
    m_tipsBgView->setFixedHeight(30);
    m_tipsBgView->setBackgroundColor(historyMinutesColor(qz::kTheme_tit));
    auto *strip = new QHBoxLayout(m_tipsBgView);
    strip->setContentsMargins(10, 0, 10, 0);
    strip->setSpacing(4);
    const QString none = QStringLiteral("--");
    // Adds one caption and value pair to the strip and returns only the value label; the caption
    // goes into m_captions, which is needed just for the colouring below.
    auto field = [&](const char *captionName, const QString &caption, const char *valueName) {
        QZLabel *captionLabel = historyMinutesLabel(m_tipsBgView, QLatin1String(captionName), caption);
        QZLabel *value = historyMinutesLabel(m_tipsBgView, QLatin1String(valueName), none);
        m_captions.append(captionLabel);
        strip->addWidget(captionLabel);
        strip->addWidget(value);
        strip->addSpacing(10);
        return value;
    };
    m_lblClose = field("closeTextField", QStringLiteral("收盘"), "lblClose");
    m_lblUpPercent = field("zdfTextField", QStringLiteral("涨跌幅"), "lblUpPercent");
    m_lblHighest = field("highTextField", QStringLiteral("最高"), "lblHighest");
    m_lblLowest = field("lowTextField", QStringLiteral("最低"), "lblLowest");
    m_lblVolume = field("volumeTextField", QStringLiteral("成交量"), "lblVolume");
    // Takes the spare width, so the pairs stay packed to the left.
    strip->addStretch(1);

    m_chartBgView = new QWidget(this);
    m_chartBgView->setObjectName(QStringLiteral("chartBgView"));
    auto *column = new QVBoxLayout(this);
    // The window keeps the size it was given: longer values do not push its
    // edges away from where it was placed.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tipsBgView);
    // The only stretch in the column: the chart gets all the height the fixed strip leaves, 310 of
    // the first 340 pixels.
    column->addWidget(m_chartBgView, 1);

    m_timeChart = new QZTimeChart(m_chartBgView);
    m_timeChart->setObjectName(QStringLiteral("timeChart"));
    m_timeChart->setDelegate(this);
    // Double-clicks on the chart go to the child widget first; the filter lets the window toggle
    // the lines there too.
    m_timeChart->installEventFilter(this);
    auto *pin = new QVBoxLayout(m_chartBgView);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_timeChart);

    // Starting colours. updateData later recolours change, high and low; close and volume keep
    // this one.
    const QColor main = historyMinutesColor(qz::kTheme_t_main);
    for (QZLabel *label : std::as_const(m_captions))
        label->setTextColor(main);
    m_lblVolume->setTextColor(main);
    m_lblClose->setTextColor(main);
    for (QZLabel *label : {m_lblUpPercent, m_lblHighest, m_lblLowest})
        label->setTextColor(main);
}

void QZHistoryMinutesWC::openWindow()
{
    show();
    raise();
    m_lifetime.appear();
}

void QZHistoryMinutesWC::refreshStock(const QZStockItem &stockItem, const KLineChartRecordEntity &record)
{
    // The model goes first, because the title, the values and the request are all read from it.
    // The request is sent even when the bar is the same, but the chart is redrawn here only for a
    // new bar; otherwise it keeps what it shows until the answer comes.
    const bool newBar = m_model.refreshStock(stockItem, record);
    updateData();
    reqMinutesData();
    if (m_timeChart)
        m_timeChart->setAllowPushLogic(m_model.allowPushLogic());
    if (newBar)
        _updateTimeChartView();
}

void QZHistoryMinutesWC::updateData()
{
    setWindowTitle(m_model.title());
    const qz::QZHistoryMinutesModel::Fields f = m_model.fields();
    m_lblClose->setText(f.close);
    m_lblHighest->setText(f.highest);
    m_lblLowest->setText(f.lowest);
    m_lblUpPercent->setText(f.upPercent);
    m_lblVolume->setText(f.volume);
    auto tint = [](qz::QZHistoryMinutesModel::Tint t) {
        switch (t) {
        case qz::QZHistoryMinutesModel::Tint::Ascend:
            return historyMinutesColor(qz::kTheme_main_rise);
        case qz::QZHistoryMinutesModel::Tint::Descend:
            return historyMinutesColor(qz::kTheme_main_fall);
        default:
            // Tint::Same lands here, so an unchanged value leaves the starting text colour at the
            // first update.
            return historyMinutesColor(qz::kTheme_main_stop);
        }
    };
    m_lblUpPercent->setTextColor(tint(f.upPercentTint));
    m_lblHighest->setTextColor(tint(f.highestTint));
    m_lblLowest->setTextColor(tint(f.lowestTint));
}

void QZHistoryMinutesWC::reqMinutesData()
{
    const QZStockItem &stock = m_model.stockItem();
    const QString date = m_model.record().date;
    HqHistoryQueryMinuteHistoryRequest message;
    message.set_securitycode(stock.securityCode().toStdString());
    message.set_datatype(stock.dataType().toStdString());
    message.set_klinedate(date.toStdString());
    message.set_isneedscale("1");
    qz::Request::Options options;
    options.channel = QLatin1String(kMinutesChannel);
    // Handed back with the answer as asked: code at index 0, date at index 1. The callback reads
    // them in this order.
    options.context = QStringList{stock.securityCode(), date};
    options.sockets = m_sockets;
    qz::Request::send<HqMinuteLineDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqHistoryHistoryMinuteRequestMsgType, &message,
        [this](const HqMinuteLineDataResponse &answer, const QVariant &asked) {
            const QStringList what = asked.toStringList();
            minutesCallBack(answer, what.value(0), what.value(1));
        },
        std::move(options));
}

void QZHistoryMinutesWC::minutesCallBack(const HqMinuteLineDataResponse &answer, const QString &askedCode,
                                         const QString &askedDate)
{
    // The channel brings only the latest answer; it must still be for the
    // security and day shown.
    if (askedCode != m_model.stockItem().securityCode() || askedDate != m_model.record().date)
        return;
    m_model.applyAnswer(answer);
    _updateTimeChartView();
}

void QZHistoryMinutesWC::_updateTimeChartView()
{
    if (!m_timeChart)
        return;
    // The types are set before setUp and drawTimeChart, so both work with the security now in the
    // model. Stock type 1 is shown as an index.
    m_timeChart->setMarketType(m_model.marketType());
    m_timeChart->setStockType(m_model.stockType());
    m_timeChart->setIsIndexPage(m_model.stockType() == 1);
    m_timeChart->setUp();
    m_timeChart->drawTimeChart(m_model.chartEntity(), true, true);
}

void QZHistoryMinutesWC::toggleLines()
{
    // Flips even without a chart, so showLines() reports the state last asked for.
    m_showLines = !m_showLines;
    if (m_timeChart)
        m_timeChart->updateTipsLine(m_showLines);
}

void QZHistoryMinutesWC::keyPressEvent(QKeyEvent *event)
{
    // Left and Right are passed to the chart and count as handled; keys other than these and
    // Escape are marked ignored.
    switch (event->key()) {
    case Qt::Key_Right:
        if (m_timeChart)
            m_timeChart->rightKeyDown();
        return;
    case Qt::Key_Left:
        if (m_timeChart)
            m_timeChart->leftKeyDown();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        event->ignore();
    }
}

void QZHistoryMinutesWC::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Reached by double-clicks the chart's filter has not consumed, such as one on the window's
    // own surface.
    toggleLines();
    event->accept();
}

bool QZHistoryMinutesWC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::MouseButtonDblClick, m_timeChart)) {
        toggleLines();
        // Consumed here, so one double-click cannot also reach mouseDoubleClickEvent and flip the
        // lines straight back.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QZHistoryMinutesWC::closeEvent(QCloseEvent *event)
{
    // Ends the lifetime that openWindow began. The object itself survives the close, and the next
    // openWindow begins another.
    m_lifetime.disappear();
    QZStackArea::shareStackManager()->popWindow(this);
    QWidget::closeEvent(event);
}
