#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class MemberOptStockGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class QZOptionalAddGroupWindow;
class QZOptionalSubWindow;
class QZSocketManager;

class QZOptionalAddGroupWindowDelegate
{
public:
    virtual ~QZOptionalAddGroupWindowDelegate() = default;
    virtual void optionalAddGroupWindow(QZOptionalAddGroupWindow *window, const MemberOptStockGroup &group)
    {
        (void)window;
        (void)group;
    }
    virtual void optionalAddGroupWindowRename(QZOptionalAddGroupWindow *window, const QString &name)
    {
        (void)window;
        (void)name;
    }
};

// The window in which the member names a new watchlist group (type 0: it
// creates the group, request 139, and adds it to the member's manager) or
// gives a group a new name (type 1: handed to the delegate). The name rule
// runs on every edit. The window is a modal dialog over its opener; one
// instance serves every showing.
class QZOptionalAddGroupWindow : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kNewGroup = 0;
    static constexpr qint64 kRename = 1;
    static constexpr const char *kPlaceholder = "最多5个汉字/10个字符";

    QZOptionalAddGroupWindow(const QString &windowNibName, qint64 windowType, QObject *parent = nullptr);
    ~QZOptionalAddGroupWindow() override;

    qint64 windowType() const { return m_windowType; }
    void setDelegate(QZOptionalAddGroupWindowDelegate *delegate) { m_delegate = delegate; }
    QString groupTag() const { return m_groupTag; }
    void setGroupTag(const QString &tag) { m_groupTag = tag; }
    void setSocketManager(QZSocketManager *sockets) { m_sockets = sockets; }

    // Made on first use, 360 x 150, parented to opener when given.
    QZOptionalSubWindow *window(QWidget *opener = nullptr);
    QLineEdit *textField();
    QLabel *errorTextField();
    QPushButton *okBtn();
    // Centred over the opener and run modally (returns at once; the
    // dialog stays modal to its opener).
    void showModal(QWidget *opener);

    void okBtnClick();
    void cancelBtnClick();
    void controlTextDidChange();
    void requestAddGroupName(const QString &name);

private:
    void windowDidLoad();
    void pbAddGroupCallBack(const MemberOptStockGroup &group, bool hasGroup);
    void close();

    QString m_windowNibName;
    qint64 m_windowType;
    QString m_groupTag;
    QZOptionalAddGroupWindowDelegate *m_delegate = nullptr;
    QZSocketManager *m_sockets = nullptr;
    QPointer<QZOptionalSubWindow> m_window;
    QPointer<QLineEdit> m_textField;
    QPointer<QLabel> m_errorTextField;
    QPointer<QLabel> m_descLabel;
    QPointer<QPushButton> m_okBtn;
    QPointer<QPushButton> m_cancelBtn;
    QPointer<QLabel> m_iconImgView;
    bool m_applying = false;
};
