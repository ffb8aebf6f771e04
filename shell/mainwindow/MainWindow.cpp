#include "shell/mainwindow/MainWindow.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QPainter>
#include <QPaintEvent>

namespace qz {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    resize(1280, 800);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    // Read at every paint, so a skin switch shows at the next repaint.
    QPainter painter(this);
    painter.fillRect(event->rect(),
                     QZSkinThemeManager::shareSkinManager()->colorForName(kTheme_kmain_bg));
}

} // namespace qz
