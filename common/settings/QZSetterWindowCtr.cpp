/*
 * Builds the settings window in the constructor and swaps its single page on demand. Tool bar
 * clicks and setItemIdentifier() both end in showPage(), which makes a new page, moves the window
 * to m_point and lets setContentPage() replace the old page, resize, retitle and mark the tool bar
 * item. The class name ties it together: it is the key of the page table and of the registered
 * factories, and the object name of each tool bar action. The trade page is made during
 * construction, so its factory has to be registered before that.
 */
#include "common/settings/QZSetterWindowCtr.h"

#include "common/settings/QZBaseSettingVC.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QMetaObject>
#include <QPalette>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString kQzSetterBasicClass = QStringLiteral("QZBaseSettingVC");
const QString kQzSetterWarningClass = QStringLiteral("QZWarningSettingVC");
const QString kQzSetterDealClass = QStringLiteral("QZDealSetter");
const QString kQzSetterSafeClass = QStringLiteral("QZSafeSetter");
// Also serves as the sign that the alert page is showing, so no other page may carry this title.
const QString kQzSetterWarningTitle = QStringLiteral("提醒");
// The anchor sits this far below the top of the centred window.
constexpr double kQzSetterAnchorDrop = 33.0;
constexpr qint64 kQzSetterRiskReminderTab = 2;
constexpr int kQzSetterToolBarItemWidth = 68;

// Created on first use, so pages can be registered even while other files' statics are still being
// set up.
QHash<QString, QZSetterWindowCtr::PageFactory> &qzSetterPageFactories()
{
    static QHash<QString, QZSetterWindowCtr::PageFactory> factories;
    return factories;
}

} // namespace

// windowDidLoad() takes the entries by position, 0 to 3, so a change of order here needs the same
// change there.
const QList<QZSetterWindowCtr::Page> &QZSetterWindowCtr::pages()
{
    static const QList<Page> table{
        {kQzSetterBasicClass, QStringLiteral("基本设置"), QSize(480, 268),
         QStringLiteral("QZCommon_icon_setting")},
        {kQzSetterWarningClass, kQzSetterWarningTitle, QSize(480, 260),
         QStringLiteral("QZCommon_icon_bell")},
        {kQzSetterDealClass, QStringLiteral("交易设置"), QSize(480, 217),
         QStringLiteral("QZCommon_icon_calculator")},
        {kQzSetterSafeClass, QStringLiteral("安全设置"), QSize(480, 230),
         QStringLiteral("QZCommon_icon_locked2")},
    };
    return table;
}

// The pointer leads into the static table and stays valid. The click handlers use it without a
// null check, so their four class names must remain in the table.
const QZSetterWindowCtr::Page *QZSetterWindowCtr::pageWithClassName(const QString &className)
{
    for (const Page &page : pages()) {
        if (page.className == className)
            return &page;
    }
    return nullptr;
}

void QZSetterWindowCtr::registerPageClass(const QString &className, const PageFactory &factory)
{
    // Registering a name again replaces its earlier factory.
    if (factory)
        qzSetterPageFactories().insert(className, factory);
    else
        qzSetterPageFactories().remove(className);
}

// The caller owns the page until setContentPage() puts it into the window's layout.
QWidget *QZSetterWindowCtr::makePageWithClassName(const QString &className)
{
    // An unknown name yields an empty function. A registered factory goes first even for the basic
    // page, so the built-in one is only the fallback.
    const PageFactory factory = qzSetterPageFactories().value(className);
    QWidget *page = factory ? factory() : nullptr;
    if (!page && className == kQzSetterBasicClass)
        page = new QZBaseSettingVC;
    if (!page)
        page = new QWidget;
    // A name the page gave itself is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(className);
    return page;
}

QZSetterWindowCtr::QZSetterWindowCtr(QObject *parent)
    : QObject(parent)
{
    windowDidLoad();
}

QZSetterWindowCtr::~QZSetterWindowCtr() = default;

QWidget *QZSetterWindowCtr::window() const
{
    return m_window.get();
}

void QZSetterWindowCtr::windowDidLoad()
{
    // The window has no parent; m_window owns it, and deleting it takes the bar, the layout and
    // the current page along. CustomizeWindowHint drops the default title bar buttons, which
    // leaves close and minimise and no maximise for a window of fixed size.
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                      | Qt::WindowCloseButtonHint
                                                      | Qt::WindowMinimizeButtonHint);
    m_window->setObjectName(QStringLiteral("QZSetterWindowCtr"));
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPalette windowPalette = m_window->palette();
    windowPalette.setColor(QPalette::Window, skin->colorForName(qz::kTheme_bgView));
    windowPalette.setColor(QPalette::WindowText, skin->colorForName(qz::kTheme_t_main));
    m_window->setPalette(windowPalette);
    m_window->setAutoFillBackground(true);

    m_windowLayout = new QVBoxLayout(m_window.get());
    m_windowLayout->setContentsMargins(0, 0, 0, 0);
    m_windowLayout->setSpacing(0);

    m_toolBar = new QToolBar(m_window.get());
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
    QPalette barPalette = m_toolBar->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        barPalette.setColor(role, skin->colorForName(qz::kTheme_tit));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        barPalette.setColor(role, skin->colorForName(qz::kTheme_t_main));
    m_toolBar->setPalette(barPalette);
    m_toolBar->setAutoFillBackground(true);
    m_windowLayout->addWidget(m_toolBar);

    // A hairline keeps the bar apart from the page in both skins.
    auto *barLine = new QWidget(m_window.get());
    barLine->setObjectName(QStringLiteral("toolBarLine"));
    barLine->setFixedHeight(1);
    QPalette linePalette = barLine->palette();
    linePalette.setColor(QPalette::Window, skin->colorForName(qz::kTheme_l_main));
    barLine->setPalette(linePalette);
    // A plain child widget paints no background without this, and the line would not show.
    barLine->setAutoFillBackground(true);
    m_windowLayout->addWidget(barLine);

    m_toolBarGroup = new QActionGroup(m_toolBar);
    m_toolBarGroup->setExclusive(true);
    const QList<Page> &table = pages();
    // Each handler must match the table entry beside it, since the entry supplies the item's text,
    // icon and name.
    m_baseSetting = addToolBarItem(table.at(0), &QZSetterWindowCtr::baseSettingClick);
    m_warningSetting = addToolBarItem(table.at(1), &QZSetterWindowCtr::warningSettingClick);
    m_tradeSetting = addToolBarItem(table.at(2), &QZSetterWindowCtr::dealSetterClick);
    m_securitySetting = addToolBarItem(table.at(3), &QZSetterWindowCtr::safeSetterClick);

    // Opens on the trade page, at the trade page's size, centred.
    const Page &trade = *pageWithClassName(kQzSetterDealClass);
    // Calls setContentPage() directly because showPage() would move the window to m_point, which
    // is not set yet. It has to come before the centring, which needs the final size.
    setContentPage(makePageWithClassName(trade.className), trade);

    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize frame = m_window->frameGeometry().size();
        // A 480 by 300 frame on a free area of 1920 by 1040 has the centre (959, 519) and lands at
        // (719, 369).
        m_window->move(available.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    const QRect frame = m_window->frameGeometry();
    // From (719, 369) this gives (719, 402), the spot later page switches move the window to.
    m_point = QPointF(frame.x(), frame.y() + kQzSetterAnchorDrop);
}

QAction *QZSetterWindowCtr::addToolBarItem(const Page &page, void (QZSetterWindowCtr::*action)())
{
    const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(page.imageName);
    QAction *item = m_toolBar->addAction(QIcon(image), page.title);
    // setContentPage() finds the item to mark by this name.
    item->setObjectName(page.className);
    item->setCheckable(true);
    m_toolBarGroup->addAction(item);
    // triggered() comes from a click and not from setChecked(), so marking an item in
    // setContentPage() does not build its page again.
    connect(item, &QAction::triggered, this, action);
    if (QWidget *button = m_toolBar->widgetForAction(item))
        button->setMinimumWidth(kQzSetterToolBarItemWidth);
    return item;
}

// Reads m_isDefault during the call, so setIsDefault() has to come first to have an effect.
void QZSetterWindowCtr::setItemIdentifier(const QString &itemIdentifier)
{
    m_itemIdentifier = itemIdentifier;
    if (itemIdentifier != kQzSetterWarningClass) {
        // The window opens on the page it is asked for.
        if (const Page *page = pageWithClassName(itemIdentifier))
            showPage(*page);
        return;
    }
    warningSettingClick();
    if (!m_isDefault || !m_currentViewController)
        return;
    // The risk reminders are the alert page's third tab.
    QWidget *page = m_currentViewController;
    if (page->metaObject()->indexOfMethod("jumpTabView(qint64)") >= 0)
        QMetaObject::invokeMethod(page, "jumpTabView", Q_ARG(qint64, kQzSetterRiskReminderTab));
}

void QZSetterWindowCtr::baseSettingClick()
{
    showPage(*pageWithClassName(kQzSetterBasicClass));
}

void QZSetterWindowCtr::warningSettingClick()
{
    // Keeps the alert page and its state when it is already showing, and only makes sure its item
    // stays marked.
    if (m_window->windowTitle() == kQzSetterWarningTitle) {
        if (m_warningSetting)
            m_warningSetting->setChecked(true);
        return;
    }
    showPage(*pageWithClassName(kQzSetterWarningClass));
}

void QZSetterWindowCtr::dealSetterClick()
{
    showPage(*pageWithClassName(kQzSetterDealClass));
}

void QZSetterWindowCtr::safeSetterClick()
{
    showPage(*pageWithClassName(kQzSetterSafeClass));
}

void QZSetterWindowCtr::showPage(const Page &page)
{
    QWidget *content = makePageWithClassName(page.className);
    // m_point changes only through setPoint() after construction, so a window the user has dragged
    // goes back there on a page switch.
    m_window->move(m_point.toPoint());
    setContentPage(content, page);
}

QSize QZSetterWindowCtr::windowSizeFor(const QSize &pageSize) const
{
    // The page's size is the content's, under the tool bar and its line.
    const int chrome = m_toolBar->sizeHint().height() + 1;
    return QSize(pageSize.width(), pageSize.height() + chrome);
}

void QZSetterWindowCtr::setContentPage(QWidget *page, const Page &info)
{
    if (m_currentViewController) {
        m_windowLayout->removeWidget(m_currentViewController);
        // Deleted at once and not by deleteLater(), so a page must not start a switch from inside
        // one of its own event handlers.
        delete m_currentViewController.data();
    }
    m_currentViewController = page;
    // Never smaller than what the page needs to show all of itself.
    m_window->setFixedSize(
        windowSizeFor(info.size.expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize())));
    m_window->setWindowTitle(info.title);
    // The layout makes the page a child of the window, which then owns it; the stretch gives it
    // all the height below the line.
    m_windowLayout->addWidget(page, 1);
    page->show();
    for (QAction *item : m_toolBarGroup->actions())
        item->setChecked(item->objectName() == info.className);
}
