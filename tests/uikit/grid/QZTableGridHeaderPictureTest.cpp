#include "tests/uikit/grid/QZTableGridTestSupport.h"

#include "platform/QZVirtualTime.h"
#include "uikit/grid/QZTableGridFrameWriter.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qz::test;

namespace {

// The column header is laid on from a kept picture while what it shows stays
// the same. Every change to what it shows gives the pixels painting it
// straight gives, and differs
// from what it showed before, at pixel ratios 1 and 2.
class QZTableGridHeaderPictureTest : public ::testing::TestWithParam<double>
{
protected:
    void SetUp() override
    {
        grid.setDataSource(&source);
        grid.resize(400, 25 + 240);
        columns = makeGridColumns({90, 70, 110, 80, 95});
        grid.setGridColumns(columns);
        source.columns = 5;
        grid.reloadData();
        // The first render lays the header out to the grid's width.
        straight();
    }

    QZTableGridHeaderView &header() { return *grid.columnHeaderView(); }

    // Rendered twice into a frame like the window's: the second render is
    // the kept picture's.
    QImage kept()
    {
        const double ratio = GetParam();
        QImage image(header().size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(255, 0, 255));
        header().render(&image);
        image.fill(QColor(255, 0, 255));
        header().render(&image);
        return image;
    }
    // Painted straight, as with the frame writer off.
    QImage straight()
    {
        qz::QZTableGridFrameWriter::setDirectWrites(false);
        const double ratio = GetParam();
        QImage image(header().size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(255, 0, 255));
        header().render(&image);
        qz::QZTableGridFrameWriter::setDirectWrites(true);
        return image;
    }

    QZVirtualTimeScope time;
    GridTestSource source;
    QZTableGrid grid;
    qz::QZGridColumnList columns;
};

TEST_P(QZTableGridHeaderPictureTest, EveryChangeOfWhatItShowsIsPaintedAsStraight)
{
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"sort marker on a column",
         [&] { (*columns)[2]->headerCell()->setSortAscending(false, 0); }},
        {"sort marker turned", [&] { (*columns)[2]->headerCell()->setSortAscending(true, 0); }},
        {"sort marker moved",
         [&] {
             (*columns)[2]->headerCell()->setSortAscending(true, 1);
             (*columns)[0]->headerCell()->setSortAscending(false, 0);
         }},
        {"skin's text colour", [&] { header().setTextColor(QColor(200, 30, 30)); }},
        {"skin's background", [&] { header().setBgColor(QColor(20, 40, 60)); }},
        {"skin's grid lines", [&] { header().setGridColor(QColor(90, 200, 90)); }},
        {"skin's arrow colour", [&] { header().setArrowColor(QColor(250, 250, 0)); }},
        {"a title", [&] { source.headers[1] = QStringLiteral("Last"); }},
        {"a column's width",
         [&] {
             (*columns)[1]->setCurrentWidth(130);
             grid.setGridColumns(columns);
             grid.reloadData();
         }},
        {"the columns' order",
         [&] {
             std::swap((*columns)[0], (*columns)[3]);
             grid.setGridColumns(columns);
             grid.reloadData();
         }},
        {"scrolled sideways", [&] { grid.setContentOffset(QPointF(60, 0)); }},
        {"a title's alignment", [&] { (*columns)[4]->headerCell()->setAlignment(1); }},
    };
    QImage before = kept();
    ASSERT_EQ(before, straight());
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        const QImage now = kept();
        EXPECT_EQ(now, straight());
        EXPECT_NE(now, before);
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, QZTableGridHeaderPictureTest, ::testing::Values(1.0, 2.0));

} // namespace
