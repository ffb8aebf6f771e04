/*
 * Builds a column of issuer check boxes with one box for all of them, keeps that box in step with
 * the rest, and reports clicks through a block. Boxes are created from the last name to the first,
 * so the box for all is the last in the list, which allBtn relies on. Ticks set by code change the
 * boxes silently, while a user's click passes through checkBoxClick and reaches the block. popUpAt
 * places the picker in a pop-up that is created once and reused while it exists.
 */
#include "screener/warrants/QZWarrantPublisherVC.h"

#include "uikit/popups/QZPopWindow.h"
#include "uikit/popups/QZPopWindowDelegate.h"

#include <QCheckBox>

namespace {

const QString kPublisherAll = QString::fromUtf8(QZWarrantPublisherVC::kAllTitle);

} // namespace

QZWarrantPublisherVC::QZWarrantPublisherVC(const QStringList &publisherArr, QWidget *parent)
    : QWidget(parent), m_publisherArr(publisherArr)
{
    setObjectName(QStringLiteral("warrantPublisherVC"));
    // A fixed light background, as the pop-up has in both skins.
    // A style sheet of its own: the form's would otherwise reach the boxes.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#warrantPublisherVC { background: #f0f0f0; } QCheckBox { color: black; }"));
    const QSize size = popupSize(int(m_publisherArr.size()));
    resize(size);
    // Built from the last name up, the last one lowest.
    for (qsizetype k = 0; k < m_publisherArr.size(); ++k) {
        // For three names the size is 110 by 77 and the tops are 52, 31 and 10, so the last name
        // is lowest and 7 pixels stay free under it.
        const QString &title = m_publisherArr.at(m_publisherArr.size() - 1 - k);
        QCheckBox *box = setupCheckBoxBtn(title);
        m_publisherBtnArrM.append(box);
        // Kept apart from the full list so that counting ticked issuers never includes the box for
        // all.
        if (title != kPublisherAll)
            m_exceptAllBtnArrM.append(box);
        box->setGeometry(10, size.height() - 7 - kRowStep * int(k) - kBoxHeight, kBoxWidth, kBoxHeight);
    }
}

// The pop-up owns the picker once shown, and its delegate with it.
QZWarrantPublisherVC::~QZWarrantPublisherVC() = default;

QStringList QZWarrantPublisherVC::publisherNames(const QVariantList &warrantPublisherArr)
{
    // A record without a short name still adds an empty entry, so the list is always one longer
    // than the records.
    QStringList names{kPublisherAll};
    for (const QVariant &record : warrantPublisherArr)
        names.append(record.toMap().value(QStringLiteral("shortName")).toString());
    return names;
}

QSize QZWarrantPublisherVC::popupSize(int names)
{
    return QSize(110, kRowStep * names + 14);
}

QString QZWarrantPublisherVC::captionForClick(bool clickAll, const QList<QCheckBox *> &buttons, int publisherCount)
{
    if (clickAll)
        return kPublisherAll;
    QStringList titles;
    for (const QCheckBox *box : buttons)
        titles.append(box->text());
    const QString joined = titles.join(QLatin1Char(','));
    // publisherCount includes the box for all, hence the minus one: with 3 names, two ticked
    // issuers give "全部" and one gives its own title. The order is that of the buttons, so issuers
    // A and B ticked out of A, B, C read "B,A".
    if (buttons.size() == publisherCount - 1 || joined.isEmpty())
        return kPublisherAll;
    return joined;
}

QString QZWarrantPublisherVC::captionForCodes(const QStringList &codes, const QVariantList &warrantPublisherArr)
{
    QStringList names;
    // The caption follows the order of the codes, not that of the records.
    for (const QString &code : codes) {
        for (const QVariant &record : warrantPublisherArr) {
            const QVariantMap map = record.toMap();
            if (map.value(QStringLiteral("code")).toString() == code) {
                names.append(map.value(QStringLiteral("shortName")).toString());
                break;
            }
        }
    }
    return names.join(QLatin1Char(','));
}

QCheckBox *QZWarrantPublisherVC::allBtn() const
{
    // Depends on the name for all being first in publisherArr, and so created last.
    return m_publisherBtnArrM.isEmpty() ? nullptr : m_publisherBtnArrM.last();
}

QCheckBox *QZWarrantPublisherVC::setupCheckBoxBtn(const QString &title)
{
    auto *box = new QCheckBox(title, this);
    box->setObjectName(QStringLiteral("publisherBox_") + title);
    box->setTristate(title == kPublisherAll);
    box->setCheckState(Qt::Checked);
    QFont font = box->font();
    font.setPixelSize(12);
    box->setFont(font);
    // clicked is emitted for the user's clicks and not by setCheckState, so the updates made in
    // checkBoxClick don't call it again.
    connect(box, &QCheckBox::clicked, this, [this, box] { checkBoxClick(box); });
    return box;
}

void QZWarrantPublisherVC::resetAllBtns()
{
    updateOtherBtns(Qt::Checked);
}

void QZWarrantPublisherVC::updateOtherBtns(int state)
{
    for (QCheckBox *box : std::as_const(m_publisherBtnArrM))
        box->setCheckState(Qt::CheckState(state));
}

void QZWarrantPublisherVC::updateSeletedBtnState(const QString &names)
{
    if (m_publisherBtnArrM.isEmpty())
        return;
    if (names.isEmpty()) {
        resetAllBtns();
        return;
    }
    // Everything is cleared first, so ticks from an earlier caption can't remain. Names are then
    // compared whole, and a name without a box is ignored.
    updateOtherBtns(Qt::Unchecked);
    allBtn()->setCheckState(Qt::PartiallyChecked);
    const QStringList parts = names.split(QLatin1Char(','));
    for (QCheckBox *box : std::as_const(m_exceptAllBtnArrM)) {
        if (parts.contains(box->text()))
            box->setCheckState(Qt::Checked);
    }
}

void QZWarrantPublisherVC::checkBoxClick(QCheckBox *box)
{
    if (!box)
        return;
    if (box->text() == kPublisherAll) {
        // The box has taken its next state already; it never stays mixed.
        if (box->checkState() == Qt::PartiallyChecked)
            box->setCheckState(Qt::Checked);
        updateOtherBtns(box->checkState());
        if (m_clickBtnBlock)
            m_clickBtnBlock(true, {box});
        return;
    }
    // Collected in creation order, which is the order the block and captionForClick receive.
    QList<QCheckBox *> ticked;
    for (QCheckBox *issuer : std::as_const(m_exceptAllBtnArrM)) {
        if (issuer->checkState() == Qt::Checked)
            ticked.append(issuer);
    }
    if (QCheckBox *all = allBtn()) {
        if (ticked.isEmpty())
            all->setCheckState(Qt::Unchecked);
        else if (ticked.size() == m_exceptAllBtnArrM.size())
            all->setCheckState(Qt::Checked);
        else
            all->setCheckState(Qt::PartiallyChecked);
    }
    if (m_clickBtnBlock)
        m_clickBtnBlock(false, ticked);
}

namespace {

// Tells the picker when its pop-up closes.
class QZWarrantPublisherPopDelegate : public QObject, public QZPopWindowDelegate
{
public:
    QZWarrantPublisherPopDelegate(QObject *parent, std::function<void()> closed)
        : QObject(parent), m_closed(std::move(closed))
    {
    }
    void qzPopWindowWillClosed(QZPopWindow *) override
    {
        if (m_closed)
            m_closed();
    }

private:
    std::function<void()> m_closed;
};

} // namespace

void QZWarrantPublisherVC::popUpAt(const QPoint &topLeft)
{
    const QSize size = popupSize(int(m_publisherArr.size()));
    // m_popWindow is a QPointer, so it reads null again if the pop-up has been destroyed.
    if (!m_popWindow) {
        // The picker's parent is taken as the pop-up's parent before setContentView hands the
        // picker over.
        auto *pop = new QZPopWindow(QRectF(QPointF(0, 0), QSizeF(size)), parentWidget());
        pop->setObjectName(QStringLiteral("publisherWindow"));
        // A child of the pop-up, so it is deleted with it. The close block is looked up when the
        // pop-up closes, so it may be set or replaced after this point.
        auto *delegate = new QZWarrantPublisherPopDelegate(pop, [this] {
            if (m_windowWillClose)
                m_windowWillClose();
        });
        pop->setPopDelegate(delegate);
        pop->setContentView(this);
        m_popWindow = pop;
    }
    // Size and position are applied on each call, so a reused pop-up also follows a new point.
    resize(size);
    m_popWindow->resize(size);
    m_popWindow->move(topLeft);
    m_popWindow->popUpWindow();
}

void QZWarrantPublisherVC::popDown()
{
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

bool QZWarrantPublisherVC::isPoppedUp() const
{
    return m_popWindow && m_popWindow->isOpen();
}

QZPopWindow *QZWarrantPublisherVC::popWindow() const
{
    return m_popWindow;
}
