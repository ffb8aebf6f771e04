#include "session/SearchDataHandle.h"

#include "platform/QZDispatch.h"
#include "session/DataBaseManager.h"
#include "session/QZStockList.h"

void SearchDataHandle::loadJsonStockData()
{
    QZDispatch::globalAsync([] {
        QZStockList::getStcokData();
        DataBaseManager::shareManager();
    });
}
