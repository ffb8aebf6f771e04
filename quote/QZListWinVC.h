#pragma once

#include <QObject>
#include <QPointer>

class listWinVCDelegate;
class QWidget;

namespace qz {
class ModulePlaceholderPanel;
}

// The list window's content: the member's lists in a compact window. Until
// it lands its view names the window.
class QZListWinVC : public QObject
{
    Q_OBJECT

public:
    explicit QZListWinVC(QObject *parent = nullptr);
    ~QZListWinVC() override;

    virtual QWidget *view();

    listWinVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(listWinVCDelegate *delegate) { m_delegate = delegate; }

    // Loads or refreshes the lists.
    virtual void refreshAllStock() {}

private:
    listWinVCDelegate *m_delegate = nullptr;
    QPointer<qz::ModulePlaceholderPanel> m_view;
};
