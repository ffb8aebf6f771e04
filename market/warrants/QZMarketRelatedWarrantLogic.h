#pragma once

#include "session/records/QZMraketSocketModel.h"
#include "session/records/QZStockItem.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class HqWarrantDataResponse;
class QZSocketManager;

namespace qz {

struct QZMarketRelatedWarrantServices
{
    QZSocketManager *sockets = nullptr;                 // the program's manager when null
    std::function<QList<QZStockItem>()> watchlist;      // every group of the member's watchlist when empty
};

// One table of the related warrants and CBBCs panel without its widget:
// pages of 60 of request 70 for the security (calls and puts, or bulls and
// bears), appended as the member scrolls to the end, the rows in view
// refreshed by 71 on the panel's tick, a local sort on a header click, and
// the cells' texts and colours. Nothing is asked or applied while the table
// scrolls. Its requests go with it.
class QZMarketRelatedWarrantLogic : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Warrant, Cbbc };

    struct Column
    {
        QString identifier;
        QString title;
        double width = 70;
        bool leftAligned = false;
    };
    struct CellValue
    {
        QString text;
        QString colorKey;
    };

    static constexpr const char *kPbLimit = "60";
    static constexpr double kRowHeight = 24;

    explicit QZMarketRelatedWarrantLogic(Kind kind, QZMarketRelatedWarrantServices services = {},
                                         QObject *parent = nullptr);
    ~QZMarketRelatedWarrantLogic() override;

    Kind kind() const { return m_kind; }
    static QList<Column> columns(Kind kind);

    // The list request for a page; no security given and none held sends nothing.
    void requestCorrelation(const std::optional<QZStockItem> &stock);
    // The rows in view again, or the list again while the table is empty.
    void stockRefresh();
    void listCallback(const HqWarrantDataResponse &answer, const QString &askedOffset);
    void refreshCallback(const HqWarrantDataResponse &answer);

    // The rows on screen: first row and count (no rows: count 0).
    void setVisibleRowRange(qint64 first, qint64 count);
    void scrollViewBeginScroll() { isScrollViewing = true; }
    // atEnd: the offset reached the document's height less the view's.
    void scrollViewScrollDidEnd(bool atEnd);
    // A header click: the table's first sort descriptor. The first click on
    // a column gives ascending; the rows go largest first.
    void sortDescriptorsDidChange(const QString &key, bool ascending);
    void selectionDidChange(qint64 row) { selectRow = row; }

    CellValue cellValue(const QString &identifier, qint64 row) const;
    // Text of the refresh's securityCodes.
    static QString securityCodesText(const QList<QZMraketSocketModel> &rows);

    QList<QZMraketSocketModel> dataArray;
    qint64 selectRow = -1;
    bool isScrollViewing = false;
    QString pbOffset = QStringLiteral("0");
    QString pbLastReqOffset = QStringLiteral("0");
    std::optional<QZStockItem> item;

Q_SIGNALS:
    void reloadData();

private:
    QString listChannel() const;
    bool inWatchlist(const QString &securityCode) const;

    Kind m_kind;
    QZMarketRelatedWarrantServices m_services;
    qint64 m_visibleFirst = 0;
    qint64 m_visibleCount = 0;
};

} // namespace qz
