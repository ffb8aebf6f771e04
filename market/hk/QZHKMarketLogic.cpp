/*
 * Decides what the Hong Kong page shows and requests, without touching a widget. Four child logics
 * are made on first use through replaceable services, and their signals are passed on through this
 * object. Selecting a tab moves the tab bar model first, then marketTabViewDidSelectIndex updates
 * m_curentIndex, announces the view through contentShown and starts that tab's requests. Index
 * menu clicks, block drop-down choices and jumps from elsewhere store their tag or block code
 * first and then go through the same selection. The remaining state is the two drop-down open
 * flags, the last chosen block codes and the index menu tag.
 */
#include "market/hk/QZHKMarketLogic.h"

#include "market/hk/QZAHMarketLogic.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/list/QZMarketPageParts.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"

#include <cmath>

namespace {

// The record pushed for going back: the tab index travels as text in secondMenu, and the block
// details, if there are some, in thirdMenuDic.
QVariantMap viewState(qint64 second, const QVariantMap &third)
{
    return {{QStringLiteral("module"), QStringLiteral("market")},
            {QStringLiteral("firstMenu"), QStringLiteral("1")},
            {QStringLiteral("secondMenu"), QString::number(second)},
            {QStringLiteral("thirdMenuDic"), third}};
}

QString defaultBlockTitle(qint64 tab)
{
    // Any tab other than 8 gets the concept title, so callers pass 8 or 9.
    return tab == 8 ? QStringLiteral("行业") : QStringLiteral("概念");
}

} // namespace

QZHKMarketLogic::QZHKMarketLogic(QObject *parent)
    : QObject(parent), m_tabBar(tabTitles(), true, false, false)
{
    // An empty set makes setServices fill in the defaults, so each service can be called even if
    // the owner never supplies its own.
    setServices({});
}

QZHKMarketLogic::~QZHKMarketLogic() = default;

QStringList QZHKMarketLogic::tabTitles()
{
    return {QStringLiteral("热门"),   QStringLiteral("全部港股"), QStringLiteral("主板"),
            QStringLiteral("创业板"), QStringLiteral("ETF"),      QStringLiteral("港股通"),
            QStringLiteral("AH股"),   QStringLiteral("全部指数"), QStringLiteral("行业"),
            QStringLiteral("概念")};
}

// Replaces the whole set. A service left empty falls back to its default, not to the one set
// earlier, and children that already exist are kept as they are.
void QZHKMarketLogic::setServices(Services services)
{
    if (!services.makeHot)
        services.makeHot = [] { return new QZHotMarketContainerLogic(0); };
    if (!services.makeBoard)
        services.makeBoard = [] { return new QZSubHKStockLogic; };
    if (!services.makeAH)
        services.makeAH = [] { return new QZAHMarketLogic; };
    if (!services.makeSection)
        services.makeSection = [] { return new QZHKSectionListLogic; };
    if (!services.supportAStock)
        services.supportAStock = [] { return UserModel::currentUser()->whiteList().supportAStock(); };
    if (!services.pushPreView)
        services.pushPreView = [](const QVariantMap &r) { QZStackArea::shareStackManager()->pushPreView(r); };
    if (!services.blockList)
        services.blockList = [](const QString &key) {
            const QVariant live = QZClientConfig::shareClientConfig()->marketBoardDic().value(key);
            // The live configuration wins just when it holds a non-empty list under the key.
            // Otherwise the copy stored in the user defaults is used, and if that lacks the key
            // too, the result is an empty list.
            if (live.typeId() == QMetaType::QVariantList && !live.toList().isEmpty())
                return live.toList();
            return QZUserDefaults::standardUserDefaults()
                ->dictionaryForKey(QString::fromLatin1(QZReferenceData::kBlockInfoListKey))
                .value(key)
                .toList();
        };
    m_services = std::move(services);
}

void QZHKMarketLogic::load()
{
    // The flag means hidden, so support for A shares is negated: a member without it loses the A+H
    // tab.
    m_tabBar.updateAHTabViewDisplayStatus(6, !m_services.supportAStock());
}

QZHotMarketContainerLogic *QZHKMarketLogic::hotVc()
{
    if (!m_hot) {
        m_hot = qz::adoptMarketChild(this, m_services.makeHot());
        // The dashboard passes on this one signal, while the three lists go through
        // relayMarketListSignals.
        connect(m_hot.data(), &QZHotMarketContainerLogic::refreshLayoutRightView, this,
                &QZHKMarketLogic::refreshLayoutRightView);
    }
    return m_hot.data();
}

QZSubHKStockLogic *QZHKMarketLogic::hkStockVc()
{
    if (!m_board) {
        m_board = qz::adoptMarketChild(this, m_services.makeBoard());
        qz::relayMarketListSignals(m_board.data(), this);
    }
    return m_board.data();
}

QZAHMarketLogic *QZHKMarketLogic::marketAHVc()
{
    if (!m_ah) {
        m_ah = qz::adoptMarketChild(this, m_services.makeAH());
        qz::relayMarketListSignals(m_ah.data(), this);
    }
    return m_ah.data();
}

QZHKSectionListLogic *QZHKMarketLogic::sectionListVc()
{
    if (!m_section) {
        m_section = qz::adoptMarketChild(this, m_services.makeSection());
        // Installed as part of creation, so a section handed out by this method already reports
        // its titles and choices back here.
        installSectionBlocks();
        qz::relayMarketListSignals(m_section.data(), this);
    }
    return m_section.data();
}

QString QZHKMarketLogic::indexSectionTitle(const QString &indexName)
{
    // A name shorter than two characters is used whole.
    return indexName.left(2) + QStringLiteral("成分股");
}

// Gives the section its way back to the page. The name callbacks retitle tabs 7, 8 and 9, the save
// callbacks remember the block that the drop-down will mark as selected, and the double click
// callback keeps the index menu's tag in step.
void QZHKMarketLogic::installSectionBlocks()
{
    QZHKSectionListLogic *section = m_section.data();
    section->hkMarketIndexListNameBlock = [this](const QZStockItem &item) {
        setTitle(7, indexSectionTitle(item.name()));
    };
    section->hkMarketIndustryNameBlock = [this](const QZStockItem &item) { setTitle(8, item.name()); };
    section->hkMarketConceptNameBlock = [this](const QZStockItem &item) { setTitle(9, item.name()); };
    section->industryDoubleClickSaveItemBlock = [this](const QZStockItem &item) {
        m_industrySelCode = item.securityCode();
    };
    section->conceptDoubleClickSaveItemBlock = [this](const QZStockItem &item) {
        m_conceptSelCode = item.securityCode();
    };
    section->doubleClickBlock = [this](const QZStockItem &item) {
        // A kind of 0 means the name is none of the known indexes. The tag is then cleared, so no
        // menu entry counts as current and a later click on any of them goes through.
        if (const qint64 kind = QZHKSectionListLogic::hangSengKindOfName(item.name()))
            m_tmpMenuTag = kind;
        else
            m_tmpMenuTag.reset();
    };
}

void QZHKMarketLogic::setTitle(qint64 index, const QString &title)
{
    // The model changes before the signal, because the view reads the new title back from it.
    m_tabBar.updateTitle(title, index);
    Q_EMIT tabTitleChanged(index);
}

void QZHKMarketLogic::record(qint64 second, const QVariantMap &third)
{
    m_services.pushPreView(viewState(second, third));
}

QVariantMap QZHKMarketLogic::blockThird(const QString &code, const QString &name, qint64 tab)
{
    // An empty code is written as "-1", the value jumpSecondMenu takes as no particular block. For
    // tab 8 with both code and name empty, the map holds "-1", 行业 and "-1".
    return {{QStringLiteral("menuCode"), code.isEmpty() ? QStringLiteral("-1") : code},
            {QStringLiteral("menuName"), name.isEmpty() ? defaultBlockTitle(tab) : name},
            {QStringLiteral("menuType"), QStringLiteral("-1")}};
}

// Maps ten tabs to four views: 1 to 5 share the board and 7 to 9 share the section list, so moving
// within a group keeps the view and changes its contents.
QZHKMarketLogic::Child QZHKMarketLogic::childOf(qint64 tab) const
{
    if (tab == 0)
        return Child::Hot;
    if (tab >= 1 && tab <= 5)
        return Child::Board;
    if (tab == 6)
        return Child::AH;
    if (tab >= 7 && tab <= 9)
        return Child::Section;
    return Child::None;
}

void QZHKMarketLogic::selectSeg(qint64 index, bool trigger)
{
    // The bar has its own current index, apart from m_curentIndex, and it moves first. A refused
    // selection stops here with no signal. With trigger false the bar moves but the content does
    // not.
    if (!m_tabBar.select(index))
        return;
    Q_EMIT tabSelected(index);
    if (trigger)
        marketTabViewDidSelectIndex(index);
}

void QZHKMarketLogic::marketTabViewDidSelectIndex(qint64 n)
{
    if (n == m_curentIndex)
        return;
    // Both children are worked out before m_curentIndex is overwritten; afterwards the old one
    // would be lost.
    const Child before = childOf(m_curentIndex);
    const Child after = childOf(n);
    // Within the boards and within the sections the view stays.
    const bool swap = before != after;
    m_curentIndex = n;
    if (n == 0) {
        // The child is created before contentShown, since the view reacts to that signal at once.
        hotVc();
        Q_EMIT contentShown(Child::Hot, false);
        record(0, {});
    } else if (n >= 1 && n <= 5) {
        QZSubHKStockLogic *board = hkStockVc();
        if (swap)
            Q_EMIT contentShown(Child::Board, true);
        // Offset, page size, first-in, list type, emptied board, request
        // and the basic-quote bar.
        board->switchBoard(n + 5);
        record(n, {});
    } else if (n == 6) {
        // Set before the view is announced, because showing it can run its appear hook straight
        // away. This branch starts no request itself.
        marketAHVc()->stockListType = 11;
        Q_EMIT contentShown(Child::AH, false);
    } else if (n >= 7 && n <= 9) {
        QZHKSectionListLogic *section = sectionListVc();
        if (swap)
            Q_EMIT contentShown(Child::Section, true);
        // Each entry to a section tab goes back to the first page of 100 rows, since the three
        // tabs share one section object and its paging fields.
        section->pbLimit = QStringLiteral("100");
        section->pbOffset = QStringLiteral("0");
        section->isFirstIn = true;
        if (n == 7) {
            section->stockListType = 12;
            section->requestIndexListData();
            // The last menu choice survives visits to other tabs. With no tag, or one outside 1 to
            // 3, the list falls back to 0, all indexes.
            const qint64 tag = m_tmpMenuTag.value_or(0);
            section->changeIndexListType(tag >= 1 && tag <= 3 ? tag : 0);
            record(7, {});
        } else if (n == 8) {
            section->stockListType = 13;
            // The section's own code is applied again, so the chosen block is kept. Callers that
            // want another block, such as showViewDidSelectItem and jumpSecondMenu, therefore set
            // the code before they select the tab.
            section->setIndustryStockCode(section->industryStockCode());
            section->refreshIndustryData();
        } else {
            section->stockListType = 14;
            section->setConceptStockCode(section->conceptStockCode());
            section->refreshConceptData();
        }
    } else {
        // An index outside 0 to 9 leaves the page with no child view.
        Q_EMIT contentShown(Child::None, false);
    }
}

// Loads the four children once, creating those not yet made. Later calls do nothing until
// hqInitSuccess clears the flag.
void QZHKMarketLogic::QZHKRequest()
{
    if (m_firstHKRequest)
        return;
    hotVc()->threeSecondsRefresh();
    hkStockVc()->requestStockList();
    sectionListVc()->requestAllTypesList();
    marketAHVc()->requestAHList();
    m_firstHKRequest = true;
}

void QZHKMarketLogic::hqInitSuccess()
{
    m_firstHKRequest = false;
    // The A+H list starts over: the first load's page request asks from offset 0.
    if (m_ah)
        m_ah->startOver();
    QZHKRequest();
}

// Refreshes just the current tab's child. Tab 7 refreshes a list of stocks, while 8 and 9 refresh
// block details, though all three use the same section object.
void QZHKMarketLogic::QZHKRefresh()
{
    const qint64 n = m_curentIndex;
    if (n == 0) {
        hotVc()->threeSecondsRefresh();
    } else if (n >= 1 && n <= 5) {
        QZSubHKStockLogic *board = hkStockVc();
        board->refreshStockListDetail();
        board->reqRefshStockDetail();
        board->refreshStockWarningSign();
    } else if (n == 6) {
        QZAHMarketLogic *ah = marketAHVc();
        ah->reqRefshStockDetail();
        ah->refreshStockWarningSign();
        ah->refreshAHList();
    } else if (n == 7) {
        QZHKSectionListLogic *section = sectionListVc();
        section->refreshStockWarningSign();
        section->reqRefshStockDetail();
        section->refreshStocksDetailList(true);
    } else if (n == 8 || n == 9) {
        QZHKSectionListLogic *section = sectionListVc();
        section->refreshStockWarningSign();
        section->reqRefshStockDetail();
        section->refreshBlockDetailList();
    }
}

QString QZHKMarketLogic::indexMenuTitle(qint64 tag)
{
    switch (tag) {
    case 1:
        return QStringLiteral("恒生指数成分股");
    case 2:
        return QStringLiteral("国企指数成分股");
    case 3:
        return QStringLiteral("红筹指数成分股");
    default:
        return QStringLiteral("全部指数");
    }
}

void QZHKMarketLogic::indexListClick(qint64 tag, const QString &title)
{
    // Choosing the entry already in effect does nothing, but just while tab 7 is current; from
    // another tab the same entry must still bring the user there.
    if (m_tmpMenuTag && *m_tmpMenuTag == tag && m_tabBar.currentIndex() == 7)
        return;
    // Stored before selectSeg(7), whose tab 7 branch reads it. From tab 2 with tag 1, that branch
    // requests the list and applies type 1; with the old tag it would put the previous list back.
    m_tmpMenuTag = tag;
    setTitle(7, title);
    if (tag >= 0 && tag <= 3)
        sectionListVc()->changeIndexListType(tag);
    if (m_tabBar.currentIndex() != 7)
        selectSeg(7);
    else
        sectionListVc()->requestIndexListData();
}

// Returns true when the caller should open the drop-down. If its flag is set, the flag is cleared
// before popDownWindow goes out and false is returned. Each type has its own flag; 0 is industry
// and other values count as concept.
bool QZHKMarketLogic::toggleShowView(qint64 type)
{
    bool &open = type == 0 ? m_industryShowViewOpen : m_conceptShowViewOpen;
    if (open) {
        open = false;
        Q_EMIT popDownWindow();
        return false;
    }
    open = true;
    // Remembered so that popWindowWillClose knows whose flag to clear.
    m_showViewType = type;
    return true;
}

QVariantList QZHKMarketLogic::showViewData(qint64 type) const
{
    return m_services.blockList(type == 0 ? QStringLiteral("HKIndustryBlockList")
                                          : QStringLiteral("HKConceptBlockList"));
}

void QZHKMarketLogic::popWindowWillClose(bool mouseOnFoldButton)
{
    // Until an industry or concept drop-down has been opened there is no flag to clear.
    if (m_showViewType != 0 && m_showViewType != 1)
        return;
    // Over the fold button the flag stays, so its click only closes.
    if (mouseOnFoldButton)
        return;
    (m_showViewType == 0 ? m_industryShowViewOpen : m_conceptShowViewOpen) = false;
}

void QZHKMarketLogic::showViewDidSelectItem(const QString &securityCode, const QString &name,
                                            const QString &dataType)
{
    // The entry's data type picks the tab, not the drop-down it came from; anything other than
    // this value is handled as a concept.
    const bool industry = dataType == QLatin1String("10006");
    const qint64 tab = industry ? 8 : 9;
    setTitle(tab, securityCode.isEmpty() ? defaultBlockTitle(tab) : name);
    QZHKSectionListLogic *section = sectionListVc();
    // The "all" entry names no block: the empty string.
    const QString code = securityCode.isNull() ? QStringLiteral("") : securityCode;
    // Set before the tab is selected, because the tab's branch refreshes with the section's
    // current code.
    if (industry)
        section->setIndustryStockCode(code);
    else
        section->setConceptStockCode(code);
    if (m_curentIndex != tab) {
        selectSeg(tab);
    } else {
        // With the tab already current, marketTabViewDidSelectIndex would return early, so the
        // reload is started here from the first row.
        section->pbOffset = QStringLiteral("0");
        if (industry)
            section->requestIndustryAllOfData();
        else
            section->requestConceptAllOfData();
    }
    (industry ? m_industryShowViewOpen : m_conceptShowViewOpen) = false;
    // The flag is already down at this point, so the next click on the fold button opens the list
    // again, wherever the pointer is while the window closes.
    Q_EMIT popDownWindow();
    (industry ? m_industrySelCode : m_conceptSelCode) = securityCode;
    record(tab, blockThird(securityCode, name, tab));
}

void QZHKMarketLogic::jumpSecondMenu(qint64 s, const QString &code, const QString &name, const QString &type,
                                     bool flag)
{
    (void)flag;
    // An unknown tab leads to the dashboard. For 0 to 6 the remaining arguments are not used.
    if (s < 0 || s > 9)
        s = 0;
    if (s <= 6) {
        selectSeg(s);
        return;
    }
    QZHKSectionListLogic *section = sectionListVc();
    if (s == 8 || s == 9) {
        const bool industry = s == 8;
        // No particular block: the tab is selected with whatever code the section already holds,
        // and its title stays.
        if (code == QLatin1String("-1")) {
            selectSeg(s);
            return;
        }
        const QString current = industry ? section->industryStockCode() : section->conceptStockCode();
        // Jumping to the block already on show changes nothing and adds no record.
        if (current == code && m_curentIndex == s)
            return;
        if (industry)
            section->setIndustryStockCode(code);
        else
            section->setConceptStockCode(code);
        if (m_curentIndex != s) {
            selectSeg(s);
        } else {
            // The tab stays the same, so what its branch would do is done here: set the list type
            // and refresh for the new code.
            section->stockListType = industry ? 13 : 14;
            if (industry)
                section->refreshIndustryData();
            else
                section->refreshConceptData();
        }
        setTitle(s, code.isEmpty() ? defaultBlockTitle(s) : name);
        (industry ? m_industrySelCode : m_conceptSelCode) = code;
        record(s, blockThird(code, name, s));
        return;
    }
    // s == 7
    if (m_tabBar.currentIndex() != 7) {
        // Must be raised before selectSeg, which calls requestIndexListData at once, while
        // m_tmpMenuTag still holds the earlier choice. The wanted list is applied further down by
        // setListType.
        section->forbidRequest = true;
        selectSeg(7);
    }
    const bool specified = type == QLatin1String("specifiedSection");
    struct Row
    {
        const char *name;
        const char *code;
        qint64 tag;
    };
    // An index can be found by its name, or by its code when the type is "specifiedSection".
    // HSCEI.HK with that type gives tag 2 and the title 国企指数成分股. The first row has no code, so it
    // matches by name alone.
    static const Row rows[] = {{"全部指数", nullptr, 0},
                               {"恒生指数成分股", "HSI.HK", 1},
                               {"国企指数成分股", "HSCEI.HK", 2},
                               {"红筹指数成分股", "HSCCI.HK", 3}};
    for (const Row &row : rows) {
        const QString rowName = QString::fromUtf8(row.name);
        if (name == rowName || (row.code && specified && code == QLatin1String(row.code))) {
            setTitle(7, rowName);
            m_tmpMenuTag = row.tag;
            section->setListType(row.tag);
            return;
        }
    }
}

// Returns tab 8 or 9 from one block to the whole list: clears the code, restores the default title
// and reloads from the first row. The selected tab itself is not changed.
void QZHKMarketLogic::escBack(qint64 s)
{
    if (s != 8 && s != 9)
        return;
    QZHKSectionListLogic *section = sectionListVc();
    // The empty string, not a null one: all blocks, not a block to come.
    if (s == 8)
        section->setIndustryStockCode(QStringLiteral(""));
    else
        section->setConceptStockCode(QStringLiteral(""));
    setTitle(s, defaultBlockTitle(s));
    section->pbOffset = QStringLiteral("0");
    if (s == 8)
        section->requestIndustryAllOfData();
    else
        section->requestConceptAllOfData();
}

void QZHKMarketLogic::reloadTableBySort(qint64 listCode, const QString &key, qint64 direction)
{
    // Tabs 0, 6 and 7 are ignored here. The list code is passed along, since one child serves
    // several tabs.
    if (listCode >= 1 && listCode <= 5)
        hkStockVc()->reloadDataSortedBy(key, direction, listCode);
    else if (listCode == 8 || listCode == 9)
        sectionListVc()->reloadDataSortedBy(key, direction, listCode);
}

QRectF QZHKMarketLogic::showViewFrame(const QRectF &button, qint64 entries, double c, const QRectF &screen)
{
    // Entries fill columns of c, and the height has room for one row more than that. With 25
    // entries and c at 10 the size is 3 columns by 11 rows. The division is done in double so that
    // ceil() sees 2.5; whole numbers would give 2 and lose the last five entries.
    return placeShowView(button, QSizeF(std::ceil(double(entries) / c) * kColumnWidth, (1.0 + c) * kRowHeight),
                         screen);
}

// Places the drop-down in y-up coordinates, where x and y are its lower left corner. With a button
// at x 1800, width 60, a list 300 wide and a screen ending at 1920, 1860 + 300 - 80 = 2080 is too
// far right, so x becomes 1800 - 300 + 80 = 1580 and the list ends at 1880. At x 500 there is
// room, and x is 480.
QRectF QZHKMarketLogic::placeShowView(const QRectF &button, const QSizeF &size, const QRectF &screen)
{
    const double w = size.width();
    const double h = size.height();
    double x = button.x() - 20.0;
    if (button.right() + w - 80.0 > screen.right())
        x = button.x() - w + 80.0;
    else if (button.left() < screen.left())
        x = screen.left();
    // The top edge, y + h, is always 30 above the button's lower edge, whatever the height: a
    // button at 900 and a height of 300 give y 630 and a top of 930.
    return {x, button.y() - h + 30.0, w, h};
}
