/*
 * Builds the two-tab alert dialog on first use and routes between its pages. Both public requests
 * store their argument, switch the tab through selectTab and then ask the page for its data; a
 * click on a tab takes the same paths with the stored stock or item. Until view() has run,
 * selectTab only records the tab, and view() applies it as its last step. The pages are created on
 * demand and put in the stack, so they are destroyed together with the view.
 */
#include "alerts/QZStockEarlyWarningVC.h"

#include "alerts/QZStockMyWarningVC.h"
#include "alerts/QZStockWarningSettingVC.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZButtonColor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

QZStockEarlyWarningVC::QZStockEarlyWarningVC(QObject *parent) : QObject(parent) {}

QZStockEarlyWarningVC::~QZStockEarlyWarningVC()
{
    // The view gets no parent here, so it is deleted by hand. If a host window has already
    // destroyed it, the QPointer is null and the delete does nothing.
    delete m_view.data();
}

QWidget *QZStockEarlyWarningVC::view()
{
    if (m_view)
        return m_view;
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("stockEarlyWarningView"));
    m_view->resize(540, 438);
    auto *layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 8, 0, 10);
    auto *tabs = new QHBoxLayout;
    tabs->addStretch(1);
    auto *group = new QButtonGroup(m_view);
    const char *titles[2] = {"预警设置", "我的预警"};
    for (int i = 0; i < 2; ++i) {
        m_tabButtons[i] = new QPushButton(QString::fromUtf8(titles[i]), m_view);
        m_tabButtons[i]->setObjectName(QStringLiteral("tab%1").arg(i));
        m_tabButtons[i]->setCheckable(true);
        m_tabButtons[i]->setMinimumWidth(96);
        // The button's id equals the page's index in the stack; the click handler below and
        // selectTab both count on it.
        group->addButton(m_tabButtons[i], i);
        tabs->addWidget(m_tabButtons[i]);
    }
    tabs->addStretch(1);
    layout->addLayout(tabs);
    m_stack = new QStackedWidget(m_view);
    m_stack->addWidget(settingVC());
    m_stack->addWidget(myWarningVC());
    layout->addWidget(m_stack, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("取消"), m_view);
    m_cancel->setObjectName(QStringLiteral("cancelBtn"));
    m_done = new QPushButton(QStringLiteral("确定"), m_view);
    m_done->setObjectName(QStringLiteral("doneBtn"));
    m_done->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_done);
    layout->addLayout(buttons);

    // idClicked comes from clicks, not from setChecked, so selectTab can check a button without
    // running this again. Clicking the tab already shown loads its page once more.
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { id == 0 ? setStockWarningRequest(m_stock) : myWarningListRequest(m_currentItem); });
    connect(m_done, &QPushButton::clicked, this, [this] {
        // Return clicks this button even while it is hidden on the list tab, so the tab is checked
        // before saving.
        if (m_selectedTab != QLatin1String("1"))
            settingVC()->done();
    });
    // Cancel sends nothing and keeps the form for the next opening.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_closeWindow)
            m_closeWindow();
    });
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), m_view);
    connect(enter, &QShortcut::activated, m_done, &QPushButton::click);
    // Comes last because selectTab uses the stack, the tab buttons and both bottom buttons. A tab
    // chosen before the view existed takes effect here.
    selectTab(m_selectedTab.isEmpty() ? QStringLiteral("0") : m_selectedTab);
    return m_view;
}

QZStockWarningSettingVC *QZStockEarlyWarningVC::settingVC()
{
    if (!m_setting) {
        m_setting = new QZStockWarningSettingVC;
        // m_closeWindow is read when the page calls this, so the host may set it after the page
        // was created.
        m_setting->setCloseBlock([this] {
            if (m_closeWindow)
                m_closeWindow();
        });
        // Unlike the close block, this one is handed over itself: here if it was set before the
        // page existed, in setWarningTypeSettingBlock if it comes later.
        if (m_typeSetting)
            m_setting->setWarningTypeSettingBlock(m_typeSetting);
    }
    return m_setting;
}

QZStockMyWarningVC *QZStockEarlyWarningVC::myWarningVC()
{
    if (!m_myWarning) {
        m_myWarning = new QZStockMyWarningVC;
        m_myWarning->setAddStockWarningBlock([this] { setStockWarningRequest(m_stock); });
    }
    return m_myWarning;
}

void QZStockEarlyWarningVC::setWarningTypeSettingBlock(std::function<void()> block)
{
    m_typeSetting = std::move(block);
    if (m_setting)
        m_setting->setWarningTypeSettingBlock(m_typeSetting);
}

void QZStockEarlyWarningVC::setStockWarningRequest(const QZStockItem &stock)
{
    m_stock = stock;
    selectTab(QStringLiteral("0"));
    // A stock without a code still brings its tab forward but requests nothing.
    if (!stock.securityCode().isEmpty())
        settingVC()->request(stock);
}

void QZStockEarlyWarningVC::myWarningListRequest(const QVariant &object)
{
    m_currentItem = object;
    selectTab(QStringLiteral("1"));
    myWarningVC()->requestMyWarningList();
}

// Needs an existing view. It runs on each tab selection once there is one, so a changed skin is
// picked up at the next switch.
void QZStockEarlyWarningVC::applySkin()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QString background = skin->colorForName("kTheme_kmain_bg").name();
    const QColor textColor = skin->colorForName("kTheme_t_main");
    const QString text = textColor.name();
    // Labels and captions draw in the skin's text colour on its background; the
    // scrolled list shows the window's background through. A box takes its
    // caption colour by its palette, not the sheet: the sheet's colour would be
    // its tick's too, faint in the light square.
    m_view->setStyleSheet(
        QStringLiteral("QWidget#stockEarlyWarningView { background: %1; }"
                       "QWidget#stockEarlyWarningView QLabel { color: %2; }"
                       "QWidget#stockEarlyWarningView QPushButton[flat=\"true\"]"
                       " { color: %2; border: none; background: transparent; }"
                       "QWidget#stockEarlyWarningView QScrollArea,"
                       " QWidget#stockEarlyWarningView QScrollArea > QWidget > QWidget"
                       " { background: transparent; }")
            .arg(background, text));
    // The search goes through the whole widget tree, so it reaches boxes on both pages, the hidden
    // one included.
    for (QCheckBox *box : m_view->findChildren<QCheckBox *>())
        QZButtonColor::setCheckableCaptionColor(box, textColor);
}

void QZStockEarlyWarningVC::selectTab(const QString &tab)
{
    m_selectedTab = tab;
    if (!m_view)
        return;
    applySkin();
    // Only "1" means the list; a different string shows the settings page.
    const int index = tab == QLatin1String("1") ? 1 : 0;
    m_stack->setCurrentIndex(index);
    m_tabButtons[index]->setChecked(true);
    // Both serve the settings tab only.
    m_done->setVisible(index == 0);
    m_cancel->setVisible(index == 0);
    // The settings page's lifetime follows the tab, not the window: it appears when its tab is
    // chosen and disappears when the list is.
    if (index == 0)
        settingVC()->lifetime().appear();
    else
        settingVC()->lifetime().disappear();
}
