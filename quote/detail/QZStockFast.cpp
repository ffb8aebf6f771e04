/*
 * Runs the information bar under the chart: a tab strip with an expand button and F10 button,
 * above a content area that shows one tab at a time. A tab's content is built through the hooks
 * the first time it is needed, then kept by type and refilled as the security changes. Selection
 * goes through tabViewDidSelectIndex, which switches the content, stores the choice and forces a
 * refill. Whether the bar is expanded lives in a preference rather than in a member, and the owner
 * resizes the bar through m_expandBlock. After m_stockItem changes, decode() has to run before the
 * strip or the F10 visibility is worked out.
 */
#include "quote/detail/QZStockFast.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/detail/QZDetailSkinArea.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/web/QZCompanyProfileUrl.h"
#include "uikit/web/QZCompanyProfileWindow.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QAbstractButton>
#include <QPainter>
#include <QResizeEvent>

using qz::QZStockFastModel;

namespace {

// The strip's "F10": its title in the skin's pop-up title colour.
class QZStockFastF10Button : public QAbstractButton
{
public:
    explicit QZStockFastF10Button(QWidget *parent) : QAbstractButton(parent)
    {
        setText(QStringLiteral("F10"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The colour is looked up on each paint, so a skin change shows at the next repaint without
    // rebuilding the button.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_kpop_title));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

QString stockFastImage(const char *name)
{
    return QZSkinThemeManager::shareSkinManager()->imageStringForName(QString::fromLatin1(name));
}

} // namespace

// The parent given here owns the bar through Qt's widget tree; with a null parent the caller has
// to delete it.
QZStockFast *QZStockFast::initStockFastWithStock(const QZStockItem &stock,
                                                 const qz::QZStockFastHooks &hooks, QWidget *parent,
                                                 bool fromFirstLogin)
{
    return new QZStockFast(stock, hooks, parent, fromFirstLogin);
}

// The lifetime handlers pass appear and disappear to every content built so far, including those
// of tabs now hidden. Contents without a ScreenLifetime are passed over. decode() comes before
// _initUI() because the F10 visibility is worked out from the market and stock types it fills in.
QZStockFast::QZStockFast(const QZStockItem &stock, const qz::QZStockFastHooks &hooks,
                         QWidget *parent, bool fromFirstLogin)
    : QWidget(parent), m_hooks(hooks), m_stockItem(stock), m_fromFirstLogin(fromFirstLogin)
{
    setObjectName(QStringLiteral("fastView"));
    const auto each = [this](void (qz::ScreenLifetime::*hook)()) {
        for (const QPointer<QWidget> &view : std::as_const(m_contentViews))
            if (view)
                if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(view))
                    (lifetime->*hook)();
    };
    m_lifetime.setAppearHandler([each] { each(&qz::ScreenLifetime::appear); });
    m_lifetime.setDisappearHandler([each] { each(&qz::ScreenLifetime::disappear); });
    decode();
    _initUI();
}

// The strip is a descendant widget, so ~QWidget deletes it after this class's members are gone.
// Dropping the delegate first keeps it from calling back into a half-destroyed bar.
QZStockFast::~QZStockFast()
{
    if (m_tabMenu)
        m_tabMenu->setDelegate(nullptr);
}

// Derives m_marketType and m_stockType from the data type alone; a change of code within the same
// data type leaves both as they were.
void QZStockFast::decode()
{
    CommonTools::judgeMarket(&m_marketType, &m_stockType, m_stockItem.dataType());
}

// Builds the fixed widgets first and calls setUpUI() after them, because that ends in _layoutUI(),
// which places the content area, the expand button, the F10 button and its line without null
// checks.
void QZStockFast::_initUI()
{
    m_tabBgView = new qz::QZDetailSkinArea(qz::kTheme_kmain_bg2, this);
    m_tabBgView->setObjectName(QStringLiteral("tabBgView"));
    m_contentBgView = new QWidget(this);
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));

    // Starts with the shrink picture and tip whatever the stored state is; _expandBottom() sets
    // the pair that fits the state.
    m_expandBtn = new QZTipsButton(QRect(), stockFastImage("QZStock_bottomShrink"), QStringLiteral("收起资讯栏"),
                                   QSizeF(68, 18), m_tabBgView);
    m_expandBtn->setObjectName(QStringLiteral("expandButton"));
    m_expandBtn->setNeedHover(true);
    QPointer<QZStockFast> self(this);
    m_expandBtn->setClickBlock([self](auto &&...) {
        if (self)
            self->btnExpandAction();
    });

    m_f10Btn = new QZStockFastF10Button(m_tabBgView);
    m_f10Btn->setObjectName(QStringLiteral("f10Button"));
    m_f10Btn->hide();
    // F10 itself goes through the main window's shortcut table.
    connect(m_f10Btn, &QAbstractButton::clicked, this, [this] { F10Action(); });
    m_f10Line = new qz::QZDetailSkinArea(qz::kTheme_f_main, m_tabBgView);
    m_f10Line->setObjectName(QStringLiteral("f10Line"));
    m_f10Line->hide();
    setUpUI();
    m_f10Btn->setVisible(QZStockFastModel::showsF10(m_marketType, m_stockType));
    m_f10Line->setVisible(QZStockFastModel::showsF10Line(m_stockType));
    // The shown tab is filled once for the security the bar is built on: a
    // refresh with that same security (a restore) asks for nothing.
    QMetaObject::invokeMethod(
        this,
        [self] {
            // m_filled is already true when setUpUI() switched tabs or a forced refresh came
            // before the event loop got here, and the content is then not asked for twice.
            if (self && !self->m_filled)
                self->_refreshData(true);
        },
        Qt::QueuedConnection);
}

// Replaces the strip and picks its starting tab. It runs once at build and again when the data
// type changes, so it must work both with and without an earlier strip.
void QZStockFast::setUpUI()
{
    if (m_tabMenu) {
        // deleteLater() leaves the old strip alive until the event loop runs, so it is cut off and
        // hidden at once to keep it from reporting selections or showing beside the new one.
        m_tabMenu->setDelegate(nullptr);
        m_tabMenu->hide();
        m_tabMenu->deleteLater();
        m_tabMenu = nullptr;
    }
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QFont font;
    font.setPixelSize(12);
    m_tabMenu = QZTabView::initWidthSelfFitTabWithTitle(
        tabTitles(), font, skin->colorForName(qz::kTheme_t_main), skin->colorForName(qz::kTheme_t_focus1),
        skin->colorForName(qz::kTheme_kmain_bg2), skin->colorForName(qz::kTheme_btnc_down2), {}, {}, false, this,
        QZStockFastModel::kStripHeight, m_tabBgView);
    m_tabMenu->setObjectName(QStringLiteral("fastTabMenu"));
    // A child added to a parent that is already visible stays hidden until shown, which is the
    // case when the strip is rebuilt later.
    m_tabMenu->show();

    const QVariant viewBeforeQuit =
        m_fromFirstLogin ? QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QZStockFastModel::kViewBeforeQuit))
                         : QVariant();
    const QZStockFastModel::Selection selection = QZStockFastModel::selection(
        m_fromFirstLogin, viewBeforeQuit,
        QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QZStockFastModel::kSelectedTypePreference)),
        tabTitles());
    // The first-login mark counts for one build only: a later rebuild for another data type passes
    // false and an empty saved view to the selection.
    m_fromFirstLogin = false;
    switch (selection.kind) {
    case QZStockFastModel::Selection::Restore:
        // The null tab view marks a selection made by code: the content switches, but a collapsed
        // bar is not expanded and its stored state stays as it is.
        tabViewDidSelectIndex(nullptr, selection.index);
        m_tabMenu->selectTab(selection.index, false);
        break;
    case QZStockFastModel::Selection::SelectStrip:
        m_tabMenu->selectTab(selection.index, isExpanded());
        break;
    case QZStockFastModel::Selection::DidSelect:
        tabViewDidSelectIndex(nullptr, selection.index);
        break;
    case QZStockFastModel::Selection::ClickFirst:
        m_tabMenu->selectTab(0);
        break;
    }
    _layoutUI();
    _updateMenuSelectedState();
}

void QZStockFast::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A size that _layoutUI() has already handled is skipped.
    if (size() != m_lastLayoutSize)
        _layoutUI();
}

// Places the strip parts and the selected content. Looking the content up may also build it, so a
// layout can be what first creates a tab's view.
void QZStockFast::_layoutUI()
{
    m_lastLayoutSize = size();
    const QZStockFastModel::Frames f = QZStockFastModel::layout(width(), height(), int(types().size()));
    m_tabBgView->setGeometry(f.strip.toRect());
    m_contentBgView->setGeometry(f.content.toRect());
    m_expandBtn->setGeometry(f.expandButton.toRect());
    m_tabMenu->setGeometry(f.tabs.toRect());
    m_f10Btn->setGeometry(f.f10Button.toRect());
    m_f10Line->setGeometry(f.f10Line.toRect());
    if (QWidget *content = contentViewWithTapType(m_selectedType)) {
        // The type 3 content is moved up one pixel and made one taller, so the content area cuts
        // off its top row while the bottom edge still meets. In an area 200 high it gets y = -1
        // and height 201.
        const int extra = m_selectedType == 3 ? 1 : 0;
        content->setGeometry(0, -extra, m_contentBgView->width(), m_contentBgView->height() + extra);
    }
}

// Returns the content for a type, building it on first use and resetting it to the full content
// area on each call. An unknown type gives null, so callers must check. The make hooks get the
// security of the moment of building; later ones reach the view through _refreshData().
QWidget *QZStockFast::contentViewWithTapType(qint64 type)
{
    QWidget *view = m_contentViews.value(type);
    if (!view) {
        QPointer<QZStockFast> self(this);
        switch (type) {
        case 0:
        case 1:
        case 2:
            if (m_hooks.makeNewsView)
                view = m_hooks.makeNewsView(m_stockItem, type, m_contentBgView);
            break;
        case 3:
            if (m_hooks.makeWarrantView)
                view = m_hooks.makeWarrantView(
                    m_stockItem,
                    [self](const QZStockItem &warrant) {
                        if (self && self->m_doubleClickWarrantBlock)
                            self->m_doubleClickWarrantBlock(warrant);
                    },
                    m_contentBgView);
            break;
        case 4:
            if (m_hooks.makeInvestNotes)
                view = m_hooks.makeInvestNotes(m_stockItem, m_contentBgView);
            break;
        default:
            return nullptr;
        }
        // Covers both an unset hook and a hook that returned null, so a known type has a view
        // either way.
        if (!view) {
            auto *panel = new qz::ModulePlaceholderPanel(QZStockFastModel::tabTitle(type), m_contentBgView);
            panel->setDetailStock(m_stockItem);
            view = panel;
        }
        view->setObjectName(QStringLiteral("fastContent%1").arg(type));
        m_contentViews.insert(type, view);
        // A view built while the bar is on screen has missed the appear pass of the lifetime
        // handler, so it gets its own here.
        if (m_lifetime.isShown())
            if (qz::ScreenLifetime *lifetime = qz::ScreenLifetime::of(view))
                lifetime->appear();
    }
    if (view->parentWidget() != m_contentBgView)
        view->setParent(m_contentBgView);
    view->setGeometry(QRect(QPoint(0, 0), m_contentBgView->size()));
    return view;
}

// A non-null tabView means the strip reported the selection. Choosing the tab already selected
// then changes no content but still expands a collapsed bar.
void QZStockFast::tabViewDidSelectIndex(QZTabView *tabView, qint64 index)
{
    const qint64 type = fastTypeWithIndex(index);
    if (type != m_selectedType) {
        // Only direct children are hidden, so widgets inside each content keep their own
        // visibility for when the tab returns.
        for (QWidget *child : m_contentBgView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->hide();
        QWidget *content = contentViewWithTapType(type);
        if (content)
            content->show();
        // Set before the two calls below, since both find their view through m_selectedType. The
        // layout goes last because the lookup in _refreshData() resets the geometry and would undo
        // the one-pixel shift of type 3.
        m_selectedType = type;
        QZPreferenceManager::setPreferenceValue(QZStockFastModel::preferenceText(type),
                                                QString::fromLatin1(QZStockFastModel::kSelectedTypePreference));
        QZStackArea::shareStackManager()->pushPreView(QZStockFastModel::viewState(
            index, m_stockItem.securityCode(), m_stockItem.name(), m_stockItem.dataType()));
        _refreshData(true);
        _layoutUI();
    }
    if (tabView && !isExpanded())
        btnExpandAction();
}

// Without a stock, the shown tab is refilled by force for the current security. With one, the
// force depends on both the flag and a changed code: the same code with the flag set gives true &&
// false, so a news tab asks for nothing.
void QZStockFast::refresh(const std::optional<QZStockItem> &stock, bool refreshWhenCodeChaged)
{
    if (!stock) {
        _refreshData(true);
        return;
    }
    // Both comparisons need the old security, so they come before m_stockItem is replaced.
    const bool sameType = stock->dataType() == m_stockItem.dataType();
    const bool sameCode = stock->securityCode() == m_stockItem.securityCode();
    m_stockItem = QZStockItem::itemWithCode(stock->securityCode(), stock->name(), stock->dataType());
    decode();
    // The strip is rebuilt only for another data type, after decode(), so that it is set up with
    // the new security's values in place.
    if (!sameType)
        setUpUI();
    _refreshData(refreshWhenCodeChaged && !sameCode);
    m_f10Btn->setVisible(QZStockFastModel::showsF10(m_marketType, m_stockType));
    m_f10Line->setVisible(QZStockFastModel::showsF10Line(m_stockType));
}

// Brings the selected content up to date; the other tabs wait until they are selected. Types 0 to
// 2 are refilled only when forced, while types 3 and 4 are refilled on every call.
void QZStockFast::_refreshData(bool force)
{
    QWidget *view = contentViewWithTapType(m_selectedType);
    // Setting a parent hides a widget, and one built under a visible parent starts hidden. While
    // the bar itself is hidden nothing is shown here.
    if (view && !view->isVisible() && isVisible())
        view->show();
    const QZStockItem fresh = QZStockItem::itemWithCode(m_stockItem.securityCode(), m_stockItem.name(),
                                                        m_stockItem.dataType());
    if (!view)
        return;
    // A placeholder was made by this class and not by a make hook, so it is given the stock
    // directly and kept away from the refresh hooks.
    auto *placeholder = qobject_cast<qz::ModulePlaceholderPanel *>(view);
    if (force)
        m_filled = true;
    if (force && m_selectedType >= 0 && m_selectedType <= 2) {
        if (m_hooks.refreshNewsView && !placeholder)
            m_hooks.refreshNewsView(view, fresh, m_selectedType);
        else if (placeholder)
            placeholder->setDetailStock(fresh);
        return;
    }
    if (m_selectedType == 4) {
        if (m_hooks.refreshInvestNotes && !placeholder)
            m_hooks.refreshInvestNotes(view);
        else if (placeholder)
            placeholder->setDetailStock(fresh);
    } else if (m_selectedType == 3) {
        if (m_hooks.setWarrantModel && !placeholder)
            m_hooks.setWarrantModel(view, fresh);
        else if (placeholder)
            placeholder->setDetailStock(fresh);
    }
}

// Reads the preference each time, so bars built one after another share the state. An invalid
// value converts to false, which means collapsed.
bool QZStockFast::isExpanded() const
{
    return QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QZStockFastModel::kStatePreference)).toBool();
}

void QZStockFast::btnExpandAction()
{
    _expandBottom(!isExpanded(), false);
}

// Applies the stored state again without flipping it, and passes shouldUpdate as true so the owner
// can tell this from a click on the button.
void QZStockFast::updateInfoBarState()
{
    _expandBottom(isExpanded(), true);
}

// The preference is written first because _updateMenuSelectedState() reads it back through
// isExpanded(); in the other order the strip would be marked for the old state.
void QZStockFast::_expandBottom(bool expand, bool shouldUpdate)
{
    QZPreferenceManager::setPreferenceValue(expand, QString::fromLatin1(QZStockFastModel::kStatePreference));
    const char *image = expand ? "QZStock_bottomShrink" : "QZStock_bottomExpand";
    const QString tip = expand ? QStringLiteral("收起资讯栏") : QStringLiteral("展开资讯栏");
    if (m_expandBlock)
        m_expandBlock(expand, shouldUpdate);
    m_expandBtn->setImageName(stockFastImage(image));
    m_expandBtn->setText(tip);
    _updateMenuSelectedState();
}

// A collapsed bar marks no tab, yet m_selectedType is kept, so expanding marks the same tab again.
void QZStockFast::_updateMenuSelectedState()
{
    if (!m_tabMenu)
        return;
    if (!isExpanded()) {
        m_tabMenu->deselectAll();
        return;
    }
    // The strip counts positions, not types: if types() held 0, 1, 2 and 4, type 4 would be at
    // position 3. A type not in the list gives -1 and falls back to the first tab.
    const qint64 position = types().indexOf(m_selectedType);
    m_tabMenu->selectTab(position < 0 ? 0 : position, false);
}

void QZStockFast::F10Action()
{
    // Hiding the button does not stop other callers, so the same test is repeated here.
    if (!QZStockFastModel::showsF10(m_marketType, m_stockType))
        return;
    // The address is optional and is passed on even when empty, so a showCompanyProfile hook has
    // to handle having none.
    const std::optional<QUrl> url = qz::companyProfileUrl(QZClientConfig::shareClientConfig()->urls().companyProfile,
                                                          m_stockItem.securityCode(), m_stockItem.dataType());
    if (m_hooks.showCompanyProfile) {
        m_hooks.showCompanyProfile(url);
        return;
    }
    qz::showCompanyProfileWindow(m_f10WebWinCtrl, url);
}
