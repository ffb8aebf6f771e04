#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

// The update prompt: a child dialog of the current window offering the
// version of the remote configuration. An optional update can be put off or
// silenced for that version; a forced one leaves updating or quitting.
class QZUpdateWC : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *kNotifyKey = "QZUpdateNotifyKey";

    explicit QZUpdateWC(QWidget *parent = nullptr);

    bool forceUpdate() const { return m_forceUpdate; }
    void setForceUpdate(bool forceUpdate);
    const QString &targetVerson() const { return m_targetVerson; }
    void setTargetVerson(const QString &version);

    // Reads the release notes and the headline again; the delegate calls it
    // before each showing.
    void windowDidLoad();

    void updateAction();
    void cancelAction();
    void dontNotifyAction();

    // How the prompt ends the program and opens the download address; tests
    // replace them. By default QCoreApplication::quit() and the browser (http
    // and https addresses only).
    void setTerminateHandler(std::function<void()> handler) { m_terminate = std::move(handler); }
    void setOpenUrlHandler(std::function<bool(const QString &)> handler)
    {
        m_openUrl = std::move(handler);
    }

    QLabel *lblTitle() const { return m_lblTitle; }
    QTextEdit *txtContent() const { return m_txtContent; }
    QPushButton *btnUpdata() const { return m_btnUpdata; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    QCheckBox *btnDontNotify() const { return m_btnDontNotify; }

    static QString headlineFor(bool forced);
    static QString notesFor(const QString &updateContent);

private:
    void windowWillClose();
    void terminate();

    bool m_forceUpdate = false;
    QString m_targetVerson;
    QLabel *m_lblTitle;
    QWidget *m_contentBgView;
    QTextEdit *m_txtContent;
    QPushButton *m_btnUpdata;
    QPushButton *m_btnCancel;
    QCheckBox *m_btnDontNotify;
    std::function<void()> m_terminate;
    std::function<bool(const QString &)> m_openUrl;
};
