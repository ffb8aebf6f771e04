/*
 * Turns key events into actions on the main window and runs them. keyboardElfDidEvent first leaves
 * to a text field the keys it uses, then lets QZShortcutTable decide from a fresh snapshot of the
 * window's state, and performShortcut carries out the result. Esc walks back through the window
 * stack, while the watchlist and section commands work on the stock that shortcutCurrentStock
 * finds. Their dialogs are made on first use and kept in KeyWindows, and installKeyHooks opens the
 * same methods to callers elsewhere.
 */
#include "shell/mainwindow/QZMainWindowCtr.h"

#include "common/QZMainWindowHook.h"
#include "market/hk/QZSpecifiedSectionVC.h"
#include "market/module/QZMarketVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "shell/QZKeyboardElf.h"
#include "shell/QZShortcutKeyWC.h"
#include "shell/QZShortcutTable.h"
#include "shell/QZSideBarVC.h"
#include "shell/mainwindow/QZMarketJumpTables.h"
#include "trade/page/QZTradeVC.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/TextFiledCursorSet.h"
#include "uikit/QZStackArea.h"
#include "uikit/QZViewGeometry.h"
#include "watchlist/QZOptionalGroupOperateVC.h"
#include "watchlist/QZOptionalGroupWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

Q_LOGGING_CATEGORY(lcMainWindowKeys, "qz.shell.mainwindow.keys")

struct QZMainWindowCtr::KeyWindows
{
    // Declared before the dialogs: their views may sit in these windows.
    std::unique_ptr<QZShortcutKeyWC> specWindow;
    std::unique_ptr<QZSpecifiedSectionVC> specVC;
    std::unique_ptr<QZOptionalGroupWindow> optionalGroupWindow;
    // One dialog for each operation, so each keeps its own stock and rows. They all share
    // optionalGroupWindow, whose content is swapped when another operation is opened.
    std::unique_ptr<QZOptionalGroupOperateVC> addOperateVC;
    std::unique_ptr<QZOptionalGroupOperateVC> deleteOperateVC;
    std::unique_ptr<QZOptionalGroupOperateVC> chartAddOperateVC;
    std::unique_ptr<QZOptionalGroupOperateVC> moveOperateVC;
    std::unique_ptr<QZOptionalGroupOperateVC> copyOperateVC;
};

// The struct is complete only in this file, so it has to be deleted here.
void QZMainWindowCtr::KeyWindowsDeleter::operator()(KeyWindows *windows) const
{
    delete windows;
}

// Creates the struct on demand, while the const accessors further down return null if nothing has
// been made yet.
QZMainWindowCtr::KeyWindows &QZMainWindowCtr::keyWindows()
{
    if (!m_keyWindows)
        m_keyWindows.reset(new KeyWindows);
    return *m_keyWindows;
}

namespace {

using qz::QZShortcutTable;

constexpr double kSpecWindowWidth = 370;
constexpr double kSpecWindowHeight = 304;

// The manager's rows; the chart menu's add takes the add rows.
QList<QZOptionalGroupOperateModel> keysGroupRows(qint64 type, const QZStockItem &stock)
{
    // Without a watchlist manager the dialog simply gets no rows.
    const QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager();
    if (!watchlist)
        return {};
    const qint64 rowsType = type == QZOptionalGroupOperateVC::kChartAdd ? QZOptionalGroupOperateVC::kAdd : type;
    return watchlist->configGroupData(rowsType, stock);
}

} // namespace

// ---- The shortcut table ------------------------------------------------------------

bool QZMainWindowCtr::isTextInputWidget(const QWidget *widget)
{
    // qobject_cast returns null for a null pointer, so no focus at all counts as "not a text
    // input". Subclasses of these fields match too.
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

// Only reads the event and never accepts it. The two early returns for text fields must stay ahead
// of the table, or a key meant for typing would also run a command.
void QZMainWindowCtr::keyboardElfDidEvent(QZKeyboardElf *elf, QKeyEvent *event)
{
    (void)elf;
    if (!event || !m_window)
        return;
    // Esc over the open matches is the search field's: it closes them and
    // the page stays where it is.
    if (event->key() == Qt::Key_Escape && m_popWindow && m_popWindow->isOpen() && m_searchView
        && QApplication::focusWidget() == m_searchView->searchFiled())
        return;
    // A key the focused text field edits with (select all, copy, paste, its
    // characters, Delete) is the field's, in whichever window it is.
    if (focusedFieldTakesKey(*event))
        return;
    const QZShortcutTable::Action action =
        QZShortcutTable::decide(event->key(), event->modifiers(), event->text(), shortcutContext());
    performShortcut(static_cast<int>(action));
}

// Answers by asking the focused widget itself rather than from a list of keys. The question is put
// with a copy, so the real event keeps its state.
bool QZMainWindowCtr::focusedFieldTakesKey(const QKeyEvent &event)
{
    QWidget *focus = QApplication::focusWidget();
    if (!isTextInputWidget(focus))
        return false;
    // Asked as Qt asks before any shortcut: the field accepts what it uses.
    QKeyEvent probe(QEvent::ShortcutOverride, event.key(), event.modifiers(),
                    event.nativeScanCode(), event.nativeVirtualKey(), event.nativeModifiers(),
                    event.text(), event.isAutoRepeat(), event.count());
    // A new event starts out accepted. Without this, a field that does not touch the probe would
    // seem to claim every key.
    probe.ignore();
    // sendEvent delivers at once, so the probe can live on the stack and holds the answer when the
    // call returns.
    QCoreApplication::sendEvent(focus, &probe);
    return probe.isAccepted();
}

QZShortcutTable::Context QZMainWindowCtr::shortcutContext()
{
    QZShortcutTable::Context context;
    // Without a main window the table gets a context with its default values.
    if (!m_window)
        return context;
    context.module = m_currentTabType;
    // This is the focus widget inside the main window, which Qt remembers even while another
    // window is active. It can differ from QApplication::focusWidget(), used in
    // focusedFieldTakesKey.
    context.inText = isTextInputWidget(m_window->focusWidget());
    // A minimized window still counts as visible in Qt, hence the second test.
    context.mainWindowVisible = m_window->isVisible() && !m_window->isMinimized();
    context.mainIsKey = QApplication::activeWindow() == m_window;
    context.modalWindowOpen = QApplication::activeModalWidget() != nullptr;
    // Tells the table whether the detail page is there. Several Detail actions in performShortcut
    // use m_stockDetailVc without a test and rely on being chosen only when it exists.
    context.detailPageExists = m_stockDetailVc != nullptr;
    QMessageBox *prompt = alertView();
    context.alertViewVisible = prompt && prompt->isVisible();
    context.drawEditorOpen = m_stockDetailVc && m_stockDetailVc->isKLineDrawEditWindowVisible();
    return context;
}

void QZMainWindowCtr::performShortcut(int actionValue)
{
    using Action = QZShortcutTable::Action;
    // There is no default case: an action without a case of its own leaves the switch and does
    // nothing.
    switch (static_cast<Action>(actionValue)) {
    case Action::None:
        return;
    case Action::CloseKeyWindow:
        // Null when no window of this application is active, and then there is nothing to close.
        if (QWidget *keyWindow = QApplication::activeWindow()) {
            removeChildWindow(keyWindow);
            keyWindow->close();
        }
        return;
    case Action::ListWindow:
        shortcutListWindow();
        return;
    case Action::MiniWindow:
        shortcutMiniWindow();
        return;
    case Action::DetailF5:
        m_stockDetailVc->hotKeysForF5();
        return;
    case Action::WatchlistAllGroup:
        // The market tab is selected first, so the jump takes place on the page the user sees.
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kMarketModule);
        jumpToAllGroup();
        return;
    case Action::LogF10:
        // Logged in every module, though the profile opens only from the stock module with a
        // detail page.
        qCInfo(lcMainWindowKeys) << "F10";
        // On the detail page F10 opens the security's company profile.
        if (m_currentTabType == kStockModule && m_stockDetailVc)
            m_stockDetailVc->hotKeyForF10();
        return;
    case Action::DetailF12:
        m_stockDetailVc->hotKeyForF12(std::nullopt);
        return;
    case Action::DetailForwardAdjust:
        m_stockDetailVc->hotKeysForCtrB();
        return;
    case Action::DetailBackwardAdjust:
        m_stockDetailVc->hotKeysForCtrA();
        return;
    case Action::StockWarning:
        handleStockWaringShortKey();
        return;
    case Action::DetailEnter:
        m_stockDetailVc->hotKeysForEnter();
        return;
    case Action::AddOptionalStock:
        addOptionalStock();
        return;
    case Action::SpecifiedSections:
        holdControlR();
        return;
    case Action::Escape:
        shortcutsESCAction();
        return;
    case Action::DeleteOptionalStock:
        deleteOptionalStock();
        return;
    case Action::TradeCopyPanel:
    case Action::TradePastePanel:
        // Both panel actions share this branch; the character passed on tells copy from paste.
        if (m_qzTradeVC)
            m_qzTradeVC->copyPasteKey(static_cast<Action>(actionValue) == Action::TradeCopyPanel
                                          ? QLatin1Char('c')
                                          : QLatin1Char('v'));
        return;
    }
}

// Finds the stock a shortcut applies to: the selected one in the market and strategy modules, the
// detail page's own in the stock module. Other modules have none, so the commands that rely on
// this do nothing there.
std::optional<QZStockItem> QZMainWindowCtr::shortcutCurrentStock() const
{
    std::optional<QZStockItem> stock;
    switch (m_currentTabType) {
    case kMarketModule:
    case kStrategyModule:
        if (m_currentSelectedStockItem)
            stock = QZStockItem::itemWithItem(*m_currentSelectedStockItem);
        break;
    case kStockModule:
        if (m_stockDetailVc)
            stock = m_stockDetailVc->stockItem();
        break;
    default:
        break;
    }
    // An invalid stock is turned into none, so callers need to test only the optional.
    if (stock && !QZStockItem::isValid(*stock))
        stock.reset();
    return stock;
}

// ---- Esc -------------------------------------------------------------------------------

void QZMainWindowCtr::shortcutsESCAction()
{
    // One Esc uses up one stack entry, and an empty stack makes the key do nothing. A window entry
    // closes its window; a module entry leads back to the place it recorded.
    QZStackArea *navigation = stack();
    if (navigation->isNilStack())
        return;
    const std::optional<qz::QZStackEntry> entry = navigation->pop();
    if (!entry)
        return;
    // A module entry holds its view, which is a top-level widget while it is
    // out of the content area: only window entries close.
    if (entry->isWindow()) {
        // If the object is gone or is not a widget, the cast gives null. The entry has still been
        // popped, and this Esc closes nothing.
        if (auto *window = qobject_cast<QWidget *>(entry->object.data()))
            window->close();
        return;
    }
    switch (entry->firstLevelMenu.toLongLong()) {
    case kMarketModule:
        _handleMarketEscPathWithSecond(entry->secondLevelMenu.toLongLong(),
                                       entry->thirdLevelMenu.toLongLong());
        return;
    case kStockModule:
        _handleStockEscPathWithSecond(entry->secondLevelMenu, entry->thirdLevelMenu);
        return;
    // These three modules are simply switched to; their second and third menu levels are not used.
    case kStrategyModule:
    case kTradeModule:
    case kMessageModule:
        swithToModule(entry->firstLevelMenu.toLongLong(), std::nullopt);
        return;
    default:
        return;
    }
}

// The decision comes from marketEscStep: switch to the market module, return to a given pair of
// menus, or do nothing. This method only carries it out.
void QZMainWindowCtr::_handleMarketEscPathWithSecond(qint64 secondLevel, qint64 thirdLevel)
{
    const qz::QZMarketJumpTables::EscStep step =
        qz::QZMarketJumpTables::marketEscStep(secondLevel, thirdLevel);
    switch (step.kind) {
    case qz::QZMarketJumpTables::EscStep::SwitchToMarket:
        swithToModule(kMarketModule, std::nullopt);
        return;
    case qz::QZMarketJumpTables::EscStep::EscBack:
        if (m_marketVc)
            m_marketVc->escBackToFirstMenu(step.firstMenu, step.secondMenu);
        return;
    case qz::QZMarketJumpTables::EscStep::Nothing:
        return;
    }
}

// Both menu levels are ignored, so any stock entry leads to the stock module itself.
void QZMainWindowCtr::_handleStockEscPathWithSecond(const QVariant &secondLevel,
                                                    const QVariant &thirdLevel)
{
    (void)secondLevel;
    (void)thirdLevel;
    swithToModule(kStockModule, std::nullopt);
}

// ---- Watchlist commands ----------------------------------------------------------------

void QZMainWindowCtr::addOptionalStock()
{
    // No valid stock or no watchlist manager means no dialog and no message. The request goes to
    // the manager's method, not to the one of the same name in this class.
    const std::optional<QZStockItem> stock = shortcutCurrentStock();
    QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager();
    if (stock && watchlist)
        watchlist->popOptionalGroupWindowWithStock(*stock, QZOptionalGroupOperateVC::kAdd);
}

void QZMainWindowCtr::deleteOptionalStock()
{
    const std::optional<QZStockItem> stock = shortcutCurrentStock();
    QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager();
    // The dialog opens only for a stock already in the watchlist. For any other the key is
    // silently ignored.
    if (stock && watchlist && watchlist->codeIsExist(stock->securityCode()))
        watchlist->popOptionalGroupWindowWithStock(*stock, QZOptionalGroupOperateVC::kDelete);
}

// For callers that bring no rows: they are looked up by type and stock, and the source group is
// left empty.
void QZMainWindowCtr::popOptionalGroupWindowWithStock(const QZStockItem &stock, qint64 type)
{
    popOptionalGroupWindowWithRows(stock, type, keysGroupRows(type, stock), QString());
}

// Shows one shared window with the dialog for the given type, made on first use and refilled on
// every call. A type that matches none of the five leaves the dialog pointer null, and the window
// then comes up with its content unchanged.
void QZMainWindowCtr::popOptionalGroupWindowWithRows(
    const QZStockItem &stock, qint64 type, const QList<QZOptionalGroupOperateModel> &rows,
    const QString &sourceGroupId,
    const std::function<QList<QZOptionalGroupOperateModel>()> &updateRows)
{
    KeyWindows &windows = keyWindows();
    if (!windows.optionalGroupWindow)
        windows.optionalGroupWindow = m_modules.makeOptionalGroupWindow();
    QZOptionalGroupWindow *groupWindow = windows.optionalGroupWindow.get();
    QWidget *host = groupWindow->window();
    removeChildWindow(host);
    // Points at the member rather than at the dialog, so the creation below fills the right slot
    // in KeyWindows.
    std::unique_ptr<QZOptionalGroupOperateVC> *dialog = nullptr;
    if (type == QZOptionalGroupOperateVC::kAdd)
        dialog = &windows.addOperateVC;
    else if (type == QZOptionalGroupOperateVC::kDelete)
        dialog = &windows.deleteOperateVC;
    else if (type == QZOptionalGroupOperateVC::kChartAdd)
        dialog = &windows.chartAddOperateVC;
    else if (type == QZOptionalGroupOperateVC::kMove)
        dialog = &windows.moveOperateVC;
    else if (type == QZOptionalGroupOperateVC::kCopy)
        dialog = &windows.copyOperateVC;
    if (dialog) {
        if (!*dialog) {
            *dialog = m_modules.makeOptionalGroupOperateVC(type);
            // A group made from the dialog shows at once among the rows.
            if (type == QZOptionalGroupOperateVC::kAdd || type == QZOptionalGroupOperateVC::kChartAdd) {
                // The block is held by the dialog it points to, so a plain pointer will do. It
                // asks for stockItem() when it runs, and a reused dialog thus gets rows for its
                // present stock, not for the first one.
                QZOptionalGroupOperateVC *made = dialog->get();
                made->setUpdateGroupBlock([made, type] {
                    made->setMenuArr(keysGroupRows(type, made->stockItem()));
                });
            }
        }
        // The move and copy dialogs serve every list: the rows a new group
        // brings are those of the list that opened the dialog last.
        if (updateRows) {
            // Replaces whatever block the dialog had before, including the one set when it was
            // made.
            QZOptionalGroupOperateVC *shown = dialog->get();
            shown->setUpdateGroupBlock([shown, updateRows] { shown->setMenuArr(updateRows()); });
        }
        (*dialog)->setStockItem(stock);
        (*dialog)->setSourceGroupId(sourceGroupId);
        (*dialog)->setMenuArr(rows);
        // The view goes in after the stock, source group and rows are set, so a reused dialog does
        // not appear with those of its last use.
        groupWindow->setContentView((*dialog)->view());
    }
    addChildWindow(host);
    groupWindow->becomeFirstResponder();
    host->show();
    // Runs on every call, so a window the user has moved comes back to the centre.
    QZViewGeometry::centerOnScreen(host);
    host->raise();
    host->activateWindow();
}

QZOptionalGroupWindow *QZMainWindowCtr::optionalGroupWindow() const
{
    return m_keyWindows ? m_keyWindows->optionalGroupWindow.get() : nullptr;
}

// ---- Sections of a stock ---------------------------------------------------------------

QZShortcutKeyWC *QZMainWindowCtr::specWindow() const
{
    return m_keyWindows ? m_keyWindows->specWindow.get() : nullptr;
}

// Makes the section page on first use, independently of its window. The double-click block holds a
// QPointer, so a click after the controller is gone has no effect.
QZSpecifiedSectionVC *QZMainWindowCtr::specVC()
{
    KeyWindows &windows = keyWindows();
    if (!windows.specVC) {
        windows.specVC = m_modules.makeSpecifiedSectionVC();
        QPointer<QZMainWindowCtr> self(this);
        windows.specVC->setDoubleClickBlock([self](const QZStockItem &section) {
            if (self)
                self->specifiedSectionDoubleClicked(section);
        });
    }
    return windows.specVC.get();
}

// Shows the sections of the current stock. The window is built even when there is no stock, but
// then it is neither shown nor pushed on the stack.
void QZMainWindowCtr::holdControlR()
{
    KeyWindows &windows = keyWindows();
    if (!windows.specWindow) {
        windows.specWindow = std::make_unique<QZShortcutKeyWC>(
            QStringLiteral("QZShortcutKeyWC"), QRectF(0, 0, kSpecWindowWidth, kSpecWindowHeight));
        windows.specWindow->window()->setWindowTitle(QStringLiteral("所属板块"));
    }
    const std::optional<QZStockItem> stock = shortcutCurrentStock();
    if (!stock)
        return;
    QZShortcutKeyWC *host = windows.specWindow.get();
    QDialog *window = host->window();
    // A window that is already open is not added or shown again, yet the steps below still run, so
    // pressing the key on another stock reloads the list in place.
    if (!window->isVisible()) {
        addChildWindow(window);
        host->showWindow();
    }
    // Makes the window an entry that Esc can pop and close.
    stack()->pushWindow(window);
    QZSpecifiedSectionVC *sections = specVC();
    host->setContentView(sections->view());
    sections->requestSpecifiedSectionWithItem(*stock);
}

// Opens the clicked section in the market module. From the stock module the market tab is selected
// first, in the market module no switch is needed, and in any other module the click is ignored.
void QZMainWindowCtr::specifiedSectionDoubleClicked(const QZStockItem &section)
{
    // The section's code and name become the third menu level, while the first two levels follow
    // from its data type.
    const QVariantMap third{{QStringLiteral("menuCode"), section.securityCode()},
                            {QStringLiteral("menuName"), section.name()},
                            {QStringLiteral("menuType"), QStringLiteral("specifiedSection")}};
    const qz::QZMarketJumpTables::Menus menus =
        qz::QZMarketJumpTables::sectionMenus(section.dataType());
    if (m_currentTabType == kStockModule) {
        if (m_sideBarVc)
            m_sideBarVc->selectTabAtIndex(kMarketModule);
    } else if (m_currentTabType != kMarketModule) {
        return;
    }
    // Tested only after the tab has been selected, so a market page that comes into being with
    // that switch is used as well.
    if (m_marketVc)
        m_marketVc->jumpToFirstMenu(menus.firstMenu, menus.secondMenu, third);
}

// Lets code without access to the controller reach the section window and the group dialogs. The
// handlers outlive no one's guarantees: once the controller is gone, the QPointer makes them do
// nothing.
void QZMainWindowCtr::installKeyHooks()
{
    QPointer<QZMainWindowCtr> self(this);
    QZMainWindowHook::setHoldControlRHandler([self] {
        if (self)
            self->holdControlR();
    });
    QZMainWindowHook::setPopOptionalGroupWindowHandler(
        [self](const QZStockItem &stock, qint64 type) {
            if (self)
                self->popOptionalGroupWindowWithStock(stock, type);
        });
    QZMainWindowHook::setPopOptionalGroupWindowWithRowsHandler(
        [self](const QZStockItem &stock, qint64 type,
               const QList<QZOptionalGroupOperateModel> &rows, const QString &sourceGroupId,
               const QZMainWindowHook::GroupRowsUpdate &updateRows) {
            if (self)
                self->popOptionalGroupWindowWithRows(stock, type, rows, sourceGroupId, updateRows);
        });
}
