#include "uikit/views/QZAlertLayout.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZLabel.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace qz {

QRectF QZAlertLayout::messageFrame(const QSizeF &view, double okMaxY)
{
    const double y0 = okMaxY + 10;
    return {25, y0, view.width() - 50, view.height() - 35 - y0};
}

void QZAlertLayout::closeWindowShowing(QWidget *view)
{
    if (QWidget *window = view ? view->window() : nullptr)
        window->close();
}

QZLabel *QZAlertLayout::makeMessageLabel(QWidget *parent)
{
    auto *label = new QZLabel(parent);
    label->setObjectName(QStringLiteral("lblContent"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = QApplication::font();
    font.setPixelSize(13);
    label->setFont(font);
    label->setTextColor(QZSkinThemeManager::shareSkinManager()->colorForName(kTheme_t_main));
    return label;
}

void QZAlertLayout::styleButton(QPushButton *button)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const auto hex = [skin](const char *key) { return skin->colorForName(key).name(QColor::HexArgb); };
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                       " border-radius: 3px; font-size: 13px; }"
                       "QPushButton:default { color: %3; background: %4; border-color: %4; }"
                       "QPushButton:hover { border-color: %4; }")
            .arg(hex(kTheme_t_main), hex(kTheme_f_main), hex(kTheme_t_inverse), hex(kTheme_f_focus)));
}

} // namespace qz
