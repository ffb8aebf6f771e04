#pragma once

#include "uikit/views/QZHeaderViewBase.h"

#include <QMenu>
#include <QPointer>

#include <functional>

class QCheckBox;
class QZCustomTableHeaderViewDelegate;

// A table header with the owner's context menu for the column under the
// pointer; the warning variant also carries a small fold check box.
class QZCustomTableHeaderView : public qz::QZHeaderViewBase
{
    Q_OBJECT

public:
    explicit QZCustomTableHeaderView(QWidget *parent = nullptr);
    QZCustomTableHeaderView(bool isWarningType, QWidget *parent);

    bool isWarningType() const { return m_isWarningType; }
    // The fold box of the warning variant, null otherwise.
    QCheckBox *zheDieBtn() const { return m_zheDieBtn; }

    // Not owned; the owner keeps it alive. None set: no menu is shown.
    QMenu *rightClickMenu() const { return m_rightClickMenu; }
    void setRightClickMenu(QMenu *menu) { m_rightClickMenu = menu; }

    // Not owned; it must outlive the header or be cleared first.
    QZCustomTableHeaderViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZCustomTableHeaderViewDelegate *delegate) { m_delegate = delegate; }

    // Shows the menu at a global position; QMenu::exec unless replaced.
    using MenuExec = std::function<void(QMenu *menu, const QPoint &globalPos)>;
    void setMenuExec(MenuExec exec);

    // The menu for a point in the header, validated by the delegate with the
    // column there (null beyond the last one). Null when none is set.
    QMenu *menuForPoint(const QPointF &point);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();
    QCheckBox *getZheDieBtn();
    void placeZheDieBtn();

    bool m_isWarningType = false;
    QCheckBox *m_zheDieBtn = nullptr;
    QPointer<QMenu> m_rightClickMenu;
    QZCustomTableHeaderViewDelegate *m_delegate = nullptr;
    MenuExec m_menuExec;
};
