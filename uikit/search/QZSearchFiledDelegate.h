#pragma once

#include "session/codetable/QZSearchStockData.h"

#include <QList>

class SearchView;

// The owner of a SearchView: it shows the rows and moves the list's
// selection on the keys the field hands on. All optional.
class QZSearchFiledDelegate
{
public:
    virtual ~QZSearchFiledDelegate() = default;

    // After each search of a non-empty text, with its rows (maybe none).
    virtual void searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows)
    {
        (void)view;
        (void)rows;
    }
    // The text became empty, the clear button was pressed, or Return.
    virtual void searchViewPopDownWindow(SearchView *view) { (void)view; }
    // Esc emptied the field and closed the rows (after searchViewPopDownWindow).
    virtual void searchViewCancel(SearchView *view) { (void)view; }
    virtual void searchViewEnterItem(SearchView *view) { (void)view; }
    virtual void searchViewMoveUpItem(SearchView *view) { (void)view; }
    virtual void searchViewMoveDownItem(SearchView *view) { (void)view; }
    virtual void searchViewScrollPageDownItem(SearchView *view) { (void)view; }
    virtual void searchViewScrollPageUpItem(SearchView *view) { (void)view; }
};
