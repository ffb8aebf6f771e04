/*
 * Makes an empty titled panel on the first request and returns the same one for as long as it
 * exists.
 */
#include "market/QZMarketPlaceholderPage.h"

#include "uikit/views/ModulePlaceholderPanel.h"

namespace qz {

QZMarketPlaceholderPage::QZMarketPlaceholderPage(const QString &title, QObject *parent)
    : QObject(parent), m_title(title)
{
}

QZMarketPlaceholderPage::~QZMarketPlaceholderPage()
{
    // A view with a parent is left to that parent; the QPointer is null if the view was already
    // deleted.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

QWidget *QZMarketPlaceholderPage::view()
{
    if (!m_view)
        m_view = new qz::ModulePlaceholderPanel(m_title);
    return m_view;
}

} // namespace qz
