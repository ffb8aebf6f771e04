#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

// The one source of themed colours and images. Screens ask by theme key
// (the constants of common/QZThemeKeys.h) or image name
// ("QZCommon_icon_search") every time they build or draw; the manager
// answers from the current skin (0 white, 1 dark).
// Until the first switch, which happens at sign-in, colours are black and
// there are no images.
//
// Tables: themes/ColorBase.xml (base colour name -> colour text),
// themes/Color_white.xml and themes/Color_dark.xml (theme key -> base colour
// name), themes/Image.xml (image name -> "folder/file"); images lie in
// images/white/ and images/dark/ in the same layout. All are read once.
//
// Answers are cached per skin, because a grid asks for the same few colours
// for thousands of cells; a skin switch and a rise/fall rewrite drop the cache.
// Main thread only, apart from the first call of shareSkinManager().
class QZSkinThemeManager
{
public:
    using Table = QHash<QString, QString>;

    static QZSkinThemeManager *shareSkinManager();

    // Reads the tables below the two folders ("<themeFolder>/ColorBase.xml",
    // "<imageFolder>/white/..."); the shared manager uses the compiled-in ones.
    explicit QZSkinThemeManager(const QString &themeFolder = QStringLiteral(":/themes"),
                                const QString &imageFolder = QStringLiteral(":/images"));

    // Stores the id under "QZSetterChangeThemeKey" and makes that skin current.
    // Every caller follows it with updateRedGreenColor().
    void switchThemeStyleByID(qint64 skinID);
    qint64 skinID() const { return m_skinID; }

    // Black when the key, its base colour or its colour text is missing.
    QColor colorForName(const QString &key);
    // The same by a UTF-8 key such as qz::kTheme_main_rise; the key's address
    // is remembered, so asking by a constant builds no text.
    QColor colorForName(const char *key);
    // The base colour's text as stored ("#E6162D", "#7FFF8200"), else "#000000".
    QString colorStringForName(const QString &key);
    // Null when the name or its file is missing.
    QPixmap imageForName(const QString &name);
    // The image's shape in one colour: a mark on a panel that keeps its own
    // colours in every skin (the skin's light mark would vanish on it).
    QPixmap tintedImageForName(const QString &name, const QColor &color);
    // The image file of the current skin. "" when the name is not in the image
    // table or its value is not "folder/file"; a null string when the skin has
    // no image set or the file is absent.
    QString imageStringForName(const QString &name);

    // Rewrites the rise/fall base colours: false = red rises and green falls,
    // true = green rises and red falls. The skin whose values apply is the one
    // stored under "QZSetterChangeThemeKey" (1 dark, anything else white).
    // Does nothing before the first switch.
    void updateRedGreenColor(bool greenRises);

    // ---- Theme switch --------------------------------------------------------
    // What a skin or rise/fall change does outside the manager. Later parts
    // of the program set these; an unset hook is skipped.
    struct RebuildHooks
    {
        // Empties the push-subscription book without sending cancel frames.
        std::function<void()> resetSubscriptionBook;
        // Closes the main window, tears its content down and builds it again.
        std::function<void()> rebuildMainWindow;
        // Brings the main window to the front as the key window.
        std::function<void()> raiseMainWindow;
    };
    void setRebuildHooks(const RebuildHooks &hooks) { m_hooks = hooks; }
    const RebuildHooks &rebuildHooks() const { return m_hooks; }

    // The settings page and the main window's theme menu: when the choice
    // differs from the stored skin, switch (for 0 and 1), re-apply the stored
    // rise/fall choice ("ColorSureKey") and rebuild. Returns whether it ran.
    // closeSettingsWindow is run (when given) before the rebuild.
    bool changeThemeStyle(qint64 choice, const std::function<void()> &closeSettingsWindow = {});
    // After a rise/fall change: close the settings window (when given), empty
    // the subscription book, rebuild the main window and raise it 0.3 s later.
    void rebuildForNewColours(const std::function<void()> &closeSettingsWindow = {});

    // ---- Tables ----------------------------------------------------------------
    // Registered root maps, each tagged with "skinID" (colours) or "imageID".
    const QVariantList &allBaseColorDictArrM() const { return m_allBaseColorDictArrM; }
    const QVariantList &allColorDictArrM() const { return m_allColorDictArrM; }
    const QVariantList &allImageDictArrM() const { return m_allImageDictArrM; }

    // Current tables; empty before the first switch.
    Table colorFileDict() const { return m_colorFileDict.value_or(Table()); }
    Table colorDescFileDict() const { return m_colorDescFileDict.value_or(Table()); }
    Table imageFileDict() const { return m_imageFileDict.value_or(Table()); }

    // Loads the current tables of a skin; the rise/fall rewrite is lost.
    void findCurrentSkinInfoById(qint64 skinID);
    // The base table, the skin table of an id and the image table, built from
    // the registered root maps (absent when nothing fits).
    std::optional<Table> loadColorFile() const;
    std::optional<Table> loadColorDescriptionFile(qint64 skinID) const;
    std::optional<Table> loadImageFile() const;
    // name -> value of each entry in order (a later name wins); entries
    // without both attributes are skipped. One entry on its own counts too.
    static Table convertArrayToDictionary(const QVariant &entries);
    // The image's file path, as imageStringForName().
    QString configImageWithName(const QString &name) const;

private:
    void clearCaches();
    QString imageSetFolder() const;

    QString m_themeFolder;
    QString m_imageFolder;
    qint64 m_skinID = 0;

    QVariantList m_allBaseColorDictArrM;
    QVariantList m_allColorDictArrM;
    QVariantList m_allImageDictArrM;

    std::optional<Table> m_colorFileDict;
    std::optional<Table> m_colorDescFileDict;
    std::optional<Table> m_imageFileDict;

    QHash<QString, QColor> m_colorCache;
    // By the address of a key, with the key's text to tell a reused address.
    struct KeyAddressColor
    {
        QByteArray key;
        QColor color;
    };
    QHash<const char *, KeyAddressColor> m_keyAddressColorCache;
    QHash<QString, QString> m_imagePathCache;
    QHash<QString, QPixmap> m_imageCache;

    RebuildHooks m_hooks;
};
