/*
 * Builds one row of the preset list and repaints it as the pointer comes and goes. Enter and leave
 * events run through mouseEntered and mouseExited, which swap the title colour, the mark and the
 * delete button together, then ask for a repaint that paintEvent answers from m_hovered. The
 * delete button exists only for rows built with isCreateBtn, so m_delBtn is null on the others and
 * the hover and layout code tests it first.
 */
#include "trade/ticket/QZDealLockCell.h"

#include "common/QZSkinThemeManager.h"
#include "trade/ticket/QZDealLockCellDelegate.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

QZDealLockCell::QZDealLockCell(bool isSelect, bool isCreateBtn, int currentRow, QWidget *parent)
    : QZTableCellView(parent), m_isSelect(isSelect), m_isCreateBtn(isCreateBtn), m_row(currentRow)
{
    setObjectName(QStringLiteral("dealLockCell%1").arg(currentRow));
    setUpUI();
}

void QZDealLockCell::setUpUI()
{
    m_selectImage = new QLabel(this);
    m_selectImage->setObjectName(QStringLiteral("selectImage"));
    m_selectImage->setFixedSize(kMarkSize, kMarkSize);
    m_selectImage->setScaledContents(true);
    m_selectImage->setVisible(!m_isSelect);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    QFont font = m_title->font();
    font.setPixelSize(14);
    m_title->setFont(font);
    // The title and the mark let the mouse through, so a click on either reaches the row itself.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selectImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTitleColor(Qt::black);
    setMarkImage(kMarkImage);
    if (m_isCreateBtn) {
        m_delBtn = new QPushButton(this);
        setButtonStyle(m_delBtn);
    }
}

void QZDealLockCell::setButtonStyle(QPushButton *button)
{
    button->setObjectName(QStringLiteral("delBtn"));
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kMarkSize, kMarkSize);
    button->setIcon(QIcon(
        QZSkinThemeManager::shareSkinManager()->imageForName(QString::fromLatin1(kDeleteImage))));
    button->setIconSize(QSize(kMarkSize, kMarkSize));
    // The row number is fixed when the cell is built. After a deletion the rows below move up, so
    // the cells have to be rebuilt for their tags to match again.
    button->setProperty("tag", m_row);
    button->hide();
    connect(button, &QPushButton::clicked, this, &QZDealLockCell::deletAction);
}

void QZDealLockCell::deletAction()
{
    if (m_delegate)
        m_delegate->deletRow(m_delBtn);
}

void QZDealLockCell::setMarkShown(bool shown)
{
    m_markShown = shown;
    // m_isSelect is false for the chosen row, so shown can hide that row's mark but never reveals
    // one on another row.
    m_selectImage->setVisible(shown && !m_isSelect);
}

void QZDealLockCell::setMarkImage(const char *name)
{
    m_selectImage->setPixmap(
        QZSkinThemeManager::shareSkinManager()->imageForName(QString::fromLatin1(name)));
}

void QZDealLockCell::setTitleColor(const QColor &color)
{
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, color);
    m_title->setPalette(palette);
}

void QZDealLockCell::mouseEntered()
{
    m_hovered = true;
    setTitleColor(Qt::white);
    if (!m_isSelect)
        setMarkImage(kHoverMarkImage);
    if (m_delBtn)
        m_delBtn->show();
    update();
}

void QZDealLockCell::mouseExited()
{
    m_hovered = false;
    setTitleColor(Qt::black);
    if (!m_isSelect)
        setMarkImage(kMarkImage);
    if (m_delBtn)
        m_delBtn->hide();
    update();
}

void QZDealLockCell::enterEvent(QEnterEvent *event)
{
    QZTableCellView::enterEvent(event);
    mouseEntered();
}

void QZDealLockCell::leaveEvent(QEvent *event)
{
    QZTableCellView::leaveEvent(event);
    mouseExited();
}

void QZDealLockCell::resizeEvent(QResizeEvent *event)
{
    QZTableCellView::resizeEvent(event);
    const int h = height();
    m_selectImage->move(3, (h - kMarkSize) / 2);
    const int titleX = 3 + kMarkSize + 2;
    // In a row 100 wide with a delete button the title runs from 20 to 75, which leaves a gap of 2
    // before the button at 77; without a button it runs to 100. The max keeps a very narrow row
    // from giving a negative width.
    const int titleRight = m_delBtn ? width() - 8 - kMarkSize - 2 : width();
    m_title->setGeometry(titleX, 0, std::max(0, titleRight - titleX), h);
    if (m_delBtn)
        m_delBtn->move(width() - 8 - kMarkSize, (h - kMarkSize) / 2);
}

void QZDealLockCell::paintEvent(QPaintEvent *event)
{
    // The hover fill covers the whole row and replaces the base class's painting, rather than
    // being drawn over it.
    if (m_hovered) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(QString::fromLatin1(kHoverColor)));
        return;
    }
    QZTableCellView::paintEvent(event);
}
