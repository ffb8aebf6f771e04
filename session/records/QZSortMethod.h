#pragma once

#include <QString>

class QZMraketSocketModel;

// The client-side comparator of the quote lists. Rows hold display texts; the
// comparator reads them back as numbers (single precision, as the lists have
// always compared them) by the rule of the column key. Stateless.
//
// Results: -1 row 1 first, 0 same, +1 row 2 first. With currentAscend true the
// smaller number comes first. Values that are missing for a "missing last"
// column sort after all others in both directions.
class QZSortMethod
{
public:
    QZSortMethod() = delete;

    static int sortKey(const QString &key, bool currentAscend, const QZMraketSocketModel &obj1,
                       const QZMraketSocketModel &obj2);

    // The deal statistics rows: "price" reads price, "vol" volume, any other
    // key rate; each a plain number.
    template <typename Row>
    static int dealsStaticsSortKey(const QString &key, bool currentAscend, const Row &obj1, const Row &obj2)
    {
        const auto pick = [&key](const Row &row) -> const QString & {
            if (key == QLatin1String("price"))
                return row.price;
            if (key == QLatin1String("vol"))
                return row.volume;
            return row.rate;
        };
        return compareNumbers(plainNumber(pick(obj1)), plainNumber(pick(obj2)), currentAscend);
    }

    // The value the text rule compares; "" for an identifier it does not know.
    static QString getPropertyValue(const QZMraketSocketModel &row, const QString &columnIdentifier);

    // Industry (stock type 6) and concept (7) blocks.
    static bool isIndustryOrConceptBlockDataType(const QString &dataType);

    // Empty, or only the digits 0 to 9.
    static bool isAllNum(const QString &text);

    // The platform's plain text-to-float reading: the leading number, 0 for none.
    static float plainNumber(const QString &text);
    static int compareNumbers(double first, double second, bool currentAscend);
};
