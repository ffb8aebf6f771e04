// The drawing model: the style a new drawing takes from "QZKDrawPre", the
// stored form both ways, and the mouse cycle of a drawing as the member
// places, selects and drags it.

#include "tests/charts/drawing/DrawingTestSupport.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "charts/drawing/QZKDrawItem.h"
#include "charts/drawing/QZKDrawTextView.h"
#include "common/QZPreferenceManager.h"

#include "MemberDataMessages.pb.h"

#include <gtest/gtest.h>

namespace drawing_test {
namespace {

// Follows a drawing from its creation to its last drag. The first tests go through the preference
// store: make() takes the style from there and, with an account signed in, writes the defaults
// back when no usable map is found. The round trip sends an item through kLineDrawObj() and
// kDrawItemFrom(). The mouse tests give a drawing to a test chart, send presses, drags and
// releases to its view, then read the item's coordinates and the chart's counters. The fixture
// adds nothing to its base, so the account and preference state come from there.
class QZKDrawItemTest : public QZSetterFixture
{
};

TEST_F(QZKDrawItemTest, TheFirstNewItemStoresTheDefaultStyleAndTakesIt)
{
    // The key has to be absent at first, otherwise the map read after make() could be an older one
    // and would not show that make() wrote it.
    ASSERT_FALSE(QZPreferenceManager::getPreferenceValueByKey(QZKDrawItem::kDrawPreKey).isValid());
    const QZKDrawItemPtr item = QZKDrawItem::make();
    const QVariantMap stored = QZPreferenceManager::getPreferenceValueByKey(QZKDrawItem::kDrawPreKey).toMap();
    EXPECT_EQ(stored.value(QStringLiteral("QZKDrawColor")).toString(), QStringLiteral("FF0000"));
    EXPECT_EQ(stored.value(QStringLiteral("QZKDrawLineWidth")).toInt(), 1);
    EXPECT_EQ(stored.value(QStringLiteral("QZKDrawLineType")).toInt(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("QZKDrawFontSize")).toInt(), 12);
    EXPECT_EQ(item->color(), QStringLiteral("FF0000"));
    EXPECT_EQ(item->lineWidth(), 1);
    EXPECT_EQ(item->lineType(), 0);
    EXPECT_EQ(item->drawType(), -1);
    EXPECT_EQ(item->pId(), 0);
    EXPECT_TRUE(item->tagsArray().isEmpty());
    EXPECT_TRUE(item->spotsArray().isEmpty());
    EXPECT_TRUE(item->spotsCoords().empty());
}

TEST_F(QZKDrawItemTest, AnEmptyOrForeignStylePreferenceIsReplacedByTheDefaults)
{
    // Two unusable forms: a map without entries, and a string, which toMap() turns into an empty
    // map. The bad value is stored inside the loop because make() overwrites it with the defaults.
    for (const QVariant &bad : {QVariant(QVariantMap()), QVariant(QStringLiteral("red"))}) {
        QZPreferenceManager::setPreferenceValue(bad, QZKDrawItem::kDrawPreKey);
        EXPECT_EQ(QZKDrawItem::make()->color(), QStringLiteral("FF0000"));
        EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QZKDrawItem::kDrawPreKey).toMap(),
                  QZKDrawItem::defaultDrawInfo());
    }
    // A map without a font size still counts as a style and is not replaced by the defaults. The
    // width goes in as a double and comes out as the integer 3.
    QZPreferenceManager::setPreferenceValue(QVariantMap{{QStringLiteral("QZKDrawColor"), QStringLiteral("00FF00")},
                                                        {QStringLiteral("QZKDrawLineWidth"), 3.0},
                                                        {QStringLiteral("QZKDrawLineType"), 2}},
                                            QZKDrawItem::kDrawPreKey);
    const QZKDrawItemPtr item = QZKDrawItem::make();
    EXPECT_EQ(item->color(), QStringLiteral("00FF00"));
    EXPECT_EQ(item->lineWidth(), 3);
    EXPECT_EQ(item->lineType(), 2);
}

TEST_F(QZKDrawItemTest, WithoutAnAccountNewItemsTakeTheDefaultsAndNothingIsStored)
{
    // Has to precede make(), which with an account would store the defaults and make the last
    // check fail.
    signOut();
    const QZKDrawItemPtr item = QZKDrawItem::make();
    EXPECT_EQ(item->color(), QStringLiteral("FF0000"));
    EXPECT_EQ(item->lineWidth(), 1);
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey(QZKDrawItem::kDrawPreKey).isValid());
}

TEST_F(QZKDrawItemTest, TheStoredFormRoundTrips)
{
    const QZKDrawItemPtr item = QZKDrawItem::make();
    item->setChartType(2);
    item->setTechIdxType(16);
    item->setDrawType(11);
    item->setSpotsArray({{QStringLiteral("2024-01-02"), QStringLiteral("350.125")}});
    item->setTagsArray({{QStringLiteral("关注"), QStringLiteral("14")}});
    item->setColor(QStringLiteral("00AAFF"));
    item->setLineWidth(3);
    item->setLineType(2);
    item->setLocked(true);
    item->setPId(77);
    item->setStockCode(QStringLiteral("00700.HK"));
    item->setDataType(QStringLiteral("10000"));
    // Set so that the unselected state of the item read back proves that selection does not travel
    // with the message.
    item->setSelected(true);

    const KlineDraw draw = item->kLineDrawObj();
    // The stored types are shifted: chart type 2 is written as 3. techIdxType 16 does not follow
    // that plus one and is written as 1, not 17.
    EXPECT_EQ(draw.klinetype(), 3);
    EXPECT_EQ(draw.indextype(), 1);
    EXPECT_EQ(draw.drawingtype(), 11);
    ASSERT_EQ(draw.spots_size(), 1);
    EXPECT_EQ(draw.spots(0).x(), "2024-01-02");
    EXPECT_EQ(draw.tags(0).content(), "关注");
    EXPECT_EQ(draw.id(), 77);

    const QZKDrawItemPtr back = QZKDrawItem::kDrawItemFrom(draw);
    EXPECT_EQ(back->chartType(), 2);
    EXPECT_EQ(back->techIdxType(), 16);
    EXPECT_EQ(back->drawType(), 11);
    EXPECT_EQ(back->spotsArray(), item->spotsArray());
    EXPECT_EQ(back->tagsArray(), item->tagsArray());
    EXPECT_EQ(back->color(), QStringLiteral("00AAFF"));
    EXPECT_EQ(back->lineWidth(), 3);
    EXPECT_EQ(back->lineType(), 2);
    EXPECT_TRUE(back->locked());
    EXPECT_EQ(back->pId(), 77);
    EXPECT_EQ(back->stockCode(), QStringLiteral("00700.HK"));
    // Read from the server: not selected, no coordinates until placed.
    EXPECT_FALSE(back->selected());
    EXPECT_TRUE(back->spotsCoords().empty());

    // The value 3 does take the plus one and is stored as 4; reading has to undo both this shift
    // and the special case of 16.
    item->setTechIdxType(3);
    EXPECT_EQ(item->kLineDrawObj().indextype(), 4);
    EXPECT_EQ(QZKDrawItem::kDrawItemFrom(item->kLineDrawObj())->techIdxType(), 3);
}

TEST_F(QZKDrawItemTest, OnlyRaysLinesHorizontalAndParallelLinesAreUnlimited)
{
    for (qint64 kind = 0; kind <= 11; ++kind) {
        const QZKDrawItemPtr item = QZKDrawItem::make();
        item->setDrawType(kind);
        // Both neighbours of the range, kinds 1 and 6, are covered too, so a bound that is off by
        // one shows up with its kind in the message.
        EXPECT_EQ(item->isUnlimited(), kind >= 2 && kind <= 5) << kind;
    }
}

TEST_F(QZKDrawItemTest, PlacingCountsPointsPerKindAndTheEllipseKeepsItsShape)
{
    const struct
    {
        qint64 kind;
        int clicks;
    } counts[] = {{1, 2}, {2, 2}, {3, 2}, {4, 1}, {5, 3}, {6, 2}, {7, 3}, {8, 3}, {9, 1}, {10, 1}, {11, 1}};
    for (const auto &c : counts) {
        // A new chart for each kind, since its counters add up and are compared with this kind's
        // clicks alone.
        StandInChart chart;
        Placed placed = placedDrawing(chart, c.kind, {});
        for (int i = 0; i < c.clicks; ++i) {
            // Asked before each click, so a kind that finishes one point too early fails here and
            // not only in the totals.
            EXPECT_TRUE(placed.view->isDrawing()) << c.kind;
            placed.view->mouseDown(QPointF(100 + 50 * i, 100 + 30 * i), 1);
        }
        EXPECT_FALSE(placed.view->isDrawing()) << c.kind;
        EXPECT_EQ(chart.finished, 1) << c.kind;
        // Every placing click reports a selection, while the finish is reported once: kind 5 gives
        // 3 selections and 1 finish.
        EXPECT_EQ(chart.selections, c.clicks) << c.kind;
        EXPECT_EQ(placed.item->spotsArray().size(), c.clicks) << c.kind;
        EXPECT_TRUE(placed.item->selected());
    }
    StandInChart chart;
    Placed ellipse = placedDrawing(chart, 7, {});
    ellipse.view->mouseDown({100, 50}, 1);
    ellipse.view->mouseDown({200, 90}, 1);
    // The second click was at y 90, but point 1 takes the height of point 0, which is 50.
    EXPECT_EQ(ellipse.item->spotsCoords()[1].y, 50);
    ellipse.view->mouseDown({170, 80}, 1);
    // Point 2 is held midway between the other two: (100 + 200) / 2 = 150, whatever x was clicked.
    EXPECT_EQ(ellipse.item->spotsCoords()[2].x, 150);
    // Dragging point 0 carries point 1's height and point 2's x along.
    ASSERT_TRUE(ellipse.view->mouseDown({100, 50}, 1));
    // The release alone moves the point, with no mouseDragged before it. Point 0 lands on (80,
    // 60), so the middle becomes (80 + 200) / 2 = 140.
    ellipse.view->mouseUp({80, 60});
    EXPECT_EQ(ellipse.item->spotsCoords()[1].y, 60);
    EXPECT_EQ(ellipse.item->spotsCoords()[2].x, 140);
}

TEST_F(QZKDrawItemTest, ClicksRightOfTheLastBarAndDragsStopAtIt)
{
    StandInChart chart;
    // The last argument puts the last bar at x 300, the limit for the clicks and drags below.
    Placed placed = placedDrawing(chart, 1, {}, 300);
    placed.view->mouseDown({400, 100}, 1);
    EXPECT_EQ(placed.item->spotsCoords()[0].x, 300);
    placed.view->mouseDown({200, 50}, 1);
    // A whole drag to the right: each point stops at the last bar; y is free.
    ASSERT_TRUE(placed.view->mouseDown({250, 75}, 1));
    placed.view->mouseDragged({330, 500});
    placed.view->mouseUp({330, 500});
    EXPECT_EQ(placed.item->spotsCoords()[0].x, 300);
    // The pointer's x is held at 300 as well, so the shift is 300 - 250 = 50 and not 80, and point
    // 1 goes from 200 to 250. In y the full 425 applies: 50 + 425 = 475.
    EXPECT_EQ(placed.item->spotsCoords()[1].x, 250);
    EXPECT_EQ(placed.item->spotsCoords()[1].y, 475);
    EXPECT_EQ(placed.item->spotsCoords()[1].index, 42);
    // The dates and prices were worked out at the release only.
    EXPECT_EQ(chart.spotChanges, 3);
}

TEST_F(QZKDrawItemTest, SelectionFollowsClicksAndWithoutBarsNothingHappens)
{
    StandInChart chart;
    Placed placed = placedDrawing(chart, 1, {{100, 100}, {200, 100}});
    // The lock does not keep the view from selecting or dragging: point 1 still moves below.
    placed.item->setLocked(true);
    // A click on a point of an unselected drawing selects it and drags it.
    ASSERT_TRUE(placed.view->mouseDown({200, 100}, 1));
    EXPECT_TRUE(placed.item->selected());
    placed.view->mouseUp({210, 120});
    EXPECT_EQ(placed.item->spotsCoords()[0].x, 100);
    EXPECT_EQ(placed.item->spotsCoords()[1].y, 120);
    // A click away from the drawing is not taken, yet it changes state: it clears the selection
    // and tells the chart.
    EXPECT_FALSE(placed.view->mouseDown({400, 300}, 1));
    EXPECT_FALSE(placed.item->selected());
    EXPECT_EQ(chart.deselections, 1);

    chart.hasRecords = false;
    EXPECT_FALSE(placed.view->mouseDown({150, 100}, 1));
    EXPECT_FALSE(placed.item->selected());
    // Still the one selection from the first click; without bars the press is turned away before
    // it can select.
    EXPECT_EQ(chart.selections, 1);
}

TEST_F(QZKDrawItemTest, ANoteGainsItsTagAndAnEmptiedNoteBecomesText)
{
    StandInChart chart;
    Placed placed = placedDrawing(chart, 11, {{100, 200}});
    // The cast is unchecked and relies on kind 11 being given a QZKDrawTextView.
    auto *note = static_cast<QZKDrawTextView *>(placed.view.get());
    EXPECT_EQ(note->tipsText(), QStringLiteral("备注"));
    // The drawing was placed without tags, so this one was added by the note. The size check also
    // guards the element access that follows.
    ASSERT_EQ(placed.item->tagsArray().size(), 1);
    EXPECT_EQ(placed.item->tagsArray()[0].content, QStringLiteral("备注"));
    EXPECT_GT(placed.item->tagsArray()[0].textSize.toInt(), 0);

    // tagsArray() gives access to the item's own list, and the note's font follows the tag: the
    // new size shows without any call to the view.
    placed.item->tagsArray()[0] = {QStringLiteral("看涨"), QStringLiteral("14")};
    EXPECT_EQ(note->tipsFont().pointSize(), 14);
    note->_updateTipsString(QString());
    EXPECT_EQ(placed.item->tagsArray()[0].content, QString());
    // The field's size, a whole number, goes back into the tag.
    EXPECT_EQ(placed.item->tagsArray()[0].textSize, QStringLiteral("14"));
    QWidget parent;
    // Editing needs a parent widget for the text field, which this chart supplies through
    // drawFieldParent().
    struct FieldChart : StandInChart
    {
        QWidget *parent = nullptr;
        QWidget *drawFieldParent() const override { return parent; }
    } fieldChart;
    fieldChart.parent = &parent;
    placed.view->setKChartView(&fieldChart);
    note->enterEditState();
    ASSERT_TRUE(note->txtTips());
    // The content is still empty from the update above, so ending the edit puts the fallback into
    // both the tag and the field.
    note->controlTextDidEndEditing();
    EXPECT_EQ(placed.item->tagsArray()[0].content, QStringLiteral("Text"));
    EXPECT_EQ(note->txtTips()->text(), QStringLiteral("Text"));
    // A double click inside the box starts editing; beside it, not.
    note->exitEditState();
    // The second argument is the click count. The press returns false even though it opens the
    // editor, so the return value does not tell whether editing began.
    EXPECT_FALSE(note->mouseDown({160, 200}, 2));
    EXPECT_TRUE(note->isEditing());
    note->exitEditState();
    note->mouseDown({100, 300}, 2);
    EXPECT_FALSE(note->isEditing());
}

} // namespace
} // namespace drawing_test
