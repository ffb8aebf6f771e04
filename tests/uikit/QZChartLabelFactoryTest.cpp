/*
 * Checks labels built in one call from a title, parent, colour, size and alignment, and how they
 * shorten text that does not fit. The first tests read back the properties the factory set,
 * including the white used when no valid colour is given. The last one compares the label's
 * reported text with its rendered pixels, because a label could report a cut title and still paint
 * the full one.
 */
#include "uikit/QZChartLabelFactory.h"

#include "uikit/QZLabel.h"

#include <QColor>
#include <QFontDatabase>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(QZChartLabelFactoryTest, MakesAChildLabelWithTitleColourFontAndAlignment)
{
    QWidget parent;
    QZLabel *label = qz::QZChartLabelFactory::addLabelWithTitle(QStringLiteral("最新价"), &parent,
                                                    QColor(0x12, 0x34, 0x56), 13,
                                                    Qt::AlignRight | Qt::AlignVCenter);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), &parent);
    EXPECT_EQ(label->text(), QStringLiteral("最新价"));
    EXPECT_EQ(label->textColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 13.0);
    EXPECT_EQ(label->font().family(),
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(label->elideMode(), Qt::ElideRight);
}

TEST(QZChartLabelFactoryTest, NoColourGivesWhite)
{
    QWidget parent;
    // A default QColor is invalid, and that is what counts as no colour here.
    QZLabel *label =
        qz::QZChartLabelFactory::addLabelWithTitle(QStringLiteral("--"), &parent, QColor(), 12, Qt::AlignLeft);
    EXPECT_EQ(label->textColor(), QColor(Qt::white));
}

TEST(QZChartLabelFactoryTest, TooLongTitleIsCutAtItsTail)
{
    QWidget parent;
    const QString title = QStringLiteral("腾讯控股有限公司普通股股票");
    QZLabel *label = qz::QZChartLabelFactory::addLabelWithTitle(title, &parent, QColor(Qt::black), 12,
                                                    Qt::AlignLeft | Qt::AlignVCenter);
    // Measured with the label's own font, so the wide and narrow cases hold whatever font the
    // platform supplies.
    const int full = label->fontMetrics().horizontalAdvance(title);

    label->resize(full + 20, 20);
    EXPECT_EQ(label->shownText(), title);

    label->resize(full / 2, 20);
    const QString shown = label->shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
    // With the ellipsis chopped off, the rest must be an unchanged beginning of the title.
    EXPECT_TRUE(title.startsWith(shown.chopped(1))) << qPrintable(shown);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());

    // What is painted is the cut text, not QLabel's clipped full text.
    auto paint = [&](const QString &text, bool elide) {
        label->setText(text);
        label->setElideMode(elide ? Qt::ElideRight : Qt::ElideNone);
        QImage image(label->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        label->render(&image);
        return image;
    };
    // Eliding the full title must look different from painting it uncut, and exactly like painting
    // the already shortened text with eliding off.
    const QImage cut = paint(title, true);
    EXPECT_NE(cut, paint(title, false));
    EXPECT_EQ(cut, paint(shown, false));
}

} // namespace
