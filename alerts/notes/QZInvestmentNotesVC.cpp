/*
 * Builds the widgets of the notes pane and carries traffic between them and two logic objects, one
 * for the notes and one for the editor's stock search. User actions reach the logic through
 * connections and delegate overrides; what the logic decides comes back as signals that refill the
 * list, the editor or the stock pop-up. Changes the pane makes itself run under m_reloading (list)
 * or m_rendering (document), so they are not reported back as the user's. m_shownText keeps the
 * text as it was before the next edit, which Qt does not supply. Colours are copied into the
 * widgets, so applySkin has to run again after a skin switch; m_dressedSkin tells whether it has.
 */
#include "alerts/notes/QZInvestmentNotesVC.h"

#include "alerts/notes/QZInvestNotsCell.h"
#include "alerts/notes/QZInvestmentNotesLogic.h"
#include "alerts/notes/QZNoteEditorLogic.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZEventFilter.h"
#include "uikit/calendar/QZCalenderView.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTextViewCursor.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

QColor notesColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Plain widgets paint their background from Window and text fields from Base, so both roles are
// set and one helper serves either kind. Without autoFillBackground a plain child widget would not
// paint its palette colour at all.
void notesFill(QWidget *view, const char *key)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, notesColor(key));
    palette.setColor(QPalette::Base, notesColor(key));
    view->setPalette(palette);
}

// Labels, text fields and buttons each read a different role for their text, hence the three. The
// palette starts from the widget's own, so the background set by notesFill survives and the two
// may be called in either order.
void notesText(QWidget *view, const char *key)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::WindowText, notesColor(key));
    palette.setColor(QPalette::Text, notesColor(key));
    palette.setColor(QPalette::ButtonText, notesColor(key));
    palette.setColor(QPalette::PlaceholderText, notesColor(qz::kTheme_t_edit_def));
    view->setPalette(palette);
}

// The row view tells the chosen row only; its owner fills it.
void notesChooseRow(QZTableRowView *view, bool chosen)
{
    view->setBackgroundColor(chosen ? view->selColor() : view->defBgColor());
    view->setIsChoosed(chosen);
}

// Clamps to the free part of the anchor's screen, which leaves out task bars and docks. Without a
// screen the origin is returned as it came.
QPoint notesOnScreen(const QWidget *anchor, const QPoint &origin, const QSize &size)
{
    const QScreen *screen = anchor->screen();
    return screen ? QZInvestmentNotesVC::keptOnScreen(screen->availableGeometry(), origin, size) : origin;
}

QFrame *notesLine(QWidget *parent, bool vertical)
{
    auto *line = new QFrame(parent);
    // applySkin finds the lines by this name, so a line without it would never get the skin's
    // colour.
    line->setObjectName(QStringLiteral("notesLine"));
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

} // namespace

QZInvestmentNotesVC *QZInvestmentNotesVC::initWithStockItem(const QZStockItem &, QWidget *parent)
{
    // The notes are the member's, not the stock's: the stock plays no part.
    return new QZInvestmentNotesVC(parent);
}

// m_editor is given m_logic and so must stay declared after it. buildViews has to come first in
// the body: the slots connected below use the widgets without checking them for null.
QZInvestmentNotesVC::QZInvestmentNotesVC(QWidget *parent, QZSocketManager *sockets)
    : QWidget(parent),
      m_logic(new QZInvestmentNotesLogic([this] { return m_lifetime.owner(); }, sockets, this)),
      m_editor(new QZNoteEditorLogic(m_logic, this))
{
    buildViews();
    // exec() runs its own event loop until the box closes. Any way out other than the confirm
    // button counts as a refusal, and the tick is reported in both cases. The box lives on the
    // stack and takes its buttons and check box with it.
    m_logic->setPrompt([this] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("删除笔记"), QStringLiteral("删除笔记"),
                        QMessageBox::NoButton, this);
        box.setInformativeText(QStringLiteral("是否删除此条笔记？"));
        QPushButton *yes = box.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        auto *suppress = new QCheckBox(QStringLiteral("不再提示"), &box);
        box.setCheckBox(suppress);
        box.exec();
        return QZInvestmentNotesLogic::PromptAnswer{box.clickedButton() == yes, suppress->isChecked()};
    });
    connect(m_logic, &QZInvestmentNotesLogic::listReloaded, this, &QZInvestmentNotesVC::reloadList);
    connect(m_logic, &QZInvestmentNotesLogic::editorChanged, this, &QZInvestmentNotesVC::showEditor);
    connect(m_logic, &QZInvestmentNotesLogic::rowSelected, this, [this](int row) {
        markSelectedRow(row);
    });
    connect(m_logic, &QZInvestmentNotesLogic::alertRequested, this, &QZInvestmentNotesVC::warn);
    connect(m_editor, &QZNoteEditorLogic::popupChanged, this, &QZInvestmentNotesVC::updateStockPopup);
    // renderContent leaves the caret at the end, so the wanted position is set afterwards. It is
    // capped at the text's length because Qt refuses a position outside the document: caret 12 in
    // a text of 10 becomes 10.
    connect(m_editor, &QZNoteEditorLogic::textReplaced, this, [this](const QString &text, qsizetype caret) {
        renderContent(text, m_logic->currentKeys());
        QTextCursor cursor = m_rightTxtView->textCursor();
        cursor.setPosition(int(std::min<qsizetype>(caret, text.size())));
        m_rightTxtView->setTextCursor(cursor);
    });
    m_editor->loadStockArray();
    // The logic existed before the connections above, so its first state is fetched here instead
    // of being awaited from a signal.
    initWithUI();
    showEditor();
}

QZInvestmentNotesVC::~QZInvestmentNotesVC()
{
    // A skin switch rebuilds the pane: the last two seconds' typing goes out
    // while the requests' owner still stands. A save that fails at once (no
    // connection) is only logged: a modal alert's loop run from here painted
    // the window half taken down.
    disconnect(m_logic, &QZInvestmentNotesLogic::alertRequested, this, &QZInvestmentNotesVC::warn);
    // m_logic is a child object and is deleted only by the base class destructor, when m_lifetime
    // is already gone. Here both still exist, so a save can still get its owner.
    m_logic->saveNowIfPending();
}

void QZInvestmentNotesVC::buildViews()
{
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_leftBgView = new QWidget(this);
    m_leftBgView->setObjectName(QStringLiteral("leftBgView"));
    m_leftBgView->setFixedWidth(240);
    // The paint events of this half are what eventFilter uses to notice a skin switch.
    m_leftBgView->installEventFilter(this);
    auto *left = new QVBoxLayout(m_leftBgView);
    left->setContentsMargins(8, 8, 8, 6);
    left->setSpacing(6);
    auto *searchRow = new QHBoxLayout;
    m_searchText = new TextFiledCursorSet(m_leftBgView);
    m_searchText->setPlaceholderText(QStringLiteral("输入标题关键字"));
    m_searchText->setFixedHeight(24);
    m_addNotesBtn = new QPushButton(m_leftBgView);
    m_addNotesBtn->setFixedSize(24, 24);
    m_addNotesBtn->setFlat(true);
    m_addNotesBtn->setToolTip(QStringLiteral("新建笔记"));
    searchRow->addWidget(m_searchText, 1);
    searchRow->addWidget(m_addNotesBtn);
    left->addLayout(searchRow);
    m_leftScrollView = new QZScrollView(m_leftBgView);
    m_leftScrollView->setFrameShape(QFrame::NoFrame);
    m_leftScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_leftScrollView->awakeFromNib();
    m_notesTabView = new QZAlertRowColorTbView;
    m_notesTabView->awakeFromNib();
    m_notesTabView->setRowHeight(QZInvestNotsCell::kRowHeight);
    // The maker stamps each new cell with the identifier that viewForTableColumn asks for; the two
    // must stay the same for cells to be handed out again.
    m_notesTabView->registerViewMaker(QLatin1String(QZInvestNotsCell::kIdentifier), [] {
        auto *cell = new QZInvestNotsCell;
        QZTableView::setIdentifier(cell, QLatin1String(QZInvestNotsCell::kIdentifier));
        return cell;
    });
    m_leftScrollView->setDocumentView(m_notesTabView);
    m_notesTabView->setDelegate(this);
    m_notesTabView->setEventDelegate(this);
    m_notesTabView->setDataSource(this);
    left->addWidget(m_leftScrollView, 1);
    m_notesNumLbl = new QLabel(m_leftBgView);
    left->addWidget(m_notesNumLbl);
    root->addWidget(m_leftBgView);
    root->addWidget(notesLine(this, true));

    auto *rightHolder = new QWidget(this);
    // The note panel and the "no notes" panel are both put in cell 0,0 of this grid and overlap;
    // initWithUI shows one and hides the other.
    auto *stack = new QGridLayout(rightHolder);
    stack->setContentsMargins(0, 0, 0, 0);
    m_rightBgView = new QWidget(rightHolder);
    auto *right = new QVBoxLayout(m_rightBgView);
    right->setContentsMargins(12, 8, 12, 8);
    right->setSpacing(6);
    auto *head = new QHBoxLayout;
    m_rightTitle = new TextFiledCursorSet(m_rightBgView);
    m_rightTitle->setPlaceholderText(QZInvestmentNotesLogic::kTitlePrompt);
    // The title is read-only at rest. A press on it unlocks it through eventFilter and
    // clickStockName, and resignTitle locks it again.
    m_rightTitle->setReadOnly(true);
    m_rightTitle->setFrame(false);
    QFont titleFont = m_rightTitle->font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    m_rightTitle->setFont(titleFont);
    m_rightTitle->installEventFilter(this);
    m_rightDate = new QLabel(m_rightBgView);
    m_rightAddDateBtn = new QPushButton(m_rightBgView);
    m_rightAddDateBtn->setObjectName(QStringLiteral("rightAddDateBtn"));
    m_rightAddDateBtn->setFlat(true);
    m_rightAddDateBtn->setFixedSize(24, 24);
    m_rightAddDateBtn->setToolTip(QStringLiteral("修改日期"));
    m_remNotesBtn = new QPushButton(QStringLiteral("删除"), m_rightBgView);
    m_remNotesBtn->setFlat(true);
    head->addWidget(m_rightTitle, 1);
    head->addWidget(m_rightDate);
    head->addWidget(m_rightAddDateBtn);
    head->addWidget(m_remNotesBtn);
    right->addLayout(head);
    right->addWidget(notesLine(m_rightBgView, false));
    auto *editorHolder = new QWidget(m_rightBgView);
    auto *editorGrid = new QGridLayout(editorHolder);
    editorGrid->setContentsMargins(0, 0, 0, 0);
    m_rightTxtView = new QZTextViewCursor(editorHolder);
    m_rightTxtView->setFrameShape(QFrame::NoFrame);
    m_rightTxtView->document()->setDocumentMargin(5);
    m_rightTxtView->setTextViewDelegate(this);
    m_rightTxtView->installEventFilter(this);
    m_rightTxtTips = new QLabel(QStringLiteral("输入\"$\"或\"￥\"可插入股票"), editorHolder);
    // The hint lies over the editor in the same grid cell, so clicks have to pass through it to
    // reach the text below.
    m_rightTxtTips->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rightTxtTips->setContentsMargins(8, 6, 0, 0);
    editorGrid->addWidget(m_rightTxtView, 0, 0);
    editorGrid->addWidget(m_rightTxtTips, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    right->addWidget(editorHolder, 1);
    stack->addWidget(m_rightBgView, 0, 0);

    m_rightInitBgUI = new QWidget(rightHolder);
    auto *empty = new QVBoxLayout(m_rightInitBgUI);
    empty->addStretch();
    m_nolNotesTxt = new QLabel(QStringLiteral("暂无笔记"), m_rightInitBgUI);
    m_nolNotesTxt->setAlignment(Qt::AlignCenter);
    m_creatNoteBtn = new QPushButton(QStringLiteral("新建笔记"), m_rightInitBgUI);
    m_creatNoteBtn->setFlat(true);
    empty->addWidget(m_nolNotesTxt);
    empty->addWidget(m_creatNoteBtn, 0, Qt::AlignHCenter);
    empty->addStretch();
    stack->addWidget(m_rightInitBgUI, 0, 0);
    root->addWidget(rightHolder, 1);

    connect(m_addNotesBtn, &QPushButton::clicked, m_logic, &QZInvestmentNotesLogic::createNote);
    connect(m_creatNoteBtn, &QPushButton::clicked, m_logic, &QZInvestmentNotesLogic::createNote);
    connect(m_remNotesBtn, &QPushButton::clicked, m_logic, &QZInvestmentNotesLogic::removeCurrentNote);
    connect(m_rightAddDateBtn, &QPushButton::clicked, this, &QZInvestmentNotesVC::popCalendarAction);
    connect(m_searchText, &QLineEdit::textChanged, m_logic, &QZInvestmentNotesLogic::setFilterText);
    // textEdited fires for the user's typing only, so the setText in showEditor does not count as
    // a title change. The filter field above uses textChanged and therefore also reacts when its
    // text is set from code.
    connect(m_rightTitle, &QLineEdit::textEdited, m_logic, &QZInvestmentNotesLogic::titleChanged);
    connect(m_rightTitle, &QLineEdit::returnPressed, this, &QZInvestmentNotesVC::resignTitle);
    // valueChanged also comes when a shrinking list pulls the value down to a lower maximum, so a
    // next page may be asked for without any scrolling by the user.
    connect(m_leftScrollView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_leftScrollView->verticalScrollBar()->maximum())
            m_logic->scrolledToEnd();
    });
    // contentsChange reports where and how much changed, which onDocumentChanged needs to work out
    // the replaced piece. Qt also emits it when only formats change, so formatting done by the
    // pane has to run under m_rendering.
    connect(m_rightTxtView->document(), &QTextDocument::contentsChange, this,
            &QZInvestmentNotesVC::onDocumentChanged);
    // Must stay last: it touches nearly every widget made above without a null check, and finds
    // the separator lines by searching the finished tree.
    applySkin();
}

void QZInvestmentNotesVC::refreshData()
{
    m_logic->refreshData();
}

void QZInvestmentNotesVC::followSkin()
{
    // The flag is cleared first so that a later paint can queue another call. The skin is compared
    // again because showEvent may have dressed the pane between the paint and this queued call.
    m_skinQueued = false;
    if (QZSkinThemeManager::shareSkinManager()->skinID() != m_dressedSkin)
        applySkin();
}

void QZInvestmentNotesVC::showEvent(QShowEvent *event)
{
    // The skin may have changed while the tab was away.
    followSkin();
    QWidget::showEvent(event);
}

void QZInvestmentNotesVC::applySkin()
{
    // Recorded first, so the repaints caused by the palette changes below find the skin up to date
    // and queue nothing.
    m_dressedSkin = QZSkinThemeManager::shareSkinManager()->skinID();
    notesFill(this, qz::kTheme_Notes_rightBg);
    notesFill(m_leftBgView, qz::kTheme_Notes_leftBg);
    notesFill(m_leftScrollView, qz::kTheme_Notes_leftBg);
    notesFill(m_leftScrollView->viewport(), qz::kTheme_Notes_leftBg);
    notesFill(m_rightBgView, qz::kTheme_Notes_rightBg);
    notesFill(m_rightInitBgUI, qz::kTheme_Notes_rightBg);
    notesFill(m_rightTxtView, qz::kTheme_Notes_leftBg);
    notesText(m_rightTxtView, qz::kTheme_t_main);
    notesFill(m_searchText, qz::kTheme_Notes_seachTxtBg);
    notesText(m_searchText, qz::kTheme_t_main);
    // name() gives the colour as "#rrggbb", so any alpha in these three skin colours is dropped.
    m_searchText->setStyleSheet(QStringLiteral("border: 1px solid %1; padding: 0 4px; background: %2; color: %3;")
                                    .arg(notesColor(qz::kTheme_Notes_borderColor).name(),
                                         notesColor(qz::kTheme_Notes_seachTxtBg).name(),
                                         notesColor(qz::kTheme_t_main).name()));
    notesFill(m_rightTitle, qz::kTheme_Notes_rightBg);
    notesText(m_rightTitle, qz::kTheme_t_main);
    notesText(m_notesNumLbl, qz::kTheme_t_main);
    notesText(m_rightDate, qz::kTheme_t_secondary);
    notesText(m_rightTxtTips, qz::kTheme_t_edit_def);
    notesText(m_nolNotesTxt, qz::kTheme_t_main);
    notesText(m_creatNoteBtn, qz::kTheme_Notes_Btn);
    notesText(m_remNotesBtn, qz::kTheme_Notes_Btn);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_addNotesBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZStock_klineAdd"))));
    m_rightAddDateBtn->setIcon(QIcon(skin->imageForName(QStringLiteral("QZStock_calendar"))));
    for (QFrame *line : findChildren<QFrame *>(QStringLiteral("notesLine")))
        notesFill(line, qz::kTheme_Notes_line);
    // Row views are given their colours as they are added to the table, so the list is reloaded to
    // dress them in the new skin.
    reloadList();
    // The caret stays where it was: only the colours of the text change.
    const int caret = m_rightTxtView->textCursor().position();
    renderContent(m_logic->editorText(), m_logic->currentKeys());
    QTextCursor cursor = m_rightTxtView->textCursor();
    // characterCount() includes the closing paragraph separator, so the last valid caret position
    // is one less: "abc" counts 4 and allows positions 0 to 3.
    cursor.setPosition(std::min(caret, int(m_rightTxtView->document()->characterCount()) - 1));
    m_rightTxtView->setTextCursor(cursor);
    if (m_stockPopWindow)
        m_stockPopWindow->update();
}

void QZInvestmentNotesVC::reloadList()
{
    // Selection changes the table reports while it reloads are not the user's;
    // tableViewSelectionDidChange ignores them as long as this is set.
    m_reloading = true;
    // The table keeps its cells and hands them out again by identifier, so a
    // filter keystroke refills rows instead of making them.
    m_notesTabView->reloadData();
    markSelectedRow(m_logic->currentIndex());
    m_reloading = false;
    initWithUI();
}

void QZInvestmentNotesVC::markSelectedRow(int row)
{
    // reloadList calls this with the flag already raised. Putting back the earlier value, rather
    // than false, keeps the flag up until the outer call is done.
    const bool reloading = m_reloading;
    m_reloading = true;
    if (row >= 0 && row < m_notesTabView->numberOfRows())
        m_notesTabView->selectRowIndexes({row}, false);
    else
        m_notesTabView->deselectAll();
    // Only the row losing the mark and the row gaining it are touched. Going from 2 to 5, row 2
    // compares unequal and gets its default colour, then row 5 is filled. A row without a row view
    // is skipped; tableViewDidAddRowView dresses it from m_selectRow when it appears.
    for (int shown : {m_selectRow, row}) {
        if (auto *view = qobject_cast<QZTableRowView *>(m_notesTabView->rowViewAtRow(shown, false)))
            notesChooseRow(view, shown == row);
    }
    m_selectRow = row;
    m_reloading = reloading;
}

int QZInvestmentNotesVC::numberOfRowsInTableView(QZTableView *)
{
    return int(m_logic->notes().size());
}

QWidget *QZInvestmentNotesVC::viewForTableColumn(QZTableView *tableView, int, int row)
{
    auto *cell = qobject_cast<QZInvestNotsCell *>(
        tableView->makeViewWithIdentifier(QLatin1String(QZInvestNotsCell::kIdentifier)));
    if (!cell)
        return nullptr;
    const QList<QZNotesModel> &notes = m_logic->notes();
    // The pointer leads into the logic's own list and is good only until that list next changes. A
    // row outside the list passes null.
    cell->setNote(row >= 0 && row < notes.size() ? &notes.at(row) : nullptr);
    return cell;
}

QWidget *QZInvestmentNotesVC::rowViewForRow(QZTableView *tableView, int)
{
    return new QZTableRowView(QRectF(0, 0, tableView->width(), QZInvestNotsCell::kRowHeight),
                              QZInvestNotsCell::kRowHeight);
}

void QZInvestmentNotesVC::tableViewDidAddRowView(QZTableView *, QWidget *rowView, int row)
{
    auto *view = qobject_cast<QZTableRowView *>(rowView);
    if (!view)
        return;
    // The list gives its rows no colours of their own: only the chosen row
    // is filled, in the skin's colour.
    view->setDefBgColor(Qt::transparent);
    view->setSelColor(notesColor(qz::kTheme_Notes_listSelBg));
    view->setHoverColor(Qt::transparent);
    // Has to follow the colour setters, because notesChooseRow reads the colours back from the row
    // view. During a reload m_selectRow is still the old row; reloadList corrects the mark right
    // after.
    notesChooseRow(view, row == m_selectRow);
}

void QZInvestmentNotesVC::tableViewSelectionDidChange(QZTableView *tableView)
{
    const int row = tableView->selectedRow();
    if (m_reloading || row < 0)
        return;
    // The mark moves before the logic hears of the row, so a different selection that the logic
    // reports in answer has the last word.
    markSelectedRow(row);
    m_logic->selectionChanged(row);
}

void QZInvestmentNotesVC::tableViewDidMouseClick(QZTableView *tableView, QMouseEvent *event)
{
    // The global position is mapped into the table, so it does not matter which widget inside the
    // list received the event. A negative row means that no row was hit.
    const int row = tableView->rowAtPoint(tableView->mapFromGlobal(event->globalPosition()));
    if (row >= 0)
        m_logic->clickedRow(row);
}

// Runs after each list reload as well as at start. Exactly one of the two overlapping right-hand
// panels is visible afterwards, and the count label is refreshed with them.
void QZInvestmentNotesVC::initWithUI()
{
    const bool empty = m_logic->isEmpty();
    m_notesTabView->setVisible(!empty);
    m_rightBgView->setVisible(!empty);
    m_rightInitBgUI->setVisible(empty);
    m_notesNumLbl->setText(m_logic->countText());
}

void QZInvestmentNotesVC::showEditor()
{
    const QString title = m_logic->titleText();
    // The prompt title is shown as an empty field, whose placeholder is that same text; the user
    // then types a title without having to delete the prompt first.
    m_rightTitle->setText(title == QZInvestmentNotesLogic::kTitlePrompt ? QString() : title);
    m_rightDate->setText(m_logic->rightDate());
    m_rightTxtTips->setVisible(m_logic->editorTipShown());
    // While the user types, the logic's text already equals the view's and the document is left
    // alone. Rendering it again would move the caret to the end and clear the undo history.
    if (m_logic->editorText() != m_rightTxtView->toPlainText())
        renderContent(m_logic->editorText(), m_logic->currentKeys());
}

// Replaces the whole document and colours its links, leaving the caret at the end. Callers that
// want the caret elsewhere set it afterwards.
void QZInvestmentNotesVC::renderContent(const QString &text, const QString &keys)
{
    m_rendering = true;
    QTextDocument *document = m_rightTxtView->document();
    QFont font = m_rightTxtView->font();
    font.setPixelSize(12);
    document->setDefaultFont(font);
    // The text goes in with the caret's format: after a note that ended on a
    // link, that is the link's.
    QTextCharFormat plain;
    plain.setForeground(notesColor(qz::kTheme_t_main));
    m_rightTxtView->setCurrentCharFormat(plain);
    m_rightTxtView->setPlainText(text);
    QTextCursor cursor(document);
    QTextCharFormat link;
    link.setForeground(notesColor(qz::kTheme_t_link));
    link.setAnchor(true);
    link.setFontUnderline(false);
    // Each link is selected by offset and length in the plain text: start 4 and length 6 select
    // positions 4 to 10. The format is merged, so the font stays and only colour, underline and
    // anchor change. The stock's code becomes the href that mouseDownClick reads.
    for (const QZNoteEditorLogic::Link &found : QZNoteEditorLogic::links(text, keys)) {
        cursor.setPosition(int(found.start));
        cursor.setPosition(int(found.start + found.length), QTextCursor::KeepAnchor);
        link.setAnchorHref(found.code);
        cursor.mergeCharFormat(link);
    }
    // The next edit is measured against this text, so it must match what the document now holds.
    m_shownText = text;
    QTextCursor end = m_rightTxtView->textCursor();
    end.movePosition(QTextCursor::End);
    m_rightTxtView->setTextCursor(end);
    m_rendering = false;
}

// Turns Qt's single "has changed" notice into the pair the editor logic expects, first the coming
// change with the old text, then the new text with the caret. Typing "c" after "ab" arrives as
// position 2, removed 0, added 1: the replacement is "c", m_shownText is still "ab" and now is
// "abc".
void QZInvestmentNotesVC::onDocumentChanged(int position, int removed, int added)
{
    if (m_rendering)
        return;
    const QString now = m_rightTxtView->toPlainText();
    const QString replacement = now.mid(position, added);
    // mid() gives a null string when the position lies past the end; the editor logic gets an
    // empty, non-null one instead.
    m_editor->willChangeText(position, removed, replacement.isNull() ? QLatin1String("") : replacement,
                             m_shownText);
    // Updated before textDidChange, because that call may lead to textReplaced and so to
    // renderContent, which stores a newer text here. Assigned afterwards, this line would
    // overwrite it with the older one.
    m_shownText = now;
    m_editor->textDidChange(now, m_rightTxtView->textCursor().position());
    m_rightTxtTips->setVisible(now.isEmpty());
    // Typed text after a link does not take the link's look.
    QTextCharFormat plain;
    plain.setForeground(notesColor(qz::kTheme_t_main));
    plain.setAnchor(false);
    plain.setAnchorHref(QString());
    // Covers exactly the characters that came in. After a pure deletion added is 0, nothing is
    // selected and no character is recoloured.
    QTextCursor typed(m_rightTxtView->document());
    typed.setPosition(position);
    typed.setPosition(position + added, QTextCursor::KeepAnchor);
    // Merging a format emits contentsChange again; without the flag this method would call itself
    // and report an edit that changed no text.
    m_rendering = true;
    typed.mergeCharFormat(plain);
    m_rendering = false;
}

void QZInvestmentNotesVC::insertionPointInRect(const QRect &rect)
{
    m_editor->caretMoved(rect);
}

void QZInvestmentNotesVC::mouseDownClick(QZTextViewCursor *textView, QMouseEvent *event)
{
    m_rightTxtTips->setVisible(false);
    // charFormat() describes the character before the cursor position, so the link found is that
    // of the character just left of where the click lands. Typed text has its href cleared in
    // onDocumentChanged and gives an empty string.
    const QString href = textView->cursorForPosition(event->position().toPoint()).charFormat().anchorHref();
    if (!href.isEmpty())
        m_editor->clickedOnLink(href);
}

void QZInvestmentNotesVC::updateStockPopup()
{
    // The editor logic decides whether the pop-up shows; this method only brings the window into
    // line and may be called repeatedly, as each popupChanged does.
    if (!m_editor->popupShown()) {
        if (m_stockPopWindow && m_stockPopWindow->isVisible())
            m_stockPopWindow->popDownWindow();
        return;
    }
    // The window and its result list are made on first use and then kept, so later searches only
    // swap the data.
    if (!m_stockPopWindow) {
        m_stockPopWindow = new QZPopWindow(QRectF(0, 0, 230, 165), this);
        m_stockPopWindow->setPopDelegate(this);
        m_searchVC = new QZSearViewController;
        m_searchVC->setDelegate(this);
        m_searchVC->setNeedToBottom(true);
        m_searchVC->setShowAddBtn(false);
        m_searchVC->resize(230, 165);
        m_stockPopWindow->setContentView(m_searchVC);
    }
    m_searchVC->setData(m_editor->results());
    // The row is an index into the results just set, so it has to follow setData.
    m_searchVC->_setSelectRow(m_editor->selectedRow());
    QRect caret = m_editor->cursorRect();
    // Until the editor logic has a usable caret rectangle, the text view is asked for one. Both
    // are taken as viewport coordinates by the mapping below.
    if (caret.isEmpty())
        caret = m_rightTxtView->caretRect();
    const QRect onScreen(m_rightTxtView->viewport()->mapToGlobal(caret.topLeft()), caret.size());
    m_stockPopWindow->move(notesOnScreen(m_rightTxtView, stockPopupOrigin(onScreen, m_stockPopWindow->size()),
                                         m_stockPopWindow->size()));
    if (!m_stockPopWindow->isVisible())
        m_stockPopWindow->popUpWindow();
    // The focus stays in the text, so typing continues the search and the arrow keys reach
    // eventFilter, which offers them to the editor logic as commands.
    m_rightTxtView->setFocus();
}

QPoint QZInvestmentNotesVC::stockPopupOrigin(const QRect &caretOnScreen, const QSize &popup)
{
    // QRect::bottom() is one less than top plus height, so the edge is computed by hand. A caret
    // at top 500, 16 high, has its edge at 516; a pop-up 165 high then starts at 516 - 14 - 165 =
    // 337.
    const int lowerEdge = caretOnScreen.top() + caretOnScreen.height();
    return {caretOnScreen.left(), lowerEdge - 14 - popup.height()};
}

QPoint QZInvestmentNotesVC::keptOnScreen(const QRect &room, const QPoint &origin, const QSize &size)
{
    // In a room of 1920 by 1040 at 0,0, a 230 by 165 pop-up at (1800, -20) moves to (1690, 0). The
    // inner max matters when the pop-up is larger than the room: the upper bound would fall below
    // the lower one, which std::clamp does not allow.
    return {std::clamp(origin.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
            std::clamp(origin.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()))};
}

QPoint QZInvestmentNotesVC::calendarOrigin(const QRect &buttonOnScreen)
{
    // A button at left 900, top 100 and 24 high has its lower edge at 124 and gives (1120, 4).
    const int lowerEdge = buttonOnScreen.top() + buttonOnScreen.height();
    return {buttonOnScreen.left() + 220, lowerEdge - 120};
}

void QZInvestmentNotesVC::searchVcDidSelectedItem(QZSearViewController *, const QZSearchStockData &row)
{
    m_editor->insertStock(row);
}

void QZInvestmentNotesVC::qzPopWindowWillClosed(QZPopWindow *window)
{
    // Tells the editor logic of closings it did not ask for as well. The calendar window is not
    // given this delegate, so picking a date does not come through here.
    if (window == m_stockPopWindow)
        m_editor->popupClosed();
}

void QZInvestmentNotesVC::popCalendarAction()
{
    // Takes the focus out of the title or the text before the calendar opens.
    setFocus();
    if (!m_calendarPrevPopWindow) {
        m_calendarPrevPopWindow = new QZPopWindow(QRectF(0, 0, 250, 240), this);
        m_calendarPrevView = new QZCalenderView;
        m_calendarPrevView->setDelegate(this);
        m_calendarPrevView->setNeedDesArea(false);
        m_calendarPrevView->resize(250, 240);
        m_calendarPrevPopWindow->setContentView(m_calendarPrevView);
    }
    const QDate day = m_logic->calendarDate();
    // When the note's date cannot be read, the calendar is opened without setting a day.
    if (day.isValid()) {
        const QDateTime at(day, QTime(0, 0));
        m_calendarPrevView->setDate(at);
        m_calendarPrevView->setSelectedDate(at);
    }
    // geometry() is in the parent's coordinates, so it is the parent that maps the corner to the
    // screen.
    const QRect button = m_rightAddDateBtn->geometry();
    const QRect onScreen(m_rightAddDateBtn->parentWidget()->mapToGlobal(button.topLeft()), button.size());
    m_calendarPrevPopWindow->move(
        notesOnScreen(m_rightAddDateBtn, calendarOrigin(onScreen), m_calendarPrevPopWindow->size()));
    m_calendarPrevPopWindow->popUpWindow();
}

void QZInvestmentNotesVC::didSelectDate(const QDateTime &date, const QString &)
{
    if (m_calendarPrevPopWindow)
        m_calendarPrevPopWindow->popDownWindow();
    m_logic->datePicked(date.date());
}

bool QZInvestmentNotesVC::eventFilter(QObject *watched, QEvent *event)
{
    // Like the detail page's own areas, which paint from the skin each time:
    // a repaint after a skin switch dresses the pane again, once painting is
    // over. The list half always shows while the pane does.
    if (qz::isEventFor(watched, event, QEvent::Paint, m_leftBgView) && !m_skinQueued &&
        QZSkinThemeManager::shareSkinManager()->skinID() != m_dressedSkin) {
        // Several paints can come before the queued call runs; the flag lets only the first of
        // them queue it.
        m_skinQueued = true;
        QMetaObject::invokeMethod(this, &QZInvestmentNotesVC::followSkin, Qt::QueuedConnection);
    }
    // The press is not consumed: it unlocks the title and then goes on to the field, which handles
    // it as an ordinary click. Once the title is editable, presses pass by here.
    if (qz::isEventFor(watched, event, QEvent::MouseButtonPress, m_rightTitle) &&
        m_rightTitle->isReadOnly())
        clickStockName();
    if (qz::isEventFor(watched, event, QEvent::KeyPress, m_rightTxtView)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        std::optional<QZNoteEditorLogic::Command> command;
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            command = QZNoteEditorLogic::Command::InsertNewline;
        else if (key == Qt::Key_Up)
            command = QZNoteEditorLogic::Command::MoveUp;
        else if (key == Qt::Key_Down)
            command = QZNoteEditorLogic::Command::MoveDown;
        else if (key == Qt::Key_Backspace)
            command = QZNoteEditorLogic::Command::DeleteBackward;
        // A key is swallowed only when the editor logic used it. Otherwise the text view gets it,
        // so Return still breaks the line and the arrows still move the caret.
        if (command && m_editor->doCommand(*command))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QZInvestmentNotesVC::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Only presses that no child widget accepted arrive here, so a click on bare ground ends the
    // title edit.
    resignTitle();
}

// Opens the title for editing; despite the name no stock is involved.
void QZInvestmentNotesVC::clickStockName()
{
    notesText(m_rightTitle, qz::kTheme_t_main);
    m_rightTitle->setReadOnly(false);
    m_rightTitle->setFocus();
}

// Ends the title edit. There is nothing to hand over, since textEdited has already reported each
// keystroke to the logic.
void QZInvestmentNotesVC::resignTitle()
{
    notesText(m_rightTitle, m_rightTitle->text().isEmpty() ? qz::kTheme_t_edit_def : qz::kTheme_t_main);
    m_rightTitle->setReadOnly(true);
    m_rightTitle->clearFocus();
}

// Both buttons merely close the box; the answer is not read. The logic's signal reaches this slot
// directly, so its emit returns only once the box is closed, while timers and network answers go
// on running in the box's event loop.
void QZInvestmentNotesVC::warn(const QString &message, const QString &informative)
{
    QMessageBox box(QMessageBox::Information, message, message, QMessageBox::NoButton, this);
    box.setInformativeText(informative);
    box.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.exec();
}
