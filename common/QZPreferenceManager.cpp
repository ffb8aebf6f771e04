/*
 * Serves preference reads and writes from one nested map in the user defaults: account key, then
 * preference key, then value. Writes go through qzPrefStore, which replaces the whole map and then
 * posts the change; reads look in the account's entry first and then in the table of built-in
 * defaults. findCurrentAccountKey decides which entry is used, so both depend on the sign-in state
 * at the moment of the call. The shared instance adds an in-memory indicator dictionary that is
 * loaded on the first read, edited there, and written back only by saveTechPreferInfo. That
 * dictionary is tied to the account it was loaded for and is dropped once another account is
 * current.
 */
#include "common/QZPreferenceManager.h"

#include "common/QZAccountProvider.h"
#include "common/QZCommonLog.h"
#include "common/QZKeyValueConversion.h"
#include "common/QZStockBaseInfo.h"
#include "common/QZTechInfoCodec.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"

#include <QVariantList>

#include <functional>
#include <vector>

namespace {

// Top-level user defaults entry that holds the maps of all accounts. Under another name the stored
// preferences would no longer be found and reads would fall back to the defaults.
const QString qzPrefAccountDictKey = QStringLiteral("QZPreferenceAccountDict");
const QString qzPrefTechIndexKey = QStringLiteral("QZTechIndexSetting");

// An entry of another type counts as empty, so reads fall through to the defaults and the next
// store replaces it with a proper map.
QVariantMap qzPrefAccountDictionaries()
{
    const QVariant outer = QZUserDefaults::standardUserDefaults()->objectForKey(qzPrefAccountDictKey);
    return outer.typeId() == QMetaType::QVariantMap ? outer.toMap() : QVariantMap();
}

// Gives an account's entry as a map. A missing account arrives here as an invalid variant and
// becomes an empty map, which lets qzPrefStore create the entry on the first write.
QVariantMap qzPrefMap(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

// Copies the outer dictionary, changes the account's entry and writes it all
// back at once; an invalid value removes the key.
void qzPrefStore(const QVariant &value, const QString &key)
{
    // Without an account the write ends here, before anything is changed or posted.
    const QString account = QZPreferenceManager::findCurrentAccountKey();
    if (account.isEmpty())
        return;
    QVariantMap outer = qzPrefAccountDictionaries();
    QVariantMap accountDict = qzPrefMap(outer.value(account));
    if (value.isValid())
        accountDict.insert(key, value);
    else
        accountDict.remove(key);
    // The edited inner map is a copy, so it has to be put back into the outer one. The other
    // accounts' entries are carried along unchanged.
    outer.insert(account, accountDict);
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    // When the value is refused, nothing is posted, so listeners are not told of a change that did
    // not happen.
    if (!defaults->setObject(outer, qzPrefAccountDictKey)) {
        qCWarning(lcCommon) << "preference not stored, the value cannot be kept:" << key;
        return;
    }
    // A failed disk write is only logged: the value has already been handed to the user defaults,
    // so the notification still follows.
    if (!defaults->synchronize())
        qCWarning(lcCommon) << "preferences could not be written to disk yet";
    // Posted last, so a listener that reads the key again gets the new value. Removing a key posts
    // as well, and the listener then reads the default.
    QZNotificationCenter::defaultCenter()->post(
        QLatin1String(QZPreferenceManager::kDidChangeNotification), {},
        {{QStringLiteral("key"), key}});
}

// ---- Built-in defaults --------------------------------------------------------

QVariantMap qzPrefStock()
{
    return QVariantMap{{QStringLiteral("code"), QStringLiteral("00700.HK")},
                       {QStringLiteral("name"), QStringLiteral("腾讯控股")},
                       {QStringLiteral("dataType"), QStringLiteral("10000")}};
}

// The account panel is taller for a margin account.
float qzPrefAccountPanelHeight(const QString &marginStatus)
{
    return QZKeyValueConversion::int64FromText(marginStatus) != 0 ? 140.0f : 90.0f;
}

// Builds one card's panel layout. Each panel entry is a list of class name, frame (x, y, width,
// height), stock, card marker and 0; readers go by position, so the order matters.
QVariantMap qzPrefCardLayout(float accountHeight, int cardMarker)
{
    const double h = accountHeight;
    const auto panel = [cardMarker](const char *className, const QVariantList &frame) {
        return QVariantList{QString::fromLatin1(className), frame, qzPrefStock(), cardMarker, 0};
    };
    // The right-hand column is stacked from the account panel's height. With h = 90 the accounts
    // list starts at y = 93 and the order list at 359; with h = 140 they start at 143 and 409.
    // Neighbouring frames overlap by a point or two.
    const QVariantList control{
        panel("QZFasterOptionalVC", {5, 5, 220, 704}),
        panel("QZBuyAndSellTradeVC", {224, 5, 180, 275}),
        panel("QZTradeChartsVC", {403, 5, 360, 275}),
        panel("QZQuoteVC", {224, 279, 540, 430}),
        panel("QZAccountInfoVC", {762, 5, 480, h}),
        panel("QZAccountsListView", {762, h + 3, 480, 267}),
        panel("QZOrderListVC", {762, h + 269, 480, 300}),
    };
    return QVariantMap{{QStringLiteral("selectIndex"), -1}, {QStringLiteral("control"), control}};
}

// The layouts stand in the same order as the tab names of "dealTabCards": Hong Kong first with
// marker 0, then US with marker 2. The margin status is read on each call, so the panel heights
// follow the member signed in then.
QVariant qzPrefDealControlVC()
{
    return QVariantList{
        qzPrefCardLayout(qzPrefAccountPanelHeight(qz::AccountProvider::hkMarginStatus()), 0),
        qzPrefCardLayout(qzPrefAccountPanelHeight(qz::AccountProvider::usMarginStatus()), 2)};
}

// selectRow is an index into data, so 0 preselects the first entry.
QVariant qzPrefQuantityPresets()
{
    return QVariantMap{
        {QStringLiteral("data"),
         QVariantList{QStringLiteral("不锁定"), QStringLiteral("全仓"), QStringLiteral("1/2仓"),
                      QStringLiteral("1/3仓"), QStringLiteral("1/4仓")}},
        {QStringLiteral("selectRow"), 0}};
}

// Pairs a key with the function that makes its default, so that fixed values and values computed
// on request can share one table.
struct QZPrefDefault
{
    QString key;
    std::function<QVariant()> build;
};

// Wraps a fixed value. The lambda holds its own copy, so it stays usable after the argument is
// gone.
QZPrefDefault qzPrefConstant(const char *key, const QVariant &value)
{
    return {QString::fromLatin1(key), [value] { return value; }};
}

// In the order of building. Entries are built only when asked for, so the
// values that follow the member are those of the moment.
const std::vector<QZPrefDefault> &qzPrefDefaults()
{
    // The table itself is made once, on the first call, and this fixes the qzPrefConstant values.
    // A default that depends on the member or on other changing state needs its own builder, as
    // "dealControlVC" has.
    static const std::vector<QZPrefDefault> defaults{
        {qzPrefTechIndexKey,
         [] { return qz::TechInfoCodec::archive(qz::TechInfoCodec::defaults()); }},
        qzPrefConstant("ColorSureKey", QStringLiteral("0")),
        {QStringLiteral("QZStockInfoDataNew"), [] { return QZStockBaseInfo::defaultStockInfoDictionary(); }},
        qzPrefConstant("QZKLineTechIdxTypes", QVariantList{0}),
        qzPrefConstant("QZCurrentViewBeforeQuit",
                       QVariantMap{{QStringLiteral("module"), QStringLiteral("market")},
                                   {QStringLiteral("firstMenu"), QStringLiteral("0")},
                                   {QStringLiteral("secondMenu"), QStringLiteral("0")},
                                   {QStringLiteral("thirdMenuDic"), QVariantMap()}}),
        qzPrefConstant("IsFirstLogin", true),
        qzPrefConstant("isRememberPwd", false),
        qzPrefConstant("isAutoLogin", false),
        qzPrefConstant("QZShowCrossCurveLine", true),
        qzPrefConstant("SelectRevertRightsType", 1),
        qzPrefConstant("QZStockInfoBarState", false),
        qzPrefConstant("QZStockIsFiveSellBuyType", true),
        qzPrefConstant("QZStockSellBuyBrokerType", true),
        qzPrefConstant("QZStockMainChartType", 0),
        qzPrefConstant("QZStockFastOptionListType", 0),
        qzPrefConstant("QZStockFastOptionalGroupType", -1),
        qzPrefConstant("QZStockInfoBarSelectedType", QStringLiteral("FastTabNewsType")),
        qzPrefConstant("QZSetterOfferFrequencyKey", 4),
        qzPrefConstant("QZSetterChangeThemeKey", 0),
        qzPrefConstant("QZSetterWarningTypeKey",
                       QVariantMap{{QStringLiteral("alertWindow"), QStringLiteral("1")},
                                   {QStringLiteral("sound"), QStringLiteral("1")},
                                   {QStringLiteral("phone"), QStringLiteral("1")}}),
        qzPrefConstant("QZMarketRightViewShrinkKey", true),
        qzPrefConstant("QZNotesRemoveKey", false),
        // One rule by broker name: not bold, orange text, no border, no background.
        qzPrefConstant("QZBroMonitorStyleKey",
                       QVariantList{QVariantList{
                           QStringLiteral("岚舟证券"),
                           QVariantList{false, QStringLiteral("#FF8200"), QStringLiteral("#######"),
                                        QStringLiteral("#######")},
                           QStringLiteral("0")}}),
        qzPrefConstant("CancellationsToRemind", false),
        qzPrefConstant("OrderConfirmation", false),
        qzPrefConstant("AllCancellationsToRemind", false),
        // Price menu tags: 2 is the ask price for buying, 7 the bid for selling.
        qzPrefConstant("dealHKBuySelectPrice", 2),
        qzPrefConstant("dealHKSellSelectPrice", 7),
        qzPrefConstant("dealUSBuySelectPrice", 2),
        qzPrefConstant("dealUSSellSelectPrice", 7),
        qzPrefConstant("dealHKBuySelectNum", qzPrefQuantityPresets()),
        qzPrefConstant("dealHKSellSelectNum", qzPrefQuantityPresets()),
        qzPrefConstant("dealUSBuySelectNum", qzPrefQuantityPresets()),
        qzPrefConstant("dealUSSellSelectNum", qzPrefQuantityPresets()),
        qzPrefConstant("dealTabCards",
                       QVariantMap{{QStringLiteral("selectIndex"), 0},
                                   {QStringLiteral("tabNameArray"),
                                    QVariantList{QStringLiteral("港股交易"), QStringLiteral("美股交易")}}}),
        {QStringLiteral("dealControlVC"), &qzPrefDealControlVC},
    };
    return defaults;
}

// Builds only the matching entry. The first match wins here while defaulePreferenceList keeps the
// last one inserted, so keys in the table must stay unique.
QVariant qzPrefDefaultValue(const QString &key)
{
    for (const QZPrefDefault &d : qzPrefDefaults()) {
        if (d.key == key)
            return d.build();
    }
    return QVariant();
}

} // namespace

QZPreferenceManager *QZPreferenceManager::sharePreferManager()
{
    static QZPreferenceManager manager;
    return &manager;
}

void QZPreferenceManager::setPreferenceValue(const QVariant &value, const QString &key)
{
    qzPrefStore(value, key);
}

// Without an account even a key that has a built-in default gives an invalid value. With one,
// "QZSetterOfferFrequencyKey" gives 4 until the account stores its own.
QVariant QZPreferenceManager::getPreferenceValueByKey(const QString &key)
{
    const QString account = findCurrentAccountKey();
    if (account.isEmpty())
        return QVariant();
    const QVariantMap accountDict = qzPrefMap(qzPrefAccountDictionaries().value(account));
    // Presence decides, not the value: a stored false or 0 wins over a default of true or 4.
    const auto it = accountDict.constFind(key);
    if (it != accountDict.cend())
        return it.value();
    return qzPrefDefaultValue(key);
}

void QZPreferenceManager::removePreferenceValueByKey(const QString &key)
{
    qzPrefStore(QVariant(), key);
}

// An unknown account and a missing key both give an invalid value, so the caller cannot tell them
// apart.
QVariant QZPreferenceManager::getPreferenceValueByAccount(const QString &account, const QString &key)
{
    return qzPrefMap(qzPrefAccountDictionaries().value(account)).value(key);
}

// The key is the identifier used to sign in, chosen by the login type. A member who signs in by
// phone one time and by e-mail another therefore gets separate preferences.
QString QZPreferenceManager::findCurrentAccountKey()
{
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    QString account;
    switch (defaults->integerForKey(QStringLiteral("QZLoginAccountType"))) {
    case 0: // mainland phone
    case 1: // Hong Kong phone
        account = qz::AccountProvider::phoneNum();
        break;
    case 2: // e-mail address or account number
        account = defaults->integerForKey(QStringLiteral("QZOtherLoginAccountType")) != 0
                      ? qz::AccountProvider::email()
                      : qz::AccountProvider::qzNo();
        break;
    // An unknown login type leaves the account empty, which callers treat as nobody signed in.
    default:
        break;
    }
    return account.isEmpty() ? QString() : account;
}

void QZPreferenceManager::registerDefaultsPreferenceList()
{
    // The defaults are built at this call, so those that follow the member keep the registered
    // values until this runs again. getPreferenceValueByKey builds its own and does not read
    // these.
    QZUserDefaults::standardUserDefaults()->registerDefaults(defaulePreferenceList());
}

QVariantMap QZPreferenceManager::defaulePreferenceList()
{
    QVariantMap list;
    for (const QZPrefDefault &d : qzPrefDefaults())
        list.insert(d.key, d.build());
    return list;
}

QVariantMap QZPreferenceManager::configDefaultTechInfo()
{
    return qz::TechInfoCodec::defaults();
}

qint64 QZPreferenceManager::getTechIndexEnumFromTechIndexName(const QString &name)
{
    return qz::TechInfoCodec::enumFromName(name);
}

// ---- Indicator parameters -------------------------------------------------------

void QZPreferenceManager::forgetOtherAccountsTechInfo()
{
    // Runs first in the getter, the setter and the save. If A's dictionary is in memory and B is
    // now current, it is cleared, and A's unsaved edits go with it.
    if (!m_dictTechInfo.isEmpty() && m_techInfoAccount != findCurrentAccountKey()) {
        m_dictTechInfo.clear();
        m_techInfoAccount.clear();
    }
}

void QZPreferenceManager::loadTechInfo()
{
    // Recorded even when nobody is signed in: defaults loaded then belong to the empty key and are
    // dropped once a member signs in.
    m_techInfoAccount = findCurrentAccountKey();
    m_dictTechInfo.clear();
    const QVariant stored = getPreferenceValueByKey(qzPrefTechIndexKey);
    if (stored.typeId() == QMetaType::QByteArray
        && !qz::TechInfoCodec::unarchive(stored.toByteArray(), &m_dictTechInfo))
        qCInfo(lcCommon) << "stored indicator parameters are unreadable; using the defaults";
    // Also covers the cases that log nothing, such as no account or a stored value that is not a
    // byte array.
    if (m_dictTechInfo.isEmpty())
        m_dictTechInfo = configDefaultTechInfo();
}

QVariant QZPreferenceManager::getTechPerferenceInfoByModelKey(const QString &name)
{
    forgetOtherAccountsTechInfo();
    if (m_dictTechInfo.isEmpty())
        loadTechInfo();
    // A stored dictionary may lack an indicator that the defaults have. A name unknown to both
    // passes through here on each call and still gives an invalid value.
    if (!m_dictTechInfo.contains(name)) {
        // Fill in only what is missing; edits to the others stay.
        const QVariantMap defaults = configDefaultTechInfo();
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
            if (!m_dictTechInfo.contains(it.key()))
                m_dictTechInfo.insert(it.key(), it.value());
        }
    }
    return m_dictTechInfo.value(name);
}

// With nothing loaded the model is dropped. A lone entry would pass for a loaded dictionary, keep
// loadTechInfo from running, and be saved over the full stored set.
void QZPreferenceManager::setTechInfoDictObject(const QVariant &model, const QString &name)
{
    forgetOtherAccountsTechInfo();
    if (!m_dictTechInfo.isEmpty())
        m_dictTechInfo.insert(name, model);
}

void QZPreferenceManager::saveTechPreferInfo()
{
    forgetOtherAccountsTechInfo();
    // Nothing loaded, nothing to keep: a save must not wipe what is stored.
    if (m_dictTechInfo.isEmpty())
        return;
    const QByteArray data = qz::TechInfoCodec::archive(m_dictTechInfo);
    // An empty archive is not written, so the parameters stored earlier survive.
    if (data.isEmpty())
        return;
    // Goes the normal way, so listeners are notified under the indicator key, and without an
    // account nothing is stored.
    setPreferenceValue(data, qzPrefTechIndexKey);
}

// Changes memory only; saveTechPreferInfo is needed to keep it. An empty map makes the next read
// load the stored parameters again.
void QZPreferenceManager::setDictTechInfo(const QVariantMap &dictTechInfo)
{
    m_dictTechInfo = dictTechInfo;
    m_techInfoAccount = findCurrentAccountKey();
}
