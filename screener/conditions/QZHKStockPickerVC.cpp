/*
 * Switches between two condition pages and a combined page inside one scrolling document and
 * passes their changes to the owner. The pages are made on first request and then moved between
 * parents: the combined page takes both in, and placeInClipView takes one back when its own tab is
 * chosen. m_currentIndex decides which page shows, how tall the document is and which pages a
 * click refreshes. A count change runs through countChanged to the tab titles and then to the
 * request callback; a focus change runs to changeEditTFBorder.
 */
#include "screener/conditions/QZHKStockPickerVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZStockPickerAllAspectsVC.h"
#include "screener/conditions/QZStockPickerFundamentalVC.h"
#include "screener/conditions/QZStockPickerTechnicalVC.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/QZScrollViewContent.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTabView.h"

#include <QMouseEvent>
#include <QScreen>

namespace {
constexpr int kPaneTopHeight = 36;
constexpr int kPaneTabInset = 26;
constexpr int kPaneTabHeight = 24;

QColor paneSkinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}
} // namespace

QZHKStockPickerVC::QZHKStockPickerVC(QWidget *parent)
    : QZHKStockPickerVC(hongKongParts(), parent)
{
}

QZHKStockPickerVC::PaneParts QZHKStockPickerVC::hongKongParts()
{
    return {qz::QZStockPickerPaneLayout::hongKong(), QStringLiteral("QZHKStockPickerVC"), 0,
            [](QWidget *parent) { return new QZStockPickerFundamentalVC(parent); },
            [](QZStockPickerFundamentalVC *fund, QZStockPickerTechnicalVC *tech, QWidget *parent) {
                return new QZStockPickerAllAspectsVC(fund, tech, parent);
            }};
}

// setupUI already calls makeFundamental inside this constructor, where a subclass's virtual
// override would not be reached, so a pane for another market has to hand its factories in through
// PaneParts. Read m_parts from here on, as parts has been moved from.
QZHKStockPickerVC::QZHKStockPickerVC(PaneParts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
{
    setObjectName(m_parts.objectName);
    m_currentIndex = 0;
    setupUI();
}

// The tab menu is a child and outlives this destructor body; without a delegate it can no longer
// call into a half-destroyed pane.
QZHKStockPickerVC::~QZHKStockPickerVC()
{
    if (m_tabMenu)
        m_tabMenu->setDelegate(nullptr);
}

QZConditionRangeField *QZHKStockPickerVC::editedTextField() const
{
    return m_editedTextField;
}

// The order matters: the clip view must exist before fundamentalVC, which makes the page as its
// child, and must have a height before placeInClipView, which measures from it. The tab menu comes
// before the first page so that a count change finds titles to update.
void QZHKStockPickerVC::setupUI()
{
    m_topView = new QZBaseView(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setBackgroundColor(paneSkinColor(qz::kTheme_kmain_bg2));
    m_horLineView = new QZBaseView(this);
    m_horLineView->setObjectName(QStringLiteral("horLineView"));
    m_horLineView->setBackgroundColor(paneSkinColor(qz::kTheme_l_main));
    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_clipBgView = new QZBaseView;
    m_clipBgView->setObjectName(QStringLiteral("clipBgView"));
    m_clipBgView->setBackgroundColor(paneSkinColor(qz::kTheme_kmain_bg2));
    m_clipBgView->resize(int(qz::QZStockPickerPaneLayout::kDocumentWidth), int(m_parts.layout.fundamentalHeight));
    m_scrollView->setDocumentView(m_clipBgView);
    // Below a short document the area shows the same ground.
    QPalette ground = m_scrollView->viewport()->palette();
    ground.setColor(QPalette::Window, paneSkinColor(qz::kTheme_kmain_bg2));
    m_scrollView->viewport()->setPalette(ground);
    m_scrollView->viewport()->setAutoFillBackground(true);
    initTabMenu();
    placeInClipView(fundamentalVC());
    _layoutUI();
}

void QZHKStockPickerVC::initTabMenu()
{
    QFont font = this->font();
    font.setPixelSize(12);
    // The order of the titles fixes the indexes used throughout the pane: 0 fundamental, 1
    // technical, 2 both.
    m_tabMenu = new QZTabView({QStringLiteral("基本面"), QStringLiteral("技术面"), QStringLiteral("全部")}, font,
                              paneSkinColor(qz::kTheme_t_main), paneSkinColor(qz::kTheme_t_focus1),
                              paneSkinColor(qz::kTheme_kmain_bg2), paneSkinColor(qz::kTheme_btnc_down2), {}, {},
                              false, this, 5.0, m_topView);
    m_tabMenu->setObjectName(QStringLiteral("tabMenu"));
}

void QZHKStockPickerVC::connectPage(qz::QZConditionPageView *page)
{
    // A page can be made just for its count or its records, as updateTabMenuTitles does with the
    // technical page, so it stays hidden until placeInClipView or the combined page shows it.
    page->hide();
    QPointer<QZHKStockPickerVC> weakSelf(this);
    page->setCountBlock([weakSelf] {
        if (weakSelf)
            weakSelf->countChanged();
    });
    page->setBorderBlock([weakSelf](QZConditionRangeField *field) {
        if (weakSelf)
            weakSelf->changeEditTFBorder(field);
    });
}

QZStockPickerFundamentalVC *QZHKStockPickerVC::fundamentalVC()
{
    if (!m_fundamentalVC) {
        m_fundamentalVC = m_parts.makeFundamental(m_clipBgView);
        connectPage(m_fundamentalVC);
    }
    return m_fundamentalVC;
}

QZStockPickerTechnicalVC *QZHKStockPickerVC::technicalVC()
{
    if (!m_technicalVC) {
        m_technicalVC = new QZStockPickerTechnicalVC(m_parts.technicalMarketType, m_clipBgView);
        connectPage(m_technicalVC);
    }
    return m_technicalVC;
}

// Makes both single pages too if they are not there yet. connectPage is not needed here, since the
// two pages inside are already wired; the combined page only has to start hidden.
QZStockPickerAllAspectsVC *QZHKStockPickerVC::allVC()
{
    if (!m_allVC) {
        m_allVC = m_parts.makeAllAspects(fundamentalVC(), technicalVC(), m_clipBgView);
        m_allVC->hide();
    }
    return m_allVC;
}

void QZHKStockPickerVC::countChanged()
{
    updateTabMenuTitles();
    if (m_requestBlock)
        m_requestBlock();
}

void QZHKStockPickerVC::updateTabMenuTitles()
{
    const QStringList titles = qz::QZStockPickerPaneLayout::tabTitles(
        fundamentalVC()->fundamentalModelConditionsCount(), technicalVC()->technicallModelConditionsCount());
    for (int i = 0; i < titles.size(); ++i)
        m_tabMenu->updateTitle(titles[i], i);
}

// Answers for the index as it stands, so tabViewDidSelectIndex gets the old page before it changes
// m_currentIndex and the new one after. Asking makes the page if needed; an index outside 0 to 2
// gives null.
QWidget *QZHKStockPickerVC::_preContentView()
{
    switch (m_currentIndex) {
    case 0:
        return fundamentalVC();
    case 1:
        return technicalVC();
    case 2:
        return allVC();
    default:
        return nullptr;
    }
}

// The frame is measured from the bottom of the clip view: a page 400 high in a document 600 high
// gets y = 200, which puts it at the top. A page taller than the document gets 0. setParent hides
// a widget, so the show at the end is needed even for a page that was visible before.
void QZHKStockPickerVC::placeInClipView(QWidget *view)
{
    if (!view)
        return;
    if (view->parentWidget() != m_clipBgView)
        view->setParent(m_clipBgView);
    const double clipHeight = m_clipBgView->height();
    const QRectF frame(0, std::max(0.0, clipHeight - view->height()), view->width(), view->height());
    QZFlipGeometry::setFrame(view, frame, false);
    view->show();
}

void QZHKStockPickerVC::tabViewDidSelectIndex(QZTabView *tabView, qint64 index)
{
    (void)tabView;
    if (index == m_currentIndex)
        return;
    // Kept where it is, out of sight; the next page is moved in.
    if (QWidget *shown = _preContentView())
        shown->hide();
    // The index changes before _layoutUI, which picks the document height by it. The new page is
    // still hidden or inside the combined page at that moment, so _layoutUI leaves it alone and it
    // is placed below, against the final height.
    m_currentIndex = index;
    _layoutUI();
    if (index == 2) {
        // Needed at each switch to this tab, because the single tabs take their page out of the
        // combined one.
        allVC()->setupUI();
        placeInClipView(allVC());
    } else if (index == 0 || index == 1) {
        placeInClipView(_preContentView());
    }
    scrollToPageTop();
}

void QZHKStockPickerVC::_layoutUI()
{
    const double screenHeight = screen() ? screen()->availableGeometry().height() : 0;
    const double height = m_parts.layout.documentHeight(m_currentIndex, mainWindowHeight(), screenHeight);
    const QSize size{int(qz::QZStockPickerPaneLayout::kDocumentWidth), int(height)};
    if (m_clipBgView->size() == size)
        return;
    // A new height shifts the bottom-up measure: a page 400 high that lay at 200 in a 600 high
    // document needs 300 in a 700 high one. Hence the shown page is placed again after the resize.
    m_clipBgView->resize(size);
    // The page stays at the top of the taller or shorter document.
    if (QWidget *shown = _preContentView(); shown && shown->parentWidget() == m_clipBgView && shown->isVisibleTo(m_clipBgView))
        placeInClipView(shown);
}

double QZHKStockPickerVC::mainWindowHeight() const
{
    // window() returns the pane itself when it stands alone, and its own height must not pass for
    // a main window's.
    const QWidget *top = window();
    return top && top != this ? top->height() : 0;
}

void QZHKStockPickerVC::scrollToPageTop()
{
    QZScrollViewContent::scrollToTop(m_scrollView);
}

void QZHKStockPickerVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    // Top view and rule take 36 + 1, so the scroll area starts at 37. At 270 by 600 the tabs are
    // 270 - 52 = 218 wide from y = 12 to 36, and the scroll area is 563 high. The lower bounds of
    // 0 cover a pane smaller than these fixed parts.
    m_topView->setGeometry(0, 0, w, kPaneTopHeight);
    m_horLineView->setGeometry(0, kPaneTopHeight, w, 1);
    // 26 in from each side, its bottom 1 point above the rule's bottom.
    m_tabMenu->setGeometry(kPaneTabInset, kPaneTopHeight + 1 - 1 - kPaneTabHeight, std::max(0, w - 2 * kPaneTabInset),
                           kPaneTabHeight);
    m_scrollView->setGeometry(0, kPaneTopHeight + 1, w, std::max(0, height() - kPaneTopHeight - 1));
    if (size() != m_currentSize) {
        m_currentSize = size();
        _layoutUI();
    }
}

void QZHKStockPickerVC::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window or screen height may have changed while the pane was hidden, without a resize of
    // the pane itself.
    _layoutUI();
    scrollToPageTop();
}

void QZHKStockPickerVC::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Only pages of the current tab are refreshed, so a click on one single page does not make the
    // other.
    if (m_currentIndex == 0 || m_currentIndex == 2)
        fundamentalVC()->updateTextFieldsBgColor();
    if (m_currentIndex == 1 || m_currentIndex == 2)
        technicalVC()->updateTextFieldsBgColor();
}

void QZHKStockPickerVC::changeEditTFBorder(QZConditionRangeField *field)
{
    // A page clears the highlight of its own former field only; this clears the one left on the
    // other page. The same field again keeps the border it has just been given. m_editedTextField
    // turns null if the field is deleted.
    if (m_editedTextField && m_editedTextField != field)
        m_editedTextField->setBorderColorKey(QString::fromLatin1(qz::kTheme_trade_borderColor));
    m_editedTextField = field;
}

// Makes a page that was never opened, so its records are asked for as well.
QList<PickerConditionParam> QZHKStockPickerVC::packageRequestParams()
{
    QList<PickerConditionParam> records = fundamentalVC()->assembleRequestParams();
    records.append(technicalVC()->assembleRequestParams());
    return records;
}

void QZHKStockPickerVC::fillStrategyDataWithModel(const QZMyStrategyPlanModel &plan)
{
    m_tabMenu->selectTab(2);
    fundamentalVC()->configFundamentalViewWithModel(plan);
    technicalVC()->configTechnicallViewWithModel(plan);
    // The titles are brought up to date before the callback, the same order as in countChanged.
    updateTabMenuTitles();
    if (m_requestBlock)
        m_requestBlock();
}

// Neither the titles nor the request callback is touched here; they follow only if a page's reset
// runs its count callback.
void QZHKStockPickerVC::resetConditions()
{
    fundamentalVC()->resetConditions();
    technicalVC()->resetConditions();
}
