#include "charts/panel/QZBeforeAfterTimeChartVC.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/panel/PanelSkin.h"
#include "charts/panel/QZBeforeAfterTimeChartVCDelegate.h"
#include "charts/timeshare/QZBeforeAfterTimeChart.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZImageView.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

namespace {

using qz::panelColor;

QString textOf(const std::string &text)
{
    return QString::fromStdString(text);
}

QZLabel *panelLabel(QWidget *parent, const char *name, const QString &text, int pixelSize, bool bold)
{
    auto *label = new QZLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setText(text);
    return label;
}

} // namespace

QZBeforeAfterTimeChartVC *QZBeforeAfterTimeChartVC::beforeAfterTimeChart(QWidget *parent)
{
    return new QZBeforeAfterTimeChartVC(parent);
}

QZBeforeAfterTimeChartVC::QZBeforeAfterTimeChartVC(QWidget *parent)
    : QWidget(parent)
{
    viewDidLoad();
    m_lifetime.setAppearHandler([this] {
        m_beforeAfterTimeChartView->startPulse();
        if (m_stockItem)
            sendRequest();
    });
    m_lifetime.setDisappearHandler([this] { m_beforeAfterTimeChartView->endPulse(); });
}

QZBeforeAfterTimeChartVC::~QZBeforeAfterTimeChartVC() = default;

void QZBeforeAfterTimeChartVC::viewDidLoad()
{
    setObjectName(QStringLiteral("QZBeforeAfterTimeChartVC"));
    setAutoFillBackground(true);
    const QString none = QStringLiteral("--");
    m_pTypeLabel = panelLabel(this, "pTypeLabel", QString(), 13, true);
    m_latestPriceLabel = panelLabel(this, "latestPriceLabel", none, 16, true);
    m_highAndLowLabel = panelLabel(this, "highAndLowLabel", none, 13, false);
    m_arrowImgView = new qz::QZImageView(this);
    m_arrowImgView->setObjectName(QStringLiteral("arrowImgView"));
    // The arrow stands in the price text; the image view stays empty.
    m_arrowImgView->hide();
    m_maxLabel = panelLabel(this, "maxLabel", QStringLiteral("最高"), 12, false);
    m_maxValueLabel = panelLabel(this, "maxValueLabel", none, 12, false);
    m_minLabel = panelLabel(this, "minLabel", QStringLiteral("最低"), 12, false);
    m_minValueLabel = panelLabel(this, "minValueLabel", none, 12, false);
    m_volLabel = panelLabel(this, "volLabel", QStringLiteral("成交量"), 12, false);
    m_volValueLabel = panelLabel(this, "volValueLabel", none, 12, false);
    m_topLineView = new QWidget(this);
    m_topLineView->setObjectName(QStringLiteral("topLineView"));
    m_topLineView->setFixedHeight(1);
    m_topLineView->setAutoFillBackground(true);
    m_timeChartView = new QWidget(this);
    m_timeChartView->setObjectName(QStringLiteral("timeChartView"));

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(m_pTypeLabel);
    head->addWidget(m_latestPriceLabel);
    head->addWidget(m_highAndLowLabel);
    head->addStretch(1);
    auto *values = new QHBoxLayout;
    values->setSpacing(4);
    for (auto [caption, value] : {std::pair{m_maxLabel, m_maxValueLabel}, std::pair{m_minLabel, m_minValueLabel},
                                  std::pair{m_volLabel, m_volValueLabel}}) {
        values->addWidget(caption);
        values->addWidget(value);
        values->addSpacing(10);
    }
    values->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QVBoxLayout;
    header->setContentsMargins(10, 6, 10, 6);
    header->setSpacing(4);
    header->addLayout(head);
    header->addLayout(values);
    column->addLayout(header);
    column->addWidget(m_topLineView);
    column->addWidget(m_timeChartView, 1);

    m_beforeAfterTimeChartView = new QZBeforeAfterTimeChart(m_timeChartView);
    m_beforeAfterTimeChartView->setObjectName(QStringLiteral("beforeAfterTimeChartView"));
    m_beforeAfterTimeChartView->setDelegate(this);
    auto *pin = new QVBoxLayout(m_timeChartView);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_beforeAfterTimeChartView);
    // The dot pulses only while the screen is shown.
    m_beforeAfterTimeChartView->endPulse();
    applyColors();
}

void QZBeforeAfterTimeChartVC::applyColors()
{
    const QColor txtColor = panelColor(qz::kTheme_t_main);
    const QColor asColor = panelColor(qz::kTheme_main_rise);
    const QColor dsColor = panelColor(qz::kTheme_main_fall);
    const QColor descColor = panelColor(qz::kTheme_t_kmaxmin_price);
    QPalette background = palette();
    background.setColor(QPalette::Window, panelColor(qz::kTheme_kmain_bg));
    setPalette(background);
    QPalette line = m_topLineView->palette();
    line.setColor(QPalette::Window, panelColor(qz::kTheme_f_main));
    m_topLineView->setPalette(line);
    for (QZLabel *label : {m_pTypeLabel, m_volValueLabel})
        label->setTextColor(txtColor);
    for (QZLabel *label : {m_maxLabel, m_minLabel, m_volLabel})
        label->setTextColor(descColor);
    m_maxValueLabel->setTextColor(asColor);
    m_minValueLabel->setTextColor(dsColor);
    m_latestPriceLabel->setTextColor(m_priceFalls ? dsColor : asColor);
    m_highAndLowLabel->setTextColor(m_changeFalls ? dsColor : asColor);
}

ChartVIewDataRequestHandel *QZBeforeAfterTimeChartVC::reqHandle()
{
    if (!m_reqHandle)
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>(this, [this] { return m_lifetime.owner(); });
    return m_reqHandle.get();
}

void QZBeforeAfterTimeChartVC::reqBeforeAfterTimeChartData(const QZStockItem &stockItem)
{
    const bool changed = m_stockItem && m_stockItem->securityCode() != stockItem.securityCode();
    m_stockItem = stockItem;
    if (changed)
        forgetStock();
    if (m_lifetime.isShown())
        sendRequest();
}

void QZBeforeAfterTimeChartVC::forgetStock()
{
    // Not the prices and minutes of the security before under the new one's
    // name, while its answer is on the way, if none comes, or for the fields
    // its answer lacks.
    const QString none = QStringLiteral("--");
    m_pTypeLabel->setText(QString());
    for (QZLabel *label :
         {m_latestPriceLabel, m_highAndLowLabel, m_maxValueLabel, m_minValueLabel, m_volValueLabel})
        label->setText(none);
    m_priceFalls = false;
    m_changeFalls = false;
    applyColors();
    if (m_timeChartEntity) {
        m_timeChartEntity = KLineChartEntity::kEntityWithSotck(*m_stockItem);
        _updateTimeChartView();
    }
}

void QZBeforeAfterTimeChartVC::sendRequest()
{
    reqHandle()->reqForBeforeAfterTimeChartData(m_stockItem->securityCode(), m_stockItem->dataType());
}

void QZBeforeAfterTimeChartVC::timeChart(QZBeforeAfterTimeChart *chart, double currentMaxPrice,
                                         double currentMinPrice)
{
    (void)chart;
    (void)currentMaxPrice;
    (void)currentMinPrice;
}

void QZBeforeAfterTimeChartVC::chartDataHandlerDidReceiveBeforeAfterTimeChartData(
    ChartVIewDataRequestHandel *handler, const HqPDataResponse *data)
{
    if (handler != m_reqHandle.get() || !m_stockItem)
        return;
    // An answer for a security the panel no longer shows is not its own.
    if (data && data->has_pdate()) {
        const QString code = textOf(data->pdate().securitycode());
        if (!code.isEmpty() && code != m_stockItem->securityCode())
            return;
    }
    const bool hasMinutes = data && data->data_size() > 0;
    if (m_delegate)
        m_delegate->beforeAfterTimeChartVc(this, !hasMinutes);
    if (hasMinutes)
        _refreshBeforeAfterTimeChart(*data);
}

void QZBeforeAfterTimeChartVC::_refreshBeforeAfterTimeChart(const HqPDataResponse &data)
{
    const HqPDataVO &d = data.pdate();
    // A new security gets an entity of its own.
    if (!m_timeChartEntity || m_timeChartEntity->stockcode() != m_stockItem->securityCode())
        m_timeChartEntity = KLineChartEntity::kEntityWithSotck(*m_stockItem);

    const QString volume = textOf(d.volume());
    if (!volume.isEmpty()) {
        const double v = double(float(KLineValueText::floatValue(volume)));
        if (v > 1e8)
            m_volValueLabel->setText(QString::asprintf("%.2f亿", v / 1e8));
        else if (v > 1e4)
            m_volValueLabel->setText(QString::asprintf("%.2f万", v / 1e4));
        else
            m_volValueLabel->setText(QString::asprintf("%.2f", v));
    }
    const QString lastPrice = textOf(d.lastprice());
    if (!lastPrice.isEmpty()) {
        const double last = KLineValueText::floatValue(lastPrice);
        const double preClose = KLineValueText::floatValue(textOf(d.precloseprice()));
        m_priceFalls = last < preClose;
        m_latestPriceLabel->setText(lastPrice + (m_priceFalls ? QStringLiteral("↓") : QStringLiteral("↑")));
    }
    if (!textOf(d.highandlow()).isEmpty()) {
        const double change = KLineValueText::doubleValue(textOf(d.highandlowlimited()));
        m_changeFalls = change < 0;
        m_highAndLowLabel->setText(QString::asprintf("%.2f%%", change));
    }
    applyColors();

    const QString pType = textOf(d.ptype());
    qint64 slots = 0;
    if (pType == QLatin1String("-1")) {
        m_pTypeLabel->setText(QStringLiteral("盘前"));
        slots = 330;
    } else if (pType == QLatin1String("-2")) {
        m_pTypeLabel->setText(QStringLiteral("盘后"));
        slots = 240;
    } else {
        return;
    }
    m_beforeAfterTimeChartView->setPType(pType);
    const QString yClose = textOf(d.precloseprice());
    m_timeChartEntity->count = slots;
    m_timeChartEntity->setYClose(yClose);
    KLineCommon::_parseTimeChartTradeData(data.data(), &*m_timeChartEntity, false, yClose);
    _updateTimeChartView();
    m_maxValueLabel->setText(textOf(d.highprice()));
    m_minValueLabel->setText(textOf(d.lowprice()));
}

void QZBeforeAfterTimeChartVC::_updateTimeChartView()
{
    m_beforeAfterTimeChartView->setVolumeHeight(76.0);
    m_beforeAfterTimeChartView->setUp();
    m_beforeAfterTimeChartView->drawTimeChart(*m_timeChartEntity, true, true);
}
