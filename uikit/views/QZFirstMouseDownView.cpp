#include "uikit/views/QZFirstMouseDownView.h"

QZFirstMouseDownView::QZFirstMouseDownView(QWidget *parent)
    : QZBaseView(parent)
{
}
