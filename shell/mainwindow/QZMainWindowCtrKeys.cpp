#include "shell/mainwindow/QZMainWindowCtr.h"

void QZMainWindowCtr::keyboardElfDidEvent(QZKeyboardElf *elf, QKeyEvent *event)
{
    (void)elf;
    (void)event;
}

void QZMainWindowCtr::shortcutsESCAction() {}

void QZMainWindowCtr::addOptionalStock() {}

void QZMainWindowCtr::deleteOptionalStock() {}

void QZMainWindowCtr::holdControlR() {}

void QZMainWindowCtr::installKeyHooks() {}
