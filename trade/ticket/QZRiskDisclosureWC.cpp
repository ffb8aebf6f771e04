/*
 * Shows a risk text that has to be ticked as read and confirmed with the trading password before
 * it counts as agreed. showText decides whether there is anything to agree to; sureAction then
 * opens a password pane over the text, and its queued answer reaches passWordChecked, which
 * accepts the dialog. Accepting and rejecting both run through done(), which reports the outcome
 * once per showing. m_showing marks an open dialog and m_textReadable a usable text, and a late
 * success is tested against both. The close button moves between dialog and pane, so the order of
 * teardown matters.
 */
#include "trade/ticket/QZRiskDisclosureWC.h"

#include "common/CommonTools.h"
#include "common/QZAppSettings.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/signin/QZTradePwdVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QHideEvent>
#include <QIcon>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

Q_LOGGING_CATEGORY(lcRiskDisclosure, "lanzhou.trade.ticket")

namespace {

constexpr int kDisclosureMargin = 20;
constexpr int kDisclosureButtonWidth = 88;
constexpr int kDisclosureButtonHeight = 28;
constexpr int kDisclosureBottomHeight = 60;
// The window keeps the fixed light look of the password pane it hosts.
const char *const kDisclosureBackground = "#FFFFFF";
const char *const kDisclosureText = "#181818";
const char *const kDisclosureLink = "#008CFF";

void disclosureDress(QWidget *widget, QPalette::ColorRole role, const char *color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(QLatin1String(color)));
    widget->setPalette(palette);
}

} // namespace

QZRiskDisclosureWC::QZRiskDisclosureWC(QWidget *parent, qz::QZTradePwdDependencies dependencies)
    : QDialog(parent), m_dependencies(std::move(dependencies))
{
    setObjectName(QStringLiteral("QZRiskDisclosureWC"));
    setWindowTitle(QStringLiteral("风险披露"));
    // Titled and closable only; a fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(kWindowWidth, kWindowHeight);
    setUpUI();
    // Starts with no text and so with nothing to agree to; going past updateTips avoids its
    // warning.
    showText(QString());
}

QZRiskDisclosureWC::~QZRiskDisclosureWC()
{
    // The pane is a child and is deleted by the QWidget base after this class is already gone, so
    // it must lose its delegate first.
    if (m_tradePwdVc)
        m_tradePwdVc->setPwdDelegate(nullptr);
    QZStackArea::shareStackManager()->popWindow(this);
}

// ---- Texts ------------------------------------------------------------------------------

QString QZRiskDisclosureWC::tipsResource(const QString &name)
{
    QFile file(QStringLiteral(":/texts/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // The empty result, passed to updateTips, leaves the dialog without a way to agree.
        qCWarning(lcRiskDisclosure) << "risk disclosure text not readable";
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// An empty QUrl stands for every refusal, and addLinks then shows the text without links.
QUrl QZRiskDisclosureWC::agreementUrl(const QString &documentHost)
{
    const QUrl host(documentHost.trimmed(), QUrl::StrictMode);
    // The agreement opens in the browser from a link in the text: only from
    // the broker's own https host.
    if (!host.isValid() || host.scheme() != QLatin1String("https") || host.host().isEmpty()
        || !host.userInfo().isEmpty()) {
        return QUrl();
    }
    QUrl address = host;
    QString path = host.path();
    // Trailing slashes go before the join: "/a//" becomes "/a", and then kAgreementPath is
    // appended.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    address.setPath(path + QLatin1String(kAgreementPath));
    address.setQuery(QString());
    address.setFragment(QString());
    return CommonTools::isWebUrl(address) ? address : QUrl();
}

QUrl QZRiskDisclosureWC::agreementUrl()
{
    return agreementUrl(QZAppSettings::value(QLatin1String(kDocumentHostSetting)));
}

// ---- Building -------------------------------------------------------------------------------

void QZRiskDisclosureWC::setUpUI()
{
    setAutoFillBackground(true);
    disclosureDress(this, QPalette::Window, kDisclosureBackground);
    disclosureDress(this, QPalette::WindowText, kDisclosureText);

    m_txtTips = new QTextBrowser(this);
    m_txtTips->setObjectName(QStringLiteral("txtTips"));
    m_txtTips->setReadOnly(true);
    // With this off QTextBrowser only emits anchorClicked and does not navigate, so a click has to
    // pass the test in textViewClickedOnLink.
    m_txtTips->setOpenLinks(false);
    m_txtTips->setOpenExternalLinks(false);
    m_txtTips->setTextInteractionFlags(Qt::NoTextInteraction);
    m_txtTips->setFont(qz::QZTitleMeasure::systemFont(kTipsFontSize));
    m_txtTips->setFrameShape(QFrame::NoFrame);
    QPalette palette = m_txtTips->palette();
    palette.setColor(QPalette::Base, QColor(QLatin1String(kDisclosureBackground)));
    palette.setColor(QPalette::Text, QColor(QLatin1String(kDisclosureText)));
    palette.setColor(QPalette::Link, QColor(QLatin1String(kDisclosureLink)));
    m_txtTips->setPalette(palette);
    connect(m_txtTips, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &link) { textViewClickedOnLink(link); });

    m_pwdMaskView = new QZBaseView(this);
    m_pwdMaskView->setObjectName(QStringLiteral("pwdMaskView"));
    // Black at alpha 102 of 255, that is 40 percent; layoutViews puts it over the text only, so
    // the buttons below stay uncovered.
    m_pwdMaskView->setBackgroundColor(QColor(0, 0, 0, 102));
    m_pwdMaskView->hide();

    m_btnHasReaded = new QCheckBox(QStringLiteral("我已阅读并理解上述风险披露"), this);
    m_btnHasReaded->setObjectName(QStringLiteral("btnHasReaded"));
    disclosureDress(m_btnHasReaded, QPalette::WindowText, kDisclosureText);
    // clicked comes from the user only. setChecked(false) elsewhere does not reach
    // hasReadedAction, so that code calls updateBtnSureState itself.
    connect(m_btnHasReaded, &QCheckBox::clicked, this, [this] { hasReadedAction(); });

    m_btnSure = new QPushButton(QStringLiteral("同意"), this);
    m_btnSure->setObjectName(QStringLiteral("btnSure"));
    // Push buttons in a QDialog are auto-default, so Enter in the password pane could otherwise
    // press this one.
    m_btnSure->setAutoDefault(false);
    m_btnSure->setEnabled(false);
    connect(m_btnSure, &QPushButton::clicked, this, [this] { sureAction(); });

    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setAutoDefault(false);
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { cancelAction(); });

    m_btnClosePwd = new QPushButton(this);
    m_btnClosePwd->setObjectName(QStringLiteral("btnClosePwd"));
    m_btnClosePwd->setFlat(true);
    m_btnClosePwd->setFocusPolicy(Qt::NoFocus);
    m_btnClosePwd->setIcon(
        QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZPanel_closed"))));
    m_btnClosePwd->setIconSize(QSize(12, 12));
    m_btnClosePwd->setToolTip(QStringLiteral("关闭"));
    m_btnClosePwd->hide();
    connect(m_btnClosePwd, &QPushButton::clicked, this, [this] { closePwdAction(); });

    // setFixedSize ran before these children existed, and Qt holds back a hidden widget's resize
    // event until it is shown.
    layoutViews();
}

void QZRiskDisclosureWC::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutViews();
}

void QZRiskDisclosureWC::layoutViews()
{
    const int w = width();
    const int h = height();
    const QRect text(kDisclosureMargin, kDisclosureMargin, w - 2 * kDisclosureMargin,
                     h - kDisclosureMargin - kDisclosureBottomHeight);
    m_txtTips->setGeometry(text);
    m_pwdMaskView->setGeometry(text);
    // The bottom 60 pixels are kept for the buttons; they are 28 high, so they start 16 below the
    // strip's top, at h - 44.
    const int buttonsY = h - kDisclosureBottomHeight + (kDisclosureBottomHeight - kDisclosureButtonHeight) / 2;
    m_btnHasReaded->setGeometry(kDisclosureMargin, buttonsY, w / 2, kDisclosureButtonHeight);
    m_btnCancel->setGeometry(w - kDisclosureMargin - kDisclosureButtonWidth, buttonsY,
                             kDisclosureButtonWidth, kDisclosureButtonHeight);
    m_btnSure->setGeometry(m_btnCancel->x() - 12 - kDisclosureButtonWidth, buttonsY,
                           kDisclosureButtonWidth, kDisclosureButtonHeight);
    placePwdPane();
}

// ---- The text -----------------------------------------------------------------------------

void QZRiskDisclosureWC::updateTips(const QString &text)
{
    if (text.trimmed().isEmpty())
        qCWarning(lcRiskDisclosure) << "no risk disclosure text to show; it cannot be agreed to";
    showText(text);
}

void QZRiskDisclosureWC::showText(const QString &text)
{
    // Agreeing means having read it: no text, no agreement.
    m_textReadable = !text.trimmed().isEmpty();
    if (!m_textReadable) {
        // A pane already open would still ask for a password for a text that is gone.
        dropPwdPane();
        m_btnHasReaded->setChecked(false);
    }
    m_btnHasReaded->setVisible(m_textReadable);
    m_btnSure->setVisible(m_textReadable);
    updateBtnSureState();
    m_txtTips->setPlainText(m_textReadable ? text : QString::fromUtf8(kUnreadableText));
    m_txtTips->setTextInteractionFlags(Qt::NoTextInteraction);
    if (m_needLink && m_textReadable) {
        m_txtTips->setTextInteractionFlags(Qt::TextBrowserInteraction);
        addLinks();
    }
    m_txtTips->moveCursor(QTextCursor::Start);
}

void QZRiskDisclosureWC::addLinks()
{
    QTextDocument *document = m_txtTips->document();
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    QTextCharFormat body;
    body.setFont(qz::QZTitleMeasure::systemFont(kTipsFontSize));
    all.mergeCharFormat(body);

    const QUrl agreement = agreementUrl();
    if (agreement.isEmpty()) {
        qCWarning(lcRiskDisclosure) << "no https document host set; the disclosure shows no links";
        return;
    }
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QString::fromLatin1(agreement.toEncoded()));
    link.setForeground(QColor(QLatin1String(kDisclosureLink)));
    link.setFontUnderline(false);
    for (const char *phrase : {kAgreementPhrase, kOffExchangePhrase}) {
        // find returns the first match, so a later repeat of the phrase stays plain; a phrase that
        // is missing is passed over.
        const QTextCursor found = document->find(QString::fromUtf8(phrase));
        if (found.isNull())
            continue;
        QTextCursor cursor = found;
        cursor.mergeCharFormat(link);
    }
}

bool QZRiskDisclosureWC::textViewClickedOnLink(const QUrl &link)
{
    if (!CommonTools::isWebUrl(link)) {
        qCWarning(lcRiskDisclosure) << "not a web link, not opened";
        return false;
    }
    return QDesktopServices::openUrl(link);
}

// ---- Showing and closing ------------------------------------------------------------------------

void QZRiskDisclosureWC::opened()
{
    // Set before the window shows, because done() and hideEvent() take it as the sign of a showing
    // not yet reported.
    m_showing = true;
    QZStackArea::shareStackManager()->pushWindow(this);
}

void QZRiskDisclosureWC::showWindow()
{
    // Changing window flags hides a visible widget, and hideEvent would take that as a refusal, so
    // an open window is only raised.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    setWindowModality(Qt::NonModal);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (QWidget *opener = parentWidget() ? parentWidget()->window() : nullptr) {
        move(opener->frameGeometry().center() - rect().center());
    } else if (QScreen *screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    opened();
    show();
    raise();
    activateWindow();
}

void QZRiskDisclosureWC::openModal()
{
    if (isVisible()) {
        raise();
        return;
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    opened();
    // open() makes the dialog window-modal and returns at once; the outcome arrives through
    // disclosureFinished.
    open();
}

void QZRiskDisclosureWC::done(int result)
{
    const bool wasShowing = m_showing;
    // Cleared before the base class hides the dialog; otherwise hideEvent would call reject() and
    // come back here.
    m_showing = false;
    // Must also precede the hiding: removePwdPane tests isVisible(), which is false for a child of
    // a hidden window, and the pane would miss its disappear().
    removePwdPane();
    m_btnHasReaded->setChecked(false);
    updateBtnSureState();
    QDialog::done(result);
    QZStackArea::shareStackManager()->popWindow(this);
    // A second close of the same showing announces nothing.
    if (!wasShowing)
        return;
    if (result == QDialog::Accepted) {
        Q_EMIT disclosureFinished(Result::Agreed);
        return;
    }
    // However it closed, without a passed check the member did not agree.
    const QPointer<QZRiskDisclosureWC> self(this);
    // The block may delete this dialog, so the signal is sent only if it is still there.
    if (m_cancelBlock)
        m_cancelBlock();
    if (self)
        Q_EMIT disclosureFinished(Result::Cancelled);
}

void QZRiskDisclosureWC::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Hidden by the program without closing (its opener went away): no
    // agreement either. A minimised opener only hides it for a while.
    if (m_showing && !event->spontaneous())
        reject();
}

void QZRiskDisclosureWC::cancelAction()
{
    reject();
}

// ---- Agreeing ----------------------------------------------------------------------------------

void QZRiskDisclosureWC::updateBtnSureState()
{
    m_btnSure->setEnabled(m_textReadable && m_btnHasReaded->isChecked());
}

void QZRiskDisclosureWC::hasReadedAction()
{
    // Taking the tick back also discards the pane with anything typed in it.
    if (!m_btnHasReaded->isChecked())
        dropPwdPane();
    updateBtnSureState();
}

QZTradePwdVC *QZRiskDisclosureWC::tradePwdVc() const
{
    return m_tradePwdVc;
}

bool QZRiskDisclosureWC::isPwdPaneShown() const
{
    return m_tradePwdVc && m_tradePwdVc->isVisible();
}

void QZRiskDisclosureWC::sureAction()
{
    if (!m_textReadable || !m_btnHasReaded->isChecked())
        return;
    // The pane is built at the first agreement and used again after its close button; only
    // dropPwdPane makes a new one necessary.
    if (!m_tradePwdVc) {
        m_tradePwdVc = new QZTradePwdVC(false, true, this, m_dependencies, true);
        m_tradePwdVc->setObjectName(QStringLiteral("disclosureTradePwdVC"));
        m_tradePwdVc->setPwdDelegate(this);
        // As the pane's child the button is positioned in the pane's coordinates and disappears
        // with it. setParent hides a widget, hence the show() further down.
        m_btnClosePwd->setParent(m_tradePwdVc);
    }
    m_pwdMaskView->show();
    m_pwdMaskView->raise();
    m_tradePwdVc->setGeometry(m_txtTips->geometry());
    m_tradePwdVc->show();
    m_tradePwdVc->raise();
    // Shown, the pane has laid out its password area.
    placePwdPane();
    m_btnClosePwd->show();
    m_btnClosePwd->raise();
    m_tradePwdVc->lifetime().appear();
}

void QZRiskDisclosureWC::placePwdPane()
{
    if (!m_tradePwdVc)
        return;
    // Over the text, the close button in the corner of the password area's
    // title bar, clear of the text around it.
    m_tradePwdVc->setGeometry(m_txtTips->geometry());
    const QWidget *area = m_tradePwdVc->findChild<QWidget *>(QStringLiteral("pwdView"));
    const QRect frame = area ? area->geometry() : m_tradePwdVc->rect();
    // QRect::right() is left + width - 1, so the 1 restores the true edge: left 0 and width 200
    // give 199, then 200.
    m_btnClosePwd->setGeometry(frame.right() + 1 - kClosePwdRightInset - kClosePwdSide,
                               frame.top() + kClosePwdTopInset, kClosePwdSide, kClosePwdSide);
}

void QZRiskDisclosureWC::removePwdPane()
{
    if (!m_tradePwdVc)
        return;
    // disappear() answers the appear() of sureAction and is skipped for a pane already hidden, as
    // in the second call that done() makes after a passed check.
    if (m_tradePwdVc->isVisible())
        m_tradePwdVc->lifetime().disappear();
    m_tradePwdVc->hide();
    m_pwdMaskView->hide();
}

// Unlike removePwdPane, which keeps the pane for reuse, this deletes it. The close button goes
// back to the dialog first, since a deleted parent takes its children along, and the delegate is
// cleared so that the dying pane cannot call back.
void QZRiskDisclosureWC::dropPwdPane()
{
    if (!m_tradePwdVc)
        return;
    removePwdPane();
    m_btnClosePwd->hide();
    m_btnClosePwd->setParent(this);
    m_tradePwdVc->setPwdDelegate(nullptr);
    delete m_tradePwdVc.data();
}

void QZRiskDisclosureWC::closePwdAction()
{
    // Tick and agree button stay as they are, so the member can open the pane again.
    removePwdPane();
}

// The queued call is tied to this dialog: Qt drops it if the dialog is destroyed first.
void QZRiskDisclosureWC::passWordCheckResult(bool success)
{
    // The pane calls from inside its answer; it may be taken down only after
    // it has returned.
    QMetaObject::invokeMethod(
        this, [this, success] { passWordChecked(success); }, Qt::QueuedConnection);
}

// A failure is handled before the test for an open dialog, so the login is marked as over even if
// the window was closed meanwhile. The pane is not taken down on that path. A success counts only
// while the dialog is open with a text.
void QZRiskDisclosureWC::passWordChecked(bool success)
{
    if (!success) {
        // The broker counts a wrong password against the trading login:
        // it is over, and every trade panel must hear it.
        UserModel::currentUser()->setHasLoginStockAccount(false);
        QZNotificationCenter::defaultCenter()->post(QLatin1String(kLockActionNotification),
                                                   QStringLiteral(""));
        return;
    }
    // Closed meanwhile: that was a cancel, and it stays one. Nor is a text
    // replaced by none meanwhile agreed to.
    if (!m_showing || !m_textReadable)
        return;
    if (m_successBlock)
        m_successBlock();
    removePwdPane();
    accept();
}
