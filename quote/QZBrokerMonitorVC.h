#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The broker monitor: where one Hong Kong broker queues. Until it lands its
// view names the window and the broker.
class QZBrokerMonitorVC : public QObject
{
    Q_OBJECT

public:
    explicit QZBrokerMonitorVC(QObject *parent = nullptr);
    ~QZBrokerMonitorVC() override;

    virtual QWidget *view();

    // Grey-market mode.
    virtual void setIsPreIpo(bool isPreIpo) { m_isPreIpo = isPreIpo; }
    bool isPreIpo() const { return m_isPreIpo; }
    // The broker to monitor; the seat, bid and offer tables start empty.
    virtual void setSeaIdent(const QString &brokerName);
    // Selects and scrolls to the seat.
    virtual void setSelectSeatsRow(const QString &seatCode) { (void)seatCode; }

private:
    bool m_isPreIpo = false;
    QString m_brokerName;
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
