#pragma once

#include "uikit/views/QZTabViewDelegate.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QZButton;
class QZSetterWindowCtr;
class QZSideBarDelegate;
class QZTabView;
class QWidget;

// The strip on the left of the main window: the four module tabs "行情",
// "个股", "筛选", "交易" (tab 0 selected from the start) and the settings
// button. It knows nothing of the modules: a change of tab, clicked or asked
// for, is told to the delegate.
class QZSideBarVC : public QObject, public QZTabViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTabCount = 4;
    static constexpr double kTabHeight = 64;

    explicit QZSideBarVC(QObject *parent = nullptr);
    ~QZSideBarVC() override;

    virtual QWidget *view();

    QZSideBarDelegate *delegate() const { return m_delegate; }
    // Not owned; must outlive the side bar or be cleared first.
    void setDelegate(QZSideBarDelegate *delegate) { m_delegate = delegate; }

    // As a click on the tab: the tab already selected, or an index without a
    // tab, changes nothing.
    virtual void selectTabAtIndex(qint64 index);
    virtual qint64 selectedIndex() const;
    // Reloads the member's avatar; nothing to load yet.
    virtual void refresUserIcon() {}
    // Opens the settings window (made on first use) on its trade page.
    virtual void clickSetter();
    QZSetterWindowCtr *setterWindowCtr() const { return m_setterWindowCtr.get(); }

    QZTabView *tabMenu() const { return m_tabMenu; }

    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kTabTop = 8;

    void buildView();
    void placeTabs();

    QZSideBarDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_view;
    QZTabView *m_tabMenu = nullptr;
    QZButton *m_btnSetter = nullptr;
    std::unique_ptr<QZSetterWindowCtr> m_setterWindowCtr;
};
