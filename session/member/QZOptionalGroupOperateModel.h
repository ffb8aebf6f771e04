#pragma once

#include <QString>

// One row of the watchlist group dialog: a group the security may go into or
// leave. Group id "-1" stands for the whole watchlist. The watchlist manager
// builds its dialogs' rows, so the row lives beside it.
class QZOptionalGroupOperateModel
{
public:
    QString name;
    QString groupId;
    QString orderNum;
    bool isSelected = false;

    bool operator==(const QZOptionalGroupOperateModel &) const = default;
};
