/*
 * Builds a band from a themed background and two child lines that share one colour, both read from
 * the skin at construction, and lays the lines out again on each resize.
 */
#include "uikit/views/ModuleHeaderView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

ModuleHeaderView::ModuleHeaderView(QWidget *parent)
    : QZBaseView(parent)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    setBackgroundColor(skin->colorForName(qz::kTheme_kmain_bg));
    m_topLine = new QZBaseView(this);
    m_topLine->setObjectName(QStringLiteral("topLine"));
    m_bottomLine = new QZBaseView(this);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    for (QZBaseView *line : {m_topLine, m_bottomLine})
        line->setBackgroundColor(skin->colorForName(qz::kTheme_f_main));
}

void ModuleHeaderView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    // Both lines span the full width; in a band 30 high, topLine gets y 29 and bottomLine y 0.
    setSubviewFrame(m_topLine, QRectF(0, height() - 1, width(), 1));
    setSubviewFrame(m_bottomLine, QRectF(0, 0, width(), 1));
}
