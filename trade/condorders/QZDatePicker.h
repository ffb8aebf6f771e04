#pragma once

#include <QWidget>

#include <array>

class DatePickerDelegate;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The hour, minute and second of a time trigger: three two-digit segments
// and an up and a down button. The member clicks a segment, then types
// digits or steps it; segments do not carry into each other. Half a second
// after the last change the picker reports the time to its delegate.
//
// It opens at 15:59:00. Showing it again keeps a time that was set (by the
// form from an order, or by the member), so a modification sends the order's
// own time. Main thread only.
class QZDatePicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 22;
    static constexpr int kReportDelayMs = 500;
    static constexpr const char *kDefaultTime = "15:59:00";

    explicit QZDatePicker(qint64 marketType, QWidget *parent = nullptr);
    ~QZDatePicker() override;

    static QZDatePicker *initDatePickerWithMarketType(qint64 marketType, QWidget *parent = nullptr);

    void setDelegate(DatePickerDelegate *delegate) { m_delegate = delegate; }
    DatePickerDelegate *delegate() const { return m_delegate; }
    qint64 marketType() const { return m_marketType; }

    // "HH:mm:ss" from the three segments.
    QString timeStr();
    // A text "HH:mm:ss" fills the segments; the empty text changes nothing.
    void setTimeStr(const QString &text);
    // Whether a time was set or changed since the picker was made.
    bool hasTime() const { return m_hasTime; }

    // 0 hour, 1 minute, 2 second.
    qint64 currentIndex() const { return m_currentIndex; }
    // A click on a segment: it takes the typing.
    void timeSelectChangeBgAction(int segment);
    // The step buttons: up or down on the current segment.
    void upAndDownAction(bool up);
    // The typing field's text changed to text.
    void controlTextDidChange(const QString &text);

    QPushButton *segment(int index) const { return m_segments.at(index); }
    QPushButton *upBtn() const { return m_upBtn; }
    QPushButton *downBtn() const { return m_downBtn; }
    QLineEdit *txtField() const { return m_txtField; }
    QTimer *reportTimer() const { return m_timer; }

Q_SIGNALS:
    // With the delegate's report: "HHmmss".
    void timeReported(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setSegmentValue(int segment, int value);
    void changeBgColor(int segment);
    void applyColours();
    void timeDelayReloadDate();
    void dealTimeJudge();
    void layoutViews();

    qint64 m_marketType;
    DatePickerDelegate *m_delegate = nullptr;
    std::array<QPushButton *, 3> m_segments{};
    std::array<QLabel *, 2> m_separators{};
    QPushButton *m_upBtn = nullptr;
    QPushButton *m_downBtn = nullptr;
    QLineEdit *m_txtField = nullptr;
    QTimer *m_timer = nullptr;
    qint64 m_currentIndex = 0;
    int m_selected = -1;
    bool m_hasTime = false;
    QString m_timeStr;
};
