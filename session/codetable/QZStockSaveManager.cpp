/*
 * Creates the one manager on first use, kept until exit.
 */
#include "session/codetable/QZStockSaveManager.h"

QZStockSaveManager *QZStockSaveManager::sharedManager()
{
    static QZStockSaveManager manager;
    return &manager;
}
