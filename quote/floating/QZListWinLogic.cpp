/*
 * Runs the list window from a chosen group to a filled table. selectedOneItem() stores the group
 * and requests its stocks under a new generation number; groupAnswer() takes only the answer with
 * the current number, filters it into the shared rows object and starts the quote refresh. Beside
 * the rows' own subscription, one selected stock is subscribed, and its code is remembered so that
 * it can be replaced or cancelled. The rest builds tabs and the row menu and converts the window
 * frame for storage.
 */
#include "quote/floating/QZListWinLogic.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

QZListWinLogic::QZListWinLogic(Services services, QZFloatingRowsLogic *rows)
    : m_services(std::move(services)), m_rows(rows)
{
}

QString QZListWinLogic::groupIdFromPreference(const QVariant &stored)
{
    // Text is kept as it is; any other type goes through a number, so an unset value becomes "0".
    if (stored.typeId() == QMetaType::QString)
        return stored.toString();
    return QString::number(stored.toLongLong());
}

QString QZListWinLogic::systemGroupIndex(const QString &systemName)
{
    if (systemName == QStringLiteral("全部"))
        return QStringLiteral("0");
    if (systemName == QStringLiteral("港股"))
        return QStringLiteral("1");
    if (systemName == QStringLiteral("美股"))
        return QStringLiteral("2");
    if (systemName == QStringLiteral("沪深"))
        return QStringLiteral("3");
    return {};
}

void QZListWinLogic::selectedOneItem(const QString &groupId)
{
    const QString name = systemGroupName(groupId);
    if (m_services.setRefreshHidden) {
        if (canReadLv2())
            m_services.setRefreshHidden(true);
        else if (name == QStringLiteral("沪深"))
            m_services.setRefreshHidden(false);
    }
    // Set before the request below, which reads the group from this member.
    m_selectedGroupId = groupId;
    if (m_view.setSelectedTag)
        m_view.setSelectedTag(groupId);
    if (m_services.storeGroup)
        m_services.storeGroup(groupId);
    m_rows->cancelSubscribeOptionalListInfo();
    requestOptionalStockList();
}

void QZListWinLogic::requestOptionalStockList()
{
    if (m_selectedGroupId.isEmpty())
        return;
    // One channel for both kinds: the answer of an earlier choice is dropped.
    ++m_generation;
    const QString index = systemGroupIndex(systemGroupName(m_selectedGroupId));
    // No system index means a user group, which is asked for by its own id.
    if (index.isEmpty()) {
        if (m_services.sendUserGroup)
            m_services.sendUserGroup(m_selectedGroupId, m_generation);
    } else if (m_services.sendSystemGroup) {
        m_services.sendSystemGroup(index, m_generation);
    }
}

QList<QZStockItem> QZListWinLogic::filterStocks(const OptStockGroupStocksGetResponse &answer, bool supportAStock)
{
    QList<QZStockItem> stocks;
    for (const MemberOptionalStock &entry : answer.optionstocks()) {
        // Both start at values the next test rejects, so an entry whose type judgeMarket() leaves
        // unset is dropped.
        qint64 market = 3;
        qint64 stockType = -1;
        CommonTools::judgeMarket(&market, &stockType, QString::fromStdString(entry.datatype()));
        if (market == 3 || stockType == -1)
            continue;
        if (market == 1 && !supportAStock)
            continue;
        stocks.append(QZStockItem::itemWithCodeOrderNum(QString::fromStdString(entry.securitycode()), QString::fromStdString(entry.name()),
                                                        QString::fromStdString(entry.datatype()),
                                                        QString::number(entry.ordernum())));
    }
    return stocks;
}

void QZListWinLogic::groupAnswer(quint64 generation, const OptStockGroupStocksGetResponse &answer)
{
    // Two quick choices send generations 1 and 2; whichever answer comes first, only 2 gets past
    // this line.
    if (generation != m_generation)
        return;
    const QList<QZStockItem> stocks =
        filterStocks(answer, m_services.supportAStock && m_services.supportAStock());
    // An empty answer still replaces the rows and redraws, so the former group's stocks do not
    // linger; only the quote and sign refreshes are skipped.
    m_rows->setRows(stocks);
    if (m_view.reloadTable)
        m_view.reloadTable();
    if (stocks.isEmpty())
        return;
    m_rows->refreshAllStockData();
    if (m_services.refreshStockWarningSign)
        m_services.refreshStockWarningSign();
}

void QZListWinLogic::subscribeSelected(const Row &record)
{
    // A Hong Kong stock's pushes only with Level-2.
    qint64 market = 3;
    CommonTools::judgeMarket(&market, nullptr, QString::fromStdString(record.datatype()));
    if (!canReadLv2() && market != 2)
        return;
    const QString code = QString::fromStdString(record.securitycode());
    if (!m_services.changeSelected) {
        m_selectedSubscription = code;
        return;
    }
    // The code being replaced goes along with the new one, so at most one selected stock stays
    // subscribed. Both can be the same code when a row is selected again.
    const QStringList old = m_selectedSubscription.isEmpty() ? QStringList() : QStringList{m_selectedSubscription};
    m_services.changeSelected(old, code, QString::fromStdString(record.datatype()));
    m_selectedSubscription = code;
}

void QZListWinLogic::clickTabToSelectRow(const Row &record)
{
    qsizetype index = -1;
    const QList<Row> &rows = m_rows->rows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).securitycode() == record.securitycode()) {
            index = i;
            break;
        }
    // The row is looked up by code because its position may have changed since it was selected; -1
    // when the code is no longer listed.
    m_rows->setSelectRow(index);
    subscribeSelected(record);
    if (m_view.reloadTable)
        m_view.reloadTable();
}

void QZListWinLogic::selectionChanged(qsizetype row)
{
    // Only the selection is cleared; the subscription stays until another stock replaces it or the
    // window closes.
    if (row < 0 || row >= m_rows->rowCount()) {
        m_rows->setSelectRow(-1);
        return;
    }
    m_rows->setSelectRow(row);
    const Row &record = m_rows->rows().at(row);
    m_rows->setSelStockItem(record);
    subscribeSelected(record);
}

void QZListWinLogic::lev2SwitchAction()
{
    // Also runs when the window appears, so this is the first load too, when there may be nothing
    // to cancel.
    if (!m_rows->subscribeData().isEmpty())
        m_rows->cancelSubscribeOptionalListInfo();
    requestOptionalStockList();
    if (canReadLv2()) {
        if (m_services.setRefreshHidden)
            m_services.setRefreshHidden(true);
        // Uses the rows held now, without waiting for the new answer; the selection may be -1,
        // hence the range test.
        const qsizetype row = m_rows->selectRow();
        if (row >= 0 && row < m_rows->rowCount())
            subscribeSelected(m_rows->rows().at(row));
    } else if (m_services.setRefreshHidden) {
        m_services.setRefreshHidden(false);
    }
}

void QZListWinLogic::viewWillDisappear()
{
    m_rows->cancelSubscribeOptionalListInfo();
    if (!m_selectedSubscription.isEmpty() && m_services.cancelSelected)
        m_services.cancelSelected();
    // Forgotten so that the next subscription names no old code to replace.
    m_selectedSubscription.clear();
}

void QZListWinLogic::timerTick()
{
    if (m_services.requestTicker)
        m_services.requestTicker();
    if (m_services.refreshStockWarningSign)
        m_services.refreshStockWarningSign();
}

QList<QZListWinLogic::Tab> QZListWinLogic::fastOptionalTabs(QList<Tab> groups, bool supportAStock)
{
    // Stable, so groups with equal order numbers keep the order they came in.
    std::stable_sort(groups.begin(), groups.end(), [](const Tab &a, const Tab &b) { return a.orderNum < b.orderNum; });
    if (!supportAStock)
        groups.removeIf([](const Tab &tab) { return tab.title == QStringLiteral("沪深"); });
    return groups;
}

QList<QZListWinLogic::MenuItem> QZListWinLogic::rowMenu(const Row &row, const QList<StockRemindSign> &signs)
{
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, QString::fromStdString(row.datatype()));
    // True only for a sign record of this stock with "0"; a stock with no record gets the edit
    // title.
    const bool unset = std::any_of(signs.cbegin(), signs.cend(), [&](const StockRemindSign &sign) {
        return sign.stockcode() == row.securitycode() && sign.sign() == "0";
    });
    QList<MenuItem> items{{QStringLiteral("删除自选"), MenuAction::Remove, true},
                          {unset ? QStringLiteral("添加预警") : QStringLiteral("编辑预警"), MenuAction::Alert,
                           stockType != 6 && stockType != 7}};
    if (market != 1 && stockType != 8)
        items.append({QStringLiteral("交易"), MenuAction::Trade, true});
    return items;
}

QVariantList QZListWinLogic::frameToStore(const QRect &frame, int screenBottom)
{
    // With the screen bottom at 1080, a top of 100 is stored as 980, and frameFromStored() turns
    // 980 back into 100 given the same bottom.
    return {frame.x(), screenBottom - frame.y(), frame.width(), frame.height()};
}

std::optional<QRect> QZListWinLogic::frameFromStored(const QVariantList &stored, int screenBottom)
{
    if (stored.size() < 4)
        return std::nullopt;
    int width = qRound(stored.at(2).toFloat());
    int height = qRound(stored.at(3).toFloat());
    // A zero in either dimension resets both. After that a width of 600 becomes 480 and a height
    // of 300 becomes 460; height has no upper limit.
    if (width == 0 || height == 0) {
        width = kMinWidth;
        height = kMinHeight;
    }
    width = std::clamp(width, kMinWidth, kMaxWidth);
    height = std::max(height, kMinHeight);
    return QRect(qRound(stored.at(0).toFloat()), screenBottom - qRound(stored.at(1).toFloat()), width, height);
}

int QZListWinLogic::primaryScreenBottom()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Added up by hand because QRect::bottom() is one less than y plus height.
    return screen ? screen->geometry().y() + screen->geometry().height() : 0;
}

std::optional<QRect> QZListWinLogic::storedFrame()
{
    return frameFromStored(QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kFrameKey)).toList(),
                           primaryScreenBottom());
}
