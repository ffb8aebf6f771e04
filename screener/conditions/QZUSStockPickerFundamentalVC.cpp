/*
 * Supplies the US tables, block lists, height and disabled key to the shared fundamental page,
 * which is built from that one bundle of parts. The public constructor without lists fetches both
 * by name and delegates to the one that takes them.
 */
#include "screener/conditions/QZUSStockPickerFundamentalVC.h"

QZUSStockPickerFundamentalVC::QZUSStockPickerFundamentalVC(QWidget *parent)
    : QZUSStockPickerFundamentalVC(qz::QZConditionPageLogic::marketBlockList(QStringLiteral("USIndustryBlockList")),
                                   qz::QZConditionPageLogic::marketBlockList(QStringLiteral("USConceptBlockList")),
                                   parent)
{
}

// The parts are made before the base class exists, which works because unitedStatesParts is static
// and touches no member.
QZUSStockPickerFundamentalVC::QZUSStockPickerFundamentalVC(const QVariantList &industries,
                                                           const QVariantList &concepts, QWidget *parent)
    : QZStockPickerFundamentalVC(unitedStatesParts(industries, concepts), parent)
{
}

QZUSStockPickerFundamentalVC::~QZUSStockPickerFundamentalVC() = default;

QZStockPickerFundamentalVC::PageParts QZUSStockPickerFundamentalVC::unitedStatesParts(const QVariantList &industries,
                                                                                      const QVariantList &concepts)
{
    // The values fill PageParts by position, so their order must follow its fields.
    return {qz::QZConditionKeyTables::usFundamentalRanges(),
            qz::QZConditionKeyTables::usCodeChoices(),
            qz::QZConditionKeyTables::usListingDateTitles(),
            kPageHeight,
            industries,
            concepts,
            {1, 2, 5, 3, 4},
            QString::fromLatin1(qz::QZConditionKeyTables::kUSDisabledFundamentalKey),
            QStringLiteral("QZUSStockPickerFundamentalVC")};
}
