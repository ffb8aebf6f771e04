#include "charts/panel/KlineToolBarVC.h"

#include "charts/kline/QZKlineTechIdxModel.h"
#include "charts/panel/KlineToolBarDelegate.h"
#include "common/QZColorHexString.h"
#include "charts/panel/PanelSkin.h"
#include "charts/panel/QZStockSuperimposeTipsVC.h"
#include "platform/QZNotificationCenter.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZImageView.h"

#include <QAction>
#include <QEvent>
#include <QActionGroup>
#include <QFontMetricsF>
#include <QMenu>
#include <QPalette>

#include <cmath>

namespace {

QPixmap toolBarImage(const char *name)
{
    return QZSkinThemeManager::shareSkinManager()->imageForName(QString::fromLatin1(name));
}

double toolBarTextWidth(const QZLabel *label)
{
    return std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
}

QZLabel *toolBarLabel(const char *name, QWidget *parent, const QFont &font = qz::panelFont(12))
{
    auto *label = new QZLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextColor(qz::panelColor(qz::kTheme_t_main));
    return label;
}

HoverButton *toolBarHoverButton(const char *name, const char *image, QWidget *parent)
{
    auto *button = new HoverButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setNeedHover(false);
    button->setHoverBorder(false);
    button->setImage(toolBarImage(image));
    button->setAlternateImage(toolBarImage(image));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// One superimposed stock on the time-share strip: its name in brackets in
// its colour and a close button at the right.
class ToolBarChip : public QWidget
{
public:
    ToolBarChip(QWidget *parent, std::function<void(const QZStockItem &)> closeBlock)
        : QWidget(parent), m_closeBlock(std::move(closeBlock))
    {
        setObjectName(QStringLiteral("superimposeTips"));
        m_lblName = toolBarLabel("lblName", this);
        m_btnClose = toolBarHoverButton("btnClose", "QZCommon_configClosed", this);
        QObject::connect(m_btnClose, &QAbstractButton::clicked, this, [this] {
            if (m_closeBlock && m_stock)
                m_closeBlock(*m_stock);
        });
    }

    void updateWithStock(const QZStockItem &stock, const QColor &color)
    {
        m_stock = stock;
        m_lblName->setText(QZStockSuperimposeTipsVC::nameText(stock));
        m_lblName->setTextColor(color);
    }
    double nameWidth() const { return toolBarTextWidth(m_lblName); }
    QZLabel *lblName() const { return m_lblName; }

    void layoutUI()
    {
        const int top = (height() - 16) / 2;
        m_lblName->setGeometry(0, top, width() - 16, 16);
        m_btnClose->setGeometry(width() - 16, top + 2, 12, 12);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        layoutUI();
    }

private:
    std::function<void(const QZStockItem &)> m_closeBlock;
    std::optional<QZStockItem> m_stock;
    QZLabel *m_lblName = nullptr;
    HoverButton *m_btnClose = nullptr;
};

const QString kToolBarChangeTechPerfer = QStringLiteral("KQZNotificationChangeTechPerfer");

} // namespace

KlineToolBarVC::KlineToolBarVC(const QString &nibName, qint64 chartViewType, QWidget *parent,
                               qz::KlineToolBarServices services)
    : QWidget(parent), m_model(std::move(services)), m_chartViewType(chartViewType)
{
    (void)nibName;
    setObjectName(QStringLiteral("klineToolBar"));
    buildKBar();
    buildTimeChartBar();

    m_fqMenu = std::make_unique<QZMenuWindowCtr>();
    m_fqMenu->setMenuDelegate(this);
    m_fqMenu->setTxtColor(qz::panelColor(qz::kTheme_t_main));
    m_fqMenu->setBgColor(qz::panelColor(qz::kTheme_kmain_bg));
    m_fqMenu->setHoverColor(QColor(0x64, 0xb5, 0xf6));
    m_fqMenu->setHighLightColor(qz::panelColor(qz::kTheme_kmain_bg));
    m_fqMenu->setFrame(QRectF(0, 0, 80, 40));

    selectRevertRightsType(m_model.revRightsType());
    QZNotificationCenter::defaultCenter()->addObserver(this, kToolBarChangeTechPerfer, QVariant(),
                                                       [this](const QZNotification &) {
                                                           updateTechIdxPreferenceState();
                                                       });
}

KlineToolBarVC::~KlineToolBarVC()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    qz::deleteWatched(m_timeChartBar.data(), this);
}

void KlineToolBarVC::buildKBar()
{
    m_lblCode = toolBarLabel("lblCode", this, qz::panelFont(12, true));
    m_lblCode->setText(qz::KlineToolBarModel::stockCodeText(QString()));

    m_btnFq = new QZButton(QString(), QPixmap(), false, this);
    m_btnFq->setObjectName(QStringLiteral("btnFq"));
    m_btnFq->addTarget(this, [this](QZButton *) { clickFqAction(); });
    m_lblFq = toolBarLabel("lblFq", m_btnFq);
    m_lblFq->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fqArrowImgView = toolBarLabel("fqArrowImgView", m_btnFq);
    m_fqArrowImgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fqArrowImgView->setPixmap(toolBarImage("QZStock_fold_down"));
    m_fqArrowImgView->setScaledContents(true);

    m_btnTechNam = new QZButton(QString(), toolBarImage("QZStock_fold_down"), false, this);
    m_btnTechNam->setObjectName(QStringLiteral("btnTechNam"));
    m_btnTechNam->setState(0);
    m_btnTechNam->setTitleFont(qz::panelFont(12));
    m_btnTechNam->setTitleColor(qz::panelColor(qz::kTheme_t_main));
    m_btnTechNam->setAlignMent(0);
    m_btnTechNam->addTarget(this, [this](QZButton *) { showTechMenuAction(); });

    for (int i = 0; i < 7; ++i) {
        const QByteArray name = "lblMA" + QByteArray::number(i + 1);
        m_lblMA[size_t(i)] = toolBarLabel(name.constData(), this);
    }
    m_lblKCoordinateType = toolBarLabel("lblKCoordinateType", this);
    m_btnAdd = toolBarHoverButton("btnAdd", "QZStock_klineAdd", this);
    m_btnMinus = toolBarHoverButton("btnMinus", "QZStock_klineMinus", this);
    m_btnConfig = toolBarHoverButton("btnConfig", "QZStock_Panel_setter", this);
    connect(m_btnAdd, &QAbstractButton::clicked, this, [this] { clickExtendAction(m_btnAdd); });
    connect(m_btnMinus, &QAbstractButton::clicked, this, [this] { clickExtendAction(m_btnMinus); });
    connect(m_btnConfig, &QAbstractButton::clicked, this, [this] { configAction(); });
    for (int i = 0; i < 4; ++i) {
        auto *line = new QZBaseView(this);
        line->setObjectName(QStringLiteral("line%1").arg(i + 1));
        line->setBackgroundColor(qz::panelColor(qz::kTheme_f_main));
        m_lines[size_t(i)] = line;
    }
    setCurrentTechIdxType(-1);
}

void KlineToolBarVC::buildTimeChartBar()
{
    auto *bar = new QZBaseView(nullptr);
    bar->setObjectName(QStringLiteral("timeChartBar"));
    m_timeChartBar = bar;
    m_avgTitleTextField = toolBarLabel("avgTitleTextField", bar);
    m_avgTitleTextField->setTextColor(qz::panelColor(qz::kTheme_t_focus));
    m_avgTitleTextField->setText(QStringLiteral("均价线"));
    m_lblFsCoordinateType = toolBarLabel("lblFsCoordinateType", bar);
    m_lblFsCoordinateType->hide();
    m_btnFsReverse = toolBarHoverButton("btnFsReverse", "QZStock_flipClose", bar);
    m_btnFsReverse->hide();
    connect(m_btnFsReverse, &QAbstractButton::clicked, this, [this] { fsReverSuperimposeCoords(); });
    // The strip lays its content out whenever the panel resizes it.
    bar->installEventFilter(this);
}

bool KlineToolBarVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Resize, m_timeChartBar))
        _layoutUI();
    return QWidget::eventFilter(watched, event);
}

QWidget *KlineToolBarVC::currentView()
{
    if (m_chartViewType == 0 || m_chartViewType == 1)
        return m_timeChartBar.data();
    return this;
}

QZBaseView *KlineToolBarVC::timeChartBar() const
{
    return m_timeChartBar;
}

// ---- Price adjustment -----------------------------------------------------------------

void KlineToolBarVC::selectRevertRightsType(qint64 type)
{
    if (m_fqMenu && m_fqMenu->isOpen())
        m_fqMenu->closeWindow();
    m_model.selectRevertRightsType(type);
    m_lblFq->setText(fqTitle());
    checkFqItem();
    layoutKBar();
    if (m_delegate)
        m_delegate->klineToolBarChooseRevertRightType(this, type);
}

void KlineToolBarVC::buildMenu()
{
    if (m_menu)
        return;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("fqTypeMenu"));
    auto *group = new QActionGroup(m_menu);
    group->setExclusive(true);
    const QStringList titles = qz::KlineToolBarModel::fqMenuTitles();
    for (int tag = 0; tag < titles.size(); ++tag) {
        QAction *item = m_menu->addAction(titles.at(tag));
        item->setData(tag);
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] { selectRevertRightsType(tag); });
    }
}

void KlineToolBarVC::checkFqItem()
{
    if (!m_menu)
        return;
    for (QAction *item : m_menu->actions())
        item->setChecked(item->data().toLongLong() == m_model.revRightsType());
}

void KlineToolBarVC::clickFqAction()
{
    buildMenu();
    qz::applyPanelMenuColours(m_menu);
    checkFqItem();
    popCarouselStyleActionPopMenu(m_btnFq, m_menu);
}

void KlineToolBarVC::popCarouselStyleActionPopMenu(QWidget *sender, QMenu *menu)
{
    // Just under the button, 5 points below its lower edge.
    menu->popup(sender->mapToGlobal(QPoint(0, sender->height() + 5)));
}

// ---- Main-chart overlay ------------------------------------------------------------------

void KlineToolBarVC::buildTechTypeMenu()
{
    if (m_techTypeMenu)
        return;
    m_techTypeMenu = new QMenu(this);
    m_techTypeMenu->setObjectName(QStringLiteral("techTypeMenu"));
    // One of four, or none when the overlay is another.
    auto *group = new QActionGroup(m_techTypeMenu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QList<qint64> tags = qz::KlineToolBarModel::techMenuTags();
    for (int i = 0; i < tags.size(); ++i) {
        QAction *item = m_techTypeMenu->addAction(m_tipsArray.value(i));
        const qint64 tag = tags.at(i);
        item->setData(tag);
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] {
            if (tag != m_model.currentTechIdxType())
                selectMainTechType(tag, true);
            else
                checkTechItem();
        });
    }
}

void KlineToolBarVC::checkTechItem()
{
    if (!m_techTypeMenu)
        return;
    for (QAction *item : m_techTypeMenu->actions())
        item->setChecked(item->data().toLongLong() == m_model.currentTechIdxType());
}

void KlineToolBarVC::showTechMenuAction()
{
    const QList<qint64> types = m_delegate ? m_delegate->kLineMainTechTypesforToolBar(this) : QList<qint64>();
    if (types.isEmpty())
        return;
    if (m_tipsArray.isEmpty())
        for (qint64 type : types)
            m_tipsArray.append(qz::QZKlineTechIdxModel::techIdxTipsWithType(type));
    buildTechTypeMenu();
    qz::applyPanelMenuColours(m_techTypeMenu);
    checkTechItem();
    popCarouselStyleActionPopMenu(m_btnTechNam, m_techTypeMenu);
}

void KlineToolBarVC::setCurrentTechIdxType(qint64 type)
{
    m_model.setCurrentTechIdxType(type);
    m_btnTechNam->setTitle(m_model.techButtonTitle());
    m_btnTechNam->setTitleColor(qz::panelColor(qz::kTheme_t_main));
    updateTechIdxPreferenceState();
}

void KlineToolBarVC::selectMainTechType(qint64 type, bool trigger)
{
    setCurrentTechIdxType(type);
    m_btnConfig->setVisible(m_model.configVisible());
    checkTechItem();
    layoutKBar();
    if (trigger && m_delegate)
        m_delegate->klineToolBarChooseMainTechIdxType(this, type);
}

// ---- Legend -------------------------------------------------------------------------------

void KlineToolBarVC::updateTechIdxPreferenceState()
{
    const qz::KlineToolBarModel::Legend legend =
        m_model.legend(m_currentRecord ? &*m_currentRecord : nullptr);
    _updateKTipsEnable(legend);
    _updateTipsKTipsColor(legend);
    _updateTipsVisible(legend);
    updateMaValue(m_currentRecord ? &*m_currentRecord : nullptr);
}

void KlineToolBarVC::_updateKTipsEnable(const qz::KlineToolBarModel::Legend &legend)
{
    for (int i = 0; i < 7; ++i)
        m_lblMA[size_t(i)]->setEnabled(legend[size_t(i)].enabled);
}

void KlineToolBarVC::_updateTipsKTipsColor(const qz::KlineToolBarModel::Legend &legend)
{
    for (int i = 0; i < 7; ++i)
        if (legend[size_t(i)].color)
            m_lblMA[size_t(i)]->setTextColor(*legend[size_t(i)].color);
}

void KlineToolBarVC::_updateTipsVisible(const qz::KlineToolBarModel::Legend &legend)
{
    for (int i = 0; i < 7; ++i)
        m_lblMA[size_t(i)]->setVisible(legend[size_t(i)].visible);
}

void KlineToolBarVC::updateMaValue(const KLineChartRecordEntity *record)
{
    if (record != (m_currentRecord ? &*m_currentRecord : nullptr)) {
        if (record)
            m_currentRecord = *record;
        else
            m_currentRecord.reset();
    }
    const qz::KlineToolBarModel::Legend legend =
        m_model.legend(m_currentRecord ? &*m_currentRecord : nullptr);
    for (int i = 0; i < 7; ++i)
        m_lblMA[size_t(i)]->setText(legend[size_t(i)].text);
    layoutKBar();
}

// ---- Labels and buttons -------------------------------------------------------------------

void KlineToolBarVC::setKCoordsType(qint64 type)
{
    m_kCoordsType = type;
    m_lblKCoordinateType->setText(qz::KlineToolBarModel::kCoordsTitle(type));
    layoutKBar();
}

void KlineToolBarVC::setIsFullCoordinate(bool value)
{
    m_isFullCoordinate = value;
    m_lblFsCoordinateType->setVisible(value);
    m_lblFsCoordinateType->setText(qz::KlineToolBarModel::fullCoordinateTitle(value));
    _layoutUI();
}

void KlineToolBarVC::setStockCode(const QString &code)
{
    m_lblCode->setText(qz::KlineToolBarModel::stockCodeText(code));
    layoutKBar();
}

void KlineToolBarVC::clickExtendAction(QObject *sender)
{
    if (!m_delegate)
        return;
    if (sender == m_btnAdd)
        m_delegate->klineToolBarClickAdd(this);
    else
        m_delegate->klineToolBarClickMinus(this);
}

void KlineToolBarVC::clickRefresh()
{
    if (m_delegate)
        m_delegate->klineToolBarDidRefresh(this);
}

void KlineToolBarVC::configAction()
{
    if (m_delegate)
        m_delegate->klineToolBarClickConfigWithType(this, m_model.currentTechIdxType());
}

// ---- Superimposed stocks ----------------------------------------------------------------------

void KlineToolBarVC::setChartReverState(bool value)
{
    m_chartReverState = value;
    _updateReverseBtnState();
}

QList<QWidget *> KlineToolBarVC::arrFsSuperimposeTips() const
{
    QList<QWidget *> chips;
    for (const QPointer<QWidget> &chip : m_arrFsSuperimposeTips)
        if (chip)
            chips.append(chip.data());
    return chips;
}

void KlineToolBarVC::setArrFsSuperimposeItems(const QList<QZStockItem> &items)
{
    m_arrFsSuperimposeItems = items;
    QPointer<KlineToolBarVC> self = this;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i >= m_arrFsSuperimposeTips.size() || !m_arrFsSuperimposeTips.at(i)) {
            auto *chip = new ToolBarChip(m_timeChartBar, [self](const QZStockItem &stock) {
                if (self)
                    self->closeChip(stock);
            });
            chip->show();
            if (i < m_arrFsSuperimposeTips.size())
                m_arrFsSuperimposeTips[i] = chip;
            else
                m_arrFsSuperimposeTips.append(chip);
        }
        static_cast<ToolBarChip *>(m_arrFsSuperimposeTips.at(i).data())
            ->updateWithStock(items.at(i), qz::KlineToolBarModel::superimposeColorWithIndex(i));
    }
    // Later, not now: the chip asking may be one of those going.
    while (m_arrFsSuperimposeTips.size() > items.size())
        if (QWidget *chip = m_arrFsSuperimposeTips.takeLast()) {
            chip->hide();
            chip->deleteLater();
        }
    _updateSuperimposeLayout();
    _updateReverseBtnState();
}

void KlineToolBarVC::closeChip(const QZStockItem &stock)
{
    if (m_delegate)
        m_delegate->klineToolBarCloseSuperimposeStock(this, stock);
    // The panel may have handed a new list meanwhile; find the stock anew.
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_arrFsSuperimposeItems.size(); ++i)
        if (m_arrFsSuperimposeItems.at(i).securityCode() == stock.securityCode() &&
            m_arrFsSuperimposeItems.at(i).dataType() == stock.dataType()) {
            at = i;
            break;
        }
    if (at >= 0 && at < m_arrFsSuperimposeTips.size()) {
        if (QWidget *chip = m_arrFsSuperimposeTips.takeAt(at)) {
            chip->hide();
            chip->deleteLater();
        }
    }
}

void KlineToolBarVC::_updateSuperimposeLayout()
{
    if (!m_timeChartBar)
        return;
    const QZLabel *anchor = m_isFullCoordinate ? m_lblFsCoordinateType : m_avgTitleTextField;
    QList<double> widths;
    for (const QPointer<QWidget> &chip : std::as_const(m_arrFsSuperimposeTips))
        widths.append(chip ? static_cast<const ToolBarChip *>(chip.data())->nameWidth() : 0.0);
    const QList<QRect> frames = qz::KlineToolBarModel::superimposeLayout(
        anchor->geometry().right() + 1 + qz::KlineToolBarModel::kChipGap, m_timeChartBar->height(), widths);
    for (qsizetype i = 0; i < frames.size(); ++i)
        if (QWidget *chip = m_arrFsSuperimposeTips.at(i)) {
            chip->setGeometry(frames.at(i));
            static_cast<ToolBarChip *>(chip)->layoutUI();
        }
    const int after = frames.isEmpty() ? anchor->geometry().right() + 1 : frames.last().right() + 1;
    m_btnFsReverse->setGeometry(after + 4, (m_timeChartBar->height() - 16) / 2, 16, 16);
}

void KlineToolBarVC::_updateReverseBtnState()
{
    m_btnFsReverse->setVisible(m_model.reverseButtonVisible(m_arrFsSuperimposeItems.size()));
    const QPixmap image =
        QZSkinThemeManager::shareSkinManager()->imageForName(qz::KlineToolBarModel::reverseButtonImage(m_chartReverState));
    m_btnFsReverse->setImage(image);
    m_btnFsReverse->setAlternateImage(image);
    m_btnFsReverse->setToolTip(qz::KlineToolBarModel::reverseButtonTips(m_chartReverState));
}

void KlineToolBarVC::fsReverSuperimposeCoords()
{
    if (m_fsCoordsReverseBlock)
        m_fsCoordsReverseBlock();
    _updateReverseBtnState();
}

// ---- Layout -----------------------------------------------------------------------------------

void KlineToolBarVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutKBar();
}

void KlineToolBarVC::_layoutUI()
{
    if (!m_timeChartBar)
        return;
    const int h = m_timeChartBar->height();
    const double avgWidth = toolBarTextWidth(m_avgTitleTextField);
    m_avgTitleTextField->setGeometry(8, 0, int(avgWidth), h);
    // The label's place is fixed: 68 from the left, 49 wide, 13 high.
    m_lblFsCoordinateType->setGeometry(68, (h - 13) / 2, 49, 13);
    _updateSuperimposeLayout();
    layoutKBar();
}

void KlineToolBarVC::layoutKBar()
{
    const int h = height();
    const int w = width();
    if (h <= 0 || w <= 0)
        return;
    const auto placeLine = [h](QWidget *line, int x) { line->setGeometry(x, (h - 12) / 2, 1, 12); };
    int x = 8;
    const int codeWidth = int(toolBarTextWidth(m_lblCode));
    m_lblCode->setGeometry(x, 0, codeWidth, h);
    x += codeWidth + 8;
    placeLine(m_lines[0], x);
    x += 1 + 8;
    const int fqWidth = int(toolBarTextWidth(m_lblFq));
    m_btnFq->setGeometry(x, 0, fqWidth + 4 + 10, h);
    m_lblFq->setGeometry(0, 0, fqWidth, h);
    m_fqArrowImgView->setGeometry(fqWidth + 4, (h - 10) / 2, 10, 10);
    x += fqWidth + 14 + 8;
    placeLine(m_lines[1], x);
    x += 1 + 8;
    const int techWidth =
        int(std::ceil(QFontMetricsF(qz::panelFont(12)).horizontalAdvance(m_model.techButtonTitle()))) + 18;
    m_btnTechNam->setGeometry(x, 0, techWidth, h);
    x += techWidth + 8;
    placeLine(m_lines[2], x);
    x += 1 + 10;

    const int minusRight = int(m_model.btnMinusRight());
    m_btnConfig->setGeometry(w - 12 - 16, (h - 16) / 2, 16, 16);
    m_btnMinus->setGeometry(w - minusRight - 16, (h - 16) / 2, 16, 16);
    m_btnAdd->setGeometry(m_btnMinus->x() - 8 - 16, (h - 16) / 2, 16, 16);
    placeLine(m_lines[3], m_btnAdd->x() - 8);
    const int coordsWidth = int(toolBarTextWidth(m_lblKCoordinateType));
    m_lblKCoordinateType->setGeometry(m_lines[3]->x() - 8 - coordsWidth, 0, coordsWidth, h);

    // On a narrow panel the legend gives way: a label that would run into
    // the axis label or the zoom buttons is not shown.
    const int limit = (coordsWidth > 0 ? m_lblKCoordinateType->x() : m_lines[3]->x()) - 8;
    for (QZLabel *label : m_lblMA) {
        const int width = int(toolBarTextWidth(label));
        if (!label->isVisibleTo(this) || label->text().isEmpty() || x + width > limit) {
            label->setGeometry(x, 0, 0, h);
            continue;
        }
        label->setGeometry(x, 0, width, h);
        x += width + 10;
    }
}

// ---- Menu windows -------------------------------------------------------------------------------

QZMenuWindowCtr *KlineToolBarVC::techIdxMenu()
{
    if (!m_techIdxMenu) {
        const QZColorConfiger &colours = QZClientConfig::shareClientConfig()->colorConfiger();
        m_techIdxMenu = std::make_unique<QZMenuWindowCtr>();
        m_techIdxMenu->setMenuDelegate(this);
        m_techIdxMenu->setTxtColor(QZColorHexString::colorWithHexString(colours.txtMainColor()));
        m_techIdxMenu->setBgColor(QZColorHexString::colorWithHexString(colours.menuOddColor()));
        m_techIdxMenu->setHighLightColor(QZColorHexString::colorWithHexString(colours.tableBgColor()));
        m_techIdxMenu->setHoverColor(QColor(0x64, 0xb5, 0xf6));
        m_techIdxMenu->setIsCancelIntervalBgColor(true);
        m_techIdxMenu->setFrame(QRectF(0, 0, 80, 40));
    }
    return m_techIdxMenu.get();
}

void KlineToolBarVC::popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                                         bool atDetailIcon)
{
    (void)atDetailIcon;
    if (!item)
        return;
    if (menu == m_fqMenu.get()) {
        m_fqMenu->closeWindow();
        selectRevertRightsType(item->tag);
    } else if (menu == m_techIdxMenu.get() && item->tag != m_model.currentTechIdxType()) {
        selectMainTechType(item->tag, true);
    }
}
