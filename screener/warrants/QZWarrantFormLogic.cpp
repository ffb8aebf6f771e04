/*
 * Keeps the form's conditions and turns each input into a change of state, followed by the changed
 * hook and, where the conditions count for the filter, by requestWarrantData. The state is updated
 * before either hook runs, so both find the new values. Toggles, menu clicks and issuer picks ask
 * for data at once, while typed text waits for a pause held in m_inputTimer. Focus moves, opening
 * a box, reset and a loaded plan only redraw.
 */
#include "screener/warrants/QZWarrantFormLogic.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

using Rules = qz::QZWarrantFormRules;

QZWarrantFormLogic::QZWarrantFormLogic(QObject *parent) : QObject(parent) {}

void QZWarrantFormLogic::notify()
{
    if (changed)
        changed();
}

bool QZWarrantFormLogic::typeOn(int type) const
{
    switch (type) {
    case 0: return m_state.call;
    case 1: return m_state.put;
    case 2: return m_state.bull;
    case 3: return m_state.bear;
    default: return false;
    }
}

void QZWarrantFormLogic::warrantTypeBtnClick(int type, bool on)
{
    // The order must match typeOn and the numbers 0 to 3. Rows switched off by a toggle keep their
    // typed text in the state, so it shows again when they come back.
    bool *fields[] = {&m_state.call, &m_state.put, &m_state.bull, &m_state.bear};
    if (type < 0 || type > 3)
        return;
    *fields[type] = on;
    notify();
    if (requestWarrantData)
        requestWarrantData();
}

QString QZWarrantFormLogic::fieldText(int field) const
{
    if (field < 0 || field >= Rules::kFieldCount)
        return QString();
    // Two fields share a row, and the odd one is the upper bound: field 5 is row 2, Volume, on its
    // to side.
    const size_t row = size_t(rowOfField(field));
    return field % 2 ? m_state.to[row] : m_state.from[row];
}

bool QZWarrantFormLogic::textEdited(int field, const QString &text)
{
    if (field < 0 || field >= Rules::kFieldCount)
        return false;
    const int row = rowOfField(field);
    if (!Rules::acceptsText(text, Rules::signedRow(row)))
        return false;
    QString &kept = field % 2 ? m_state.to[size_t(row)] : m_state.from[size_t(row)];
    // Text equal to what is kept counts as accepted but starts no pause, so setting a field to its
    // own text sends no query.
    if (kept == text)
        return true;
    kept = text;
    notify();
    // One query after the last accepted key, not one per key.
    if (m_inputTimer && m_inputTimer->isValid()) {
        // A running timer is moved, not joined by a second one. With keys at 0, 150 and 300 ms and
        // a pause of 200 ms, one query leaves at about 500 ms.
        m_inputTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + Rules::kTypingPauseMs);
    } else {
        // The timer is kept in a member so that the next edit can move it and reset can stop it.
        m_inputTimer = m_lifetime.after(Rules::kTypingPauseMs, [this] { editingDidEndAndRequest(); });
    }
    return true;
}

void QZWarrantFormLogic::editingDidEndAndRequest()
{
    // A direct call may come while the pause still runs; stopping the timer first keeps it from
    // sending the same conditions a second time.
    if (m_inputTimer)
        m_inputTimer->invalidate();
    m_inputTimer.reset();
    if (requestWarrantData)
        requestWarrantData();
}

bool QZWarrantFormLogic::isTypingPauseRunning() const
{
    return m_inputTimer && m_inputTimer->isValid();
}

void QZWarrantFormLogic::fieldDidBecomeFirstResponder(int field)
{
    if (field >= 0 && field < Rules::kFieldCount) {
        m_tmpField = field;
        m_tmpHighlighted = true;
    } else {
        // The last range field stays the one to come back to, without its border.
        m_tmpHighlighted = false;
    }
    notify();
}

qz::QZWarrantFormRules::FieldLook QZWarrantFormLogic::fieldLook(int field, bool editing) const
{
    // Both tests are needed: m_tmpField outlives its highlight, so the number alone would bring
    // back the border after a reset.
    return Rules::fieldLook(rowEnabled(rowOfField(field)), m_tmpHighlighted && field == m_tmpField, editing,
                            !fieldText(field).isEmpty());
}

void QZWarrantFormLogic::respondExpireMenuAction(qint64 tag)
{
    if (tag < 0 || tag >= Rules::expireTitles().size())
        return;
    m_state.expireIndex = tag;
    notify();
}

void QZWarrantFormLogic::respondListingDateMenuAction(qint64 tag)
{
    if (tag < 0 || tag >= Rules::listingDateTitles().size())
        return;
    m_state.listingDateIndex = tag;
    notify();
}

void QZWarrantFormLogic::expireMenuClick(qint64 tag)
{
    // A tag outside the menu leaves the index as it was, but the query below still goes out.
    respondExpireMenuAction(tag);
    if (requestWarrantData)
        requestWarrantData();
}

void QZWarrantFormLogic::listingDateMenuClick(qint64 tag)
{
    respondListingDateMenuAction(tag);
    if (requestWarrantData)
        requestWarrantData();
}

void QZWarrantFormLogic::statusMenuClick(qint64 tag)
{
    if (tag >= 0 && tag < Rules::statusTitles().size())
        m_statusIndex = tag;
    notify();
    // The status is no query member: the same conditions go again.
    if (requestWarrantData)
        requestWarrantData();
}

QString QZWarrantFormLogic::boxCaption(int box) const
{
    switch (box) {
    case IssuerBox: return m_state.issuerText;
    case ExpireBox: return Rules::expireTitles().value(m_state.expireIndex);
    case ListingDateBox: return Rules::listingDateTitles().value(m_state.listingDateIndex);
    // The first status title is padded with spaces for the menu's width, so the box takes the
    // plain "全部" instead.
    case StatusBox: return m_statusIndex == 0 ? QString::fromUtf8(Rules::kAll) : Rules::statusTitles().value(m_statusIndex);
    default: return QString();
    }
}

bool QZWarrantFormLogic::boxNarrowed(int box) const
{
    switch (box) {
    case IssuerBox: return m_state.issuerText != QString::fromUtf8(Rules::kAll);
    case ExpireBox: return m_state.expireIndex != 0;
    case ListingDateBox: return m_state.listingDateIndex != 0;
    case StatusBox: return m_statusIndex != 0;
    default: return false;
    }
}

void QZWarrantFormLogic::setBoxOpen(int box, bool open)
{
    // An unchanged box causes no redraw. Opening one box does not close the others; the caller has
    // to do that.
    if (box < 0 || box >= BoxCount || m_boxOpen[box] == open)
        return;
    m_boxOpen[box] = open;
    notify();
}

bool QZWarrantFormLogic::boxOpen(int box) const
{
    return box >= 0 && box < BoxCount && m_boxOpen[box];
}

qz::QZWarrantFormRules::BoxLook QZWarrantFormLogic::boxLook(int box) const
{
    return Rules::boxLook(box, boxNarrowed(box), boxOpen(box));
}

void QZWarrantFormLogic::setPublisherCaption(const QString &caption)
{
    m_state.issuerText = caption;
    notify();
}

void QZWarrantFormLogic::handlePublisherCaption(const QString &caption)
{
    // An empty caption must become "全部": kept empty, it would count as narrowed in boxNarrowed and
    // be sent as an empty issuer list instead of ["ALL"].
    setPublisherCaption(caption.isEmpty() ? QString::fromUtf8(Rules::kAll) : caption);
    if (requestWarrantData)
        requestWarrantData();
}

void QZWarrantFormLogic::reset()
{
    m_state.call = m_state.put = m_state.bull = m_state.bear = true;
    m_state.issuerText = QString::fromUtf8(Rules::kAll);
    m_state.expireIndex = 0;
    m_state.listingDateIndex = 0;
    m_statusIndex = 0;
    for (int row = 0; row < qz::QZWarrantFormState::RowCount; ++row) {
        m_state.from[size_t(row)].clear();
        m_state.to[size_t(row)].clear();
    }
    // Reset draws every border plain; the last field is still the one to come back to.
    m_tmpHighlighted = false;
    // An edit made just before the reset may still have its pause running, which would send a
    // query of its own after the fields were cleared.
    if (m_inputTimer)
        m_inputTimer->invalidate();
    m_inputTimer.reset();
    notify();
}

void QZWarrantFormLogic::stateReplaced()
{
    m_tmpHighlighted = false;
    notify();
}
