#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qz {

// The password alert of the US account opening: "开通提示", the request for
// the trade password, a password field and beside it the error line with
// the last refusal (shown from the first refusal on), then "确认" and
// "取消". Application-modal; it deletes itself once closed. A confirmation
// hands the typed text over once and clears the field.
class USOpenPasswordAlert : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kAccessoryWidth = 280;
    static constexpr int kAccessoryHeight = 30;

    USOpenPasswordAlert(const QString &errorText, bool showError, QWidget *parent = nullptr);

    QLineEdit *passwordField() const { return m_password; }
    QLabel *loginErrorTitle() const { return m_loginErrorTitle; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void confirmed(const QString &password);

private:
    QLineEdit *m_password = nullptr;
    QLabel *m_loginErrorTitle = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace qz
