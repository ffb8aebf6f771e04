#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The mini window's content: one rolling quote line of the watchlist. Until
// it lands its view names the window.
class QZAppMiniVC : public QObject
{
    Q_OBJECT

public:
    static constexpr int kViewWidth = 344;
    static constexpr int kViewHeight = 35;

    explicit QZAppMiniVC(QObject *parent = nullptr);
    ~QZAppMiniVC() override;

    virtual QWidget *view();

    // Rebuilds the rolling list for the time of day and asks its quotes.
    virtual void queryCurrentTimeAndUpdateData() {}
    // The tick refresh of the stock shown.
    virtual void threeSecondsRefresh() {}
    // Starts the ticker.
    virtual void setupTimer() {}
    // Pauses the ticker.
    virtual void closeWindowAction() {}
    // Closes the transparency pop-up.
    virtual void closePellucidityWindow() {}

private:
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
