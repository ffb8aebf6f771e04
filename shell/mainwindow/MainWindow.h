#pragma once

#include <QMainWindow>

namespace qz {

// The program's main window. It keeps the window manager's own frame (a
// frameless window loses moving and resizing on several X11 window
// managers) and paints its background in the skin's main colour.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qz
