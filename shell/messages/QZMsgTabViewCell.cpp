/*
 * Shows a category as an image, its name and a dot for unread messages, placed by hand. The dot
 * follows the end of the name, so both a new name and a new size lead to layOut.
 */
#include "shell/messages/QZMsgTabViewCell.h"

#include "common/QZColorHexString.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZImageView.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kTabCellImageLeft = 20;
constexpr int kTabCellImageSize = 24;
constexpr int kTabCellNameLeft = 54;
constexpr int kTabCellNameHeight = 20;
constexpr int kTabCellDotGap = 4;
} // namespace

QZMsgTabViewCell::QZMsgTabViewCell(QWidget *parent) : QZTbHoverLineCell(parent)
{
    setObjectName(QLatin1String(kIdentifier));
    m_imgView = new qz::QZImageView(this);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_txtName = new QZLabel(this);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtName->setTextColor(QZColorHexString::colorWithHexString(QStringLiteral("#181818")));
    QFont font = m_txtName->font();
    font.setPixelSize(14);
    m_txtName->setFont(font);
    m_txtName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tipView = new QZBaseView(this);
    m_tipView->setObjectName(QStringLiteral("tipView"));
    // A circle in the system red.
    m_tipView->setDrawBlock([view = m_tipView](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 59, 48));
        painter.drawEllipse(QRectF(view->rect()));
    });
    m_tipView->hide();
}

void QZMsgTabViewCell::setCategory(const QPixmap &image, const QString &name, bool hasUnread)
{
    m_imgView->setImage(image);
    m_txtName->setText(name);
    m_tipView->setVisible(hasUnread);
    // Needed even at an unchanged size, as a name of another length moves the dot.
    layOut();
}

void QZMsgTabViewCell::resizeEvent(QResizeEvent *event)
{
    QZTbHoverLineCell::resizeEvent(event);
    layOut();
}

void QZMsgTabViewCell::layOut()
{
    const int h = height();
    m_imgView->setGeometry(kTabCellImageLeft, (h - kTabCellImageSize) / 2, kTabCellImageSize,
                           kTabCellImageSize);
    // Two pixels more than the measured advance, so that rounding does not cut the last character.
    const int nameWidth = QFontMetrics(m_txtName->font()).horizontalAdvance(m_txtName->text()) + 2;
    m_txtName->setGeometry(kTabCellNameLeft, (h - kTabCellNameHeight) / 2, nameWidth,
                           kTabCellNameHeight);
    // At the top right of the name.
    const int dot = int(kDotSize);
    // For a name measured at 56 the width is 58, and the dot starts at 54 + 58 + 4 = 116. In a row
    // 60 high it sits at 19, one pixel above the name's top.
    m_tipView->setGeometry(kTabCellNameLeft + nameWidth + kTabCellDotGap,
                           (h - kTabCellNameHeight) / 2 - 1, dot, dot);
}
