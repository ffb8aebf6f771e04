#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QZScheduledTimer;

namespace qz {

// What the basic/Level-2 bar decides, without a display: the 2 s lock of the
// switch button, whether a press asks for Level 2 or leads to account
// opening, where the bar's pieces go (measured from the bottom left) and
// where the lead window opens.
class QZBMPSwitchBarModel
{
public:
    // 0: a strip with the buttons at its right end; 1: a block stacked from the top.
    enum SwitchType : qint64 { kStrip = 0, kBlock = 1 };
    enum class SwitchAction { None, RequestLevel2, ShowOpenAccountLead };

    struct Frames
    {
        QRectF switchButton;
        QRectF refreshButton;
        QRectF tips;
        QRectF separator;
    };

    static constexpr qint64 kSwitchLockMs = 2000;
    // A member with an opened securities account.
    static constexpr const char *kOpenedAccountStatus = "6";
    static constexpr double kLeadWidth = 360;
    static constexpr double kLeadHeight = 354;

    // The member's status; defaults to the signed-in member's.
    using StatusSource = std::function<QString()>;

    explicit QZBMPSwitchBarModel(qint64 switchType = kStrip, StatusSource status = {});
    ~QZBMPSwitchBarModel();
    QZBMPSwitchBarModel(const QZBMPSwitchBarModel &) = delete;
    QZBMPSwitchBarModel &operator=(const QZBMPSwitchBarModel &) = delete;

    qint64 switchType() const { return m_switchType; }
    void setSwitchType(qint64 type) { m_switchType = type; }

    bool allowClick() const { return m_allowClick; }
    // A press of the switch button: ignored during the lock, otherwise locks
    // for 2 s on the platform scheduler and tells what to do.
    SwitchAction pressSwitch();

    // A layout pass at that size: true (and the size kept) only when it
    // differs from the last one.
    bool takeSize(const QSizeF &size);
    QSizeF currentSize() const { return m_currentSize; }

    static Frames frames(qint64 switchType, const QSizeF &size);
    // The lead window's top-left corner (top-left measure, screen points):
    // centred on the reference rectangle, then moved inside the host window
    // so the whole picture shows over it.
    static QPointF leadWindowTopLeft(const QRectF &reference, const QSizeF &leadWindow,
                                     const QRectF &hostWindow);

private:
    qint64 m_switchType = kStrip;
    StatusSource m_status;
    bool m_allowClick = true;
    QSizeF m_currentSize{0, 0};
    std::shared_ptr<QZScheduledTimer> m_unlock;
};

} // namespace qz
