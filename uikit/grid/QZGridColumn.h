#pragma once

#include "uikit/grid/QZSortDescriptor.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class QZTableGridCell;
class QZTableGridHeaderCell;

// One column of a QZTableGrid: its key, header text, width and limits, and the
// two cells that draw its header and its values.
class QZGridColumn
{
public:
    explicit QZGridColumn(const QString &identifier);
    ~QZGridColumn();

    const QString &identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    // Null when none was set: the header then shows the data source's text
    // or nothing.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    qint64 colTag() const { return m_colTag; }
    void setColTag(qint64 tag) { m_colTag = tag; }

    std::shared_ptr<QZTableGridHeaderCell> headerCell() const { return m_headerCell; }
    void setHeaderCell(std::shared_ptr<QZTableGridHeaderCell> cell) { m_headerCell = std::move(cell); }
    std::shared_ptr<QZTableGridCell> dataCell() const { return m_dataCell; }
    // The same without sharing it: a paint asks for it once per cell.
    QZTableGridCell *dataCellPointer() const { return m_dataCell.get(); }
    void setDataCell(std::shared_ptr<QZTableGridCell> cell) { m_dataCell = std::move(cell); }

    std::optional<qz::QZSortDescriptor> sortDescriptor() const { return m_sortDescriptor; }
    void setSortDescriptor(std::optional<qz::QZSortDescriptor> descriptor) { m_sortDescriptor = std::move(descriptor); }

    // Not clamped here: only an interactive resize keeps to the limits.
    double currentWidth() const { return m_currentWidth; }
    void setCurrentWidth(double width) { m_currentWidth = width; }
    double minWidth() const { return m_minWidth; }
    void setMinWidth(double width) { m_minWidth = width; }
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double width) { m_maxWidth = width; }

private:
    QString m_identifier;
    QString m_title;
    qint64 m_colTag = 0;
    std::shared_ptr<QZTableGridHeaderCell> m_headerCell;
    std::shared_ptr<QZTableGridCell> m_dataCell;
    std::optional<qz::QZSortDescriptor> m_sortDescriptor;
    double m_currentWidth = 0;
    double m_minWidth = 25.0;
    double m_maxWidth = 400.0;
};

namespace qz {

// The columns of a grid in display order. The screen and the grid share one
// list, which the screen (and a column drag) change in place.
using QZGridColumnArray = std::vector<std::shared_ptr<QZGridColumn>>;
using QZGridColumnList = std::shared_ptr<QZGridColumnArray>;

} // namespace qz
