#pragma once

#include <QDialog>

// A window whose clicks leave an open group pop-up open (the new-group
// window opened from it).
class QZOptionalSubWindow : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;
};
