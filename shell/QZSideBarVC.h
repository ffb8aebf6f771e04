#pragma once

#include "protocol/QZSocketManager.h"
#include "shell/QZSideBarModel.h"
#include "uikit/views/QZTabViewDelegate.h"

#include <QImage>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <memory>

class QNetworkAccessManager;
class QZBaseView;
class QZButton;
class QZSetterWindowCtr;
class QZSideBarDelegate;
class QZTabView;
class QWidget;
namespace qz {
class QZImageView;
}

// The strip on the left of the main window: the member's avatar in an oval,
// the four module tabs "行情", "个股", "筛选", "交易" (tab 0 selected from the
// start) and the settings button. It knows nothing of the modules: a change
// of tab, clicked or asked for, is told to the delegate.
class QZSideBarVC : public QObject, public QZTabViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kTabCount = qz::QZSideBarModel::kTabCount;
    static constexpr double kTabHeight = qz::QZSideBarModel::kTabHeight;

    explicit QZSideBarVC(QObject *parent = nullptr);
    ~QZSideBarVC() override;

    virtual QWidget *view();

    QZSideBarDelegate *delegate() const { return m_delegate; }
    // Not owned; must outlive the side bar or be cleared first.
    void setDelegate(QZSideBarDelegate *delegate) { m_delegate = delegate; }

    // As a click on the tab: the tab already selected, or an index without a
    // tab, changes nothing.
    virtual void selectTabAtIndex(qint64 index);
    virtual qint64 selectedIndex() const;
    // Loads the member's avatar again: the placeholder at once, the picture
    // when its download (http and https only) yields one.
    virtual void refresUserIcon();
    // The avatar button: told to the delegate.
    void clickUser();
    // Opens the settings window (made on first use): on the page of the
    // class when one is named, else on the trade page the first time and on
    // the last page shown later.
    virtual void clickSetter(const QString &pageClass = QString());
    QZSetterWindowCtr *setterWindowCtr() const { return m_setterWindowCtr.get(); }
    // Whether the platform or quote connection is up, as an alert.
    void ptSocketAction();
    void hqSocketAction();

    QZTabView *tabMenu() const { return m_tabMenu; }
    QZButton *btnUser() const { return m_btnUser; }
    QZButton *btnSetter() const { return m_btnSetter; }
    qz::QZImageView *testImgView() const { return m_testImgView; }
    QZBaseView *tipView() const { return m_tipView; }
    // The oval picture shown; whether it is the placeholder.
    QImage avatarImage() const { return m_avatarImage; }
    bool showsPlaceholderAvatar() const { return m_showsPlaceholder; }
    // True while an avatar download runs.
    bool isLoadingAvatar() const { return m_avatarReply != nullptr; }

    void tabViewDidSelectIndex(QZTabView *tabView, qint64 index) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildView();
    void placeViews();
    void showAvatar(const QImage &image, bool placeholder);
    void avatarDownloaded(QNetworkReply *reply);
    void cancelAvatarDownload();
    void socketStateAlert(const QString &message, QZSocketManager::SocketKind kind);

    QZSideBarDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_view;
    QZTabView *m_tabMenu = nullptr;
    QZBaseView *m_tabBgView = nullptr;
    QZButton *m_btnUser = nullptr;
    qz::QZImageView *m_testImgView = nullptr;
    QZButton *m_btnSetter = nullptr;
    QZBaseView *m_tipView = nullptr;
    std::unique_ptr<QZSetterWindowCtr> m_setterWindowCtr;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_avatarReply;
    QImage m_avatarImage;
    bool m_showsPlaceholder = true;
};
