/*
 * Shows the alert list as one painted widget inside a scroll area, with real widgets only for the
 * rows being edited. User actions go to m_logic, which changes its rows and emits rowsChanged;
 * reload then recomputes the row positions, rebuilds the editors and updates the buttons. Painting
 * and click handling share the same rectangle functions, so what is drawn and what reacts stay in
 * the same place. m_rowTops must match the logic's rows one to one, which holds as long as each
 * change to the number of rows ends in a reload.
 */
#include "alerts/QZStockMyWarningVC.h"

#include "alerts/QZStockWarningHeaderView.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZButtonColor.h"
#include "uikit/views/QZScroller.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <QVBoxLayout>

#include <algorithm>

// Every row painted by one view, so a reload of hundreds of alerts costs a
// paint of the rows in sight, not a widget tree per row.
class QZStockMyWarningRowsView : public QWidget
{
public:
    explicit QZStockMyWarningRowsView(QZStockMyWarningVC *page) : m_page(page)
    {
        setObjectName(QStringLiteral("QZStockMyWarningCell"));
        // paintRows fills no background, so Qt must go on clearing the area before each paint.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_page->paintRows(painter, event->rect());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // The position is relative to this widget, the same coordinates as the row tops, so
        // scrolling needs no correction.
        if (event->button() == Qt::LeftButton)
            m_page->rowsClicked(event->position().toPoint());
    }

private:
    QZStockMyWarningVC *m_page;
};

namespace {

// Leaves room for the check box, which covers x 6 to 21. The stock and status widths come from the
// header view, so both use the same values.
constexpr int kMyWarningStockX = 28;
constexpr int kMyWarningStockWidth = QZStockWarningHeaderView::kStockWidth;
constexpr int kMyWarningStatusWidth = QZStockWarningHeaderView::kStatusWidth;
constexpr int kMyWarningButtonWidth = 34;

} // namespace


// m_logic is a member that also has this page as its QObject parent. Members are destroyed before
// the QWidget base deletes its children, so it has left the child list by then and is not deleted
// twice.
QZStockMyWarningVC::QZStockMyWarningVC(QWidget *parent) : QWidget(parent), m_logic(this)
{
    setObjectName(QStringLiteral("QZStockMyWarningVC"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 6);
    layout->setSpacing(4);

    m_header = new QZStockWarningHeaderView(this);
    m_selectAll = m_header->warningTypeBtn();
    layout->addWidget(m_header);

    m_scroll = new QScrollArea(this);
    QZScroller::install(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_body = new QZStockMyWarningRowsView(this);
    m_scroll->setWidget(m_body);
    // reload sets the body's size itself from the row heights, so the scroll area must not stretch
    // it.
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll, 1);

    auto *bottom = new QHBoxLayout;
    m_addButton = new QPushButton(QStringLiteral("添加预警"), this);
    m_addButton->setObjectName(QStringLiteral("addStockWarning"));
    m_delete = new QPushButton(QStringLiteral("删除预警"), this);
    m_delete->setObjectName(QStringLiteral("deleteStockWarning"));
    m_switch = new QPushButton(QStringLiteral("关闭预警"), this);
    m_switch->setObjectName(QStringLiteral("turnOffStockWarning"));
    bottom->addWidget(m_addButton);
    bottom->addStretch(1);
    bottom->addWidget(m_delete);
    bottom->addWidget(m_switch);
    layout->addLayout(bottom);

    connect(m_header, &QZStockWarningHeaderView::selectedAll, this, [this](bool on) { m_logic.selectAll(on); });
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        if (m_add)
            m_add();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_logic.batchDelete();
        m_header->setAllSelected(false);
    });
    connect(m_switch, &QPushButton::clicked, this, [this] {
        m_logic.batchSwitch();
        m_header->setAllSelected(false);
    });
    connect(&m_logic, &qz::StockMyWarningLogic::rowsChanged, this, &QZStockMyWarningVC::reload);
    // Gives the body its size and the batch buttons their disabled state before a list has
    // arrived.
    reload();
}

void QZStockMyWarningVC::reload()
{
    // Each top is the sum of the heights above it: heights 28, 56 and 28 give tops 0, 28 and 84
    // and a body 112 high.
    m_rowTops.clear();
    int top = 0;
    for (const MyWarningListModel &row : m_logic.rows()) {
        m_rowTops.append(top);
        top += int(row.cellHeight);
    }
    // As wide as the viewport is once the rows are in: beside the vertical
    // bar they bring when taller than the area.
    const QSize room = m_scroll->maximumViewportSize();
    const int bar = top > room.height() ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    m_body->setFixedSize(std::max(0, room.width() - bar), top);
    // deleteLater is needed because this often runs inside a click on one of these editors: Done
    // calls editDone, which emits rowsChanged and lands here.
    for (QWidget *editor : std::as_const(m_editors))
        editor->deleteLater();
    m_editors.clear();
    for (int i = 0; i < m_logic.rows().size(); ++i) {
        if (!m_logic.rows().at(i).isEdit)
            continue;
        QWidget *editor = makeEditor(i);
        const QRect r = rowRect(i);
        // The editor takes the part below the 28 pixel text line. In a 56 pixel row it is 27 high,
        // which leaves the last pixel for the separator line.
        editor->setGeometry(r.left(), r.top() + int(qz::StockMyWarningLogic::kClosedHeight), r.width(),
                            r.height() - int(qz::StockMyWarningLogic::kClosedHeight) - 1);
        // A child added to a parent that is already visible stays hidden until it is shown.
        editor->show();
        m_editors.append(editor);
    }
    m_body->update();
    m_header->setAllSelected(m_logic.allSelected());
    m_delete->setEnabled(m_logic.batchEnabled());
    m_switch->setEnabled(m_logic.batchEnabled());
    m_switch->setText(m_logic.batchTitle());
}

void QZStockMyWarningVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The body's width and the editors' geometry depend on the viewport, so they are worked out
    // again.
    reload();
}

QRect QZStockMyWarningVC::rowRect(int index) const
{
    // An index out of range gives a null rectangle, which the three functions below pass on, so
    // callers need no check of their own.
    if (index < 0 || index >= m_rowTops.size())
        return {};
    return QRect(0, m_rowTops.at(index), m_body->width(), int(m_logic.rows().at(index).cellHeight));
}

QRect QZStockMyWarningVC::checkRect(int index) const
{
    const QRect r = rowRect(index);
    // A 16 pixel box with 6 above and 6 below is centred in the 28 pixel text line.
    return r.isNull() ? r : QRect(6, r.top() + 6, 16, 16);
}

QRect QZStockMyWarningVC::deleteRect(int index) const
{
    const QRect r = rowRect(index);
    // Placed from the right edge: in a row 300 wide, right() is 299, so it starts at 261 and ends
    // at 294. The height stays 28 for an open row too, so clicks beside the editor's fields do not
    // delete.
    return r.isNull() ? r : QRect(r.right() - 4 - kMyWarningButtonWidth, r.top(), kMyWarningButtonWidth, 28);
}

QRect QZStockMyWarningVC::editRect(int index) const
{
    const QRect d = deleteRect(index);
    // Moves 36 to the left, the button width and a gap of 2; next to a delete area starting at 261
    // this one starts at 225.
    return d.isNull() ? d : d.translated(-kMyWarningButtonWidth - 2, 0);
}

void QZStockMyWarningVC::paintRows(QPainter &painter, const QRect &area)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor text = skin->colorForName("kTheme_t_main");
    const QColor link = skin->colorForName("kTheme_t_link");
    const QColor grey(0x99, 0x99, 0x99);
    QColor line = text;
    line.setAlphaF(0.25);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < m_rowTops.size(); ++i) {
        const QRect r = rowRect(i);
        // Tops only increase, so rows above the area are skipped and the first one below it ends
        // the loop.
        if (r.bottom() < area.top())
            continue;
        if (r.top() > area.bottom())
            break;
        const MyWarningListModel &model = m_logic.rows().at(i);
        const StockRemindVo &vo = model.vo;
        const QRectF box = QRectF(checkRect(i)).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(text, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        if (model.isSelected) {
            painter.setPen(QPen(text, 1.8));
            // The tick is drawn in proportion to the box, which is 13 wide after the inset. For a
            // row at top 0 it runs from (10, 14) through about (13, 17.5) to (18, 10.5).
            painter.drawPolyline(QPolygonF({QPointF(box.left() + 2.5, box.center().y()),
                                            QPointF(box.left() + box.width() * 0.42, box.bottom() - 3),
                                            QPointF(box.right() - 2.5, box.top() + 3)}));
        }

        const QRect top(r.left(), r.top(), r.width(), 28);
        // Only the left edge of this rectangle is used: the status column starts its own width and
        // 6 pixels before the edit area.
        const QRect status = editRect(i).adjusted(-kMyWarningStatusWidth - 6, 0, 0, 0);
        painter.setPen(text);
        const QRect stockRect(kMyWarningStockX, top.top(), kMyWarningStockWidth, 28);
        painter.drawText(stockRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(qz::StockMyWarningLogic::stockText(vo),
                                                          Qt::ElideRight, kMyWarningStockWidth));
        // The condition gets what remains between the stock and status columns, with a small gap
        // at both ends, and is elided when the page is narrow.
        const QRect factor(stockRect.right() + 6, top.top(), status.left() - stockRect.right() - 12, 28);
        painter.drawText(factor, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(qz::StockMyWarningLogic::factorText(vo), Qt::ElideRight,
                                                          factor.width()));
        painter.setPen(vo.status() == 0 ? grey : text);
        painter.drawText(QRect(status.left(), top.top(), kMyWarningStatusWidth, 28), Qt::AlignLeft | Qt::AlignVCenter,
                         qz::StockMyWarningLogic::statusText(vo));
        painter.setPen(link);
        painter.drawText(editRect(i), Qt::AlignCenter, QStringLiteral("编辑"));
        painter.drawText(deleteRect(i), Qt::AlignCenter, QStringLiteral("删除"));
        painter.setPen(QPen(line, 1));
        painter.drawLine(QPointF(r.left(), r.bottom() + 0.5), QPointF(r.right(), r.bottom() + 0.5));
    }
}

void QZStockMyWarningVC::rowsClicked(const QPoint &at)
{
    // upper_bound finds the first row starting below the point, so the row before it is the
    // candidate. With tops 0, 28 and 84, y = 30 finds 84 and gives row 1. A point above the first
    // row gives -1, and one past the end fails the contains test.
    const auto hit = std::upper_bound(m_rowTops.cbegin(), m_rowTops.cend(), at.y());
    const int index = int(hit - m_rowTops.cbegin()) - 1;
    if (!rowRect(index).contains(at))
        return;
    // The box accepts clicks 4 pixels beyond each side, so the target is 24 by 24.
    if (checkRect(index).adjusted(-4, -4, 4, 4).contains(at))
        m_logic.setRowSelected(index, !m_logic.rows().at(index).isSelected);
    else if (editRect(index).contains(at))
        m_logic.toggleEdit(index);
    else if (deleteRect(index).contains(at))
        m_logic.deleteRow(index);
}

// Builds the editor from the row's model alone. It is made anew at each reload, so anything that
// must survive, such as typed text, the switch or the refusal, has to be stored in the row.
QWidget *QZStockMyWarningVC::makeEditor(int index)
{
    const MyWarningListModel &model = m_logic.rows().at(index);
    const StockRemindVo &vo = model.vo;
    auto *editor = new QWidget(m_body);
    editor->setObjectName(QStringLiteral("editView"));
    auto *bottom = new QHBoxLayout(editor);
    bottom->setContentsMargins(28, 0, 4, 2);
    auto *field = new QLineEdit(model.editValue, editor);
    field->setObjectName(QStringLiteral("editTextField"));
    // The alert's present value shows as a hint while nothing is typed.
    field->setPlaceholderText(QString::fromStdString(vo.remindvalue()));
    field->setFixedWidth(90);
    // Type 5 carries no value, so only the switch is offered; editDone skips the value check for
    // it as well.
    field->setVisible(vo.remindtype() != 5);
    auto *onOff = new QCheckBox(QStringLiteral("启用"), editor);
    onOff->setObjectName(QStringLiteral("editCheckBoxBtn"));
    // Taken from the working copy, so a switch not yet confirmed survives a rebuild. It is set
    // before the connection below, so it does not count as a user change.
    onOff->setChecked(model.working.status() != 0);
    // The dialog colours the check boxes that exist when a tab is selected; this one may be
    // created later, so it sets its own colour.
    QZButtonColor::setCheckableCaptionColor(
        onOff, QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_main"));
    auto *doneButton = new QPushButton(QStringLiteral("完成"), editor);
    doneButton->setObjectName(QStringLiteral("doneBtn"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), editor);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    auto *refusal = new QLabel(model.refusal, editor);
    refusal->setObjectName(QStringLiteral("refusalLabel"));
    // In the error colour, as the settings form says its refusals.
    refusal->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_err").name()));
    refusal->setVisible(!model.refusal.isEmpty());
    bottom->addWidget(field);
    bottom->addWidget(onOff);
    bottom->addWidget(refusal);
    bottom->addStretch(1);
    bottom->addWidget(doneButton);
    bottom->addWidget(cancel);
    // textEdited fires for the user's typing only, not for text set by code. The captured index
    // stays right because each rowsChanged replaces the editors with ones holding current indexes.
    connect(field, &QLineEdit::textEdited, this,
            [this, index](const QString &text) { m_logic.editTextChanged(index, text); });
    connect(onOff, &QCheckBox::toggled, this, [this, index](bool on) { m_logic.editSwitch(index, on); });
    connect(doneButton, &QPushButton::clicked, this, [this, index] { m_logic.editDone(index); });
    connect(cancel, &QPushButton::clicked, this, [this, index] { m_logic.editCancel(index); });
    return editor;
}
