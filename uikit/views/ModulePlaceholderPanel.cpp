/*
 * Centres a title and an optional detail label over a background painted by hand in the skin's
 * colour. All detail text goes through setDetail(), which also decides whether its label is
 * visible. The labels get their colours through their palettes, while the background colour is
 * looked up on each paint.
 */
#include "uikit/views/ModulePlaceholderPanel.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qz {

ModulePlaceholderPanel::ModulePlaceholderPanel(const QString &title, QWidget *parent)
    : QWidget(parent), m_titleLabel(new QLabel(title, this)), m_detailLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("modulePlaceholder"));
    m_titleLabel->setObjectName(QStringLiteral("modulePlaceholderTitle"));
    m_detailLabel->setObjectName(QStringLiteral("modulePlaceholderDetail"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_detailLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(22);
    m_titleLabel->setFont(titleFont);
    QFont detailFont = m_detailLabel->font();
    detailFont.setPixelSize(14);
    m_detailLabel->setFont(detailFont);
    m_detailLabel->hide();
    auto *layout = new QVBoxLayout(this);
    // Equal stretches above and below share the spare height and so keep the text in the middle.
    layout->addStretch(1);
    layout->addWidget(m_titleLabel);
    // This gap is a layout item of its own, so it remains while the detail label is hidden and
    // setCompact() does not remove it.
    layout->addSpacing(8);
    layout->addWidget(m_detailLabel);
    layout->addStretch(1);
    applyTheme();
}

QString ModulePlaceholderPanel::title() const
{
    return m_titleLabel->text();
}

QString ModulePlaceholderPanel::detail() const
{
    return m_detailLabel->text();
}

void ModulePlaceholderPanel::setDetail(const QString &detail)
{
    m_detailLabel->setText(detail);
    m_detailLabel->setVisible(!detail.isEmpty());
}

void ModulePlaceholderPanel::setDetailStock(const QZStockItem &stock)
{
    // An empty code becomes an empty string, which makes setDetail() hide the line instead of
    // showing a lone space or name.
    setDetail(stock.securityCode().isEmpty() ? QString()
                                             : stock.codeShowed() + QLatin1Char(' ') + stock.name());
}

void ModulePlaceholderPanel::setCompact()
{
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    QFont titleFont = m_titleLabel->font();
    // Brings the title from 22 pixels down to the 14 of the detail line; no method here restores
    // the larger size.
    titleFont.setPixelSize(14);
    m_titleLabel->setFont(titleFont);
}

void ModulePlaceholderPanel::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(),
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
}

void ModulePlaceholderPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A repaint is enough for the background, since paintEvent() asks the skin for its colour
    // anew.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

void ModulePlaceholderPanel::applyTheme()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // The label's palette is copied, changed in one role and set back, which leaves its other
    // colours as they were.
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_main));
    m_titleLabel->setPalette(titlePalette);
    QPalette detailPalette = m_detailLabel->palette();
    detailPalette.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_kpop_title));
    m_detailLabel->setPalette(detailPalette);
}

} // namespace qz
