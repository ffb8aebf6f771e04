/*
 * Resolves theme keys to colours and image names to pixmaps. A colour takes two lookups: the skin
 * table turns the key into a base colour name, and the base table turns that name into colour
 * text. The constructor keeps the parsed XML roots; findCurrentSkinInfoById() builds the working
 * tables from them, and updateRedGreenColor() then overwrites base entries in place, so it has to
 * follow each load. Lookups fill four caches, which are dropped together when the tables change.
 * changeThemeStyle() runs the whole sequence: store the id, load, rewrite, rebuild the window.
 */
#include "common/QZSkinThemeManager.h"

#include "common/QZColorHexString.h"
#include "common/QZPreferenceManager.h"
#include "common/QZXMLDictionaryReader.h"
#include "platform/QZScheduler.h"
#include "common/QZKeyValueConversion.h"

#include <QFileInfo>
#include <QPainter>

#include <array>

namespace {

// Written by switchThemeStyleByID() and read back by updateRedGreenColor() and changeThemeStyle(),
// which go by this stored id and not by m_skinID.
const QString kQzSkinThemeKey = QStringLiteral("QZSetterChangeThemeKey");
const QString kQzSkinColorSureKey = QStringLiteral("ColorSureKey");
const QString kQzSkinIdKey = QStringLiteral("skinID");
const QString kQzSkinImageIdKey = QStringLiteral("imageID");
// Names both the root element of a colour file and the repeated child inside it: the constructor
// passes it as the root name, the loaders as the entry name.
const QString kQzSkinColorEntry = QStringLiteral("color");
const QString kQzSkinImageEntry = QStringLiteral("image");
const QString kQzSkinBlack = QStringLiteral("#000000");
// At this size the address cache is emptied whole and refills on demand, so the limit costs
// repeated lookups but changes no answer.
constexpr qsizetype kQzSkinKeyAddressLimit = 4096;

// The main window comes back to the front this long after a rebuild.
constexpr qint64 kQzSkinRaiseDelayMs = 300;

// The base name must match the base table's spelling exactly: the rewrite uses insert(), which
// adds an unknown name as a new entry without any report.
struct QzSkinRiseFallRow
{
    const char *base;
    const char *redRises;
    const char *greenRises;
};

// Base colours that carry the rise/fall convention; each pair trades values.
constexpr std::array<QzSkinRiseFallRow, 21> kQzSkinWhiteRiseFall{{
    {"red", "#E6162D", "#1AA665"},         {"green", "#1AA665", "#E6162D"},
    {"red10", "#E6162D", "#1AA665"},       {"green10", "#1AA665", "#E6162D"},
    {"red17", "#E6162D", "#1AA665"},       {"red2", "#F8DFE2", "#C7F5E0"},
    {"green2", "#C7F5E0", "#F8DFE2"},      {"red3", "#F7C9CB", "#C2E9D8"},
    {"green3", "#C2E9D8", "#F7C9CB"},      {"red15", "#FF6161", "#00CF7C"},
    {"green9", "#00CF7C", "#FF6161"},      {"organge11", "#FF8200", "#4F70FF"},
    {"purple6", "#4F70FF", "#FF8200"},     {"organge10", "#7FFF8200", "#7F4F70FF"},
    {"purple5", "#7F4F70FF", "#7FFF8200"}, {"organge3", "#F2E8D6", "#E4DFF8"},
    {"purple2", "#E4DFF8", "#F2E8D6"},     {"organge4", "#F5F1E9", "#F0EEF8"},
    {"purple3", "#F0EEF8", "#F5F1E9"},     {"organge12", "#F2D8B8", "#CFD4EE"},
    {"white6", "#CFD4EE", "#F2D8B8"},
}};

// The row count is part of the array type. Extra rows fail to compile, but a row removed without
// lowering the count leaves null pointers at the end, which the rewrite would insert under an
// empty name.
constexpr std::array<QzSkinRiseFallRow, 24> kQzSkinDarkRiseFall{{
    {"red4", "#FF3D3D", "#00CE7D"},  {"green4", "#00CE7D", "#FF3D3D"},
    {"red12", "#FF3D3D", "#60B4F9"}, {"bule26", "#60B4F9", "#FF3D3D"},
    {"red10", "#b7424e", "#4f8fc8"}, {"bule24", "#4f8fc8", "#b7424e"},
    {"red7", "#5E2E03", "#314B6E"},  {"bule14", "#314B6E", "#5E2E03"},
    {"red11", "#FFF1F1", "#D8EAFC"}, {"bule6", "#D8EAFC", "#FFF1F1"},
    {"red8", "#282E38", "#1F2E40"},  {"bule15", "#1F2E40", "#282E38"},
    {"red5", "#54292B", "#1D4F3A"},  {"green5", "#1D4F3A", "#54292B"},
    {"red6", "#6E2235", "#1D5C4C"},  {"green6", "#1D5C4C", "#6E2235"},
    {"red13", "#FF5C5C", "#00D982"}, {"green7", "#00D982", "#FF5C5C"},
    {"red20", "#FF3D3D", "#009E71"}, {"green8", "#009E71", "#FF3D3D"},
    {"red18", "#FF3D3D", "#00D982"}, {"green11", "#00D982", "#FF3D3D"},
    {"red21", "#8A343E", "#385672"}, {"dark26", "#385672", "#8A343E"},
}};

// The root element's map of a table file, tagged with its id; absent when the
// file is missing, unreadable or has an empty root.
std::optional<QVariantMap> qzSkinReadRoot(const QString &path, const QString &rootName,
                                          const QString &tagKey, qint64 tag)
{
    // A failed read gives an empty map, so value() returns an invalid variant, which fails the
    // type test below.
    const QVariant root = QZXMLDictionaryReader::dictionaryWithXMLFile(path).value(rootName);
    if (root.typeId() != QMetaType::QVariantMap || root.toMap().isEmpty())
        return std::nullopt;
    QVariantMap tagged = root.toMap();
    // The tag lies beside the root's own attributes and replaces one of the same name;
    // loadColorDescriptionFile() selects the skin by it.
    tagged.insert(tagKey, tag);
    return tagged;
}

std::optional<QZSkinThemeManager::Table> qzSkinTableOf(const QVariant &root, const QString &entryName)
{
    if (root.typeId() != QMetaType::QVariantMap || root.toMap().isEmpty())
        return std::nullopt;
    // A root without such entries still gives a table, only an empty one, which is why the lookups
    // test for emptiness as well as absence.
    return QZSkinThemeManager::convertArrayToDictionary(root.toMap().value(entryName));
}

} // namespace

QZSkinThemeManager *QZSkinThemeManager::shareSkinManager()
{
    // Function-local statics are created once, with other threads waiting.
    static QZSkinThemeManager manager;
    return &manager;
}

// Registers the raw roots only. The three optional tables stay unset, and this is what makes the
// lookups fall back to black and null images.
QZSkinThemeManager::QZSkinThemeManager(const QString &themeFolder, const QString &imageFolder)
    : m_themeFolder(themeFolder), m_imageFolder(imageFolder)
{
    if (auto base = qzSkinReadRoot(m_themeFolder + QStringLiteral("/ColorBase.xml"),
                                   kQzSkinColorEntry, kQzSkinIdKey, 0))
        m_allBaseColorDictArrM.append(*base);

    // The tags 0 and 1 must agree with the ids in imageSetFolder(), or colours and images would
    // come from different skins.
    auto white = qzSkinReadRoot(m_themeFolder + QStringLiteral("/Color_white.xml"),
                                kQzSkinColorEntry, kQzSkinIdKey, 0);
    auto dark = qzSkinReadRoot(m_themeFolder + QStringLiteral("/Color_dark.xml"),
                               kQzSkinColorEntry, kQzSkinIdKey, 1);
    // The two skins come as a pair or not at all.
    if (white && dark) {
        m_allColorDictArrM.append(*white);
        m_allColorDictArrM.append(*dark);
    }

    if (auto images = qzSkinReadRoot(m_themeFolder + QStringLiteral("/Image.xml"),
                                     kQzSkinImageEntry, kQzSkinImageIdKey, 0))
        m_allImageDictArrM.append(*images);
}

QZSkinThemeManager::Table QZSkinThemeManager::convertArrayToDictionary(const QVariant &entries)
{
    QVariantList list;
    if (entries.typeId() == QMetaType::QVariantList)
        list = entries.toList();
    else if (entries.typeId() == QMetaType::QVariantMap)
        list.append(entries); // a table of one entry reads as one map, not a list

    Table table;
    for (const QVariant &entry : std::as_const(list)) {
        // An entry that is not a map converts to an empty one and is skipped by the test below.
        const QVariantMap map = entry.toMap();
        const auto name = map.constFind(QStringLiteral("name"));
        const auto value = map.constFind(QStringLiteral("value"));
        if (name == map.cend() || value == map.cend())
            continue;
        table.insert(name->toString(), value->toString());
    }
    return table;
}

// Builds from the registered root, which updateRedGreenColor() does not touch, so each load starts
// again from the file's own values.
std::optional<QZSkinThemeManager::Table> QZSkinThemeManager::loadColorFile() const
{
    if (m_allBaseColorDictArrM.isEmpty())
        return std::nullopt;
    return qzSkinTableOf(m_allBaseColorDictArrM.last(), kQzSkinColorEntry);
}

std::optional<QZSkinThemeManager::Table> QZSkinThemeManager::loadColorDescriptionFile(qint64 skinID) const
{
    // Stays invalid when no tag matches: id 2, for example, gives no table, and each key then
    // resolves to black.
    QVariant match;
    for (const QVariant &root : m_allColorDictArrM) {
        if (root.toMap().value(kQzSkinIdKey).toLongLong() == skinID)
            match = root; // the last one of the id wins
    }
    return qzSkinTableOf(match, kQzSkinColorEntry);
}

std::optional<QZSkinThemeManager::Table> QZSkinThemeManager::loadImageFile() const
{
    if (m_allImageDictArrM.isEmpty())
        return std::nullopt;
    return qzSkinTableOf(m_allImageDictArrM.last(), kQzSkinImageEntry);
}

// Replaces the tables first and drops the caches last, so no answer of the former skin survives.
// It leaves m_skinID alone: called directly, it changes the colours but not the image folder.
void QZSkinThemeManager::findCurrentSkinInfoById(qint64 skinID)
{
    m_colorFileDict = loadColorFile();
    m_colorDescFileDict = loadColorDescriptionFile(skinID);
    m_imageFileDict = loadImageFile();
    clearCaches();
}

void QZSkinThemeManager::switchThemeStyleByID(qint64 skinID)
{
    // The id must be stored before updateRedGreenColor() runs, since that reads the preference to
    // choose its rows.
    QZPreferenceManager::setPreferenceValue(QVariant(qlonglong(skinID)), kQzSkinThemeKey);
    m_skinID = skinID;
    findCurrentSkinInfoById(skinID);
}

QString QZSkinThemeManager::colorStringForName(const QString &key)
{
    // The optionals are tested before they are dereferenced here and below; reading an unset one
    // is undefined behaviour.
    if (!m_colorDescFileDict || m_colorDescFileDict->isEmpty() || !m_colorFileDict
        || m_colorFileDict->isEmpty())
        return kQzSkinBlack;
    // If the skin table maps the key to "red" and the base table holds "#E6162D" for "red", the
    // answer is "#E6162D".
    const auto baseName = m_colorDescFileDict->constFind(key);
    if (baseName == m_colorDescFileDict->cend())
        return kQzSkinBlack;
    const auto text = m_colorFileDict->constFind(*baseName);
    if (text == m_colorFileDict->cend())
        return kQzSkinBlack;
    return *text;
}

QColor QZSkinThemeManager::colorForName(const QString &key)
{
    const auto cached = m_colorCache.constFind(key);
    if (cached != m_colorCache.cend())
        return *cached;
    // colorStringForName() answers "#000000" for every missing piece.
    QColor color = QZColorHexString::colorWithHexString(colorStringForName(key));
    if (!color.isValid())
        color = QColor(Qt::black);
    // The black fallback is cached too, so an unknown key goes through the tables once until the
    // next clear.
    m_colorCache.insert(key, color);
    return color;
}

QColor QZSkinThemeManager::colorForName(const char *key)
{
    if (!key)
        return colorForName(QString());
    // The hash goes by pointer, so a buffer refilled with another text finds the old entry. The
    // comparison rejects it, and the insert below replaces it under the same address.
    const auto cached = m_keyAddressColorCache.constFind(key);
    if (cached != m_keyAddressColorCache.cend() && qstrcmp(cached->key.constData(), key) == 0)
        return cached->color;
    const QColor color = colorForName(QString::fromUtf8(key));
    // Callers passing texts of their own rather than constants must
    // not grow the table without end.
    if (m_keyAddressColorCache.size() >= kQzSkinKeyAddressLimit)
        m_keyAddressColorCache.clear();
    // QByteArray(key) copies the text, so the later comparison does not depend on the caller's
    // buffer staying unchanged.
    m_keyAddressColorCache.insert(key, KeyAddressColor{QByteArray(key), color});
    return color;
}

QString QZSkinThemeManager::imageSetFolder() const
{
    switch (m_skinID) {
    case 0:
        return m_imageFolder + QStringLiteral("/white");
    case 1:
        return m_imageFolder + QStringLiteral("/dark");
    default:
        return QString();
    }
}

QString QZSkinThemeManager::configImageWithName(const QString &name) const
{
    const QString value = m_imageFileDict ? m_imageFileDict->value(name) : QString();
    const QStringList parts = value.split(QLatin1Char('/'));
    // "common/search" passes with two parts; "search" has one and "a/b/c" three, and both give "".
    if (value.isEmpty() || parts.size() != 2)
        return QStringLiteral("");
    const QString folder = imageSetFolder();
    if (folder.isNull())
        return QString();
    // The table names the file without its type; our sets hold SVG, PNG also serves.
    const QString stem = folder + QLatin1Char('/') + parts.at(0) + QLatin1Char('/') + parts.at(1);
    // For skin 1 and the value "common/search" this tries dark/common/search.svg, then search.png,
    // then the bare name, which serves a value that carries its own file type. The isFile() test
    // keeps a folder of that name from matching.
    const QString candidates[] = {stem + QStringLiteral(".svg"), stem + QStringLiteral(".png"), stem};
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.exists() && info.isFile())
            return candidate;
    }
    return QString();
}

QString QZSkinThemeManager::imageStringForName(const QString &name)
{
    const auto cached = m_imagePathCache.constFind(name);
    if (cached != m_imagePathCache.cend())
        return *cached;
    const QString path = configImageWithName(name);
    // Failures are cached as well, and the stored copy keeps "" and the null string apart for
    // later callers.
    m_imagePathCache.insert(name, path);
    return path;
}

QPixmap QZSkinThemeManager::imageForName(const QString &name)
{
    if (!m_imageFileDict || m_imageFileDict->isEmpty())
        return QPixmap();
    const auto cached = m_imageCache.constFind(name);
    if (cached != m_imageCache.cend())
        return *cached;
    const QString path = imageStringForName(name);
    QPixmap image;
    if (!path.isEmpty())
        image.load(path);
    // A missing path or a failed load leaves the pixmap null and is cached like a success, so the
    // file is not tried again until the caches are cleared.
    m_imageCache.insert(name, image);
    return image;
}

QPixmap QZSkinThemeManager::tintedImageForName(const QString &name, const QColor &color)
{
    // This copy shares its pixels with the cached image until the painter writes to it; Qt then
    // detaches it, so the cache keeps the original colours. The tinted result is not cached.
    QPixmap image = imageForName(name);
    if (image.isNull())
        return image;
    QPainter tint(&image);
    // SourceIn scales the fill by the alpha already there: transparent pixels stay transparent,
    // opaque ones take the colour, and soft edges remain.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    return image;
}

void QZSkinThemeManager::updateRedGreenColor(bool greenRises)
{
    if (!m_colorFileDict)
        return;
    const bool dark =
        QZKeyValueConversion::toInt64(QZPreferenceManager::getPreferenceValueByKey(kQzSkinThemeKey)) == 1;
    // Values are set outright rather than swapped, so repeating a call changes nothing. With the
    // white rows and greenRises true, "red" becomes "#1AA665" and "green" becomes "#E6162D"; each
    // theme key that maps to them follows.
    const auto apply = [this, greenRises](const auto &rows) {
        for (const QzSkinRiseFallRow &row : rows)
            m_colorFileDict->insert(QString::fromLatin1(row.base),
                                    QString::fromLatin1(greenRises ? row.greenRises : row.redRises));
    };
    if (dark)
        apply(kQzSkinDarkRiseFall);
    else
        apply(kQzSkinWhiteRiseFall);
    clearCaches();
}

bool QZSkinThemeManager::changeThemeStyle(qint64 choice, const std::function<void()> &closeSettingsWindow)
{
    const qint64 stored =
        QZKeyValueConversion::toInt64(QZPreferenceManager::getPreferenceValueByKey(kQzSkinThemeKey));
    if (choice == stored)
        return false;
    // Another id leaves the skin and the stored id as they are, yet the rewrite and the rebuild
    // still run: choice 2 over a stored 0 returns true.
    if (choice == 0 || choice == 1)
        switchThemeStyleByID(choice);
    // Has to come after the switch, which reloads the base table and so discards the previous
    // rewrite.
    updateRedGreenColor(
        QZKeyValueConversion::toBool(QZPreferenceManager::getPreferenceValueByKey(kQzSkinColorSureKey)));
    rebuildForNewColours(closeSettingsWindow);
    return true;
}

void QZSkinThemeManager::rebuildForNewColours(const std::function<void()> &closeSettingsWindow)
{
    if (closeSettingsWindow)
        closeSettingsWindow();
    // The rebuilt screens subscribe afresh, so the old entries go without frames.
    if (m_hooks.resetSubscriptionBook)
        m_hooks.resetSubscriptionBook();
    if (m_hooks.rebuildMainWindow)
        m_hooks.rebuildMainWindow();
    if (m_hooks.raiseMainWindow) {
        // The lambda holds its own copy of the hook, so setting other hooks during the delay does
        // not affect the pending call.
        QZScheduler::shared()->after(kQzSkinRaiseDelayMs, nullptr, [raise = m_hooks.raiseMainWindow] {
            raise();
        });
    }
}

// All four go together: a hit in the address cache bypasses m_colorCache, and a hit in the image
// cache bypasses the path cache, so one left filled would go on giving old answers.
void QZSkinThemeManager::clearCaches()
{
    m_colorCache.clear();
    m_imagePathCache.clear();
    m_keyAddressColorCache.clear();
    m_imageCache.clear();
}
