#pragma once

#include "trade/page/QZUSAccountOpenLogic.h"
#include "trade/page/QZUSOpenPasswordAlert.h"
#include "trade/page/QZUSAccountOpenView.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;
class QZButton;

namespace qz {

class QZImageView;

// The US account opening of a trading screen: it builds the opening view
// for the member's US status, runs the password alert from its button,
// applies, and shows the answer in the latest view (the notice) or in a
// fresh alert (the refusal). The count of refusals lasts as long as this
// object. Main thread only.
class USAccountOpening : public QObject
{
    Q_OBJECT

public:
    explicit USAccountOpening(QObject *parent = nullptr);

    // A new opening view for the member's status now, in parent; the
    // previous one is no longer answered.
    USAccountOpenView *openUSATrade(QWidget *parent);
    // The password alert (the apply button's action).
    void trangsformAnmation();

    USAccountOpenView *USAKHView() const;
    QZImageView *USAKHImage() const;
    QLabel *USAKHTextField() const;
    QZButton *button() const;
    // The error line of the last alert, while that alert is open.
    QLabel *loginErrorTitle() const;
    // The alert on screen, if any.
    USOpenPasswordAlert *alert() const { return m_alert; }
    QString fillopenUSErrorMsg() const { return m_logic->fillopenUSErrorMsg(); }
    qint64 index() const { return m_logic->index(); }
    USAccountOpenLogic *logic() const { return m_logic; }

private:
    USAccountOpenLogic *m_logic = nullptr;
    QPointer<USAccountOpenView> m_USAKHView;
    QPointer<USOpenPasswordAlert> m_alert;
};

} // namespace qz
