// The Level-2 right: its query, the offer to switch, the notices and the
// kick-out push.

#include "shell/mainwindow/QZMainWindowCtr.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZDispatch.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "shell/mainwindow/QZMainWindowAnswer.h"
#include "uikit/views/QZAlertView.h"
#include "uikit/views/QZSureAlertVC.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QStackedLayout>

Q_LOGGING_CATEGORY(lcMainWindowLevel2, "lanzhou.shell.level2")

namespace {

constexpr qint64 kLevel2OfferDelayMs = 3500;
constexpr qint64 kLevel2NoticeDelayMs = 10;
const QSize kLevel2OfferSize(400, 171);
const QSize kLevel2NoticeSize(410, 188);

} // namespace

// Builds the alert window on the first call and returns the same one afterwards. Its layout has to
// stay a QStackedLayout: sureAlertVc() and showInBmpAlertWc() cast to that type without a check.
// The 200 by 400 size is only a start value, since presentBmpAlertWc() resizes the window before
// it shows it.
QWidget *QZMainWindowCtr::bmpAlertWc()
{
    if (!m_bmpAlertWc) {
        // A child window of the main window, so it stays above it; closing
        // only hides it and later alerts reuse it.
        m_bmpAlertWc = new QWidget(window(), Qt::Window | Qt::WindowTitleHint |
                                                 Qt::WindowCloseButtonHint);
        m_bmpAlertWc->setObjectName(QStringLiteral("bmpAlertWc"));
        m_bmpAlertWc->setAttribute(Qt::WA_DeleteOnClose, false);
        m_bmpAlertWc->resize(200, 400);
        auto *stack = new QStackedLayout(m_bmpAlertWc);
        stack->setContentsMargins(0, 0, 0, 0);
    }
    return m_bmpAlertWc;
}

QZAlertView *QZMainWindowCtr::lv2SwithAlert()
{
    if (!m_lv2SwithAlert) {
        m_lv2SwithAlert = new QZAlertView;
        m_lv2SwithAlert->setObjectName(QStringLiteral("lv2SwithAlert"));
        m_lv2SwithAlert->setTips(
            QStringLiteral("您当前使用的是港股基本报价（BMP行情），是否切换至港股Level2行情？"));
        m_lv2SwithAlert->setBtnOKTitle(QStringLiteral("切换"));
        m_lv2SwithAlert->setBtnCancelTitle(QStringLiteral("取消"));
        // Adding the alert to the stack also makes the alert window its parent, so no delete is
        // needed here.
        showInBmpAlertWc(m_lv2SwithAlert);
    }
    return m_lv2SwithAlert;
}

QZSureAlertVC *QZMainWindowCtr::sureAlertVc()
{
    if (!m_sureAlertVc) {
        m_sureAlertVc = QZSureAlertVC::suerAlertWithTips(QStringLiteral(""));
        m_sureAlertVc->setObjectName(QStringLiteral("sureAlertVc"));
        // The alert window owns it from now on.
        static_cast<QStackedLayout *>(bmpAlertWc()->layout())->addWidget(m_sureAlertVc);
    }
    return m_sureAlertVc;
}

QZBMPSwitchHandle *QZMainWindowCtr::bmpSwitchHandle()
{
    if (!m_bmpSwitchHandle) {
        m_bmpSwitchHandle = new QZBMPSwitchHandle(socketManager(), this);
        m_bmpSwitchHandle->setSwitchSuccessBlock([] {});
    }
    return m_bmpSwitchHandle;
}

// Brings content to the front of the shared window without showing the window itself;
// presentBmpAlertWc() does that. A widget already in the stack is not added again.
void QZMainWindowCtr::showInBmpAlertWc(QWidget *content)
{
    QWidget *holder = bmpAlertWc();
    auto *stack = static_cast<QStackedLayout *>(holder->layout());
    if (stack->indexOf(content) < 0)
        stack->addWidget(content);
    stack->setCurrentWidget(content);
}

void QZMainWindowCtr::presentBmpAlertWc(const QSize &size)
{
    QWidget *holder = bmpAlertWc();
    // Painted in the skin of the moment.
    QPalette palette = holder->palette();
    palette.setColor(QPalette::Window,
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
    holder->setPalette(palette);
    holder->setAutoFillBackground(true);
    holder->resize(size);
    const QScreen *screen = window() && window()->screen() ? window()->screen()
                                                           : QGuiApplication::primaryScreen();
    if (screen) {
        // Centres on the screen's available area, which leaves out task bars and docks. On an area
        // of 1920 by 1040 at the origin, the 400 by 171 offer lands at about x 760, y 434.
        QRect frame(QPoint(), size);
        frame.moveCenter(screen->availableGeometry().center());
        holder->move(frame.topLeft());
    }
    holder->show();
    holder->raise();
    holder->activateWindow();
}

void QZMainWindowCtr::reqQueryBMPState()
{
    // The observer goes in before the request is sent, so that an answer cannot arrive with nobody
    // listening.
    QZSocketNotifyCenter::defaultCenter()->addObserver(
        this, [this](const QZNotification &n) { queryBMPStateCallback(n); },
        QZSocketNotificationNames::ptAnswer(Lv2QueryRequestMsgType));
    qz::MainWindowAnswer::ask(socketManager(), Lv2QueryRequestMsgType, this);
}

void QZMainWindowCtr::queryBMPStateCallback(const QZNotification &notification)
{
    // An answer without a usable payload ends here and leaves m_firstCheckBMPState set, so the
    // next good answer still schedules the offer.
    const auto answer = qz::MainWindowAnswer::payload<Lv2QueryResponse>(notification, this);
    if (!answer)
        return;
    UserModel *user = UserModel::currentUser();
    // The old right has to be read before setCanReadLv2() overwrites it, because the switch is
    // posted only on a change. From false, an answer of "LV2" posts true; a second "LV2" posts
    // nothing.
    const bool old = user->canReadLv2();
    const bool now = answer->permission() == "LV2";
    user->setCanReadLv2(now);
    if (m_firstCheckBMPState) {
        QPointer<QZMainWindowCtr> self(this);
        QZDispatch::mainAfter(kLevel2OfferDelayMs, this, [self] {
            if (self)
                self->showAlertForSwithToLv2();
        });
    }
    m_firstCheckBMPState = false;
    if (now != old)
        QZBMPSwitchHandle::postLev2Switch(now);
}

void QZMainWindowCtr::showAlertForSwithToLv2()
{
    // Tested when the delay has run out, not when it was started: a right gained in between
    // suppresses the offer.
    const UserModel *user = UserModel::currentUser();
    if (user->status() != QLatin1String("6") || user->canReadLv2())
        return;
    QPointer<QZMainWindowCtr> self(this);
    lv2SwithAlert()->setOkBlock([self] {
        if (self)
            self->bmpSwitchHandle()->reqSwitchBMPToLv2();
    });
    showInBmpAlertWc(lv2SwithAlert());
    presentBmpAlertWc(kLevel2OfferSize);
}

// The text is copied into the delayed call, so the caller's string need not outlive this method.
// The notice shares its window with the switch offer and takes its place if that is still open.
void QZMainWindowCtr::showBMPAlertWindow(const QString &text)
{
    QPointer<QZMainWindowCtr> self(this);
    QZDispatch::mainAfter(kLevel2NoticeDelayMs, this, [self, text] {
        if (!self)
            return;
        QZSureAlertVC *notice = self->sureAlertVc();
        self->showInBmpAlertWc(notice);
        notice->setTips(text);
        self->presentBmpAlertWc(kLevel2NoticeSize);
    });
}

void QZMainWindowCtr::kickedOutLev2Notify(const QZNotification &)
{
    UserModel *user = UserModel::currentUser();
    const bool old = user->canReadLv2();
    user->setCanReadLv2(false);
    qCInfo(lcMainWindowLevel2, "被踢出lev2行情通知");
    // The notice is shown even if the right was already off; only the switch post below depends on
    // a change.
    showBMPAlertWindow(QStringLiteral("您的港股行情Level2权限已在其它端登录，当前客户端将切换至港股基本市场报价服务（BMP行情）。"));
    if (old)
        QZBMPSwitchHandle::postLev2Switch(false);
}

void QZMainWindowCtr::lev2SwitchCallback(const QZNotification &)
{
    // Tests the member instead of calling bmpAlertWc(), which would build the window just to close
    // it.
    if (m_bmpAlertWc && m_bmpAlertWc->isVisible())
        m_bmpAlertWc->close();
}
