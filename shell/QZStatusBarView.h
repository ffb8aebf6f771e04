#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QZSocketManager;
class stocksInterfaceJumpDelegate;

// The main window's status bar. For now it shows the link state alone: an
// icon and its text, from the local network and the three connections'
// initialised flags.
class QZStatusBarView : public QWidget
{
    Q_OBJECT

public:
    struct LinkState
    {
        const char *imageName;
        QString text;
    };

    // sockets: whose flags to read; the program's manager when null.
    explicit QZStatusBarView(QZSocketManager *sockets = nullptr, QWidget *parent = nullptr);
    ~QZStatusBarView() override;

    // The icon and text for a local network state and the quote, platform and
    // quote-push connections' initialised flags.
    static LinkState linkStateFor(bool localNetConnected, bool hqInited, bool ptInited,
                                  bool hqPushInited);

    stocksInterfaceJumpDelegate *qzZMDDelegate() const { return m_qzZMDDelegate; }
    void setQzZMDDelegate(stocksInterfaceJumpDelegate *delegate) { m_qzZMDDelegate = delegate; }

    // The index tickers' refresh of every tick; no tickers yet.
    virtual void refreshHQData() {}
    // Recomputes the link state and shows it.
    virtual void serverNetworkLinks();

    bool localNetConnected() const { return m_localNetConnected; }
    void setLocalNetConnected(bool connected) { m_localNetConnected = connected; }

    QString linkText() const;
    QString linkImageName() const { return m_linkImageName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void netWorkTipView(const char *imageName, const QString &tipText);

    QPointer<QZSocketManager> m_sockets;
    stocksInterfaceJumpDelegate *m_qzZMDDelegate = nullptr;
    bool m_localNetConnected = true;
    QLabel *m_linkIcon;
    QLabel *m_linkLabel;
    QString m_linkImageName;
};
