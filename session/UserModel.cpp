#include "session/UserModel.h"

#include "session/QZSessionLog.h"
#include "watchlist/QZOptionalStocksManager.h"

#include <QCoreApplication>
#include <QVariantMap>

UserModel *UserModel::currentUser()
{
    static UserModel user;
    return &user;
}

UserModel::UserModel()
    : m_sid(QStringLiteral("")), m_memberId(QStringLiteral("")), m_phoneNum(QStringLiteral("")),
      m_email(QStringLiteral("")), m_userName(QStringLiteral("")), m_nickName(QStringLiteral("")),
      m_cardID(QStringLiteral("")),
      m_optionalStocksManager(std::make_unique<QZOptionalStocksManager>())
{
    // The record may be made first on a worker thread; its manager answers
    // socket notifications on the main thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        m_optionalStocksManager->moveToThread(app->thread());
}

UserModel::~UserModel() = default;

bool UserModel::hasLogin() const
{
    return !m_sid.isEmpty() && !m_isTimeOut;
}

void UserModel::setSid(const QString &sid)
{
    m_sid = sid;
}

void UserModel::refreshUserModel(const QVariant &member)
{
    const int type = member.metaType().id();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash)
        return;
    const QVariantMap m = member.toMap();
    if (m.isEmpty())
        return;

    // Member-data key, property, and whether absent or null becomes "" (the
    // other text fields become null; flags read as off).
    struct Fill
    {
        const char *from;
        const char *to;
        bool orEmpty;
    };
    static constexpr Fill fills[] = {
        {"tid", "memberId", true},
        {"stockAccount", "stockAccount", false},
        {"qzNo", "qzNo", true},
        {"countryCode", "countryCode", false},
        {"name", "userName", true},
        {"nickName", "nickName", true},
        {"mobile", "phoneNum", true},
        {"email", "email", true},
        {"certNo", "cardID", true},
        {"status", "status", false},
        {"avatar", "avatarPath", true},
        {"usStockStatus", "usStockStatus", false},
        {"hkMarginStatus", "hkMarginStatus", false},
        {"usMarginStatus", "usMarginStatus", false},
        {"canReadHq", "canReadHq", false},
        {"canReadLv2", "canReadLv2", false},
        {"unreadMsgCount", "unreadMsgCount", false},
        {"pwdNotSet", "pwdNotSet", false},
    };
    for (const Fill &fill : fills) {
        const QVariant raw = m.value(QString::fromLatin1(fill.from));
        if (fill.orEmpty) {
            QString text = QZKeyValueConversion::toText(raw);
            if (text.isNull())
                text = QStringLiteral("");
            setValue(text, fill.to);
        } else {
            setValue(raw, fill.to);
        }
    }
    qCInfo(lcSession, "登录成功。。。QZNo.: %s",
           qUtf8Printable(QZKeyValueConversion::toText(m.value(QStringLiteral("qzNo")))));
}

const QZKeyValueTable<UserModel> &UserModel::keyValueTable()
{
    static const QZKeyValueTable<UserModel> table{
        qzKeyProperty<&UserModel::sid, &UserModel::setSid>("sid"),
        qzKeyField<&UserModel::m_token>("token"),
        qzKeyField<&UserModel::m_memberId>("memberId"),
        qzKeyField<&UserModel::m_qzNo>("qzNo"),
        qzKeyField<&UserModel::m_phoneNum>("phoneNum"),
        qzKeyField<&UserModel::m_email>("email"),
        qzKeyField<&UserModel::m_countryCode>("countryCode"),
        qzKeyField<&UserModel::m_userName>("userName"),
        qzKeyField<&UserModel::m_nickName>("nickName"),
        qzKeyField<&UserModel::m_cardID>("cardID"),
        qzKeyField<&UserModel::m_status>("status"),
        qzKeyField<&UserModel::m_usStockStatus>("usStockStatus"),
        qzKeyField<&UserModel::m_hkMarginStatus>("hkMarginStatus"),
        qzKeyField<&UserModel::m_usMarginStatus>("usMarginStatus"),
        qzKeyField<&UserModel::m_avatarPath>("avatarPath"),
        qzKeyField<&UserModel::m_unreadMsgCount>("unreadMsgCount"),
        qzKeyField<&UserModel::m_canReadHq>("canReadHq"),
        qzKeyField<&UserModel::m_canReadLv2>("canReadLv2"),
        qzKeyField<&UserModel::m_pwdNotSet>("pwdNotSet"),
        qzKeyField<&UserModel::m_stockAccount>("stockAccount"),
        qzKeyField<&UserModel::m_hasLoginStockAccount>("hasLoginStockAccount"),
        qzKeyField<&UserModel::m_tradeVerifyType>("tradeVerifyType"),
        qzKeyField<&UserModel::m_password>("password"),
        qzKeyField<&UserModel::m_imei>("imei"),
        qzKeyField<&UserModel::m_hkPermission>("hkPermission"),
        qzKeyField<&UserModel::m_ASharePermission>("ASharePermission"),
        qzKeyField<&UserModel::m_isTimeOut>("isTimeOut"),
    };
    return table;
}
