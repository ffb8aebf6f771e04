/*
 * Builds a grid of five picture buttons and keeps their marks in step with one stored index. A
 * click runs through selectChangeStyleAction, which turns the button into its list position,
 * re-marks the grid through setSelectIndex and then tells the delegate. Setting the index directly
 * moves the mark without calling the delegate. Colours and pictures are looked up in the skin
 * manager on every paint.
 */
#include "quote/card/QZQuteStyleVC.h"

#include "common/QZSkinThemeManager.h"
#include "quote/card/QZQuteStyleDelegate.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace {

// Three pictures on the upper row, two on the lower, each with its name.
constexpr int kQuteStyleButtonW = 100;
// Two rows end at 10 + 98 + 10 + 98 = 216 of the 230 height, and three columns with both margins
// fill 10 + 3 × 100 + 2 × 10 + 10 = 340, so a change here has to be checked against kWidth and
// kHeight.
constexpr int kQuteStyleButtonH = 98;
constexpr int kQuteStyleLeft = 10;
constexpr int kQuteStyleTop = 10;
constexpr int kQuteStyleGap = 10;

QColor quteStyleColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

namespace qz {

QZQuteStyleButton::QZQuteStyleButton(const QString &imageName, const QString &title, QWidget *parent)
    : QAbstractButton(parent), m_imageName(imageName)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
}

void QZQuteStyleButton::setMarked(bool marked)
{
    // setSelectIndex visits every button, so this keeps the repaints to the one losing the mark
    // and the one gaining it.
    if (m_marked == marked)
        return;
    m_marked = marked;
    update();
}

void QZQuteStyleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_marked) {
        painter.fillRect(rect(), quteStyleColor("kTheme_btnc_switchlv2_over"));
        painter.setPen(QPen(quteStyleColor("kTheme_f_switchlv2"), 1.0));
        // The half-pixel inset keeps the 1-wide frame sharp and wholly inside the button.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const QIcon image(QZSkinThemeManager::shareSkinManager()->imageStringForName(m_imageName));
    // At height 98 the side is 68, so the picture spans y 6 to 74 and the title starts below it at
    // 76.
    const int side = height() - 30;
    if (!image.isNull())
        image.paint(&painter, QRect((width() - side) / 2, 6, side, side));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(quteStyleColor("kTheme_t_main"));
    painter.drawText(QRect(0, height() - 22, width(), 18), Qt::AlignCenter, text());
}

} // namespace qz

QZQuteStyleVC::QZQuteStyleVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZQuteStyleVC"));
    resize(kWidth, kHeight);
    static const char *const kTitles[] = {"样式一", "样式二", "样式三", "样式四", "样式五"};
    for (int i = 0; i < 5; ++i) {
        auto *button = new qz::QZQuteStyleButton(QStringLiteral("QZTrade_qute%1").arg(i + 1),
                                                 QString::fromUtf8(kTitles[i]), this);
        button->setObjectName(QStringLiteral("style%1").arg(i + 1));
        // Index 4 gives column 1, row 1, which puts its button at x 120, y 118.
        const int col = i % 3;
        const int row = i / 3;
        button->setGeometry(kQuteStyleLeft + col * (kQuteStyleButtonW + kQuteStyleGap),
                            kQuteStyleTop + row * (kQuteStyleButtonH + kQuteStyleGap), kQuteStyleButtonW,
                            kQuteStyleButtonH);
        connect(button, &QAbstractButton::clicked, this, [this, button] { selectChangeStyleAction(button); });
        m_styleBtnArray.append(button);
    }
}

void QZQuteStyleVC::setSelectIndex(qint64 index)
{
    m_selectIndex = index;
    for (int i = 0; i < m_styleBtnArray.size(); ++i)
        m_styleBtnArray.at(i)->setMarked(index == i);
}

void QZQuteStyleVC::selectChangeStyleAction(qz::QZQuteStyleButton *button)
{
    // The list position is the layout number; a button not in the list gives -1 and changes
    // nothing.
    const qint64 tag = m_styleBtnArray.indexOf(button);
    if (tag < 0)
        return;
    setSelectIndex(tag);
    if (m_delegate)
        m_delegate->selectChangeStyle(tag);
}

void QZQuteStyleVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5.0, 5.0);
    painter.fillPath(path, quteStyleColor("kTheme_pop_bg"));
}
