/*
 * Draws a two-button picker for the chart style and passes the choice to its delegate. A button's
 * position in m_BtnArray is its style number, so the order of that list decides both what a click
 * reports and which button is lit. Clicks go through SelectChartStyleAction, which moves the
 * highlight and then reports; setSelectIndex alone moves the highlight silently.
 */
#include "trade/chartpanel/QZChartsStyleVC.h"

#include "common/QZSkinThemeManager.h"
#include "trade/chartpanel/QZChartStyleDelegate.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// These fill the 220 × 120 picker exactly: 14 + 90 + 12 + 90 + 14 across, and 15 above and below a
// 90 high button.
constexpr int kStyleButtonSide = 90;
constexpr int kStyleButtonTop = 15;
constexpr int kStyleButtonLeft = 14;
constexpr int kStyleButtonGap = 12;

QColor styleColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

namespace qz {

QZChartStyleButton::QZChartStyleButton(const QString &imageName, QWidget *parent)
    : QAbstractButton(parent), m_imageName(imageName)
{
    setCursor(Qt::PointingHandCursor);
}

void QZChartStyleButton::setLit(bool lit)
{
    // An unchanged state asks for no repaint, so setSelectIndex can run over all buttons freely.
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

void QZChartStyleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the 1-pixel frame lies wholly inside the button and is not cut at
    // its edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_lit) {
        painter.fillRect(rect(), styleColor("kTheme_btnc_switchlv2_over"));
        painter.setPen(QPen(styleColor("kTheme_f_switchlv2"), 1.0));
        painter.drawRect(box);
    }
    // Drawn from the skin's file at the button's scale, so vector images stay sharp.
    const QIcon image(QZSkinThemeManager::shareSkinManager()->imageStringForName(m_imageName));
    if (image.isNull())
        return;
    // Leaves 15 around the image: a 90 button gives a side of 60, drawn from (15, 15).
    const int side = std::min(width(), height()) - 30;
    image.paint(&painter, QRect((width() - side) / 2, (height() - side) / 2, side, side));
}

} // namespace qz

QZChartsStyleVC::QZChartsStyleVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZChartsStyleVC"));
    resize(kWidth, kHeight);
    m_fsBtn = new qz::QZChartStyleButton(QStringLiteral("QZTrade_klineType1"), this);
    m_fsBtn->setObjectName(QStringLiteral("fsBtn"));
    m_fsBtn->setToolTip(QStringLiteral("分时"));
    m_dayBtn = new qz::QZChartStyleButton(QStringLiteral("QZTrade_klineType2"), this);
    m_dayBtn->setObjectName(QStringLiteral("dayBtn"));
    m_dayBtn->setToolTip(QStringLiteral("日K"));
    m_BtnArray = {m_fsBtn, m_dayBtn};
    for (int i = 0; i < m_BtnArray.size(); ++i) {
        qz::QZChartStyleButton *button = m_BtnArray.at(i);
        button->setGeometry(kStyleButtonLeft + i * (kStyleButtonSide + kStyleButtonGap), kStyleButtonTop,
                            kStyleButtonSide, kStyleButtonSide);
        connect(button, &QAbstractButton::clicked, this, [this, button] { SelectChartStyleAction(button); });
    }
}

void QZChartsStyleVC::setSelectIndex(qint64 index)
{
    m_selectIndex = index;
    // Unsigned, as a negative style lights nothing.
    for (int i = 0; i < m_BtnArray.size(); ++i)
        m_BtnArray.at(i)->setLit(quint64(index) == quint64(i));
}

void QZChartsStyleVC::SelectChartStyleAction(qz::QZChartStyleButton *button)
{
    const qint64 tag = m_BtnArray.indexOf(button);
    // indexOf gives -1 for a button outside the list, null included; nothing changes or is
    // reported then.
    if (tag < 0)
        return;
    // The highlight moves before the report, so a delegate that reads selectIndex already gets the
    // new style.
    setSelectIndex(tag);
    if (m_delegate)
        m_delegate->ChartStyleSelectType(tag);
}

void QZChartsStyleVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5.0, 5.0);
    painter.fillPath(path, styleColor("kTheme_pop_bg"));
}
