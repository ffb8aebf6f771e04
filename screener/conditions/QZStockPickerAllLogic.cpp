/*
 * Fills the page's menus and rows from holder objects and writes the user's choices back.
 * updateFilterConditions is the way in: it stores the market and two holders, loads the block
 * lists, then lets changeConditions copy the values into the base class. Choices go the other way:
 * the base class applies them first, and the resulting index, label or text is then stored in the
 * holder that currentHolder picks by market. Reading uses m_fundModel and m_techModel, writing the
 * market's own holder.
 */
#include "screener/conditions/QZStockPickerAllLogic.h"

#include "session/config/QZClientConfig.h"

namespace qz {

namespace {

// A holder value counts only with at least one character.
bool allPageIsSet(const QString &value)
{
    return !value.isEmpty();
}

// The decimal number at the start of the text; 0 without one.
qint64 allPageLeadingInteger(const QString &text)
{
    // toLongLong rejects a text with anything after the number, so the leading part is cut out
    // first: "12,5" gives 12 and "-3a" gives -3. A lone sign, a text that starts with a letter and
    // a number too large for 64 bits all give 0.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const qint64 number = text.left(end).toLongLong(&ok);
    return ok ? number : 0;
}

std::vector<QZConditionCodeChoice> allPageCodeChoices()
{
    // The editor's menus show the titles without their trailing blanks.
    std::vector<QZConditionCodeChoice> choices = QZConditionKeyTables::usCodeChoices();
    for (QZConditionCodeChoice &choice : choices) {
        for (QZConditionMenuItem &item : choice.items)
            item.title = item.title.trimmed();
    }
    return choices;
}

QVariantList allPageBlockList(const QString &key)
{
    // An empty key stands for a market without block lists. A key the dictionary lacks, or a value
    // of another type, gives an empty list as well.
    if (key.isEmpty())
        return {};
    const QVariant value = QZClientConfig::shareClientConfig()->marketBoardDic().value(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

} // namespace

QZStockPickerAllLogic::QZStockPickerAllLogic(QZScheduler *scheduler)
    : QZConditionPageLogic(QZConditionKeyTables::allPageRanges(), false, scheduler)
{
    // menuTitles builds its titles from the same function, so a position in the shown menu and the
    // index kept by the base class mean the same entry.
    setCodeChoices(allPageCodeChoices());
}

QZStockPickerAllLogic::~QZStockPickerAllLogic() = default;

// Null for a market other than these two, and for one whose holder is not set; the callers that
// write through it test for that.
QZStockPickerFundamentalModel *QZStockPickerAllLogic::currentHolder() const
{
    switch (m_marketType) {
    case kHongKongMarket:
        return m_hkFundamentalModel.get();
    case kUSMarket:
        return m_usFundamentalModel.get();
    default:
        return nullptr;
    }
}

void QZStockPickerAllLogic::updateFilterConditions(qint64 marketType, Holder fundModel, Holder techModel)
{
    m_marketType = marketType;
    m_fundModel = std::move(fundModel);
    m_techModel = std::move(techModel);
    changeBlockMenuDataArr(marketType);
    changeConditions();
}

void QZStockPickerAllLogic::changeBlockMenuDataArr(qint64 marketType)
{
    QString industryKey;
    QString conceptKey;
    if (marketType == kHongKongMarket) {
        industryKey = QStringLiteral("HKIndustryBlockList");
        conceptKey = QStringLiteral("HKConceptBlockList");
    } else if (marketType == kUSMarket) {
        industryKey = QStringLiteral("USIndustryBlockList");
        conceptKey = QStringLiteral("USConceptBlockList");
    }
    setBlockLists(allPageBlockList(industryKey), allPageBlockList(conceptKey));
}

void QZStockPickerAllLogic::changeConditions()
{
    // A null holder is read as a default-built one, so its menus and rows are cleared and do not
    // keep values of the holder shown before.
    static const QZStockPickerFundamentalModel kNoHolder;
    const QZStockPickerFundamentalModel &fund = m_fundModel ? *m_fundModel : kNoHolder;
    const QZStockPickerFundamentalModel &tech = m_techModel ? *m_techModel : kNoHolder;

    // Pairs each text with the selection list it fills; position 0 is the industry menu, 1 the
    // concept menu. "A,B" becomes the label "A,B" and the selection A and B. An empty text is kept
    // from split, which would return one empty entry instead of none.
    const std::pair<const QString *, QStringList *> dropMenus[] = {{&fund.industry, &m_industrySelection},
                                                                   {&fund.conceptText, &m_conceptSelection}};
    for (int i = 0; i < 2; ++i) {
        const QString &value = *dropMenus[i].first;
        setDropMenuLabel(i == 0, allPageIsSet(value) ? value : QString());
        *dropMenus[i].second = allPageIsSet(value) ? value.split(QLatin1Char(',')) : QStringList();
    }

    // A tag its menu has not leaves "全部".
    const QString *choices[] = {&fund.exchange, &fund.index};
    for (int i = 0; i < 2; ++i) {
        // Back to entry 0 first, since a tag the menu lacks changes nothing and would leave the
        // previous holder's choice: "3" runs action 0, then 3.
        respondsCodeChoiceMenuClickAction(i, 0);
        if (allPageIsSet(*choices[i]))
            respondsCodeChoiceMenuClickAction(i, allPageLeadingInteger(*choices[i]));
    }
    respondsListingDateMenuClickAction(0);
    if (allPageIsSet(fund.listingDate))
        respondsListingDateMenuClickAction(allPageLeadingInteger(fund.listingDate));

    for (int row = 0; row < int(ranges().size()); ++row) {
        // The first rows come from the fundamental holder, the rest from the technical one. The
        // row number is not restarted: if the count were 5, row 5 would be read from the technical
        // holder as row 5, not row 0.
        const QZStockPickerFundamentalModel &holder =
            row < QZConditionKeyTables::kAllPageFundamentalRangeCount ? fund : tech;
        for (bool toField : {false, true}) {
            const QString value = holder.rangeText(row, toField);
            setRangeText(row, toField, allPageIsSet(value) ? value : QStringLiteral(""));
        }
    }
}

std::vector<QString> QZStockPickerAllLogic::menuTitles(qint64 tag)
{
    if (tag == kListingDateTag)
        return QZConditionKeyTables::listingDateTitles();
    std::vector<QString> titles;
    static const std::vector<QZConditionCodeChoice> choices = allPageCodeChoices();
    if (tag == kExchangeTag || tag == kIndexTag) {
        for (const QZConditionMenuItem &item : choices[size_t(tag)].items)
            titles.push_back(item.title);
    }
    // Any other tag gives an empty list, while menuIndex and menuLabel answer it with 0 and the
    // title for all.
    return titles;
}

qint64 QZStockPickerAllLogic::menuIndex(qint64 tag) const
{
    if (tag == kListingDateTag)
        return listingDateIndex();
    return tag == kExchangeTag || tag == kIndexTag ? codeChoiceIndex(int(tag)) : 0;
}

QString QZStockPickerAllLogic::menuLabel(qint64 tag) const
{
    if (tag == kListingDateTag)
        return listingDateLabel();
    return tag == kExchangeTag || tag == kIndexTag ? codeChoiceLabel(int(tag)) : QString::fromUtf8(kAllTitle);
}

void QZStockPickerAllLogic::exchangeMenuClick(qint64 tag)
{
    if (!exchangeAndIndexApply())
        return;
    respondsCodeChoiceMenuClickAction(int(kExchangeTag), tag);
    // Stores the index as it stands after the action, not the clicked tag, so a tag the menu does
    // not know never gets into the holder. The number is written as text, which changeConditions
    // reads back with allPageLeadingInteger.
    m_usFundamentalModel->exchange = QString::number(exchangeIndex());
}

void QZStockPickerAllLogic::indexMenuClick(qint64 tag)
{
    if (!exchangeAndIndexApply())
        return;
    respondsCodeChoiceMenuClickAction(int(kIndexTag), tag);
    m_usFundamentalModel->index = QString::number(indexIndex());
}

void QZStockPickerAllLogic::listingDateMenuClick(qint64 tag)
{
    respondsListingDateMenuClickAction(tag);
    if (QZStockPickerFundamentalModel *holder = currentHolder())
        holder->listingDate = QString::number(listingDateIndex());
}

void QZStockPickerAllLogic::handleDropMenuString(const QStringList &titles, bool clickAll, const QString &goal)
{
    // The selection is applied first, because the labels stored below are its result. The holder
    // is written before runCountBlock so that the callback finds the new value there. Another goal
    // writes nothing to the holder, yet the callback still runs.
    applyDropMenuString(titles, clickAll, goal);
    if (QZStockPickerFundamentalModel *holder = currentHolder()) {
        if (goal == QLatin1String("industry"))
            holder->industry = industryLabel();
        else if (goal == QLatin1String("concept"))
            holder->conceptText = conceptLabel();
    }
    runCountBlock();
}

void QZStockPickerAllLogic::saveTextFieldsModel()
{
    QZStockPickerFundamentalModel *holder = currentHolder();
    if (!holder)
        return;
    // All rows, technical ones included, go into this one holder under their row number on the
    // page; empty texts are written too, so a cleared field clears its stored value.
    for (int row = 0; row < int(ranges().size()); ++row) {
        holder->setRangeText(row, false, fromText(row));
        holder->setRangeText(row, true, toText(row));
    }
}

void QZStockPickerAllLogic::editingDidEndAndRequest()
{
    // Saved first, so that whatever the base class sets off finds the holder up to date.
    saveTextFieldsModel();
    QZConditionPageLogic::editingDidEndAndRequest();
}

} // namespace qz
