#pragma once

#include "common/QZColorConfiger.h"
#include "session/config/H5UrlsItem.h"
#include "common/QZKeyValueRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class QZTimestamper;

// The remote configuration: web addresses, service phones, feature switches,
// the socket server lists and the code table's address and version, plus
// values other parts set while the program runs (push redraw interval,
// language, update information, trading days, reference lists). A few
// fields survive a restart in the keyed archive "QZAppConfig.data".
// Touched on the main thread only.
class QZClientConfig
{
public:
    using ServerList = QList<QVariantMap>; // each {"IP", "Port", "Name"}

    // The instance of the whole run: restored from the archive on first use,
    // or fresh when there is none or it cannot be read.
    static QZClientConfig *shareClientConfig();

    // A fresh object with its own urls, colours and clock, everything else
    // empty, 0 or NO.
    QZClientConfig();
    ~QZClientConfig();
    QZClientConfig(const QZClientConfig &) = delete;
    QZClientConfig &operator=(const QZClientConfig &) = delete;

    // The archived fields of the file over a fresh object; a fresh object
    // when the file is missing or not an archive of a dictionary.
    static std::unique_ptr<QZClientConfig> configWithArchiveFile(const QString &path);
    // "<application data folder>/QZAppConfig.data".
    static QString getDBPath();
    // Writes the archive; false (logged) when it cannot be written.
    bool saveDataBase() const;
    bool saveDataBase(const QString &path) const;

    // One key of the configuration answer: "commons" applies its entries in
    // turn, "customerServicePhone" keeps only a non-empty text, "urls" fills
    // the web addresses, the two socket address keys fill the server lists,
    // and any other key naming a field sets it. Other keys are ignored.
    void setValue(const QVariant &value, const QString &key);
    void setValuesForKeysWithDictionary(const QVariantMap &dictionary);

    // "ip:port|name;..." to server entries; none for anything but a non-empty
    // text. Items without ":" or "|" are skipped; "Port" is the four
    // characters after the ":" (fewer when the item ends sooner).
    static std::optional<ServerList> parseIPList(const QVariant &value);
    // The value when it is a non-empty text, else "".
    static QString getUnemptyString(const QVariant &value);

    // isHSTradingDay for 1, isUSTradingDay for 2, isHKTradingDay otherwise.
    bool isTradingDayForMarket(qint64 market) const;

    static const QZKeyValueTable<QZClientConfig> &keyValueTable();

    // ---- Attached objects -------------------------------------------------------
    QZColorConfiger &colorConfiger() { return m_colorConfiger; }
    const QZColorConfiger &colorConfiger() const { return m_colorConfiger; }
    H5UrlsItem &urls() { return m_urls; }
    const H5UrlsItem &urls() const { return m_urls; }
    QZTimestamper *timestamper() const { return m_timestamper.get(); }

    // ---- Server lists (in memory only) -----------------------------------------
    const std::optional<ServerList> &ptServerIPList() const { return m_ptServerIPList; }
    void setPtServerIPList(const std::optional<ServerList> &list) { m_ptServerIPList = list; }
    const std::optional<ServerList> &hqServerIPList() const { return m_hqServerIPList; }
    void setHqServerIPList(const std::optional<ServerList> &list) { m_hqServerIPList = list; }

    // ---- Service texts ----------------------------------------------------------
    const QString &customerServicePhone() const { return m_customerServicePhone; }
    void setCustomerServicePhone(const QString &phone) { m_customerServicePhone = phone; }
    const QString &hkCustomerServicePhone() const { return m_hkCustomerServicePhone; }
    void setHkCustomerServicePhone(const QString &phone) { m_hkCustomerServicePhone = phone; }
    const QString &orderPhone() const { return m_orderPhone; }
    void setOrderPhone(const QString &phone) { m_orderPhone = phone; }
    const QString &tradePwdTip() const { return m_tradePwdTip; }
    void setTradePwdTip(const QString &tip) { m_tradePwdTip = tip; }
    const QString &oddLotEntrustPhone() const { return m_oddLotEntrustPhone; }
    void setOddLotEntrustPhone(const QString &phone) { m_oddLotEntrustPhone = phone; }

    // ---- Switches: 0 off, 1 on, 2 decided by the member's white list ----------
    qint64 pcAshareHqSwitch() const { return m_pcAshareHqSwitch; }
    void setPcAshareHqSwitch(qint64 value) { m_pcAshareHqSwitch = value; }
    qint64 pcStockPickerSwitch() const { return m_pcStockPickerSwitch; }
    void setPcStockPickerSwitch(qint64 value) { m_pcStockPickerSwitch = value; }
    qint64 pcStockCondOrderSwitch() const { return m_pcStockCondOrderSwitch; }
    void setPcStockCondOrderSwitch(qint64 value) { m_pcStockCondOrderSwitch = value; }

    // ---- Code table and refresh -------------------------------------------------
    const QString &stockDefinitionNewUrl() const { return m_stockDefinitionNewUrl; }
    void setStockDefinitionNewUrl(const QString &url) { m_stockDefinitionNewUrl = url; }
    const QString &stockDefinitionVersion() const { return m_stockDefinitionVersion; }
    void setStockDefinitionVersion(const QString &version) { m_stockDefinitionVersion = version; }
    const QString &holdingsRefreshInterval() const { return m_holdingsRefreshInterval; }
    void setHoldingsRefreshInterval(const QString &interval)
    {
        m_holdingsRefreshInterval = interval;
    }
    qint64 refreshRate() const { return m_refreshRate; }
    void setRefreshRate(qint64 rate) { m_refreshRate = rate; }

    // ---- Update information (set by the shell) ---------------------------------
    const QString &appId() const { return m_appId; }
    void setAppId(const QString &appId) { m_appId = appId; }
    const QString &updateTitle() const { return m_updateTitle; }
    void setUpdateTitle(const QString &title) { m_updateTitle = title; }
    const QString &updateContent() const { return m_updateContent; }
    void setUpdateContent(const QString &content) { m_updateContent = content; }
    const QString &needUpdateVersion() const { return m_needUpdateVersion; }
    void setNeedUpdateVersion(const QString &version) { m_needUpdateVersion = version; }
    bool shouldUpdate() const { return m_shouldUpdate; }
    void setShouldUpdate(bool value) { m_shouldUpdate = value; }
    bool shouldForceToUpdate() const { return m_shouldForceToUpdate; }
    void setShouldForceToUpdate(bool value) { m_shouldForceToUpdate = value; }

    // ---- Trading days (set by the clock) ---------------------------------------
    bool isHKTradingDay() const { return m_isHKTradingDay; }
    void setIsHKTradingDay(bool value) { m_isHKTradingDay = value; }
    bool isUSTradingDay() const { return m_isUSTradingDay; }
    void setIsUSTradingDay(bool value) { m_isUSTradingDay = value; }
    bool isHSTradingDay() const { return m_isHSTradingDay; }
    void setIsHSTradingDay(bool value) { m_isHSTradingDay = value; }

    // ---- Run-time values --------------------------------------------------------
    // Seconds; push-driven screens redraw at most once per max(this, their floor).
    double pushFrequencyNum() const { return m_pushFrequencyNum; }
    void setPushFrequencyNum(double seconds) { m_pushFrequencyNum = seconds; }
    qint64 localizedType() const { return m_localizedType; }
    void setLocalizedType(qint64 type) { m_localizedType = type; }
    bool loadSuccess() const { return m_loadSuccess; }
    void setLoadSuccess(bool value) { m_loadSuccess = value; }

    // ---- Reference lists (filled by the reference-data queries) ----------------
    // Never unset: an empty dictionary until filled.
    const QVariantMap &marketBoardDic() const { return m_marketBoardDic; }
    void setMarketBoardDic(const QVariantMap &dictionary) { m_marketBoardDic = dictionary; }
    const QVariantList &warrantPublisherArr() const { return m_warrantPublisherArr; }
    void setWarrantPublisherArr(const QVariantList &list) { m_warrantPublisherArr = list; }
    const QStringList &preIpoList() const { return m_preIpoList; }
    void setPreIpoList(const QStringList &list) { m_preIpoList = list; }

private:
    QZColorConfiger m_colorConfiger;
    H5UrlsItem m_urls;
    std::unique_ptr<QZTimestamper> m_timestamper;

    std::optional<ServerList> m_ptServerIPList;
    std::optional<ServerList> m_hqServerIPList;
    QString m_customerServicePhone;
    QString m_hkCustomerServicePhone;
    QString m_orderPhone;
    QString m_tradePwdTip;
    QString m_oddLotEntrustPhone;
    qint64 m_pcAshareHqSwitch = 0;
    qint64 m_pcStockPickerSwitch = 0;
    qint64 m_pcStockCondOrderSwitch = 0;
    QString m_stockDefinitionNewUrl;
    QString m_stockDefinitionVersion;
    QString m_holdingsRefreshInterval;
    qint64 m_refreshRate = 0;
    QString m_appId;
    QString m_updateTitle;
    QString m_updateContent;
    QString m_needUpdateVersion;
    bool m_shouldUpdate = false;
    bool m_shouldForceToUpdate = false;
    bool m_isHKTradingDay = false;
    bool m_isUSTradingDay = false;
    bool m_isHSTradingDay = false;
    double m_pushFrequencyNum = 0.0;
    qint64 m_localizedType = 0;
    bool m_loadSuccess = false;
    QVariantMap m_marketBoardDic;
    QVariantList m_warrantPublisherArr;
    QStringList m_preIpoList;
};
