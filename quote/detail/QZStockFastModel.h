#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qz {

// The bottom information bar's rules: its tabs by market and stock type, the
// preference text of each content type, which tab a rebuild selects, and
// where its parts stand. Geometry is the bar's own, from its top left.
class QZStockFastModel
{
public:
    static constexpr const char *kStatePreference = "QZStockInfoBarState";
    static constexpr const char *kSelectedTypePreference = "QZStockInfoBarSelectedType";
    static constexpr const char *kViewBeforeQuit = "QZCurrentViewBeforeQuit";
    static constexpr double kStripHeight = 30;
    static constexpr double kTabWidth = 90;

    // Content types 0 news, 1 announcements, 2 research, 3 warrants, 4 notes.
    static QList<qint64> types(qint64 marketType, qint64 stockType);
    static QString tabTitle(qint64 type);
    static QStringList tabTitles(const QList<qint64> &types);
    static QString preferenceText(qint64 type);
    // The title a stored preference text stands for.
    static QString titleForPreferenceText(const QString &text);
    // The type at a position; 0 out of range.
    static qint64 fastTypeWithIndex(const QList<qint64> &types, qint64 index);

    // What a tab rebuild selects.
    struct Selection
    {
        enum Kind {
            Restore,      // the saved view's position: tabView(nil, index), then the strip without trigger
            SelectStrip,  // the strip at index, triggering only when expanded
            DidSelect,    // tabView(nil, index)
            ClickFirst,   // the strip's first tab as a click
        };
        Kind kind = ClickFirst;
        qint64 index = 0;
    };
    // viewBeforeQuit: "QZCurrentViewBeforeQuit", read only after sign-in;
    // storedType: "QZStockInfoBarSelectedType".
    static Selection selection(bool fromFirstLogin, const QVariant &viewBeforeQuit, const QVariant &storedType,
                               const QStringList &titles);

    // The view state a selection records.
    static QVariantMap viewState(qint64 position, const QString &code, const QString &name, const QString &dataType);

    // F10 shows for a stock outside the A-share market; its separator for
    // every stock.
    static bool showsF10(qint64 marketType, qint64 stockType) { return marketType != 1 && stockType == 0; }
    static bool showsF10Line(qint64 stockType) { return stockType == 0; }

    struct Frames
    {
        QRectF strip;
        QRectF content;
        QRectF expandButton; // in the strip
        QRectF tabs;         // in the strip
        QRectF f10Button;    // in the strip
        QRectF f10Line;      // in the strip
    };
    static Frames layout(double width, double height, int tabCount);
};

} // namespace qz
