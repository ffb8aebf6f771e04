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

    // While one lives, every window closed or deleted is the program's own
    // doing: a rebuild or a sign-out takes down the message centre and the
    // floating windows after the main window, before the next one shows.
    class KeepProgram
    {
    public:
        KeepProgram();
        ~KeepProgram();
        KeepProgram(const KeepProgram &) = delete;
        KeepProgram &operator=(const KeepProgram &) = delete;

    private:
        bool m_quitOnClose;
    };
};
