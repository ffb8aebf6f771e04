#include "quote/orderbook/QZStockOneLevVC.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "session/config/QZClientConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void oneLevFill(QWidget *view, const QColor &color)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

void oneLevText(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

QZStockOneLevVC *QZStockOneLevVC::oneLevVC(QWidget *parent)
{
    return new QZStockOneLevVC(parent);
}

QZStockOneLevVC::QZStockOneLevVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZStockOneLevVC"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headerBgView = new QWidget(this);
    m_headerBgView->setFixedHeight(24);
    m_lblTitle = new QLabel(QStringLiteral("买卖盘"), m_headerBgView);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    auto *header = new QHBoxLayout(m_headerBgView);
    header->setContentsMargins(8, 0, 8, 0);
    header->addWidget(m_lblTitle);
    m_contentBgView = new QWidget(this);
    auto *content = new QHBoxLayout(m_contentBgView);
    content->setContentsMargins(4, 4, 4, 4);
    auto block = [this, content](QWidget **view, QLabel **tips, QLabel **value, const QString &caption,
                                 const char *name) {
        *view = new QWidget(m_contentBgView);
        auto *row = new QHBoxLayout(*view);
        row->setContentsMargins(6, 2, 6, 2);
        *tips = new QLabel(caption, *view);
        *value = new QLabel(QStringLiteral("--"), *view);
        (*value)->setObjectName(QLatin1String(name));
        row->addWidget(*tips);
        row->addStretch();
        row->addWidget(*value);
        content->addWidget(*view);
    };
    block(&m_buyView, &m_lblBuyTips, &m_lblBuy, QStringLiteral("买一"), "lblBuy");
    block(&m_sellView, &m_lblSellTips, &m_lblSell, QStringLiteral("卖一"), "lblSell");
    column->addWidget(m_headerBgView);
    column->addWidget(m_contentBgView);
    configUI();
}

void QZStockOneLevVC::configUI()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    oneLevFill(m_headerBgView, skin->colorForName("kTheme_kmain_bg"));
    oneLevFill(m_contentBgView, skin->colorForName("kTheme_kmain_bg"));
    oneLevFill(m_buyView, QZColorHexString::colorWithHexString(QStringLiteral("#ef5350")));
    oneLevFill(m_sellView, QZColorHexString::colorWithHexString(QStringLiteral("#64b5f6")));
    const QZColorConfiger &colors = QZClientConfig::shareClientConfig()->colorConfiger();
    oneLevText(m_lblTitle, QZColorHexString::colorWithHexString(colors.txtMainColor()));
    const QColor highlight = QZColorHexString::colorWithHexString(colors.highlightColor());
    for (QLabel *label : {m_lblBuyTips, m_lblBuy, m_lblSellTips, m_lblSell})
        oneLevText(label, highlight);
}

void QZStockOneLevVC::refreshUsLev1Data(const QVariant &list)
{
    if (list.typeId() != QMetaType::QVariantList && list.typeId() != QMetaType::QStringList)
        return;
    const QVariantList values = list.toList();
    if (values.size() < 4)
        return;
    m_lblBuy->setText(QStringLiteral("%1(%2)").arg(values.at(0).toString(), values.at(1).toString()));
    m_lblSell->setText(QStringLiteral("%1(%2)").arg(values.at(2).toString(), values.at(3).toString()));
}

QString QZStockOneLevVC::buyText() const
{
    return m_lblBuy->text();
}

QString QZStockOneLevVC::sellText() const
{
    return m_lblSell->text();
}
