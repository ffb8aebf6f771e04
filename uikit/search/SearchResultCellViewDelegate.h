#pragma once

#include <QString>

class QObject;

// Kept for owners of SearchResultCellView; the cell never calls it.
class SearchResultCellViewDelegate
{
public:
    virtual ~SearchResultCellViewDelegate() = default;
    virtual void enterItem(QObject *sender, const QString &code)
    {
        (void)sender;
        (void)code;
    }
};
