#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QZRenameCardDelegate;

// The small window in which the member gives a custom card a new name. Its
// one field, pre-filled with the current name, keeps to the name rules after
// every change the member makes (qz::CardNameFilter). Return or 确定 hands
// the field's text, unchecked, to the delegate and closes; 取消, the close
// box and Esc close without a report. Opened with open(), modal to the
// opener's window, and on the Esc stack while shown; every close takes its
// entry off. Main thread only.
class QZTradeCardRenameWC : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWindowWidth = 300;
    static constexpr int kWindowHeight = 130;

    explicit QZTradeCardRenameWC(const QString &reNameStr, QWidget *parent = nullptr);
    ~QZTradeCardRenameWC() override;

    QString title() const { return m_title; }
    // Stores the name and shows it in the field.
    void setTitle(const QString &title);
    QLineEdit *renameTxt() const { return m_renameTxt; }
    QPushButton *ensureButton() const { return m_ensureBtn; }
    QPushButton *cancelButton() const { return m_cancelBtn; }

    QZRenameCardDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZRenameCardDelegate *delegate) { m_delegate = delegate; }

    // Shows it, on the Esc stack, the field focused; raised when shown already.
    void showModal();
    // Reports the field's text, then closes.
    void ensureRename();
    void cancelAction();

    void done(int result) override;

private:
    void windowDidLoad();
    void controlTextDidChange();

    QString m_title;
    QPointer<QLineEdit> m_renameTxt;
    QPointer<QPushButton> m_ensureBtn;
    QPointer<QPushButton> m_cancelBtn;
    QZRenameCardDelegate *m_delegate = nullptr;
};
