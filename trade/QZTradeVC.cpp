#include "trade/QZTradeVC.h"

#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/signin/QZTradePwdVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/views/ModulePlaceholderPanel.h"

#include "PBEnvelope.pb.h"

#include <QEvent>
#include <QLabel>

namespace {

const QString kTradeVCLockAction = QStringLiteral("lockAction");

} // namespace

QZTradeVC::QZTradeVC(QObject *parent) : QObject(parent)
{
    m_lifetime.setAppearHandler([this] {
        // Another screen may have locked or unlocked trading meanwhile.
        m_lifetime.observe(kTradeVCLockAction, [this](const QZNotification &) { updateTradeLock(); });
        updateTradeLock();
    });
    m_lifetime.setDisappearHandler([this] {
        if (m_tradePwdVC)
            m_tradePwdVC->lifetime().disappear();
    });
}

QZTradeVC::~QZTradeVC()
{
    qz::deleteWatched(m_view.data(), this);
}

QWidget *QZTradeVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("交易"));
        m_view->setObjectName(QStringLiteral("tradeView"));
        m_view->installEventFilter(this);
    }
    return m_view;
}

QZTradePwdVC *QZTradeVC::tradePwdVC() const
{
    return m_tradePwdVC;
}

void QZTradeVC::updateTradeLock()
{
    if (UserModel::currentUser()->hasLoginStockAccount()) {
        removeTradePwdVC();
        return;
    }
    QWidget *page = view();
    if (!m_tradePwdVC) {
        auto *pane = new QZTradePwdVC(false, false, page);
        pane->setPwdDelegate(this);
        const QString account = UserModel::currentUser()->stockAccount();
        pane->userName()->setText(account.isEmpty() ? QStringLiteral("--") : account);
        pane->setGeometry(page->rect());
        m_tradePwdVC = pane;
    }
    m_tradePwdVC->show();
    m_tradePwdVC->raise();
    if (m_lifetime.isShown() && !m_tradePwdVC->lifetime().isShown())
        m_tradePwdVC->lifetime().appear();
}

void QZTradeVC::removeTradePwdVC()
{
    if (!m_tradePwdVC)
        return;
    QZTradePwdVC *pane = m_tradePwdVC;
    m_tradePwdVC = nullptr;
    pane->lifetime().disappear();
    pane->setPwdDelegate(nullptr);
    pane->hide();
    // Its own answer may be on the stack.
    pane->deleteLater();
}

void QZTradeVC::loginPwdIsNotCorrect(const PBResponse &response, const QString &callBackMsg)
{
    (void)callBackMsg;
    if (response.responsecode() != 0) {
        UserModel::currentUser()->setHasLoginStockAccount(false);
        return;
    }
    UserModel::currentUser()->setHasLoginStockAccount(true);
    removeTradePwdVC();
    QZNotificationCenter::defaultCenter()->post(kTradeVCLockAction);
}

bool QZTradeVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Resize, m_view) && m_tradePwdVC)
        m_tradePwdVC->setGeometry(m_view->rect());
    return QObject::eventFilter(watched, event);
}
