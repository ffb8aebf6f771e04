/*
 * Builds the trading settings tab: a lock-time choice kept by the server and three confirmation
 * boxes kept in the local preferences. Showing the tab runs the appear handler, which fetches the
 * lock time and reads the boxes. A new lock time is sent at once, and the button then follows the
 * server's reply; a click on a box is stored immediately. Preference changes made elsewhere come
 * back through a notification and refresh the boxes.
 */
#include "trade/signin/QZDealSetter.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Request.h"
#include "uikit/QZButtonColor.h"
#include "uikit/QZPopUpButton.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Values in minutes, matched by position with the titles below: tag 2 is "60" and "1小时". The
// position also serves as menu tag and button index, so both arrays must keep the same order, and
// a new entry also means changing the 5 in the loops and range checks.
const char *const kDealSetterLockValues[] = {"15", "30", "60", "120", "180"};
const char *const kDealSetterLockTitles[] = {"15分钟", "30分钟", "1小时", "2小时", "3小时"};
const QString kDealSetterGetChannel = QStringLiteral("lockTimeGet");
const QString kDealSetterSetChannel = QStringLiteral("lockTimeSet");

} // namespace

QZDealSetter::QZDealSetter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZDealSetter"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 8);
    layout->setSpacing(4);

    auto *lockRow = new QHBoxLayout;
    auto *lockTitle = new QLabel(QStringLiteral("交易解锁有效时间："), this);
    lockRow->addWidget(lockTitle);
    m_dealLockSetBtn = new QZPopUpButton(this);
    m_dealLockSetBtn->setObjectName(QStringLiteral("dealLockSetBtn"));
    for (int tag = 0; tag < 5; ++tag)
        m_dealLockSetBtn->addItemWithTitle(QString::fromUtf8(kDealSetterLockTitles[tag]), tag);
    m_dealLockSetBtn->setFixedWidth(120);
    lockRow->addWidget(m_dealLockSetBtn);
    lockRow->addStretch(1);
    layout->addLayout(lockRow);
    auto *lockTip = new QLabel(QStringLiteral("超过设定时间未操作，交易将自动锁定，需重新输入交易密码"), this);
    lockTip->setObjectName(QStringLiteral("lockTip"));
    QFont small = lockTip->font();
    small.setPixelSize(11);
    lockTip->setFont(small);
    layout->addWidget(lockTip);

    m_sure = new QTabWidget(this);
    m_sure->setObjectName(QStringLiteral("sure"));
    auto *boxes = new QWidget(m_sure);
    auto *boxLayout = new QVBoxLayout(boxes);
    boxLayout->setContentsMargins(12, 4, 12, 4);
    boxLayout->setSpacing(2);
    m_sureDealBtn = new QCheckBox(QStringLiteral("下单前弹出确认框"), boxes);
    m_sureDealBtn->setObjectName(QStringLiteral("sureDealBtn"));
    m_cancelDealBtn = new QCheckBox(QStringLiteral("撤单前弹出确认框"), boxes);
    m_cancelDealBtn->setObjectName(QStringLiteral("cancelDealBtn"));
    m_allCancelDealBtn = new QCheckBox(QStringLiteral("全部撤单前弹出确认框"), boxes);
    m_allCancelDealBtn->setObjectName(QStringLiteral("allCancelDealBtn"));
    for (QCheckBox *box : {m_sureDealBtn, m_cancelDealBtn, m_allCancelDealBtn})
        boxLayout->addWidget(box);
    m_sure->addTab(boxes, QStringLiteral("操作确认"));
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor text = skin->colorForName(qz::kTheme_t_main);
    // The tab view in the skin's colours rather than the style's light ones.
    QPalette tabPalette = m_sure->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        tabPalette.setColor(role, skin->colorForName(qz::kTheme_bgView));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        tabPalette.setColor(role, text);
    // Styles draw frames and bevels from these roles, so they get one skin colour instead of
    // shades made for a light palette.
    for (const QPalette::ColorRole role : {QPalette::Light, QPalette::Midlight, QPalette::Mid,
                                           QPalette::Dark, QPalette::Shadow})
        tabPalette.setColor(role, skin->colorForName(qz::kTheme_f_main));
    m_sure->setPalette(tabPalette);
    // A plain child widget does not paint its Window colour by itself; without this the palette
    // set next would not show as a background.
    boxes->setAutoFillBackground(true);
    boxes->setPalette(tabPalette);
    for (QWidget *widget : std::initializer_list<QWidget *>{lockTitle, lockTip}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, text);
        widget->setPalette(palette);
    }
    // Drawn in the tab's dark base, an empty box was lost in the dark skin.
    for (QCheckBox *box : {m_sureDealBtn, m_cancelDealBtn, m_allCancelDealBtn})
        QZButtonColor::setCheckableCaptionColor(box, text);
    layout->addWidget(m_sure, 1);

    // QComboBox sends activated for the user's choices and not for setCurrentIndex, so showing a
    // fetched value does not send it back to the server.
    connect(m_dealLockSetBtn, &QComboBox::activated, this, [this] { dealSetLockAction(); });
    // The clicked signal is likewise not sent by setChecked, so updateCheckBoxes can set the boxes
    // without writing the preferences again.
    connect(m_sureDealBtn, &QCheckBox::clicked, this,
            [this] { checkBoxClicked(m_sureDealBtn, kOrderConfirmation); });
    connect(m_cancelDealBtn, &QCheckBox::clicked, this,
            [this] { checkBoxClicked(m_cancelDealBtn, kCancellationsToRemind); });
    connect(m_allCancelDealBtn, &QCheckBox::clicked, this,
            [this] { checkBoxClicked(m_allCancelDealBtn, kAllCancellationsToRemind); });

    // Runs on each appearance, so a lock time or preference changed while the tab was hidden is
    // picked up.
    m_lifetime.setAppearHandler([this] {
        reqGetLoginTradeLockTime(kLockTimePref);
        updateCheckBoxes();
    });
    // An alert's "不再提示" turns a confirmation off while the tab may be open.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QLatin1String(QZPreferenceManager::kDidChangeNotification), {},
        [this](const QZNotification &note) {
            // The notification covers other preferences too; just the three keys shown here lead
            // to a refresh.
            const QString key = note.userInfo.value(QStringLiteral("key")).toString();
            for (const char *shown :
                 {kOrderConfirmation, kCancellationsToRemind, kAllCancellationsToRemind})
                if (key == QLatin1String(shown))
                    updateCheckBoxes();
        });
}

QZDealSetter::~QZDealSetter() = default;

QString QZDealSetter::lockTimeValue(qint64 tag)
{
    // A tag outside 0 to 4 gives an empty text, which dealSetLockAction takes as no valid choice.
    return tag >= 0 && tag < 5 ? QString::fromLatin1(kDealSetterLockValues[tag]) : QString();
}

// The reverse of lockTimeValue: "60" gives 2, while "45" or an empty text gives -1.
int QZDealSetter::lockTimeIndex(const QString &value)
{
    for (int i = 0; i < 5; ++i) {
        if (value == QLatin1String(kDealSetterLockValues[i]))
            return i;
    }
    return -1;
}

// The settings window shows a fresh tab on each switch and never calls the
// lifetime's hooks itself: the tab's own showing stands for its appearance.
void QZDealSetter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and do not count as a new appearance. The isShown check prevents a second
    // appearance without a disappearance in between.
    if (!event->spontaneous() && !m_lifetime.isShown())
        m_lifetime.appear();
}

void QZDealSetter::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising the window is spontaneous as well and leaves the tab counted as shown, matching
    // the test in showEvent.
    if (!event->spontaneous())
        m_lifetime.disappear();
}

void QZDealSetter::reqGetLoginTradeLockTime(int prefType)
{
    MemberPrefGetRequest message;
    message.set_preftype(prefType);
    qz::Request::Options options;
    options.channel = kDealSetterGetChannel;
    options.sockets = m_sockets;
    qz::Request::send<CommonStringResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, MemberPrefGetRequestMsgType, &message,
        [this](const CommonStringResponse &answer) {
            prefGetCallback(QString::fromStdString(answer.data()));
        },
        std::move(options));
}

void QZDealSetter::prefGetCallback(const QString &value)
{
    const int index = lockTimeIndex(value);
    // A value that is not among the five choices leaves the button as it stands.
    if (index >= 0)
        m_dealLockSetBtn->setCurrentIndex(index);
}

void QZDealSetter::dealSetLockAction()
{
    const qint64 tag = m_dealLockSetBtn->selectedTag();
    const QString value = lockTimeValue(tag);
    // Remembered before the request goes out, since prefSetCallback receives nothing but success
    // or failure and takes the index to show from here.
    if (!value.isEmpty())
        m_preTypeIndex = int(tag);
    reqSetLoginTradeLockTime(kLockTimePref, value);
}

void QZDealSetter::reqSetLoginTradeLockTime(int prefType, const QString &prefValue)
{
    MemberPrefSetRequest message;
    message.set_preftype(prefType);
    message.set_prefvalue(prefValue.toStdString());
    qz::Request::Options options;
    options.channel = kDealSetterSetChannel;
    options.sockets = m_sockets;
    // A failed request and an answer saying no success end in the same place,
    // prefSetCallback(false), so the button is corrected either way.
    options.onFailure = [this](const qz::RequestFailure &) { prefSetCallback(false); };
    qz::Request::send<CommonBoolResponse>(
        m_lifetime.owner(), qz::Request::Connection::Platform, MemberPrefSetRequestMsgType, &message,
        [this](const CommonBoolResponse &answer) { prefSetCallback(answer.success()); },
        std::move(options));
}

void QZDealSetter::prefSetCallback(bool success)
{
    if (success) {
        // Applies the remembered choice again, in case an answer to an earlier fetch moved the
        // button meanwhile.
        m_dealLockSetBtn->setCurrentIndex(m_preTypeIndex);
        return;
    }
    // The server kept its value: show that one, not the member's choice.
    reqGetLoginTradeLockTime(kLockTimePref);
}

// The stored flag means "do not ask", the opposite of the box: a stored true clears the tick and
// false sets it. checkBoxClicked must invert in the same way.
void QZDealSetter::updateCheckBoxes()
{
    const struct
    {
        QCheckBox *box;
        const char *key;
    } rows[] = {{m_sureDealBtn, kOrderConfirmation},
                {m_cancelDealBtn, kCancellationsToRemind},
                {m_allCancelDealBtn, kAllCancellationsToRemind}};
    for (const auto &row : rows)
        row.box->setChecked(
            !QZPreferenceManager::getPreferenceValueByKey(QLatin1String(row.key)).toBool());
}

void QZDealSetter::checkBoxClicked(QCheckBox *box, const char *key)
{
    // By the time clicked arrives the box already has its new state, so clearing the tick stores
    // true and the confirmation is off.
    QZPreferenceManager::setPreferenceValue(!box->isChecked(), QLatin1String(key));
}
