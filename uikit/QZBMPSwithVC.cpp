/*
 * Builds a quote bar from a tip, a separator and two outlined buttons, and routes what the user
 * does with them. The constructor reads the skin colours, creates the children and then styles
 * them, an order the styling methods rely on. Resizes go to the model, which decides whether a
 * layout pass is due and supplies the frames. A refresh click ends in the host's block; a switch
 * click is put to the model, whose answer leads to nothing, a request or the lead window. The
 * request handle and the lead window are made on first need and kept for later clicks.
 */
#include "uikit/QZBMPSwithVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "protocol/QZSocketManager.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/QZLabel.h"
#include "uikit/QZLeadOpenAccountVC.h"
#include "uikit/views/QZAlertView.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/views/QZButton.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

namespace {

constexpr double kBmpButtonRadius = 2;
constexpr int kBmpButtonFontSize = 14;
// Used both for the title bar and in the window's height, so the two stay in step.
constexpr int kBmpLeadTitleBarHeight = 24;

QColor bmpSkinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Starts from the application's font, so the family follows it and only the size is ours. The size
// must be above zero, as Qt refuses others.
QFont bmpSystemFont(int pixelSize)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// The caller owns the bar when parent is null; otherwise the parent deletes it.
QZBMPSwithVC *QZBMPSwithVC::BMPSwitchViewWithType(qint64 type, QWidget *parent,
                                                  QZSocketManager *sockets)
{
    return new QZBMPSwithVC(type, parent, sockets);
}

QZBMPSwithVC::QZBMPSwithVC(qint64 type, QWidget *parent, QZSocketManager *sockets)
    : QZBaseView(parent), m_model(type), m_sockets(sockets)
{
    setObjectName(QStringLiteral("QZBMPSwithVC"));
    // These three are read once. Later passes through setupColor and viewWillAppear reuse the
    // stored values, while the two backgrounds are looked up again by each setupColor call.
    m_refreshColor = bmpSkinColor(qz::kTheme_f_refresh);
    m_switchColor = bmpSkinColor(qz::kTheme_f_switchlv2);
    m_txtColor = bmpSkinColor(qz::kTheme_t_main);

    // The block form wraps its tip at 14 pixels and so must not elide; the strip keeps one line at
    // 12 pixels and cuts its tail when narrow.
    const bool block = type == qz::QZBMPSwitchBarModel::kBlock;
    m_lblTips = new QZLabel(
        QStringLiteral("当前为港股BMP行情，需手动刷新；切换Level2可查看实时行情。"),
        this);
    m_lblTips->setObjectName(QStringLiteral("lblTips"));
    m_lblTips->setFont(bmpSystemFont(block ? 14 : 12));
    m_lblTips->setWordWrap(block);
    m_lblTips->setElideMode(block ? Qt::ElideNone : Qt::ElideRight);
    m_lblTips->setAlignment(block ? Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop)
                                  : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));

    m_fengeView = new QZBaseView(this);
    m_fengeView->setObjectName(QStringLiteral("fengeView"));

    m_btnRefresh = new QZButton(QString(), QPixmap(), true, this);
    m_btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    m_btnSwitch = new QZButton(QString(), QPixmap(), true, this);
    m_btnSwitch->setObjectName(QStringLiteral("btnSwitch"));

    // Needs the tip and the separator to exist, since it uses both without a check.
    setupColor();
    setUpButton(m_btnRefresh, QStringLiteral("刷新行情"), m_refreshColor,
                QStringLiteral("QZBmp_refresh"), &QZBMPSwithVC::refreshAction);
    setUpButton(m_btnSwitch, QStringLiteral("切换L2行情"), m_switchColor,
                QStringLiteral("QZBmp_switch"), &QZBMPSwithVC::switchBMPAction);
}

// The guarded pointer reads null if the host has already deleted the window, and deleting null
// does nothing, so either may go first. When the bar was its own top-level window, the lead window
// was made without a parent and relies on this delete.
QZBMPSwithVC::~QZBMPSwithVC()
{
    // The lead window hangs on the host window; it goes with the bar.
    delete m_alertWc.data();
}

QZAlertWindow *QZBMPSwithVC::alertWc() const
{
    return m_alertWc;
}

QZAlertView *QZBMPSwithVC::lv2SwithAlert() const
{
    return m_lv2SwithAlert;
}

QZLeadOpenAccountVC *QZBMPSwithVC::openVC() const
{
    return m_openVC;
}

void QZBMPSwithVC::setupColor()
{
    setBackgroundColor(bmpSkinColor(qz::kTheme_kmain_bg));
    m_lblTips->setTextColor(m_txtColor);
    m_fengeView->setBackgroundColor(bmpSkinColor(qz::kTheme_f_main));
}

// Wires a button in two ways: the delegate receives the mouse going down and up, which only
// changes the fill, and the target runs selector for the action itself.
void QZBMPSwithVC::setUpButton(QZButton *button, const QString &title, const QColor &color,
                               const QString &image, void (QZBMPSwithVC::*selector)())
{
    button->setAlignMent(0);
    button->setDelegate(this);
    button->setTitle(title);
    button->setTitleColor(color);
    button->setImage(QZSkinThemeManager::shareSkinManager()->imageForName(image));
    // Both grounds are cleared so that the draw block below supplies the only fill.
    button->setDefaultBgColor(Qt::transparent);
    button->setBackgroundColor(Qt::transparent);
    button->addTarget(this, [this, selector](QZButton *) { (this->*selector)(); });
    button->setTitleFont(bmpSystemFont(kBmpButtonFontSize));
    // Rounded, bordered in the title's colour, filled only while pressed.
    button->setDrawBlock([this, button](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The pen is one unit wide and centred on the path. For a button 100 wide the path runs
        // from 0.5 to 99.5, so the border covers 0 to 1 and 99 to 100; without the inset its outer
        // half would be cut off.
        path.addRoundedRect(QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBmpButtonRadius,
                            kBmpButtonRadius);
        // Looked up at each paint, so setPressed needs only to store the colour and ask for an
        // update.
        const QColor fill = pressedColor(button);
        // The validity test matters: a default QColor is black with full alpha, so the alpha test
        // alone would fill a released button black.
        if (fill.isValid() && fill.alpha() > 0)
            painter.fillPath(path, fill);
        painter.setPen(QPen(button->titleColor(), 1));
        painter.drawPath(path);
    });
}

// An invalid colour means no fill, which is also the answer for a button that is not one of the
// two.
QColor QZBMPSwithVC::pressedColor(const QZButton *button) const
{
    if (button == m_btnRefresh)
        return m_refreshFill;
    if (button == m_btnSwitch)
        return m_switchFill;
    return QColor();
}

void QZBMPSwithVC::setPressed(QZButton *button, const QColor &fill)
{
    if (button == m_btnRefresh)
        m_refreshFill = fill;
    else if (button == m_btnSwitch)
        m_switchFill = fill;
    button->update();
}

void QZBMPSwithVC::qzButtonMouseDown(QZButton *button, QMouseEvent *event)
{
    (void)event;
    if (button == m_btnRefresh)
        setPressed(button, bmpSkinColor(qz::kTheme_btnc_refresh_over));
    else if (button == m_btnSwitch)
        setPressed(button, bmpSkinColor(qz::kTheme_btnc_switchlv2_over));
}

void QZBMPSwithVC::qzButtonMouseUp(QZButton *button, QMouseEvent *event)
{
    (void)event;
    // Storing an invalid colour is what releases the button, whichever of the two it is.
    setPressed(button, QColor());
}

// A press whose release never arrived, say because the bar was hidden in between, would leave its
// fill stored; showing the bar again clears it for the switch button.
void QZBMPSwithVC::viewWillAppear()
{
    m_btnSwitch->setTitleColor(m_switchColor);
    setPressed(m_btnSwitch, QColor());
}

void QZBMPSwithVC::showEvent(QShowEvent *event)
{
    QZBaseView::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from the minimised state,
    // and leave the button as it is.
    if (!event->spontaneous())
        viewWillAppear();
}

void QZBMPSwithVC::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    viewWillLayout();
}

void QZBMPSwithVC::viewWillLayout()
{
    // The model is asked before any child is moved, so a repeated call with a size it turns down
    // costs no layout.
    if (m_model.takeSize(QSizeF(size())))
        _bmpLayoutFrame();
}

void QZBMPSwithVC::_bmpLayoutFrame()
{
    const qz::QZBMPSwitchBarModel::Frames frames =
        qz::QZBMPSwitchBarModel::frames(m_model.switchType(), QSizeF(size()));
    setSubviewFrame(m_btnSwitch, frames.switchButton);
    setSubviewFrame(m_btnRefresh, frames.refreshButton);
    setSubviewFrame(m_lblTips, frames.tips);
    setSubviewFrame(m_fengeView, frames.separator);
}

void QZBMPSwithVC::refreshAction()
{
    // The block is optional; without one the click has no effect.
    if (m_bmpBlock)
        m_bmpBlock(this);
}

void QZBMPSwithVC::switchBMPAction()
{
    // One click asks the model exactly once. The switch has no default, so a compiler can warn
    // when an action is added and not handled here.
    switch (m_model.pressSwitch()) {
    case qz::QZBMPSwitchBarModel::SwitchAction::None:
        return;
    case qz::QZBMPSwitchBarModel::SwitchAction::RequestLevel2:
        switchHandle()->reqSwitchBMPToLv2();
        return;
    case qz::QZBMPSwitchBarModel::SwitchAction::ShowOpenAccountLead:
        _showOpenAccountWindow();
        return;
    }
}

// The socket manager is read at the first request, not at construction. Being guarded, it is
// passed on as null if it has been destroyed by then.
QZBMPSwitchHandle *QZBMPSwithVC::switchHandle()
{
    if (!m_bmpSwitchHandle) {
        m_bmpSwitchHandle = new QZBMPSwitchHandle(m_sockets, this);
        m_bmpSwitchHandle->setSwitchSuccessBlock([] {});
    }
    return m_bmpSwitchHandle;
}

void QZBMPSwithVC::_showOpenAccountWindow()
{
    // This is the bar itself when it has no parent window, a case handled apart below for both the
    // parent and the host frame.
    QWidget *host = window();
    // Null on first use, and again if the window was deleted with its host; either way it is built
    // anew.
    if (!m_alertWc) {
        // A child window of the host, so it stays above it; closing only hides it.
        m_alertWc = new QZAlertWindow(host == this ? nullptr : host);
        m_alertWc->setObjectName(QStringLiteral("bmpLeadAlertWc"));
        m_alertWc->setAttribute(Qt::WA_DeleteOnClose, false);
        auto *title = new QZLabel(QStringLiteral("提示"));
        title->setObjectName(QStringLiteral("bmpLeadTitle"));
        title->setFont(bmpSystemFont(14));
        // The skin's main text colour: the configured one is made for the
        // dark skin and vanishes on the white bar.
        title->setTextColor(bmpSkinColor(qz::kTheme_t_main));
        m_alertWc->setAlertLabel(title);
        m_alertWc->setTitleBarHeight(kBmpLeadTitleBarHeight);
        m_lv2SwithAlert = new QZAlertView();
        m_alertWc->setAlertContentView(m_lv2SwithAlert);
    }
    // Tested apart from the window, so a lost lead view can be replaced in a window that still
    // exists. The resize must come before the placement below, which reads the window's size.
    if (!m_openVC) {
        m_alertWc->resize(QZLeadOpenAccountVC::kImageWidth,
                          QZLeadOpenAccountVC::kImageHeight + kBmpLeadTitleBarHeight);
        m_openVC = new QZLeadOpenAccountVC();
        m_alertWc->setAlertContentView(m_openVC);
    }
    // Type 0 centres on the screen that holds the strip, type 1 on the block.
    QWidget *referenceView =
        m_model.switchType() == qz::QZBMPSwitchBarModel::kStrip && parentWidget() ? parentWidget()
                                                                                  : this;
    // Mapped to global coordinates because a top-level host's geometry is in them too, and the
    // position is computed from both. An empty host frame stands for no separate host.
    const QRectF reference(referenceView->mapToGlobal(QPoint(0, 0)), QSizeF(referenceView->size()));
    const QRectF hostFrame = host == this ? QRectF() : QRectF(host->geometry());
    const QPointF topLeft = qz::QZBMPSwitchBarModel::leadWindowTopLeft(
        reference, QSizeF(m_alertWc->size()), hostFrame);
    // Placed on every call, since the host may have moved since the last one, and before show, so
    // the window does not first appear at its old position. Raising and activating also serve a
    // window that is already open.
    m_alertWc->move(topLeft.toPoint());
    m_alertWc->show();
    m_alertWc->raise();
    m_alertWc->activateWindow();
}
