/*
 * Shows a scrolling list of tick boxes in which "全部" stands for all the others, and reports each
 * click through one block. The boxes are built from the menu entries and can be rebuilt or ticked
 * from outside. A click on "全部" sets every box, while a click on another box recounts the ticks
 * and sets "全部" to on, off or mixed. The code relies on "全部" being the first entry. Changes made
 * by code use setCheckState, which emits no clicked signal, so only real clicks are reported.
 */
#include "screener/conditions/QZStockPickerDropDownMenuVC.h"

#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZScrollView.h"

#include <QCheckBox>
#include <QPalette>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

const QString &dropDownAllTitle()
{
    static const QString title = QStringLiteral("全部");
    return title;
}

} // namespace

QZStockPickerDropDownMenuVC::QZStockPickerDropDownMenuVC(const QVariantList &menuArr, QWidget *parent)
    : QWidget(parent)
    , m_menuArr(menuArr)
{
    setObjectName(QStringLiteral("QZStockPickerDropDownMenuVC"));
    setupUI();
}

QZStockPickerDropDownMenuVC::~QZStockPickerDropDownMenuVC() = default;

void QZStockPickerDropDownMenuVC::setupUI()
{
    // A fixed light colour in both skins.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);

    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollView->setAlwaysAutoHideScrollBar(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollView);

    m_documentView = new QWidget;
    m_documentView->setObjectName(QStringLiteral("documentView"));
    // The height is fixed before the boxes are placed, since they are measured from the bottom.
    // Without entries only the margin remains.
    m_documentView->setFixedSize(kDocumentWidth, int(kBoxPitch * m_menuArr.size() + kBottomMargin));
    configMenuUI();
    m_scrollView->setDocumentView(m_documentView);
}

QCheckBox *QZStockPickerDropDownMenuVC::setupCheckBoxBtn(const QString &title)
{
    auto *box = new QCheckBox(title, m_documentView);
    box->setObjectName(title);
    // Only "全部" can be mixed; the others just go on and off.
    box->setTristate(title == dropDownAllTitle());
    box->setCheckState(Qt::Checked);
    box->setFocusPolicy(Qt::NoFocus);
    connect(box, &QCheckBox::clicked, this, [this, box] { checkBoxClick(box); });
    return box;
}

// Walks the entries backwards, so the last one gets i = 0 and the lowest place. For 全部, A, B the
// boxes are stored as B, A, 全部, and "全部" lies at 2 * kBoxPitch + kBottomMargin from the bottom.
void QZStockPickerDropDownMenuVC::configMenuUI()
{
    if (m_menuArr.isEmpty())
        return;
    qsizetype i = 0;
    for (auto it = m_menuArr.crbegin(); it != m_menuArr.crend(); ++it, ++i) {
        const QString title = it->toMap().value(QStringLiteral("industryName")).toString();
        QCheckBox *box = setupCheckBoxBtn(title);
        m_menuBtnArrM.append(box);
        if (title != dropDownAllTitle())
            m_exceptAllBtnArrM.append(box);
        // Measured from the document's bottom: the last entry lowest.
        QZFlipGeometry::setFrame(box, QRectF(10, double(kBoxPitch * i + kBottomMargin), 100, 18), false);
        // A child added to a parent that is already visible stays hidden until shown, which
        // matters when the list is rebuilt while open.
        box->show();
        m_modelArrM.append({title, true});
    }
}

// The first entry is stored last, so this is "全部" only if the menu begins with it.
QCheckBox *QZStockPickerDropDownMenuVC::allButton() const
{
    return m_menuBtnArrM.isEmpty() ? nullptr : m_menuBtnArrM.last();
}

// With five other boxes, 0 ticked turns "全部" off, 5 turn it on, and 1 to 4 make it mixed. Zero is
// tested first, so a list with no other boxes gives off.
void QZStockPickerDropDownMenuVC::setAllButtonByCount(qsizetype ticked)
{
    QCheckBox *all = allButton();
    if (!all)
        return;
    if (ticked == 0)
        all->setCheckState(Qt::Unchecked);
    else if (ticked == m_exceptAllBtnArrM.size())
        all->setCheckState(Qt::Checked);
    else
        all->setCheckState(Qt::PartiallyChecked);
}

// Runs after Qt has changed the clicked box, so checkState is already the new state. For "全部" the
// block gets true and that box alone, whether it went on or off; otherwise it gets false and the
// ticked boxes, possibly none.
void QZStockPickerDropDownMenuVC::checkBoxClick(QCheckBox *sender)
{
    if (!sender || m_menuBtnArrM.isEmpty())
        return;
    if (sender->text() == dropDownAllTitle()) {
        // on -> off -> mixed -> on: a mixed box goes on at once.
        Qt::CheckState state = sender->checkState();
        if (state == Qt::PartiallyChecked) {
            sender->setCheckState(Qt::Checked);
            state = Qt::Checked;
        }
        updateOtherBtns(state);
        if (m_clickBtnBlock)
            m_clickBtnBlock(true, {sender});
        return;
    }
    QList<QCheckBox *> ticked;
    for (QCheckBox *box : std::as_const(m_exceptAllBtnArrM)) {
        if (box->checkState() == Qt::Checked)
            ticked.append(box);
    }
    setAllButtonByCount(ticked.size());
    if (m_clickBtnBlock)
        m_clickBtnBlock(false, ticked);
}

// The boxes are deleted at once, so this must not be called from a box's own click. The lists hold
// plain pointers and are cleared before they are filled again. All new boxes start ticked.
void QZStockPickerDropDownMenuVC::changeSourceDataArr(const QVariantList &menuArr)
{
    for (QCheckBox *box : std::as_const(m_menuBtnArrM))
        delete box;
    m_menuBtnArrM.clear();
    m_exceptAllBtnArrM.clear();
    m_modelArrM.clear();
    m_menuArr = menuArr;
    m_documentView->setFixedSize(kDocumentWidth, int(kBoxPitch * m_menuArr.size() + kBottomMargin));
    configMenuUI();
}

void QZStockPickerDropDownMenuVC::resetAllBtns()
{
    updateOtherBtns(Qt::Checked);
}

// Despite its name this sets "全部" as well, so callers that want it different must set it
// afterwards.
void QZStockPickerDropDownMenuVC::updateOtherBtns(Qt::CheckState state)
{
    for (QCheckBox *box : std::as_const(m_menuBtnArrM))
        box->setCheckState(state);
}

// An empty list changes nothing here, whereas updateSeletedBtnState ticks everything for an empty
// text. Titles without a box are passed over. The count is one of matches, so the titles should be
// distinct and leave out "全部".
void QZStockPickerDropDownMenuVC::changeSelectedBtnArr(const QStringList &titles)
{
    if (titles.isEmpty())
        return;
    updateOtherBtns(Qt::Unchecked);
    qsizetype collected = 0;
    for (const QString &title : titles) {
        for (QCheckBox *box : std::as_const(m_menuBtnArrM)) {
            if (box->text() == title) {
                box->setCheckState(Qt::Checked);
                ++collected;
            }
        }
    }
    setAllButtonByCount(collected);
}

// Takes the titles as one text parted by commas and compares them exactly: "A, B" looks for "A"
// and " B", with the space. "全部" is set to mixed without counting how many match.
void QZStockPickerDropDownMenuVC::updateSeletedBtnState(const QString &titles)
{
    if (titles.isEmpty()) {
        resetAllBtns();
        return;
    }
    updateOtherBtns(Qt::Unchecked);
    if (QCheckBox *all = allButton())
        all->setCheckState(Qt::PartiallyChecked);
    const QStringList parts = titles.split(QLatin1Char(','));
    for (QCheckBox *box : std::as_const(m_exceptAllBtnArrM)) {
        if (parts.contains(box->text()))
            box->setCheckState(Qt::Checked);
    }
}
