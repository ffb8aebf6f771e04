#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QZTechnicalIndexVC;

// The indicator settings window "技术指标用法和设置", a tool window over the
// chart panel's window. The panel makes it on first use and keeps it; closing
// only hides it, so its editors keep their state.
class QZTechnicalIndicatorWindow : public QWidget
{
    Q_OBJECT

public:
    QZTechnicalIndicatorWindow(const QRect &currentFrame, QWidget *parentWindow);

    QZTechnicalIndexVC *techVc() const { return m_techVc; }
    QRect frame() const { return m_frame; }

    // Shows the window centred over its parent when it is hidden; a shown
    // window keeps its place.
    void openWindow();
    // Selects the indicator of that name; any other name selects "MA".
    void selectTechType(const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void windowDidLoad();

    QRect m_frame;
    QZTechnicalIndexVC *m_techVc = nullptr;
};
