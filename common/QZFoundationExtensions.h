#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <set>

class QObject;

// Small additions to the base types (dictionaries, text, bytes, dates, lists,
// object lifetime), as static members. Failures are values.
class QZFoundationExtensions
{
public:
    QZFoundationExtensions() = delete;

    // ---- Dictionary -------------------------------------------------------------

    // Member text of the dictionary as the signed HTTP fields carry it: no outer
    // braces, string members and the first member without spaces around ":",
    // other members with " : ". "" for an empty dictionary or a non-dictionary.
    static QString toFormatJson(const QVariantMap &dictionary);
    static QString toFormatJson(const QVariant &value);

    // ---- Text -------------------------------------------------------------------

    // Base64 of HMAC-SHA1 over the message's UTF-8 bytes, keyed with the key's
    // UTF-8 bytes (each up to a first zero byte). Null on a crypto failure.
    static QString SHA1(const QString &message, const QString &key);
    // Lower-case hexadecimal MD5 of the UTF-8 bytes.
    static QString MD5(const QString &text);
    // Base64 of the ASCII bytes; null when the text is not plain ASCII.
    static QString Base64(const QString &text);
    // Every UTF-8 byte as "%XX" (upper case), letters included.
    static QString UTF8ToJava(const QString &text);
    // Non-overlapping occurrences, counted from the left; 0 for an empty substring.
    static qsizetype countOccurencesOfString(const QString &text, const QString &substring);

    // Upper-case hexadecimal text of the text's 8-bit bytes, and back. The 8-bit
    // encoding is Latin-1: every byte read back is a character, so whatever
    // BinToHex wrote decodes to the same text. BinToHex gives a null QString
    // for text Latin-1 cannot hold rather than writing "?" in its place.
    // HexToBin gives "" for empty, odd-length or non-hexadecimal text, and
    // stops at the first zero byte.
    static QString BinToHex(const QString &text);
    static QString HexToBin(const QString &hex);

    // ---- Bytes ------------------------------------------------------------------

    // Two lower-case digits per byte; "" for empty data.
    static QString convertDataToHexStr(const QByteArray &data);
    // Null for empty text. With an odd length the first digit alone makes the
    // first byte; a pair that is not hexadecimal gives 0.
    static QByteArray convertHexStrToData(const QString &hex);
    static QString hexString(const QByteArray &data);
    static QString binaryString(const QByteArray &data);
    // Each hexadecimal digit as four 0/1 digits; anything else as "(null)".
    static QString getBinaryByhex(const QString &hex);

    // ---- Dates (the zone stands for the calendar) -------------------------------

    static QDateTime dateAtStartOfDay(const QDateTime &date, const QTimeZone &zone);
    // 23:59:59 of the same day.
    static QDateTime dateAtEndOfDay(const QDateTime &date, const QTimeZone &zone);
    static double timeIntervalAtStartOfDaySince1970(const QDateTime &date, const QTimeZone &zone);
    static double timeIntervalAtEndOfDaySince1970(const QDateTime &date, const QTimeZone &zone);
    // 1 Sunday ... 7 Saturday.
    static int weekday(const QDateTime &date, const QTimeZone &zone);
    // 1 Monday ... 7 Sunday.
    static int customWeekday(const QDateTime &date, const QTimeZone &zone);
    // Whether `other` lies in the Monday-to-Sunday week of `date`, in the zone
    // of the shared clock.
    static bool isSameWeekAsDate(const QDateTime &date, const QDateTime &other);
    // Year, month, day, hour, minute, second, weekday, weekday ordinal, quarter,
    // week of month and week of year, as the calendar flag set.
    static constexpr int _compomentFlags() { return 16124; }

    // ---- Lists ------------------------------------------------------------------

    // Moves the items at `indexes` as one block to `toIndex`. When the first
    // index lies before the target, the target drops by the number of indexes
    // (all of them, as the grids' drop positions expect). Out-of-range indexes
    // or target leave the list as it was.
    template <typename List>
    static void moveObjectsAtIndexes(List &array, const std::set<qsizetype> &indexes,
                                     qsizetype toIndex)
    {
        const qsizetype size = qsizetype(array.size());
        if (indexes.empty() || *indexes.begin() < 0 || *indexes.rbegin() >= size ||
            toIndex < 0 || toIndex > size)
            return;
        List moved;
        moved.reserve(decltype(array.size())(indexes.size()));
        for (const qsizetype i : indexes)
            moved.push_back(array[decltype(array.size())(i)]);
        qsizetype target = toIndex;
        if (*indexes.begin() < target)
            target -= qsizetype(indexes.size());
        // Indexes on both sides of the target could take it below the start.
        if (target < 0)
            target = 0;
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
            array.erase(array.begin() + *it);
        for (qsizetype i = 0; i < qsizetype(moved.size()); ++i)
            array.insert(array.begin() + target + i, moved[decltype(moved.size())(i)]);
    }

    // ---- Object lifetime --------------------------------------------------------

    // Runs its block once when it is destroyed.
    class DeallocBlockExecutor
    {
    public:
        // Blocks are shared so that the same block can be recognised again.
        using Block = std::shared_ptr<std::function<void()>>;

        static std::shared_ptr<DeallocBlockExecutor> executorWithDeallocBlock(const Block &block);

        explicit DeallocBlockExecutor(Block block);
        ~DeallocBlockExecutor();
        DeallocBlockExecutor(const DeallocBlockExecutor &) = delete;
        DeallocBlockExecutor &operator=(const DeallocBlockExecutor &) = delete;

        const Block &deallocBlock() const { return m_block; }

    private:
        Block m_block;
    };

    // Attaches an executor for the block to the owner, to run when the owner is
    // destroyed. Null for a null owner or block, and for a block the owner
    // already holds (it still runs only once).
    static std::shared_ptr<DeallocBlockExecutor>
    addDeallocBlock(QObject *owner, const DeallocBlockExecutor::Block &block);
};
