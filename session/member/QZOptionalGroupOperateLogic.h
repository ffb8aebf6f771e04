#pragma once

#include "session/member/QZOptionalGroupOperateModel.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

#include "MemberDataMessages.pb.h"

namespace qz {

// What OK of a group choice sends: an add, a delete or a move of securities.
using OptionalGroupRequest =
    std::variant<OptStockGroupStocksAddRequest, OptStockGroupStocksDelRequest,
                 OptStockGroupStocksBatchMoveRequest>;

// What the watchlist group dialog does with its rows, apart from its
// widgets: the boxes' first states and enabling, what a click changes, the
// request OK sends, and where the boxes lie. The dialog and the detail
// page's own pop-up both use it.
class OptionalGroupOperateLogic
{
public:
    static constexpr qint64 kAdd = 0;
    static constexpr qint64 kDelete = 1;
    static constexpr qint64 kMove = 2;
    static constexpr qint64 kChartAdd = 3;
    static constexpr qint64 kCopy = 4;

    // The document's width, a row's height and the step between rows.
    static constexpr int kDocumentWidth = 256;
    static constexpr int kRowHeight = 18;
    static constexpr int kRowStep = 21;
    static constexpr int kRowLeft = 10;

    struct Box
    {
        bool checked = false;
        bool enabled = true;
    };

    explicit OptionalGroupOperateLogic(qint64 operateType) : m_operateType(operateType) {}

    qint64 operateType() const { return m_operateType; }
    // "请选择添加的分组：" and the others; the chart menu's add asks as the add does.
    static QString captionForType(qint64 operateType);
    static bool showsNewGroupButton(qint64 operateType) { return operateType != kDelete; }

    // Keeps the rows and sets the boxes' first states; the rows' isSelected
    // stay as given.
    void setMenuArr(const QList<QZOptionalGroupOperateModel> &rows);
    const QList<QZOptionalGroupOperateModel> &menuArr() const { return m_rows; }
    const QList<Box> &boxes() const { return m_boxes; }

    // The member clicked box `index`, which now shows `checked`.
    void clickBox(qsizetype index, bool checked);

    static int documentHeight(qsizetype rows) { return kRowStep * int(rows) + 7; }
    static int boxTop(qsizetype index) { return kRowStep * int(index) + 3; }

    using Request = OptionalGroupRequest;
    // The request OK sends for the security; none for an invalid security.
    std::optional<Request> okRequest(const QZStockItem &stock, const QString &sourceGroupId) const;

private:
    qint64 m_operateType;
    QList<QZOptionalGroupOperateModel> m_rows;
    QList<Box> m_boxes;
};

} // namespace qz
