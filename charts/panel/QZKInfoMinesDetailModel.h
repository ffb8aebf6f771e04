#pragma once

#include "charts/data/KLineChartRecordEntity.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>

namespace qz {

// The bulletin window's list without its widgets: one row per bulletin of
// the bar, the selected row, and the page a selection loads. Only http and
// https pages are loaded.
class QZKInfoMinesDetailModel
{
public:
    // infoMinesDetai: holds the bar and kind, clears the selection; the row
    // to select next when the index names a bulletin.
    std::optional<qint64> infoMinesDetai(const KLineChartRecordEntity &record, qint64 type, qint64 index);

    const KLineChartRecordEntity &record() const { return m_record; }
    qint64 type() const { return m_type; }
    qint64 selectRow() const { return m_selectRow; }
    qint64 rowCount() const { return m_record.bulletinArr.size(); }
    QString title(qint64 row) const;
    // An 8-digit date as "yyyy-MM-dd", any other as it came.
    QString dateText(qint64 row) const;

    // A selection of the row: false when it does not act (outside the list).
    // On acting, the row before (-1 for none) and the page to load, which is
    // empty when the bulletin's address is not a web page.
    struct Selection
    {
        qint64 previousRow = -1;
        QUrl page;
    };
    std::optional<Selection> selectionDidChange(qint64 row);

    // The bulletin's address percent-escaped, or empty (and logged without
    // its query) when it is not an http or https address.
    static QUrl pageAddress(const QString &detailURL);

private:
    KLineChartRecordEntity m_record;
    qint64 m_type = 0;
    qint64 m_selectRow = -1;
};

} // namespace qz
