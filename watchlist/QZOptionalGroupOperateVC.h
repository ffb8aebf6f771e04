#pragma once

#include "session/member/QZOptionalGroupOperateLogic.h"
#include "session/member/QZOptionalGroupOperateModel.h"
#include "session/records/QZStockItem.h"
#include "watchlist/QZOptionalAddGroupWindow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

// The watchlist group dialog: a caption, one check box per group, a
// new-group button, OK and Cancel. OK sends the add (143), delete (144) or
// move (152) through the member's watchlist manager; the dialog closes the
// window hosting it when any dialog's change succeeded.
class QZOptionalGroupOperateVC : public QObject, public QZOptionalAddGroupWindowDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kAdd = qz::OptionalGroupOperateLogic::kAdd;
    static constexpr qint64 kDelete = qz::OptionalGroupOperateLogic::kDelete;
    static constexpr qint64 kMove = qz::OptionalGroupOperateLogic::kMove;
    static constexpr qint64 kChartAdd = qz::OptionalGroupOperateLogic::kChartAdd;
    static constexpr qint64 kCopy = qz::OptionalGroupOperateLogic::kCopy;

    // The rows are given with setMenuArr.
    QZOptionalGroupOperateVC(const QString &nibName, qint64 operateType,
                             const QList<QZOptionalGroupOperateModel> &menuArr, QObject *parent = nullptr);
    ~QZOptionalGroupOperateVC() override;

    qint64 operateType() const { return m_logic.operateType(); }
    virtual QWidget *view();

    const QZStockItem &stockItem() const { return m_stockItem; }
    virtual void setStockItem(const QZStockItem &stock);
    void setSourceGroupId(const QString &groupId) { m_sourceGroupId = groupId; }
    const QList<QZOptionalGroupOperateModel> &menuArr() const { return m_logic.menuArr(); }
    // Keeps the rows and makes their check boxes again.
    virtual void setMenuArr(const QList<QZOptionalGroupOperateModel> &rows);
    void setUpdateGroupBlock(std::function<void()> block) { m_updateGroupBlock = std::move(block); }
    // Run after the change succeeded, before the window closes.
    void setOkBtnClickBlock(std::function<void()> block) { m_okBtnClickBlock = std::move(block); }

    virtual void okBtnClick();
    virtual void cancelBtnClick();
    void addNewGroupBtnClick();

    static QString captionForType(qint64 operateType)
    {
        return qz::OptionalGroupOperateLogic::captionForType(operateType);
    }

    // The new-group window, made on first use.
    QZOptionalAddGroupWindow *addGroupWindow();
    void optionalAddGroupWindow(QZOptionalAddGroupWindow *window, const MemberOptStockGroup &group) override;

    QWidget *documentView() const { return m_documentView; }
    const QList<QPointer<QCheckBox>> &checkBoxes() const { return m_btnsArrM; }

private:
    void showStockItem();
    void rebuildCheckBoxes();
    void syncBoxes();
    void changeSucceeded();
    void closeHostWindow();

    QString m_nibName;
    qz::OptionalGroupOperateLogic m_logic;
    QZStockItem m_stockItem;
    QString m_sourceGroupId;
    std::function<void()> m_updateGroupBlock;
    std::function<void()> m_okBtnClickBlock;
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_descLabel;
    QPointer<QLabel> m_stockLabel;
    QPointer<QScrollArea> m_scrollView;
    QPointer<QWidget> m_documentView;
    QPointer<QPushButton> m_addNewGroupBtn;
    QList<QPointer<QCheckBox>> m_btnsArrM;
    std::unique_ptr<QZOptionalAddGroupWindow> m_addGroupWindow;
};
