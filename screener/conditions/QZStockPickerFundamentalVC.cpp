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
    : qz::QZConditionPageView(qz::QZConditionKeyTables::hkFundamentalRanges(), true, kPageHeight, parent)
{
    setObjectName(QStringLiteral("QZStockPickerFundamentalVC"));
    logic().setBlockLists(industries, concepts);
    initUI();
}

QZStockPickerFundamentalVC::~QZStockPickerFundamentalVC()
{
    for (QZPopWindow *window : {m_industryWindow.data(), m_conceptWindow.data()}) {
        if (window)
            window->setPopDelegate(nullptr);
    }
}

void QZStockPickerFundamentalVC::initUI()
{
    const auto &choices = qz::QZConditionKeyTables::hkFundamentalChoices();
    const qint64 tags[] = {kIndustryTag, kConceptTag, kListingDateTag};
    TextFiledCursorSet **labels[] = {&m_industryLabel, &m_conceptLabel, &m_listingDateLabel};
    QZBaseView **boxes[] = {&m_industryContainerView, &m_conceptContainerView, &m_listingDateContainerView};
    for (int row = 0; row < 3; ++row) {
        const auto &choice = choices[size_t(row)];
        QZTipsButton *title = makeTitleButton(
            choice.title, choice.tip, choice.tipSize,
            QRect(8, kFundamentalTop + row * kRowPitch, 92, kFundamentalBoxHeight));
        title->setObjectName(choice.stem + QStringLiteral("Btn"));
        m_choiceTitles.append(title);
        *boxes[row] = initChoiceBox(tags[row], row, labels[row]);
        (*boxes[row])->setObjectName(choice.stem + QStringLiteral("ContainerView"));
        (*labels[row])->setObjectName(choice.stem + QStringLiteral("Label"));
    }
    initRangeRows(kFundamentalTop + 3 * kRowPitch);
}

QPushButton *QZStockPickerFundamentalVC::setupBtnWithTag(qint64 tag, QWidget *box)
{
    auto *button = new QPushButton(box);
    button->setObjectName(QStringLiteral("triangleBtn%1").arg(tag == kIndustryTag ? 1 : tag == kConceptTag ? 2 : 3));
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

QZBaseView *QZStockPickerFundamentalVC::initChoiceBox(qint64 tag, int row, TextFiledCursorSet **label)
{
    auto *box = new QZBaseView(this);
    box->setTag(tag);
    box->setGeometry(kFundamentalBoxX, kFundamentalTop + row * kRowPitch, kFundamentalBoxWidth,
                     kFundamentalBoxHeight);
    QPushButton *triangle = setupBtnWithTag(tag, box);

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
    cover->setGeometry(0, 0, triangle->x(), kFundamentalBoxHeight);
    cover->addTarget(this, [this, tag](QZButton *) { menuButtonAction(tag); });
    updateChoiceLook(box, text, tag);
    return box;
}

QPushButton *QZStockPickerFundamentalVC::triangleButton(qint64 tag) const
{
    const QZBaseView *box = tag == kIndustryTag ? m_industryContainerView
                            : tag == kConceptTag ? m_conceptContainerView
                                                 : m_listingDateContainerView;
    return box ? box->findChild<QPushButton *>() : nullptr;
}

void QZStockPickerFundamentalVC::updateChoiceLook(QZBaseView *box, TextFiledCursorSet *label, qint64 tag)
{
    if (!box || !label)
        return;
    const bool isAll = label->text() == QString::fromUtf8(qz::QZConditionPageLogic::kAllTitle);
    auto *skin = QZSkinThemeManager::shareSkinManager();
    box->setBackgroundColor(skin->colorForName(isAll ? qz::kTheme_trade_txt_bg : qz::kTheme_f_focus));
    const QColor border = skin->colorForName(isAll ? qz::kTheme_trade_borderColor : qz::kTheme_f_focus);
    box->setDrawBlock([box, border](QPainter &painter) {
        painter.setPen(QPen(border, 1.0));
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

QZStockPickerDropDownMenuVC *QZStockPickerFundamentalVC::makeMenu(const QVariantList &blocks,
                                                                  const QString &goal)
{
    auto *menu = new QZStockPickerDropDownMenuVC(blocks, this);
    menu->hide();
    QPointer<QZStockPickerFundamentalVC> weakSelf(this);
    menu->setClickBtnBlock([weakSelf, goal](bool clickAll, const QList<QCheckBox *> &buttons) {
        if (weakSelf)
            weakSelf->handleDropMenuString(buttons, clickAll, goal);
    });
    return menu;
}

QZStockPickerDropDownMenuVC *QZStockPickerFundamentalVC::industryMenuVC()
{
    if (!m_industryMenuVC)
        m_industryMenuVC = makeMenu(logic().industryDataArrM(), QStringLiteral("industry"));
    return m_industryMenuVC;
}

QZStockPickerDropDownMenuVC *QZStockPickerFundamentalVC::conceptMenuVC()
{
    if (!m_conceptMenuVC)
        m_conceptMenuVC = makeMenu(logic().conceptDataArrM(), QStringLiteral("concept"));
    return m_conceptMenuVC;
}

QMenu *QZStockPickerFundamentalVC::listingDateMenu()
{
    if (!m_listingDateMenu) {
        m_listingDateMenu = new QMenu(this);
        m_listingDateMenu->setObjectName(QStringLiteral("listingDateMenu"));
        const auto &titles = qz::QZConditionKeyTables::listingDateTitles();
        for (size_t tag = 0; tag < titles.size(); ++tag) {
            QAction *item = m_listingDateMenu->addAction(titles[tag]);
            item->setData(qint64(tag));
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, tag] { listingDateMenuClick(qint64(tag)); });
        }
    }
    for (QAction *item : m_listingDateMenu->actions())
        item->setChecked(item->data().toLongLong() == logic().listingDateIndex());
    return m_listingDateMenu;
}

void QZStockPickerFundamentalVC::menuButtonAction(qint64 tag)
{
    if (tag == kListingDateTag) {
        const QPoint below = m_listingDateContainerView->mapToGlobal(
            QPoint(0, m_listingDateContainerView->height() + 5));
        listingDateMenu()->popup(below);
        return;
    }
    if (tag != kIndustryTag && tag != kConceptTag)
        return;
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

void QZStockPickerFundamentalVC::showChoiceLabels()
{
    m_industryLabel->setText(logic().industryLabel());
    m_conceptLabel->setText(logic().conceptLabel());
    m_listingDateLabel->setText(logic().listingDateLabel());
    updateIndustryLabelBgColor();
    updateConceptLabelBgColor();
    updateListingDateLabelBgColor();
}

void QZStockPickerFundamentalVC::showChoicesInMenus()
{
    const QString all = QString::fromUtf8(qz::QZConditionPageLogic::kAllTitle);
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
    logic().configWithModel(plan);
    showChoiceLabels();
    showChoicesInMenus();
    showRangeTexts(false);
}

void QZStockPickerFundamentalVC::resetConditions()
{
    logic().clearConditions();
    showChoiceLabels();
    showChoicesInMenus();
    showRangeTexts(true);
    logic().runCountBlock();
}

void QZStockPickerFundamentalVC::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    if (m_isIndustryWindowOpen && !m_industryContainerView->geometry().contains(point))
        m_isIndustryWindowOpen = false;
    if (m_isConceptWindowOpen && !m_conceptContainerView->geometry().contains(point))
        m_isConceptWindowOpen = false;
}
