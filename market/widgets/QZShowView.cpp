/*
 * Builds the drop-down grid from child widgets placed by the cells the model computes, either
 * straight on this widget or on a document inside a scroll area. Both constructors make the model
 * first, then hand build() a host and its height, which turns the model's y-up cells into Qt's
 * y-down ones. The button tag is the way back: build() numbers the buttons like the model's
 * entries, and a click looks its entry up by tag and passes it to the installed callback.
 * Highlighting lives in the model, and recolour() copies it to the buttons, so it has to run after
 * the model changes.
 */
#include "market/widgets/QZShowView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZScroller.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QColor showViewColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QWidget *showViewBand(QWidget *parent, const QRect &rect, const char *key)
{
    auto *view = new QWidget(parent);
    // A plain QWidget paints no style sheet background unless this attribute is set.
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("background:%1;").arg(showViewColor(key).name()));
    view->setGeometry(rect);
    return view;
}

// The kit fits the title to its text; a name starts at the button's left,
// also after the resize that showing delivers.
class ShowViewNameButton : public QZButton
{
public:
    using QZButton::QZButton;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base runs first because its title rectangle supplies y and height. Run last, it
        // could move the title away from the left edge again.
        QZButton::resizeEvent(event);
        const QRect title = lblTitle()->geometry();
        lblTitle()->setGeometry(0, title.y(), width(), title.height());
    }
};

QZButton *showViewNameButton(const QString &title, QWidget *parent)
{
    auto *button = new ShowViewNameButton(title, QPixmap(), true, parent);
    QFont font;
    font.setPointSizeF(12);
    button->setTitleFont(font);
    button->setHoverTitleColor(showViewColor("kTheme_t_main"));
    button->setDefaultBgColor(Qt::transparent);
    button->setHoverBgColor(showViewColor("kTheme_grid_over"));
    button->setAlignMent(0); // left
    return button;
}

} // namespace

QZShowView::QZShowView(const QRectF &frame, const QVariantList &data, qint64 count, bool needTopRow,
                       const QString &selectedItemCode, qint64 type, QWidget *parent)
    : QWidget(parent), m_model(qz::QZShowViewModel::fixedGrid(data, count, needTopRow, selectedItemCode, type))
{
    setGeometry(frame.toRect());
    // The cells count from the bottom of this height and the bands from the top, so a frame of
    // another height than the model's size() shifts the names against their bands.
    build(this, frame.height(), true);
}

QZShowView::QZShowView(const QRectF &frame, const QVariantList &data, const QString &selectedItemCode,
                       QWidget *parent)
    : QWidget(parent), m_model(qz::QZShowViewModel::scrollingGrid(data, selectedItemCode))
{
    setGeometry(frame.toRect());
    m_scrollView = new QScrollArea(this);
    QZScroller::install(m_scrollView);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setGeometry(rect());
    // Below a short list the grid's own themed fill shows, not the kit's grey.
    m_scrollView->viewport()->setAutoFillBackground(false);
    // Made without a parent; setWidget() below hands it to the scroll area, which then owns it.
    auto *document = new QWidget;
    document->setAttribute(Qt::WA_StyledBackground);
    document->setStyleSheet(QStringLiteral("background:%1;").arg(showViewColor("kTheme_grid_item_ex").name()));
    // Sized before build(), which reads the host's width for the top line and the header band.
    document->resize(m_model.size().toSize());
    build(document, m_model.size().height(), false);
    m_scrollView->setWidget(document);
    // Hover marks left behind while the content moves go.
    connect(m_scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        for (QZButton *button : std::as_const(m_nameBtnArrM))
            button->setBackgroundColor(button->defaultBgColor());
    });
}

// Later children lie over earlier ones. Column 0 comes first in entry order, so a row's band
// already exists when the names that lie on it are made. The scrolling document passes no bands
// because it is filled with the same colour itself.
void QZShowView::build(QWidget *host, double hostHeight, bool bands)
{
    const int width = host->width();
    showViewBand(host, QRect(0, 0, width, 1), "kTheme_f_main");
    showViewBand(host, QRect(0, 1, width, 24), "kTheme_grid_item_ex");
    const QColor titleColor = showViewColor("kTheme_t_main");
    if (m_model.hasTopRow()) {
        m_firstNameBtn = showViewNameButton(QStringLiteral("全部"), host);
        m_firstNameBtn->setTitleColor(titleColor);
        m_firstNameBtn->setTag(0);
        m_firstNameBtn->setGeometry(30, 1, 100, 23);
        m_firstNameBtn->addTarget(this, [this](QZButton *b) { nameBtnClick(b); });
    }
    QFont letterFont;
    letterFont.setBold(true);
    letterFont.setPointSizeF(13);
    const auto names = m_model.names();
    // With a top row, entry 0 is "全部" and the first name gets tag 1; without one it gets tag 0.
    // The lookup in entryForTag() depends on this.
    const qint64 tagBase = m_model.hasTopRow() ? 1 : 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qz::QZShowViewModel::Entry &entry = *names.at(i);
        if (bands && entry.column == 0)
            showViewBand(host, QRect(0, int(24 + 24 * entry.row), width, 24), "kTheme_grid_item_ex");
        const QRect cell = QZFlipGeometry::toQt(m_model.cellRect(entry), hostHeight, false).toRect();
        auto *letter = new QLabel(entry.letters, host);
        letter->setFont(letterFont);
        letter->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(titleColor.name()));
        letter->setAlignment((entry.letterCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        // The 130 pixels of a cell are shared out as 4 of margin, 26 for the letter and 100 for
        // the name.
        letter->setGeometry(cell.x() + 4, cell.y(), 26, cell.height());
        // A repeated letter gets a hidden label instead of none, so m_letters keeps one label per
        // name.
        letter->setVisible(entry.letterShown);
        m_letters.append(letter);
        QZButton *button = showViewNameButton(entry.name, host);
        button->setTag(tagBase + i);
        button->setGeometry(cell.x() + 30, cell.y(), 100, 24);
        button->addTarget(this, [this](QZButton *b) { nameBtnClick(b); });
        m_nameBtnArrM.append(button);
    }
    // The name buttons get their normal title colour only here.
    recolour();
}

// Pairs names with buttons by position, which works because build() appended the buttons in
// names() order. "全部" is in neither list and keeps its colour.
void QZShowView::recolour()
{
    const QColor titleColor = showViewColor("kTheme_t_main");
    const QColor yellow = showViewColor("kTheme_btnc_h");
    const auto names = m_model.names();
    for (qsizetype i = 0; i < names.size() && i < m_nameBtnArrM.size(); ++i)
        m_nameBtnArrM.at(i)->setTitleColor(names.at(i)->highlighted ? yellow : titleColor);
}

void QZShowView::updateSelectedItemColor(const QString &code, const QString &name)
{
    m_model.updateSelectedItemColor(code, name);
    recolour();
}

// A tag outside the model, or no callback, makes the click do nothing. The callback gets a
// reference into m_model, so it must copy the entry if it keeps it longer than this view lives.
void QZShowView::nameBtnClick(QZButton *button)
{
    const qz::QZShowViewModel::Entry *entry = m_model.entryForTag(button->tag());
    if (entry && m_didSelectItem)
        m_didSelectItem(*entry);
}

void QZShowView::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt centres a stroke on its path, so the inset keeps the top and bottom lines inside the
    // widget: at a height of 100 they run at 0.5 and 99.5.
    const QRectF outline = QRectF(rect()).adjusted(0, 0.5, 0, -0.5);
    QPainterPath path;
    path.addRoundedRect(outline, 2.0, 2.0);
    // Filled before the border is drawn, or the fill would cover the inner half of the line.
    painter.fillPath(path, showViewColor("kTheme_grid_item_ex"));
    painter.setPen(QPen(QColor(QStringLiteral("#344257")), 0.5));
    painter.drawPath(path);
}
