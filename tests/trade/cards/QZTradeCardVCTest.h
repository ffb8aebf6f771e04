/*
 * Supplies stored card layouts and mouse gestures to the tests, with no settings backend behind
 * them. The builders produce the nested maps and lists that a card reads, and the memory hands out
 * stores whose reads and writes meet in one shared value. A test therefore fills that value before
 * making a card and inspects it afterwards. The drag helper turns canvas points into events sent
 * straight to a frame.
 */
#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "trade/cards/QZDragView.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/cards/QZTradeLayoutStore.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace qz::test {

// An in-memory "dealControlVC" that several stores share.
struct CardStoreMemory
{
    std::shared_ptr<QVariant> value = std::make_shared<QVariant>();
    QZTradeLayoutStore store() const
    {
        // The lambdas share ownership of the value, so a store stays usable after this object is
        // gone.
        auto v = value;
        return QZTradeLayoutStore(QZTradeLayoutStore::Backend{
            [v] { return *v; }, [v](const QVariant &nv) { *v = nv; }});
    }
    QVariantList control(int card) const
    {
        return value->toList().value(card).toMap().value("control").toList();
    }
    qint64 selectIndex(int card) const
    {
        // A missing entry reads as 0, the same as a selected first panel.
        return value->toList().value(card).toMap().value("selectIndex").toLongLong();
    }
};

inline QVariantList cardTestPanel(const QString &className, const QVariantList &frame,
                                  qint64 market = 0, qint64 style = 0)
{
    return {className, frame,
            QVariantMap{{"code", "00700.HK"}, {"name", QString::fromUtf8("腾讯控股")}, {"dataType", "10000"}},
            market, style};
}

inline QVariantMap cardTestEntry(const QList<QVariantList> &panels, int selectIndex = -1)
{
    QVariantList control;
    // The QVariant wrapper keeps the panel as one element; appending the bare list would splice
    // its items in.
    for (const QVariantList &p : panels)
        control.append(QVariant(p));
    return {{"selectIndex", selectIndex}, {"control", control}};
}

// A row of the code table.
inline QZSearchStockData cardCodeRow(const QString &code, const QString &name, const QString &dataType)
{
    QZSearchStockData row;
    row.setCode(code);
    row.setCnName(name);
    row.setDataType(dataType);
    return row;
}

// Mouse input on a frame in canvas points, as a held button delivers it.
inline void cardMouse(QZDragView *frame, QEvent::Type type, const QPointF &canvas,
                      Qt::MouseButtons buttons)
{
    // Taken anew for each event because a drag moves the frame: with the frame at (480, 100),
    // canvas (500, 110) is local (20, 10).
    const QPointF local = canvas - QPointF(frame->pos());
    QMouseEvent event(type, local, frame->mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(frame, &event);
}

// The path needs at least one point, and the release repeats the last one.
inline void cardDrag(QZDragView *frame, const QList<QPointF> &path)
{
    cardMouse(frame, QEvent::MouseButtonPress, path.first(), Qt::LeftButton);
    for (int i = 1; i < path.size(); ++i)
        cardMouse(frame, QEvent::MouseMove, path.at(i), Qt::LeftButton);
    cardMouse(frame, QEvent::MouseButtonRelease, path.last(), Qt::NoButton);
}

} // namespace qz::test
