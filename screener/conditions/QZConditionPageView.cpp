/*
 * Builds the rows of from and to fields out of the logic's range table and keeps fields and logic
 * in step. A user's edit goes from the field through rangeTextEdited to the logic, whose answer
 * may replace the typed text; showRangeTexts goes the other way and copies the logic's texts into
 * the fields. A field that gains focus reports to txtFieldDidBecomeFirstResponder, which moves the
 * highlight and runs the border callback. Rows are looked up by position, so the lists filled by
 * initRangeRows have to stay in row order.
 */
#include "screener/conditions/QZConditionPageView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZTipsButton.h"

#include <QLabel>

namespace qz {

namespace {
// The columns of a row join without gaps: title 8 to 100, from field 100 to 170, to label 170 to
// 188, to field 188 to 258. That leaves 12 of the 270 page width on the right.
constexpr int kConditionTitleX = 8;
constexpr int kConditionTitleWidth = 92;
constexpr int kConditionFromX = 100;
constexpr int kConditionFieldWidth = 70;
constexpr int kConditionToLabelWidth = 18;
constexpr int kConditionFieldHeight = 22;
} // namespace

QZConditionPageView::QZConditionPageView(std::vector<QZConditionRange> ranges, bool hasChoices,
                                         int pageHeight, QWidget *parent)
    : QWidget(parent)
    , m_logic(std::make_unique<QZConditionPageLogic>(std::move(ranges), hasChoices))
{
    resize(kPageWidth, pageHeight);
}

QZConditionPageView::QZConditionPageView(std::unique_ptr<QZConditionPageLogic> logic, int pageHeight,
                                         QWidget *parent)
    : QWidget(parent)
    , m_logic(std::move(logic))
{
    resize(kPageWidth, pageHeight);
}

// Works while the members are still alive. The child fields are deleted later, by the QWidget base
// destructor, when the lists and the logic are gone, so a focus report at that point would reach
// destroyed members.
QZConditionPageView::~QZConditionPageView()
{
    // The fields report their focus loss while they are torn down.
    for (QZConditionRangeField *field : std::as_const(m_textfieldsArrM))
        field->setResponDelegate(nullptr);
}

void QZConditionPageView::setCountBlock(CountBlock block)
{
    m_logic->setCountBlock(std::move(block));
}

QZTipsButton *QZConditionPageView::makeTitleButton(const QString &title, const QString &tip,
                                                   const QSizeF &tipSize, const QRect &frame)
{
    auto *button = new QZTipsButton(QRect(), title, 12, tip, tipSize, true,
                                    QZSkinThemeManager::shareSkinManager()->colorForName(kTheme_t_main), this);
    button->setGeometry(frame);
    return button;
}

// Meant to run once per page: fromField and toField look for row r at 2r and 2r + 1, so a second
// call would append widgets that no row lookup reaches. With firstRowTop 40, row 2 lies at 40 + 2
// * 31 = 102.
void QZConditionPageView::initRangeRows(int firstRowTop)
{
    const QColor titleColor = QZSkinThemeManager::shareSkinManager()->colorForName(kTheme_t_main);
    const auto &ranges = m_logic->ranges();
    for (size_t i = 0; i < ranges.size(); ++i) {
        const QZConditionRange &range = ranges[i];
        const int top = firstRowTop + int(i) * kRowPitch;
        QZTipsButton *title = makeTitleButton(range.title, range.tip, range.tipSize,
                                              QRect(kConditionTitleX, top, kConditionTitleWidth, kConditionFieldHeight));
        title->setObjectName(range.stem + QStringLiteral("Btn"));
        m_titleButtons.append(title);

        int x = kConditionFromX;
        for (bool toField : {false, true}) {
            auto *field = new QZConditionRangeField(this);
            field->setObjectName(range.stem + (toField ? QStringLiteral("ToTF") : QStringLiteral("FromTF")));
            field->setGeometry(x, top, kConditionFieldWidth, kConditionFieldHeight);
            field->setResponDelegate(this);
            const int row = int(i);
            // textEdited fires for the user's input and not for setText, so texts put in by
            // showRangeTexts or rangeTextEdited do not come back here as edits.
            connect(field, &QLineEdit::textEdited, this, [this, field, row, toField](const QString &text) {
                rangeTextEdited(field, row, toField, text);
            });
            m_textfieldsArrM.append(field);
            if (!toField) {
                auto *to = new QLabel(QStringLiteral("至"), this);
                // The object names count from 1: row 0 has zhi1.
                to->setObjectName(QStringLiteral("zhi%1").arg(i + 1));
                to->setAlignment(Qt::AlignCenter);
                to->setGeometry(x + kConditionFieldWidth, top, kConditionToLabelWidth, kConditionFieldHeight);
                QPalette palette = to->palette();
                palette.setColor(QPalette::WindowText, titleColor);
                to->setPalette(palette);
                m_toLabels.append(to);
                x += kConditionFieldWidth + kConditionToLabelWidth;
            }
        }
    }
}

void QZConditionPageView::rangeTextEdited(QZConditionRangeField *field, int row, bool toField,
                                          const QString &text)
{
    // The logic returns the text the field should show; the same text back means the edit stands.
    const QString shown = m_logic->rangeEdited(row, toField, text);
    if (shown == text)
        return;
    // Undone: the caret goes back to where the edit began.
    const int cursor = field->cursorPosition() - int(text.size() - shown.size());
    // setText moves the caret to the end, so the position was worked out before it. If 12a is
    // typed with the caret at 3 and 12 comes back, the caret goes to 3 - (3 - 2) = 2. Caret 1 in a
    // six-character text replaced by an empty one would give 1 - 6 = -5, hence the bound.
    field->setText(shown);
    field->setCursorPosition(qBound(0, cursor, int(shown.size())));
}

void QZConditionPageView::showRangeTexts(bool resetEveryBorder)
{
    for (int row = 0; row < int(m_logic->ranges().size()); ++row) {
        for (bool isTo : {false, true}) {
            QZConditionRangeField *field = isTo ? toField(row) : fromField(row);
            const QString &text = isTo ? m_logic->toText(row) : m_logic->fromText(row);
            if (field->text() != text)
                field->setText(text);
            // An empty field gets the normal border even when resetEveryBorder is false, so a
            // highlight outlasts this call on filled fields only.
            field->applyContentLook(resetEveryBorder || text.isEmpty());
        }
    }
}

// A row out of range is ignored. applyContentLook picks the background by content and knows
// nothing of disabled rows, so after showRangeTexts a disabled row needs a backgroundOnly pass to
// look disabled again.
void QZConditionPageView::disableRangeRow(int row, bool backgroundOnly)
{
    if (row < 0 || row >= int(m_logic->ranges().size()))
        return;
    for (QZConditionRangeField *field : {fromField(row), toField(row)}) {
        field->setBackgroundColorKey(QString::fromLatin1(kTheme_kmain_inenable));
        if (backgroundOnly)
            continue;
        field->setEnabled(false);
        field->setBorderColorKey(QString::fromLatin1(kTheme_f_inenable));
    }
    if (backgroundOnly)
        return;
    // The label and the title receive a fixed colour here, while the fields keep theme keys that
    // are resolved at each paint.
    const QColor disabledText = QZSkinThemeManager::shareSkinManager()->colorForName(kTheme_t_inenable);
    if (QLabel *to = toLabel(row)) {
        QPalette palette = to->palette();
        palette.setColor(QPalette::WindowText, disabledText);
        to->setPalette(palette);
    }
    if (QZTipsButton *title = titleButton(row)) {
        title->setTitleColor(disabledText);
        if (QZLabel *label = title->displayLabel())
            label->setTextColor(disabledText);
    }
}

void QZConditionPageView::updateTextFieldsBgColor()
{
    if (m_tmpTxtField)
        m_tmpTxtField->applyContentLook(false);
}

void QZConditionPageView::setTextFieldBorderColor(QZConditionRangeField *field, const QString &colorKey)
{
    if (field)
        field->setBorderColorKey(colorKey);
}

// The former field loses its highlight before the new one gets it; in the other order, focusing
// the same field again would end without a highlight. A sender that is not one of this page's
// range fields leaves m_tmpTxtField as it was.
void QZConditionPageView::txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field)
{
    if (m_tmpTxtField)
        m_tmpTxtField->applyContentLook(true);
    auto *rangeField = qobject_cast<QZConditionRangeField *>(field);
    if (rangeField && m_textfieldsArrM.contains(rangeField)) {
        setTextFieldBorderColor(rangeField, QString::fromLatin1(kTheme_f_high));
        m_tmpTxtField = rangeField;
    }
    if (m_borderBlock && m_tmpTxtField)
        m_borderBlock(m_tmpTxtField);
}

} // namespace qz
