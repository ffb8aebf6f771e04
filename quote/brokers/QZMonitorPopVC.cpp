/*
 * Shows the search results held in m_dataArray through a list view that calls back for its rows.
 * setDataArray gives the view a row count, the paintRow closure fetches a row's texts from
 * rowTexts and draws them with a temporary QZMonitorCell, and a press goes to the delegate as a
 * row number. The widget itself paints the rounded background behind the rows.
 */
#include "quote/brokers/QZMonitorPopVC.h"

#include "quote/brokers/BroMonitorCellDelegate.h"
#include "quote/brokers/BrokerMonitorListView.h"
#include "quote/brokers/QZMonitorCell.h"

#include <QPainter>
#include <QPainterPath>

QZMonitorPopVC::QZMonitorPopVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZMonitorPopVC"));
    m_tableView = new qz::BrokerMonitorListView(this);
    m_tableView->setObjectName(QStringLiteral("monitorPopTableView"));
    m_tableView->backgroundColor = QColor(QStringLiteral("#f0f0f0"));
    m_tableView->rowColor = [](int) { return QColor(Qt::transparent); };
    m_tableView->paintRow = [this](QPainter &painter, int row, const QRectF &rect, bool, bool) {
        QZMonitorCell cell;
        const auto texts = rowTexts(row);
        cell.code = texts.first;
        cell.name = texts.second;
        cell.paint(painter, rect, false);
    };
    m_tableView->onPress = [this](int row, const QPointF &) {
        if (m_delegate)
            m_delegate->selectedRowCell(row);
    };
}

void QZMonitorPopVC::setDataArray(const QZTradeBrokers::Brokers &dataArray)
{
    m_dataArray = dataArray;
    // An empty result stops here, before the table is reloaded or its selection touched.
    if (m_dataArray.isEmpty())
        return;
    m_tableView->reloadData(int(m_dataArray.size()));
    m_tableView->selectRow(-1);
    m_tableView->selectRow(0);
    m_tableView->scrollRowToVisible(0);
}

int QZMonitorPopVC::selectRow() const
{
    return m_tableView->selectedRow();
}

QPair<QString, QString> QZMonitorPopVC::rowTexts(int row) const
{
    // The table may still hold rows of an earlier result after an empty one, so a row outside the
    // array gets two null texts.
    if (row < 0 || row >= m_dataArray.size())
        return {QString(), QString()};
    const HqBasicDataQueryCurrentSehkEpVo &entry = m_dataArray.at(row);
    if (m_isNumStr)
        return {QString::fromStdString(entry.code()), QString::fromStdString(entry.name())};
    return {QString::fromStdString(entry.name()), QString()};
}

void QZMonitorPopVC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The 3 px left free above and below the table show the rounded background from paintEvent.
    m_tableView->setGeometry(rect().adjusted(0, 3, 0, -3));
}

void QZMonitorPopVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(path, QColor(QStringLiteral("#f0f0f0")));
}
