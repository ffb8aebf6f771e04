#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QZDelayMarketTipLabelVC;

// The delayed-quote notice window: its panel as the whole content, the
// title kept visible. No screen opens it yet.
class QZDelayMarketWin : public QObject
{
    Q_OBJECT

public:
    explicit QZDelayMarketWin(QObject *parent = nullptr);
    ~QZDelayMarketWin() override;

    QWidget *window() const { return m_window; }
    QZDelayMarketTipLabelVC *tipLabelVC() const { return m_tipLabelVC; }
    void showWindow();

private:
    void windowDidLoad();

    QPointer<QWidget> m_window;
    QZDelayMarketTipLabelVC *m_tipLabelVC = nullptr;
};
