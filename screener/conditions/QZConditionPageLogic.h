#pragma once

#include "screener/conditions/QZConditionKeyTables.h"

#include "MemberDataMessages.pb.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class QZMyStrategyPlanModel;
class QZScheduledTimer;
class QZScheduler;

namespace qz {

// What a condition page holds and does, apart from its controls: the range
// texts with their input rule and 0.2 s input timer, the choices of a
// fundamental page, the count, the condition records, the refill from a saved
// plan and the reset. Every page is this class with its own key table; its
// widget only shows the texts and forwards the member's edits.
class QZConditionPageLogic
{
public:
    using CountBlock = std::function<void()>;

    static constexpr qint64 kInputDelayMs = 200;
    static constexpr const char *kAllTitle = "全部";

    // hasChoices: the industry, concept and listing-date choices of a
    // fundamental page. scheduler: the shared one when null.
    QZConditionPageLogic(std::vector<QZConditionRange> ranges, bool hasChoices,
                         QZScheduler *scheduler = nullptr);
    virtual ~QZConditionPageLogic();
    QZConditionPageLogic(const QZConditionPageLogic &) = delete;
    QZConditionPageLogic &operator=(const QZConditionPageLogic &) = delete;

    const std::vector<QZConditionRange> &ranges() const { return m_ranges; }
    int rangeIndexOfKey(const QString &key) const;
    bool hasChoices() const { return m_hasChoices; }

    // After each change the member makes, once it has settled, and at the
    // end of a reset; never on a refill.
    void setCountBlock(CountBlock block) { m_countBlock = std::move(block); }

    // ---- Range fields ------------------------------------------------------
    const QString &fromText(int row) const { return m_from[size_t(row)]; }
    const QString &toText(int row) const { return m_to[size_t(row)]; }
    // Sets a text from code: no rule, no timer.
    void setRangeText(int row, bool toField, const QString &text);
    // A row shown disabled: it makes no record and a refill leaves it empty.
    void setRangeDisabled(int row);
    bool isRangeDisabled(int row) const;

    // The result of the input rule on one edit.
    struct InputResult
    {
        QString text;  // what the field holds after the edit
        bool accepted; // false: the edit was undone
    };
    // The whole rule on the text an edit leaves: only the allowed characters
    // ("0123456789." and, when signed, "-"), at most one "-" and one ".", no
    // "-" or "." next to another one, at most two decimals, and at most 8
    // characters (9 with a "-" or a ".", 10 with both). An edit that breaks it
    // is undone. A deletion from a text that already broke it (a plan from
    // elsewhere) is let through, so such a text can be mended.
    static InputResult applyInputRule(const QString &before, const QString &after, bool isSigned);
    static bool isValidInput(const QString &text, bool isSigned);
    // The member's edit of a field: the rule, and an accepted edit restarts
    // the input timer. Answers the text the field must show.
    QString rangeEdited(int row, bool toField, const QString &after);

    // The pending input timer is moved to 0.2 s from now, or one is armed.
    void restartInputTimer();
    bool hasPendingInputTimer() const;
    // The timer's action: forgets the timer and counts.
    virtual void editingDidEndAndRequest();

    // ---- Choices (fundamental pages) ---------------------------------------
    const QString &industryLabel() const { return m_industryLabel; }
    const QString &conceptLabel() const { return m_conceptLabel; }
    const QString &listingDateLabel() const { return m_listingDateLabel; }
    qint64 listingDateIndex() const { return m_listingDateIndex; }
    // The block lists, each headed by {"industryName": "全部"}.
    const QVariantList &industryDataArrM() const { return m_industryDataArrM; }
    const QVariantList &conceptDataArrM() const { return m_conceptDataArrM; }
    // Entries {"industryName", "securityCode"}; the all entry is put in front.
    void setBlockLists(const QVariantList &industries, const QVariantList &concepts);
    // The lists of the configuration, else those saved in the user defaults.
    static QVariantList marketBlockList(const QString &key);

    // The drop-down's report. goal "industry" or "concept"; others only count.
    // apply... is the same without the count, for a widget that shows the
    // choice before it counts.
    void handleDropMenuString(const QStringList &titles, bool clickAll, const QString &goal);
    void applyDropMenuString(const QStringList &titles, bool clickAll, const QString &goal);
    // A listing-date period by menu tag; a tag outside 0...10 is ignored.
    // The menu choice also counts; the refill's does not.
    void respondsListingDateMenuClickAction(qint64 tag);
    void listingDateMenuClick(qint64 tag);
    // The two "yyyyMMdd" dates of a period 1...10.
    static QStringList listingDates(qint64 tag);
    // The listing-date menu's titles by tag; the Hong Kong ones at first.
    void setListingDateTitles(std::vector<QString> titles);
    const std::vector<QString> &listingDateTitles() const { return m_listingDateTitles; }

    // One-code choices ahead of the others (the US exchange and index), each
    // with its tag (0 the all item) and label.
    void setCodeChoices(std::vector<QZConditionCodeChoice> choices);
    const std::vector<QZConditionCodeChoice> &codeChoices() const { return m_codeChoices; }
    qint64 codeChoiceIndex(int choice) const { return m_codeChoiceIndex.at(size_t(choice)); }
    QString codeChoiceLabel(int choice) const;
    int codeChoiceOfKey(const QString &key) const;
    // The item by tag; a tag the menu has not is ignored. The menu choice
    // also counts; the refill's does not.
    void respondsCodeChoiceMenuClickAction(int choice, qint64 tag);
    void codeChoiceMenuClick(int choice, qint64 tag);

    // ---- Count, records, refill, reset -------------------------------------
    qint64 conditionsCount() const;
    QList<PickerConditionParam> assembleRequestParams() const;
    // Refills from the plan's conditions; calls no closure.
    void configWithModel(const QZMyStrategyPlanModel &plan);
    void configWithPickIndexInfo(const QString &pickIndexInfo);
    // Clears everything and counts; clearConditions only clears.
    void resetConditions();
    void clearConditions();
    // The count block, when set.
    void runCountBlock() const;

protected:
    // A label shown as it is, "全部" for an empty one.
    void setDropMenuLabel(bool industry, const QString &label);

private:
    QStringList codesForLabel(const QString &label, const QVariantList &blocks) const;
    static QString labelForCodes(const QVariantList &codes, const QVariantList &blocks);

    std::vector<QZConditionRange> m_ranges;
    std::vector<QString> m_from;
    std::vector<QString> m_to;
    bool m_hasChoices;
    QZScheduler *m_scheduler;
    std::shared_ptr<QZScheduledTimer> m_inputTimer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    CountBlock m_countBlock;

    std::vector<bool> m_disabled;
    std::vector<QZConditionCodeChoice> m_codeChoices;
    std::vector<qint64> m_codeChoiceIndex;
    std::vector<QString> m_listingDateTitles;
    QString m_industryLabel;
    QString m_conceptLabel;
    QString m_listingDateLabel;
    qint64 m_listingDateIndex = 0;
    QVariantList m_industryDataArrM;
    QVariantList m_conceptDataArrM;
};

} // namespace qz
