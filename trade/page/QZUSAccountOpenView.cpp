/*
 * Builds the status picture and, depending on the form, a notice label or an apply button, and
 * paints the background behind them. The constructor creates the parts the form needs; layoutParts
 * then places whichever exist, with frames USAccountOpenLogic computes from the current width. A
 * press on the button runs the stored action, and showAcceptedNotice later swaps the button for a
 * notice. The constructor, that swap and each resize all end with layoutParts.
 */
#include "trade/page/QZUSAccountOpenView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZImageView.h"

#include <QLabel>
#include <QPainter>

namespace qz {

namespace {

QColor usOpenColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QFont usOpenFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

} // namespace

USAccountOpenView::USAccountOpenView(USAccountOpenLogic::Form form, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("USAKHView"));
    m_USAKHImage = new QZImageView(this);
    m_USAKHImage->setObjectName(QStringLiteral("USAKHImage"));
    const QPixmap reviewed = QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_reviewed"));
    switch (form) {
    case USAccountOpenLogic::Form::UnderReview:
        m_USAKHImage->setImage(reviewed);
        m_USAKHTextField = makeNotice(USAccountOpenLogic::kReviewNotice);
        break;
    case USAccountOpenLogic::Form::ApplyButton: {
        m_USAKHImage->setImage(reviewed);
        m_button = new QZButton(QString(), QPixmap(), false, this);
        m_button->setObjectName(QStringLiteral("openUSAButton"));
        m_button->setTitle(USAccountOpenLogic::kApplyTitle);
        m_button->setTitleFont(usOpenFont(14));
        m_button->setTitleColor(usOpenColor(kTheme_t_inverse));
        m_button->setDefaultBgColor(usOpenColor(kTheme_btnc_h));
        m_button->setBackgroundColor(usOpenColor(kTheme_btnc_h));
        m_button->setAlignMent(2);
        m_button->setCursor(Qt::PointingHandCursor);
        // The action is looked up at the press, so setApplyAction may come after construction;
        // while none is set a press does nothing.
        m_button->addTarget(this, [this](QZButton *) {
            if (m_applyAction)
                m_applyAction();
        });
        break;
    }
    // Neither form sets an image or creates a notice or button, so both pointers stay null and
    // layoutParts skips them.
    case USAccountOpenLogic::Form::USCard:
    case USAccountOpenLogic::Form::Blank:
        break;
    }
    layoutParts();
}

QLabel *USAccountOpenView::makeNotice(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("USAKHTextField"));
    label->setFont(usOpenFont(14));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, usOpenColor(kTheme_t_main));
    label->setPalette(palette);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->adjustSize();
    // A child added to a parent that is already on screen stays hidden until it is shown, as
    // happens when showAcceptedNotice calls this.
    label->show();
    return label;
}

void USAccountOpenView::showAcceptedNotice()
{
    // A fresh field, as the answer has it; the one built for "1" (if any) goes.
    delete m_USAKHTextField;
    m_USAKHImage->setImage(
        QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_reviewed")));
    m_USAKHTextField = makeNotice(USAccountOpenLogic::kAcceptedNotice);
    // Has to be set before layoutParts, which passes it to noticeFrame to pick the button's place.
    m_accepted = true;
    if (m_button)
        m_button->hide();
    layoutParts();
}

void USAccountOpenView::layoutParts()
{
    const double w = width();
    m_USAKHImage->setGeometry(USAccountOpenLogic::imageFrame(w).toRect());
    if (m_button)
        m_button->setGeometry(USAccountOpenLogic::buttonFrame(w).toRect());
    // The size hint follows the text and font, whatever geometry an earlier pass gave the label.
    if (m_USAKHTextField)
        m_USAKHTextField->setGeometry(
            USAccountOpenLogic::noticeFrame(w, m_USAKHTextField->sizeHint(), m_accepted).toRect());
}

void USAccountOpenView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void USAccountOpenView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), usOpenColor(kTheme_trade_bg));
}

} // namespace qz
