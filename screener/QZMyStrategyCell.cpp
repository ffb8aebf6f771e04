#include "screener/QZMyStrategyCell.h"

#include "common/QZSkinThemeManager.h"
#include "screener/QZMyStrategySummary.h"
#include "screener/QZMyStrategyTableRowView.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"

#include <QLabel>
#include <QResizeEvent>

namespace {

QColor strategyCellColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

void strategyCellTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// One line: what does not fit is cut with an ellipsis; the whole text is
// the tip, and the label is cut from it.
void strategyCellElided(QLabel *label)
{
    label->setText(
        label->fontMetrics().elidedText(label->toolTip(), Qt::ElideRight, label->width()));
}

} // namespace

QZMyStrategyCell::QZMyStrategyCell(QWidget *parent)
    : QWidget(parent), m_contentBgView(new QZBaseView(this)), m_typeBgView(new QZBaseView(this)),
      m_typeNameLabel(new QLabel(m_typeBgView)), m_nameLabel(new QLabel(this)), m_conditionLabel(new QLabel(this)),
      m_editBtn(new QZButton(QString(), QPixmap(), false, this)),
      m_copiedBtn(new QZButton(QString(), QPixmap(), false, this)),
      m_deleteBtn(new QZButton(QString(), QPixmap(), false, this))
{
    setObjectName(QStringLiteral("QZMyStrategyCell"));
    m_contentBgView->setObjectName(QStringLiteral("cellContentBgView"));
    m_typeBgView->setObjectName(QStringLiteral("typeBgView"));
    m_typeNameLabel->setObjectName(QStringLiteral("typeNameLabel"));
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_conditionLabel->setObjectName(QStringLiteral("conditionLabel"));
    m_editBtn->setObjectName(QStringLiteral("editBtn"));
    m_copiedBtn->setObjectName(QStringLiteral("copiedBtn"));
    m_deleteBtn->setObjectName(QStringLiteral("deleteBtn"));
    m_contentBgView->lower();
    m_editBtn->addTarget(this, [this](QZButton *) {
        if (m_editBlock)
            m_editBlock(m_planModel);
    });
    m_copiedBtn->addTarget(this, [this](QZButton *) {
        if (m_copyBlock)
            m_copyBlock(m_planModel);
    });
    m_deleteBtn->addTarget(this, [this](QZButton *) {
        if (m_deleteBlock)
            m_deleteBlock(m_planModel);
    });
    setupUI();
}

void QZMyStrategyCell::setupUI()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_editBtn->setImage(skin->imageForName(QStringLiteral("QZCommon_dtbar_edit")));
    m_editBtn->setHoverImage(skin->imageForName(QStringLiteral("QZCommon_dtbar_edit")));
    m_copiedBtn->setImage(skin->imageForName(QStringLiteral("QZCommon_copy")));
    m_copiedBtn->setHoverImage(skin->imageForName(QStringLiteral("QZCommon_copy")));
    m_deleteBtn->setImage(skin->imageForName(QStringLiteral("QZTrade_DelCondOrder")));
    m_deleteBtn->setHoverImage(skin->imageForName(QStringLiteral("QZTrade_DelCondOrder")));
    setButtonsHidden(true);
    strategyCellTextColor(m_nameLabel, strategyCellColor("kTheme_t_main"));
    strategyCellTextColor(m_conditionLabel, strategyCellColor("kTheme_t_secondary"));
    strategyCellTextColor(m_typeNameLabel, Qt::white);
    QFont nameFont;
    nameFont.setPixelSize(14);
    m_nameLabel->setFont(nameFont);
    QFont smallFont;
    smallFont.setPixelSize(12);
    m_conditionLabel->setFont(smallFont);
    m_typeNameLabel->setFont(smallFont);
    m_typeNameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_conditionLabel->setTextFormat(Qt::PlainText);
    m_typeNameLabel->setTextFormat(Qt::PlainText);
}

void QZMyStrategyCell::setButtonsHidden(bool hidden)
{
    m_editBtn->setVisible(!hidden);
    m_copiedBtn->setVisible(!hidden);
    m_deleteBtn->setVisible(!hidden);
}

void QZMyStrategyCell::setPlanModel(const QZMyStrategyPlanModel &plan)
{
    setButtonsHidden(true);
    m_planModel = plan;
    m_typeNameLabel->setText(qz::QZMyStrategySummary::badgeText(plan.pickType()));
    m_nameLabel->setToolTip(plan.name());
    if (const char *key = qz::QZMyStrategySummary::badgeColorKey(plan.pickType()))
        m_typeBgView->setBackgroundColor(strategyCellColor(key));
    else
        m_typeBgView->setBackgroundColor(QColor());
    m_conditionLabel->setToolTip(
        qz::QZMyStrategySummary::summaryOfPlan(plan.pickType(), plan.pickIndexInfo()));
    layoutUI();
}

void QZMyStrategyCell::setIsSelected(bool selected)
{
    (void)selected;
    m_contentBgView->setBackgroundColor(QColor());
}

void QZMyStrategyCell::mouseEntered()
{
    setButtonsHidden(false);
    m_contentBgView->setBackgroundColor(QColor());
}

void QZMyStrategyCell::mouseExited()
{
    setButtonsHidden(true);
    m_contentBgView->setBackgroundColor(QColor());
}

void QZMyStrategyCell::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void QZMyStrategyCell::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mouseExited();
}

void QZMyStrategyCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

void QZMyStrategyCell::layoutUI()
{
    // The card sits where the row view paints its panel.
    const QRect card = QZMyStrategyTableRowView::panelRectForFrame(QRectF(rect())).toAlignedRect();
    m_contentBgView->setGeometry(card);
    m_typeBgView->setGeometry(card.x(), card.y(), 30, card.height());
    m_typeNameLabel->setGeometry(0, 0, 30, card.height());
    const int textLeft = card.x() + 42;
    const int buttonsWidth = 3 * 24 + 8;
    const int textWidth = qMax(0, card.right() - textLeft - 8);
    m_nameLabel->setGeometry(textLeft, card.y() + 12, qMax(0, textWidth - buttonsWidth), 20);
    m_conditionLabel->setGeometry(textLeft, card.y() + 40, textWidth, 18);
    strategyCellElided(m_nameLabel);
    strategyCellElided(m_conditionLabel);
    int x = card.right() - 8 - 24;
    for (QZButton *button : {m_deleteBtn, m_copiedBtn, m_editBtn}) {
        button->setGeometry(x, card.y() + 10, 24, 24);
        x -= 26;
    }
}
