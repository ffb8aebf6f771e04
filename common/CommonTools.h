#pragma once

#include <QString>
#include <QtGlobal>

class QVariant;

// Stateless toolbox shared by every screen. Never instantiated; every operation
// may run on any thread.
class CommonTools
{
public:
    CommonTools() = delete;

    // ---- Request identifiers --------------------------------------------------
    //
    // "<owner address>_<ms since 1970><random>" with an owner, "<ms><random>"
    // without. The random part is redrawn from a generator seeded with the whole
    // seconds, so identifiers made within one second share it. Requesters may
    // append "__suffix"; ownership looks only at the text before the first "_".

    static QString generalRequestID(const void *owner);

    // "0x" and the lower-case hexadecimal address without leading zeros; a null
    // QString for nullptr.
    static QString addressingString(const void *object);

    // The text before the first "_", or a null QString when there is none.
    static QString addressStringFromRequestID(const QString &requestID);

    // Whether the identifier was made by generalRequestID(object).
    static bool judgeRequestID(const QString &requestID, const void *object);

    // The random part for a given whole-seconds seed, in [0, 2^31 - 1].
    using RandomDraw = qint64 (*)(qint64 wholeSeconds);
    // Replaces the draw (tests); nullptr restores the seeded generator.
    static void setRandomDrawForTesting(RandomDraw draw);

    // ---- Data-type codes --------------------------------------------------------
    //
    // A five-digit code: market digit (1 HK, 2 US, 3 A-shares) and four kind
    // digits. Market type: 0 HK, 1 A-shares, 2 US, 3 other. Stock type: 0 stock,
    // 1 index, 2 CBBC, 3 warrant, 4 (x0002), 5 (10005), 6 industry block,
    // 7 concept block, 8 index futures, -1 unknown code.

    // Writes both out-values (either may be null). An empty code sets market 3
    // and leaves the stock type untouched; an unknown one gives 3 and -1.
    static void judgeMarket(qint64 *market, qint64 *stockType, const QString &dataType);

    // Index, industry block and concept block.
    static bool isIndexType(qint64 stockType);

    // "SSE" for ".SH" codes, "SZSE" for ".SZ" codes (any case), else null.
    static QString judgeHSStockExchangeType(const QString &code);

    // =============================================================================
    // Unit numbers, price steps, folders, device identity, ciphers, text, dates,
    // JSON and view shortcuts (CommonToolsNumbers.cpp, CommonToolsCipher.cpp,
    // CommonToolsText.cpp).
    // =============================================================================

    // ---- Unit numbers and price steps -------------------------------------------

    // 1500 -> "1.5K", 2500000000 -> "2.5B"; negative values take no unit.
    static QString convertUnitNumberToString(qint64 value);
    // "1.5k" -> 1500, "2M" -> 2000000; the first of K, M, B, T found anywhere in
    // the text scales the leading number. 0 for text without a number.
    static qint64 convertNumber(const QString &text);
    // Smallest price step at a price: the Hong Kong spread table (0 outside it),
    // 0.01 / 0.0001 for the US, 0.01 elsewhere.
    static float minimumSpreads(float price, qint64 marketType);
    // The least a chart's price axis spans: that step, or one point for a
    // price above the table (an index or an index future), so a flat day
    // keeps a range to draw and read.
    static float chartPriceStep(float price, qint64 marketType);

    // ---- Folders ----------------------------------------------------------------

    // The application's data folder, created when missing.
    static QString applicationSupportPath();
    // "<data folder>/Users/<account number>", or ".../Users/qzUser" signed out;
    // created when missing.
    static QString userAppSupportPath();

    // ---- Device identity --------------------------------------------------------

    // The device identifier, kept in the keychain store only; one found in the
    // user defaults ("QZForMacIMei") moves there on first use.
    static QString imeiString();
    // "xx:xx:xx:xx:xx:xx" of the primary Ethernet interface, or null.
    static QString currentEnthernetMACAddress();
    // The machine's model name, or "".
    static QString deviceModelNumber();

    // ---- Ciphers (keys from the settings) ---------------------------------------

    // RSA PKCS#1 v1.5 with the broker's public key: one Base64 line, or null.
    static QString rsaEncryptWithPubKey(const QString &text);
    // Recovers what the private key's holder signed, with the same public key.
    static QString rsaDecryptWithPrivateKey(const QString &base64);
    // AES-256 ECB with PKCS#7: Base64 in 64-character CR LF lines, or null.
    static QString AES256ParmEncryptWithString(const QString &text);
    // Null for empty input, a cipher failure or bytes that are not UTF-8.
    static QString AES256ParmDecryptWithString(const QString &base64);

    // ---- Text tests -------------------------------------------------------------

    // Only ASCII digits; the empty text passes.
    static bool validateNumberString(const QString &text);
    // Exactly eight digits.
    static bool validateHKMobileNum(const QString &text);
    // Some character in U+4E01 to U+9FFE.
    static bool existChineseString(const QString &text);
    // UTF-16 units, those of 128 and up counted twice.
    static quint64 getByteStringLength(const QString &text);
    // Starts of the occurrences: the first found case-sensitively, the later ones
    // ignoring case. Empty when there is none.
    static QList<qsizetype> getRangeStr(const QString &text, const QString &findText);

    // ---- JSON -------------------------------------------------------------------

    // The parsed object or array; an invalid QVariant for null text or bad JSON.
    static class QVariant dictionaryWithJsonString(const QString &jsonString);
    // Compact JSON of a map or list with every blank and line feed removed,
    // those inside strings too; null when it is neither.
    static QString convertToJsonData(const class QVariant &object);

    // ---- Dates ("yyyy/MM/dd HH:mm:ss" in the clock's zone) ----------------------

    static QString GetCurrentTimeNode();
    // -1, 0 or 1; 0 when either text cannot be read.
    static qint64 compareDate(const QString &date, const QString &withDate);
    // Seconds from start to end; unreadable text counts as 1970-01-01 00:00 UTC.
    static qint64 compareDateTimeDifference(const QString &startDate, const QString &withEndDate);

    // ---- Warrant labels ---------------------------------------------------------

    // 1 to 4 -> "港股认购", "港股认沽", "港股牛证", "港股熊证"; "" otherwise.
    static QString jugeWarrantType(const class QVariant &value);
    // Maturity label -> filter code "1" to "5", or null.
    static QString jugeWarrantDataType(const QString &label);

    // ---- View and dialog shortcuts ----------------------------------------------

    // Defined by the kit (uikit/), which has the widgets.
    static void setPlacHolderColor(class QLineEdit *field, const QString &tips,
                                   const class QColor &color);
    // A new warning alert (a QMessageBox, made by the presenter the kit
    // installs), owned by the parent widget or, without one, by the caller.
    // Null texts are left unset. Null when no presenter is installed.
    static class QObject *alertWithMessage(const QString &message, const QString &informText,
                                           class QObject *parent = nullptr);
    // The image scaled to the size and clipped to the inscribed oval; null for a
    // null image.
    static class QImage generalOvalImage(const class QImage &image, const class QSize &size);
    // Opens an http or https address in the default browser; false otherwise.
    static bool openUrlOnSafari(const QString &address);
    // The address percent-escaped (UTF-8) as a URL, or an empty URL when it
    // does not parse or is not an http or https address.
    static class QUrl webAddress(const QString &address);
    // A valid http or https URL with a host: the only kind a link from
    // outside may open.
    static bool isWebUrl(const class QUrl &url);
};
