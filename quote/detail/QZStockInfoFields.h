#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QZStockInfoEntity;

namespace qz {

// One shown field of the quote table: title, value, colour and id.
struct QZStockInfoRow
{
    QString title;
    QString value;
    int colour = 0; // -1 rise, 0 neutral, else fall
    int fieldId = 39;
};

// The quote field catalogue of the detail page: the 39 field ids with their
// titles, the snapshot field each reads, how the value text is made and how
// it is coloured; and which ids a data type shows.
class QZStockInfoFields
{
public:
    static constexpr int kFieldCount = 39;
    static constexpr const char *kPreferenceKey = "QZStockInfoDataNew";

    // The title in the configuration lists; empty outside 0-38.
    static QString listTitle(int fieldId);
    // Title and value as the table shows them. polled: a basic-quote Hong
    // Kong security (its buy/sell figures are not known).
    static QZStockInfoRow row(const QZStockInfoEntity &entity, int fieldId, bool basicQuote);
    // What the cell draws: EPS with two decimals.
    static QString cellValue(const QZStockInfoRow &row);
    // -1 rise, 0 neutral, 1 fall.
    static int colourType(const QZStockInfoEntity &entity, int fieldId, const QString &value);

    // Reads and writes the preference; the store's own when not given.
    struct Store
    {
        std::function<QVariant()> read;
        std::function<void(const QVariant &)> write;
    };
    static Store preferenceStore();
    // The ordered ids a data type shows; an empty list when there are none.
    // A missing or empty list under the key is filled from the defaults and
    // written back.
    static QList<int> propertiesWithDataType(const QString &dataType, const Store &store = preferenceStore());

    // A text's float value (0 when it does not start with a number) and its
    // leading whole number.
    static double floatValue(const QString &text);
    static qint64 integerValue(const QString &text);
    static bool isPresent(const QString &text);
};

} // namespace qz
