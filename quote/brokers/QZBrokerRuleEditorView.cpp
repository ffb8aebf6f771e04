/*
 * Lets the user compose a highlight rule, see it in a sample and manage the stored rules in a
 * list. The fields, m_needBold and the three colour texts hold the rule being edited;
 * saveSetAction gathers them into an Editor and leaves checking and storing to QZBrokerRules.
 * After a successful save or delete the view reads the stored list again instead of patching its
 * own copy. Whether a save adds or replaces depends on the title of the reset button, and a
 * replacement goes to m_selectSetRow.
 */
#include "quote/brokers/QZBrokerRuleEditorView.h"

#include "quote/brokers/BrokerMonitorListView.h"
#include "quote/brokers/QZBroMonSetCell.h"
#include "quote/brokers/QZBrokerQueueModel.h"

#include "common/QZSkinThemeManager.h"
#include "session/config/QZReferenceData.h"
#include "common/settings/QZColorWell.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kEditorResetTitle = QStringLiteral("重置");
const QString kEditorCancelTitle = QStringLiteral("取消");

// One font for the bold button, the sample and the list, so the preview has the size and weight
// the list will show.
QFont brokerRuleFont(bool bold)
{
    QFont font;
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

void brokerRuleFieldEnabled(QLineEdit *field, bool enabled)
{
    field->setEnabled(enabled);
    QPalette palette = field->palette();
    // setColor without a colour group sets active, inactive and disabled alike, so a disabled
    // field keeps the dark text and differs by its ground only.
    palette.setColor(QPalette::Base, QColor(enabled ? QStringLiteral("#ffffff") : QStringLiteral("#f9f9f9")));
    palette.setColor(QPalette::Text, QColor(QStringLiteral("#181818")));
    field->setPalette(palette);
}

// A well shows a stored colour text; "#######" is the clear colour.
QColor brokerRuleWellColor(const QString &text)
{
    const QColor color = qz::QZBrokerQueueModel::colorOf(text);
    // colorOf gives an invalid colour for "#######", which the well needs as its own clear colour.
    return color.isValid() ? color : QZColorWell::clearColor();
}

} // namespace

QZBrokerStyleSample::QZBrokerStyleSample(QWidget *parent) : QWidget(parent)
{
    sampleFont = brokerRuleFont(false);
}

void QZBrokerStyleSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The half pixel inset puts the 1 pixel pen on pixel centres; without it the right and bottom
    // edges would fall outside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Ground, border and text are painted in this order, so the fill covers neither of the others.
    if (bgColor.isValid() && bgColor.alpha() > 0)
        painter.fillRect(rect(), bgColor);
    if (borderColor.isValid() && borderColor.alpha() > 0) {
        painter.setPen(QPen(borderColor, 1));
        painter.drawRect(box);
    }
    painter.setFont(sampleFont);
    painter.setPen(textColor);
    painter.drawText(rect(), Qt::AlignCenter, text);
}

QZBrokerRuleEditorView::QZBrokerRuleEditorView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("secStyleView"));
    setAutoFillBackground(false);
    m_borkerBtn = new QRadioButton(QStringLiteral("按经纪商"), this);
    m_borkerBtn->setObjectName(QStringLiteral("borkerBtn"));
    m_setNoBtn = new QRadioButton(QStringLiteral("按席位号"), this);
    m_setNoBtn->setObjectName(QStringLiteral("setNoBtn"));
    auto *group = new QButtonGroup(this);
    group->addButton(m_borkerBtn);
    group->addButton(m_setNoBtn);
    connect(m_borkerBtn, &QRadioButton::clicked, this, [this] { selectBrokersOrSeatNoAction(true); });
    connect(m_setNoBtn, &QRadioButton::clicked, this, [this] { selectBrokersOrSeatNoAction(false); });

    // The tag tells the fields apart in field(), setFieldText() and onFieldEdited: 1 is the name,
    // 2 and 3 are the first and second seat.
    const auto makeField = [this](const char *name, int tag, const QString &placeholder) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setProperty("tag", tag);
        field->setPlaceholderText(placeholder);
        // textEdited comes from user input only, so the setText below does not call this handler
        // again.
        connect(field, &QLineEdit::textEdited, this, [this, field, tag] {
            if (tag != 1) {
                // Seats are four digits at most.
                const QString filtered = qz::QZBrokerRules::filterSeatText(field->text());
                // setText moves the cursor to the end, so it is called only when the filter
                // removed something; an edit in the middle of a valid seat keeps its place.
                if (filtered != field->text())
                    field->setText(filtered);
            }
            // Told after filtering, so the receiver reads the text that stays in the field.
            if (onFieldEdited)
                onFieldEdited(field, tag);
        });
        return field;
    };
    m_brokersTxt = makeField("brokersTxt", 1, QStringLiteral("经纪商名称"));
    m_firSeatNoTxt = makeField("firSeatNoTxt", 2, QStringLiteral("席位号"));
    m_secSeatNoTxt = makeField("secSeatNoTxt", 3, QStringLiteral("席位号"));

    m_fontBoldBtn = new QPushButton(QStringLiteral("B"), this);
    m_fontBoldBtn->setObjectName(QStringLiteral("fontBoldBtn"));
    m_fontBoldBtn->setProperty("tag", 0);
    m_fontBoldBtn->setStyleSheet(QString());
    connect(m_fontBoldBtn, &QPushButton::clicked, this, [this] { setInfoStyle(); });
    const auto makeWell = [this](const char *name) {
        auto *well = new QZColorWell(this);
        well->setObjectName(QLatin1String(name));
        well->setDelegate(this);
        return well;
    };
    m_fontColorBtn = makeWell("fontColorBtn");
    m_borderBtn = makeWell("borderBtn");
    m_baseOfColorBtn = makeWell("baseOfColorBtn");
    m_demoBgView = new QWidget(this);
    m_demoBgView->setObjectName(QStringLiteral("demoBgView"));
    // The sample itself paints no ground for a rule without one, so this parent supplies the white
    // behind it.
    m_demoBgView->setAutoFillBackground(true);
    QPalette white = m_demoBgView->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_demoBgView->setPalette(white);
    m_demoLbl = new QZBrokerStyleSample(m_demoBgView);
    m_demoLbl->setObjectName(QStringLiteral("demoLbl"));

    m_saveSetBtn = new QPushButton(QStringLiteral("保存"), this);
    m_saveSetBtn->setObjectName(QStringLiteral("saveSetBtn"));
    QPalette save = m_saveSetBtn->palette();
    save.setColor(QPalette::Button, QColor(QStringLiteral("#067DFF")));
    save.setColor(QPalette::ButtonText, Qt::white);
    m_saveSetBtn->setPalette(save);
    connect(m_saveSetBtn, &QPushButton::clicked, this, [this] { saveSetAction(); });
    m_resetBtn = new QPushButton(kEditorResetTitle, this);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    connect(m_resetBtn, &QPushButton::clicked, this, [this] { resetAction(); });

    m_secSetTab = new qz::BrokerMonitorListView(this);
    m_secSetTab->setObjectName(QStringLiteral("secSetTab"));
    m_secSetTab->rowColor = [](int row) {
        return QColor(row % 2 == 0 ? QStringLiteral("#F9F9F9") : QStringLiteral("#FFFFFF"));
    };
    // Keeps m_selectSetRow, the row a modification overwrites, in step with the list.
    m_secSetTab->onSelectionChanged = [this](int row) { m_selectSetRow = row; };
    m_secSetTab->paintRow = [this](QPainter &painter, int row, const QRectF &rect, bool, bool) {
        // The list keeps its own row count from the last reloadData, so a row is checked against
        // the rules before it is read.
        if (row < 0 || row >= m_setStyleArr.size())
            return;
        // A rule is target, style, type, and a style is bold, text, border and ground colour.
        // value() gives an empty QVariant for a missing entry, so a short rule is drawn plain
        // instead of failing.
        const QVariantList rule = m_setStyleArr.at(row).toList();
        const QVariantList style = rule.value(1).toList();
        QZBroMonSetCell cell;
        cell.setIdentifier(QString::number(row));
        cell.name = rule.value(0).toString();
        cell.styleFont = brokerRuleFont(style.value(0).toBool());
        const QColor text = qz::QZBrokerQueueModel::colorOf(style.value(1).toString());
        // Text must have some colour, so black stands in for none; border and ground may stay
        // invalid.
        cell.styleTextColor = text.isValid() ? text : QColor(Qt::black);
        cell.styleBorderColor = qz::QZBrokerQueueModel::colorOf(style.value(2).toString());
        cell.styleBgColor = qz::QZBrokerQueueModel::colorOf(style.value(3).toString());
        cell.paint(painter, rect);
    };
    m_secSetTab->onPress = [this](int row, const QPointF &local) {
        // Cells are not kept: one is made for the press, with the row as its identifier and this
        // view as the delegate for the modify and delete actions.
        QZBroMonSetCell cell;
        cell.setIdentifier(QString::number(row));
        cell.setDelegate(this);
        cell.mouseDown(local, m_secSetTab->viewport()->width());
    };

    // Loading: bold off, no colours, name mode, the stored rules, and the
    // retired key cleared.
    m_fontBoldBtn->setProperty("tag", 0);
    // Enables and disables the fields, so it has to follow their creation.
    selectBrokersOrSeatNoAction(true);
    m_selectSetRow = -1;
    m_setStyleArr = qz::QZBrokerRules::stored();
    qz::QZBrokerRules::clearRetiredKey();
    m_needBold = false;
    // Gives every editing value its start state, including the bold tag, which it leaves at 0 so
    // that the first click turns bold on.
    initUI();
    // Takes the row count from m_setStyleArr, so the rules are loaded before it.
    reloadRules();
    resize(520, 308);
}

QZBrokerRuleEditorView::~QZBrokerRuleEditorView()
{
    // The wells are children and are destroyed by the QWidget base after this class's part is
    // gone; clearing the delegate keeps them from calling into it.
    for (QZColorWell *well : {m_fontColorBtn, m_borderBtn, m_baseOfColorBtn})
        well->setDelegate(nullptr);
}

// Gives nullptr for a tag other than 1 to 3, which callers have to check.
QLineEdit *QZBrokerRuleEditorView::field(int tag) const
{
    switch (tag) {
    case 1:
        return m_brokersTxt;
    case 2:
        return m_firSeatNoTxt;
    case 3:
        return m_secSeatNoTxt;
    default:
        return nullptr;
    }
}

void QZBrokerRuleEditorView::setFieldText(int tag, const QString &text)
{
    // setText does not emit textEdited, so a chosen result neither passes the seat filter nor
    // reports through onFieldEdited, which would look like another edit by the user.
    if (QLineEdit *f = field(tag))
        f->setText(text);
}

bool QZBrokerRuleEditorView::isAddMode() const
{
    // The button's title is the mode itself: the reset title means add, the cancel title means
    // modify. Changing either text elsewhere would change what a save does.
    return m_resetBtn->text() == kEditorResetTitle;
}

void QZBrokerRuleEditorView::reloadRules()
{
    m_secSetTab->reloadData(int(m_setStyleArr.size()));
    // The reload may change the list's selection, so the row is read back rather than assumed.
    m_selectSetRow = m_secSetTab->selectedRow();
}

// ---- Saving -----------------------------------------------------------------------

void QZBrokerRuleEditorView::saveSetAction()
{
    // Both modes' fields are copied; save() reads the name or the seats according to nameMode and
    // ignores the others.
    qz::QZBrokerRules::Editor editor;
    editor.nameMode = m_borkerBtn->isChecked();
    editor.name = m_brokersTxt->text();
    editor.firstSeat = m_firSeatNoTxt->text();
    editor.secondSeat = m_secSeatNoTxt->text();
    editor.bold = m_needBold;
    editor.txtColorStr = m_txtColorStr;
    editor.borderColorStr = m_borderColorStr;
    editor.bgColorStr = m_bgColorStr;
    // Alone (outside the monitor) names are checked against the broker list.
    const QZTradeBrokers::Brokers brokers =
        m_brokersInUse ? m_brokersInUse() : QZReferenceData::shared()->tradeBrokers()->tradeBrokersVo();
    const qz::QZBrokerRules::SaveResult result = qz::QZBrokerRules::save(editor, isAddMode(), m_selectSetRow, brokers);
    switch (result.outcome) {
    case qz::QZBrokerRules::SaveResult::Outcome::Refused:
        // A refusal leaves the fields and the mode as they are, so the user can correct the entry
        // and save again.
        popWarningWindow(result.warning);
        return;
    case qz::QZBrokerRules::SaveResult::Outcome::NoSelection:
        // No rule left to modify: nothing is stored, the editor adds again.
        resetAction();
        return;
    case qz::QZBrokerRules::SaveResult::Outcome::Saved:
        break;
    }
    // Reads back what was stored, so the list shows the saved state, before the editor returns to
    // add mode.
    m_setStyleArr = qz::QZBrokerRules::stored();
    reloadRules();
    resetAction();
}

void QZBrokerRuleEditorView::resetAction()
{
    // Leaves modify mode. The choice between name and seat is not touched, so the next rule starts
    // in the mode used last.
    if (m_resetBtn->text() == kEditorCancelTitle)
        m_resetBtn->setText(kEditorResetTitle);
    initUI();
}

void QZBrokerRuleEditorView::initUI()
{
    m_brokersTxt->clear();
    m_firSeatNoTxt->clear();
    m_secSeatNoTxt->clear();
    m_needBold = false;
    m_txtColorStr = m_borderColorStr = m_bgColorStr = qz::QZBrokerRules::kNoColor;
    m_demoLbl->sampleFont = brokerRuleFont(false);
    m_demoLbl->borderColor = QColor();
    m_demoLbl->bgColor = QColor();
    m_demoLbl->textColor = Qt::black;
    m_demoLbl->update();
    // setInfoStyle turns bold on for tag 0 and off for any other, then flips the tag. With 1 here
    // it sets plain and leaves 0, so the next click gives bold.
    m_fontBoldBtn->setProperty("tag", 1);
    setInfoStyle();
    for (QZColorWell *well : {m_fontColorBtn, m_borderBtn, m_baseOfColorBtn})
        well->setColorAndClose(QZColorWell::clearColor());
}

void QZBrokerRuleEditorView::selectBrokersOrSeatNoAction(bool nameMode)
{
    (nameMode ? m_borkerBtn : m_setNoBtn)->setChecked(true);
    // Just one kind of target can be edited at a time. setChecked does not emit clicked, so the
    // radio buttons' handlers do not call this again.
    brokerRuleFieldEnabled(m_brokersTxt, nameMode);
    brokerRuleFieldEnabled(m_firSeatNoTxt, !nameMode);
    brokerRuleFieldEnabled(m_secSeatNoTxt, !nameMode);
}

void QZBrokerRuleEditorView::setInfoStyle()
{
    // The tag holds what the next call will do, not the present state: 0 makes the text bold and
    // becomes 1, 1 makes it plain and becomes 0. Code that wants a given state sets the tag first
    // and then calls this.
    const bool bold = m_fontBoldBtn->property("tag").toInt() == 0;
    m_needBold = bold;
    m_fontBoldBtn->setFont(brokerRuleFont(bold));
    m_demoLbl->sampleFont = brokerRuleFont(bold);
    m_demoLbl->update();
    m_fontBoldBtn->setProperty("tag", bold ? 1 : 0);
    m_fontBoldBtn->setText(QStringLiteral("B"));
}

void QZBrokerRuleEditorView::colorWell(QZColorWell *well, const QColor &color, const QString &hexColorStr)
{
    // The hex text is what gets saved, the colour only feeds the sample, so both are set together.
    // A well that is neither border nor ground is the text colour.
    if (well == m_borderBtn) {
        m_borderColorStr = hexColorStr;
        m_demoLbl->borderColor = color;
    } else if (well == m_baseOfColorBtn) {
        m_bgColorStr = hexColorStr;
        m_demoLbl->bgColor = color;
    } else {
        m_txtColorStr = hexColorStr;
        // Clear text would be invisible in the sample, so it is shown in black while m_txtColorStr
        // keeps the text the well sent.
        m_demoLbl->textColor = QZColorWell::isClearColor(color) ? QColor(Qt::black) : color;
    }
    m_demoLbl->update();
}

void QZBrokerRuleEditorView::showRuleColor(QZColorWell *well, const QString &text)
{
    well->setColorAndClose(brokerRuleWellColor(text));
}

// ---- Modifying and deleting ------------------------------------------------------------

void QZBrokerRuleEditorView::modificationSetBtnAction(int row)
{
    m_secSetTab->selectRow(row);
    // This is the row the next save replaces, taken from the list after the selection.
    m_selectSetRow = m_secSetTab->selectedRow();
    qz::QZBrokerRules::Editor rule;
    rule.name = m_brokersTxt->text();
    // When the row holds no stored rule, the editor stays in its present mode with its fields
    // unchanged.
    if (!qz::QZBrokerRules::load(row, &rule))
        return;
    // Switches to modify mode, so it waits until the rule has been loaded.
    m_resetBtn->setText(kEditorCancelTitle);
    selectBrokersOrSeatNoAction(rule.nameMode);
    // Only the rule's own kind of field is filled. Text left in the other kind is disabled and
    // ignored by save().
    if (rule.nameMode) {
        m_brokersTxt->setText(rule.name);
    } else {
        m_firSeatNoTxt->setText(rule.firstSeat);
        m_secSeatNoTxt->setText(rule.secondSeat);
    }
    // The tag is the opposite of what it may seem: a bold rule needs 0, from which setInfoStyle
    // sets bold and leaves 1, so the next click makes it plain.
    m_fontBoldBtn->setProperty("tag", rule.bold ? 0 : 1);
    setInfoStyle();
    m_txtColorStr = rule.txtColorStr;
    showRuleColor(m_fontColorBtn, m_txtColorStr);
    const QColor text = qz::QZBrokerQueueModel::colorOf(m_txtColorStr);
    // "#######" gives an invalid colour here, and the sample's text then falls back to black, as
    // in the list.
    m_demoLbl->textColor = text.isValid() ? text : QColor(Qt::black);
    m_borderColorStr = rule.borderColorStr;
    showRuleColor(m_borderBtn, m_borderColorStr);
    m_demoLbl->borderColor = qz::QZBrokerQueueModel::colorOf(m_borderColorStr);
    m_bgColorStr = rule.bgColorStr;
    showRuleColor(m_baseOfColorBtn, m_bgColorStr);
    m_demoLbl->bgColor = qz::QZBrokerQueueModel::colorOf(m_bgColorStr);
    m_demoLbl->update();
}

void QZBrokerRuleEditorView::removeSetBtnAction(int row)
{
    m_secSetTab->selectRow(row);
    QMessageBox alert(QMessageBox::Information, QStringLiteral("删除确认"), QStringLiteral("删除"), QMessageBox::NoButton, this);
    alert.setInformativeText(QStringLiteral("您确定要将该设置删除吗?"));
    alert.setIconPixmap(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZTrade_answer")));
    alert.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
    alert.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // 0 is the confirm button, added first. Any other answer, also -1 when no button was clicked,
    // keeps the rule.
    if (runAlert(alert) != 0)
        return;
    // Leaves modify mode before the removal, because later rows move up by one. If row 3 were
    // being modified and row 1 deleted, a save to row 3 would hit the rule that used to be row 4.
    resetAction();
    if (!qz::QZBrokerRules::remove(row))
        return;
    m_setStyleArr = qz::QZBrokerRules::stored();
    reloadRules();
}

void QZBrokerRuleEditorView::popWarningWindow(const QString &warning)
{
    QMessageBox alert(QMessageBox::Information, QStringLiteral("警告"), QStringLiteral("警告"), QMessageBox::NoButton, this);
    alert.setInformativeText(warning);
    alert.setIconPixmap(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZTrade_answer")));
    alert.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
    // There is a single button, so the answer carries nothing.
    runAlert(alert);
}

int QZBrokerRuleEditorView::runAlert(QMessageBox &alert)
{
    // A runner replaces the modal loop, so the calling code goes on without a dialog and has to
    // get the same kind of index.
    if (m_alertRunner)
        return m_alertRunner(alert);
    alert.exec();
    // clickedButton may be null, for which indexOf gives -1.
    return int(alert.buttons().indexOf(alert.clickedButton()));
}

// ---- Layout -----------------------------------------------------------------------------

void QZBrokerRuleEditorView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void QZBrokerRuleEditorView::layoutChildren()
{
    // Fixed positions, which paintEvent matches with its captions; moving a control means moving
    // its caption too. Only the list follows the size of the view, from 96 pixels down.
    const int w = width();
    m_borkerBtn->setGeometry(14, 10, 84, 22);
    m_brokersTxt->setGeometry(100, 10, 150, 22);
    m_setNoBtn->setGeometry(14, 40, 84, 22);
    m_firSeatNoTxt->setGeometry(100, 40, 64, 22);
    m_secSeatNoTxt->setGeometry(186, 40, 64, 22);
    m_fontBoldBtn->setGeometry(262, 10, 24, 22);
    m_fontColorBtn->setGeometry(322, 10, 40, 22);
    m_borderBtn->setGeometry(396, 10, 40, 22);
    m_baseOfColorBtn->setGeometry(470, 10, 40, 22);
    m_demoBgView->setGeometry(262, 40, 100, 22);
    m_demoLbl->setGeometry(20, 2, 60, 18);
    m_saveSetBtn->setGeometry(376, 40, 62, 22);
    m_resetBtn->setGeometry(444, 40, 62, 22);
    m_secSetTab->setGeometry(0, 96, w, height() - 96);
}

void QZBrokerRuleEditorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#F9F9F9")));
    QFont font = this->font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#181818")));
    // Stands in the gap between the two seat fields, which end at 164 and start at 186.
    painter.drawText(QRectF(168, 40, 16, 22), Qt::AlignCenter, QStringLiteral("至"));
    painter.drawText(QRectF(290, 10, 30, 22), Qt::AlignCenter, QStringLiteral("文字"));
    painter.drawText(QRectF(364, 10, 30, 22), Qt::AlignCenter, QStringLiteral("边框"));
    painter.drawText(QRectF(438, 10, 30, 22), Qt::AlignCenter, QStringLiteral("背景"));
    painter.fillRect(QRectF(0, 70, width(), 1), QColor(QStringLiteral("#D8D8D8")));
    painter.drawText(QRectF(10, 72, 200, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("设置列表"));
    // The two right captions are measured from the right edge, so they stay above the columns when
    // the view is widened.
    painter.drawText(QRectF(width() - 150, 72, 60, 24), Qt::AlignCenter, QStringLiteral("样式"));
    painter.drawText(QRectF(width() - 72, 72, 64, 24), Qt::AlignCenter, QStringLiteral("操作"));
}
