/*
 * Builds a condition page of choice boxes stacked over rows of range fields, and keeps these
 * widgets in step with the page logic. A click on a box reaches menuButtonAction, which by the
 * box's tag shows a single-choice QMenu or toggles a drop-down window of check boxes. The choice
 * comes back through a handler that stores it in logic(), redraws the labels from there and then
 * runs the count block. Loading a plan and resetting also change the logic first and the widgets
 * after.
 */
#include "screener/conditions/QZStockPickerFundamentalVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZStockPickerDropDownMenuVC.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTipsButton.h"

#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int kFundamentalTop = 8;
constexpr int kFundamentalBoxX = 100;
constexpr int kFundamentalBoxWidth = 158;
constexpr int kFundamentalBoxHeight = 22;
constexpr int kFundamentalTriangle = 20;

} // namespace

QZStockPickerFundamentalVC::QZStockPickerFundamentalVC(QWidget *parent)
    : QZStockPickerFundamentalVC(qz::QZConditionPageLogic::marketBlockList(QStringLiteral("HKIndustryBlockList")),
                                 qz::QZConditionPageLogic::marketBlockList(QStringLiteral("HKConceptBlockList")),
                                 parent)
{
}

QZStockPickerFundamentalVC::QZStockPickerFundamentalVC(const QVariantList &industries,
                                                       const QVariantList &concepts, QWidget *parent)
    : QZStockPickerFundamentalVC(hongKongParts(industries, concepts), parent)
{
}

QZStockPickerFundamentalVC::PageParts QZStockPickerFundamentalVC::hongKongParts(const QVariantList &industries,
                                                                                const QVariantList &concepts)
{
    // The triangle numbers are looked up by box tag, not by row: listing date (tag 2) gets 3,
    // industry (3) gets 1 and concept (4) gets 2. The two zeros belong to tags 0 and 1, for which
    // this page has no boxes.
    return {qz::QZConditionKeyTables::hkFundamentalRanges(),
            {},
            qz::QZConditionKeyTables::listingDateTitles(),
            kPageHeight,
            industries,
            concepts,
            {0, 0, 3, 1, 2},
            QString(),
            QStringLiteral("QZStockPickerFundamentalVC")};
}

QZStockPickerFundamentalVC::QZStockPickerFundamentalVC(const PageParts &parts, QWidget *parent)
    : qz::QZConditionPageView(parts.ranges, true, parts.pageHeight, parent)
{
    setObjectName(parts.objectName);
    // The logic must hold its choices before initUI runs: initUI makes one box per code choice,
    // and the first drawing of a box asks the logic what is chosen.
    logic().setCodeChoices(parts.codeChoices);
    logic().setListingDateTitles(parts.listingDateTitles);
    logic().setBlockLists(parts.industries, parts.concepts);
    initUI(parts);
}

QZStockPickerFundamentalVC::~QZStockPickerFundamentalVC()
{
    // The pop-up windows are created with this page as parent, so they can still exist after this
    // body and be deleted later by the QWidget base. Clearing the delegate now keeps them from
    // calling into a page whose own part is already gone.
    for (QZPopWindow *window : {m_industryWindow.data(), m_conceptWindow.data()}) {
        if (window)
            window->setPopDelegate(nullptr);
    }
}

void QZStockPickerFundamentalVC::initUI(const PageParts &parts)
{
    struct ChoiceRow
    {
        qint64 tag;
        QString title, tip, stem;
        QSizeF tipSize;
        TextFiledCursorSet **label;
        QZBaseView **box;
    };
    std::vector<ChoiceRow> rows;
    const auto &codeChoices = logic().codeChoices();
    // The rows below keep addresses of elements of these two vectors, so both get their full size
    // here; growing them later in this method could move the elements and leave the addresses
    // dangling.
    m_codeContainerViews.assign(codeChoices.size(), nullptr);
    m_codeLabels.assign(codeChoices.size(), nullptr);
    for (size_t i = 0; i < codeChoices.size(); ++i) {
        const auto &choice = codeChoices[i];
        // A code choice's tag is its index, and tag 2 is already the listing date's, so only
        // indexes 0 and 1 are free for code choices.
        rows.push_back({qint64(i), choice.title, choice.tip, choice.stem, choice.tipSize, &m_codeLabels[i],
                        &m_codeContainerViews[i]});
    }
    const auto &choices = qz::QZConditionKeyTables::hkFundamentalChoices();
    // These three arrays run in parallel with hkFundamentalChoices; reordering one alone would tie
    // a title to the wrong box. Rows follow this order and not the tags: without code choices, tag
    // 3 stands in row 0 and tag 2 in row 2.
    const qint64 tags[] = {kIndustryTag, kConceptTag, kListingDateTag};
    TextFiledCursorSet **labels[] = {&m_industryLabel, &m_conceptLabel, &m_listingDateLabel};
    QZBaseView **boxes[] = {&m_industryContainerView, &m_conceptContainerView, &m_listingDateContainerView};
    for (int i = 0; i < 3; ++i) {
        const auto &choice = choices[size_t(i)];
        rows.push_back({tags[i], choice.title, choice.tip, choice.stem, choice.tipSize, labels[i], boxes[i]});
    }
    for (int row = 0; row < int(rows.size()); ++row) {
        const ChoiceRow &choice = rows[size_t(row)];
        QZTipsButton *title = makeTitleButton(
            choice.title, choice.tip, choice.tipSize,
            QRect(8, kFundamentalTop + row * kRowPitch, 92, kFundamentalBoxHeight));
        title->setObjectName(choice.stem + QStringLiteral("Btn"));
        m_choiceTitles.append(title);
        *choice.box = initChoiceBox(choice.tag, row, choice.label, parts.triangleNumbers[size_t(choice.tag)]);
        (*choice.box)->setObjectName(choice.stem + QStringLiteral("ContainerView"));
        (*choice.label)->setObjectName(choice.stem + QStringLiteral("Label"));
    }
    initRangeRows(kFundamentalTop + int(rows.size()) * kRowPitch);
    if (!parts.disabledRangeKey.isEmpty()) {
        m_disabledRow = logic().rangeIndexOfKey(parts.disabledRangeKey);
        logic().setRangeDisabled(m_disabledRow);
        disableRangeRow(m_disabledRow, false);
    }
}

QPushButton *QZStockPickerFundamentalVC::setupBtnWithTag(qint64 tag, QWidget *box)
{
    auto *button = new QPushButton(box);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZStock_fold_down"))));
    button->setIconSize(QSize(10, 10));
    button->setGeometry(kFundamentalBoxWidth - kFundamentalTriangle - 1,
                        (kFundamentalBoxHeight - kFundamentalTriangle) / 2, kFundamentalTriangle,
                        kFundamentalTriangle);
    connect(button, &QPushButton::clicked, this, [this, tag] { menuButtonAction(tag); });
    return button;
}

QZBaseView *QZStockPickerFundamentalVC::initChoiceBox(qint64 tag, int row, TextFiledCursorSet **label,
                                                      int triangleNumber)
{
    auto *box = new QZBaseView(this);
    box->setTag(tag);
    box->setGeometry(kFundamentalBoxX, kFundamentalTop + row * kRowPitch, kFundamentalBoxWidth,
                     kFundamentalBoxHeight);
    QPushButton *triangle = setupBtnWithTag(tag, box);
    triangle->setObjectName(QStringLiteral("triangleBtn%1").arg(triangleNumber));

    auto *text = new TextFiledCursorSet(box);
    text->setText(QString::fromUtf8(qz::QZConditionPageLogic::kAllTitle));
    text->setReadOnly(true);
    text->setFrame(false);
    text->setFocusPolicy(Qt::NoFocus);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = text->font();
    font.setPixelSize(12);
    text->setFont(font);
    text->setGeometry(4, 1, triangle->x() - 4, kFundamentalBoxHeight - 2);
    *label = text;

    // Over the whole box: a click anywhere on it opens the choice.
    auto *cover = new QZButton(QString(), QPixmap(), true, box);
    cover->setObjectName(QStringLiteral("choiceCoverBtn%1").arg(tag));
    cover->setTag(tag);
    // The cover stops at x 137 (158 - 20 - 1), where the triangle begins, so the triangle gets its
    // own clicks; both end in menuButtonAction with the same tag.
    cover->setGeometry(0, 0, triangle->x(), kFundamentalBoxHeight);
    cover->addTarget(this, [this, tag](QZButton *) { menuButtonAction(tag); });
    // The box member is assigned only after this method returns, so triangleButton finds no box
    // yet and the triangle keeps the fold-down icon it was made with. That suits a new box, whose
    // label shows the all title.
    updateChoiceLook(box, text, tag);
    return box;
}

QZBaseView *QZStockPickerFundamentalVC::containerView(qint64 tag) const
{
    switch (tag) {
    case kIndustryTag:
        return m_industryContainerView;
    case kConceptTag:
        return m_conceptContainerView;
    case kListingDateTag:
        return m_listingDateContainerView;
    default:
        return tag >= 0 && size_t(tag) < m_codeContainerViews.size() ? m_codeContainerViews[size_t(tag)] : nullptr;
    }
}

TextFiledCursorSet *QZStockPickerFundamentalVC::choiceLabel(qint64 tag) const
{
    switch (tag) {
    case kIndustryTag:
        return m_industryLabel;
    case kConceptTag:
        return m_conceptLabel;
    case kListingDateTag:
        return m_listingDateLabel;
    default:
        return tag >= 0 && size_t(tag) < m_codeLabels.size() ? m_codeLabels[size_t(tag)] : nullptr;
    }
}

QList<QZBaseView *> QZStockPickerFundamentalVC::dropMenusArrM() const
{
    QList<QZBaseView *> boxes(m_codeContainerViews.begin(), m_codeContainerViews.end());
    boxes << m_industryContainerView << m_conceptContainerView << m_listingDateContainerView;
    return boxes;
}

QPushButton *QZStockPickerFundamentalVC::triangleButton(qint64 tag) const
{
    const QZBaseView *box = containerView(tag);
    return box ? box->findChild<QPushButton *>() : nullptr;
}

bool QZStockPickerFundamentalVC::isChoiceSet(qint64 tag) const
{
    // The single choices go by their tag, the drop-downs by their label.
    if (tag == kListingDateTag)
        return logic().listingDateIndex() != 0;
    // Position 0 counts as not set, here as for the listing date. A tag without a label ends below
    // as not set too.
    if (tag >= 0 && size_t(tag) < logic().codeChoices().size())
        return logic().codeChoiceIndex(int(tag)) != 0;
    const TextFiledCursorSet *label = choiceLabel(tag);
    return label && label->text() != QString::fromUtf8(qz::QZConditionPageLogic::kAllTitle);
}

void QZStockPickerFundamentalVC::updateChoiceLook(QZBaseView *box, TextFiledCursorSet *label, qint64 tag)
{
    if (!box || !label)
        return;
    const bool isAll = !isChoiceSet(tag);
    auto *skin = QZSkinThemeManager::shareSkinManager();
    box->setBackgroundColor(skin->colorForName(isAll ? qz::kTheme_trade_txt_bg : qz::kTheme_f_focus));
    const QColor border = skin->colorForName(isAll ? qz::kTheme_trade_borderColor : qz::kTheme_f_focus);
    box->setDrawBlock([box, border](QPainter &painter) {
        painter.setPen(QPen(border, 1.0));
        // The half-pixel inset keeps the one-pixel pen inside the box: at 158 by 22 the line runs
        // from 0.5 to 157.5 across and from 0.5 to 21.5 down.
        painter.drawRect(QRectF(box->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    });
    QPalette palette = label->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, skin->colorForName(isAll ? qz::kTheme_t_main : qz::kTheme_t_inverse));
    label->setPalette(palette);
    if (QPushButton *triangle = triangleButton(tag)) {
        triangle->setIcon(QIcon(skin->imageForName(
            isAll ? QStringLiteral("QZStock_fold_down") : QStringLiteral("QZCommon_fglist_sel"))));
    }
    box->update();
}

void QZStockPickerFundamentalVC::updateIndustryLabelBgColor()
{
    updateChoiceLook(m_industryContainerView, m_industryLabel, kIndustryTag);
}

void QZStockPickerFundamentalVC::updateConceptLabelBgColor()
{
    updateChoiceLook(m_conceptContainerView, m_conceptLabel, kConceptTag);
}

void QZStockPickerFundamentalVC::updateListingDateLabelBgColor()
{
    updateChoiceLook(m_listingDateContainerView, m_listingDateLabel, kListingDateTag);
}

QZStockPickerDropDownMenuVC *QZStockPickerFundamentalVC::industryMenuVC()
{
    // The menu is given the logic's entries once, when it is made. The member is a QPointer, so it
    // turns null if the menu is deleted, and the next call makes a new one. The goal string comes
    // back in handleDropMenuString and tells the logic which list was clicked.
    if (!m_industryMenuVC)
        m_industryMenuVC = QZStockPickerDropDownMenuVC::makeForOwner(this, logic().industryDataArrM(),
                                                                     QStringLiteral("industry"));
    return m_industryMenuVC;
}

QZStockPickerDropDownMenuVC *QZStockPickerFundamentalVC::conceptMenuVC()
{
    if (!m_conceptMenuVC)
        m_conceptMenuVC = QZStockPickerDropDownMenuVC::makeForOwner(this, logic().conceptDataArrM(),
                                                                    QStringLiteral("concept"));
    return m_conceptMenuVC;
}

QMenu *QZStockPickerFundamentalVC::choiceMenu(qint64 tag)
{
    std::vector<QString> titles;
    if (tag == kListingDateTag) {
        titles = logic().listingDateTitles();
    } else if (tag >= 0 && size_t(tag) < logic().codeChoices().size()) {
        for (const auto &item : logic().codeChoices()[size_t(tag)].items)
            titles.push_back(item.title);
    } else {
        return nullptr;
    }
    // A reference into the array, so the menu made below is kept for later calls. The array has
    // three slots, so the branches above must let only tags 0 to 2 through.
    QMenu *&menu = m_choiceMenus[size_t(tag)];
    if (!menu) {
        menu = new QMenu(this);
        static const char *const names[] = {"exchangeMenu", "indexMenu", "listingDateMenu"};
        menu->setObjectName(QString::fromLatin1(names[tag]));
        for (size_t itemTag = 0; itemTag < titles.size(); ++itemTag) {
            QAction *item = menu->addAction(titles[itemTag]);
            item->setData(qint64(itemTag));
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, tag, itemTag] {
                if (tag == kListingDateTag)
                    listingDateMenuClick(qint64(itemTag));
                else
                    codeChoiceMenuClick(int(tag), qint64(itemTag));
            });
        }
    }
    // Marked anew at every call, because a click toggles a checkable item itself: choosing the
    // current item again clears its mark, and the items are not joined in an exclusive group.
    const qint64 chosen = tag == kListingDateTag ? logic().listingDateIndex() : logic().codeChoiceIndex(int(tag));
    for (QAction *item : menu->actions())
        item->setChecked(item->data().toLongLong() == chosen);
    return menu;
}

void QZStockPickerFundamentalVC::menuButtonAction(qint64 tag)
{
    // Tags up to 2 go to choiceMenu; a null from it falls through to the next test, which ends the
    // call. popup returns at once, so the choice arrives later through the item's triggered
    // signal.
    if (QMenu *menu = tag <= kListingDateTag ? choiceMenu(tag) : nullptr) {
        QZBaseView *box = containerView(tag);
        menu->popup(box->mapToGlobal(QPoint(0, box->height() + 5)));
        return;
    }
    if (tag != kIndustryTag && tag != kConceptTag)
        return;
    // The open flag, not the window's visibility, decides: the first click on industry sets it and
    // opens the list, the second pops the window down and clears it. The references pick one flag
    // and its window, so the other drop-down's state is left alone.
    bool &open = tag == kIndustryTag ? m_isIndustryWindowOpen : m_isConceptWindowOpen;
    QPointer<QZPopWindow> &window = tag == kIndustryTag ? m_industryWindow : m_conceptWindow;
    if (open) {
        if (window)
            window->popDownWindow();
        open = false;
        return;
    }
    open = true;
    openDropDown(tag);
}

void QZStockPickerFundamentalVC::openDropDown(qint64 tag)
{
    const bool industry = tag == kIndustryTag;
    QPointer<QZPopWindow> &window = industry ? m_industryWindow : m_conceptWindow;
    QZStockPickerDropDownMenuVC *menu = industry ? industryMenuVC() : conceptMenuVC();
    if (!window) {
        window = new QZPopWindow(QRectF(0, 0, QZStockPickerDropDownMenuVC::kDocumentWidth, 500), this);
        window->setObjectName(industry ? QStringLiteral("industryWindow") : QStringLiteral("conceptWindow"));
        window->setPopDelegate(this);
        window->setHasShadow(true);
        window->setContentView(menu);
        // makeForOwner hid the menu explicitly, and Qt does not show an explicitly hidden child
        // along with its parent, so without this the window would come up empty.
        menu->show();
    }
    window->resize(QZStockPickerDropDownMenuVC::kDocumentWidth, 500);
    QZBaseView *box = industry ? m_industryContainerView : m_conceptContainerView;
    window->move(box->mapToGlobal(QPoint(0, box->height() + 3)));
    menu->scrollView()->verticalScrollBar()->setValue(0); // the top, where "全部" stands
    const TextFiledCursorSet *label = industry ? m_industryLabel : m_conceptLabel;
    if (label->text() == QString::fromUtf8(qz::QZConditionPageLogic::kAllTitle))
        menu->updateOtherBtns(Qt::Checked);
    window->popUpWindow();
}

void QZStockPickerFundamentalVC::handleDropMenuString(const QList<QCheckBox *> &buttons, bool clickAll,
                                                      const QString &goal)
{
    QStringList titles;
    for (const QCheckBox *button : buttons)
        titles.append(button->text());
    // The titles go over in the order of buttons, unsorted. The labels read the choice back from
    // the logic, so they are redrawn only after this call, and the count runs last.
    logic().applyDropMenuString(titles, clickAll, goal);
    showChoiceLabels();
    logic().runCountBlock();
}

void QZStockPickerFundamentalVC::listingDateMenuClick(qint64 tag)
{
    logic().respondsListingDateMenuClickAction(tag);
    showChoiceLabels();
    logic().runCountBlock();
}

void QZStockPickerFundamentalVC::codeChoiceMenuClick(int choice, qint64 tag)
{
    // Here choice is the box tag, while tag is the item's position in that box's menu: (1, 3)
    // means the fourth item of the second code choice.
    logic().respondsCodeChoiceMenuClickAction(choice, tag);
    showChoiceLabels();
    logic().runCountBlock();
}

void QZStockPickerFundamentalVC::showChoiceLabels()
{
    for (size_t i = 0; i < m_codeLabels.size(); ++i) {
        m_codeLabels[i]->setText(logic().codeChoiceLabel(int(i)));
        updateChoiceLook(m_codeContainerViews[i], m_codeLabels[i], qint64(i));
    }
    // Text first, look second: updateChoiceLook compares the industry and concept labels with the
    // all title, so the reverse order would colour them by their previous text.
    m_industryLabel->setText(logic().industryLabel());
    m_conceptLabel->setText(logic().conceptLabel());
    m_listingDateLabel->setText(logic().listingDateLabel());
    updateIndustryLabelBgColor();
    updateConceptLabelBgColor();
    updateListingDateLabelBgColor();
}

void QZStockPickerFundamentalVC::showRanges(bool resetEveryBorder)
{
    // The texts go first because disableRangeRow has to draw its row last. A negative
    // m_disabledRow, its initial value, means that no row is disabled.
    showRangeTexts(resetEveryBorder);
    // Emptied like the others, and still drawn as taking no input.
    if (m_disabledRow >= 0)
        disableRangeRow(m_disabledRow, true);
}

void QZStockPickerFundamentalVC::showChoicesInMenus()
{
    const QString all = QString::fromUtf8(qz::QZConditionPageLogic::kAllTitle);
    // The two getters make both menus even if neither was ever opened. The ticks have to be set
    // here, since openDropDown refreshes the boxes only for the all choice and would otherwise
    // show a selection that disagrees with the label.
    const std::pair<QZStockPickerDropDownMenuVC *, QString> menus[] = {
        {industryMenuVC(), logic().industryLabel()}, {conceptMenuVC(), logic().conceptLabel()}};
    for (const auto &[menu, label] : menus) {
        if (label == all)
            menu->resetAllBtns();
        else
            menu->updateSeletedBtnState(label);
    }
}

void QZStockPickerFundamentalVC::configFundamentalViewWithModel(const QZMyStrategyPlanModel &plan)
{
    // The three calls after this one read from the logic, so it must take the plan first. Unlike a
    // click or a reset, this method does not itself run the count block.
    logic().configWithModel(plan);
    showChoiceLabels();
    showChoicesInMenus();
    showRanges(false);
}

void QZStockPickerFundamentalVC::resetConditions()
{
    logic().clearConditions();
    showChoiceLabels();
    showChoicesInMenus();
    showRanges(true);
    logic().runCountBlock();
}

void QZStockPickerFundamentalVC::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    // Both the box geometry and the press position are in page coordinates. With the industry box
    // in row 0, covering x 100 to 257 and y 8 to 29, a press at (50, 15) clears the flag, so the
    // next click on the box opens the list; a press at (120, 15) leaves it set, so that click
    // still counts as closing. Only the flag changes here; the window is not told.
    if (m_isIndustryWindowOpen && !m_industryContainerView->geometry().contains(point))
        m_isIndustryWindowOpen = false;
    if (m_isConceptWindowOpen && !m_conceptContainerView->geometry().contains(point))
        m_isConceptWindowOpen = false;
}
