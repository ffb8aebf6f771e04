/*
 * Holds the state behind the group dialog in two lists with the same indexes: the rows, whose
 * isSelected decides what is sent, and the boxes, which say what is shown. setMenuArr has to come
 * first, as it fills both. clickBox then updates them together, and okRequest builds the message
 * from the rows alone, without looking at the boxes. The operate type given at construction
 * selects the behaviour in all three.
 */
#include "session/member/QZOptionalGroupOperateLogic.h"

namespace qz {

namespace {

const QString kOperateWholeList = QStringLiteral("-1");
// The delete dialog's whole-watchlist box is told by its title, so a host's
// own rows work the same.
const QString kOperateDeleteAll = QStringLiteral("删除自选");

} // namespace

QString OptionalGroupOperateLogic::captionForType(qint64 operateType)
{
    switch (operateType) {
    case kAdd:
    case kChartAdd:
        return QStringLiteral("请选择添加的分组：");
    case kDelete:
        return QStringLiteral("请选择删除的分组：");
    case kMove:
        return QStringLiteral("请选择移动的分组：");
    case kCopy:
        return QStringLiteral("请选择复制的分组：");
    default:
        return QString();
    }
}

void OptionalGroupOperateLogic::setMenuArr(const QList<QZOptionalGroupOperateModel> &rows)
{
    m_rows = rows;
    m_boxes.clear();
    for (const QZOptionalGroupOperateModel &row : rows) {
        Box box;
        switch (m_operateType) {
        case kAdd:
            // An add starts with just the whole watchlist ticked. The chart menu's add is not
            // listed here and starts with no box ticked.
            box.checked = row.groupId == kOperateWholeList;
            break;
        case kDelete:
            // A delete starts with every box ticked, and only the row with id "-1" can be clicked
            // until it is unticked.
            box.checked = true;
            box.enabled = row.groupId == kOperateWholeList;
            break;
        default:
            break;
        }
        m_boxes.append(box);
    }
}

void OptionalGroupOperateLogic::clickBox(qsizetype index, bool checked)
{
    // An index outside the rows is ignored, which also covers a click before setMenuArr.
    if (index < 0 || index >= m_rows.size())
        return;
    m_boxes[index].checked = checked;
    if (m_operateType == kDelete && m_rows.at(index).name == kOperateDeleteAll) {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (i == index || m_rows.at(i).groupId == kOperateWholeList)
                continue;
            // The other groups follow the whole-watchlist box: ticking it makes them ticked and
            // disabled, unticking it makes them clear and enabled, ready for a choice of single
            // groups.
            m_boxes[i] = {checked, !checked};
            m_rows[i].isSelected = checked;
        }
        m_rows[index].isSelected = checked;
        return;
    }
    m_rows[index].isSelected = checked;
    // A move has one target at most, so ticking a box clears the others. Unticking leaves the
    // others alone.
    if (m_operateType == kMove && checked) {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (i == index)
                continue;
            m_boxes[i].checked = false;
            m_rows[i].isSelected = false;
        }
    }
}

std::optional<OptionalGroupOperateLogic::Request>
OptionalGroupOperateLogic::okRequest(const QZStockItem &stock, const QString &sourceGroupId) const
{
    if (!QZStockItem::isValid(stock))
        return std::nullopt;
    // Gives "code|name|type". Passing all three texts in one arg call keeps a "%1" inside a name
    // from being replaced in turn.
    const std::string security = QStringLiteral("%1|%2|%3")
                                     .arg(stock.securityCode(), stock.name(), stock.dataType())
                                     .toStdString();
    switch (m_operateType) {
    case kDelete: {
        OptStockGroupStocksDelRequest request;
        request.set_deletestocks(security);
        for (const QZOptionalGroupOperateModel &row : m_rows) {
            if (row.groupId == kOperateWholeList) {
                // Deleting from the whole watchlist overrides single groups. With "5" and then
                // "-1" selected, the id 5 already added is cleared and issystem becomes "1". The
                // break keeps a later row from setting it back to "0".
                if (row.isSelected) {
                    request.set_issystem("1");
                    request.clear_groupid();
                    break;
                }
                continue;
            }
            request.set_issystem("0");
            if (row.isSelected)
                request.add_groupid(row.groupId.toStdString());
        }
        return request;
    }
    case kMove: {
        OptStockGroupStocksBatchMoveRequest request;
        request.set_movestocks(security);
        request.set_sourcegroupid(sourceGroupId.toStdString());
        for (const QZOptionalGroupOperateModel &row : m_rows) {
            if (row.isSelected)
                request.add_targetgroupids(row.groupId.toStdString());
        }
        return request;
    }
    // Serves both adds, the copy and unknown types.
    default: {
        OptStockGroupStocksAddRequest request;
        request.set_addstocks(security);
        qsizetype selected = 0;
        bool wholeOnly = false;
        for (const QZOptionalGroupOperateModel &row : m_rows) {
            if (!row.isSelected)
                continue;
            ++selected;
            // Holds the state of the last selected row, so it means something only together with
            // selected == 1. "-1" alone sends "1" without ids; "-1" and "5" send "0" with id 5; no
            // selection sends "0" without ids.
            wholeOnly = row.groupId == kOperateWholeList;
            if (row.groupId != kOperateWholeList)
                request.add_groupid(row.groupId.toStdString());
        }
        request.set_issystem(selected == 1 && wholeOnly ? "1" : "0");
        return request;
    }
    }
}

} // namespace qz
