/*
 * Drives the panel in which the member ticks watchlist groups for a stock. m_logic holds the rows
 * and the box states, and the check boxes only mirror it: a click goes to m_logic, and syncBoxes
 * writes the result back to the widgets. OK sends the request m_logic makes of the choice, and
 * closing waits for a success notification, which runs the host's block first. The stock and the
 * rows can be set before or after view() builds the widgets, because both are kept and read again
 * then.
 */
#include "watchlist/QZOptionalGroupOperateVC.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZMemberWatchlist.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZScroller.h"
#include "watchlist/QZOptionalSubWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

QZOptionalGroupOperateVC::QZOptionalGroupOperateVC(const QString &nibName, qint64 operateType,
                                                   const QList<QZOptionalGroupOperateModel> &menuArr,
                                                   QObject *parent)
    : QObject(parent), m_nibName(nibName), m_logic(operateType)
{
    // Every host gives its rows with setMenuArr.
    (void)menuArr;
    // Any dialog's success closes every dialog.
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    for (const char *name : {QZOptionalStocksManager::kAddStockToGroupSuccess,
                             QZOptionalStocksManager::kDeleteStockFromGroupSuccess,
                             QZOptionalStocksManager::kMoveStockToAnotherGroupSuccess})
        center->addObserver(this, QLatin1String(name), QVariant(),
                            [this](const QZNotification &) { changeSucceeded(); });
}

QZOptionalGroupOperateVC::~QZOptionalGroupOperateVC()
{
    m_addGroupWindow.reset();
    // view() makes the widget without a parent, so it is deleted here unless a host that adopted
    // it has already done so, which leaves the QPointer null.
    delete m_view.data();
}

QWidget *QZOptionalGroupOperateVC::view()
{
    // The same widget is returned while it lives. If a host destroyed it, the next call builds a
    // new one from the stock and rows still held.
    if (m_view)
        return m_view;
    m_view = new QWidget;
    m_view->setObjectName(m_nibName);
    // A fixed colour, the same in both skins.
    m_view->setAutoFillBackground(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::ButtonText, QColor(0x33, 0x33, 0x33));
    // A group box the delete dialog locks reads as locked.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x99, 0x99, 0x99));
    m_view->setPalette(palette);

    auto *layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(8);
    auto *caption = new QHBoxLayout;
    m_descLabel = new QLabel(captionForType(operateType()), m_view);
    m_descLabel->setObjectName(QStringLiteral("descLabel"));
    caption->addWidget(m_descLabel, 1);
    m_addNewGroupBtn = new QPushButton(m_view);
    m_addNewGroupBtn->setObjectName(QStringLiteral("addNewGroupBtn"));
    m_addNewGroupBtn->setToolTip(QStringLiteral("新建分组"));
    m_addNewGroupBtn->setIcon(QZSkinThemeManager::shareSkinManager()->tintedImageForName(
        QStringLiteral("QZStock_klineAdd"), QColor(0x33, 0x33, 0x33)));
    m_addNewGroupBtn->setFlat(true);
    m_addNewGroupBtn->setAutoDefault(false);
    m_addNewGroupBtn->setFixedSize(20, 20);
    m_addNewGroupBtn->setVisible(qz::OptionalGroupOperateLogic::showsNewGroupButton(operateType()));
    caption->addWidget(m_addNewGroupBtn);
    layout->addLayout(caption);
    m_stockLabel = new QLabel(m_view);
    m_stockLabel->setObjectName(QStringLiteral("stockLabel"));
    layout->addWidget(m_stockLabel);
    m_scrollView = new QScrollArea(m_view);
    QZScroller::install(m_scrollView);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The document has a fixed size worked out from the number of rows, so the area scrolls it
    // instead of stretching it.
    m_scrollView->setWidgetResizable(false);
    layout->addWidget(m_scrollView, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("取消"), m_view);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    // Keeps Return on OK even while Cancel has the focus.
    cancel->setAutoDefault(false);
    auto *ok = new QPushButton(QStringLiteral("确定"), m_view);
    ok->setObjectName(QStringLiteral("okBtn"));
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelBtnClick(); });
    connect(m_addNewGroupBtn, &QPushButton::clicked, this, [this] { addNewGroupBtnClick(); });

    // Both calls need the label and scroll area made above; when the setters ran earlier, they
    // found neither and only stored their values.
    showStockItem();
    rebuildCheckBoxes();
    return m_view;
}

void QZOptionalGroupOperateVC::setStockItem(const QZStockItem &stock)
{
    m_stockItem = stock;
    showStockItem();
}

void QZOptionalGroupOperateVC::showStockItem()
{
    // A stock named "Abc" with code "123" reads "Abc 123"; without a name the code stands alone,
    // with no leading space.
    if (m_stockLabel)
        m_stockLabel->setText(m_stockItem.name().isEmpty()
                                  ? m_stockItem.codeShowed()
                                  : m_stockItem.name() + QLatin1Char(' ') + m_stockItem.codeShowed());
}

void QZOptionalGroupOperateVC::setMenuArr(const QList<QZOptionalGroupOperateModel> &rows)
{
    // No rows build nothing; the previous boxes stay.
    if (rows.isEmpty())
        return;
    // The logic must have the new rows first, because the rebuild reads the names and the box
    // states from it.
    m_logic.setMenuArr(rows);
    rebuildCheckBoxes();
}

void QZOptionalGroupOperateVC::rebuildCheckBoxes()
{
    // Without a view there is nothing to fill; view() calls this again once the scroll area
    // exists.
    if (!m_scrollView)
        return;
    using Logic = qz::OptionalGroupOperateLogic;
    const QList<QZOptionalGroupOperateModel> &rows = m_logic.menuArr();
    // The list is emptied before the old boxes are deleted with their document, so its indexes
    // match only the new rows.
    m_btnsArrM.clear();
    auto *document = new QWidget;
    document->setObjectName(QStringLiteral("documentView"));
    document->setFixedSize(Logic::kDocumentWidth, Logic::documentHeight(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto *box = new QCheckBox(rows.at(i).name, document);
        box->setObjectName(QStringLiteral("groupCheckBox%1").arg(i));
        box->setGeometry(Logic::kRowLeft, Logic::boxTop(i), Logic::kDocumentWidth - Logic::kRowLeft,
                         Logic::kRowHeight);
        // clicked is emitted for the member's clicks but not by setChecked, so syncBoxes cannot
        // lead back into this handler. The row index is copied into it, which holds because any
        // change of rows makes new boxes.
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
            m_logic.clickBox(i, checked);
            syncBoxes();
        });
        m_btnsArrM.append(box);
    }
    // The scroll area deletes the document it showed before.
    m_scrollView->setWidget(document);
    m_documentView = document;
    // New check boxes start unticked and enabled, so the states held in the logic are applied now.
    syncBoxes();
}

// Writes every box, not just the clicked one, so whatever the logic changed in other rows shows
// too. The loop stops at the shorter list: with three widgets and two states, only rows 0 and 1
// are set.
void QZOptionalGroupOperateVC::syncBoxes()
{
    const QList<qz::OptionalGroupOperateLogic::Box> &boxes = m_logic.boxes();
    for (qsizetype i = 0; i < m_btnsArrM.size() && i < boxes.size(); ++i) {
        if (!m_btnsArrM.at(i))
            continue;
        m_btnsArrM.at(i)->setChecked(boxes.at(i).checked);
        m_btnsArrM.at(i)->setEnabled(boxes.at(i).enabled);
    }
}

void QZOptionalGroupOperateVC::okBtnClick()
{
    // When the logic yields no request, nothing is sent and the panel stays as it is.
    if (const auto request = m_logic.okRequest(m_stockItem, m_sourceGroupId))
        qz::memberwatchlist::sendGroupChoice(*request);
}

void QZOptionalGroupOperateVC::cancelBtnClick()
{
    closeHostWindow();
}

// Runs in each living panel, whichever one sent the request, so the block can be called for a
// panel that is not on screen. The block must leave this object alive, because the close follows
// it.
void QZOptionalGroupOperateVC::changeSucceeded()
{
    if (m_okBtnClickBlock)
        m_okBtnClickBlock();
    closeHostWindow();
}

void QZOptionalGroupOperateVC::closeHostWindow()
{
    // A view without a host is its own window() and is left alone, as is a host that is already
    // hidden.
    if (m_view && m_view->window() != m_view && m_view->window()->isVisible())
        m_view->window()->close();
}

QZOptionalAddGroupWindow *QZOptionalGroupOperateVC::addGroupWindow()
{
    if (!m_addGroupWindow) {
        // Made without a QObject parent, so the unique_ptr is its only owner. One instance serves
        // later clicks, and a created group comes back through the delegate call below.
        m_addGroupWindow = std::make_unique<QZOptionalAddGroupWindow>(QStringLiteral("QZOptionalAddGroupWindow"),
                                                                      QZOptionalAddGroupWindow::kNewGroup);
        m_addGroupWindow->setDelegate(this);
    }
    return m_addGroupWindow.get();
}

void QZOptionalGroupOperateVC::addNewGroupBtnClick()
{
    // The dialog is placed over the host's window, not over the panel inside it; without a view it
    // is centred on the screen.
    QWidget *opener = m_view ? m_view->window() : nullptr;
    addGroupWindow()->showModal(opener);
}

void QZOptionalGroupOperateVC::optionalAddGroupWindow(QZOptionalAddGroupWindow *window,
                                                      const MemberOptStockGroup &group)
{
    (void)window;
    // A group without a name is ignored. The check boxes are not touched here: the host's block is
    // told, and new rows arrive through setMenuArr.
    if (!group.groupname().empty() && m_updateGroupBlock)
        m_updateGroupBlock();
}
