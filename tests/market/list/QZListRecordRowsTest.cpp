/*
 * Holds rows built from record messages, whether replaced, paged in or merged, to plainer
 * references built here: a row set field by field by name, and a merge that scans the whole list.
 * The suite builds one large answer, its expected rows and an earlier set of records once, and the
 * tests share them through a static pointer, so they must leave them unchanged. Each test has its
 * own list and virtual clock, which makes blink deadlines exact and lets them be compared between
 * two lists. Row comparison goes through one helper that walks the row type's key table and
 * reports the first field that differs.
 */
#include "market/list/QZListRecordRows.h"

#include "market/list/QZBaseMarketListLogic.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "QuoteSnapshotMessages.pb.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The filling loop in SetUpTestSuite works towards this size, and the merge test counts back from
// it to reach the odd records at the answer's end.
constexpr int kReplaceRowsAnswerSize = 5000;

// The row of a record as setting each of its fields by name gives it, the
// definition the list's rows are held to.
QZMraketSocketModel replaceRowsByName(const HqDetailBySecurityCodesVO &record)
{
    // Walks the message's own descriptor, so a field added to the message is covered without a
    // change here. Reflection's GetString accepts only singular string fields; a field of another
    // type would abort the run.
    QZMraketSocketModel row;
    const google::protobuf::Descriptor *type = record.GetDescriptor();
    const google::protobuf::Reflection *r = record.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *f = type->field(i);
        const std::string &name = f->name();
        // Three message fields are spelled differently from the row's keys. The others are used as
        // they are.
        const QString key = name == "PE" ? QStringLiteral("pe")
                            : name == "PB" ? QStringLiteral("pb")
                            : name == "peTTM" ? QStringLiteral("peTtm")
                                              : QString::fromStdString(name);
        // An unset field without a declared default reads as an empty string, which becomes an
        // empty but not null QString. replaceRowsSameFields tells those two apart.
        row.setValue(QString::fromStdString(r->GetString(record, f)), key);
    }
    return row;
}

// Every field alike, texts null or empty alike; the first difference only.
::testing::AssertionResult replaceRowsSameFields(const QZMraketSocketModel &actual,
                                                 const QZMraketSocketModel &expected)
{
    using Field = QZKeyValueField<QZMraketSocketModel>;
    // Built on the first call and kept for the run, since this helper is called for thousands of
    // rows. It holds pointers into the key table, so the table's fields must stay where they are.
    static const std::vector<std::pair<QString, const Field *>> fields = [] {
        const auto &table = QZMraketSocketModel::keyValueTable();
        std::vector<std::pair<QString, const Field *>> all;
        for (const QString &key : table.keys())
            all.emplace_back(key, table.find(key));
        return all;
    }();
    for (const auto &[key, field] : fields) {
        bool same = false;
        // A field with a text accessor is compared through pointers to its strings, which avoids
        // wrapping each one in a QVariant. The others go through get.
        if (field->text) {
            // Read only: the accessor takes a mutable row.
            const QString &a = *field->text(const_cast<QZMraketSocketModel &>(actual));
            const QString &e = *field->text(const_cast<QZMraketSocketModel &>(expected));
            // QString's == takes a null and an empty string as equal, so nullness needs its own
            // comparison.
            same = a == e && a.isNull() == e.isNull();
        } else {
            const QVariant a = field->get(actual);
            const QVariant e = field->get(expected);
            same = a == e && a.toString().isNull() == e.toString().isNull();
        }
        if (!same)
            return ::testing::AssertionFailure() << qPrintable(expected.securityCode()) << " " << qPrintable(key)
                                                 << ": \"" << qPrintable(field->get(actual).toString()) << "\" for \""
                                                 << qPrintable(field->get(expected).toString()) << "\"";
    }
    if (actual.codeShowed() != expected.codeShowed())
        return ::testing::AssertionFailure() << qPrintable(expected.securityCode()) << " codeShowed";
    return ::testing::AssertionSuccess();
}

// An A-share answer of 5,000 records: every member once by turnover, then
// members again (a code twice in one answer), codes of another market no
// held row has, a record without a code and one whose code is not ASCII.
class QZListRecordRowsTest : public ::testing::Test
{
protected:
    // What the whole suite shares. The expected rows run parallel to the answer's records, index
    // by index; earlier holds the records that become the held rows.
    struct Answers
    {
        HqDetailBySecurityCodesResponse answer;
        std::vector<QZMraketSocketModel> expected; // each record's row, set by name
        std::vector<HqDetailBySecurityCodesVO> earlier;
    };

    static void SetUpTestSuite()
    {
        // The order of the steps below matters: the earlier records are taken after 4 market steps
        // and the answer after 12, so the same stock can carry different figures in the two.
        answers = new Answers;
        SandboxMarket market;
        for (int i = 0; i < 4; ++i)
            market.step();
        const auto members = *SandboxUSAShareLists::aShareMembers(market, QStringLiteral("6"));
        // Rows as an earlier answer left them: older prices, another order,
        // some codes twice.
        for (int i = 0; i < 5200; ++i)
            answers->earlier.push_back(SandboxHKBoards::record(market, *members.at((i * 13) % members.size())));
        // The same non-ASCII code as the answer's last record, so a merge also has a held row to
        // find under such a code.
        answers->earlier[40].set_securitycode("深证创新.SZ");
        for (int i = 0; i < 8; ++i)
            market.step();
        HqDetailBySecurityCodesResponse &answer = answers->answer;
        answer = SandboxHKBoards::sortedPage(market, members, QStringLiteral("turnOver"), QStringLiteral("DESC"), 0,
                                             kReplaceRowsAnswerSize);
        const auto others = SandboxUSAShareLists::usMembers(market, SandboxUSAShareLists::UsList::Nasdaq);
        // Fills up to two short of the full size, leaving room for the blank and the wide record.
        // Every third record comes from the other market while that lasts: i = 0 takes others 0, i
        // = 1 member 7, i = 2 member 14, i = 3 others 1. The modulo lets the members wrap round.
        for (int i = 0; answer.data_size() < kReplaceRowsAnswerSize - 2; ++i) {
            const bool other = i % 3 == 0 && i / 3 < others.size();
            *answer.add_data() = SandboxHKBoards::record(market, other ? *others.at(i / 3) : *members.at(i * 7 % members.size()));
        }
        // A copy of a full record with just its code removed, so its other fields still have to
        // arrive in the row.
        HqDetailBySecurityCodesVO blank = answer.data(3);
        blank.clear_securitycode();
        *answer.add_data() = blank;
        HqDetailBySecurityCodesVO wide = answer.data(5);
        wide.set_securitycode("深证创新.SZ");
        *answer.add_data() = wide;
        for (const HqDetailBySecurityCodesVO &record : answer.data())
            answers->expected.push_back(replaceRowsByName(record));
    }
    static void TearDownTestSuite()
    {
        delete answers;
        answers = nullptr;
    }

    const HqDetailBySecurityCodesResponse &answer() const { return answers->answer; }

    // The earlier rows, an alert sign, a mark and a blink on some.
    QList<QZMarketListBlinkModel> earlierRows() { return earlierRowsOf(logic); }
    // Takes the list as an argument because makeRow is called on the list the rows will belong to;
    // the merge test needs equal rows for two separate lists.
    QList<QZMarketListBlinkModel> earlierRowsOf(QZBaseMarketListLogic &list)
    {
        QList<QZMarketListBlinkModel> rows;
        rows.reserve(qsizetype(answers->earlier.size()));
        for (size_t i = 0; i < answers->earlier.size(); ++i) {
            QZMraketSocketModel row = QZListRecordRows::rowFromRecord(answers->earlier[i]);
            // The periods 11, 17 and 9 share no factor, so the sign, the mark and the blink occur
            // alone and in every combination. Rows 0, 1683, 3366 and 5049 have all three.
            if (i % 11 == 0)
                row.warningSign = QStringLiteral("1");
            if (i % 17 == 0)
                row.isFront20 = true;
            rows.append(list.makeRow(std::move(row)));
            // The blink is started on the row already in the list, after the sign and the mark
            // went in with the move.
            if (i % 9 == 0) {
                rows.last().dictBlinkBgColor().insert(3, Qt::red);
                rows.last().blinkToNormalBgLatter();
            }
        }
        return rows;
    }

    void expectTheAnswersRows(const QList<QZMarketListBlinkModel> &rows)
    {
        // A failed ASSERT leaves only this helper, not the calling test; here it keeps the loop
        // from indexing past either list.
        ASSERT_EQ(rows.size(), answer().data_size());
        ASSERT_EQ(answers->expected.size(), size_t(answer().data_size()));
        // Stops after five rows with wrong fields, so that one broken field does not print
        // thousands of failures.
        int wrong = 0;
        for (qsizetype i = 0; i < rows.size() && wrong < 5; ++i) {
            const ::testing::AssertionResult same = replaceRowsSameFields(rows[i], answers->expected[size_t(i)]);
            EXPECT_TRUE(same) << "row " << i;
            EXPECT_TRUE(rows[i].dictBlinkBgColor().isEmpty()) << "row " << i;
            EXPECT_FALSE(rows[i].isBlinkPending()) << "row " << i;
            wrong += !same;
        }
    }

    static inline Answers *answers = nullptr;
    // Declared before the list: members are built in order and destroyed in reverse, so the
    // virtual time is in force for the list's whole life.
    QZVirtualTimeScope time;
    QZBaseMarketListLogic logic;
};

TEST_F(QZListRecordRowsTest, ReplacedRowsHoldEveryFieldOfTheirRecordWhateverTheListHeld)
{
    struct Case
    {
        const char *held;
        bool keepCopy; // a copy of the held rows shares them
    };
    // The held list is empty in the first case and has to grow; in the others it has 5,200 rows
    // and has to shrink as well as be overwritten.
    for (const Case &c : {Case{"nothing", false}, Case{"an earlier answer", false}, Case{"a shared earlier answer", true}}) {
        SCOPED_TRACE(c.held);
        QList<QZMarketListBlinkModel> rows = std::string(c.held) == "nothing" ? QList<QZMarketListBlinkModel>() : earlierRows();
        const QList<QZMarketListBlinkModel> copy = c.keepCopy ? rows : QList<QZMarketListBlinkModel>();
        // Copied element by element as plain rows, so this snapshot does not share the list's
        // storage. If replaceRows wrote into rows still shared with the copy, the comparison at
        // the end would show it.
        const QList<QZMraketSocketModel> before(copy.begin(), copy.end());
        QZListRecordRows::replaceRows(logic, rows, answer());
        expectTheAnswersRows(rows);
        // The rows built afresh, record by record, are the same rows.
        for (int i = 0; i < answer().data_size(); i += 97)
            EXPECT_TRUE(replaceRowsSameFields(QZListRecordRows::rowFromRecord(answer().data(i)), rows[i])) << i;
        ASSERT_EQ(copy.size(), before.size());
        for (qsizetype i = 0; i < copy.size(); i += 13)
            EXPECT_TRUE(replaceRowsSameFields(copy[i], before[i])) << "copy row " << i;
    }
}

TEST_F(QZListRecordRowsTest, ARowTakenOverBlinksOnItsNewListAndLeavesItsOldBlinkBehind)
{
    QList<QZMarketListBlinkModel> rows = earlierRows();
    int oldEnds = 0;
    for (auto &row : rows)
        if (row.isBlinkPending())
            row.setBlinkEndBlock([&oldEnds] { ++oldEnds; });
    // A list other than the one the rows were made with, held by pointer so that it can be
    // destroyed while the rows live on.
    auto list = std::make_unique<QZBaseMarketListLogic>();
    QZListRecordRows::replaceRows(*list, rows, answer());
    // Two periods are enough for any blink begun before the replacement to have ended, so a count
    // of zero means that no old end block was carried along.
    time.advance(2 * QZMarketListBlinkModel::kBlinkPeriodMs);
    EXPECT_EQ(oldEnds, 0);

    int ends = 0;
    for (int i : {0, 1}) {
        EXPECT_FALSE(rows[i].blinkEndBlock());
        rows[i].setBlinkEndBlock([&ends] { ++ends; });
        rows[i].blinkToNormalBgLatter();
    }
    // Exactly one period after both blinks began, each end block has run once.
    time.advance(QZMarketListBlinkModel::kBlinkPeriodMs);
    EXPECT_EQ(ends, 2);
    // Its list gone, a row's blink ends no more: it ended on the list's deadline.
    rows[0].blinkToNormalBgLatter();
    EXPECT_TRUE(rows[0].isBlinkPending());
    list.reset();
    EXPECT_FALSE(rows[0].isBlinkPending());
    time.advance(2 * QZMarketListBlinkModel::kBlinkPeriodMs);
    // The count stays at 2: destroying the list cleared the pending state without calling the
    // row's end block.
    EXPECT_EQ(ends, 2);
}

TEST_F(QZListRecordRowsTest, AStockThatFellPastAPagesEndIsNotListedTwice)
{
    SandboxMarket market;
    const auto members = SandboxHKBoards::members(market, SandboxHKBoards::Board::All);
    const auto recordOf = [&](int member) {
        return SandboxHKBoards::record(market, *members.at(member));
    };
    HqDetailBySecurityCodesResponse first;
    for (int i = 0; i < 5; ++i)
        *first.add_data() = recordOf(i);
    QZListRecordRows::takePage(logic, logic.dataArrM, first, true);
    logic.dataArrM[4].warningSign = QStringLiteral("1");
    // Members 3 and 4 fell below the boundary before the next page was asked:
    // it opens with them, their figures moved on.
    HqDetailBySecurityCodesResponse next;
    // Two of these four records are already held, so 5 rows and 4 records give 7 rows, not 9.
    for (int i : {3, 4, 5, 6}) {
        HqDetailBySecurityCodesVO record = recordOf(i);
        record.set_lastprice("1.234");
        *next.add_data() = record;
    }
    QZListRecordRows::takePage(logic, logic.dataArrM, next, false);
    ASSERT_EQ(logic.dataArrM.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(logic.dataArrM[i].securityCode().toStdString(),
                  members.at(i)->securityCode.toStdString())
            << i;
    EXPECT_EQ(logic.dataArrM[3].lastPrice, QStringLiteral("1.234"))
        << "its one row takes the later figures";
    // The alert sign was set on the held row and is not in the record, so it has to survive the
    // row's replacement.
    EXPECT_EQ(logic.dataArrM[4].warningSign, QStringLiteral("1"));
    EXPECT_NE(logic.dataArrM[2].lastPrice, QStringLiteral("1.234"));
}

// The merge as a plain scan does it: every row of a code the answer names
// becomes its record, keeping the row's alert sign.
void mergeRowsByScanning(QZBaseMarketListLogic &list, const HqDetailBySecurityCodesResponse &answer)
{
    // Inserting under a code already present overwrites it, so the last record of a code wins. The
    // code is copied out before the row is moved from.
    QHash<QString, QZMraketSocketModel> fresh;
    for (const HqDetailBySecurityCodesVO &record : answer.data()) {
        QZMraketSocketModel row = QZListRecordRows::rowFromRecord(record);
        const QString code = row.securityCode();
        fresh.insert(code, std::move(row));
    }
    for (auto &row : list.dataArrM) {
        const auto found = fresh.constFind(row.securityCode());
        if (found == fresh.constEnd())
            continue;
        // Made from a copy of the fresh row, because several held rows may have this code. Only
        // the alert sign is carried over; a blink or other mark on the old row goes with it.
        QZMarketListBlinkModel replaced = list.makeRow(*found);
        replaced.warningSign = row.warningSign;
        row = std::move(replaced);
    }
}

TEST_F(QZListRecordRowsTest, MergingAnswersGivesTheRowsAndBlinksOfAScanOverEveryRow)
{
    // Takes up to count records, step apart, and stops early at the answer's end. slice(30, 64, 3)
    // gives records 30, 33 and so on up to 219.
    const auto slice = [this](int from, int count, int step = 1) {
        HqDetailBySecurityCodesResponse part;
        for (int i = from; count > 0 && i < answer().data_size(); i += step, --count)
            *part.add_data() = answer().data(i);
        return part;
    };
    HqDetailBySecurityCodesResponse twice = slice(0, 20);
    *twice.add_data() = answer().data(20);
    *twice.add_data() = answer().data(3); // a code twice: the later record holds
    struct Step
    {
        const char *what;
        HqDetailBySecurityCodesResponse answer;
        bool resortBefore = false;
    };
    const std::vector<Step> steps = {
        {"held codes, some held twice", slice(0, 64)},
        {"the same answer again", slice(0, 64)},
        {"codes no row holds, a blank and a wide code", slice(kReplaceRowsAnswerSize - 400, 400)},
        {"nothing", HqDetailBySecurityCodesResponse()},
        {"a code twice in the answer", twice},
        {"after a re-sort", slice(30, 64, 3), true},
        {"the whole answer", answer()},
    };
    // The reference list. Both lists start from equal rows, each made by its own list, and go
    // through the same steps on the same clock.
    QZBaseMarketListLogic scanned;
    logic.dataArrM = earlierRows();
    scanned.dataArrM = earlierRowsOf(scanned);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // Both lists are reversed directly, outside the merge, so a row position remembered from
        // the previous step would now lead to another row.
        if (step.resortBefore) {
            std::reverse(logic.dataArrM.begin(), logic.dataArrM.end());
            std::reverse(scanned.dataArrM.begin(), scanned.dataArrM.end());
        }
        QZListRecordRows::mergeAndRedraw(logic, step.answer, nullptr);
        mergeRowsByScanning(scanned, step.answer);
        ASSERT_EQ(logic.dataArrM.size(), scanned.dataArrM.size());
        int wrong = 0;
        for (qsizetype i = 0; i < logic.dataArrM.size() && wrong < 5; ++i) {
            const QZMarketListBlinkModel &row = logic.dataArrM[i];
            const QZMarketListBlinkModel &expected = scanned.dataArrM[i];
            const ::testing::AssertionResult same = replaceRowsSameFields(row, expected);
            // End dates can be compared exactly because both lists start their blinks at the same
            // virtual moment.
            const bool sameBlink = row.dictBlinkBgColor() == expected.dictBlinkBgColor()
                                   && row.isBlinkPending() == expected.isBlinkPending()
                                   && row.blinkEndDate() == expected.blinkEndDate()
                                   && row.warningSign == expected.warningSign;
            EXPECT_TRUE(same) << "row " << i;
            EXPECT_TRUE(sameBlink) << "row " << i;
            wrong += !same || !sameBlink;
        }
        // Blinks started between answers: a replaced row starts afresh, the
        // others keep theirs.
        time.advance(300);
        // Every seventh row gets the same colour and a new blink in both lists. The rows are not
        // reset between steps, so differences would carry over into the later ones.
        for (qsizetype i = 0; i < logic.dataArrM.size(); i += 7) {
            for (QZBaseMarketListLogic *list : {&logic, &scanned}) {
                list->dataArrM[i].dictBlinkBgColor().insert(int(i % 5), Qt::green);
                list->dataArrM[i].blinkToNormalBgLatter();
            }
        }
    }
}

} // namespace
