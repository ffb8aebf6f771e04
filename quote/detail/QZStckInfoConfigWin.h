#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QRect>

class QDialog;

// A small window that hosts a dialog's content modally at a frame its creator
// gives. With the custom title it is titled "自定义常用数量" (the window
// manager draws and centres titles here); without it, its own title.
class QZStckInfoConfigWin : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kCustomTitle = "自定义常用数量";
    static constexpr const char *kOwnTitle = "行情字段设置";

    QZStckInfoConfigWin(const QString &windowNibName, const QRect &frame, bool customTitle,
                        QWidget *parentWindow = nullptr);
    ~QZStckInfoConfigWin() override;

    QDialog *window() const { return m_window; }
    QRect frame() const { return m_frame; }
    void setFrame(const QRect &frame);
    bool isCustomTitle() const { return m_isCustomTitle; }

private:
    QPointer<QDialog> m_window;
    QRect m_frame;
    bool m_isCustomTitle = false;
};
