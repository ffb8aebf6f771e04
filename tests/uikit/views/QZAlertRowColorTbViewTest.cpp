/*
 * Paints a striped table into an image and samples single pixels to see which band colour lies
 * where. Bands need three things together: the alternating switch, an even colour and an odd
 * colour; otherwise the plain background shows.
 */
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZTableDataSource.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct QZBandRows : qz::QZTableDataSource
{
    // Three rows without cell widgets, so nothing covers the bands.
    int numberOfRowsInTableView(QZTableView *) override { return 3; }
    QWidget *viewForTableColumn(QZTableView *, int, int) override { return nullptr; }
};

QImage bandPicture(QZAlertRowColorTbView &table)
{
    QImage image(table.size(), QImage::Format_ARGB32);
    // A colour no check expects, so a spot the table leaves unpainted cannot pass by chance.
    image.fill(Qt::magenta);
    table.render(&image);
    return image;
}

TEST(QZAlertRowColorTbViewTest, BandsAlternateOverTheWholeHeightOnlyWhenAllIsSet)
{
    QZBandRows rows;
    QZAlertRowColorTbView table;
    table.setRowHeight(10);
    table.setIntercellSpacing(QSizeF(0, 2));
    table.setDataSource(&rows);
    table.resize(40, 60);
    const QColor even(Qt::red);
    const QColor odd(Qt::blue);
    const QColor back(Qt::green);
    table.setBackgroundColor(back);
    table.setEvenRowColor(even);
    table.setOddRowColor(odd);

    // Without alternating rows only the background shows.
    EXPECT_EQ(bandPicture(table).pixelColor(5, 5), back);

    table.setUsesAlternatingRowBackgroundColors(true);
    // The three rows end at 36 of 60. The sample at 41 lies in band 3 (41 / 12), odd, and 53 in
    // band 4, even, both below the last row.
    const QImage striped = bandPicture(table);
    // A pitch of 12: even bands at 0, 24, 48; odd at 12, 36, past the rows too.
    for (const auto &[y, color] : {std::pair{5, even}, {17, odd}, {29, even}, {41, odd}, {53, even}})
        EXPECT_EQ(striped.pixelColor(20, y), color) << y;

    table.setOddRowColor(QColor());
    EXPECT_EQ(bandPicture(table).pixelColor(20, 17), back) << "one colour missing: no bands";
    table.setDataSource(nullptr);
}

} // namespace
