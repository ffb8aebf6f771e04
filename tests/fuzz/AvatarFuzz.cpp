// The member's avatar as the side bar loads it: the picture's address is the
// member's, on the played HTTP services, and each piece is the body of one
// answer, read by Qt's image readers and drawn into the oval. A picture that
// does not read leaves the placeholder.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "session/member/UserModel.h"
#include "shell/QZSideBarModel.h"
#include "shell/QZSideBarVC.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QWidget>

namespace {

QZSideBarVC &avatarSideBar()
{
    static QZSideBarVC *bar = [] {
        auto *made = new QZSideBarVC;
        made->view()->resize(64, 600);
        return made;
    }();
    return *bar;
}

// Until the download ends (it goes over a real loopback socket).
void avatarAwaitDownload(const QZSideBarVC &bar)
{
    QElapsedTimer waited;
    waited.start();
    while (bar.isLoadingAvatar() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(100);
    }
}

} // namespace

QZ_FUZZ_TARGET(avatar)(const uint8_t *data, size_t size)
{
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    static const qz::fuzz::Peer::Script script{qz::fuzz::http()};
    QZSideBarVC &bar = avatarSideBar();
    UserModel::currentUser()->setAvatarPath(peer.httpBase() + QStringLiteral("/member/avatar.png"));
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        bar.refresUserIcon();
        QZ_FUZZ_CHECK(bar.showsPlaceholderAvatar());
        peer.awaitHttp(5000);
        peer.play({p}, script);
        avatarAwaitDownload(bar);
        QZ_FUZZ_CHECK(!bar.isLoadingAvatar());
        // The picture when it reads, in its oval; else the placeholder (the
        // skin's picture, which the fuzz process has not loaded).
        QZ_FUZZ_CHECK(bar.showsPlaceholderAvatar() == QImage::fromData(p.bytes).isNull());
        const QImage shown = bar.avatarImage();
        if (!bar.showsPlaceholderAvatar())
            QZ_FUZZ_CHECK(!shown.isNull() && shown.width() == shown.height());
    }
    peer.pump();
    return 0;
}
