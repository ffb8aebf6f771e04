/*
 * Keeps one maker for the watchlist page, shared by the whole program, and builds a placeholder
 * page whenever make() runs before one was installed or after an empty one was.
 */
#include "market/module/QZMarketWatchlistFactory.h"

#include "market/QZMarketPlaceholderPage.h"

namespace qz {

namespace {
QZMarketWatchlistFactory::Make &installed()
{
    static QZMarketWatchlistFactory::Make make;
    return make;
}
} // namespace

void QZMarketWatchlistFactory::install(Make make)
{
    installed() = std::move(make);
}

QZMarketWatchlistFactory::Page QZMarketWatchlistFactory::make(QObject *parent)
{
    if (installed())
        return installed()(parent);
    auto *page = new QZMarketPlaceholderPage(QStringLiteral("自选"), parent);
    return {page, page->view(), page};
}

} // namespace qz
