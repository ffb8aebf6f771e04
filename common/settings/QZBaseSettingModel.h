#pragma once

#include <QString>

#include <optional>

// What the basic settings page shows for the stored settings and what it
// writes back, kept apart from the page so it can be driven without a display.
// Skin, push frequency, rise/fall colours and superimposed-stock tags are
// per-account preferences; the language is a global user default.
class QZBaseSettingModel
{
public:
    QZBaseSettingModel() = delete;

    static const QString kChangeThemeKey;         // "QZSetterChangeThemeKey"
    static const QString kOfferFrequencyKey;      // "QZSetterOfferFrequencyKey"
    static const QString kColorSureKey;           // "ColorSureKey"
    static const QString kLanguageTypeKey;        // "languageType"
    static const QString kStockImposeTagsKey;     // "QZStockImposeTagsSwitch"
    static const QString kStockImposeTagsNotify;  // "QZStockImposeTagsSwitchNotiy"

    // ---- Tags to show; nothing leaves the pop-up as it was built -------------
    // 0 white or 1 dark for a stored 0 or 1.
    static std::optional<qint64> themeTag();
    // The stored number when it is 0 to 4, else 4.
    static qint64 offerFrequencyTag();
    // 1 when the stored choice is green rises, else 0.
    static qint64 upDownColorTag();
    // 0 for "zh-Hans", 1 for "zh-Hant".
    static std::optional<qint64> languageTag();
    // 1 (off) when stored and false; 0 (on) when absent or true.
    static qint64 stockSuperimposeTag();

    // ---- Push frequency ---------------------------------------------------------
    // The redraw interval of a stored push frequency: 0 -> 1.0 s, 1 -> 0.5 s,
    // 2 -> 0.33 s, 3 -> 0.25 s, anything else -> 0.2 s. Sign-in applies it too.
    static double pushFrequencySeconds(qint64 storedValue);
    // The number stored for a chosen tag: 0 to 3 as they are, anything else 4.
    static qint64 offerFrequencyValueForTag(qint64 tag);

    // ---- Writes -------------------------------------------------------------------
    // Stores the tag's number and sets the remote configuration's redraw
    // interval, which screens read at their next push. Returns the number.
    static qint64 storeOfferFrequency(qint64 tag);
    // Stores "1" (green rises) or "0" (red rises) and rewrites the skin's
    // rise/fall colours.
    static void storeUpDownColor(bool greenRises);
    // Stores "zh-Hans" for 0 or "zh-Hant" for 1 (nothing for another tag) and
    // saves the user defaults at once either way. False when nothing was stored
    // or the save failed.
    static bool storeLanguage(qint64 tag);
    // Stores on (tag 0) or off (any other tag) and posts the change
    // notification, only when that differs from the stored state. Returns
    // whether it changed.
    static bool storeStockSuperimpose(qint64 tag);
};
