#pragma once

#include <QObject>

// The steps a market page's logic takes with the lists it makes on first use,
// shared by the pages that hold such lists.
namespace qz {

// A list the page made becomes the page's child unless someone else holds it.
template <class T>
T *adoptMarketChild(QObject *page, T *child)
{
    if (child && !child->parent())
        child->setParent(page);
    return child;
}

// What a list sends and its three-second refresh go on through the page.
template <class Child, class Page>
void relayMarketListSignals(Child *child, Page *page)
{
    QObject::connect(child, &Child::sendData, page, &Page::sendData);
    QObject::connect(child, &Child::threeSecondsRefresh, page, &Page::threeSecondsRefresh);
}

} // namespace qz
