/*
 * Builds the indicator settings panel and keeps the list highlight, the editor in the settings box
 * and the usage text in step with the selected row. A click or selectIndex() goes through
 * markRow(), which recolours the rows and calls changeViewWithIndex() to fetch the cached or new
 * editor. A reset writes the default model to the preferences, saves it and announces it.
 * Notifications and picked colours reach the editors through observers that are set up when the
 * lifetime reports that the panel appears.
 */
#include "charts/settings/QZTechnicalIndexVC.h"

#include "charts/settings/QZTechColorPanel.h"
#include "charts/settings/QZTechEditorTables.h"
#include "charts/settings/QZTechIndexEditorView.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The notification's object is the indicator's enum number as a qint64. resetBtnClick() posts it
// and observeWhileShown() compares it with each editor's techEnum, so both sides have to agree on
// the name and the type.
const QString kTechVcChangeTechPerfer = QStringLiteral("KQZNotificationChangeTechPerfer");
// The window keeps these colours in either skin.
const QColor kTechBorderColor(0xC1, 0xC1, 0xC1);
const QColor kTechBgViewColor(0xE6, 0xE6, 0xE6);
const QColor kTechSelTableColor(0x11, 0x6C, 0xD6);
// Thin grey scrollers on a clear slot.
const QString kTechScrollerStyle = QStringLiteral(
    "QScrollBar:vertical { width: 6px; background: transparent; }"
    "QScrollBar::handle:vertical { background: #7A7A7A; border-radius: 3px; min-height: 20px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }");

// The id selector confines the rule to the box itself; a bare rule would give the same background
// and border to the child widgets too.
QString techBoxStyle(const QString &objectName)
{
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 4px; }")
        .arg(objectName, kTechBgViewColor.name(), kTechBorderColor.name());
}

QWidget *techBox(const QString &objectName, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    // Without this attribute a bare QWidget may leave the style sheet's background and border
    // unpainted.
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(techBoxStyle(objectName));
    return box;
}

} // namespace

QZTechnicalIndexVC::QZTechnicalIndexVC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QZTechnicalIndexVC"));
    setupUI();
    setupTableView();
    // This only registers the handler. The observers are made when the owning window calls
    // appear() on the lifetime.
    m_lifetime.setAppearHandler([this] { observeWhileShown(); });
}

QZTechnicalIndexVC::~QZTechnicalIndexVC() = default;

void QZTechnicalIndexVC::setupUI()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    setPalette(pal);

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(10);

    QWidget *leftBgView = techBox(QStringLiteral("leftBgView"), this);
    leftBgView->setFixedWidth(96);
    auto *leftLayout = new QVBoxLayout(leftBgView);
    leftLayout->setContentsMargins(1, 4, 1, 4);
    m_leftTableView = new QListWidget(leftBgView);
    m_leftTableView->setObjectName(QStringLiteral("leftTableView"));
    m_leftTableView->setFrameShape(QFrame::NoFrame);
    m_leftTableView->setFocusPolicy(Qt::NoFocus);
    // markRow() paints the highlight through the item colours, so the list's own selection is off.
    // A click still moves the current row, and that signal is what drives the panel.
    m_leftTableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_leftTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftTableView->setStyleSheet(QStringLiteral("QListWidget { background: transparent; font-size: 12px; }") + kTechScrollerStyle);
    leftLayout->addWidget(m_leftTableView);
    root->addWidget(leftBgView);

    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    QWidget *techInfoBgView = techBox(QStringLiteral("techInfoBgView"), this);
    techInfoBgView->setFixedHeight(104);
    auto *infoLayout = new QVBoxLayout(techInfoBgView);
    infoLayout->setContentsMargins(6, 4, 2, 4);
    m_techInfoTextView = new QTextEdit(techInfoBgView);
    m_techInfoTextView->setObjectName(QStringLiteral("techInfoTextView"));
    m_techInfoTextView->setReadOnly(true);
    m_techInfoTextView->setFrameShape(QFrame::NoFrame);
    m_techInfoTextView->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: #000000; font-size: 12px; }") + kTechScrollerStyle);
    infoLayout->addWidget(m_techInfoTextView);
    right->addWidget(techInfoBgView);

    m_techIndexSettingBgView = techBox(QStringLiteral("techIndexSettingBgView"), this);
    // changeViewWithIndex() empties and refills this layout, so anything else placed in it would
    // be hidden at the next selection.
    auto *settingLayout = new QVBoxLayout(m_techIndexSettingBgView);
    settingLayout->setContentsMargins(1, 1, 1, 1);
    right->addWidget(m_techIndexSettingBgView, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_resetBtn = new QPushButton(QStringLiteral("恢复默认"), this);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    m_resetBtn->setFixedSize(80, 24);
    m_resetBtn->setStyleSheet(QStringLiteral(
        "QPushButton { color: #000000; background: #ffffff; border: 1px solid #C1C1C1; border-radius: 4px; font-size: 12px; }"
        "QPushButton:pressed { background: #E6E6E6; }"));
    connect(m_resetBtn, &QPushButton::clicked, this, [this] { resetBtnClick(); });
    buttons->addWidget(m_resetBtn);
    right->addLayout(buttons);
    root->addLayout(right, 1);
}

void QZTechnicalIndexVC::setupTableView()
{
    m_techNameArr = qz::TechEditorTables::techNameArr();
    for (const QString &name : m_techNameArr) {
        // Constructing the item with the list as its parent appends it and gives the list
        // ownership, so list rows and positions in m_techNameArr match. The two spaces are display
        // padding; the bare name is kept under UserRole.
        auto *item = new QListWidgetItem(QStringLiteral("  ") + name, m_leftTableView);
        item->setSizeHint(QSize(0, 22));
        item->setData(Qt::UserRole, name);
        item->setForeground(Qt::black);
    }
    connect(m_leftTableView, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row that is already marked is skipped here, so its editor is not taken out of the
        // layout and put back.
        if (row != m_selectedRow)
            markRow(row);
    });
}

// Moves the highlight and then swaps the editor. The old row gets its plain colours back before
// m_selectedRow is overwritten, since that field is the sole record of which row was marked. It
// starts at -1, so the first call has nothing to restore, and a row of -1 clears the highlight and
// empties the editor area.
void QZTechnicalIndexVC::markRow(int row)
{
    if (m_selectedRow >= 0 && m_selectedRow < m_techNameArr.size()) {
        if (QListWidgetItem *old = m_leftTableView->item(m_selectedRow)) {
            old->setBackground(Qt::transparent);
            old->setForeground(Qt::black);
        }
    }
    if (row >= 0) {
        if (QListWidgetItem *item = m_leftTableView->item(row)) {
            item->setBackground(kTechSelTableColor);
            item->setForeground(Qt::white);
        }
    }
    m_selectedRow = row;
    changeViewWithIndex(row);
}

void QZTechnicalIndexVC::selectIndex(int row)
{
    {
        // With the signal let through, markRow() could run twice for one selection. Blocking it
        // leaves the single call below, which also runs when the row is already current and so
        // refreshes its editor.
        const QSignalBlocker quiet(m_leftTableView);
        m_leftTableView->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    }
    markRow(row);
    if (row < 10)
        m_leftTableView->scrollToTop();
    else
        m_leftTableView->scrollToBottom();
}

// Returns the cached editor or makes one. A row outside the list yields an empty name. A null
// result is not cached, so a name without an editor is asked for again at each selection.
QZTechIndexEditorView *QZTechnicalIndexVC::editorAtRow(int row)
{
    const QString name = m_techNameArr.value(row);
    QZTechIndexEditorView *editor = m_editors.value(name);
    if (!editor) {
        editor = QZTechIndexEditorView::techEditorView(name, m_techIndexSettingBgView);
        if (editor) {
            editor->hide();
            m_editors.insert(name, editor);
        }
    }
    return editor;
}

void QZTechnicalIndexVC::changeViewWithIndex(int row)
{
    QLayout *area = m_techIndexSettingBgView->layout();
    // takeAt() hands over just the layout item. Deleting it leaves the editor alive as a child of
    // the box and in m_editors, with its state kept; it has to be hidden because leaving a layout
    // does not take a widget off the screen.
    while (QLayoutItem *item = area->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->hide();
        delete item;
    }
    // For a row outside the list the area stays empty and the usage text keeps its former content.
    if (row < 0 || row >= m_techNameArr.size())
        return;
    if (QZTechIndexEditorView *editor = editorAtRow(row)) {
        // What another window changed meanwhile shows; what was left here stays.
        editor->refreshFromStore();
        area->addWidget(editor);
        editor->show();
    }
    const QString name = m_techNameArr.at(row);
    // The usage text is read from the default model, so it does not depend on what the member has
    // stored.
    const QVariantMap defaults = qz::TechEditorTables::coderFromModel(
        name, QZPreferenceManager::configDefaultTechInfo().value(name));
    m_techInfoTextView->setPlainText(defaults.value(QStringLiteral("info")).toString());
}

QString QZTechnicalIndexVC::usageText() const
{
    return m_techInfoTextView->toPlainText();
}

void QZTechnicalIndexVC::resetBtnClick()
{
    if (m_selectedRow < 0 || m_selectedRow >= m_techNameArr.size())
        return;
    const QString name = m_techNameArr.at(m_selectedRow);
    if (name.isEmpty())
        return;
    QZPreferenceManager *prefs = QZPreferenceManager::sharePreferManager();
    // The defaults are stored and saved before the notification goes out, because observers answer
    // it by reading the stored model again.
    prefs->setTechInfoDictObject(QZPreferenceManager::configDefaultTechInfo().value(name), name);
    prefs->saveTechPreferInfo();
    QZNotificationCenter::defaultCenter()->post(
        kTechVcChangeTechPerfer, QVariant::fromValue<qint64>(QZPreferenceManager::getTechIndexEnumFromTechIndexName(name)));
    // Beyond the refresh that the notification brings, the reset block takes the colour panel to
    // the reloaded colour if this editor opened it. The inner test matters because calling an
    // empty std::function throws.
    if (QZTechIndexEditorView *editor = m_editors.value(name)) {
        if (editor->resetBlock())
            editor->resetBlock()();
    }
}

void QZTechnicalIndexVC::listenWindowClose()
{
    qz::TechColorPanel *panel = qz::TechColorPanel::shared();
    if (panel->isVisible())
        panel->hide();
}

// Runs when the panel appears. The observers are set up first and the cached editors refreshed
// last, so changes made while the window was hidden are picked up as well.
void QZTechnicalIndexVC::observeWhileShown()
{
    m_lifetime.observe(kTechVcChangeTechPerfer, [this](const QZNotification &n) {
        const qint64 techEnum = n.object.toLongLong();
        for (QZTechIndexEditorView *editor : std::as_const(m_editors)) {
            if (editor->spec().techEnum == techEnum)
                editor->refreshFromStore();
        }
    });
    // The connection hangs on the lifetime's owner instead of this panel, so it ends with the
    // showing and reopening the window does not stack up a second one.
    connect(qz::TechColorPanel::shared(), &qz::TechColorPanel::colorChanged, m_lifetime.owner(),
            [this](QObject *opener, const QString &title, const QColor &color) {
                // The panel passes along the object that opened it, and the colour goes to that
                // editor alone.
                for (QZTechIndexEditorView *editor : std::as_const(m_editors)) {
                    if (editor == opener)
                        editor->colorChangeNotification(title, color);
                }
            });
    for (QZTechIndexEditorView *editor : std::as_const(m_editors))
        editor->refreshFromStore();
}
