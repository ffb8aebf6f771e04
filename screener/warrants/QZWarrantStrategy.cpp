#include "screener/warrants/QZWarrantStrategy.h"

#include "common/QZSkinThemeManager.h"
#include "screener/warrants/QZWarrantStrategyTableVC.h"
#include "screener/warrants/QZWarrantUpDownView.h"
#include "session/config/QZClientConfig.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QZWarrantStrategy::QZWarrantStrategy(QWidget *parent, Services services)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("warrantStrategyView"));
    setAttribute(Qt::WA_StyledBackground, true);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    setStyleSheet(QStringLiteral("#warrantStrategyView { background: %1; } QLabel { color: %2; }")
                      .arg(skin->colorForName("kTheme_kmain_bg").name(QColor::HexArgb),
                           skin->colorForName("kTheme_t_main").name(QColor::HexArgb)));

    auto *left = new QWidget(this);
    left->setFixedWidth(300);
    auto *column = new QVBoxLayout(left);
    const auto caption = [left](const QString &text) {
        auto *label = new QLabel(text, left);
        return label;
    };
    column->addWidget(caption(QStringLiteral("认购/认沽比")));
    m_gougu = new QZWarrantUpDownView(left);
    m_gougu->setFixedHeight(18);
    column->addWidget(m_gougu);
    column->addWidget(caption(QStringLiteral("牛证/熊证比")));
    m_bullBear = new QZWarrantUpDownView(left);
    m_bullBear->setFixedHeight(18);
    column->addWidget(m_bullBear);
    auto *types = new QHBoxLayout;
    const char *titles[] = {"认购", "认沽", "牛证", "熊证"};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(titles[i]), left);
        button->setCheckable(true);
        button->setChecked(true);
        connect(button, &QPushButton::toggled, this, [this, i](bool on) {
            bool *fields[] = {&m_state.call, &m_state.put, &m_state.bull, &m_state.bear};
            *fields[i] = on;
            requestWarrantData();
        });
        m_toggles[size_t(i)] = button;
        types->addWidget(button);
    }
    column->addLayout(types);
    column->addStretch(1);

    QZWarrantResultServices grid = m_services.grid;
    if (m_services.postFilter)
        grid.postFilter = m_services.postFilter;
    m_table = new QZWarrantStrategyTableVC(true, this, grid);
    QPointer<QZWarrantStrategy> self(this);
    m_table->setRequestDataBlock([self] {
        if (self)
            self->requestWarrantData();
    });
    m_table->setRefreshBmpBlock([self] {
        if (self)
            self->requestWarrantTypeRate();
    });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    layout->addWidget(m_table, 1);
}

void QZWarrantStrategy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first showing starts the screen on its default underlying.
    if (m_started)
        return;
    m_started = true;
    requestWarrantData();
    requestWarrantTypeRate();
}

void QZWarrantStrategy::syncToggles()
{
    const bool on[] = {m_state.call, m_state.put, m_state.bull, m_state.bear};
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(m_toggles[size_t(i)]);
        m_toggles[size_t(i)]->setChecked(on[i]);
    }
}

void QZWarrantStrategy::requestWarrantData()
{
    const QVariantMap parameters =
        qz::QZWarrantFilter::parameters(m_state, QZClientConfig::shareClientConfig()->warrantPublisherArr());
    m_table->logic()->sendFilter(parameters);
}

void QZWarrantStrategy::requestWarrantTypeRate()
{
    const quint64 ticket = m_rateTicket.take();
    QPointer<QZWarrantStrategy> self(this);
    auto answer = [self, ticket](const QVariant &reply) {
        if (self && self->m_rateTicket.isLatest(ticket))
            self->updateUpDownViewFrame(reply);
    };
    if (m_services.getTypeRate) {
        m_services.getTypeRate(m_state.underlying, std::move(answer));
        return;
    }
    QZNetworking::sharedRequest()->reqDataInGet(
        QZRequestManager::quantAPIHost(), QLatin1String(qz::QZWarrantFilter::kTypeRatePath),
        QVariantMap{{QStringLiteral("securityCode"), m_state.underlying}}, false, std::move(answer),
        [](const QZNetworkingError &) {});
}

void QZWarrantStrategy::updateUpDownViewFrame(const QVariant &answer)
{
    qz::QZWarrantFilter::TypeRates rates;
    if (!qz::QZWarrantFilter::typeRates(answer, &rates))
        return;
    m_gougu->setModel(rates.callPut);
    m_bullBear->setModel(rates.bullBear);
}

void QZWarrantStrategy::refreshWarrantStrategy()
{
    m_calls.append(QStringLiteral("refresh"));
    requestWarrantTypeRate();
    m_table->refreshWarrantStrategyTableData();
}

void QZWarrantStrategy::setupWarrantStrategyPlanWithModel(const QZMyStrategyPlanModel &plan)
{
    m_calls.append(QStringLiteral("setup:") + plan.name());
}

void QZWarrantStrategy::reloadDataSortedBy(const QString &sortKey, const QString &dc, const QString &dp,
                                           const QString &bu, const QString &be, qint64 orderDirection)
{
    m_calls.append(QStringLiteral("reload:%1,%2,%3,%4,%5,%6")
                       .arg(sortKey, dc, dp, bu, be, QString::number(orderDirection)));
    m_table->setSortKey(sortKey);
    m_table->setSortAsc(orderDirection == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    m_state.call = dc == QLatin1String("1");
    m_state.put = dp == QLatin1String("1");
    m_state.bull = bu == QLatin1String("1");
    m_state.bear = be == QLatin1String("1");
    syncToggles();
    requestWarrantData();
}
