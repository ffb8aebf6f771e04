/*
 * Checks how a label draws its text, by itself or through a text cell handed to it, and how it
 * reports the focus to its delegate. The colour tests grab the widget into an image and search it
 * for pixels near the ink colour, so text and background are chosen far apart. The cells'
 * rectangles are also tested as plain numbers, without painting. The elision tests compare whole
 * images instead: a label changed step by step against a fresh one, and a kept layout against the
 * same label painted with keeping switched off.
 */
#include "uikit/QZLabel.h"
#include "uikit/QZLabelDelegate.h"
#include "uikit/views/QZTitleMeasure.h"
#include "uikit/views/QZVerticalCenterTextField.h"
#include "uikit/views/QZVerticalTxtCell.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Appends a label for each report, repeats included, so the size of the list is the number of
// reports.
class LabelFocusRecorder : public QZLabelDelegate
{
public:
    void qzLabelDidBecomeFirstResponder(QZLabel *label) override { labels.append(label); }
    QList<QZLabel *> labels;
};

// The rows of the picture holding ink of the colour, and its columns.
struct InkBox
{
    // -1 stands for no ink at all. Pixel positions are never negative and the four fields are set
    // together, so left or top >= 0 tells that ink was found.
    int left = -1, right = -1, top = -1, bottom = -1;
};

InkBox inkOf(const QImage &image, const QColor &ink)
{
    InkBox box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // With red ink, a white background is 510 away and a black one 255, so both stay out
            // at a limit of 200. An edge pixel such as (255, 90, 90) is 180 away and counts.
            const QColor c = image.pixelColor(x, y);
            // Anti-aliased text: count pixels clearly of the ink's hue.
            if (qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) + qAbs(c.blue() - ink.blue()) > 200)
                continue;
            // The first hit must replace the -1, since qMin would keep it for good. The right and
            // bottom edges need no such test because qMax climbs from -1 by itself.
            box.left = box.left < 0 ? x : qMin(box.left, x);
            box.right = qMax(box.right, x);
            box.top = box.top < 0 ? y : qMin(box.top, y);
            box.bottom = qMax(box.bottom, y);
        }
    return box;
}

QImage pictureOf(QZLabel &label)
{
    return label.grab().toImage();
}

TEST(QZLabelFirstResponder, WithoutDelegateAnswersYesAndDoesNothingElse)
{
    QZLabel label(QStringLiteral("价格"));
    EXPECT_TRUE(label.becomeFirstResponder());
    EXPECT_EQ(label.text(), QStringLiteral("价格"));
}

TEST(QZLabelFirstResponder, TellsTheDelegateWhenGivenTheFocus)
{
    // The host stands before its child on the stack: locals are destroyed in reverse order, so the
    // label leaves its parent first. The other way round the host would delete a stack object.
    QWidget host;
    QZLabel label(QStringLiteral("价格"), &host);
    label.setObjectName(QStringLiteral("caption"));
    LabelFocusRecorder recorder;
    label.setQzDelegate(&recorder);
    host.show();
    host.activateWindow();
    // Only a widget in the active window gets the keyboard focus, so without this wait setFocus
    // below might send no FocusIn.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    EXPECT_TRUE(label.becomeFirstResponder());
    ASSERT_EQ(recorder.labels.size(), 1);
    EXPECT_EQ(recorder.labels.front(), &label);

    label.setFocus();
    // Asking for first responder gave one report and setFocus gives another. A label already
    // holding the focus would get no second FocusIn, so the first call must not have moved the
    // focus.
    EXPECT_EQ(recorder.labels.size(), 2);
    // A window switch hands the focus back without a new report.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // The event is sent straight to the label and handled before the call returns, so the count
    // can be read at once. Its reason is what sets it apart from the setFocus above.
    QApplication::sendEvent(&label, &back);
    EXPECT_EQ(recorder.labels.size(), 2);
    // A click does not take the focus from an editor.
    label.clearFocus();
    // The focus was cleared just before, so a click that took it would show as a third report.
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(recorder.labels.size(), 2);
}

TEST(QZLabelBackground, ClearByDefaultElseFilled)
{
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    host.setPalette(pal);
    host.resize(60, 30);
    // The label covers the whole host, so the pixel in the middle stays blue only as long as the
    // label paints no background of its own.
    QZLabel label(&host);
    label.resize(60, 30);
    EXPECT_EQ(host.grab().toImage().pixelColor(30, 15), QColor(0, 0, 255));

    label.setBackgroundColor(QColor(0, 255, 0));
    EXPECT_EQ(host.grab().toImage().pixelColor(30, 15), QColor(0, 255, 0));
    // A default QColor is invalid. The setter ignores it and the green stays, so passing one does
    // not turn the label clear again.
    label.setBackgroundColor(QColor());
    EXPECT_EQ(label.backgroundColor(), QColor(0, 255, 0));
}

// One row of input and expected result: the sizes of cell and text, the alignment, and where the
// text must land in the cell.
struct VerticalCellCase
{
    const char *name;
    QSizeF cell;
    QSizeF text;
    Qt::Alignment alignment;
    QRectF expected;
};

TEST(QZVerticalTxtCell, TextRectInTheCellsNumbers)
{
    // The text keeps 1 from the aligned edge and is centred vertically: right gives x = 100 - 40 -
    // 1 = 59, left x = 1, centre x = (100 - 40) / 2 = 30, and y = (20 - 12) / 2 = 4. Text taller
    // than the cell sticks out evenly at both ends: y = (10 - 14) / 2 = -2.
    const std::vector<VerticalCellCase> cases = {
        {"right", {100, 20}, {40, 12}, Qt::AlignRight, {59, 4, 40, 12}},
        {"left", {100, 20}, {40, 12}, Qt::AlignLeft, {1, 4, 40, 12}},
        {"left with vertical flag", {100, 20}, {40, 12}, Qt::AlignLeft | Qt::AlignTop, {1, 4, 40, 12}},
        {"centre", {100, 20}, {40, 12}, Qt::AlignHCenter, {30, 4, 40, 12}},
        {"justified reads as centre", {100, 20}, {40, 12}, Qt::AlignJustify, {30, 4, 40, 12}},
        {"taller text than cell", {50, 10}, {20, 14}, Qt::AlignRight, {29, -2, 20, 14}},
    };
    for (const VerticalCellCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QZVerticalTxtCell::textRect(c.cell, c.text, c.alignment), c.expected);
    }
}

TEST(QZVerticalTxtCell, LabelPaintsItsTextCentredTopToBottomAtTheAlignedEdge)
{
    for (Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
        SCOPED_TRACE(int(alignment));
        // Digits have no descenders, so the middle of their ink lies close to the middle of the
        // line.
        QZLabel label(QStringLiteral("8888"));
        label.resize(100, 30);
        label.setTextColor(QColor(255, 0, 0));
        label.setBackgroundColor(QColor(255, 255, 255));
        label.setAlignment(alignment | Qt::AlignTop); // the cell centres all the same
        // The label takes ownership of the cell and draws through it from here on.
        label.setCell(std::make_unique<QZVerticalTxtCell>());
        const InkBox ink = inkOf(pictureOf(label), QColor(255, 0, 0));
        // Without ink the edges are -1 and the left-edge check below would pass on an empty
        // picture, so the test stops here first.
        ASSERT_GE(ink.left, 0);
        // The ink sits in the middle rows, not at the top as the label's own drawing would put it.
        EXPECT_GT(ink.top, 4);
        // The label is 30 high, so its middle is 15. The 3 pixels either way leave room for where
        // the font places digits within a line.
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 15.0, 3.0);
        if (alignment == Qt::AlignLeft)
            EXPECT_LE(ink.left, 3);
        else
            EXPECT_GE(ink.right, 95);

        // Without the cell the label draws on its own again.
        label.setCell(nullptr);
        EXPECT_LE(inkOf(pictureOf(label), QColor(255, 0, 0)).top, 4);
    }
}

TEST(QZVerticalCenterTextField, LimitsTheTitleRectForTallTexts)
{
    // A text height over 33 cuts the rectangle to a height of 32 and leaves its position and width
    // alone. Exactly 33 still keeps the full 60, while 33.5 is cut.
    const QRectF base(2, 0, 96, 60);
    EXPECT_EQ(QZVerticalCenterTextField::limitTitleRect(base, 45), QRectF(2, 0, 96, 32));
    EXPECT_EQ(QZVerticalCenterTextField::limitTitleRect(base, 30), base);
    EXPECT_EQ(QZVerticalCenterTextField::limitTitleRect(base, 33), base);
    EXPECT_EQ(QZVerticalCenterTextField::limitTitleRect(base, 33.5), QRectF(2, 0, 96, 32));

    // Measured as laid out: three lines of a 15-px font are taller than 33 pt,
    // two lines of a 12-px font are not.
    QZLabel label;
    label.resize(100, 60);
    QFont font = label.font();
    // This cell is never installed in the label. It is only asked for the rectangle, and reads
    // font and text from the label passed in.
    QZVerticalCenterTextField cell;
    font.setPixelSize(15);
    label.setFont(font);
    label.setText(QStringLiteral("一\n二\n三"));
    EXPECT_EQ(cell.titleRectForBounds(label.rect(), label).height(), 32);
    font.setPixelSize(12);
    label.setFont(font);
    label.setText(QStringLiteral("一\n二"));
    EXPECT_EQ(cell.titleRectForBounds(label.rect(), label), QRectF(label.rect()));
}

TEST(QZVerticalCenterTextField, HighlightedOnDarkDrawsWhite)
{
    QZLabel label(QStringLiteral("成交额"));
    label.resize(100, 30);
    label.setTextColor(QColor(255, 0, 0));
    // Black keeps both searches apart: red ink is 255 away from it and white ink 765, so the
    // background counts as neither.
    label.setBackgroundColor(QColor(0, 0, 0));
    auto cell = std::make_unique<QZVerticalCenterTextField>();
    // setCell takes the cell over, so this pointer is good only while the label keeps that cell.
    QZVerticalCenterTextField *raw = cell.get();
    label.setCell(std::move(cell));
    EXPECT_GE(inkOf(pictureOf(label), QColor(255, 0, 0)).left, 0);

    raw->setHighlighted(true);
    EXPECT_GE(inkOf(pictureOf(label), QColor(255, 0, 0)).left, 0); // a light background keeps the colour
    raw->setBackgroundStyle(QZVerticalCenterTextField::BackgroundStyle::Dark);
    // A left edge below 0 means no red pixel is left. It takes both the highlight and the dark
    // style, as the check before shows red with the highlight alone.
    EXPECT_LT(inkOf(pictureOf(label), QColor(255, 0, 0)).left, 0);
    EXPECT_GE(inkOf(pictureOf(label), QColor(255, 255, 255)).left, 0);
}

TEST(QZVerticalCenterTextField, CutsTheLastLineThatFits)
{
    // Four lines of a 14-px font are well over 33 high, so the title rectangle shrinks to 32 rows
    // from the top and row 32 onwards must stay free of ink.
    QZLabel label(QStringLiteral("第一行\n第二行\n第三行\n第四行"));
    QFont font = label.font();
    font.setPixelSize(14);
    label.setFont(font);
    label.resize(120, 60);
    label.setTextColor(QColor(255, 0, 0));
    label.setBackgroundColor(QColor(255, 255, 255));
    label.setCell(std::make_unique<QZVerticalCenterTextField>());
    const InkBox ink = inkOf(pictureOf(label), QColor(255, 0, 0));
    ASSERT_GE(ink.top, 0);
    // Only what fits the 32-pt title rectangle is drawn.
    EXPECT_LT(ink.bottom, 32);
}

// A label that elided once and is then changed must show what a label built
// fresh with the new state shows, text and pixels.
TEST(QZLabelElision, AfterEachChangeMatchesAFreshLabel)
{
    // Holds the whole state, not just the change, so the same step can be put on the used label
    // and on a new one.
    struct LabelElisionState
    {
        const char *name;
        QString text;
        int pixelSize;
        int width;
        Qt::TextElideMode mode;
        int margin;
    };
    const QString longText = QStringLiteral("MACD:12.345 DIF:-0.678 DEA:1.234");
    // Most steps change a single field against the one before, so an elided text kept too long
    // points to the field that failed to drop it.
    const std::vector<LabelElisionState> steps = {
        {"start", longText, 12, 90, Qt::ElideRight, 0},
        {"same again", longText, 12, 90, Qt::ElideRight, 0},
        {"new text", QStringLiteral("KDJ:80.12 K:70.01 D:60.99 J:99.50"), 12, 90, Qt::ElideRight, 0},
        {"new font", QStringLiteral("KDJ:80.12 K:70.01 D:60.99 J:99.50"), 15, 90, Qt::ElideRight, 0},
        {"narrower", QStringLiteral("KDJ:80.12 K:70.01 D:60.99 J:99.50"), 15, 60, Qt::ElideRight, 0},
        {"wider, fits", QStringLiteral("KDJ:80.12"), 15, 300, Qt::ElideRight, 0},
        {"long again", longText, 15, 300, Qt::ElideRight, 0},
        {"narrow again", longText, 15, 80, Qt::ElideRight, 0},
        {"elide left", longText, 15, 80, Qt::ElideLeft, 0},
        {"elide middle", longText, 15, 80, Qt::ElideMiddle, 0},
        {"margin", longText, 15, 80, Qt::ElideMiddle, 6},
    };
    auto apply = [](QZLabel &label, const LabelElisionState &step) {
        QFont font = label.font();
        font.setPixelSize(step.pixelSize);
        label.setFont(font);
        label.setElideMode(step.mode);
        label.setMargin(step.margin);
        label.setText(step.text);
        label.resize(step.width, 24);
        label.setTextColor(Qt::black);
        label.setBackgroundColor(Qt::white);
    };
    // Lives through all steps and so carries over whatever it kept, while the fresh label in the
    // loop starts empty each time.
    QZLabel kept;
    for (const LabelElisionState &step : steps) {
        SCOPED_TRACE(step.name);
        apply(kept, step);
        QZLabel fresh;
        apply(fresh, step);
        EXPECT_EQ(kept.shownText(), fresh.shownText());
        EXPECT_EQ(pictureOf(kept), pictureOf(fresh));
    }
    // The steps do elide, and differently: the test would see a kept text.
    QZLabel narrow;
    // Steps 7 and 8 are "narrow again" and "elide left", which differ only in the elide mode. A
    // step inserted before them shifts these indexes.
    apply(narrow, steps[7]);
    QZLabel left;
    apply(left, steps[8]);
    EXPECT_NE(narrow.shownText(), longText);
    EXPECT_NE(narrow.shownText(), left.shownText());
}

// A cut label keeps its text laid out between paints, and paints the pixels
// the style paints laying it out anew: every alignment, in a box too small
// for the text and in one too large, at ratios 1, 1.5 and 2, painted once to
// lay it out and again from what it kept.
TEST(QZLabelElision, AKeptLayoutPaintsTheStylesPixels)
{
    const QStringList texts = {
        QStringLiteral("MACD:12.345 DIF:-0.678"), QStringLiteral("腾讯控股 00700.HK"),
        QStringLiteral("VOL:33.651万 MA5:44.677万"), QStringLiteral(" 17,047.39 ")};
    const Qt::Alignment alignments[] = {
        Qt::AlignLeft | Qt::AlignVCenter,    Qt::AlignRight | Qt::AlignVCenter,
        Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
        Qt::AlignRight | Qt::AlignBottom,    Qt::AlignHCenter | Qt::AlignBottom,
        Qt::AlignCenter | Qt::AlignLeading};
    // The first box is too small for the text; the other two differ by one pixel each way, so
    // centring meets both even and odd sizes.
    const QSize boxes[] = {QSize(40, 13), QSize(220, 24), QSize(221, 25)};
    const auto paint = [](QZLabel &label, double ratio) {
        // The image is sized in device pixels and QSize rounds: 221 x 25 at ratio 1.5 becomes 332
        // x 38. The ratio set next lets the label go on painting in its own units.
        QImage image(label.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(20, 24, 31));
        // Empty flags leave out the window background and the children, so the text is blended
        // over the fill colour set above.
        label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    int cases = 0;
    for (const QString &text : texts)
        for (const int pixelSize : {9, 10, 12, 13, 15})
            for (const Qt::Alignment alignment : alignments)
                for (const QSize box : boxes)
                    for (const double ratio : {1.0, 1.5, 2.0}) {
                        SCOPED_TRACE(QStringLiteral("%1 %2px align %3 box %4x%5 ratio %6")
                                         .arg(text)
                                         .arg(pixelSize)
                                         .arg(int(alignment), 0, 16)
                                         .arg(box.width())
                                         .arg(box.height())
                                         .arg(ratio)
                                         .toStdString());
                        QZLabel label(text);
                        QFont font = qz::QZTitleMeasure::systemFont(pixelSize);
                        label.setFont(font);
                        label.setElideMode(Qt::ElideRight);
                        label.setAlignment(alignment);
                        label.setTextColor(QColor(230, 180, 40));
                        label.resize(box);
                        // The switch is static and so shared by all labels. It is off only for the
                        // reference picture and back on before the assertion, which may leave the
                        // test early.
                        QZLabel::setKeepsLaidOutText(false);
                        const QImage styled = paint(label, ratio);
                        QZLabel::setKeepsLaidOutText(true);
                        // This first paint lays the text out and its picture is dropped. Only the
                        // second paint, made from the kept layout, is compared.
                        paint(label, ratio);
                        ASSERT_EQ(paint(label, ratio), styled);
                        ++cases;
                    }
    // Texts, sizes, alignments, boxes and ratios multiply to 1260, which proves that no loop ran
    // short.
    EXPECT_EQ(cases, 4 * 5 * 7 * 3 * 3);
}

} // namespace
