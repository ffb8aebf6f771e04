/*
 * Constructs the manager as a QObject child of the given parent, with the destructor defaulted out
 * of line.
 */
#include "watchlist/QZOptionalStocksManager.h"

QZOptionalStocksManager::QZOptionalStocksManager(QObject *parent) : QObject(parent) {}

QZOptionalStocksManager::~QZOptionalStocksManager() = default;

void QZOptionalStocksManager::addStcokRequest(const QZStockItem &) {}

void QZOptionalStocksManager::removeStcokRequest(const QZStockItem &) {}

void QZOptionalStocksManager::noticeHqPeremissionChanged() {}
