#pragma once

#include "session/codetable/QZSearchStockData.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The security code table: reading a document into rows, and the one
// shared in-memory list of all rows.
//
// The document is UTF-8 JSON, either an object {"total": n, "data": [[...],
// ...]} whose rows are arrays (code, dataType, cnName, enName, ftName,
// cnSpell, cnSpellAbbr, secName, name[, exchangeType]), accepted only when
// total counts the entries of data, or an array of objects keyed by the
// row's field names.
//
// The shared list is read from the main thread and replaced or changed from
// background queues; every access goes through one lock, and readers get a
// snapshot (an implicitly shared copy) that later changes do not touch.
class QZStockList
{
public:
    using Rows = QList<QZSearchStockData>;

    // Sources of stockListObject.
    static constexpr qint64 kSourceBundle = 1;
    static constexpr qint64 kSourceStoredThenBundle = 2;

    QZStockList() = delete;

    // One document: none for a path shorter than 10 characters, a document
    // that does not parse, a failed total check or JSON of another shape; an
    // empty list when no file exists at the path.
    static std::optional<Rows> stockListToQZStockSearchItem(const QString &path);
    // The same reading on bytes already loaded.
    static std::optional<Rows> stockListFromJson(const QByteArray &json);
    // 2: the stored document, or the shipped copy when that gives no rows;
    // any other value of 1 or more: the shipped copy; below 1: none.
    static std::optional<Rows> stockListObject(qint64 source);

    // The shared list, read from source 2 while it holds no rows (so an
    // empty list is read again on every call until a read yields rows).
    static Rows getStcokData();
    // Replaces the shared list.
    static void setStockesArray(const Rows &rows);
    // Runs change on the shared list under its lock (code changes), loading
    // the list first when it holds no rows.
    static void changeSharedList(const std::function<void(Rows &rows)> &change);
};
