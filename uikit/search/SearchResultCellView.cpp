/*
 * Lays out and paints one result row and switches it between plain and lit. Mouse entry and exit,
 * selection and the watchlist flag all end in setToHoverState, which picks the text colour,
 * background and button image together. paintEvent just fills the background stored there. The
 * colour setters only store their value, so a new colour shows after the next state change.
 */
#include "uikit/search/SearchResultCellView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"

#include <QPainter>
#include <QPushButton>

namespace {

QColor searchCellColor(const QColor &set, const char *key)
{
    return set.isValid() ? set : QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

} // namespace

SearchResultCellView::SearchResultCellView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    auto makeLabel = [this](const char *name) {
        auto *label = new QZLabel(this);
        label->setObjectName(QLatin1String(name));
        // Mouse events over the texts go to the cell itself, so the labels do not get in the way
        // of clicks on the row.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        return label;
    };
    m_txtCode = makeLabel("txtCode");
    m_txtName = makeLabel("txtName");
    m_txtType = makeLabel("txtType");
    m_btnAdd = new QPushButton(this);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    // Clicking the button leaves the keyboard focus where it was, such as in a search field.
    m_btnAdd->setFocusPolicy(Qt::NoFocus);
    m_btnAdd->setFixedSize(kButtonSize, kButtonSize);
    m_btnAdd->setIconSize(QSize(kButtonSize, kButtonSize));
    m_btnAdd->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    setButtonImage(kAddImage);
    updateTxtColor(txtColor());
    m_currentBgColor = defBgColor();
}

QColor SearchResultCellView::txtColor() const { return searchCellColor(m_txtColor, qz::kTheme_t_main); }
QColor SearchResultCellView::hoverColor() const { return searchCellColor(m_hoverColor, qz::kTheme_t_main); }
QColor SearchResultCellView::hoverBgColor() const
{
    return searchCellColor(m_hoverBgColor, qz::kTheme_grid_over);
}
QColor SearchResultCellView::defBgColor() const { return searchCellColor(m_defBgColor, qz::kTheme_grid_item); }

// Sets the hover flag to the same value, so deselecting unlights the row at once.
void SearchResultCellView::setIsSelected(bool flag)
{
    m_isSelected = flag;
    setToHoverState(flag);
}

void SearchResultCellView::setIsExisted(bool flag)
{
    m_isExisted = flag;
    // Passes the present hover flag back in, so the image changes while the lighting stays as it
    // was.
    setToHoverState(m_isHover);
}

void SearchResultCellView::setToHoverState(bool flag)
{
    m_isHover = flag;
    // Either reason is enough: when the mouse leaves a chosen row, the row stays lit.
    const bool lit = flag || m_isSelected;
    updateTxtColor(lit ? hoverColor() : txtColor());
    m_currentBgColor = lit ? hoverBgColor() : defBgColor();
    setButtonImage(m_isExisted ? kMinusImage : kAddImage);
    update();
}

void SearchResultCellView::updateTxtColor(const QColor &color)
{
    for (QZLabel *label : {m_txtCode, m_txtName, m_txtType})
        label->setTextColor(color);
}

void SearchResultCellView::setButtonImage(const char *name)
{
    const QString image = QLatin1String(name);
    // This runs on each hover change, so an unchanged image is not fetched again.
    if (image == m_btnImageName)
        return;
    m_btnImageName = image;
    m_btnAdd->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(image)));
}

void SearchResultCellView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setToHoverState(true);
}

void SearchResultCellView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setToHoverState(false);
}

void SearchResultCellView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Code at the left, then name and kind; the button at the right end.
    const int h = height();
    const int buttonX = width() - kButtonSize - 6;
    m_btnAdd->move(buttonX, (h - kButtonSize) / 2);
    const int typeWidth = 64;
    // Placed from the right end: at width 300 the button is at 274, the kind at 206, and the name
    // runs from 92 for 110 pixels, ending 4 before the kind. The max calls keep narrow rows from
    // getting negative values.
    const int typeX = std::max(0, buttonX - 4 - typeWidth);
    m_txtCode->setGeometry(8, 0, 80, h);
    m_txtName->setGeometry(92, 0, std::max(0, typeX - 96), h);
    m_txtType->setGeometry(typeX, 0, typeWidth, h);
}

void SearchResultCellView::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), m_currentBgColor);
}
