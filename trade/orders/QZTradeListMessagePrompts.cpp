/*
 * Puts the trading lists' questions and failure notices on screen as blocking alerts: a call
 * builds the alert, waits in a local event loop until it is destroyed, and then returns. The
 * question reports the tick of its check box but neither looks up nor stores a suppression; that
 * goes through the two preference calls at the end, by the caller's key.
 */
#include "trade/orders/QZTradeListMessagePrompts.h"

#include "common/QZPreferenceManager.h"
#include "trade/ticket/QZTradeAlert.h"
#include "uikit/views/QZAlertWindow.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QPushButton>

namespace {

// Shows the alert over the parent and waits until it closes, however it
// closes (either button or the bar's close button).
void runTradeListAlert(QZAlertWindow *alert, QWidget *parent)
{
    // The wait ends with the alert's destruction, so the alert has to delete itself when it
    // closes; one that merely hid would keep the loop running.
    QEventLoop loop;
    QObject::connect(alert, &QObject::destroyed, &loop, &QEventLoop::quit);
    QZTradeAlert::show(alert, parent);
    loop.exec();
}

} // namespace

bool QZTradeListMessagePrompts::confirm(const QString &title, const QString &informative, bool *suppress)
{
    QWidget *host = m_parent ? m_parent->window() : nullptr;
    QZAlertWindow *alert =
        QZTradeAlert::makeChoice(host, QStringLiteral("tradeListConfirm"), QStringLiteral("QZTrade_answer"),
                                 title, informative, title, QStringLiteral("不再提示"));
    // Stays false unless the confirm button is clicked, so closing by the bar counts as a no. The
    // lambdas may hold these locals by reference because the wait below outlasts the alert.
    bool confirmed = false;
    bool ticked = false;
    auto *ok = alert->findChild<QPushButton *>(QStringLiteral("alertConfirm"));
    auto *check = alert->findChild<QCheckBox *>(QStringLiteral("alertCheck"));
    QObject::connect(ok, &QPushButton::clicked, alert, [&confirmed] { confirmed = true; });
    // The box counts whichever way the alert closes.
    QObject::connect(check, &QCheckBox::toggled, alert, [&ticked](bool on) { ticked = on; });
    runTradeListAlert(alert, host);
    *suppress = ticked;
    return confirmed;
}

void QZTradeListMessagePrompts::fail(const QString &title, const QString &informative)
{
    QWidget *host = m_parent ? m_parent->window() : nullptr;
    runTradeListAlert(QZTradeAlert::make(host, QStringLiteral("tradeListFailure"),
                                         QStringLiteral("QZTrade_locked"), title, informative, title),
                      host);
}

bool QZTradeListMessagePrompts::isSuppressed(const QString &key)
{
    return QZPreferenceManager::getPreferenceValueByKey(key).toBool();
}

void QZTradeListMessagePrompts::setSuppressed(const QString &key)
{
    QZPreferenceManager::setPreferenceValue(true, key);
}
