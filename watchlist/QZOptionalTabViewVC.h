#pragma once

#include "uikit/views/QZAlertWindow.h"
#include "watchlist/QZOptionalAddGroupWindow.h"
#include "watchlist/QZOptionalCollectionViewItemView.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QMenu;
class QPushButton;
class QZSocketManager;
class QZOptionalTabViewVC;

// One tab of the group strip: the group's title ("name(count)") drawn in the
// tab view, its group id, and its context menu (new group, rename, delete;
// all disabled on a system group).
class QZOptionalCollectionViewItem : public QZOptionalCollectionViewItemView, public QZOptionalAddGroupWindowDelegate
{
    Q_OBJECT

public:
    enum Operation { Delete = 1, Rename = 2 };
    static constexpr const char *kDeleteTitle = "删除分组";
    static constexpr const char *kDeleteText = "确认要删除分组吗？";

    QZOptionalCollectionViewItem(QZOptionalTabViewVC *strip, QWidget *parent);
    ~QZOptionalCollectionViewItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString identifierTag;
    QColor titleColor, selectColor;

    std::function<void(QZOptionalAddGroupWindow *window, int operation, const QString &tag, const QString &name)>
        updateItemsBlock;
    std::function<void(const QString &tag)> clickItemBlock;
    std::function<void()> addGroupBlock;

    // The context menu, its commands enabled by the tab's group.
    QMenu *contextMenu();
    // Whether the commands apply: not on a system group.
    bool validateMenuItem() const;
    void addGroupClick();
    void renameClick();
    // Asks with the kit's alert; only "确认" deletes.
    void deleteGroupClick();
    QZAlertWindow *deleteAlert() const { return m_deleteAlert; }
    QZOptionalAddGroupWindow *renameGroupWindow();

    void optionalAddGroupWindowRename(QZOptionalAddGroupWindow *window, const QString &name) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void confirmDelete(bool confirmed);

    QZOptionalTabViewVC *m_strip;
    QString m_title;
    QPoint m_pressAt;
    bool m_pressed = false;
    QPointer<QMenu> m_menu;
    QPointer<QZAlertWindow> m_deleteAlert;
    QZOptionalAddGroupWindow *m_renameGroupWindow = nullptr;
};

// The watchlist's group strip: a horizontal row of group tabs with one
// button at its right end. Normal mode: the button names a new group and
// tabs are dragged to reorder the groups. Compact mode: the button pops a
// menu of every group and tabs do not move. The owner hands it the titles,
// group ids and order numbers and decides what a pick means; the strip
// sends the group delete (140), reorder (141) and rename (142) itself and
// updates the watchlist manager.
class QZOptionalTabViewVC : public QAbstractScrollArea, public QZOptionalAddGroupWindowDelegate
{
    Q_OBJECT

public:
    static constexpr int kTabHeight = 30;
    static constexpr int kTabPadding = 23;
    static constexpr int kButtonWidth = 30;
    // Room before the first tab, so its frame clears the strip's edge.
    static constexpr int kLeftInset = 6;
    static constexpr const char *kDragMime = "application/x-qz-optional-tab";

    explicit QZOptionalTabViewVC(bool isFastOptionalView, QWidget *parent = nullptr);
    ~QZOptionalTabViewVC() override;

    bool isFastOptionalView() const { return m_isFastOptionalView; }
    // Where the requests go; the program's connections when null.
    void setSockets(QZSocketManager *platform) { m_sockets = platform; }

    std::function<void(const QString &tag)> clickItemBlock;
    std::function<void()> updateGroupCountBlock;
    std::function<void(const QString &tag, const QString &index)> deleteGroupBlock;

    void configData(const QStringList &titles, const QStringList &tags, const QStringList &orders);
    // With tabs only: the tab drawn as selected, without reporting it.
    void selectItemWithTag(const QString &tag);
    QString saveSelectedTag() const { return m_saveSelectedTag; }
    void setSaveSelectedTag(const QString &tag) { m_saveSelectedTag = tag; }
    const QStringList &dataArrM() const { return m_dataArrM; }
    const QStringList &tagsArrM() const { return m_tagsArrM; }
    const QStringList &orderArrM() const { return m_orderArrM; }
    // Centres the tab at the index; any index outside the tabs does nothing.
    void scrollCollectionViewToSelectedItem(qint64 index);

    QList<QZOptionalCollectionViewItem *> items() const { return m_items; }
    QPushButton *addNewGroupBtn() const { return m_addNewGroupBtn; }
    QMenu *dropDownMenu();
    static int tabWidth(const QString &title);

    // Reports a tab's group once, however often it is clicked in a row.
    void itemClicked(const QString &tag);
    void addNewGroupBtnClick();
    void addNewGroup();
    QZOptionalAddGroupWindow *addGroupWindow();
    void popDropDownMenu();
    void menuItemClick(const QString &tag);
    qint64 findObjectItemWithTag(const QString &tag) const;

    void deleteGroupRequestByTag(const QString &tag, qint64 index);
    void modifyGroupNameRequestByName(const QString &name, const QString &tag);
    void requestGroupSort();
    void moveDataArrMFromIndex(qint64 from, qint64 to);

    // Dragging: only in normal mode. A drop lands before the tab under it.
    bool canDragItems() const { return !m_isFastOptionalView; }
    void startDrag(qint64 index);
    // The tabs at the indexes, dragged in this strip, dropped before the tab
    // at target (the count: after the last). False for a drop from elsewhere.
    bool acceptDrop(const QList<qint64> &dragged, qint64 target);
    // The index a drop at the viewport point lands before.
    qint64 dropIndexAt(const QPoint &viewportPoint) const;

    void optionalAddGroupWindow(QZOptionalAddGroupWindow *window, const MemberOptStockGroup &group) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void reloadData();
    void layoutItems();
    void updateScrollRange();
    void deleteAnswer(bool success, const QString &tag, qint64 index);
    void renameAnswer(bool success, const QString &tag, const QString &name);
    void sortRefused();

    bool m_isFastOptionalView;
    QZSocketManager *m_sockets = nullptr;
    QStringList m_dataArrM, m_tagsArrM, m_orderArrM;
    QString m_saveSelectedTag;
    QString m_selectedIdentifierTag;
    QList<qint64> m_indexPathsOfItemsBeingDragged;
    QList<QZOptionalCollectionViewItem *> m_items;
    QPushButton *m_addNewGroupBtn = nullptr;
    QPointer<QMenu> m_dropDownMenu;
    QZOptionalAddGroupWindow *m_addGroupWindow = nullptr;
    int m_contentWidth = 0;
};
