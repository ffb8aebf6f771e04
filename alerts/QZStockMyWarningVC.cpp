#include "alerts/QZStockMyWarningVC.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <QVBoxLayout>


QZStockMyWarningVC::QZStockMyWarningVC(QWidget *parent) : QWidget(parent), m_logic(this)
{
    setObjectName(QStringLiteral("QZStockMyWarningVC"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 6);
    layout->setSpacing(4);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("QZStockWarningHeaderView"));
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(4, 0, 4, 0);
    m_selectAll = new QCheckBox(header);
    m_selectAll->setObjectName(QStringLiteral("warningTypeBtn"));
    h->addWidget(m_selectAll);
    auto *stock = new QLabel(QStringLiteral("股票"), header);
    stock->setFixedWidth(150);
    h->addWidget(stock);
    h->addWidget(new QLabel(QStringLiteral("预警条件"), header), 1);
    auto *status = new QLabel(QStringLiteral("状态"), header);
    status->setFixedWidth(50);
    h->addWidget(status);
    auto *ops = new QLabel(QStringLiteral("操作"), header);
    ops->setFixedWidth(70);
    h->addWidget(ops);
    layout->addWidget(header);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Only the rows in sight are widgets; the body is as tall as all rows,
    // so a reload of hundreds of alerts stays within a frame.
    m_body = new QWidget;
    m_scroll->setWidget(m_body);
    m_scroll->setWidgetResizable(false);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &QZStockMyWarningVC::placeVisibleRows);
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

    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool on) { m_logic.selectAll(on); });
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        if (m_add)
            m_add();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_logic.batchDelete();
        m_selectAll->setChecked(false);
    });
    connect(m_switch, &QPushButton::clicked, this, [this] {
        m_logic.batchSwitch();
        m_selectAll->setChecked(false);
    });
    connect(&m_logic, &qz::StockMyWarningLogic::rowsChanged, this, &QZStockMyWarningVC::reload);
    reload();
}

void QZStockMyWarningVC::reload()
{
    m_rowTops.clear();
    int top = 0;
    for (const MyWarningListModel &row : m_logic.rows()) {
        m_rowTops.append(top);
        top += int(row.cellHeight);
    }
    m_body->setFixedSize(std::max(0, m_scroll->viewport()->width()), top);
    placeVisibleRows();
    m_delete->setEnabled(m_logic.batchEnabled());
    m_switch->setEnabled(m_logic.batchEnabled());
    m_switch->setText(m_logic.batchTitle());
}

void QZStockMyWarningVC::placeVisibleRows()
{
    for (QWidget *row : std::as_const(m_rowViews))
        row->deleteLater();
    m_rowViews.clear();
    const int first = m_scroll->verticalScrollBar()->value();
    const int last = first + std::max(m_scroll->viewport()->height(), 1);
    for (int i = 0; i < m_rowTops.size(); ++i) {
        const int top = m_rowTops.at(i);
        const int height = int(m_logic.rows().at(i).cellHeight);
        if (top + height < first || top > last)
            continue;
        QWidget *row = makeRow(i);
        row->setGeometry(0, top, m_body->width(), height);
        row->show();
        m_rowViews.append(row);
    }
}

void QZStockMyWarningVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    reload();
}

QWidget *QZStockMyWarningVC::makeRow(int index)
{
    const MyWarningListModel &model = m_logic.rows().at(index);
    const StockRemindVo &vo = model.vo;
    auto *row = new QWidget(m_body);
    row->setObjectName(QStringLiteral("QZStockMyWarningCell"));
    row->setFixedHeight(int(model.cellHeight));
    auto *v = new QVBoxLayout(row);
    v->setContentsMargins(4, 0, 4, 0);
    v->setSpacing(0);
    auto *line = new QFrame(row);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(0, int(model.cellHeight) - 1, 2000, 1);
    auto *top = new QHBoxLayout;
    auto *box = new QCheckBox(row);
    box->setChecked(model.isSelected);
    top->addWidget(box);
    auto *stock = new QLabel(QStringLiteral("%1 %2").arg(QString::fromStdString(vo.stockcode()),
                                                        QString::fromStdString(vo.stockname())),
                             row);
    stock->setFixedWidth(150);
    top->addWidget(stock);
    top->addWidget(new QLabel(qz::StockMyWarningLogic::factorText(vo), row), 1);
    auto *status = new QLabel(qz::StockMyWarningLogic::statusText(vo), row);
    status->setFixedWidth(50);
    if (vo.status() == 0)
    {
        QPalette grey = status->palette();
        grey.setColor(QPalette::WindowText, QColor(0x99, 0x99, 0x99));
        status->setPalette(grey);
    }
    top->addWidget(status);
    auto *edit = new QPushButton(QStringLiteral("编辑"), row);
    edit->setObjectName(QStringLiteral("editBtn"));
    edit->setFlat(true);
    edit->setFixedWidth(34);
    auto *remove = new QPushButton(QStringLiteral("删除"), row);
    remove->setObjectName(QStringLiteral("deleteBtn"));
    remove->setFlat(true);
    remove->setFixedWidth(34);
    top->addWidget(edit);
    top->addWidget(remove);
    v->addLayout(top);
    connect(box, &QCheckBox::clicked, this, [this, index](bool on) { m_logic.setRowSelected(index, on); });
    connect(edit, &QPushButton::clicked, this, [this, index] { m_logic.toggleEdit(index); });
    connect(remove, &QPushButton::clicked, this, [this, index] { m_logic.deleteRow(index); });

    if (model.isEdit) {
        auto *bottom = new QHBoxLayout;
        bottom->addSpacing(24);
        auto *field = new QLineEdit(model.editValue, row);
        field->setObjectName(QStringLiteral("editTextField"));
        field->setPlaceholderText(QString::fromStdString(vo.remindvalue()));
        field->setFixedWidth(90);
        field->setVisible(vo.remindtype() != 5);
        auto *onOff = new QCheckBox(QStringLiteral("启用"), row);
        onOff->setObjectName(QStringLiteral("editCheckBoxBtn"));
        onOff->setChecked(model.working.status() != 0);
        auto *doneButton = new QPushButton(QStringLiteral("完成"), row);
        doneButton->setObjectName(QStringLiteral("doneBtn"));
        auto *cancel = new QPushButton(QStringLiteral("取消"), row);
        cancel->setObjectName(QStringLiteral("cancelBtn"));
        bottom->addWidget(field);
        bottom->addWidget(onOff);
        bottom->addStretch(1);
        bottom->addWidget(doneButton);
        bottom->addWidget(cancel);
        v->addLayout(bottom);
        connect(field, &QLineEdit::textEdited, this,
                [this, index](const QString &text) { m_logic.editTextChanged(index, text); });
        connect(onOff, &QCheckBox::toggled, this, [this, index](bool on) { m_logic.editSwitch(index, on); });
        connect(doneButton, &QPushButton::clicked, this, [this, index] { m_logic.editDone(index); });
        connect(cancel, &QPushButton::clicked, this, [this, index] { m_logic.editCancel(index); });
    }
    return row;
}
