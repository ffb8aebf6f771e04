// The stale state of the connections and the kit's one mark of figures that
// are not live.

#include "uikit/QZStaleQuotes.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "tests/protocol/QZSocketTestFakes.h"
#include "uikit/QZStaleVeil.h"

#include <QDateTime>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = QZSocketManager::SocketKind;

// A market-clock moment, "HH:mm:ss" of 2024-01-02 in Shanghai, as a timestamp.
QString staleQuotesTestAt(const char *time)
{
    // The zone is named outright, so the result doesn't depend on the machine's own: 10:31:05 in
    // Shanghai is 02:31:05 UTC and gives "1704162665000".
    const QDateTime at(QDate(2024, 1, 2), QTime::fromString(QLatin1String(time)),
                       QTimeZone("Asia/Shanghai"));
    return QString::number(at.toMSecsSinceEpoch());
}

// The state under test gets its clock as a function that reads the member now, so assigning to now
// between two drops moves the time the second one is recorded with. The manager comes connected,
// and a drop counts without any further setup.
class QZStaleQuotesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager has to exist first: the state is built on its raw pointer and doesn't own
        // it.
        manager = qzConnectedFakeManager();
        state = std::make_unique<qz::StaleQuotes>(manager.get(), [this] { return now; });
    }

    // Members are destroyed in reverse order, so the state goes before the manager it points at.
    // Keep this order when adding fields.
    std::unique_ptr<QZSocketManager> manager;
    QString now = staleQuotesTestAt("10:31:05");
    std::unique_ptr<qz::StaleQuotes> state;
};

TEST_F(QZStaleQuotesTest, StaleFromADropUntilThatConnectionIsInitialisedAgain)
{
    // The spy watches the whole test. It must end with two signals, one for the first drop and one
    // for the last recovery; the second drop and the partial recovery in between change no overall
    // answer.
    QSignalSpy staleChanges(state.get(), &qz::StaleQuotes::staleChanged);
    EXPECT_FALSE(state->isStale());
    EXPECT_TRUE(state->statusText().isEmpty());
    EXPECT_TRUE(state->badgeText().isEmpty());

    // The close takes effect at once: the checks below run without any event processing in
    // between.
    qzFakeSocket(*manager, Kind::QuotePush).peerCloses();
    EXPECT_TRUE(state->isStale());
    EXPECT_TRUE(state->isDown(Kind::QuotePush));
    EXPECT_FALSE(state->isDown(Kind::Quote));
    // The raw timestamp comes back just as the clock gave it, while the two texts below show it as
    // market time, 10:31:05.
    EXPECT_EQ(state->downSince(Kind::QuotePush), now);
    EXPECT_EQ(state->statusText(), QStringLiteral("行情推送连接断开 自 10:31:05"));
    EXPECT_EQ(state->badgeText(), QStringLiteral("数据未更新 自 10:31:05"));

    // A later drop names both, since the first; failed attempts while down
    // keep the first moment.
    now = staleQuotesTestAt("10:31:20");
    qzFakeSocket(*manager, Kind::Platform).peerCloses();
    // Connecting and closing again with no initialisation in between is a failed attempt. The
    // clock already reads 10:31:20, but the push connection keeps 10:31:05.
    qzFakeSocket(*manager, Kind::QuotePush).connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
    qzFakeSocket(*manager, Kind::QuotePush).peerCloses();
    EXPECT_EQ(state->downSince(Kind::QuotePush), staleQuotesTestAt("10:31:05"));
    // Two connections share one text with one time, the earlier of 10:31:05 and 10:31:20.
    EXPECT_EQ(state->statusText(), QStringLiteral("行情推送、交易连接断开 自 10:31:05"));

    // Connected is not live: only the initialisation answer is.
    qzFakeSocket(*manager, Kind::QuotePush).connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
    EXPECT_TRUE(state->isDown(Kind::QuotePush));
    manager->setInited(Kind::QuotePush, true);
    EXPECT_FALSE(state->isDown(Kind::QuotePush));
    EXPECT_TRUE(state->isStale());
    // With the push connection back, the time is worked out from what is still down, so it moves
    // forward to the trading connection's own 10:31:20.
    EXPECT_EQ(state->statusText(), QStringLiteral("交易连接断开 自 10:31:20"));

    qzFakeSocket(*manager, Kind::Platform).connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
    manager->setInited(Kind::Platform, true);
    EXPECT_FALSE(state->isStale());
    EXPECT_TRUE(state->statusText().isEmpty());
    // A recovered connection keeps no old moment; its time is null again.
    EXPECT_TRUE(state->downSince(Kind::Platform).isNull());
    // This one is an ASSERT because the next lines index into the list.
    ASSERT_EQ(staleChanges.size(), 2);
    EXPECT_TRUE(staleChanges.at(0).at(0).toBool());
    EXPECT_FALSE(staleChanges.at(1).at(0).toBool());
}

TEST_F(QZStaleQuotesTest, AConnectionThatNeverCameUpMarksNothing)
{
    QZSocketManager::Dependencies deps;
    // The factory makes a new fake for every call, so this manager opens no real socket. Unlike
    // the fixture's manager, none of its connections has been up yet.
    deps.makeTransport = [] { return std::make_unique<QZFakeSocketTransport>(); };
    deps.serverListSource = std::make_shared<QZFakeServerListSource>();
    QZSocketManager fresh(std::move(deps));
    // The state belongs to the manager: asking twice must give the same object. No clock is passed
    // on this path, so the test can't know the exact time of a drop.
    qz::StaleQuotes *own = qz::StaleQuotes::of(&fresh);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(qz::StaleQuotes::of(&fresh), own);
    QZFakeSocketTransport &quote = qzFakeSocket(fresh, Kind::Quote);
    // The outcome is set on the fake before it dials, so the same socket can refuse first and
    // accept later.
    quote.dial = QZFakeSocketTransport::Dial::Refuse;
    quote.connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
    EXPECT_FALSE(own->isStale());

    // Once up, a drop counts.
    quote.dial = QZFakeSocketTransport::Dial::Accept;
    quote.connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
    // Initialisation is what makes the connection count as having been up. Without it the close on
    // the next line would mark nothing, as the end of this test shows.
    fresh.setInited(Kind::Quote, true);
    quote.peerCloses();
    EXPECT_TRUE(own->isStale());
    // The first six characters are the connection's name and the word for a drop; the time after
    // them comes from a clock the test doesn't control.
    EXPECT_EQ(own->statusText().left(6), QStringLiteral("行情连接断开"));

    // A fresh start forgets the drop and what was up before it.
    QSignalSpy changes(own, &qz::StaleQuotes::changed);
    own->restart();
    EXPECT_FALSE(own->isStale());
    EXPECT_EQ(changes.size(), 1);
    // Connected and closed, but not initialised since the restart: the earlier initialisation no
    // longer counts, so this drop marks nothing.
    quote.connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
    quote.peerCloses();
    EXPECT_FALSE(own->isStale());
}

// The connections on the manager's own timer, in virtual time.
class QZStaleQuotesTimedTest : public QZSocketFakeFixture
{
protected:
    // Turns a virtual time into the same decimal text the test's clock returns, so both sides
    // compare as strings and print legibly on failure.
    static std::string at(qint64 ms) { return std::to_string(ms); }
};

TEST_F(QZStaleQuotesTimedTest, AConnectionCutForGoingUnansweredIsStaleFromWhenItWasLastHeard)
{
    // This state reads the fixture's virtual clock. Being local to the test, it is gone before the
    // fixture's manager.
    qz::StaleQuotes stale(manager.get(), [this] { return QString::number(time.now()); });
    healthy = {Kind::Platform, Kind::Quote, Kind::QuotePush};
    connectAll();
    tick(40);
    // The push server's last frame, then it hangs: the heartbeats go out
    // unanswered and the cut comes two minutes later.
    push().receive(heartbeatAnswer());
    // Taken before time moves on, so it is the exact moment of the frame just received.
    const qint64 lastHeard = time.now();
    // Leaving the push connection out of the set makes its server fall silent while the other two
    // go on answering.
    healthy = {Kind::Platform, Kind::Quote};
    tick(80);
    // After 80 of the 120 ticks the silence has not yet led to a cut, and silence alone is not
    // shown as stale.
    EXPECT_FALSE(stale.isStale());
    tick(40);
    ASSERT_GE(push().cuts, 1);
    EXPECT_TRUE(stale.isDown(Kind::QuotePush));
    // Makes the next check mean something: with over 100 seconds between the last frame and now, a
    // state that recorded the time of the cut would fail it.
    EXPECT_GT(time.now() - lastHeard, 100000);
    EXPECT_EQ(stale.downSince(Kind::QuotePush).toStdString(), at(lastHeard));
    // Kept to compare with the badge once a second connection is down.
    const QString lastHeardText = stale.badgeText();

    // A connection the server closes was live up to the close.
    tick(5);
    // Five ticks after the first cut was seen, so the two moments differ and the badge has to
    // choose between them.
    const qint64 closed = time.now();
    hq().peerCloses();
    EXPECT_EQ(stale.downSince(Kind::Quote).toStdString(), at(closed));
    EXPECT_EQ(stale.badgeText(), lastHeardText) << "the earliest moment";

    // Up again, then hung again: from its own last frame, not the first one.
    healthy = {Kind::Platform, Kind::Quote, Kind::QuotePush};
    tick(3);
    // Both connections must be back before the second hang, or the old moment would still stand
    // and the last check would prove nothing.
    ASSERT_FALSE(stale.isStale());
    tick(10);
    push().receive(heartbeatAnswer());
    // A second reference moment, later than the first; a state that kept the first last-heard time
    // would report the wrong one below.
    const qint64 heardAgain = time.now();
    healthy = {Kind::Platform, Kind::Quote};
    tick(150);
    EXPECT_EQ(stale.downSince(Kind::QuotePush).toStdString(), at(heardAgain));
}

// Puts a black page over the whole of a 400 x 300 view, so whatever brightens a pixel away from
// the badge comes from the veil's wash. The view is declared in the derived class and so is
// destroyed before the state and the manager of the base.
class QZStaleVeilTest : public QZStaleQuotesTest
{
protected:
    void SetUp() override
    {
        // The base must run first: the tests hand its state and manager on to the veil.
        QZStaleQuotesTest::SetUp();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        view.resize(400, 300);
        page = new QWidget(&view);
        page->setGeometry(view.rect());
        // A child widget doesn't paint its window colour by default; without this the black set
        // below wouldn't show.
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::black);
        page->setPalette(palette);
        view.show();
    }
    // The skin manager is shared by the whole process, and one test leaves it on skin 1. Going
    // back to 0 keeps that from reaching later tests.
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0); }

    qint64 skinID = 0;
    QWidget view;
    QWidget *page = nullptr;
};

TEST_F(QZStaleVeilTest, ShowsOverTheViewOnlyWhileStaleAndFollowsIt)
{
    qz::StaleVeil *veil = qz::StaleVeil::mark(&view, state.get());
    ASSERT_NE(veil, nullptr);
    // Marking a view again returns the veil it already has, so callers may repeat the call without
    // stacking washes.
    EXPECT_EQ(qz::StaleVeil::mark(&view, state.get()), veil);
    EXPECT_TRUE(veil->isHidden());
    EXPECT_FALSE(qz::StaleVeil::isMarked(page));
    // The reference picture, taken while the quotes are live. It is compared once when stale and
    // once after recovery.
    const QImage live = view.grab().toImage();

    qzFakeSocket(*manager, Kind::Quote).peerCloses();
    EXPECT_FALSE(veil->isHidden());
    EXPECT_TRUE(qz::StaleVeil::isMarked(page));
    EXPECT_TRUE(qz::StaleVeil::isMarked(&view));
    EXPECT_EQ(veil->geometry(), view.rect());
    EXPECT_TRUE(veil->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The figures below are washed over.
    const QImage marked = view.grab().toImage();
    // (200, 200) lies on the page and far from the corners, so the difference is the wash and not
    // the badge.
    EXPECT_NE(marked.pixel(200, 200), live.pixel(200, 200));

    // A page put in later, and a new size, stay below and under the veil.
    auto *later = new QWidget(&view);
    later->show();
    EXPECT_EQ(view.children().last(), veil);
    view.resize(500, 320);
    // Without a layout Qt doesn't resize children with their parent, so the veil must follow the
    // view by itself.
    EXPECT_EQ(veil->geometry(), view.rect());
    EXPECT_TRUE(qz::StaleVeil::isMarked(later));

    // The initialisation mark alone ends the stale state here; no reconnect is played first.
    manager->setInited(Kind::Quote, true);
    EXPECT_TRUE(veil->isHidden());
    EXPECT_FALSE(qz::StaleVeil::isMarked(page));
    EXPECT_EQ(view.grab().toImage().pixel(200, 200), live.pixel(200, 200));
}

// The badge goes to the first corner (top right, bottom right, bottom left,
// top left) that hides no control of the view.
TEST_F(QZStaleVeilTest, TheBadgeHidesNoControl)
{
    qz::StaleVeil *veil = qz::StaleVeil::mark(&view, state.get());
    qzFakeSocket(*manager, Kind::Quote).peerCloses();
    const QRect topRight = veil->badgeRect();
    ASSERT_FALSE(topRight.isEmpty());
    // QRect::right() is the last column inside the rectangle: at width 400 it is 393, which leaves
    // columns 394 to 399 as a margin of six pixels. The top margin is six as well.
    EXPECT_EQ(topRight.right(), view.width() - 7);
    EXPECT_EQ(topRight.top(), 6);

    struct Case
    {
        const char *what;
        QList<QRect> controls;
        Qt::Corner expected;
    };
    const int w = view.width();
    const int h = view.height();
    // The controls pile up from case to case in the order the corners are tried. At 400 x 300 the
    // bell covers x 360 to 379 and y 4 to 23, where the badge would sit, so the bottom right is
    // next. When all four corners are taken the badge returns to the top right and covers the
    // bell.
    const std::vector<Case> cases = {
        {"a bell at the top right", {QRect(w - 40, 4, 20, 20)}, Qt::BottomRightCorner},
        {"and a tab at the bottom right", {QRect(w - 40, 4, 20, 20), QRect(w - 60, h - 24, 60, 24)},
         Qt::BottomLeftCorner},
        {"every corner but the top left",
         {QRect(w - 40, 4, 20, 20), QRect(w - 60, h - 24, 60, 24), QRect(0, h - 30, 80, 30)},
         Qt::TopLeftCorner},
        {"every corner: the top right still", {QRect(w - 40, 4, 20, 20), QRect(w - 60, h - 24, 60, 24),
          QRect(0, h - 30, 80, 30), QRect(10, 0, 30, 20)}, Qt::TopRightCorner},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Owns the buttons for one case. Deleting a child takes it off its parent, so the page is
        // empty again when the next case starts and nothing is deleted twice.
        std::vector<std::unique_ptr<QWidget>> controls;
        for (const QRect &r : c.controls) {
            // Inside the page, as a screen's buttons are.
            auto *button = new QPushButton(page);
            button->setGeometry(r);
            button->show();
            controls.emplace_back(button);
        }
        const QRect badge = veil->badgeRect();
        // Two edges are enough to pin a corner. At height 300 a bottom edge of h - 7 is 293, the
        // same six-pixel margin as at the top.
        switch (c.expected) {
        case Qt::TopRightCorner: EXPECT_EQ(badge, topRight); break;
        case Qt::BottomRightCorner:
            EXPECT_EQ(badge.right(), topRight.right());
            EXPECT_EQ(badge.bottom(), h - 7);
            break;
        case Qt::BottomLeftCorner:
            EXPECT_EQ(badge.left(), 6);
            EXPECT_EQ(badge.bottom(), h - 7);
            break;
        case Qt::TopLeftCorner:
            EXPECT_EQ(badge.left(), 6);
            EXPECT_EQ(badge.top(), 6);
            break;
        }
        // Left out for the top right, where the fallback does overlap a control.
        if (c.expected != Qt::TopRightCorner) {
            for (const QRect &r : c.controls)
                EXPECT_FALSE(badge.intersects(r));
        }
    }
    // A hidden control hides nothing.
    auto *hidden = new QPushButton(page);
    hidden->setGeometry(w - 40, 4, 20, 20);
    hidden->hide();
    EXPECT_EQ(veil->badgeRect(), topRight);
    delete hidden;
}

// Placed once, the badge moves when a control comes to, leaves or is shown
// in its corner, however deep in the view, and when the view's size changes.
TEST_F(QZStaleVeilTest, TheBadgeMovesWhenTheControlsOrTheSizeChange)
{
    qz::StaleVeil *veil = qz::StaleVeil::mark(&view, state.get());
    qzFakeSocket(*manager, Kind::Quote).peerCloses();
    const QRect topRight = veil->badgeRect();
    ASSERT_FALSE(topRight.isEmpty());
    // Asks the veil again at every call, so each step below sees the placement of that moment.
    const auto atTopRight = [&] { return veil->badgeRect() == topRight; };

    // A plain widget across the top is not a control: the badge stays although the bar covers its
    // corner.
    auto *bar = new QWidget(page);
    bar->setGeometry(0, 0, view.width(), 30);
    bar->show();
    // Two levels below the page, so watching only the view's direct children would miss it.
    auto *bell = new QPushButton(bar);
    bell->setGeometry(0, 4, 20, 20);
    bell->show();
    EXPECT_TRUE(atTopRight());
    bell->move(view.width() - 40, 4);
    EXPECT_FALSE(atTopRight());
    bell->hide();
    EXPECT_TRUE(atTopRight());
    bell->show();
    EXPECT_FALSE(atTopRight());
    // Nothing is called on the bell itself; it disappears along with its parent and has to count
    // as hidden too.
    bar->hide();
    EXPECT_TRUE(atTopRight());
    bar->show();
    EXPECT_FALSE(atTopRight());
    delete bell;
    EXPECT_TRUE(atTopRight());

    view.resize(600, 300);
    EXPECT_EQ(veil->badgeRect().right(), 600 - 7);
}

TEST_F(QZStaleVeilTest, WashAndBadgeComeFromTheSkin)
{
    for (qint64 id : {0, 1}) {
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        skin->switchThemeStyleByID(id);
        // On the second pass this finds the veil of the first, so the new skin has to reach an
        // existing veil.
        qz::StaleVeil::mark(&view, state.get());
        qzFakeSocket(*manager, Kind::Quote).peerCloses();
        const QImage marked = view.grab().toImage();
        // The wash leans the black page halfway toward the skin's background.
        const QColor wash = skin->colorForName(qz::kTheme_kmain_bg2);
        const QColor seen = QColor(marked.pixel(200, 250));
        EXPECT_GT(seen.red(), 0) << id;
        EXPECT_LT(seen.red(), wash.red()) << id;
        // Over black, the wash leaves 160/255 of its own red: a background red of 240 would show
        // as 150. The tolerance of 2 covers rounding.
        EXPECT_NEAR(seen.red(), wash.red() * 160 / 255, 2) << id;
        // The badge's edge, in the skin's error colour, at the top right.
        const QColor edge = skin->colorForName(qz::kTheme_t_err);
        bool edgeFound = false;
        // Row 6 is the badge's top row. The scan runs over the right 200 columns, so the test
        // needn't know how wide the badge is, and one exact pixel is enough.
        for (int x = view.width() - 200; x < view.width() && !edgeFound; ++x)
            edgeFound = QColor(marked.pixel(x, 6)) == edge;
        EXPECT_TRUE(edgeFound) << id;
        // Goes live again so that the next pass starts with a fresh drop under the other skin.
        qzFakeSocket(*manager, Kind::Quote).connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
        manager->setInited(Kind::Quote, true);
    }
}

} // namespace
