/*
 * Builds three market buttons and four module buttons once, then reuses the four for whichever
 * group is chosen. A market click moves the highlight, stores the group and relabels the module
 * buttons. A module click combines that stored group with the button's tag into a module number,
 * checks it against the current member and passes it to the delegate. The stored group and the
 * visible labels must therefore change together, which clickTabBarAction does.
 */
#include "trade/cards/QZToolBarVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "session/member/UserModel.h"
#include "trade/cards/QZToolBarLogic.h"
#include "trade/cards/QZToolBarVCDelegate.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTitleMeasure.h"

namespace {

// The colour is looked up at each call and not kept here, so a market click uses what the skin
// manager answers at that moment.
QColor toolBarSkinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Where the buttons sit in the 250 x 270 content.
constexpr int kToolBarMarketTop = 12;
// The market row is centred: 14 + 3 * 70 + 2 * 6 = 236, which leaves 14 at the right of 250.
constexpr int kToolBarMarketWidth = 70;
constexpr int kToolBarMarketHeight = 24;
constexpr int kToolBarMarketLeft = 14;
constexpr int kToolBarMarketGap = 6;
constexpr int kToolBarLineTop = 48;
// The tile columns are centred too: 17 + 2 * 100 + 16 = 233, which leaves 17 at the right.
constexpr int kToolBarTileWidth = 100;
constexpr int kToolBarTileHeight = 90;
constexpr int kToolBarTileLeft = 17;
constexpr int kToolBarTileTop = 16;
constexpr int kToolBarTileGap = 16;

} // namespace

QZToolBarVC::QZToolBarVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZToolBarVC"));
    setFixedSize(kWidth, kHeight);
    setUpUI();
    // Runs after setUpUI because it needs the buttons; it gives the first group its highlight,
    // labels and images.
    clickTabBarAction(m_publicBtn);
}

QZToolBarVC::~QZToolBarVC()
{
    // The module buttons are destroyed later, by the QWidget base, when this class's part is
    // already gone. Clearing their delegate keeps them from calling into it.
    for (QZButton *button : m_moduleBtns)
        button->setDelegate(nullptr);
}

QZButton *QZToolBarVC::moduleButton(int tag) const
{
    return tag >= 0 && tag < 4 ? m_moduleBtns[tag] : nullptr;
}

void QZToolBarVC::setUpUI()
{
    // A child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toolBarSkinColor(qz::kTheme_pop_bg));
    setPalette(palette);

    m_drawViewBgView = new DrawViewBgColor(QRect(0, kToolBarLineTop, kWidth, 1),
                                           toolBarSkinColor(qz::kTheme_f_main), this);
    m_drawViewBgView->setObjectName(QStringLiteral("drawViewBgView"));
    m_bgView = new DrawViewBgColor(QRect(0, kToolBarLineTop + 1, kWidth, kHeight - kToolBarLineTop - 1),
                                   toolBarSkinColor(qz::kTheme_kindexset_introduction_bg), this);
    m_bgView->setObjectName(QStringLiteral("bgView"));

    // The index becomes the button's tag, which clickTabBarAction reads as a
    // QZToolBarLogic::Group, so this order must follow that enum.
    const QString markets[] = {QStringLiteral("公共"), QStringLiteral("港股"), QStringLiteral("美股")};
    QZButton **marketBtns[] = {&m_publicBtn, &m_hKStocksBtn, &m_uSStocksBtn};
    for (int tag = 0; tag < 3; ++tag) {
        auto *button = new QZButton(markets[tag], QPixmap(), false, this);
        button->setObjectName(QStringLiteral("marketBtn%1").arg(tag));
        button->setTag(tag);
        button->setAlignMent(2);
        button->setTitleFont(qz::QZTitleMeasure::systemFont(12));
        button->setGeometry(kToolBarMarketLeft + tag * (kToolBarMarketWidth + kToolBarMarketGap),
                            kToolBarMarketTop, kToolBarMarketWidth, kToolBarMarketHeight);
        button->addTarget(this, [this](QZButton *b) { clickTabBarAction(b); });
        setBtnUI(button, toolBarSkinColor(qz::kTheme_kmain_bg), toolBarSkinColor(qz::kTheme_t_main));
        *marketBtns[tag] = button;
    }
    for (int tag = 0; tag < 4; ++tag) {
        // Made with an image, so the image view is there for the first layout
        // whichever group shows first.
        auto *button = new QZButton(QString(), QZSkinThemeManager::shareSkinManager()->imageForName(
                                                   QStringLiteral("QZPanel_module%1").arg(tag + 3)),
                                    false, m_bgView);
        button->setObjectName(QStringLiteral("moduleBtn%1").arg(tag));
        button->setTag(tag);
        button->setIsVertical(true);
        button->setCustomMargin(true);
        button->setDelegate(this);
        // Tags fill the grid row by row: tag 3 is column 1, row 1, at x = 17 + 116 = 133 and y =
        // 16 + 106 = 122, measured within m_bgView.
        button->setGeometry(kToolBarTileLeft + (tag % 2) * (kToolBarTileWidth + kToolBarTileGap),
                            kToolBarTileTop + (tag / 2) * (kToolBarTileHeight + kToolBarTileGap),
                            kToolBarTileWidth, kToolBarTileHeight);
        button->addTarget(this, [this](QZButton *b) { addSubViewAction(b); });
        m_moduleBtns[tag] = button;
    }
    // Gives the first market click a button to reset.
    m_tempBtn = m_publicBtn;
}

void QZToolBarVC::setBtnUI(QZButton *button, const QColor &bgColor, const QColor &titleColor)
{
    button->setBackgroundColor(bgColor);
    button->setTitleColor(titleColor);
}

// An unknown group has an empty list, so the loop does not run and the buttons keep their former
// look.
void QZToolBarVC::setToolBarUI(qint64 marketType)
{
    const QList<QZToolBarLogic::ModuleButton> group = QZToolBarLogic::groupButtons(marketType);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    for (int tag = 0; tag < 4 && tag < group.size(); ++tag) {
        QZButton *button = m_moduleBtns[tag];
        const QZToolBarLogic::ModuleButton &look = group.at(tag);
        button->setTitle(look.title);
        button->setTitleColor(skin->colorForName(qz::kTheme_t_main));
        button->setTitleFont(qz::QZTitleMeasure::systemFont(12));
        // A button without an image name keeps its last image, which does not show as such a
        // button is hidden.
        if (!look.imageName.isEmpty())
            button->setImage(skin->imageForName(look.imageName));
        // Set for both cases, since the fourth button hidden by the public group must come back
        // for the other two.
        button->setVisible(!look.hidden);
    }
}

void QZToolBarVC::clickTabBarAction(QZButton *button)
{
    if (!button)
        return;
    // The former button is reset before the new one is highlighted. In the other order, a second
    // click on the selected market would wipe its highlight.
    if (m_tempBtn)
        setBtnUI(m_tempBtn, toolBarSkinColor(qz::kTheme_kmain_bg), toolBarSkinColor(qz::kTheme_t_main));
    QZButton *selected = nullptr;
    switch (button->tag()) {
    case QZToolBarLogic::kUS:
        selected = m_uSStocksBtn;
        break;
    case QZToolBarLogic::kHongKong:
        selected = m_hKStocksBtn;
        break;
    case QZToolBarLogic::kPublic:
        selected = m_publicBtn;
        break;
    default:
        return;
    }
    setBtnUI(selected, toolBarSkinColor(qz::kTheme_btnc_h), toolBarSkinColor(qz::kTheme_t_inverse));
    m_tempBtn = selected;
    m_marketType = button->tag();
    setToolBarUI(m_marketType);
}

// The tag alone is ambiguous, as the groups share these buttons: tag 1 asks for module 1, 4 or 8
// depending on m_marketType.
void QZToolBarVC::addSubViewAction(QZButton *button)
{
    if (!button)
        return;
    if (const std::optional<qint64> module = QZToolBarLogic::moduleNumber(m_marketType, button->tag()))
        createDesVC(*module);
}

void QZToolBarVC::createDesVC(qint64 module)
{
    // The member is read at each request, so a changed account status counts from the next click
    // without rebuilding the bar.
    UserModel *member = UserModel::currentUser();
    if (!QZToolBarLogic::allowsModule(member->usStockStatus(), member->status(), module))
        return;
    if (m_delegate)
        m_delegate->createDesignationVC(module);
}

void QZToolBarVC::qzButtonMouseDown(QZButton *button, QMouseEvent *event)
{
    (void)event;
    button->setBackgroundColor(toolBarSkinColor(qz::kTheme_btnc_h));
}

void QZToolBarVC::qzButtonMouseUp(QZButton *button, QMouseEvent *event)
{
    (void)event;
    // Transparent lets the background view behind the button show again.
    button->setBackgroundColor(Qt::transparent);
}
