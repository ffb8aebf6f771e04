#pragma once

#include <QObject>
#include <QPointer>

class FastDealDelegate;
class QPushButton;
class QWidget;

namespace qz {
class FloatingWindow;
}

// The fast-trade window with its title strip: the account of the market
// shown, the lock and the pin. Until the strip itself lands it carries only
// these three controls.
class QZFastDealAccountInfoWC : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWindowWidth = 400;
    static constexpr int kWindowHeight = 312;
    static constexpr int kTitleStripHeight = 30;

    explicit QZFastDealAccountInfoWC(QObject *parent = nullptr);
    ~QZFastDealAccountInfoWC() override;

    // Made on first read.
    virtual qz::FloatingWindow *window();
    virtual void showWindow();

    FastDealDelegate *delegate() const { return m_delegate; }
    void setDelegate(FastDealDelegate *delegate) { m_delegate = delegate; }

    // 0 Hong Kong, 2 US: that market's account in the strip.
    virtual void setMarketType(qint64 marketType);
    qint64 marketType() const { return m_marketType; }

Q_SIGNALS:
    void windowWillClose();

private:
    void buildWindow();
    void showPinState();
    void showAccount();

    FastDealDelegate *m_delegate = nullptr;
    qint64 m_marketType = 0;
    QPointer<qz::FloatingWindow> m_window;
    QPointer<QPushButton> m_accountBtn;
    QPointer<QPushButton> m_pinBtn;
};
