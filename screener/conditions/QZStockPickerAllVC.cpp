/*
 * Builds the one-page editor and keeps its widgets in step with the logic object that its column
 * owns. Construction lays out five choice rows and the range rows below them. A click on a choice
 * box goes through menuButtonAction, either to a plain menu or to a pop-up window of tick boxes. A
 * choice is passed to the logic first and the labels are then read back from it. Boxes, labels and
 * menus are indexed by tag, which is not the order of the rows. A restore fills the logic before
 * it touches a widget.
 */
#include "screener/conditions/QZStockPickerAllVC.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "screener/conditions/QZConditionPageView.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZStockPickerDropDownMenuVC.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace qz {

// The editor's document: the choice rows over the range rows, with the
// range input rule and timer of a condition page, but no active field and
// no looks that follow the content.
class QZStockPickerAllColumn : public QZConditionPageView
{
public:
    explicit QZStockPickerAllColumn(QWidget *parent)
        : QZConditionPageView(std::make_unique<QZStockPickerAllLogic>(), QZStockPickerAllVC::kMinimumDocumentHeight,
                              parent)
    {
        setObjectName(QStringLiteral("clipBgView"));
    }

    using QZConditionPageView::initRangeRows;
    using QZConditionPageView::makeTitleButton;

    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *) override {}
};

} // namespace qz

namespace {

// The row titles end at x 100 (8 + 92), where the box begins. The box ends at 258, which leaves 12
// of the column's 270.
constexpr int kAllPageTop = 8;
constexpr int kAllPageBoxX = 100;
constexpr int kAllPageBoxWidth = 158;
constexpr int kAllPageBoxHeight = 22;
constexpr int kAllPageTriangle = 20;
constexpr int kAllPageWindowHeight = 500;

using AllLogic = qz::QZStockPickerAllLogic;

QString allPageColorText(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorStringForName(QString::fromLatin1(key));
}

} // namespace

// The order counts: initUI needs m_titleColor for the labels and m_column as the parent of the
// rows, so both are set before it. The column has no parent at first and goes to the scroll view
// once it is filled.
QZStockPickerAllVC::QZStockPickerAllVC(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QZStockPickerAllVC"));
    m_titleColor = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main);
    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column = new qz::QZStockPickerAllColumn(nullptr);
    // The cast holds because QZStockPickerAllColumn's constructor always passes a
    // QZStockPickerAllLogic to its base. The pointer is borrowed from the column, so it must not
    // be deleted here.
    m_logic = static_cast<AllLogic *>(&m_column->logic());
    // The logic keeps this block, so it refers to the page weakly and does nothing once the page
    // is gone.
    QPointer<QZStockPickerAllVC> weakSelf(this);
    m_logic->setCountBlock([weakSelf] {
        if (!weakSelf)
            return;
        // The labels come first, so the page already shows the new choice when the outer block
        // runs. m_countBlock is read at each run, which lets setCountBlock be called long after
        // construction.
        weakSelf->showChoiceLabels();
        if (weakSelf->m_countBlock)
            weakSelf->m_countBlock();
    });
    initUI();
    m_column->setAutoFillBackground(true);
    QPalette ground = m_column->palette();
    ground.setColor(QPalette::Window, QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
    m_column->setPalette(ground);
    m_scrollView->setDocumentView(m_column);
    // Beside and below the column the area shows the same ground.
    m_scrollView->viewport()->setPalette(ground);
    m_scrollView->viewport()->setAutoFillBackground(true);
    layoutDocument();
}

QZStockPickerAllVC::~QZStockPickerAllVC()
{
    // The windows are children of the page and are deleted only after this body, when the derived
    // part is gone. Taking the delegate away first keeps them from calling back into a
    // half-destroyed page. The pointers are null if a window was never opened.
    for (QZPopWindow *window : {m_industryWindow.data(), m_conceptWindow.data()}) {
        if (window)
            window->setPopDelegate(nullptr);
    }
}

QZPopWindow *QZStockPickerAllVC::industryWindow() const
{
    return m_industryWindow;
}

QZPopWindow *QZStockPickerAllVC::conceptWindow() const
{
    return m_conceptWindow;
}

QWidget *QZStockPickerAllVC::clipBgView() const
{
    return m_column;
}

const QList<QZConditionRangeField *> &QZStockPickerAllVC::rangeFields() const
{
    return m_column->textfieldsArrM();
}

// Gathers the five choices from two tables into one list, then gives each a title and a box on the
// same row. The ranges start on the first row after them, at 8 + 5 * kRowPitch.
void QZStockPickerAllVC::initUI()
{
    // Table order: exchange, index, industry, concept, listing date.
    struct ChoiceRow
    {
        qint64 tag;
        QString title, tip, stem;
        QSizeF tipSize;
    };
    std::vector<ChoiceRow> rows;
    const auto &codeChoices = qz::QZConditionKeyTables::usCodeChoices();
    // Here the position in the table is the tag, so the table must list exchange (0) before index
    // (1).
    for (size_t i = 0; i < codeChoices.size(); ++i)
        rows.push_back({qint64(i), codeChoices[i].title, codeChoices[i].tip, codeChoices[i].stem, codeChoices[i].tipSize});
    const auto &choices = qz::QZConditionKeyTables::hkFundamentalChoices();
    // These tags go with the table's entries by position, so both need the same order, and the
    // table may hold no more than three entries. Listing date, for example, stands on the fifth
    // row (row 4) but has tag 2.
    const qint64 tags[] = {AllLogic::kIndustryTag, AllLogic::kConceptTag, AllLogic::kListingDateTag};
    for (size_t i = 0; i < choices.size(); ++i)
        rows.push_back({tags[i], choices[i].title, choices[i].tip, choices[i].stem, choices[i].tipSize});
    for (int row = 0; row < int(rows.size()); ++row) {
        const ChoiceRow &choice = rows[size_t(row)];
        QZTipsButton *title = m_column->makeTitleButton(
            choice.title, choice.tip, choice.tipSize,
            QRect(8, kAllPageTop + row * qz::QZConditionPageView::kRowPitch, 92, kAllPageBoxHeight));
        // The stem forms the names of title, box and label. titleButton finds a title by this
        // name, so a changed stem would also break the shading in updateViewsFrameState.
        title->setObjectName(choice.stem + QStringLiteral("Btn"));
        QZBaseView *box = initChoiceBox(choice.tag, row);
        box->setObjectName(choice.stem + QStringLiteral("ContainerView"));
        m_labels[size_t(choice.tag)]->setObjectName(choice.stem + QStringLiteral("Label"));
    }
    m_column->initRangeRows(kAllPageTop + int(rows.size()) * qz::QZConditionPageView::kRowPitch);
}

// Puts a read-only label, a triangle and a see-through button into one bordered box. Triangle and
// button both lead to menuButtonAction with the box's tag, so the whole width reacts alike. The
// row sets the position only; the tag decides where box and label are stored.
QZBaseView *QZStockPickerAllVC::initChoiceBox(qint64 tag, int row)
{
    auto *box = new QZBaseView(m_column);
    box->setTag(tag);
    box->setGeometry(kAllPageBoxX, kAllPageTop + row * qz::QZConditionPageView::kRowPitch, kAllPageBoxWidth,
                     kAllPageBoxHeight);
    box->setBackgroundColor(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_trade_txt_bg));
    setViewBorderColor(box, allPageColorText(qz::kTheme_trade_borderColor));

    // The triangle keeps its image whatever the choice.
    auto *triangle = new QPushButton(box);
    triangle->setFlat(true);
    triangle->setFocusPolicy(Qt::NoFocus);
    triangle->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZStock_fold_down"))));
    triangle->setIconSize(QSize(10, 10));
    // With the present sizes x is 158 - 20 - 1 = 137 and y is (22 - 20) / 2 = 1, which keeps the
    // triangle inside the one-pixel border.
    triangle->setGeometry(kAllPageBoxWidth - kAllPageTriangle - 1, (kAllPageBoxHeight - kAllPageTriangle) / 2,
                          kAllPageTriangle, kAllPageTriangle);
    connect(triangle, &QPushButton::clicked, this, [this, tag] { menuButtonAction(tag); });

    auto *label = new TextFiledCursorSet(box);
    label->setText(QString::fromUtf8(qz::QZConditionPageLogic::kAllTitle));
    label->setReadOnly(true);
    label->setFrame(false);
    label->setFocusPolicy(Qt::NoFocus);
    // The label is for display only: it takes neither focus nor mouse, so a click cannot start an
    // edit in it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setGeometry(4, 1, triangle->x() - 4, kAllPageBoxHeight - 2);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    label->setPalette(palette);
    setTextColor(label, m_titleColor);
    m_labels[size_t(tag)] = label;

    // Made after the label and therefore stacked above it. It stops at the triangle's left edge (x
    // 137), so the triangle still gets its own clicks.
    auto *cover = new QZButton(QString(), QPixmap(), true, box);
    cover->setObjectName(QStringLiteral("choiceCoverBtn%1").arg(tag));
    cover->setTag(tag);
    cover->setGeometry(0, 0, triangle->x(), kAllPageBoxHeight);
    cover->addTarget(this, [this, tag](QZButton *) { menuButtonAction(tag); });
    m_boxes[size_t(tag)] = box;
    return box;
}

// Any tag outside 0 to 4 gives null, so callers may pass a tag unchecked.
QZBaseView *QZStockPickerAllVC::containerView(qint64 tag) const
{
    return tag >= 0 && tag < qint64(m_boxes.size()) ? m_boxes[size_t(tag)] : nullptr;
}

TextFiledCursorSet *QZStockPickerAllVC::choiceLabel(qint64 tag) const
{
    return tag >= 0 && tag < qint64(m_labels.size()) ? m_labels[size_t(tag)] : nullptr;
}

// The element is the stem from the choice tables, such as "exchange" for the button named
// "exchangeBtn". The result is null when no button has that name.
QZTipsButton *QZStockPickerAllVC::titleButton(const QString &element) const
{
    return m_column->findChild<QZTipsButton *>(element + QStringLiteral("Btn"));
}

QString QZStockPickerAllVC::boxBorderColor(qint64 tag) const
{
    const QZBaseView *box = containerView(tag);
    return box ? box->property("qzBorderColor").toString() : QString();
}

// Keeps the colour text as a property, which boxBorderColor reads back, and gives the box a block
// that paints the frame. Each call replaces the colour for both, so they stay the same.
void QZStockPickerAllVC::setViewBorderColor(QZBaseView *box, const QString &colorText)
{
    if (!box)
        return;
    box->setProperty("qzBorderColor", colorText);
    const QColor border = QZColorHexString::colorWithHexString(colorText);
    box->setDrawBlock([box, border](QPainter &painter) {
        painter.setPen(QPen(border, 1.0));
        // Half a pixel inwards centres the one-pixel pen on the outermost pixels; on the bare
        // rectangle, half of the line would fall outside the box.
        painter.drawRect(QRectF(box->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    });
    box->update();
}

// A QZLabel has its own colour setter; other widgets, such as the choice labels, take the colour
// from their palette. A null widget passes the cast as null and is caught by the check after it.
void QZStockPickerAllVC::setTextColor(QWidget *widget, const QColor &color)
{
    if (auto *label = qobject_cast<QZLabel *>(widget)) {
        label->setTextColor(color);
        return;
    }
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// ---- Restore ---------------------------------------------------------------

void QZStockPickerAllVC::updateFilterConditionsByMarketType(qint64 marketType, Holder fundModel, Holder techModel)
{
    m_logic->updateFilterConditions(marketType, std::move(fundModel), std::move(techModel));
    updateViewsFrameState(marketType);
    // The block lists of the market: every box on again.
    industryMenuVC()->changeSourceDataArr(m_logic->industryDataArrM());
    conceptMenuVC()->changeSourceDataArr(m_logic->conceptDataArrM());
    industryMenuVC()->changeSelectedBtnArr(m_logic->industrySelection());
    conceptMenuVC()->changeSelectedBtnArr(m_logic->conceptSelection());
    showChoiceLabels();
    showRangeTexts();
}

// Greys the exchange and index rows for Hong Kong and gives them the normal title colour for the
// US. Any other market value leaves the looks as they were.
void QZStockPickerAllVC::updateViewsFrameState(qint64 marketType)
{
    if (marketType != AllLogic::kHongKongMarket && marketType != AllLogic::kUSMarket)
        return;
    // In Hong Kong the exchange and index choices do not apply.
    const bool shaded = marketType == AllLogic::kHongKongMarket;
    const QColor color =
        shaded ? QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_inenable) : m_titleColor;
    for (const QString &element : {QStringLiteral("exchange"), QStringLiteral("index")}) {
        if (QZTipsButton *title = titleButton(element)) {
            title->setTitleColor(color);
            setTextColor(title->displayLabel(), color);
        }
    }
    for (qint64 tag : {AllLogic::kExchangeTag, AllLogic::kIndexTag}) {
        setTextColor(m_labels[size_t(tag)], color);
        // A box clicked while the US market was shown may still have the highlight border, so
        // shading also puts the plain one back.
        if (shaded)
            setViewBorderColor(m_boxes[size_t(tag)], allPageColorText(qz::kTheme_trade_borderColor));
    }
}

// Writes all five labels from the logic, whichever choice changed, so callers need not say which
// one it was.
void QZStockPickerAllVC::showChoiceLabels()
{
    for (qint64 tag : {AllLogic::kExchangeTag, AllLogic::kIndexTag, AllLogic::kListingDateTag})
        m_labels[size_t(tag)]->setText(m_logic->menuLabel(tag));
    m_labels[size_t(AllLogic::kIndustryTag)]->setText(m_logic->industryLabel());
    m_labels[size_t(AllLogic::kConceptTag)]->setText(m_logic->conceptLabel());
}

void QZStockPickerAllVC::showRangeTexts()
{
    // As restored: the rule waits for the member's next edit.
    for (int row = 0; row < int(m_logic->ranges().size()); ++row) {
        m_column->fromField(row)->setText(m_logic->fromText(row));
        m_column->toField(row)->setText(m_logic->toText(row));
    }
}

// ---- Menus and windows -----------------------------------------------------

QMenu *QZStockPickerAllVC::choiceMenu(qint64 tag)
{
    if (tag < 0 || tag > AllLogic::kListingDateTag)
        return nullptr;
    // A reference into the array, so the menu made below is stored there and found again at the
    // next call. The range check above must come first, as m_menus has three places only.
    QMenu *&menu = m_menus[size_t(tag)];
    if (!menu) {
        menu = new QMenu(this);
        static const char *const names[] = {"exchangeMenu", "indexMenu", "listingDateMenu"};
        menu->setObjectName(QString::fromLatin1(names[tag]));
        const std::vector<QString> titles = AllLogic::menuTitles(tag);
        for (size_t itemTag = 0; itemTag < titles.size(); ++itemTag) {
            QAction *item = menu->addAction(titles[itemTag]);
            // The item's tag is its place in menuTitles, and it is what the click handlers pass on
            // to the logic.
            item->setData(qint64(itemTag));
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, tag, itemTag] {
                if (tag == AllLogic::kExchangeTag)
                    exchangeMenuClick(qint64(itemTag));
                else if (tag == AllLogic::kIndexTag)
                    indexMenuClick(qint64(itemTag));
                else
                    listingDateMenuClick(qint64(itemTag));
            });
        }
    }
    // Qt flips a checkable item by itself when it is clicked, so the ticks are set again from the
    // logic at each call. With menuIndex 1, item 1 alone is ticked.
    for (QAction *item : menu->actions())
        item->setChecked(item->data().toLongLong() == m_logic->menuIndex(tag));
    return menu;
}

// Exchange and index clicks are dropped unless the market is the US. Industry and concept go to
// their windows, and the rest to a menu. An unknown tag ends at the null menu, before m_boxes is
// indexed with it.
void QZStockPickerAllVC::menuButtonAction(qint64 tag)
{
    if ((tag == AllLogic::kExchangeTag || tag == AllLogic::kIndexTag) && !m_logic->exchangeAndIndexApply())
        return;
    if (tag == AllLogic::kIndustryTag || tag == AllLogic::kConceptTag) {
        toggleWindow(tag == AllLogic::kIndustryTag);
        return;
    }
    QMenu *menu = choiceMenu(tag);
    if (!menu)
        return;
    QZBaseView *box = m_boxes[size_t(tag)];
    setViewBorderColor(box, allPageColorText(qz::kTheme_f_high));
    // popup returns at once, without waiting for a choice; the result arrives through the item's
    // triggered signal. The menu opens 5 below the box, at 22 + 5 = 27 from its top.
    menu->popup(box->mapToGlobal(QPoint(0, box->height() + 5)));
}

// Made at first use from the list the logic holds at that moment, and made again if it has been
// destroyed. A list that changes later has to be handed over with changeSourceDataArr.
QZStockPickerDropDownMenuVC *QZStockPickerAllVC::industryMenuVC()
{
    if (!m_industryMenuVC)
        m_industryMenuVC = QZStockPickerDropDownMenuVC::makeForOwner(this, m_logic->industryDataArrM(),
                                                                     QStringLiteral("industry"));
    return m_industryMenuVC;
}

QZStockPickerDropDownMenuVC *QZStockPickerAllVC::conceptMenuVC()
{
    if (!m_conceptMenuVC)
        m_conceptMenuVC = QZStockPickerDropDownMenuVC::makeForOwner(this, m_logic->conceptDataArrM(),
                                                                    QStringLiteral("concept"));
    return m_conceptMenuVC;
}

// One click opens and the next closes, by the page's own flag and not by the window's visibility.
// mousePressEvent also clears that flag, so the two must be changed together.
void QZStockPickerAllVC::toggleWindow(bool industry)
{
    bool &open = industry ? m_isIndustryWindowOpen : m_isConceptWindowOpen;
    QPointer<QZPopWindow> &window = industry ? m_industryWindow : m_conceptWindow;
    if (open) {
        if (window)
            window->popDownWindow();
        open = false;
        return;
    }
    open = true;
    QZBaseView *box = m_boxes[size_t(industry ? AllLogic::kIndustryTag : AllLogic::kConceptTag)];
    setViewBorderColor(box, allPageColorText(qz::kTheme_f_high));
    QZStockPickerDropDownMenuVC *menu = industry ? industryMenuVC() : conceptMenuVC();
    // The window is built once and used again for later openings, while its size and place are set
    // each time because the box may have moved or scrolled.
    if (!window) {
        window = new QZPopWindow(QRectF(0, 0, QZStockPickerDropDownMenuVC::kDocumentWidth, kAllPageWindowHeight), this);
        window->setObjectName(industry ? QStringLiteral("industryWindow") : QStringLiteral("conceptWindow"));
        window->setPopDelegate(this);
        window->setHasShadow(true);
        window->setContentView(menu);
        menu->show();
    }
    window->resize(QZStockPickerDropDownMenuVC::kDocumentWidth, kAllPageWindowHeight);
    window->move(box->mapToGlobal(QPoint(0, box->height() + 3)));
    menu->scrollView()->verticalScrollBar()->setValue(0); // the top, where "全部" stands
    // A label of "全部" stands for no narrowing, so the list opens with each box ticked, whatever
    // state it was left in. Setting the state this way sends no click, and so reports no choice.
    if (m_labels[size_t(industry ? AllLogic::kIndustryTag : AllLogic::kConceptTag)]->text()
        == QString::fromUtf8(qz::QZConditionPageLogic::kAllTitle))
        menu->updateOtherBtns(Qt::Checked);
    window->popUpWindow();
}

// This handler and the next two refresh the labels themselves instead of relying on the count
// block to do it.
void QZStockPickerAllVC::exchangeMenuClick(qint64 tag)
{
    m_logic->exchangeMenuClick(tag);
    showChoiceLabels();
}

void QZStockPickerAllVC::indexMenuClick(qint64 tag)
{
    m_logic->indexMenuClick(tag);
    showChoiceLabels();
}

void QZStockPickerAllVC::listingDateMenuClick(qint64 tag)
{
    m_logic->listingDateMenuClick(tag);
    showChoiceLabels();
}

// Turns the boxes into their texts, so that the logic needs no widgets. The goal is passed on as
// it came.
void QZStockPickerAllVC::handleDropMenuString(const QList<QCheckBox *> &buttons, bool clickAll, const QString &goal)
{
    QStringList titles;
    for (const QCheckBox *button : buttons)
        titles.append(button->text());
    // The labels are shown by the count block's wrapper, before the count.
    m_logic->handleDropMenuString(titles, clickAll, goal);
}

// ---- Layout and clicks -----------------------------------------------------

double QZStockPickerAllVC::mainWindowHeight() const
{
    const QWidget *top = window();
    return top && top != this ? top->height() : 0;
}

void QZStockPickerAllVC::layoutDocument()
{
    // A main window of 1500 gives 1500 - 210 = 1290; one of 1000 would give 790 and is raised to
    // 1220, and the column then scrolls.
    const int height = std::max(int(mainWindowHeight()) - kChromeHeight, kMinimumDocumentHeight);
    m_column->resize(kDocumentWidth, height);
}

void QZStockPickerAllVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scrollView->setGeometry(rect());
    // The scroll view follows at each event, but the column is laid out again only for a new size.
    // m_currentSize starts as an invalid size, so the first event always gets through.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutDocument();
}

// A press outside the box marks its window as closed, so the next click on the box opens it again
// instead of being spent on closing. A press inside the box leaves the flag for toggleWindow,
// which needs it to tell closing from opening.
void QZStockPickerAllVC::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Boxes are measured in the column, wherever it has scrolled.
    const QPoint point = m_column->mapFrom(this, event->position().toPoint());
    QZBaseView *industry = m_boxes[size_t(AllLogic::kIndustryTag)];
    QZBaseView *conceptBox = m_boxes[size_t(AllLogic::kConceptTag)];
    if (m_isIndustryWindowOpen && !industry->geometry().contains(point))
        m_isIndustryWindowOpen = false;
    if (m_isConceptWindowOpen && !conceptBox->geometry().contains(point))
        m_isConceptWindowOpen = false;
}
