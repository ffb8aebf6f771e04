/*
 * Translates between stored settings and the integer tags that the pop-ups use. Reads check the
 * stored value and fall back to a default or to nothing; writes turn the tag into the stored form
 * and then, where another part of the program depends on it, pass the new value on. No setting is
 * cached here, so a read after a write goes back to the store. Reading and writing the
 * superimposed-stock setting share one helper, so both agree on what an absent value means.
 */
#include "common/settings/QZBaseSettingModel.h"

#include "common/QZCommonLog.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"
#include "common/QZKeyValueConversion.h"

const QString QZBaseSettingModel::kChangeThemeKey = QStringLiteral("QZSetterChangeThemeKey");
const QString QZBaseSettingModel::kOfferFrequencyKey = QStringLiteral("QZSetterOfferFrequencyKey");
const QString QZBaseSettingModel::kColorSureKey = QStringLiteral("ColorSureKey");
const QString QZBaseSettingModel::kLanguageTypeKey = QStringLiteral("languageType");
const QString QZBaseSettingModel::kStockImposeTagsKey = QStringLiteral("QZStockImposeTagsSwitch");
const QString QZBaseSettingModel::kStockImposeTagsNotify =
    QStringLiteral("QZStockImposeTagsSwitchNotiy");

namespace {

const QString kQzBaseSettingHans = QStringLiteral("zh-Hans");
const QString kQzBaseSettingHant = QStringLiteral("zh-Hant");
// Serves both as the highest valid number and as the fallback for a number out of range.
constexpr qint64 kQzBaseSettingFastestFrequency = 4;

// Absent counts as on.
bool qzBaseSettingTagsShown()
{
    const QVariant stored = QZPreferenceManager::getPreferenceValueByKey(
        QZBaseSettingModel::kStockImposeTagsKey);
    return !stored.isValid() || QZKeyValueConversion::toBool(stored);
}

} // namespace

std::optional<qint64> QZBaseSettingModel::themeTag()
{
    const QVariant stored = QZPreferenceManager::getPreferenceValueByKey(kChangeThemeKey);
    // Checked before the conversion, because 0 is a real skin and an absent value must not pass
    // for it.
    if (!stored.isValid())
        return std::nullopt;
    const qint64 skin = QZKeyValueConversion::toInt64(stored);
    if (skin == 0 || skin == 1)
        return skin;
    return std::nullopt;
}

qint64 QZBaseSettingModel::offerFrequencyTag()
{
    const qint64 stored =
        QZKeyValueConversion::toInt64(QZPreferenceManager::getPreferenceValueByKey(kOfferFrequencyKey));
    // Both ends belong to the range: a stored 3 or 4 is returned as it is, while 7 or -1 becomes
    // 4.
    if (stored >= 0 && stored <= kQzBaseSettingFastestFrequency)
        return stored;
    return kQzBaseSettingFastestFrequency;
}

qint64 QZBaseSettingModel::upDownColorTag()
{
    return QZKeyValueConversion::toBool(QZPreferenceManager::getPreferenceValueByKey(kColorSureKey))
               ? 1
               : 0;
}

std::optional<qint64> QZBaseSettingModel::languageTag()
{
    const QString language = QZUserDefaults::standardUserDefaults()->stringForKey(kLanguageTypeKey);
    if (language == kQzBaseSettingHans)
        return 0;
    if (language == kQzBaseSettingHant)
        return 1;
    return std::nullopt;
}

qint64 QZBaseSettingModel::stockSuperimposeTag()
{
    return qzBaseSettingTagsShown() ? 0 : 1;
}

double QZBaseSettingModel::pushFrequencySeconds(qint64 storedValue)
{
    // The interval is one second divided by the number plus one, with the third rounded: 3 gives 1
    // / 4 = 0.25.
    switch (storedValue) {
    case 0:
        return 1.0;
    case 1:
        return 0.5;
    case 2:
        return 0.33;
    case 3:
        return 0.25;
    default:
        return 0.2;
    }
}

qint64 QZBaseSettingModel::offerFrequencyValueForTag(qint64 tag)
{
    // The upper bound is exclusive, yet 4 still gives 4, because it falls through to the fallback
    // of the same value.
    if (tag >= 0 && tag < kQzBaseSettingFastestFrequency)
        return tag;
    return kQzBaseSettingFastestFrequency;
}

qint64 QZBaseSettingModel::storeOfferFrequency(qint64 tag)
{
    // Normalised once for both uses, so the stored number and the interval agree: tag 3 stores 3
    // and sets 0.25 s, tag 9 stores 4 and sets 0.2 s.
    const qint64 value = offerFrequencyValueForTag(tag);
    QZPreferenceManager::setPreferenceValue(QVariant::fromValue<qint64>(value), kOfferFrequencyKey);
    QZClientConfig::shareClientConfig()->setPushFrequencyNum(pushFrequencySeconds(value));
    return value;
}

void QZBaseSettingModel::storeUpDownColor(bool greenRises)
{
    QZPreferenceManager::setPreferenceValue(greenRises ? QStringLiteral("1") : QStringLiteral("0"),
                                            kColorSureKey);
    if (greenRises)
        qCInfo(lcCommon).noquote() << QStringLiteral("涨跌颜色已改为：绿涨红跌，重启后生效");
    else
        qCInfo(lcCommon).noquote() << QStringLiteral("涨跌颜色已改为：红涨绿跌，重启后生效");
    QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(greenRises);
}

bool QZBaseSettingModel::storeLanguage(qint64 tag)
{
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    bool stored = false;
    if (tag == 0)
        stored = defaults->setObject(kQzBaseSettingHans, kLanguageTypeKey);
    else if (tag == 1)
        stored = defaults->setObject(kQzBaseSettingHant, kLanguageTypeKey);
    const bool saved = defaults->synchronize();
    if (!saved)
        qCWarning(lcCommon) << "the interface language could not be saved";
    return stored && saved;
}

bool QZBaseSettingModel::storeStockSuperimpose(qint64 tag)
{
    const bool wanted = tag == 0;
    // Compares with the effective state, not the raw value: with nothing stored, tag 0 returns
    // here and leaves the key absent, while tag 1 stores false and notifies.
    if (wanted == qzBaseSettingTagsShown())
        return false;
    QZPreferenceManager::setPreferenceValue(wanted, kStockImposeTagsKey);
    // Posted after the write, so an observer that reads the setting back finds the new state.
    QZNotificationCenter::defaultCenter()->post(kStockImposeTagsNotify);
    return true;
}
