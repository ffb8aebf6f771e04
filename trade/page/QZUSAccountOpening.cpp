/*
 * Ties the opening view, the password alert and the application logic together. openUSATrade
 * builds the view and gives its button trangsformAnmation, which opens the alert; the alert's
 * confirmed signal goes straight to the logic. The logic answers with accepted, which changes the
 * latest view, or with refused, which opens another alert. View and alert are held weakly, so the
 * widget getters return null once their widget is gone.
 */
#include "trade/page/QZUSAccountOpening.h"

#include "session/member/UserModel.h"
#include "trade/page/QZUSAccountOpenView.h"
#include "trade/page/QZUSOpenPasswordAlert.h"

#include <QLabel>

namespace qz {

USAccountOpening::USAccountOpening(QObject *parent)
    : QObject(parent), m_logic(new USAccountOpenLogic(nullptr, {}, this))
{
    connect(m_logic, &USAccountOpenLogic::accepted, this, [this] {
        if (m_USAKHView)
            m_USAKHView->showAcceptedNotice();
    });
    // The refusal's text shows in a fresh alert at once.
    connect(m_logic, &USAccountOpenLogic::refused, this, [this] { trangsformAnmation(); });
}

USAccountOpenView *USAccountOpening::openUSATrade(QWidget *parent)
{
    auto *view = new USAccountOpenView(
        USAccountOpenLogic::formFor(UserModel::currentUser()->usStockStatus()), parent);
    view->setApplyAction([this] { trangsformAnmation(); });
    // An earlier view is not deleted here, but from now on answers go to this one.
    m_USAKHView = view;
    return view;
}

void USAccountOpening::trangsformAnmation()
{
    // One alert at a time: a second press finds the first still open.
    if (m_alert && m_alert->isVisible()) {
        m_alert->raise();
        m_alert->activateWindow();
        return;
    }
    QWidget *host = m_USAKHView ? m_USAKHView->window() : nullptr;
    // With index() at 0 the error line is built hidden; from 1 on it shows the stored text.
    auto *alert = new USOpenPasswordAlert(m_logic->fillopenUSErrorMsg(), m_logic->index() > 0, host);
    m_alert = alert;
    connect(alert, &USOpenPasswordAlert::confirmed, m_logic, &USAccountOpenLogic::confirmPassword);
    alert->open();
}

USAccountOpenView *USAccountOpening::USAKHView() const
{
    return m_USAKHView;
}

QZImageView *USAccountOpening::USAKHImage() const
{
    return m_USAKHView ? m_USAKHView->USAKHImage() : nullptr;
}

QLabel *USAccountOpening::USAKHTextField() const
{
    return m_USAKHView ? m_USAKHView->USAKHTextField() : nullptr;
}

QZButton *USAccountOpening::button() const
{
    return m_USAKHView ? m_USAKHView->button() : nullptr;
}

QLabel *USAccountOpening::loginErrorTitle() const
{
    return m_alert ? m_alert->loginErrorTitle() : nullptr;
}

} // namespace qz
