/*
 * Draws two layout previews side by side on a rounded background and reports the one the member
 * clicks. A click runs SelectChartStyleAction, which moves the frame through setSelectIndex and
 * then tells the delegate; calling setSelectIndex directly moves the frame without telling anyone.
 * Button tags, positions in the button list and the selected index share one numbering from 0.
 */
#include "trade/ticket/QZTradeStylePopVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "trade/ticket/QZTicketLayerView.h"
#include "trade/ticket/QZTradeStyleDelegate.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QColor stylePopColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

QZTradeStylePopVC::QZTradeStylePopVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZTradeStylePopVC"));
    resize(kWidth, kHeight);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_firBtn = new qz::QZTicketButton(QString(), this);
    m_firBtn->setObjectName(QStringLiteral("firBtn"));
    m_firBtn->setTag(0);
    m_firBtn->setImage(skin->imageForName(QStringLiteral("QZPanel_trade1")));
    m_secBtn = new qz::QZTicketButton(QString(), this);
    m_secBtn->setObjectName(QStringLiteral("secBtn"));
    m_secBtn->setTag(1);
    m_secBtn->setImage(skin->imageForName(QStringLiteral("QZPanel_trade2")));
    m_btnArray = {m_firBtn, m_secBtn};
    for (qz::QZTicketButton *button : m_btnArray) {
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { SelectChartStyleAction(button); });
    }
}

void QZTradeStylePopVC::setSelectIndex(qint64 index)
{
    m_selectIndex = index;
    for (qz::QZTicketButton *button : m_btnArray)
        button->setLayer({Qt::transparent, Qt::transparent, 1.0, 2.0});
    if (index >= 0 && index < m_btnArray.size())
        m_btnArray.at(int(index))->setLayer({stylePopColor(qz::kTheme_btnc_switchlv2_over),
                                              stylePopColor(qz::kTheme_f_switchlv2), 1.0, 2.0});
}

void QZTradeStylePopVC::SelectChartStyleAction(qz::QZTicketButton *sender)
{
    if (!sender)
        return;
    // The frame moves first, so a delegate that reads selectIndex sees the new choice. Clicking
    // the preview already framed reports it again.
    setSelectIndex(sender->tag());
    if (m_delegate)
        m_delegate->placeOrderStyleSelectType(sender->tag());
}

void QZTradeStylePopVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Two previews side by side, each a square-ish frame around its picture.
    const int margin = 10;
    const int gap = 10;
    // At the initial 220 by 120 this gives w = (220 - 20 - 10) / 2 = 95 and h = 120 - 20 = 100.
    const int w = (width() - 2 * margin - gap) / 2;
    const int h = height() - 2 * margin;
    m_firBtn->setGeometry(margin, margin, w, h);
    m_secBtn->setGeometry(margin + w + gap, margin, w, h);
}

void QZTradeStylePopVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    // The background colour is looked up at each paint, whereas the pictures and the frame keep
    // what was fetched when they were set.
    painter.fillPath(path, stylePopColor(qz::kTheme_pop_bg));
}
