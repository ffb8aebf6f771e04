#pragma once

class QWidget;

// Closes windows the program itself closes to open another (a sign-out, a
// skin rebuild). Qt ends the program when its last visible window closes, and
// the quit it posts then is not taken back by a window shown a moment later;
// only the member's own close of the last window should end the program.
struct QZWindowClosing
{
    QZWindowClosing() = delete;

    static void closeKeepingProgram(QWidget *window);
};
