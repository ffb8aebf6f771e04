#pragma once

#include "market/legacy/QZLegacySectionPolicy.h"
#include "market/legacy/QZLegacyTableLogic.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class HqDetailBySecurityCodesResponse;
class HqPublicQueryBlockListResponse;
class HqPublicQueryBlockRelationResponse;
class QZScheduledTimer;

// The headless core of the older section screens: the blocks of one kind
// (10021, sorted here) and, once one is opened, its stocks in pages (10019,
// sorted by the server); the quotes of the rows shown (10025, blocks and
// stocks alike), their alert signs (107), the selection settle, keys, F10,
// opening a row and the row menu. What differs between screens is its
// policy; the widget builds the table the mode asks and carries out what it
// signals.
//
// One "list" channel carries the block list, the pages, the sorts and the
// drill switches, so only the latest of them is answered: a late page of an
// earlier block never fills the new one's table. The offset tests stay as
// the second check. Main thread only.
class QZLegacySectionLogic : public QZLegacyTableLogic
{
    Q_OBJECT

public:
    // screen: the widget named by the Esc-back entry (may be null headless).
    QZLegacySectionLogic(QZLegacySectionPolicy policy, Services services, QObject *screen = nullptr,
                         QObject *parent = nullptr);
    ~QZLegacySectionLogic() override;

    const QZLegacySectionPolicy &policy() const { return m_policy; }

    // ---- State -------------------------------------------------------------------
    QList<QZMraketSocketModel> &data = m_rows;
    std::optional<QZMraketSocketModel> &leftTableSelectedItem = m_current;
    bool canReqDataList = false;
    // Opened straight on a block: no block list is asked or taken.
    bool clickItem = false;
    // Set from a next-page request until the policy's time after its
    // answer, or until a refused, failed or out-of-date answer.
    bool isRequestingMoreList = false;

    // The host's callbacks: a stock row opened, a block row opened, and the
    // opened block with the kind word as its data type.
    StockBlock stockOpenedBlock;
    StockBlock blockOpenedBlock;
    StockBlock doubleClickSaveItemBlock;

    // ---- Mode ----------------------------------------------------------------------
    QString blockCode() const { return m_blockCode; }
    bool isConstituentMode() const { return !m_blockCode.isEmpty(); }
    // The mode switch: a table for the code's mode, no request ("" back to
    // the blocks).
    void setBlockCode(const QString &code);
    QZLegacyListPolicy::ColumnMenu columnMenu() const override;
    QZLegacyListPolicy::RowMenu rowMenu() const override;
    // The column set of a mode (27 for a block's stocks, 17 for the blocks).
    static QStringList identifiersFor(bool constituents);
    static QStringList titlesFor(bool constituents);

    // ---- Life cycle -------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidAppear() override;

    // ---- Requests and the host's tick ------------------------------------------------
    void refreshdata();
    void requestAllOfData();
    // The host's tick: quotes of the rows shown (or the list, once the quote
    // connection was ready again), alert signs, the host's own refresh.
    void refreshHKMarketAllData();
    void constituentStockRefresh() { stockSatelliteInfoRefresh(); }
    // The block list in a given order (direction -1 ascending).
    void reloadDataSortedBy(const QString &key, qint64 direction);
    // Answers, as the request path hands them over.
    void blockListAnswer(const HqPublicQueryBlockListResponse &answer);
    void constituentAnswer(const HqPublicQueryBlockRelationResponse &answer);
    void quoteAnswer(const HqDetailBySecurityCodesResponse &answer) override;

    // ---- Table ---------------------------------------------------------------------
    bool selectionShouldChange() const override { return !isRequestingMoreList; }
    void selectionChanged(qint64 row, bool immediate) override;
    // A click on a header: the table's descriptor flips on the column
    // clicked last and starts ascending on another; "num" only redraws.
    void headerClicked(const QString &identifier) override;
    void sortDescriptorsDidChange(const QString &key, bool ascending);
    void scrollViewScrollDidEnd(bool atBottom) override;

    // ---- Actions -------------------------------------------------------------------
    void jumpToDetailStock(qint64 selectedRow) override;
    QList<RowMenuItem> rightClick(qint64 row) override;
    // Reports a row as selected to the host and the main window.
    void requestRightBottomStock(const QZMraketSocketModel &row);

Q_SIGNALS:
    void refreshKLineWithData(const QZStockItem &item);
    // A new table for the mode of the code; the rows are empty.
    void tableRebuilt(const QString &code);
    void selectTableRow(qint64 row);

private:
    void observe();
    void applyLayout();
    void sendConstituents(const QString &key, const QString &order, const QString &offset, const QString &limit);
    void firstRowSelection();
    void selectionSettled();
    void lockSelection();
    void unlockSelection();
    void unlockSelectionLater();

    QZLegacySectionPolicy m_policy;
    QPointer<QObject> m_screen;
    QString m_blockCode;
    std::shared_ptr<QZScheduledTimer> m_lockTimer;
};
