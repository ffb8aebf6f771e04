/*
 * Turns a security's market and type into an ordered list of content types, and that order is the
 * tab order which the titles, the index lookup and the tab count of the layout follow. A stored
 * preference text goes back to a title, which is then searched for in the current titles to find
 * the tab a rebuild selects. viewState writes the module and tab position under the keys that
 * selection reads, so both must change together. Nothing here keeps state.
 */
#include "quote/detail/QZStockFastModel.h"

#include <algorithm>

namespace qz {

// An unlisted market gives an empty list, hence no tabs. Type 4 differs between the two middle
// markets: (1, 4) falls through to {0, 4}, while (2, 4) gives {4}.
QList<qint64> QZStockFastModel::types(qint64 marketType, qint64 stockType)
{
    switch (marketType) {
    case 0:
        if (stockType == 1)
            return {0, 3, 4};
        if (stockType == 6 || stockType == 7 || stockType == 8)
            return {0, 4};
        return {0, 1, 2, 3, 4};
    case 1:
    case 2:
        if (stockType == 0)
            return {0, 1, 4};
        if (marketType == 2 && stockType == 4)
            return {4};
        return {0, 4};
    default:
        return {};
    }
}

QString QZStockFastModel::tabTitle(qint64 type)
{
    switch (type) {
    case 0: return QStringLiteral("新闻");
    case 1: return QStringLiteral("公告");
    case 2: return QStringLiteral("研报");
    case 3: return QStringLiteral("相关窝轮/牛熊");
    case 4: return QStringLiteral("投资笔记");
    default: return QString();
    }
}

QStringList QZStockFastModel::tabTitles(const QList<qint64> &types)
{
    QStringList titles;
    for (qint64 type : types)
        titles << tabTitle(type);
    return titles;
}

QString QZStockFastModel::preferenceText(qint64 type)
{
    switch (type) {
    case 0: return QStringLiteral("FastTabNewsType");
    case 1: return QStringLiteral("FastTabPublicationType");
    case 2: return QStringLiteral("FastTabResearchReportType");
    case 3: return QStringLiteral("FastTabWarrantCBBCType");
    default: return QStringLiteral("FastTabInvestmentNotesType");
    }
}

// The warrant text has no test of its own: it shares the last return with unknown texts.
QString QZStockFastModel::titleForPreferenceText(const QString &text)
{
    if (text == QLatin1String("FastTabNewsType"))
        return tabTitle(0);
    if (text == QLatin1String("FastTabPublicationType"))
        return tabTitle(1);
    if (text == QLatin1String("FastTabResearchReportType"))
        return tabTitle(2);
    if (text == QLatin1String("FastTabInvestmentNotesType"))
        return tabTitle(4);
    return tabTitle(3);
}

qint64 QZStockFastModel::fastTypeWithIndex(const QList<qint64> &types, qint64 index)
{
    return index >= 0 && index < types.size() ? types.at(index) : 0;
}

// The saved view wins over the stored type, and a map that is empty or of another module falls
// through to it.
QZStockFastModel::Selection QZStockFastModel::selection(bool fromFirstLogin, const QVariant &viewBeforeQuit,
                                                        const QVariant &storedType, const QStringList &titles)
{
    if (fromFirstLogin && viewBeforeQuit.typeId() == QMetaType::QVariantMap) {
        const QVariantMap state = viewBeforeQuit.toMap();
        if (!state.isEmpty() && state.value(QStringLiteral("module")).toString() == QLatin1String("stock"))
            return {Selection::Restore, state.value(QStringLiteral("bottomFastViewSelTab")).toLongLong()};
    }
    if (storedType.typeId() == QMetaType::QString) {
        const QString title = titleForPreferenceText(storedType.toString());
        qint64 found = -1;
        for (int i = 0; i < titles.size(); ++i)
            if (titles.at(i).contains(title)) {
                found = i;
                break;
            }
        // With titles 新闻 and 投资笔记, the notes text is found at 1 and selects the strip; the
        // research text is not found and, like a match at 0, ends in DidSelect 0.
        if (found >= 1)
            return {Selection::SelectStrip, found};
        return {Selection::DidSelect, 0};
    }
    return {Selection::ClickFirst, 0};
}

QVariantMap QZStockFastModel::viewState(qint64 position, const QString &code, const QString &name,
                                        const QString &dataType)
{
    return {{QStringLiteral("module"), QStringLiteral("stock")},
            {QStringLiteral("bottomFastViewSelTab"), QString::number(position)},
            {QStringLiteral("optionalListSelModel"),
             QVariantMap{{QStringLiteral("code"), code},
                         {QStringLiteral("name"), name},
                         {QStringLiteral("dataType"), dataType}}}};
}

// At width 400 the F10 button starts at 342 and its line at 341. A height below the strip's leaves
// the content zone zero high, not negative.
QZStockFastModel::Frames QZStockFastModel::layout(double width, double height, int tabCount)
{
    // The numbers are measured from the bottom left; each rect turns over
    // within its own zone.
    Frames f;
    f.strip = QRectF(0, 0, width, kStripHeight);
    f.content = QRectF(0, kStripHeight, width, std::max(0.0, height - kStripHeight));
    const auto flip = [](double x, double y, double w, double h) { return QRectF(x, kStripHeight - y - h, w, h); };
    f.expandButton = flip(6, 5, 20, 20);
    f.tabs = flip(32, 1, kTabWidth * tabCount, 28);
    f.f10Button = flip(width - 58, 0, 58, 30);
    f.f10Line = flip(width - 59, 0, 1, 30);
    return f;
}

} // namespace qz
