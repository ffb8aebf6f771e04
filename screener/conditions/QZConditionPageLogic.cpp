/*
 * Holds the state of a condition page as plain text and labels, and turns it into a count, request
 * records and back again from a saved plan. Field edits pass the input rule, are stored, and reach
 * the count block through one debounced timer; menu choices call the block at once. A choice is
 * "unset" when its label equals the all title, and both the count and the records test exactly
 * that, so labels and tags have to change together. Block lists, menu titles and code choices must
 * be in place before a refill, because the refill translates saved codes and tags through them.
 */
#include "screener/conditions/QZConditionPageLogic.h"

#include "common/CommonTools.h"
#include "market/module/QZMarketTool.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "platform/QZUserDefaults.h"
#include "screener/QZMyStrategyPlanModel.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"

#include <QVariantMap>

namespace qz {

namespace {

// One shared string serves both as the text shown and as the mark for "no condition", since the
// count and the records compare labels with it.
const QString &conditionAllTitle()
{
    static const QString title = QString::fromUtf8(QZConditionPageLogic::kAllTitle);
    return title;
}

// The head entry carries a name but no "securityCode", and it makes the list one longer than the
// real blocks. applyDropMenuString and labelForCodes both allow for this.
QVariantList conditionBlocksWithAll(const QVariantList &blocks)
{
    QVariantList list{QVariantMap{{QStringLiteral("industryName"), conditionAllTitle()}}};
    list.append(blocks);
    return list;
}

// A saved value's text; anything but a string reads as empty.
QString conditionPlanText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

// The texts and the disabled flags are sized from m_ranges, not from the moved parameter. That
// works because m_ranges is declared before them in the class, so it is initialized first; moving
// it below them would size them from an unset vector.
QZConditionPageLogic::QZConditionPageLogic(std::vector<QZConditionRange> ranges, bool hasChoices,
                                           QZScheduler *scheduler)
    : m_ranges(std::move(ranges))
    , m_from(m_ranges.size(), QStringLiteral(""))
    , m_to(m_ranges.size(), QStringLiteral(""))
    , m_hasChoices(hasChoices)
    , m_scheduler(scheduler)
    , m_disabled(m_ranges.size(), false)
    , m_listingDateTitles(QZConditionKeyTables::listingDateTitles())
    , m_industryLabel(conditionAllTitle())
    , m_conceptLabel(conditionAllTitle())
    , m_listingDateLabel(conditionAllTitle())
    , m_industryDataArrM(conditionBlocksWithAll({}))
    , m_conceptDataArrM(conditionBlocksWithAll({}))
{
}

QZConditionPageLogic::~QZConditionPageLogic()
{
    *m_alive = false;
    // The flag is cleared and the timer invalidated, so a callback the scheduler may still hold
    // finds no live page to call.
    if (m_inputTimer)
        m_inputTimer->invalidate();
}

int QZConditionPageLogic::rangeIndexOfKey(const QString &key) const
{
    for (size_t i = 0; i < m_ranges.size(); ++i) {
        if (m_ranges[i].key == key)
            return int(i);
    }
    return -1;
}

void QZConditionPageLogic::setRangeText(int row, bool toField, const QString &text)
{
    // A row outside the table is ignored. A null text is stored as a non-null empty one, so the
    // fields hold one form of "empty".
    if (row < 0 || size_t(row) >= m_ranges.size())
        return;
    (toField ? m_to : m_from)[size_t(row)] = text.isNull() ? QStringLiteral("") : text;
}

void QZConditionPageLogic::setRangeDisabled(int row)
{
    if (row < 0 || size_t(row) >= m_ranges.size())
        return;
    // The flag blocks later edits and refills, while the two calls below drop what was typed
    // before. Without them an old bound would still be counted by conditionsCount, which looks at
    // the texts and not at the flag.
    m_disabled[size_t(row)] = true;
    setRangeText(row, false, QString());
    setRangeText(row, true, QString());
}

int QZConditionPageLogic::codeChoiceOfKey(const QString &key) const
{
    for (size_t i = 0; i < m_codeChoices.size(); ++i) {
        if (m_codeChoices[i].key == key)
            return int(i);
    }
    return -1;
}

bool QZConditionPageLogic::isRangeDisabled(int row) const
{
    // A row outside the table answers false, the same as an enabled one.
    return row >= 0 && size_t(row) < m_ranges.size() && m_disabled[size_t(row)];
}

// ---- Input rule ------------------------------------------------------------

bool QZConditionPageLogic::isValidInput(const QString &text, bool isSigned)
{
    // Half-typed texts have to pass, since the rule runs on each edit: an empty text, "-" and
    // "12." are all valid. "-.5" fails because two marks touch, and "1.234" because it has three
    // decimals.
    qsizetype minus = 0;
    qsizetype points = 0;
    qsizetype decimals = 0;
    bool prevMark = false;
    for (const QChar c : text) {
        const bool mark = c == QLatin1Char('-') || c == QLatin1Char('.');
        if (c == QLatin1Char('-')) {
            if (!isSigned)
                return false;
            ++minus;
        } else if (c == QLatin1Char('.')) {
            ++points;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // Digits count as decimals once a point has been seen, so "12.34" gives 2.
            if (points > 0)
                ++decimals;
        } else {
            return false;
        }
        if (mark && prevMark)
            return false;
        prevMark = mark;
    }
    if (minus > 1 || points > 1 || decimals > 2)
        return false;
    // The marks widen the limit only when present: "123456.78" has 9 characters against a limit of
    // 9 and passes, while "1234567.89" has 10 and fails although it has just two decimals.
    const qsizetype limit = 8 + (minus > 0 ? 1 : 0) + (points > 0 ? 1 : 0);
    return text.size() <= limit;
}

QZConditionPageLogic::InputResult QZConditionPageLogic::applyInputRule(const QString &before,
                                                                       const QString &after,
                                                                       bool isSigned)
{
    if (isValidInput(after, isSigned))
        return {after, true};
    // Only characters taken away, in order: a deletion.
    if (!isValidInput(before, isSigned) && after.size() < before.size()) {
        // Walks the old text and advances i on each character that matches the next one of the new
        // text; reaching the end means the new text is what remains after taking characters away.
        // From "12.3456", "12.345" passes though still invalid, while "12.999" stops at i = 3 and
        // is undone.
        qsizetype i = 0;
        for (const QChar c : before) {
            if (i < after.size() && after[i] == c)
                ++i;
        }
        if (i == after.size())
            return {after, true};
    }
    return {before, false};
}

QString QZConditionPageLogic::rangeEdited(int row, bool toField, const QString &after)
{
    if (row < 0 || size_t(row) >= m_ranges.size())
        return after;
    // A disabled row answers its stored text, so the field drops whatever was typed and no timer
    // starts.
    if (m_disabled[size_t(row)])
        return (toField ? m_to : m_from)[size_t(row)];
    QString &stored = (toField ? m_to : m_from)[size_t(row)];
    const InputResult result = applyInputRule(stored, after, m_ranges[size_t(row)].isSigned);
    stored = result.text.isNull() ? QStringLiteral("") : result.text;
    // A refused edit changes nothing, so it leaves a pending timer at its old time instead of
    // delaying the count.
    if (result.accepted)
        restartInputTimer();
    return stored;
}

// ---- Input timer -----------------------------------------------------------

void QZConditionPageLogic::restartInputTimer()
{
    // Moving the running timer merges a burst of edits into one count: edits at 0, 150 and 300 ms
    // fire once, at 500 ms.
    if (m_inputTimer && m_inputTimer->isValid()) {
        m_inputTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kInputDelayMs);
        return;
    }
    QZScheduler *scheduler = m_scheduler ? m_scheduler : QZScheduler::shared();
    // The closure holds a weak pointer to the flag, not a share of it. It therefore tests both
    // that the flag still exists and that it is true before touching this.
    std::weak_ptr<bool> alive = m_alive;
    m_inputTimer = scheduler->scheduleTimer(kInputDelayMs, false, [this, alive] {
        if (const auto isAlive = alive.lock(); isAlive && *isAlive)
            editingDidEndAndRequest();
    });
}

bool QZConditionPageLogic::hasPendingInputTimer() const
{
    return m_inputTimer && m_inputTimer->isValid();
}

void QZConditionPageLogic::editingDidEndAndRequest()
{
    // Also covers a direct call while the timer is pending: the wait is cancelled, so the same
    // edit is not counted twice. The timer is forgotten before the block runs, so
    // hasPendingInputTimer answers false inside it.
    if (m_inputTimer)
        m_inputTimer->invalidate();
    m_inputTimer.reset();
    runCountBlock();
}

void QZConditionPageLogic::runCountBlock() const
{
    if (m_countBlock)
        m_countBlock();
}

// ---- Choices ---------------------------------------------------------------

void QZConditionPageLogic::setBlockLists(const QVariantList &industries, const QVariantList &concepts)
{
    // Labels already chosen stay as they are. Names are matched to codes when the records are
    // built, so it is the lists set at that time that count.
    m_industryDataArrM = conditionBlocksWithAll(industries);
    m_conceptDataArrM = conditionBlocksWithAll(concepts);
}

QVariantList QZConditionPageLogic::marketBlockList(const QString &key)
{
    // An empty configured list is treated like a missing one and falls through to the saved copy.
    // If that is not a list either, the result is empty and the menu has just its all entry.
    const QVariant configured = QZClientConfig::shareClientConfig()->marketBoardDic().value(key);
    if (configured.typeId() == QMetaType::QVariantList && !configured.toList().isEmpty())
        return configured.toList();
    const QVariant saved = QZUserDefaults::standardUserDefaults()
                               ->dictionaryForKey(QString::fromLatin1(QZReferenceData::kBlockInfoListKey))
                               .value(key);
    return saved.typeId() == QMetaType::QVariantList ? saved.toList() : QVariantList();
}

void QZConditionPageLogic::handleDropMenuString(const QStringList &titles, bool clickAll,
                                                const QString &goal)
{
    applyDropMenuString(titles, clickAll, goal);
    runCountBlock();
}

void QZConditionPageLogic::applyDropMenuString(const QStringList &titles, bool clickAll,
                                               const QString &goal)
{
    const bool industry = goal == QLatin1String("industry");
    if (industry || goal == QLatin1String("concept")) {
        const QVariantList &blocks = industry ? m_industryDataArrM : m_conceptDataArrM;
        QString label = titles.join(QLatin1Char(','));
        // The minus one leaves out the all entry at the head: with three industries the list has
        // four entries, and picking all three titles equals no condition. An empty selection ends
        // the same way. Otherwise the titles are joined by commas, which codesForLabel splits
        // again.
        if (clickAll || titles.size() == blocks.size() - 1 || label.isEmpty())
            label = conditionAllTitle();
        (industry ? m_industryLabel : m_conceptLabel) = label;
    }
}

void QZConditionPageLogic::setListingDateTitles(std::vector<QString> titles)
{
    m_listingDateTitles = std::move(titles);
    // Choosing the current tag again rewrites the label from the new titles, which can differ in
    // text for the same period.
    respondsListingDateMenuClickAction(m_listingDateIndex);
}

void QZConditionPageLogic::setCodeChoices(std::vector<QZConditionCodeChoice> choices)
{
    m_codeChoices = std::move(choices);
    // The tags are kept parallel to the choices, and earlier selections go back to the all item
    // because their tags belonged to the old menus.
    m_codeChoiceIndex.assign(m_codeChoices.size(), 0);
}

QString QZConditionPageLogic::codeChoiceLabel(int choice) const
{
    // An unknown choice throws here through at(), unlike the click methods, which ignore it. A tag
    // beyond the items, as with an empty menu, reads as the all title.
    const QZConditionCodeChoice &row = m_codeChoices.at(size_t(choice));
    const qint64 tag = m_codeChoiceIndex.at(size_t(choice));
    return size_t(tag) < row.items.size() ? row.items[size_t(tag)].title : conditionAllTitle();
}

void QZConditionPageLogic::respondsCodeChoiceMenuClickAction(int choice, qint64 tag)
{
    if (choice < 0 || size_t(choice) >= m_codeChoices.size())
        return;
    if (tag < 0 || size_t(tag) >= m_codeChoices[size_t(choice)].items.size())
        return;
    m_codeChoiceIndex[size_t(choice)] = tag;
}

void QZConditionPageLogic::codeChoiceMenuClick(int choice, qint64 tag)
{
    // The count block runs even when the tag was ignored and the choice stayed the same.
    respondsCodeChoiceMenuClickAction(choice, tag);
    runCountBlock();
}

void QZConditionPageLogic::setDropMenuLabel(bool industry, const QString &label)
{
    (industry ? m_industryLabel : m_conceptLabel) = label.isEmpty() ? conditionAllTitle() : label;
}

void QZConditionPageLogic::respondsListingDateMenuClickAction(qint64 tag)
{
    const auto &titles = m_listingDateTitles;
    if (tag < 0 || size_t(tag) >= titles.size())
        return;
    // Tag and label are set as a pair: the label decides whether there is a record, the tag which
    // dates it gets.
    m_listingDateIndex = tag;
    m_listingDateLabel = titles[size_t(tag)];
}

void QZConditionPageLogic::listingDateMenuClick(qint64 tag)
{
    respondsListingDateMenuClickAction(tag);
    runCountBlock();
}

QStringList QZConditionPageLogic::listingDates(qint64 tag)
{
    return QZMarketTool::shareTool()->calculateListingDate(int(tag));
}

// ---- Count and records -----------------------------------------------------

qint64 QZConditionPageLogic::conditionsCount() const
{
    qint64 count = 0;
    if (m_hasChoices) {
        for (int i = 0; i < int(m_codeChoices.size()); ++i)
            count += codeChoiceLabel(i) != conditionAllTitle() ? 1 : 0;
        for (const QString *label : {&m_industryLabel, &m_conceptLabel, &m_listingDateLabel})
            count += *label != conditionAllTitle() ? 1 : 0;
    }
    // A range counts once whether one or both bounds are filled. An industry choice plus a range
    // from "5" with no upper bound gives 2.
    for (size_t i = 0; i < m_ranges.size(); ++i)
        count += !m_from[i].isEmpty() || !m_to[i].isEmpty() ? 1 : 0;
    return count;
}

QStringList QZConditionPageLogic::codesForLabel(const QString &label, const QVariantList &blocks) const
{
    QStringList codes;
    // Codes follow the order of the names in the label. The first block of a name wins, and a name
    // not in the list adds nothing.
    for (const QString &name : label.split(QLatin1Char(','))) {
        for (const QVariant &entry : blocks) {
            const QVariantMap block = entry.toMap();
            if (block.value(QStringLiteral("industryName")).toString() == name) {
                codes.append(block.value(QStringLiteral("securityCode")).toString());
                break;
            }
        }
    }
    return codes;
}

QList<PickerConditionParam> QZConditionPageLogic::assembleRequestParams() const
{
    // Records go out in a fixed order: code choices, industry, concept, listing date, ranges.
    // Choices left at the all title are skipped, but ranges are not skipped for being empty, so
    // the list is usually longer than conditionsCount.
    QList<PickerConditionParam> records;
    if (m_hasChoices) {
        for (int i = 0; i < int(m_codeChoices.size()); ++i) {
            if (codeChoiceLabel(i) == conditionAllTitle())
                continue;
            PickerConditionParam record;
            record.set_key(m_codeChoices[size_t(i)].key.toStdString());
            record.set_pickfieldtype("1");
            // The index is in range here: codeChoiceLabel answers the all title for a tag beyond
            // the items, and that case was skipped above.
            const QString code = m_codeChoices[size_t(i)].items[size_t(m_codeChoiceIndex[size_t(i)])].code;
            if (!code.isEmpty())
                record.add_value(code.toStdString());
            records.append(record);
        }
        const std::pair<const QString *, const QVariantList *> codeSets[] = {
            {&m_industryLabel, &m_industryDataArrM}, {&m_conceptLabel, &m_conceptDataArrM}};
        const char *keys[] = {"industryCode", "conceptCode"};
        for (int i = 0; i < 2; ++i) {
            if (*codeSets[i].first == conditionAllTitle())
                continue;
            PickerConditionParam record;
            record.set_key(keys[i]);
            record.set_pickfieldtype("2");
            for (const QString &code : codesForLabel(*codeSets[i].first, *codeSets[i].second))
                record.add_value(code.toStdString());
            records.append(record);
        }
        if (m_listingDateLabel != conditionAllTitle()) {
            const QStringList dates = listingDates(m_listingDateIndex);
            // Without exactly two dates the condition makes no record. The tag is added as the
            // value next to the dates, and a tag is also what the refill expects under this key.
            if (dates.size() == 2) {
                PickerConditionParam record;
                record.set_key("listingDate");
                record.set_pickfieldtype("6");
                record.set_minval(dates[0].toStdString());
                record.set_maxval(dates[1].toStdString());
                record.add_value(QString::number(m_listingDateIndex).toStdString());
                records.append(record);
            }
        }
    }
    for (size_t i = 0; i < m_ranges.size(); ++i) {
        // An enabled range makes a record even with both bounds empty; a disabled one makes none.
        if (m_disabled[i])
            continue;
        PickerConditionParam record;
        record.set_key(m_ranges[i].key.toStdString());
        record.set_pickfieldtype("6");
        record.set_minval(m_from[i].toStdString());
        record.set_maxval(m_to[i].toStdString());
        if (!m_ranges[i].unitVal.isEmpty())
            record.set_unitval(m_ranges[i].unitVal.toStdString());
        records.append(record);
    }
    return records;
}

// ---- Refill and reset ------------------------------------------------------

QString QZConditionPageLogic::labelForCodes(const QVariantList &codes, const QVariantList &blocks)
{
    QStringList names;
    for (const QVariant &code : codes) {
        const QString text = code.toString();
        for (const QVariant &entry : blocks) {
            const QVariantMap block = entry.toMap();
            // The contains test keeps the head entry out: its missing code would read as an empty
            // string and match an empty saved code, putting the all title among real names.
            if (block.contains(QStringLiteral("securityCode"))
                && block.value(QStringLiteral("securityCode")).toString() == text) {
                names.append(block.value(QStringLiteral("industryName")).toString());
                break;
            }
        }
    }
    // No code the lists still know: no choice, rather than an empty one.
    return names.isEmpty() ? conditionAllTitle() : names.join(QLatin1Char(','));
}

void QZConditionPageLogic::configWithModel(const QZMyStrategyPlanModel &plan)
{
    configWithPickIndexInfo(plan.pickIndexInfo());
}

void QZConditionPageLogic::configWithPickIndexInfo(const QString &pickIndexInfo)
{
    // A result that is not a map becomes an empty one, so the page simply ends up cleared. The
    // order of the keys does not matter, as each writes its own fields.
    const QVariantMap info = CommonTools::dictionaryWithJsonString(pickIndexInfo).toMap();
    // The plan is the whole condition set: a range it does not name is open.
    clearConditions();
    for (auto it = info.constBegin(); it != info.constEnd(); ++it) {
        const QVariant &value = it.value();
        const bool nonEmptyList = value.typeId() == QMetaType::QVariantList && !value.toList().isEmpty();
        // On a page without choices these keys fall through to the range lookup, which skips keys
        // the page's table lacks. One plan can thus be given to pages with different tables.
        if (m_hasChoices && (it.key() == QLatin1String("industryCode") || it.key() == QLatin1String("conceptCode"))) {
            if (!nonEmptyList)
                continue;
            const bool industry = it.key() == QLatin1String("industryCode");
            (industry ? m_industryLabel : m_conceptLabel) =
                labelForCodes(value.toList(), industry ? m_industryDataArrM : m_conceptDataArrM);
        } else if (m_hasChoices && it.key() == QLatin1String("listingDate")) {
            // The tag must be saved as text: "3" selects the fourth title, while a bare number
            // reads as empty and leaves the all item.
            const QString tag = conditionPlanText(value);
            bool ok = false;
            const qint64 number = tag.toLongLong(&ok);
            if (!tag.isEmpty() && ok)
                respondsListingDateMenuClickAction(number);
        } else if (const int choice = codeChoiceOfKey(it.key()); m_hasChoices && choice >= 0) {
            // Only a code the menu knows: another would screen for another
            // exchange or index than the plan's.
            const QString code = conditionPlanText(value);
            const auto &items = m_codeChoices[size_t(choice)].items;
            // An empty code selects nothing, so it cannot match a menu item that has no code.
            for (size_t tag = 0; !code.isEmpty() && tag < items.size(); ++tag) {
                if (items[tag].code == code) {
                    respondsCodeChoiceMenuClickAction(choice, qint64(tag));
                    break;
                }
            }
        } else if (const int row = rangeIndexOfKey(it.key()); row >= 0) {
            if (!nonEmptyList || m_disabled[size_t(row)])
                continue; // already emptied
            // A list with one entry leaves the upper bound empty, since value(1) is then an
            // invalid variant. The bounds are stored without the input rule, which is why
            // applyInputRule has to let deletions from an invalid text through.
            const QVariantList pair = value.toList();
            m_from[size_t(row)] = conditionPlanText(pair.value(0));
            m_to[size_t(row)] = conditionPlanText(pair.value(1));
            if (m_from[size_t(row)].isNull())
                m_from[size_t(row)] = QStringLiteral("");
            if (m_to[size_t(row)].isNull())
                m_to[size_t(row)] = QStringLiteral("");
        }
    }
}

void QZConditionPageLogic::resetConditions()
{
    // Clearing first means the block sees the emptied page, and it runs once for the whole reset.
    clearConditions();
    runCountBlock();
}

void QZConditionPageLogic::clearConditions()
{
    if (m_hasChoices) {
        m_codeChoiceIndex.assign(m_codeChoices.size(), 0);
        m_industryLabel = conditionAllTitle();
        m_conceptLabel = conditionAllTitle();
        // Going through the tag keeps index and label in step, with the label taken from the
        // page's own titles. Disabled flags, block lists and menus survive a clear.
        respondsListingDateMenuClickAction(0);
    }
    for (size_t i = 0; i < m_ranges.size(); ++i) {
        m_from[i] = QStringLiteral("");
        m_to[i] = QStringLiteral("");
    }
}

} // namespace qz
