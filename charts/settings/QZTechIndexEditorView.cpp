/*
 * Shows one indicator editor as Qt widgets built from its spec, and hands user input to the logic
 * object, which owns the values. Input goes from a widget's signal to m_logic, and any corrected
 * text in the outcome goes back into the field; stored values go the other way, from m_logic
 * through setupUI() to the widgets. Widgets are found again by tag, flag key or colour title, so
 * buildContent() has to run before setupUI(). Colours are picked in a shared panel and arrive in
 * colorChangeNotification() under the line's title.
 */
#include "charts/settings/QZTechIndexEditorView.h"

#include "charts/settings/QZTechColorPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The settings window keeps one look in either skin.
const char *const kTechEditorStyle =
    "QLabel { color: #000000; background: transparent; font-size: 12px; }"
    "QCheckBox { color: #000000; font-size: 12px; }"
    "QLineEdit { color: #000000; background: #ffffff; border: 1px solid #acacac; border-radius: 2px;"
    " padding: 1px 4px; font-size: 12px; }"
    "QLineEdit:focus { border-color: #116CD6; }";

} // namespace

// Null for a name without an editor. The spec comes from a table that is built once and kept, so
// the view may hold on to references into it.
QZTechIndexEditorView *QZTechIndexEditorView::techEditorView(const QString &name, QWidget *parent)
{
    const qz::TechEditorSpec *spec = qz::TechEditorTables::specForName(name);
    return spec ? new QZTechIndexEditorView(*spec, parent) : nullptr;
}

QZTechIndexEditorView::QZTechIndexEditorView(const qz::TechEditorSpec &spec, QWidget *parent)
    : QWidget(parent), m_logic(spec)
{
    setObjectName(spec.className);
    // Light controls in either skin: the boxes of the switches stay visible.
    QPalette light = palette();
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Window, QColor(0xE6, 0xE6, 0xE6));
    light.setColor(QPalette::Button, QColor(0xF4, 0xF4, 0xF4));
    light.setColor(QPalette::Highlight, QColor(0x11, 0x6C, 0xD6));
    setPalette(light);
    setStyleSheet(QString::fromLatin1(kTechEditorStyle));
    setup();
}

void QZTechIndexEditorView::setup()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *content = buildContent();
    if (spec().layout == qz::TechEditorSpec::Scrolling) {
        auto *scrollView = new QScrollArea(this);
        scrollView->setObjectName(QStringLiteral("scrollView"));
        scrollView->setFrameShape(QFrame::NoFrame);
        scrollView->setWidgetResizable(false);
        scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrollView->setStyleSheet(QStringLiteral(
            "QScrollArea { background: transparent; }"
            "QScrollBar:vertical { width: 8px; background: transparent; }"
            "QScrollBar::handle:vertical { background: #7a7a7a; border-radius: 4px; min-height: 20px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"));
        // With widgetResizable off the scroll area leaves the content's size alone, so the size
        // from the spec has to be set here. setWidget() then takes ownership of the content.
        content->setFixedSize(spec().contentSize);
        scrollView->setWidget(content);
        scrollView->viewport()->setAutoFillBackground(false);
        // setWidget() turns autoFillBackground on for its widget, so this has to come after it for
        // the background to stay transparent.
        content->setAutoFillBackground(false);
        outer->addWidget(scrollView);
    } else {
        outer->addWidget(content);
    }

    m_logic.load();
    setupUI();
    // Replaces the working copy with a fresh load and repaints. The colour panel is shared between
    // editors, so its colour is updated only while it is visible and was opened by this one; the
    // validity check keeps a missing colour out of it.
    m_resetBlock = [this] {
        m_logic.load();
        setupUI();
        qz::TechColorPanel *panel = qz::TechColorPanel::shared();
        if (panel->isVisible() && panel->opener() == this) {
            const QColor color = m_logic.colorForTitle(panel->title());
            if (color.isValid())
                panel->setColorQuietly(color);
        }
    };
}

QWidget *QZTechIndexEditorView::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("contentView"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);

    auto *fieldsGrid = new QGridLayout;
    fieldsGrid->setHorizontalSpacing(10);
    fieldsGrid->setVerticalSpacing(6);
    // More than four fields are split over two columns and filled downwards, with three grid
    // columns per group. Seven fields give (7 + 1) / 2 = 4 rows, so index 5 lands in row 1, grid
    // column 3.
    const int fieldColumns = spec().fields.size() > 4 ? 2 : 1;
    const int fieldRows = int((spec().fields.size() + fieldColumns - 1) / fieldColumns);
    for (int i = 0; i < spec().fields.size(); ++i) {
        const qz::TechFieldSpec &f = spec().fields.at(i);
        const int row = i % fieldRows;
        const int col = (i / fieldRows) * 3;
        auto *label = new QLabel(f.label, content);
        auto *field = new QLineEdit(content);
        field->setObjectName(f.outlet);
        field->setProperty("tag", f.tag);
        field->setFixedWidth(64);
        field->setToolTip(QStringLiteral("%1 - %2").arg(f.rule.min).arg(f.rule.max));
        const int tag = f.tag;
        connect(field, &QLineEdit::textEdited, this, [this, tag](const QString &text) { fieldTextEdited(tag, text); });
        connect(field, &QLineEdit::editingFinished, this, [this, tag] { fieldEditingFinished(tag); });
        m_fields.insert(f.tag, field);
        fieldsGrid->addWidget(label, row, col);
        fieldsGrid->addWidget(field, row, col + 1);
    }
    fieldsGrid->setColumnStretch(fieldColumns * 3, 1);
    layout->addLayout(fieldsGrid);

    auto *lineView = new QWidget(content);
    lineView->setObjectName(QStringLiteral("lineView"));
    lineView->setFixedHeight(1);
    lineView->setStyleSheet(QStringLiteral("background: #acacac;"));
    layout->addWidget(lineView);

    auto *linesGrid = new QGridLayout;
    linesGrid->setHorizontalSpacing(10);
    linesGrid->setVerticalSpacing(6);
    const int lineColumns = spec().lines.size() > 4 ? 2 : 1;
    const int lineRows = int((spec().lines.size() + lineColumns - 1) / lineColumns);
    for (int i = 0; i < spec().lines.size(); ++i) {
        const qz::TechLineSpec &l = spec().lines.at(i);
        const int row = i % lineRows;
        const int col = (i / lineRows) * 3;
        auto *box = new QCheckBox(l.label, content);
        box->setObjectName(l.outlet);
        const QString key = l.key;
        connect(box, &QCheckBox::clicked, this, [this, key](bool on) { m_logic.switchClicked(key, on); });
        m_switches.insert(l.key, box);
        linesGrid->addWidget(box, row, col);
        if (!l.colorTitle.isEmpty()) {
            auto *button = new QPushButton(content);
            // Cuts Btn off the switch's name: ma1Btn becomes ma1ColorBtn.
            button->setObjectName(l.outlet.chopped(3) + QStringLiteral("ColorBtn"));
            button->setFixedSize(36, 16);
            button->setCursor(Qt::PointingHandCursor);
            button->setToolTip(l.colorTitle);
            // The lambda copies this pointer, which outlives the loop because it refers to the
            // element in the spec's own list; it stays good while that list is unchanged.
            const qz::TechLineSpec *line = &l;
            connect(button, &QPushButton::clicked, this, [this, line] { colorBtnClick(*line); });
            m_colorButtons.insert(l.colorTitle, button);
            linesGrid->addWidget(button, row, col + 1);
        }
    }
    linesGrid->setColumnStretch(lineColumns * 3, 1);
    layout->addLayout(linesGrid);
    layout->addStretch(1);
    return content;
}

// Brings the widgets in line with the working copy without storing anything: setText() does not
// trigger textEdited, and the boxes are set with their signals blocked.
void QZTechIndexEditorView::setupUI()
{
    for (const qz::TechFieldSpec &f : spec().fields) {
        if (QLineEdit *field = m_fields.value(f.tag))
            field->setText(QString::number(m_logic.value(f.key)));
    }
    for (const qz::TechLineSpec &l : spec().lines) {
        if (QPushButton *button = m_colorButtons.value(l.colorTitle))
            paintColorButton(button, m_logic.color(l.colorKey));
        if (QCheckBox *box = m_switches.value(l.key)) {
            const QSignalBlocker quiet(box);
            box->setChecked(m_logic.flag(l.key));
        }
    }
}

// Repainting only after a real difference keeps half-typed text in place when a refresh brings
// nothing new.
void QZTechIndexEditorView::refreshFromStore()
{
    if (m_logic.refreshFromStore())
        setupUI();
}

void QZTechIndexEditorView::fieldTextEdited(int tag, const QString &text)
{
    const qz::TechFieldOutcome out = m_logic.textDidChange(tag, text);
    if (out.text) {
        if (QLineEdit *field = m_fields.value(tag))
            field->setText(*out.text);
    }
}

// Runs on Return or when the focus leaves, and settles what typing left open: a 1 in a field of 2
// to 90 becomes 2.
void QZTechIndexEditorView::fieldEditingFinished(int tag)
{
    QLineEdit *field = m_fields.value(tag);
    if (!field)
        return;
    const qz::TechFieldOutcome out = m_logic.textDidEndEditing(tag, field->text());
    if (out.text)
        field->setText(*out.text);
}

// The title tells the panel which line is being coloured, and passing this view as opener is what
// lets m_resetBlock recognise later that the panel belongs to it.
void QZTechIndexEditorView::colorBtnClick(const qz::TechLineSpec &line)
{
    qz::TechColorPanel::shared()->openFor(this, line.colorTitle, m_logic.color(line.colorKey));
}

void QZTechIndexEditorView::colorChangeNotification(const QString &title, const QColor &color)
{
    // A title that is not in this editor ends here. Otherwise only the one button is repainted,
    // because setupUI() would also overwrite text still being typed.
    if (!m_logic.colorChanged(title, color))
        return;
    if (QPushButton *button = m_colorButtons.value(title))
        paintColorButton(button, color);
}

void QZTechIndexEditorView::paintColorButton(QPushButton *button, const QColor &color)
{
    // The property keeps the full colour, while color.name() gives #RRGGBB without alpha, so a
    // translucent line colour shows as opaque on the button.
    button->setProperty("lineColor", color);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #8a8a8a; border-radius: 2px; }")
                              .arg(color.isValid() ? color.name() : QStringLiteral("transparent")));
}
