/*
 * Creates a dialog of fixed size and deletes it again with this object.
 */
#include "quote/detail/QZStckInfoConfigWin.h"

#include <QDialog>

QZStckInfoConfigWin::QZStckInfoConfigWin(const QString &windowNibName, const QRect &frame, bool customTitle,
                                         QWidget *parentWindow)
    : m_frame(frame), m_isCustomTitle(customTitle)
{
    m_window = new QDialog(parentWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setObjectName(windowNibName);
    m_window->setWindowTitle(QString::fromUtf8(customTitle ? kCustomTitle : kOwnTitle));
    m_window->setFixedSize(frame.size());
    m_window->setGeometry(frame);
}

QZStckInfoConfigWin::~QZStckInfoConfigWin()
{
    // Deleting a null pointer does nothing, so no check is needed here.
    delete m_window.data();
}

void QZStckInfoConfigWin::setFrame(const QRect &frame)
{
    m_frame = frame;
    if (m_window) {
        // The fixed size changes first, as the old one would hold setGeometry to the former
        // dimensions.
        m_window->setFixedSize(frame.size());
        m_window->setGeometry(frame);
    }
}
