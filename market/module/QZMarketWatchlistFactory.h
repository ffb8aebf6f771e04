#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace qz {

class QZMarketPage;

// The watchlist page is made above the market floor: the composition root
// installs how; without it the module shows an empty page.
class QZMarketWatchlistFactory
{
public:
    struct Page
    {
        QObject *owner = nullptr; // parented to the module
        QWidget *view = nullptr;
        QZMarketPage *page = nullptr;
    };
    using Make = std::function<Page(QObject *parent)>;

    static void install(Make make);
    static Page make(QObject *parent);
};

} // namespace qz
