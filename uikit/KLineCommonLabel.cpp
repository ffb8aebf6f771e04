#include "charts/data/KLineCommon.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

QColor KLineCommon::colorWithPrice(double value, double compare)
{
    const char *key = value > compare   ? qz::kTheme_main_rise
                      : value < compare ? qz::kTheme_main_fall
                                        : qz::kTheme_main_stop;
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

QZLabel *KLineCommon::addLabelWithTitle(const QString &title, QWidget *toView, const QColor &color,
                                        double fontSize, Qt::Alignment alignmet)
{
    auto *label = new QZLabel(title, toView);
    label->setTextColor(color.isValid() ? color : QColor(Qt::white));
    label->setElideMode(Qt::ElideRight);
    label->setAlignment(alignmet);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (fontSize > 0)
        font.setPointSizeF(fontSize);
    label->setFont(font);
    return label;
}
