/*
 * Gives each new column its own header and data cell, built here because make_shared needs their
 * complete types.
 */
#include "uikit/grid/QZGridColumn.h"

#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridHeaderCell.h"

QZGridColumn::QZGridColumn(const QString &identifier)
    : m_identifier(identifier)
    , m_headerCell(std::make_shared<QZTableGridHeaderCell>())
    , m_dataCell(std::make_shared<QZTableGridCell>())
{
}

QZGridColumn::~QZGridColumn() = default;
