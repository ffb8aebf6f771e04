#pragma once

#include <QAction>
#include <QActionGroup>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QToolBar>

#include <functional>
#include <memory>

class QVBoxLayout;
class QWidget;

// The settings window: a tool bar of four pages (basic, alerts, trade,
// security) over the page being shown. Each page switch builds the page
// afresh, gives the page its size under the tool bar (more when the page
// needs more) and puts the window's top-left corner back at `point`, so the
// window grows and shrinks downwards. The window opens on the trade page,
// or on the page its identifier names.
//
// The basic page lives here; the others belong to the sign-in and alert parts
// of the program, which register their page classes by name. A page that is
// not registered shows empty, at its size. An alert page that has a slot or
// invokable jumpTabView(qint64) is asked to show its tab 2 when `isDefault` is
// set.
class QZSetterWindowCtr : public QObject
{
    Q_OBJECT

public:
    struct Page
    {
        QString className;
        QString title;
        QSize size;
        QString imageName;
    };
    // Basic, alerts, trade, security: the tool bar's order.
    static const QList<Page> &pages();
    // The page of a class name, or nothing.
    static const Page *pageWithClassName(const QString &className);

    using PageFactory = std::function<QWidget *()>;
    // An empty factory removes the registration.
    static void registerPageClass(const QString &className, const PageFactory &factory);
    // A new page of the class: the basic page, a registered one, or an empty
    // page named after the class.
    static QWidget *makePageWithClassName(const QString &className);

    explicit QZSetterWindowCtr(QObject *parent = nullptr);
    ~QZSetterWindowCtr() override;

    QWidget *window() const;
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *baseSetting() const { return m_baseSetting; }
    QAction *warningSetting() const { return m_warningSetting; }
    QAction *tradeSetting() const { return m_tradeSetting; }
    QAction *securitySetting() const { return m_securitySetting; }

    QWidget *currentViewController() const { return m_currentViewController; }

    QString itemIdentifier() const { return m_itemIdentifier; }
    // Stores the identifier and shows the page of that class; for
    // "QZWarningSettingVC" also its tab 2 when isDefault is set. An identifier
    // of no page is only kept.
    void setItemIdentifier(const QString &itemIdentifier);

    bool isDefault() const { return m_isDefault; }
    void setIsDefault(bool isDefault) { m_isDefault = isDefault; }

    // The top-left corner every page switch puts the window at.
    QPointF point() const { return m_point; }
    void setPoint(const QPointF &point) { m_point = point; }

    // The tool bar's actions. The alert page is left alone while it is shown;
    // the others are rebuilt on every click.
    void baseSettingClick();
    void warningSettingClick();
    void dealSetterClick();
    void safeSetterClick();

private:
    void windowDidLoad();
    QAction *addToolBarItem(const Page &page, void (QZSetterWindowCtr::*action)());
    void showPage(const Page &page);
    QSize windowSizeFor(const QSize &pageSize) const;
    void setContentPage(QWidget *page, const Page &info);

    std::unique_ptr<QWidget> m_window;
    QPointer<QToolBar> m_toolBar;
    QPointer<QActionGroup> m_toolBarGroup;
    QPointer<QAction> m_baseSetting;
    QPointer<QAction> m_warningSetting;
    QPointer<QAction> m_tradeSetting;
    QPointer<QAction> m_securitySetting;
    QVBoxLayout *m_windowLayout = nullptr;
    QPointer<QWidget> m_currentViewController;
    QString m_itemIdentifier;
    bool m_isDefault = false;
    QPointF m_point;
};
