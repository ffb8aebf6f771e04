#pragma once

#include "session/records/QZStockItem.h"
#include "watchlist/QZOptionalGroupOperateModel.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// The watchlist group dialog: a caption, one check box per row, OK and
// Cancel. Until the member's groups land it knows the whole watchlist only:
// OK adds the security to it (types 0, 3, 4) or removes it (type 1) through
// the member's watchlist manager, then closes the window hosting the view.
class QZOptionalGroupOperateVC : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kAdd = 0;
    static constexpr qint64 kDelete = 1;
    static constexpr qint64 kMove = 2;
    static constexpr qint64 kChartAdd = 3;
    static constexpr qint64 kCopy = 4;

    // The rows are given with setMenuArr.
    QZOptionalGroupOperateVC(const QString &nibName, qint64 operateType,
                             const QList<QZOptionalGroupOperateModel> &menuArr,
                             QObject *parent = nullptr);
    ~QZOptionalGroupOperateVC() override;

    qint64 operateType() const { return m_operateType; }
    virtual QWidget *view();

    const QZStockItem &stockItem() const { return m_stockItem; }
    virtual void setStockItem(const QZStockItem &stock);
    void setSourceGroupId(const QString &groupId) { m_sourceGroupId = groupId; }
    const QList<QZOptionalGroupOperateModel> &menuArr() const { return m_menuArr; }
    // Keeps the rows and makes their check boxes again.
    virtual void setMenuArr(const QList<QZOptionalGroupOperateModel> &rows);
    void setUpdateGroupBlock(std::function<void()> block) { m_updateGroupBlock = std::move(block); }
    // Run after the change, before the window closes.
    void setOkBtnClickBlock(std::function<void()> block) { m_okBtnClickBlock = std::move(block); }

    virtual void okBtnClick();
    virtual void cancelBtnClick();

    // "请选择添加的分组：" and the others; empty for the chart menu's add.
    static QString captionForType(qint64 operateType);

private:
    void showStockItem();
    void rebuildCheckBoxes();
    void closeHostWindow();

    QString m_nibName;
    qint64 m_operateType;
    QZStockItem m_stockItem;
    QString m_sourceGroupId;
    QList<QZOptionalGroupOperateModel> m_menuArr;
    std::function<void()> m_updateGroupBlock;
    std::function<void()> m_okBtnClickBlock;
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_descLabel;
    QPointer<QLabel> m_stockLabel;
    QPointer<QWidget> m_documentView;
    QList<QPointer<QCheckBox>> m_btnsArrM;
};
