/*
 * Makes labels fully set up in one call; the pixel variant reuses the point variant and then
 * replaces only the font size.
 */
#include "uikit/QZChartLabelFactory.h"

#include "uikit/QZLabel.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

namespace qz {

QZLabel *QZChartLabelFactory::addLabelWithTitle(const QString &title, QWidget *toView,
                                                const QColor &color, double fontSize,
                                                Qt::Alignment alignmet)
{
    auto *label = new QZLabel(title, toView);
    label->setTextColor(color.isValid() ? color : QColor(Qt::white));
    label->setElideMode(Qt::ElideRight);
    label->setAlignment(alignmet);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt accepts only positive point sizes, so zero or less keeps the system font's own size.
    if (fontSize > 0)
        font.setPointSizeF(fontSize);
    label->setFont(font);
    return label;
}

QZLabel *QZChartLabelFactory::addPixelLabelWithTitle(const QString &title, QWidget *toView,
                                                     const QColor &color, int pixelSize,
                                                     Qt::Alignment alignmet)
{
    // Passing 0 skips the point size, which would be lost anyway: a font holds either a point or a
    // pixel size, and the last one set wins.
    QZLabel *label = addLabelWithTitle(title, toView, color, 0, alignmet);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

} // namespace qz
