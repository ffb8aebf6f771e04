#pragma once

#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The screener module: the warrant screen and the stock picker. Until the
// module itself lands its view only names it.
class QZStrategyVC : public QObject
{
    Q_OBJECT

public:
    explicit QZStrategyVC(QObject *parent = nullptr);
    ~QZStrategyVC() override;

    virtual QWidget *view();
    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // The warrant codes reload the warrant screen sorted; others are ignored.
    virtual void reloadTableData(qint64 listCode, const QString &sortKey, qint64 orderDirection)
    {
        (void)listCode;
        (void)sortKey;
        (void)orderDirection;
    }
    // The tick refresh of the tab shown.
    virtual void strategyRefresh() {}
    // First menu 0 the warrant screen, otherwise the stock picker.
    virtual void jumpToFirstMenu(qint64 firstMenu, qint64 secondMenu, qint64 thirdMenu,
                                 const QVariant &extraDict)
    {
        (void)firstMenu;
        (void)secondMenu;
        (void)thirdMenu;
        (void)extraDict;
    }

private:
    qz::ScreenLifetime m_lifetime{this};
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
