/*
 * Holds the remote configuration and moves values in and out of it by key. Incoming dictionaries
 * pass entry by entry through setValue, which handles a few keys itself and leaves the rest to the
 * key-value table. saveDataBase writes a small subset of the fields to a keyed archive, and
 * configWithArchiveFile reads the same subset back over a fresh object. shareClientConfig does
 * that restore once, on first use, and the resulting object serves the whole run.
 */
#include "session/config/QZClientConfig.h"

#include "common/CommonTools.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"
#include "session/QZSessionLog.h"
#include "session/config/QZTimestamper.h"

#include <QDir>

QZClientConfig *QZClientConfig::shareClientConfig()
{
    // Never destroyed: screens read it until the very end.
    static QZClientConfig *const shared = configWithArchiveFile(getDBPath()).release();
    // release() gave up the unique_ptr's ownership, so no destructor runs at exit. Later calls
    // return the same pointer without reading the archive again.
    return shared;
}

// m_timestamper is declared ahead of the server lists, texts, switches and flags, so those members
// are not yet initialised when the clock receives this pointer. Its constructor may keep the
// pointer but must not read or set them.
QZClientConfig::QZClientConfig() : m_timestamper(std::make_unique<QZTimestamper>(this))
{}

// Defined here because the header only forward-declares QZTimestamper, and unique_ptr needs the
// complete type to delete it.
QZClientConfig::~QZClientConfig() = default;

// The rows name private members, so the table has to be built inside the class.
const QZKeyValueTable<QZClientConfig> &QZClientConfig::keyValueTable()
{
    // The fields a configuration key may set directly; customerServicePhone,
    // urls and the socket lists have rules of their own.
    static const QZKeyValueTable<QZClientConfig> table{
        qzKeyField<&QZClientConfig::m_hkCustomerServicePhone>("hkCustomerServicePhone"),
        qzKeyField<&QZClientConfig::m_orderPhone>("orderPhone"),
        qzKeyField<&QZClientConfig::m_tradePwdTip>("tradePwdTip"),
        qzKeyField<&QZClientConfig::m_oddLotEntrustPhone>("oddLotEntrustPhone"),
        qzKeyField<&QZClientConfig::m_pcAshareHqSwitch>("pcAshareHqSwitch"),
        qzKeyField<&QZClientConfig::m_pcStockPickerSwitch>("pcStockPickerSwitch"),
        qzKeyField<&QZClientConfig::m_pcStockCondOrderSwitch>("pcStockCondOrderSwitch"),
        qzKeyField<&QZClientConfig::m_stockDefinitionNewUrl>("stockDefinitionNewUrl"),
        qzKeyField<&QZClientConfig::m_stockDefinitionVersion>("stockDefinitionVersion"),
        qzKeyField<&QZClientConfig::m_holdingsRefreshInterval>("holdingsRefreshInterval"),
        qzKeyField<&QZClientConfig::m_refreshRate>("refreshRate"),
        qzKeyField<&QZClientConfig::m_appId>("appId"),
        qzKeyField<&QZClientConfig::m_updateTitle>("updateTitle"),
        qzKeyField<&QZClientConfig::m_updateContent>("updateContent"),
        qzKeyField<&QZClientConfig::m_needUpdateVersion>("needUpdateVersion"),
        qzKeyField<&QZClientConfig::m_shouldUpdate>("shouldUpdate"),
        qzKeyField<&QZClientConfig::m_shouldForceToUpdate>("shouldForceToUpdate"),
        qzKeyField<&QZClientConfig::m_isHKTradingDay>("isHKTradingDay"),
        qzKeyField<&QZClientConfig::m_isUSTradingDay>("isUSTradingDay"),
        qzKeyField<&QZClientConfig::m_isHSTradingDay>("isHSTradingDay"),
        qzKeyField<&QZClientConfig::m_pushFrequencyNum>("pushFrequencyNum"),
        qzKeyField<&QZClientConfig::m_localizedType>("localizedType"),
        qzKeyField<&QZClientConfig::m_loadSuccess>("loadSuccess"),
        qzKeyField<&QZClientConfig::m_marketBoardDic>("marketBoardDic"),
        qzKeyField<&QZClientConfig::m_warrantPublisherArr>("warrantPublisherArr"),
        qzKeyField<&QZClientConfig::m_preIpoList>("preIpoList"),
    };
    return table;
}

void QZClientConfig::setValue(const QVariant &value, const QString &key)
{
    // The entries come back through this method, so "urls" or a socket list nested in "commons"
    // still gets its own rule. A value that is not a dictionary is dropped and changes nothing.
    if (key == QLatin1String("commons")) {
        if (value.typeId() == QMetaType::QVariantMap)
            setValuesForKeysWithDictionary(value.toMap());
    } else if (key == QLatin1String("customerServicePhone")) {
        // Assigned whatever arrives: an unusable value replaces the earlier phone instead of
        // leaving it in place.
        m_customerServicePhone = getUnemptyString(value);
    } else if (key == QLatin1String("urls")) {
        if (value.typeId() == QMetaType::QVariantMap)
            m_urls.setValuesForKeysWithDictionary(value.toMap());
    } else if (key == QLatin1String("qzSocketInterfaceAddress")) {
        // The list is replaced, not merged, and a value that is not a non-empty text resets it to
        // none.
        m_ptServerIPList = parseIPList(value);
    } else if (key == QLatin1String("hqSocketInterfaceAddress")) {
        m_hqServerIPList = parseIPList(value);
    } else {
        keyValueTable().setValue(*this, value, key);
    }
}

void QZClientConfig::setValuesForKeysWithDictionary(const QVariantMap &dictionary)
{
    // QVariantMap iterates in key order, not in the order of delivery, which decides who wins when
    // a field is given both at the top level and in "commons". A top-level "refreshRate" sorts
    // after "commons" and overrides the nested one, while a top-level "appId" sorts before it and
    // is overridden.
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it)
        setValue(it.value(), it.key());
}

std::optional<QZClientConfig::ServerList> QZClientConfig::parseIPList(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return std::nullopt;
    const QStringList items = value.toString().split(QLatin1Char(';'));
    if (items.isEmpty())
        return std::nullopt;
    // From here on the result is a list, even an empty one when no item is usable; none is kept
    // for values that held no text.
    ServerList servers;
    for (const QString &item : items) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        const qsizetype bar = item.indexOf(QLatin1Char('|'));
        // This also drops the empty piece that a trailing ";" leaves after the split.
        if (colon < 0 || bar < 0)
            continue;
        // For "host:8001|Main" the colon is at 4 and the bar at 9, giving IP "host", Port "8001"
        // and Name "Main". The port stays a text.
        servers.append(QVariantMap{{QStringLiteral("IP"), item.left(colon)},
                                   {QStringLiteral("Port"), item.mid(colon + 1, 4)},
                                   {QStringLiteral("Name"), item.mid(bar + 1)}});
    }
    return servers;
}

QString QZClientConfig::getUnemptyString(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        return value.toString();
    return QStringLiteral("");
}

bool QZClientConfig::isTradingDayForMarket(qint64 market) const
{
    if (market == 1)
        return m_isHSTradingDay;
    if (market == 2)
        return m_isUSTradingDay;
    return m_isHKTradingDay;
}

// ---- Archive ------------------------------------------------------------------------

QString QZClientConfig::getDBPath()
{
    return QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("QZAppConfig.data"));
}

bool QZClientConfig::saveDataBase() const
{
    return saveDataBase(getDBPath());
}

bool QZClientConfig::saveDataBase(const QString &path) const
{
    // The number and the flag have no unset state, so they are written every time. Any field not
    // put into this map is back at its default after a restart.
    QVariantMap root{{QStringLiteral("refreshRate"), m_refreshRate},
                     {QStringLiteral("shouldForceToUpdate"), m_shouldForceToUpdate}};
    // Tests for null, not for empty: a text never set is left out of the archive, while one set to
    // an empty text is written.
    const auto putWhenSet = [&root](const char *key, const QString &value) {
        if (!value.isNull())
            root.insert(QLatin1String(key), value);
    };
    putWhenSet("customerServicePhone", m_customerServicePhone);
    putWhenSet("appId", m_appId);
    putWhenSet("stockDefinitionNewUrl", m_stockDefinitionNewUrl);
    putWhenSet("stockDefinitionVersion", m_stockDefinitionVersion);
    if (!QZKeyedArchiver::archiveRootObject(root, path)) {
        qCWarning(lcSession, "configuration archive could not be written");
        return false;
    }
    return true;
}

std::unique_ptr<QZClientConfig> QZClientConfig::configWithArchiveFile(const QString &path)
{
    auto config = std::make_unique<QZClientConfig>();
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithFile(path);
    // A file that gives no dictionary is no error for the caller, who still gets a usable object
    // with default values.
    if (root.typeId() != QMetaType::QVariantMap)
        return config;
    const QVariantMap archived = root.toMap();
    // A missing or wrongly typed entry gives a null text, so the field counts as unset again and
    // the next save leaves it out.
    const auto text = [&archived](const char *key) {
        const QVariant value = archived.value(QLatin1String(key));
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    };
    config->m_refreshRate =
        QZKeyValueConversion::toInt64(archived.value(QStringLiteral("refreshRate")));
    config->m_shouldForceToUpdate =
        QZKeyValueConversion::toBool(archived.value(QStringLiteral("shouldForceToUpdate")));
    // These keys must match the ones saveDataBase writes; a key changed on one side only loses the
    // stored value without any message.
    config->m_customerServicePhone = text("customerServicePhone");
    config->m_appId = text("appId");
    config->m_stockDefinitionNewUrl = text("stockDefinitionNewUrl");
    config->m_stockDefinitionVersion = text("stockDefinitionVersion");
    return config;
}
