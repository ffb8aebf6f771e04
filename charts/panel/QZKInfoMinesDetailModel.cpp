#include "charts/panel/QZKInfoMinesDetailModel.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/QZChartsLog.h"
#include "common/CommonTools.h"

#include "MessageNewsMessages.pb.h"

namespace qz {

std::optional<qint64> QZKInfoMinesDetailModel::infoMinesDetai(const KLineChartRecordEntity &record, qint64 type,
                                                              qint64 index)
{
    m_record = record;
    m_type = type;
    m_selectRow = -1;
    if (index >= 0 && index < rowCount())
        return index;
    return std::nullopt;
}

QString QZKInfoMinesDetailModel::title(qint64 row) const
{
    if (row < 0 || row >= rowCount() || !m_record.bulletinArr[row])
        return QString();
    return QString::fromStdString(m_record.bulletinArr[row]->headline());
}

QString QZKInfoMinesDetailModel::dateText(qint64 row) const
{
    if (row < 0 || row >= rowCount() || !m_record.bulletinArr[row])
        return QString();
    const QString date = QString::fromStdString(m_record.bulletinArr[row]->date());
    return date.size() == 8 ? KLineCommon::convertDateString(date) : date;
}

std::optional<QZKInfoMinesDetailModel::Selection> QZKInfoMinesDetailModel::selectionDidChange(qint64 row)
{
    if (row < 0 || row >= rowCount() || m_selectRow >= rowCount())
        return std::nullopt;
    Selection selection;
    selection.previousRow = m_selectRow;
    m_selectRow = row;
    if (m_record.bulletinArr[row])
        selection.page = pageAddress(QString::fromStdString(m_record.bulletinArr[row]->detailurl()));
    return selection;
}

QUrl QZKInfoMinesDetailModel::pageAddress(const QString &detailURL)
{
    const QUrl page = CommonTools::webAddress(detailURL);
    if (page.isEmpty()) {
        // What the server sent may carry a token in its query: never logged.
        const QUrl raw(detailURL);
        qCWarning(lcCharts, "bulletin page not loaded, not a web address: %s",
                  qPrintable(raw.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)));
    }
    return page;
}

} // namespace qz
