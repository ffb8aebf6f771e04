// The drawing palette's layout and selection, and the edit window: the bar
// of each kind, and a style choice changing the drawing, "QZKDrawPre" and
// the next drawing, then reaching the chart.

#include "tests/common/settings/QZSetterTestFixture.h"

#include "charts/drawing/QZDrawEditView.h"
#include "charts/drawing/QZDrawEditWC.h"
#include "charts/drawing/QZDrawEditWCDelegate.h"
#include "charts/drawing/QZKDrawItem.h"
#include "charts/drawing/QZKDrawTypesView.h"
#include "common/QZPreferenceManager.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/views/QZSelTipsButton.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a single section holding the kinds 0 to 11 in order, so in these tests an item's index
// equals its kind.
QVariantList paletteTestSections()
{
    QVariantList types;
    for (int i = 0; i < 12; ++i)
        types.append(i);
    return {QVariantMap{{QStringLiteral("types"), types}}};
}

// Keeps every report as an (item, section) pair in order of arrival, so repeated clicks on one
// button can be counted.
class PaletteTestOwner : public QZKDrawTypesViewDelegate
{
public:
    QList<std::pair<qint64, qint64>> clicks;
    void kDrawTypesDidClick(QZKDrawTypesView *, qint64 item, qint64 section) override
    {
        clicks.append({item, section});
    }
};

// Stands in for the chart and notes the name of each callback, which lets the tests check both
// which reports arrive and in what order.
class EditTestChart : public QZDrawEditWCDelegate
{
public:
    QStringList heard;
    // Starts as true so that the delete test cannot pass unless the callback has really run and
    // found the window hidden.
    bool windowVisibleAtDelete = true;
    // Must be set before a delete is reported, because that callback dereferences it. The tests
    // that never delete leave it null.
    QZDrawEditWC *wc = nullptr;
    void kDrawEditWcClickColor(QZDrawEditWC *, const QColor &) override { heard << QStringLiteral("color"); }
    void kDrawEditWcClickLineWidth(QZDrawEditWC *, double) override { heard << QStringLiteral("width"); }
    void kDrawEditWcClickLineType(QZDrawEditWC *, qint64) override { heard << QStringLiteral("type"); }
    void kDrawEditWcClickFontSize(QZDrawEditWC *, double) override { heard << QStringLiteral("font"); }
    void kDrawEditWcClickEdit(QZDrawEditWC *) override { heard << QStringLiteral("edit"); }
    void kDrawEditClickedDelete(QZDrawEditWC *) override
    {
        heard << QStringLiteral("delete");
        windowVisibleAtDelete = wc->isVisible();
    }
};

class QZDrawPaletteAndEditBar : public QZSetterFixture
{
};

TEST_F(QZDrawPaletteAndEditBar, ThePanelsPaletteLaysTwelveKindsInTwoRowsOfSix)
{
    // With no sections there is no palette, so callers must check the pointer before using it.
    EXPECT_EQ(QZKDrawTypesView::initWithKDrawTypes({}, 10, 16, QSizeF(22, 22)), nullptr);
    std::unique_ptr<QZKDrawTypesView> palette(
        QZKDrawTypesView::initWithKDrawTypes(paletteTestSections(), 10, 16, QSizeF(22, 22)));
    ASSERT_TRUE(palette);
    palette->resize(230, 95);
    // The palette is never shown here, and Qt holds back the resize event of a hidden widget, so
    // the layout is run by hand.
    palette->_layoutUI();
    // Six buttons of 22 take 132 of the 230, and the remaining 98 is shared by seven gaps of 14.
    // Each column is thus 36 after the last.
    const int xs[6] = {14, 50, 86, 122, 158, 194};
    for (qint64 i = 0; i < 12; ++i) {
        QZSelTipsButton *button = palette->_btnWithIndexPath({i, 0});
        ASSERT_TRUE(button) << i;
        // Items 0 to 5 fill the upper row and 6 to 11 the lower one. The rows are 38 apart, which
        // is the button height 22 plus 16.
        EXPECT_EQ(button->geometry(), QRect(xs[i % 6], i < 6 ? 17 : 55, 22, 22)) << i;
    }
    // The lower row ends at 55 + 22 = 77, and another 16 below it makes 93, whatever is left of
    // the palette's own height of 95.
    EXPECT_EQ(palette->_sectionViewWithIndex(0)->geometry(), QRect(0, 0, 230, 93));
    EXPECT_EQ(QZKDrawTypesView::tipsWithKLineDrawType(5), QStringLiteral("平行线"));
    EXPECT_EQ(QZKDrawTypesView::imgWithKLineDrawType(9), QStringLiteral("QZStock_zhang"));
    // One past the last kind, and -1 below, give empty texts.
    EXPECT_TRUE(QZKDrawTypesView::imgWithKLineDrawType(12).isEmpty());
    EXPECT_TRUE(QZKDrawTypesView::tipsWithKLineDrawType(-1).isEmpty());
}

TEST_F(QZDrawPaletteAndEditBar, ClicksSelectOneKindAndReportEveryTime)
{
    std::unique_ptr<QZKDrawTypesView> palette(
        QZKDrawTypesView::initWithKDrawTypes(paletteTestSections(), 10, 16, QSizeF(22, 22)));
    PaletteTestOwner owner;
    palette->setDelegate(&owner);
    palette->resize(230, 95);
    palette->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette.get()));
    QZSelTipsButton *segment = palette->_btnWithIndexPath({1, 0});
    QTest::mouseClick(segment, Qt::LeftButton);
    // The second click on the selected button neither clears it nor goes unreported.
    QTest::mouseClick(segment, Qt::LeftButton);
    EXPECT_EQ(owner.clicks, (QList<std::pair<qint64, qint64>>{{1, 0}, {1, 0}}));
    ASSERT_TRUE(palette->indexPath());
    EXPECT_EQ(palette->indexPath()->item, 1);
    EXPECT_EQ(segment->state(), 1);
    QTest::mouseClick(palette->_btnWithIndexPath({6, 0}), Qt::LeftButton);
    // Choosing another kind puts the earlier button back to state 0, so one button at most stays
    // selected.
    EXPECT_EQ(segment->state(), 0);
    // Clearing runs no click, whatever the flag.
    palette->deselectAll(true);
    // Two clicks on item 1 and one on item 6 make three; deselectAll(true) has added none.
    EXPECT_EQ(owner.clicks.size(), 3);
    EXPECT_FALSE(palette->indexPath());
    EXPECT_EQ(palette->_btnWithIndexPath({6, 0})->state(), 0);
}

TEST_F(QZDrawPaletteAndEditBar, EachKindGetsItsBarAndTheWindowItsSize)
{
    QZDrawEditWC wc;
    const struct
    {
        qint64 kind;
        QZDrawEditView *bar;
    } cases[] = {{9, wc.upDownEditView()}, {10, wc.upDownEditView()}, {11, wc.txtEditView()},
                 {2, wc.lineEditView()},   {7, wc.lineEditView()}};
    // One window serves all the rows, so each pass also checks that the bar is swapped when the
    // kind changes. Kinds 9 and 10 share a bar, as do 2 and 7.
    for (const auto &c : cases) {
        QZKDrawItemPtr item = QZKDrawItem::make();
        item->setDrawType(c.kind);
        wc.setDrawItem(item);
        wc.showWindow();
        EXPECT_EQ(wc.content(), c.bar) << c.kind;
        EXPECT_TRUE(c.bar->isVisible()) << c.kind;
        EXPECT_EQ(wc.size(), c.bar->size()) << c.kind;
    }
    // The line bar has no font or edit control; the note's no width or type.
    EXPECT_TRUE(wc.lineEditView()->button(QZDrawEditView::kFontTag)->isHidden());
    // isHidden reads the button's own hidden flag. isVisible would not do here, as the note's bar
    // is no longer the window's content after the last row and its buttons would be invisible
    // anyway.
    EXPECT_TRUE(wc.txtEditView()->button(QZDrawEditView::kLineWidthTag)->isHidden());
    EXPECT_FALSE(wc.txtEditView()->button(QZDrawEditView::kEditTag)->isHidden());
}

TEST_F(QZDrawPaletteAndEditBar, WidthThreeIsStoredAndTakenByTheNextDrawing)
{
    QZDrawEditWC wc;
    EditTestChart chart;
    wc.setDelegate(&chart);
    QZKDrawItemPtr item = QZKDrawItem::make();
    item->setDrawType(1);
    item->setLineWidth(5);
    wc.setDrawItem(item);
    // Width 5 is not on the menu: the first entry is highlighted.
    EXPECT_EQ(QZDrawEditView::lineWidthMenuPosition(5), 0);
    EXPECT_EQ(QZDrawEditView::lineWidthMenuPosition(3), 2);
    QZDrawEditView *bar = wc.lineEditView();
    auto entry = QZMenuItem::drawEditLineItem(0, 3);
    // The tag carries the chosen value, and the menu passed with the entry tells the bar whether
    // it is a width or a line type.
    entry->tag = 3;
    bar->popMenuDidClickItem(bar->lineWidthMenu(), entry, false);
    EXPECT_EQ(item->lineWidth(), 3);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QZKDrawItem::kDrawPreKey)
                  .toMap()
                  .value(QZKDrawItem::kLineWidthKey),
              QVariant(3.0));
    // A newly made item starts from the stored preference, which is how the choice reaches the
    // next drawing.
    EXPECT_EQ(QZKDrawItem::make()->lineWidth(), 3);
    auto type = QZMenuItem::drawEditLineItem(2, 2);
    type->tag = 2;
    bar->popMenuDidClickItem(bar->lineTypeMenu(), type, false);
    EXPECT_EQ(item->lineType(), 2);
    bar->colorPanelAction(QColor(0x11, 0x6C, 0xD6));
    // Colours are kept as six upper-case hex digits without a leading #.
    EXPECT_EQ(item->color(), QStringLiteral("116CD6"));
    EXPECT_EQ(QZKDrawItem::make()->color(), QStringLiteral("116CD6"));
    EXPECT_EQ(chart.heard, (QStringList{QStringLiteral("width"), QStringLiteral("type"), QStringLiteral("color")}));
}

TEST_F(QZDrawPaletteAndEditBar, FontSizeOnANoteAndItsSwatch)
{
    QZDrawEditWC wc;
    EditTestChart chart;
    wc.setDelegate(&chart);
    QZKDrawItemPtr note = QZKDrawItem::make();
    note->setDrawType(11);
    note->setColor(QStringLiteral("ABC"));
    wc.setDrawItem(note);
    QZDrawEditView *bar = wc.txtEditView();
    // A colour text shorter than 6 shows red.
    EXPECT_EQ(bar->colorView()->backgroundColor(), QColor(Qt::red));
    // Without a tag only the label and the preference change.
    bar->selectFontSize(16);
    // The note has no tag to take the size, and none is created for it. The chart is told all the
    // same, hence the two "font" entries at the end.
    EXPECT_TRUE(note->tagsArray().isEmpty());
    EXPECT_EQ(bar->lblFont()->text(), QStringLiteral("16"));
    EXPECT_EQ(QZKDrawItem::DrawInfo().value(QZKDrawItem::kFontSizeKey), QVariant(16.0));
    // The list is changed through the accessor, so it must hand out the note's own list and not a
    // copy. The tag holds a text and its size, both as strings.
    note->tagsArray().append({QStringLiteral("备注"), QStringLiteral("12")});
    bar->selectFontSize(18);
    EXPECT_EQ(note->tagsArray()[0].textSize, QStringLiteral("18"));
    bar->clickEdit();
    EXPECT_EQ(chart.heard, (QStringList{QStringLiteral("font"), QStringLiteral("font"), QStringLiteral("edit")}));
}

TEST_F(QZDrawPaletteAndEditBar, DeleteClosesTheWindowBeforeTheChartRemovesTheDrawing)
{
    QWidget host;
    host.resize(300, 200);
    host.show();
    // The host is declared first and so destroyed last, the order needed when a Qt child lives on
    // the stack beside its parent.
    QZDrawEditWC wc(&host);
    EditTestChart chart;
    chart.wc = &wc;
    wc.setDelegate(&chart);
    QZKDrawItemPtr item = QZKDrawItem::make();
    item->setDrawType(9);
    wc.setDrawItem(item);
    wc.showWindow();
    ASSERT_TRUE(wc.isVisible());
    QTest::mouseClick(wc.upDownEditView()->button(QZDrawEditView::kDeleteTag), Qt::LeftButton);
    EXPECT_EQ(chart.heard, QStringList{QStringLiteral("delete")});
    // The callback recorded the visibility at the moment of the report, so this checks the order
    // of the two steps and not just the final state.
    EXPECT_FALSE(chart.windowVisibleAtDelete);
}

} // namespace
