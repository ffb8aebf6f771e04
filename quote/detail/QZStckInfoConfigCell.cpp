/*
 * Shows one field of the editor and passes on clicks of its remove button. The list name given to
 * the constructor fixes the cell's shape: "left" builds a check image and no button, another name
 * builds a button and no image, and the later methods branch on which pointer is set. The cell
 * changes no list itself: the button's click goes to the delegate, while clicks on a left cell are
 * left to an event filter.
 */
#include "quote/detail/QZStckInfoConfigCell.h"

#include "common/QZSkinThemeManager.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kConfigCellText(0x33, 0x33, 0x33);
const QColor kConfigCellSelected(0x2e, 0x89, 0xf4);

QPixmap configCellImage(const char *name)
{
    return QZSkinThemeManager::shareSkinManager()->imageForName(QString::fromLatin1(name));
}

} // namespace

QZStckInfoConfigCell::QZStckInfoConfigCell(qint64 tag, const QString &tableViewId, QWidget *parent)
    : QWidget(parent), m_logIdentifier(tableViewId), m_tag(tag)
{
    m_txtLabel = new QLabel(this);
    m_txtLabel->setObjectName(QStringLiteral("txtLabel"));
    setLabel(m_txtLabel, 12, kConfigCellText);
    if (m_logIdentifier == QLatin1String("left")) {
        m_imgView = new QLabel(this);
        m_imgView->setObjectName(QStringLiteral("imgView"));
        m_imgView->setScaledContents(true);
        // Puts the unchecked image in place; the return then leaves m_button null for a left cell.
        setChecked(false);
        return;
    }
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("removeButton"));
    m_button->setFlat(true);
    // The table reads this property back as the index to remove, so it must equal the cell's place
    // in the chosen list.
    m_button->setProperty("tag", tag);
    m_button->setIcon(QIcon(configCellImage("QZCommon_configClosed")));
    m_button->setIconSize(QSize(12, 12));
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::clicked, this, [this] { clickButtonAction(); });
    if (m_logIdentifier == QLatin1String("right"))
        m_button->hide();
}

void QZStckInfoConfigCell::setLabel(QLabel *label, int fontSize, const QColor &textColor)
{
    QFont font = label->font();
    font.setPixelSize(fontSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColor);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Mouse events pass through the title to the cell itself, where the table's event filter picks
    // them up.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QZStckInfoConfigCell::setTitle(const QString &title)
{
    m_txtLabel->setText(title);
}

void QZStckInfoConfigCell::setChecked(bool checked)
{
    if (m_imgView)
        m_imgView->setPixmap(configCellImage(checked ? "QZStock_InfoConfig_sel" : "QZStock_InfoConfig"));
    setProperty("checked", checked);
}

void QZStckInfoConfigCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    setLabel(m_txtLabel, 12, highlighted ? QColor(Qt::white) : kConfigCellText);
    // The blue is painted by this cell's own paintEvent, so changing the label alone would not
    // bring it up.
    update();
}

void QZStckInfoConfigCell::clickButtonAction()
{
    if (m_delegate)
        m_delegate->StockInfoConfig(m_button, m_logIdentifier);
}

void QZStckInfoConfigCell::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // An untitled cell only fills up the last row, so its button stays hidden.
    if (m_button && m_logIdentifier == QLatin1String("right") && !m_txtLabel->text().isEmpty())
        m_button->show();
}

void QZStckInfoConfigCell::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_button && m_logIdentifier == QLatin1String("right"))
        m_button->hide();
}

void QZStckInfoConfigCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    if (m_imgView) {
        m_imgView->setGeometry(8, (h - 12) / 2, 12, 12);
        m_txtLabel->setGeometry(30, 0, std::max(0, width() - 30), h);
    } else {
        // The title leaves 10 pixels on the left and 24 on the right: in a cell 96 wide it runs
        // from 10 to 72, and the button from 72 to 92.
        m_txtLabel->setGeometry(10, 0, std::max(0, width() - 34), h);
        m_button->setGeometry(width() - 24, (h - 20) / 2, 20, 20);
    }
}

void QZStckInfoConfigCell::paintEvent(QPaintEvent *)
{
    if (!m_highlighted)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), kConfigCellSelected);
}
