#pragma once

#include "session/codetable/QZSearchStockData.h"

#include <QString>

// The owner of a QZSearchVC pick list. All optional.
class SearchViewDelegate
{
public:
    virtual ~SearchViewDelegate() = default;

    virtual void selectedRowCell(int row) { (void)row; }
    // The chosen suggestion (suggestion mode) or text (text mode).
    virtual void selectedItem(const QZSearchStockData &row) { (void)row; }
    virtual void selectedItem(const QString &text) { (void)text; }
};
