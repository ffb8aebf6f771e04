/*
 * Shows one message as a row whose visible texts, content width and trade buttons follow the
 * layout rule of its category. fill stores the message, lets setCurrentIndex derive the rule from
 * it, then sets the texts and places everything. Mouse events go through showHover, which reads
 * the same rule, and clicks on the buttons are handed to the block with the row and the side. The
 * model must be set before the category, because the rule depends on the message's data type.
 */
#include "shell/messages/QZMsgInfoTabViewCell.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kInfoCellMargin = 16;
constexpr int kInfoCellTitleTop = 12;
constexpr int kInfoCellLineHeight = 20;
constexpr int kInfoCellDateWidth = 160;
constexpr int kInfoCellBottomDateGap = 8;
constexpr int kInfoCellButtonGap = 4;
constexpr double kInfoCellButtonRadius = 3;

QColor infoCellHex(const char *hex)
{
    return QZColorHexString::colorWithHexString(QLatin1String(hex));
}

// Used for the content label and for measuring its text, so that the height computed matches what
// is drawn.
QFont infoCellFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString infoCellText(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

QZMsgInfoTabViewCell::QZMsgInfoTabViewCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kIdentifier));
    // Makes Qt repaint the cell when the mouse enters or leaves; the enter and leave handlers do
    // not depend on it.
    setAttribute(Qt::WA_Hover);
    const QColor text = infoCellHex("#181818");
    const QColor grey = infoCellHex("#999999");
    // The labels are children of the cell, which deletes them. The alignment set here is the
    // default; date and content replace it below.
    auto label = [this](const char *name, const QColor &color, const QFont &font) {
        auto *l = new QZLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextColor(color);
        l->setFont(font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    m_titName = label("titName", text, infoCellFont(14, true));
    m_dateTxt = label("dateTxt", grey, infoCellFont(12));
    m_dateTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_bottomDateTxt = label("bottomDateTxt", grey, infoCellFont(12));
    m_infoMsgTxt = label("InfoMsgTxt", text, infoCellFont(kContentFontPixels));
    m_infoMsgTxt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_infoMsgTxt->setWordWrap(true);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_buyBtn = makeTradeButton("buyBtn", QStringLiteral("买入"),
                               skin->colorForName(qz::kTheme_Deal_buyBg));
    m_sellBtn = makeTradeButton("sellBtn", QStringLiteral("卖出"),
                                skin->colorForName(qz::kTheme_Deal_sellBg));
    m_buyBtn->addTarget(this, [this](QZButton *) { buyAction(); });
    m_sellBtn->addTarget(this, [this](QZButton *) { sellAction(); });
    m_bottomLine = new DrawViewBgColor(QRect(), infoCellHex("#EEF0F3"), this);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    // Must come last, as it shows, hides and places all the children made above. The model is
    // still empty, so the rule is made for an empty data type.
    setCurrentIndex(0);
}

// The colour is copied into the draw block, so a button keeps the colour it was made with. It
// starts hidden; showHover decides when it appears.
QZButton *QZMsgInfoTabViewCell::makeTradeButton(const QString &name, const QString &title,
                                                const QColor &color)
{
    auto *button = new QZButton(title, QPixmap(), false, this);
    button->setObjectName(name);
    button->setTitleColor(Qt::white);
    button->setTitleFont(infoCellFont(12));
    button->setAlignMent(2);
    button->setDefaultBgColor(color);
    button->setCursor(Qt::PointingHandCursor);
    button->setDrawBlock([button, color](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(button->rect()), kInfoCellButtonRadius, kInfoCellButtonRadius);
        painter.fillPath(path, color);
    });
    button->hide();
    return button;
}

double QZMsgInfoTabViewCell::contentHeight(const QString &text, double width)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(infoCellFont(kContentFontPixels));
    // The rectangle is practically endless in height, so only the width wraps the text.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
    // Only explicit line breaks add spacing, not wrapped lines: a text 60 high with two breaks
    // gives 60 + 2 * 4 = 68.
    const qsizetype paragraphs = text.count(QLatin1Char('\n'));
    return std::ceil(bounds.height() + double(paragraphs) * kParagraphSpacing);
}

void QZMsgInfoTabViewCell::setCurrentIndex(qint64 category)
{
    m_currentIndex = category;
    // From a clean state: a reused cell keeps nothing of its last category.
    m_layout = qz::QZMsgInfoCellLayout::forMessage(
        category, infoCellText(m_infoModel.attribute().datatype()));
    m_titName->setVisible(m_layout.showsTitle);
    m_dateTxt->setVisible(m_layout.showsTopDate);
    m_bottomDateTxt->setVisible(m_layout.showsBottomDate);
    m_buyBtn->hide();
    m_sellBtn->hide();
    // A cell refilled under a resting mouse gets no new enter event, so the remembered state
    // brings the hover look back under the new rule.
    if (m_mouseInside)
        showHover(true);
    layOut();
}

void QZMsgInfoTabViewCell::fill(const InternalMsg &message, qint64 category, qint64 row)
{
    m_row = row;
    // Before setCurrentIndex, which reads the data type from the stored model; the other way round
    // the rule would come from the previous message.
    setInfoModel(message);
    setCurrentIndex(category);
    m_titName->setText(infoCellText(message.title()));
    // The date goes to the one date label the rule shows; the other is cleared so that a reused
    // cell keeps no old date.
    const QString date = infoCellText(message.publishtime());
    (m_layout.showsBottomDate ? m_bottomDateTxt : m_dateTxt)->setText(date);
    (m_layout.showsBottomDate ? m_dateTxt : m_bottomDateTxt)->clear();
    m_infoMsgTxt->setText(infoCellText(message.content()));
    // Again after setCurrentIndex, as the content's height depends on the text set just now.
    layOut();
}

void QZMsgInfoTabViewCell::buyAction()
{
    // Reports the row last given by fill or setRow; without a block the click does nothing.
    if (m_msgInfoBlock)
        m_msgInfoBlock(m_row, 0);
}

void QZMsgInfoTabViewCell::sellAction()
{
    if (m_msgInfoBlock)
        m_msgInfoBlock(m_row, 1);
}

void QZMsgInfoTabViewCell::hideTradeButtons()
{
    // m_mouseInside stays as it is, so a setCurrentIndex with the mouse still inside shows the
    // buttons again.
    m_buyBtn->hide();
    m_sellBtn->hide();
}

void QZMsgInfoTabViewCell::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_mouseInside = true;
    showHover(true);
}

void QZMsgInfoTabViewCell::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_mouseInside = false;
    showHover(false);
}

void QZMsgInfoTabViewCell::showHover(bool inside)
{
    // The line changes colour in every category; the buttons also need the rule's permission.
    m_bottomLine->setBgColor(infoCellHex(inside ? "#7DC4FF" : "#EEF0F3"));
    const bool buttons = inside && m_layout.supportHover;
    m_buyBtn->setVisible(buttons);
    m_sellBtn->setVisible(buttons);
}

void QZMsgInfoTabViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void QZMsgInfoTabViewCell::layOut()
{
    const int w = width();
    const int h = height();
    // Title and date meet without overlapping: at a width of 642 the title runs from 16 to 466,
    // where the date begins. In a very narrow cell the title's width stops at 0.
    m_titName->setGeometry(kInfoCellMargin, kInfoCellTitleTop,
                           qMax(0, w - 2 * kInfoCellMargin - kInfoCellDateWidth),
                           kInfoCellLineHeight);
    m_dateTxt->setGeometry(w - kInfoCellMargin - kInfoCellDateWidth, kInfoCellTitleTop,
                           kInfoCellDateWidth, kInfoCellLineHeight);
    const int contentWidth = int(m_layout.contentWidth);
    // An empty text measures 0 but still gets one line of 20. The call needs this-> because the
    // local variable hides the method of the same name.
    const int contentHeight =
        qMax(kInfoCellLineHeight, int(this->contentHeight(m_infoMsgTxt->text(), contentWidth)));
    m_infoMsgTxt->setGeometry(kInfoCellMargin, int(m_layout.contentTop), contentWidth,
                              contentHeight);
    // Placed from the bottom edge, so it moves with the row's height: in a row of 100 it starts at
    // 72.
    m_bottomDateTxt->setGeometry(kInfoCellMargin, h - kInfoCellLineHeight - kInfoCellBottomDateGap,
                                 kInfoCellDateWidth, kInfoCellLineHeight);
    // In the room the narrower content leaves, beside its first line.
    const int buttonTop = int(m_layout.contentTop) - 1;
    // Buy starts at 16 + 550 + 6 = 572 and sell at 572 + 30 + 4 = 606. Content of the full width,
    // 610, would reach 626 and lie under both.
    const int buyLeft = kInfoCellMargin + int(qz::QZMsgInfoCellLayout::kHoverContentWidth) + 6;
    m_buyBtn->setGeometry(buyLeft, buttonTop, int(kButtonWidth), int(kButtonHeight));
    m_sellBtn->setGeometry(buyLeft + int(kButtonWidth) + kInfoCellButtonGap, buttonTop,
                           int(kButtonWidth), int(kButtonHeight));
    m_bottomLine->setGeometry(0, h - 1, w, 1);
}
