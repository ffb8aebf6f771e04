#include "shell/mainwindow/QZMainWindowCtr.h"

#include "uikit/search/QZSearViewController.h"

void QZMainWindowCtr::_setUpSearchView() {}

void QZMainWindowCtr::PopWindow() {}

QZSearViewController *QZMainWindowCtr::SearchViewVc()
{
    return m_SearchViewVc;
}

void QZMainWindowCtr::searchViewPopUpWindow(SearchView *view, const QList<QZSearchStockData> &rows)
{
    (void)view;
    (void)rows;
}

void QZMainWindowCtr::searchViewPopDownWindow(SearchView *view)
{
    (void)view;
}

void QZMainWindowCtr::searchViewEnterItem(SearchView *view)
{
    (void)view;
}

void QZMainWindowCtr::searchViewMoveUpItem(SearchView *view)
{
    (void)view;
}

void QZMainWindowCtr::searchViewMoveDownItem(SearchView *view)
{
    (void)view;
}

void QZMainWindowCtr::searchViewScrollPageDownItem(SearchView *view)
{
    (void)view;
}

void QZMainWindowCtr::searchViewScrollPageUpItem(SearchView *view)
{
    (void)view;
}

void QZMainWindowCtr::searchVcDidSelectedItem(QZSearViewController *list,
                                              const QZSearchStockData &row)
{
    (void)list;
    (void)row;
}

void QZMainWindowCtr::searchVcEnterItem(QZSearViewController *list, const QZSearchStockData *row)
{
    (void)list;
    (void)row;
}

void QZMainWindowCtr::searchVcAddSelectedItem(QZSearViewController *list, const QZStockItem &item)
{
    (void)list;
    (void)item;
}

void QZMainWindowCtr::searchVcRemoveSelectedItem(QZSearViewController *list,
                                                 const QZStockItem &item)
{
    (void)list;
    (void)item;
}

void QZMainWindowCtr::qzPopWindowWillClosed(QZPopWindow *window)
{
    (void)window;
}

void QZMainWindowCtr::_handleSearch(qint64 searchType, const QZStockItem &stock)
{
    (void)searchType;
    (void)stock;
}

void QZMainWindowCtr::_distributeSearchType(qint64 type)
{
    (void)type;
}

void QZMainWindowCtr::_jumpToMarketListZdfOrder(qint64 listCode)
{
    (void)listCode;
}

void QZMainWindowCtr::keyboardElfDidInput(QZKeyboardElf *elf, QKeyEvent *event)
{
    (void)elf;
    (void)event;
}
