#include "shell/QZSideBarVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "shell/QZSideBarDelegate.h"
#include "uikit/QZViewGeometry.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVBoxLayout>

QZSideBarVC::QZSideBarVC(QObject *parent) : QObject(parent) {}

QZSideBarVC::~QZSideBarVC()
{
    if (m_tabMenu)
        m_tabMenu->setDelegate(nullptr);
    delete m_view.data();
}

QWidget *QZSideBarVC::view()
{
    if (!m_view)
        buildView();
    return m_view;
}

void QZSideBarVC::buildView()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    auto *view = new QZBaseView();
    view->setObjectName(QStringLiteral("sideBarView"));
    view->setBackgroundColor(skin->colorForName(qz::kTheme_left_side_bar_bg));
    m_view = view;

    const QStringList titles = {QStringLiteral("行情"), QStringLiteral("个股"),
                                QStringLiteral("筛选"), QStringLiteral("交易")};
    const char *images[] = {"QZMain_sideBar_market", "QZMain_sideBar_stock", "QZCommon_filter_nor",
                            "QZMain_sideBar_trade"};
    const char *selectedImages[] = {"QZMain_sideBar_market_sel", "QZMain_sideBar_stock_sel",
                                    "QZCommon_filter_sel", "QZMain_sideBar_trade_sel"};
    QStringList imagePaths;
    QStringList selectedPaths;
    for (int i = 0; i < kTabCount; ++i) {
        imagePaths << skin->imageStringForName(QLatin1String(images[i]));
        selectedPaths << skin->imageStringForName(QLatin1String(selectedImages[i]));
    }
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    m_tabMenu = new QZTabView(titles, font, skin->colorForName(qz::kTheme_t_left),
                              skin->colorForName(qz::kTheme_t_left_focus),
                              skin->colorForName(qz::kTheme_left_side_bar_bg), QColor(), imagePaths,
                              selectedPaths, true, this, 0, view);
    m_tabMenu->setObjectName(QStringLiteral("sideBarTabs"));
    m_tabMenu->setFixedHeight(int(kTabHeight) * kTabCount);

    m_btnSetter = new QZButton(QStringLiteral("设置"),
                               skin->imageForName(QStringLiteral("QZMain_sideBar_setter")), true, view);
    m_btnSetter->setObjectName(QStringLiteral("btnSetter"));
    m_btnSetter->setTitleColor(skin->colorForName(qz::kTheme_t_left));
    m_btnSetter->setDefaultBgColor(Qt::transparent);
    m_btnSetter->setIsVertical(true);
    m_btnSetter->setTitleFont(font);
    m_btnSetter->setFixedHeight(56);
    m_btnSetter->addTarget(this, [this](QZButton *) { clickSetter(); });

    // The strip reaches 1 pt beyond the bar on either side, so the tabs'
    // edge lines fall outside it.
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, kTabTop, 0, 8);
    layout->setSpacing(0);
    layout->addSpacing(m_tabMenu->height());
    layout->addStretch(1);
    layout->addWidget(m_btnSetter);
    view->installEventFilter(this);
    placeTabs();
}

bool QZSideBarVC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        placeTabs();
    return QObject::eventFilter(watched, event);
}

void QZSideBarVC::placeTabs()
{
    if (m_view && m_tabMenu)
        m_tabMenu->setGeometry(-1, kTabTop, m_view->width() + 2, m_tabMenu->height());
}

void QZSideBarVC::selectTabAtIndex(qint64 index)
{
    if (index < 0 || index >= kTabCount)
        return;
    view();
    if (m_tabMenu->currentIndex() == index)
        return;
    m_tabMenu->selectTab(index);
}

qint64 QZSideBarVC::selectedIndex() const
{
    return m_tabMenu ? m_tabMenu->currentIndex() : 0;
}

void QZSideBarVC::tabViewDidSelectIndex(QZTabView *tabView, qint64 index)
{
    (void)tabView;
    if (m_delegate)
        m_delegate->sideBarDidClickMenuAtIndex(this, index);
}

void QZSideBarVC::clickSetter()
{
    if (!m_setterWindowCtr) {
        m_setterWindowCtr = std::make_unique<QZSetterWindowCtr>();
        m_setterWindowCtr->setItemIdentifier(QStringLiteral("QZDealSetter"));
    }
    QWidget *window = m_setterWindowCtr->window();
    if (!window)
        return;
    if (m_setterWindowCtr->point().isNull()) {
        QZViewGeometry::centerOnScreen(window);
    } else {
        window->move(m_setterWindowCtr->point().toPoint());
    }
    window->show();
    window->raise();
    window->activateWindow();
}
