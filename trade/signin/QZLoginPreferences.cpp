#include "trade/signin/QZLoginPreferences.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/settings/QZBaseSettingModel.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"

#include <QVariantMap>

namespace qz {

double QZLoginPreferences::pushFrequencySeconds(const QVariant &value)
{
    bool isNumber = false;
    const qint64 level = value.toLongLong(&isNumber);
    // Not a number: the same fallback as any unknown level.
    return QZBaseSettingModel::pushFrequencySeconds(isNumber ? level : -1);
}

void QZLoginPreferences::apply(const QString &account, bool rememberPassword, bool autoLogin)
{
    QZPreferenceManager::registerDefaultsPreferenceList();

    const QVariant stockInfo = QZPreferenceManager::getPreferenceValueByKey(
        QStringLiteral("QZStockInfoData"));
    if (stockInfo.typeId() == QMetaType::QVariantMap && !stockInfo.toMap().isEmpty())
        QZPreferenceManager::removePreferenceValueByKey(QStringLiteral("QZStockInfoData"));

    // The first sign-in of the typed account on this computer.
    const QString accountDictKey = QStringLiteral("QZPreferenceAccountDict");
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    QVariantMap accounts = defaults->dictionaryForKey(accountDictKey);
    const bool firstLogin = !accounts.contains(account);
    if (firstLogin) {
        accounts.insert(account, QVariantMap());
        defaults->setObject(accounts, accountDictKey);
        defaults->synchronize();
    }
    QZPreferenceManager::setPreferenceValue(firstLogin, QStringLiteral("IsFirstLogin"));
    QZPreferenceManager::setPreferenceValue(rememberPassword, QStringLiteral("isRememberPwd"));
    QZPreferenceManager::setPreferenceValue(qlonglong(autoLogin ? 1 : 0),
                                            QStringLiteral("isAutoLogin"));

    QZSkinThemeManager *skins = QZSkinThemeManager::shareSkinManager();
    skins->switchThemeStyleByID(
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZSetterChangeThemeKey"))
            .toLongLong());
    skins->updateRedGreenColor(
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("ColorSureKey")).toBool());

    QZClientConfig::shareClientConfig()->setPushFrequencyNum(pushFrequencySeconds(
        QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZSetterOfferFrequencyKey"))));
}

} // namespace qz
