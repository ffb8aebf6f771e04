#pragma once

#include "session/member/QZOptionalGroupOperateModel.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// The watchlist's group strip as the list window drives it. The strip is a
// screen of the watchlist floor above this one: the shell hands it in.
class QZListWinGroupStrip
{
public:
    virtual ~QZListWinGroupStrip() = default;
    virtual QWidget *view() = 0;
    // The tag of a newly chosen tab.
    virtual void setClickItemBlock(std::function<void(const QString &tag)> block) = 0;
    // Groups were added, renamed, deleted or reordered in the strip.
    virtual void setUpdateGroupCountBlock(std::function<void()> block) = 0;
    virtual void configData(const QStringList &titles, const QStringList &tags, const QStringList &orders) = 0;
    virtual void setSaveSelectedTag(const QString &tag) = 0;
    virtual QString saveSelectedTag() const = 0;
    virtual QStringList tagsArrM() const = 0;
    virtual void scrollCollectionViewToSelectedItem(qint64 index) = 0;
};

// The watchlist's group dialog in its remove view, in a window of its own.
class QZListWinGroupDialog
{
public:
    virtual ~QZListWinGroupDialog() = default;
    // Made once and kept, with the dialog's content in it.
    virtual QWidget *window() = 0;
    virtual void setStockItem(const QZStockItem &stock) = 0;
    virtual void setMenuArr(const QList<QZOptionalGroupOperateModel> &rows) = 0;
    // Runs when the removal succeeded, before the window closes.
    virtual void setOkBtnClickBlock(std::function<void()> block) = 0;
    // A click in another window closes it from now on.
    virtual void becomeFirstResponder() = 0;
};

// What the shell installs in a list window; without them it shows no
// strip and opens no dialog.
struct QZListWinGroupParts
{
    std::function<std::unique_ptr<QZListWinGroupStrip>(QWidget *parent)> makeStrip;
    std::function<std::unique_ptr<QZListWinGroupDialog>()> makeDialog;
};
