#pragma once

#include "session/records/QZTradeBrokers.h"

#include <QWidget>

class MonitorDelegate;

namespace qz {
class BrokerMonitorListView;
}

// The list of broker search results under a search field: seat and name
// for a search by digits, else the name alone. A click takes a result.
class QZMonitorPopVC : public QWidget
{
    Q_OBJECT

public:
    explicit QZMonitorPopVC(QWidget *parent = nullptr);

    void setDataArray(const QZTradeBrokers::Brokers &dataArray);
    const QZTradeBrokers::Brokers &dataArray() const { return m_dataArray; }
    void setIsNumStr(bool isNumStr) { m_isNumStr = isNumStr; }
    bool isNumStr() const { return m_isNumStr; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    QString identifier() const { return m_identifier; }
    void setDelegate(MonitorDelegate *delegate) { m_delegate = delegate; }
    qz::BrokerMonitorListView *tableView() const { return m_tableView; }
    int selectRow() const;
    // The texts of a row: code and name, or the name alone.
    QPair<QString, QString> rowTexts(int row) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QZTradeBrokers::Brokers m_dataArray;
    bool m_isNumStr = false;
    QString m_identifier;
    MonitorDelegate *m_delegate = nullptr;
    qz::BrokerMonitorListView *m_tableView = nullptr;
};
