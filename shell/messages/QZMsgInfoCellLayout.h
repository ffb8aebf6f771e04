#pragma once

#include <QString>

namespace qz {

// How a message cell of the message centre lays itself out for a category
// and the security its message is about: which texts show, where the content
// sits and whether buy and sell appear on hover. Points, top-down.
struct QZMsgInfoCellLayout
{
    static constexpr qint64 kPersonalCategory = 1;
    static constexpr qint64 kPriceAlertCategory = 3;
    static constexpr double kContentWidth = 610;
    static constexpr double kHoverContentWidth = 550;
    static constexpr double kContentTop = 39;
    static constexpr double kPersonalContentTop = 16;

    // The layout of a message of the category (0 to 4) about a security of
    // the data type (may be empty).
    static QZMsgInfoCellLayout forMessage(qint64 category, const QString &dataType);

    qint64 marketType = 3;
    qint64 stockType = -1;
    bool isIndex = false;
    bool supportHover = false;
    double contentWidth = kContentWidth;
    double contentTop = kContentTop;
    bool showsTitle = true;
    bool showsTopDate = true;
    bool showsBottomDate = false;
};

} // namespace qz
