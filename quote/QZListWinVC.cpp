/*
 * Builds the list window's placeholder view on first request and deletes it with the controller,
 * unless it was already destroyed elsewhere.
 */
#include "quote/QZListWinVC.h"

#include "uikit/views/ModulePlaceholderPanel.h"

QZListWinVC::QZListWinVC(QObject *parent) : QObject(parent) {}

QZListWinVC::~QZListWinVC()
{
    delete m_view.data();
}

QWidget *QZListWinVC::view()
{
    if (!m_view) {
        m_view = new qz::ModulePlaceholderPanel(QStringLiteral("列表小窗"));
        m_view->setObjectName(QStringLiteral("listWinView"));
    }
    return m_view;
}
