/*
 * Runs one shared colour dialog, created on first use, and reports each colour change together
 * with the opener and title it was last opened for. Colours set by the program are kept from being
 * reported as choices.
 */
#include "charts/settings/QZTechColorPanel.h"

#include <QColorDialog>

namespace qz {

TechColorPanel *TechColorPanel::shared()
{
    // Never deleted, so it is not torn down among the static objects at exit.
    static TechColorPanel *panel = new TechColorPanel;
    return panel;
}

QColorDialog *TechColorPanel::dialog()
{
    // Also true again if the dialog was destroyed elsewhere, since the QPointer clears itself; a
    // new one is then built and connected.
    if (!m_dialog) {
        m_dialog = new QColorDialog;
        m_dialog->setObjectName(QStringLiteral("QZTechColorPanel"));
        m_dialog->setModal(false);
        m_dialog->setOption(QColorDialog::NoButtons, true);
        m_dialog->setWindowFlag(Qt::Tool, true);
        connect(m_dialog, &QColorDialog::currentColorChanged, this, [this](const QColor &color) {
            // An opener that has been destroyed reads as null, so its late changes are dropped.
            if (!m_quiet && m_opener)
                Q_EMIT colorChanged(m_opener, title(), color);
        });
    }
    return m_dialog;
}

bool TechColorPanel::isVisible() const
{
    return m_dialog && m_dialog->isVisible();
}

QString TechColorPanel::title() const
{
    return m_dialog ? m_dialog->windowTitle() : QString();
}

void TechColorPanel::openFor(QObject *opener, const QString &title, const QColor &color)
{
    QColorDialog *panel = dialog();
    m_opener = opener;
    panel->setWindowTitle(title);
    if (!panel->isVisible()) {
        panel->show();
        panel->raise();
    }
    setColorQuietly(color);
}

void TechColorPanel::setColorQuietly(const QColor &color)
{
    // Restoring the earlier value, not false, keeps an outer quiet section quiet.
    const bool wasQuiet = m_quiet;
    m_quiet = true;
    dialog()->setCurrentColor(color);
    m_quiet = wasQuiet;
}

void TechColorPanel::hide()
{
    if (m_dialog)
        m_dialog->hide();
}

} // namespace qz
