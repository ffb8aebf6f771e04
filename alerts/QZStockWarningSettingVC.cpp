#include "alerts/QZStockWarningSettingVC.h"

#include "charts/data/KLineCommon.h"
#include "common/QZSkinThemeManager.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Form = qz::StockWarningSettingLogic;

QColor settingThemeColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

const char *const kSettingRowCaptions[Form::kRowCount] = {"股价上涨到", "股价下跌到", "日涨幅超", "日跌幅超",
                                                          "5分钟涨幅超", "5分钟跌幅超", "换手率超"};

} // namespace

QZStockWarningSettingVC::QZStockWarningSettingVC(qz::StockWarningQuoteLogic::Services services, QWidget *parent)
    : QWidget(parent), m_form(this), m_quote(m_lifetime, std::move(services), this)
{
    setObjectName(QStringLiteral("QZStockWarningSettingVC"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 6);
    layout->setSpacing(6);

    auto *header = new QHBoxLayout;
    m_name = new QLabel(QStringLiteral("--"), this);
    m_name->setObjectName(QStringLiteral("stockNameLabel"));
    QFont bold = m_name->font();
    bold.setPointSize(bold.pointSize() + 2);
    bold.setBold(true);
    m_name->setFont(bold);
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("priceLabel"));
    m_price->setFont(bold);
    m_change = new QLabel(this);
    m_change->setObjectName(QStringLiteral("highAndLowLimitedLabel"));
    m_refresh = new QPushButton(QStringLiteral("刷新"), this);
    m_refresh->setObjectName(QStringLiteral("bmpRefreshBtn"));
    m_refresh->setFlat(true);
    header->addWidget(m_name);
    header->addSpacing(12);
    header->addWidget(m_price);
    header->addSpacing(8);
    header->addWidget(m_change);
    header->addStretch(1);
    header->addWidget(m_refresh);
    layout->addLayout(header);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("lineView"));
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    buildRows();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int tag = 0; tag < Form::kRowCount; ++tag) {
        const RowWidgets &r = m_rows[std::size_t(tag)];
        grid->addWidget(r.box, tag, 0);
        grid->addWidget(r.field, tag, 1);
        grid->addWidget(r.unit, tag, 2);
        grid->addWidget(r.description, tag, 3);
    }
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    m_newsBox = new QCheckBox(QStringLiteral("公告提醒"), this);
    m_newsBox->setObjectName(QStringLiteral("newsBtn"));
    layout->addWidget(m_newsBox);
    connect(m_newsBox, &QCheckBox::toggled, this, [this](bool on) { m_form.setNewsChecked(on); });

    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("warningTip"));
    m_tip->setWordWrap(true);
    m_tip->hide();
    layout->addWidget(m_tip);
    layout->addStretch(1);
    auto *typeLink = new QPushButton(QStringLiteral("预警方式设置"), this);
    typeLink->setObjectName(QStringLiteral("warningTypeSettingBtn"));
    typeLink->setFlat(true);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(typeLink);
    layout->addLayout(bottom);
    connect(typeLink, &QPushButton::clicked, this, [this] {
        if (m_typeSetting)
            m_typeSetting();
    });

    connect(m_refresh, &QPushButton::clicked, this, [this] { request(m_quote.stock()); });
    connect(&m_quote, &qz::StockWarningQuoteLogic::headerChanged, this, &QZStockWarningSettingVC::drawHeader);
    connect(&m_form, &Form::saved, this, [this] {
        syncFromForm();
        if (m_close)
            m_close();
    });
    connect(&m_form, &Form::saveFailed, this, &QZStockWarningSettingVC::showTip);
    m_lifetime.setAppearHandler([this] { m_quote.appear(); });
    drawHeader();
}

void QZStockWarningSettingVC::buildRows()
{
    for (int tag = 0; tag < Form::kRowCount; ++tag) {
        RowWidgets &r = m_rows[std::size_t(tag)];
        r.box = new QCheckBox(QString::fromUtf8(kSettingRowCaptions[tag]), this);
        r.field = new QLineEdit(this);
        r.field->setFixedWidth(90);
        r.field->setEnabled(false);
        r.unit = new QLabel(tag < 2 ? QString() : QStringLiteral("%"), this);
        r.unit->setMinimumWidth(30);
        r.description = new QLabel(this);
        connect(r.box, &QCheckBox::toggled, this, [this, tag](bool on) {
            m_form.toggle(tag, on);
            m_tip->hide();
            syncFromForm();
            if (on)
                m_rows[std::size_t(tag)].field->setFocus();
        });
        connect(r.field, &QLineEdit::textEdited, this, [this, tag](const QString &text) {
            m_form.textChanged(tag, text);
            syncFromForm();
        });
        connect(r.field, &QLineEdit::returnPressed, this, &QZStockWarningSettingVC::done);
    }
}

void QZStockWarningSettingVC::request(const QZStockItem &stock)
{
    m_quote.request(stock);
    m_form.selectStock(stock.securityCode(), stock.dataType());
    const QZStockInfoEntity &e = m_quote.snapshot();
    m_form.setQuote(e.price.toDouble(), e.yClose().toDouble());
    m_tip->hide();
    syncFromForm();
}

void QZStockWarningSettingVC::done()
{
    const QZStockInfoEntity &e = m_quote.snapshot();
    m_form.setQuote(e.price.toDouble(), e.yClose().toDouble());
    const Form::SaveOutcome outcome = m_form.save();
    syncFromForm();
    if (outcome == Form::SaveOutcome::InvalidRow)
        showTip(QStringLiteral("请为勾选的预警填写有效的数值"));
    else
        m_tip->hide();
}

void QZStockWarningSettingVC::syncFromForm()
{
    const QColor error = settingThemeColor("kTheme_t_err");
    for (int tag = 0; tag < Form::kRowCount; ++tag) {
        const Form::Row &row = m_form.row(tag);
        RowWidgets &r = m_rows[std::size_t(tag)];
        const QSignalBlocker blockBox(r.box);
        r.box->setChecked(row.checked);
        r.field->setEnabled(row.checked);
        if (r.field->text() != row.text)
            r.field->setText(row.text);
        r.description->setText(row.description);
        r.description->setStyleSheet(row.descriptionIsError ? QStringLiteral("color: %1;").arg(error.name())
                                                            : QString());
        if (tag < 2)
            r.unit->setText(m_form.priceUnit());
    }
    const bool turnOver = m_form.turnOverVisible();
    const RowWidgets &t = m_rows[Form::kTurnOver];
    for (QWidget *w : {static_cast<QWidget *>(t.box), static_cast<QWidget *>(t.field), static_cast<QWidget *>(t.unit),
                       static_cast<QWidget *>(t.description), static_cast<QWidget *>(m_newsBox)})
        w->setVisible(turnOver);
    const QSignalBlocker blockNews(m_newsBox);
    m_newsBox->setChecked(m_form.newsChecked());
}

void QZStockWarningSettingVC::drawHeader()
{
    const qz::StockWarningQuoteLogic::HeaderTexts t = m_quote.header();
    m_name->setText(t.name);
    m_price->setText(t.price);
    m_change->setText(t.change);
    const QZStockInfoEntity &e = m_quote.snapshot();
    const bool live = e.status() == 0 || e.status() == 3;
    const QColor colour = live ? KLineCommon::colorWithPrice(e.price.toDouble(), e.yClose().toDouble())
                               : QColor(Qt::lightGray);
    const QString style = QStringLiteral("color: %1;").arg(colour.name());
    m_price->setStyleSheet(style);
    m_change->setStyleSheet(style);
    m_refresh->setVisible(m_quote.refreshButtonShown());
    m_form.setQuote(e.price.toDouble(), e.yClose().toDouble());
}

void QZStockWarningSettingVC::showTip(const QString &text)
{
    m_tip->setText(text);
    m_tip->setStyleSheet(QStringLiteral("color: %1;").arg(settingThemeColor("kTheme_t_err").name()));
    m_tip->show();
}
