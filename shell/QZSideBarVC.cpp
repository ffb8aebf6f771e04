/*
 * Builds the left strip on the first call of view() and then reports clicks and keeps the avatar
 * current. Clicks on tabs and avatar go out through m_delegate, which may be null, while the
 * settings button opens a window this object owns. The tabs, avatar and red dot are placed by hand
 * in placeViews on every resize; a layout holds the settings button alone. An avatar travels from
 * refresUserIcon through one download at a time to showAvatar, and m_avatarReply names the reply
 * that still counts.
 */
#include "shell/QZSideBarVC.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketTransport.h"
#include "session/member/UserModel.h"
#include "shell/QZSideBarDelegate.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZViewGeometry.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZTabView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kSideBarSetterHeight = 56;
// Used for the dot's widget and for the picture drawn in it, so the two sizes stay equal.
constexpr int kSideBarTipSide = 8;

QFont sideBarFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    return font;
}

} // namespace

QZSideBarVC::QZSideBarVC(QObject *parent) : QObject(parent) {}

QZSideBarVC::~QZSideBarVC()
{
    // Comes first, so that no reply can call back into an object that is being torn down.
    cancelAvatarDownload();
    if (m_tabMenu)
        m_tabMenu->setDelegate(nullptr);
    // Takes the child widgets with it. If view() was never called the pointer is null and the
    // delete does nothing.
    delete m_view.data();
}

QWidget *QZSideBarVC::view()
{
    if (!m_view)
        buildView();
    return m_view;
}

void QZSideBarVC::buildView()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    auto *view = new QZBaseView();
    view->setObjectName(QStringLiteral("sideBarView"));
    view->setBackgroundColor(skin->colorForName(qz::kTheme_left_side_bar_bg));
    // Must be set before refresUserIcon runs at the end of this method: that one calls view(), and
    // with m_view still null it would start building again, without end.
    m_view = view;

    // 1. The tabs.
    m_tabBgView = new QZBaseView(view);
    m_tabBgView->setObjectName(QStringLiteral("tabBgView"));
    // The titles and both image arrays run in parallel, one entry for each of the kTabCount tabs.
    // A new tab needs an entry in all three along with the larger count, or the loop below reads
    // past the arrays.
    const QStringList titles = {QStringLiteral("行情"), QStringLiteral("个股"),
                                QStringLiteral("筛选"), QStringLiteral("交易")};
    const char *images[] = {"QZMain_sideBar_market", "QZMain_sideBar_stock", "QZCommon_filter_nor",
                            "QZMain_sideBar_trade"};
    const char *selectedImages[] = {"QZMain_sideBar_market_sel", "QZMain_sideBar_stock_sel",
                                    "QZCommon_filter_sel", "QZMain_sideBar_trade_sel"};
    QStringList imagePaths;
    QStringList selectedPaths;
    for (int i = 0; i < kTabCount; ++i) {
        imagePaths << skin->imageStringForName(QLatin1String(images[i]));
        selectedPaths << skin->imageStringForName(QLatin1String(selectedImages[i]));
    }
    const QFont font = sideBarFont();
    m_tabMenu = new QZTabView(titles, font, skin->colorForName(qz::kTheme_t_left),
                              skin->colorForName(qz::kTheme_t_left_focus),
                              skin->colorForName(qz::kTheme_left_side_bar_bg), QColor(), imagePaths,
                              selectedPaths, true, this, 0, m_tabBgView);
    m_tabMenu->setObjectName(QStringLiteral("sideBarTabs"));

    // 2. The settings button.
    m_btnSetter = new QZButton(QStringLiteral("设置"),
                               skin->imageForName(QStringLiteral("QZMain_sideBar_setter")), true, view);
    m_btnSetter->setObjectName(QStringLiteral("btnSetter"));
    m_btnSetter->setTitleColor(skin->colorForName(qz::kTheme_t_left));
    m_btnSetter->setDefaultBgColor(Qt::transparent);
    m_btnSetter->setIsVertical(true);
    m_btnSetter->setTitleFont(font);
    m_btnSetter->setFixedHeight(kSideBarSetterHeight);
    // A click names no page, so clickSetter gets its empty default and leaves the page choice to
    // its own rules.
    m_btnSetter->addTarget(this, [this](QZButton *) { clickSetter(); });

    // 3. The avatar: the picture below a clear button that takes the clicks.
    m_testImgView = new qz::QZImageView(view);
    m_testImgView->setObjectName(QStringLiteral("testImgView"));
    // Made after m_testImgView on purpose: a later sibling is stacked above an earlier one, which
    // puts the button over the picture.
    m_btnUser = new QZButton(QString(), QPixmap(), true, view);
    m_btnUser->setObjectName(QStringLiteral("btnUser"));
    m_btnUser->setDefaultBgColor(Qt::transparent);
    m_btnUser->addTarget(this, [this](QZButton *) { clickUser(); });

    // 4. The red dot, hidden until a layout shows it.
    m_tipView = new QZBaseView(view);
    m_tipView->setObjectName(QStringLiteral("tipView"));
    m_tipView->setDrawBlock([](QPainter &painter) {
        const QPixmap dot =
            QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_MsgRedDot"));
        qz::QZImageView::drawFitted(painter, dot, QSizeF(kSideBarTipSide, kSideBarTipSide));
    });
    m_tipView->hide();

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    // Nothing in the layout knows of the hand-placed tabs, so their height is reserved as plain
    // space. The stretch below it then pushes the settings button to the bottom, and a low strip
    // cannot squeeze the button up over the tabs.
    layout->addSpacing(int(qz::QZSideBarModel::kTabTop + kTabHeight * kTabCount));
    layout->addStretch(1);
    layout->addWidget(m_btnSetter);
    view->installEventFilter(this);
    // Gives the children a first position now; from here on the Resize events caught by
    // eventFilter repeat it.
    placeViews();
    // Loading the view loads the avatar; later sign-ins call refresUserIcon.
    refresUserIcon();
}

bool QZSideBarVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Resize, m_view))
        placeViews();
    // The event is watched, not swallowed: the view still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void QZSideBarVC::placeViews()
{
    if (!m_view)
        return;
    const QSizeF bar(m_view->size());
    const QRect avatar = qz::QZSideBarModel::avatarFrame(bar).toRect();
    m_testImgView->setGeometry(avatar);
    m_btnUser->setGeometry(avatar);
    // QRect::right() is the last column inside the rectangle, left + width - 1. An avatar at left
    // 10 and 40 wide has right() 49, so the dot starts at 43 and ends in column 50: one pixel
    // beyond the avatar on the right, two above its top.
    m_tipView->setGeometry(avatar.right() - kSideBarTipSide + 2, avatar.top() - 2, kSideBarTipSide,
                           kSideBarTipSide);
    const QRect tabs = qz::QZSideBarModel::tabsFrame(bar).toRect();
    m_tabBgView->setGeometry(0, tabs.top(), m_view->width(), tabs.height());
    // These coordinates are relative to m_tabBgView, hence top 0. The -1 shifts the menu one pixel
    // to the left, where its parent clips it.
    m_tabMenu->setGeometry(-1, 0, tabs.width(), tabs.height());
}

void QZSideBarVC::selectTabAtIndex(qint64 index)
{
    // Builds the strip if need be, so m_tabMenu exists in the lines below.
    view();
    if (!qz::QZSideBarModel::selects(index, m_tabMenu->currentIndex()))
        return;
    m_tabMenu->selectTab(index);
}

qint64 QZSideBarVC::selectedIndex() const
{
    // Does not build the view: before the first view() the answer is 0, the tab selected at the
    // start.
    return m_tabMenu ? m_tabMenu->currentIndex() : 0;
}

void QZSideBarVC::tabViewDidSelectIndex(QZTabView *tabView, qint64 index)
{
    (void)tabView;
    if (m_delegate)
        m_delegate->sideBarDidClickMenuAtIndex(this, index);
}

void QZSideBarVC::clickUser()
{
    if (m_delegate)
        m_delegate->sideBarDidClickUser(this);
}

void QZSideBarVC::refresUserIcon()
{
    // If the view is not there yet, buildView runs this method once itself. The outer call then
    // carries on, cancels that download and starts its own.
    view();
    // Drops a running download, so a picture asked for earlier cannot arrive late and replace the
    // newer one.
    cancelAvatarDownload();
    // The placeholder stands in until (and unless) the picture arrives.
    showAvatar(QImage(), true);
    const QUrl url = qz::QZSideBarModel::avatarUrl(UserModel::currentUser()->avatarPath());
    if (url.isEmpty())
        return;
    // Made on first need and kept for later downloads; as a child of this object it is freed with
    // it.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setPriority(QNetworkRequest::LowPriority);
    QNetworkReply *reply = m_network->get(request);
    m_avatarReply = reply;
    // Caps the size while the data comes in; exactly kMaxAvatarBytes still passes. abort() ends
    // the reply with an error and emits finished, so avatarDownloaded cleans up and the
    // placeholder stays.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > qz::QZSideBarModel::kMaxAvatarBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { avatarDownloaded(reply); });
}

void QZSideBarVC::avatarDownloaded(QNetworkReply *reply)
{
    // Runs inside the reply's own signal, so the reply may not be deleted on the spot.
    reply->deleteLater();
    if (reply != m_avatarReply)
        return;
    // Cleared before the outcome is looked at, so isLoadingAvatar() turns false after a failure
    // too.
    m_avatarReply = nullptr;
    if (reply->error() != QNetworkReply::NoError)
        return;
    // Data that is no readable picture gives a null image, and the placeholder stays.
    const QImage image = QImage::fromData(reply->readAll());
    if (!image.isNull())
        showAvatar(image, false);
}

void QZSideBarVC::cancelAvatarDownload()
{
    if (QNetworkReply *reply = m_avatarReply.data()) {
        m_avatarReply = nullptr;
        // Has to come before abort(), which emits finished: still connected, it would run
        // avatarDownloaded for a download that was given up.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// A null image stands for the skin's user icon. The flag is stored as given and not derived from
// the image, so callers must pass the two in agreement.
void QZSideBarVC::showAvatar(const QImage &image, bool placeholder)
{
    QImage source = image;
    if (source.isNull())
        source = QZSkinThemeManager::shareSkinManager()
                     ->imageForName(QStringLiteral("QZMain_sideBar_userIcon"))
                     .toImage();
    const QSize side{int(qz::QZSideBarModel::kAvatarSide), int(qz::QZSideBarModel::kAvatarSide)};
    // Drawn at the screen's density, so the oval's edge stays smooth.
    const qreal ratio = m_view ? m_view->devicePixelRatioF() : 1.0;
    // At a ratio of 2 the oval gets twice the side in pixels. Setting the ratio on the image
    // afterwards makes it count as kAvatarSide again, so it is sharper, not larger.
    QImage oval = CommonTools::generalOvalImage(source, side * ratio);
    oval.setDevicePixelRatio(ratio);
    m_avatarImage = oval;
    m_showsPlaceholder = placeholder;
    if (m_testImgView)
        m_testImgView->setImage(QPixmap::fromImage(oval));
}

void QZSideBarVC::clickSetter(const QString &pageClass)
{
    // The trade page is set just once, when the controller is made without a named page. Later
    // calls without a page leave the identifier alone, which brings back the last page.
    if (!m_setterWindowCtr) {
        m_setterWindowCtr = std::make_unique<QZSetterWindowCtr>();
        if (pageClass.isEmpty())
            m_setterWindowCtr->setItemIdentifier(QStringLiteral("QZDealSetter"));
    }
    if (!pageClass.isEmpty())
        m_setterWindowCtr->setItemIdentifier(pageClass);
    QWidget *window = m_setterWindowCtr->window();
    if (!window)
        return;
    // No value means there is no usable stored position, and the window is centred instead.
    if (const auto topLeft = qz::QZSideBarModel::setterWindowTopLeft(m_setterWindowCtr->point()))
        window->move(topLeft->toPoint());
    else
        QZViewGeometry::centerOnScreen(window);
    window->show();
    // show() does nothing for a window that is already open, perhaps behind others; these two
    // calls bring it to the front and give it the focus.
    window->raise();
    window->activateWindow();
}

void QZSideBarVC::ptSocketAction()
{
    socketStateAlert(QStringLiteral("平台连接状态"), QZSocketManager::SocketKind::Platform);
}

void QZSideBarVC::hqSocketAction()
{
    socketStateAlert(QStringLiteral("行情连接状态"), QZSocketManager::SocketKind::Quote);
}

void QZSideBarVC::socketStateAlert(const QString &message, QZSocketManager::SocketKind kind)
{
    QZSocketTransport *socket = QZSocketManager::shareSocketManager()->socketFor(kind);
    // A missing socket counts as not connected and gives "NO".
    CommonTools::alertWithMessage(
        message, socket && socket->isConnected() ? QStringLiteral("YES") : QStringLiteral("NO"), this);
}
