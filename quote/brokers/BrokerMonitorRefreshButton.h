#pragma once

#include <QAbstractButton>
#include <QPointer>

class QVariantAnimation;

namespace qz {

// The monitor's refresh button: its icon turns once, in 0.5 s, when
// pressed.
class BrokerMonitorRefreshButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BrokerMonitorRefreshButton(QWidget *parent = nullptr);

    void turnOnce();
    bool isTurning() const;
    double angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QVariantAnimation> m_animation;
    double m_angle = 0;
};

} // namespace qz
