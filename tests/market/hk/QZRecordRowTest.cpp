/*
 * Holds rows filled straight from protobuf quote records against a slower reference that sets each
 * field through reflection, and holds the in-place merge against one that replaces whole rows. Two
 * helpers build the reference results, and expectRecordRowsEqual compares a pair of rows key by
 * key, so a key added to the row's table is covered without touching the tests. The main merge
 * test feeds a series of answers to two lists that start equal. Each answer works on the state the
 * previous one left, so the order of the answers matters.
 */
#include "market/hk/QZHKSectionListLogic.h"
#include "market/hk/QZRecordRow.h"
#include "market/list/QZListRecordRows.h"

#include "BlockFundFlowMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The row as setting every field of the record by its name gives it.
QZMraketSocketModel recordRowByName(const google::protobuf::Message &record,
                                    const std::function<std::string(const std::string &)> &rename)
{
    QZMraketSocketModel row;
    const google::protobuf::Descriptor *type = record.GetDescriptor();
    const google::protobuf::Reflection *r = record.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *f = type->field(i);
        // GetString is valid for a singular string field; on a field of another kind protobuf
        // aborts the process. The reference therefore rests on the record types having string
        // fields throughout. An unset field reads as empty text and is still set on the row, so
        // the reference row sees a setValue for every field.
        row.setValue(QString::fromStdString(r->GetString(record, f)),
                     QString::fromStdString(rename(f->name())));
    }
    return row;
}

// Every key of the row holds the same text, null or empty alike.
void expectRecordRowsEqual(const QZMraketSocketModel &actual, const QZMraketSocketModel &expected)
{
    // The keys come from the row's own table rather than from the record, so a key that no record
    // field fills is compared too. That catches a mark left behind by an earlier state of the row.
    for (const QString &key : QZMraketSocketModel::keyValueTable().keys()) {
        const QVariant a = actual.valueForKey(key);
        const QVariant e = expected.valueForKey(key);
        EXPECT_EQ(a.toString(), e.toString()) << qPrintable(key);
        // QString's == treats a null string and an empty one as equal, so the line above passes
        // for QString() against "". This second check tells the two apart.
        EXPECT_EQ(a.toString().isNull(), e.toString().isNull()) << qPrintable(key);
    }
    EXPECT_EQ(actual.codeShowed(), expected.codeShowed());
    // The nested lists are compared by size, not by content. That is enough to tell a list that
    // was cleared from one that was kept.
    EXPECT_EQ(actual.consList.size(), expected.consList.size());
    EXPECT_EQ(actual.consListArray.size(), expected.consListArray.size());
}

// Maps the record's spelling of a field to the row's key where the two differ. Reflection gives
// the name as the schema spells it, so "peTTM" has to become "peTtm" before setValue; any other
// name, such as "lastPrice", passes through unchanged.
std::string recordRowDetailName(const std::string &name)
{
    return name == "PE" ? "pe" : name == "PB" ? "pb" : name == "peTTM" ? "peTtm" : name;
}

// Compares four records with the reference, then reads some values of the full one literally. The
// literal checks matter because a mistake shared by both ways of building a row would pass the
// comparison.
TEST(QZRecordRowTest, ADetailRecordGivesTheRowOfItsFieldsSetByName)
{
    HqDetailBySecurityCodesVO full;
    full.set_securitycode("600000.SH");
    full.set_name("浦发银行");
    full.set_lastprice("10.52");
    full.set_pe("12.3");
    full.set_pettm("11.9");
    full.set_datatype("30000");
    HqDetailBySecurityCodesVO sparse; // only the code: every other field empty
    sparse.set_securitycode("00700.HK");
    const HqDetailBySecurityCodesVO empty;

    // A sparse row after a full one: nothing of the first carries over.
    const HqDetailBySecurityCodesVO *records[] = {&full, &sparse, &empty, &full};
    for (const HqDetailBySecurityCodesVO *record : records) {
        const QZMraketSocketModel row = QZListRecordRows::rowFromRecord(*record);
        expectRecordRowsEqual(row, recordRowByName(*record, recordRowDetailName));
    }
    const QZMraketSocketModel row = QZListRecordRows::rowFromRecord(full);
    EXPECT_EQ(row.securityCode(), QStringLiteral("600000.SH"));
    // The shown code is the part before the market suffix: "600000.SH" shows as "600000", while
    // securityCode keeps the whole text.
    EXPECT_EQ(row.codeShowed(), QStringLiteral("600000"));
    EXPECT_EQ(row.name, QStringLiteral("浦发银行"));
    EXPECT_EQ(row.valueForKey(u"pe").toString(), QStringLiteral("12.3"));
    EXPECT_EQ(row.valueForKey(u"peTtm").toString(), QStringLiteral("11.9"));
    EXPECT_TRUE(QZListRecordRows::rowFromRecord(sparse).lastPrice.isEmpty());
}

TEST(QZRecordRowTest, ABlockRecordGivesTheRowOfItsFieldsSetByName)
{
    HqBlockListDataVO block;
    // Filling by descriptor keeps the test in step with the message type. Fields 0, 2, 4 and so on
    // get "v0", "v2", "v4", so a value that lands under the wrong key shows up as a differing
    // text.
    const google::protobuf::Descriptor *type = block.GetDescriptor();
    const google::protobuf::Reflection *r = block.GetReflection();
    // Every other field filled, so both filled and empty fields are compared.
    for (int i = 0; i < type->field_count(); i += 2)
        r->SetString(&block, type->field(i), "v" + std::to_string(i));
    // The block record's names are used as row keys as they stand, so the rename step hands each
    // one back unchanged.
    const auto sameName = [](const std::string &name) { return name; };
    expectRecordRowsEqual(QZHKSectionListLogic::rowFromBlockRecord(block), recordRowByName(block, sameName));
    // A default record has no field set, which checks that empty fields give the same null or
    // empty texts on both sides.
    expectRecordRowsEqual(QZHKSectionListLogic::rowFromBlockRecord(HqBlockListDataVO()),
                          recordRowByName(HqBlockListDataVO(), sameName));
}

// sameText has to give the answer that decoding the bytes and comparing would give. The table
// carries no expected results: each is worked out in the loop with fromUtf8, so a new case needs
// just a text and its bytes.
TEST(QZRecordRowTest, SameTextReadsTheBytesAsFromUtf8Does)
{
    struct Case
    {
        QString text;
        std::string utf8;
    };
    // The pairs cover a null and an empty text against no bytes, a prefix in either direction
    // ("10.52" against "10.5"), and a difference in the last character. "AB" and "A股" have two
    // UTF-16 units each but two and four bytes, so lengths alone can't decide. A stray \xff
    // decodes to the replacement character, so "bad" differs from "bad\xff", while the text
    // decoded from those same bytes matches them.
    const Case cases[] = {
        {QString(), ""},
        {QStringLiteral(""), ""},
        {QStringLiteral("10.52"), "10.52"},
        {QStringLiteral("10.52"), "10.5"},
        {QStringLiteral("10.5"), "10.52"},
        {QStringLiteral("10.52"), "10.53"},
        {QStringLiteral("--"), ""},
        {QString(), "--"},
        {QStringLiteral("腾讯控股"), "腾讯控股"},
        {QStringLiteral("腾讯控股"), "腾讯控"},
        {QStringLiteral("A股"), "A股"},
        {QStringLiteral("AB"), "A股"},
        {QString::fromUtf8("bad\xff"), "bad\xff"},
        {QStringLiteral("bad"), "bad\xff"},
    };
    for (const Case &c : cases) {
        // The size is passed along, so the decoded length comes from the std::string and not from
        // a search for a terminating zero.
        const QString read = QString::fromUtf8(c.utf8.data(), qsizetype(c.utf8.size()));
        EXPECT_EQ(QZRecordRow::sameText(c.text, c.utf8), c.text == read) << qPrintable(c.text) << " / " << c.utf8;
    }
}

// The merge as it was: each record made into a whole row that replaces every
// row of its code, keeping the row's alert sign; the later record of a code wins.
void recordRowWholeRowMerge(QList<QZMraketSocketModel> &rows, const HqDetailBySecurityCodesResponse &answer,
                            const std::function<bool(const HqDetailBySecurityCodesVO &)> &accept)
{
    for (const HqDetailBySecurityCodesVO &record : answer.data()) {
        // An empty std::function means no filter. It has to be tested before the call, because
        // calling an empty one throws std::bad_function_call.
        if (accept && !accept(record))
            continue;
        const QZMraketSocketModel fresh = QZListRecordRows::rowFromRecord(record);
        // The loop runs on after a match, since a list may hold a code more than once: the
        // starting rows have 00700.HK at 0 and 3, and both must change.
        for (auto &row : rows) {
            if (row.securityCode() != fresh.securityCode())
                continue;
            // Each matching row gets its own copy of the fresh row, because each puts back its own
            // alert sign. Reading row.warningSign has to come before row is overwritten.
            QZMraketSocketModel replaced = fresh;
            replaced.warningSign = row.warningSign;
            row = std::move(replaced);
        }
    }
}

// Builds a detail record from schema field names and texts, so a test lists just the fields it
// cares about. Names are case sensitive here: "PE" and "peTTM" as the schema has them, not the
// row's "pe" and "peTtm".
HqDetailBySecurityCodesVO recordRowDetail(const char *code, std::initializer_list<std::pair<const char *, const char *>> fields)
{
    HqDetailBySecurityCodesVO record;
    record.set_securitycode(code);
    const google::protobuf::Descriptor *type = record.GetDescriptor();
    for (const auto &[name, text] : fields) {
        const google::protobuf::FieldDescriptor *f = type->FindFieldByName(name);
        // An ASSERT can't be used in a function that returns a value. The EXPECT reports a
        // misspelled name, and the test of f below keeps the null descriptor from reaching
        // SetString.
        EXPECT_NE(f, nullptr) << name;
        if (f)
            record.GetReflection()->SetString(&record, f, text);
    }
    return record;
}

// Copies the records into an answer in the order given. The order counts, since the later of two
// records with one code wins the merge.
HqDetailBySecurityCodesResponse recordRowAnswer(std::initializer_list<HqDetailBySecurityCodesVO> records)
{
    HqDetailBySecurityCodesResponse answer;
    for (const auto &record : records)
        *answer.add_data() = record;
    return answer;
}

// Rows as screens hold them before a merge: from the watchlist (code, name,
// data type), with marks of their own, and one already from a record.
QList<QZMraketSocketModel> recordRowStartingRows()
{
    QList<QZMraketSocketModel> rows;
    const auto add = [&rows](const char *code, const char *name, const char *dataType) -> QZMraketSocketModel & {
        // The reference returned points into the list and holds until the list grows again, so a
        // caller must finish its marks before the next add.
        QZMraketSocketModel &row = rows.emplace_back();
        row.setSecurityCode(QString::fromUtf8(code));
        row.name = QString::fromUtf8(name);
        row.dataType = QString::fromUtf8(dataType);
        return row;
    };
    add("00700.HK", "腾讯控股", "10000").warningSign = QStringLiteral("1");
    // These marks don't come from the record given later for AAPL. A whole-row replacement drops
    // them, so the in-place merge must reset them too.
    QZMraketSocketModel &marked = add("AAPL", "苹果", "20000");
    marked.isDelayTime = true;
    marked.isFront20 = true;
    marked.letters = QStringLiteral("P");
    marked.industryCode = QStringLiteral("HKI001.HK");
    marked.consList.append(QZMraketSocketModel());
    add("600000.SH", "浦发银行", "30000");
    // The second row of 00700.HK has another alert sign than the first. A merge that put one sign
    // on every row of the code would be caught here.
    add("00700.HK", "腾讯控股", "10000").warningSign = QStringLiteral("0");
    add("HSI.HK", "", "");
    rows.append(QZListRecordRows::rowFromRecord(recordRowDetail("09988.HK", {{"name", "阿里巴巴"}, {"lastPrice", "80.1"}, {"dataType", "10000"}})));
    rows.last().warningSign = QStringLiteral("1");
    return rows;
}

TEST(QZRecordRowTest, AnInPlaceMergeLeavesEveryRowAsAWholeRowMergeDid)
{
    // With the default name the calls differ in price and change alone. An empty change sets the
    // field to empty text, which must wipe the "1.25" an earlier answer left in the row.
    const auto tencent = [](const char *price, const char *change, const char *name = "腾讯控股") {
        return recordRowDetail("00700.HK", {{"name", name}, {"lastPrice", price}, {"highAndLowLimited", change},
                                            {"dataType", "10000"}, {"PE", "20.1"}, {"peTTM", "19.8"},
                                            {"volume", "1.2亿"}, {"turnOver", "350.2亿"}});
    };
    const auto apple = [](const char *price) {
        return recordRowDetail("AAPL", {{"name", "苹果"}, {"lastPrice", price}, {"dataType", "20000"}, {"PB", "40"}});
    };
    const std::vector<HqDetailBySecurityCodesResponse> answers = {
        // Full records for most rows, one code not in the list.
        recordRowAnswer({tencent("380.2", "1.25"), apple("190.1"),
                         recordRowDetail("600000.SH", {{"name", "浦发银行"}, {"lastPrice", "7.10"}, {"dataType", "30000"}}),
                         recordRowDetail("01299.HK", {{"name", "友邦保险"}, {"lastPrice", "60"}, {"dataType", "10000"}})}),
        // The same answer again.
        recordRowAnswer({tencent("380.2", "1.25"), apple("190.1")}),
        // Partial: the change gone, a price back to "--", the name renamed
        // (longer, shorter), a field not sent before.
        recordRowAnswer({tencent("381.0", "", "腾讯控股有限公司"),
                         recordRowDetail("AAPL", {{"lastPrice", "--"}, {"dataType", "20000"}, {"swing", "2.1"}})}),
        // Two records of one code: the later wins; the index with no data type.
        recordRowAnswer({tencent("382.0", "1.50", "腾讯"), tencent("383.0", "-0.50", "腾讯"),
                         recordRowDetail("HSI.HK", {{"name", "恒生指数"}, {"lastPrice", "17000.12"}})}),
        // Only the code: every other field empty; bytes that are not UTF-8.
        recordRowAnswer({recordRowDetail("600000.SH", {}), recordRowDetail("09988.HK", {{"name", "bad\xff\xfe"}, {"dataType", "10000"}})}),
        // Back to full, and the bad bytes again.
        recordRowAnswer({tencent("380.2", "1.25"), apple("190.1"),
                         recordRowDetail("600000.SH", {{"name", "浦发银行"}, {"lastPrice", "7.10"}, {"dataType", "30000"}}),
                         recordRowDetail("09988.HK", {{"name", "bad\xff\xfe"}, {"dataType", "10000"}})}),
        // Nothing of ours.
        recordRowAnswer({recordRowDetail("01299.HK", {{"lastPrice", "61"}})}),
    };
    // The filters reach different records of the same answers. "With a data type" turns away the
    // HSI.HK record and the bare 600000.SH one; "with a name" turns away the partial AAPL record
    // and the bare 600000.SH one.
    struct Accept
    {
        const char *what;
        std::function<bool(const HqDetailBySecurityCodesVO &)> accept;
    };
    const Accept accepts[] = {
        {"every record", {}},
        {"with a data type", [](const HqDetailBySecurityCodesVO &r) { return !r.datatype().empty(); }},
        {"with a name", [](const HqDetailBySecurityCodesVO &r) { return !r.name().empty(); }},
    };
    for (const Accept &a : accepts) {
        SCOPED_TRACE(a.what);
        QList<QZMraketSocketModel> whole = recordRowStartingRows();
        // Both lists start from the same rows. QList shares its data until one side writes, so
        // changing one list doesn't reach the other.
        QList<QZMraketSocketModel> inPlace = whole;
        for (size_t i = 0; i < answers.size(); ++i) {
            SCOPED_TRACE(i);
            recordRowWholeRowMerge(whole, answers[i], a.accept);
            // The merge returns whether some record passed the filter, not whether a row changed.
            // The last answer holds just 01299.HK, which none of the rows has: without a filter
            // true is still expected, with either filter false.
            bool accepted = false;
            for (const auto &record : answers[i].data())
                accepted = accepted || !a.accept || a.accept(record);
            EXPECT_EQ(QZListRecordRows::mergeAllMatchesKeepingSigns(inPlace, answers[i], a.accept), accepted);
            // The loop below indexes both lists with the same r, so a differing size has to end
            // the test here.
            ASSERT_EQ(inPlace.size(), whole.size());
            for (qsizetype r = 0; r < whole.size(); ++r) {
                SCOPED_TRACE(qPrintable(whole.at(r).securityCode()));
                expectRecordRowsEqual(inPlace.at(r), whole.at(r));
            }
        }
    }
    // What the rows hold at the end, read plainly.
    QList<QZMraketSocketModel> rows = recordRowStartingRows();
    // Called without a filter, so each record takes part. The list goes through all seven answers
    // before it is read.
    for (const auto &answer : answers)
        QZListRecordRows::mergeAllMatchesKeepingSigns(rows, answer);
    // The price comes from the sixth answer, after 381.0 and 383.0 in between. Rows 0 and 3 share
    // a code, and their signs "1" and "0" are still apart.
    EXPECT_EQ(rows.at(0).lastPrice, QStringLiteral("380.2"));
    EXPECT_EQ(rows.at(0).warningSign, QStringLiteral("1"));
    EXPECT_EQ(rows.at(3).warningSign, QStringLiteral("0"));
    EXPECT_FALSE(rows.at(1).isDelayTime);
    EXPECT_TRUE(rows.at(1).letters.isNull());
    EXPECT_TRUE(rows.at(1).consList.isEmpty());
    // The fifth answer emptied this row down to its code and the sixth filled it again, so the
    // name shows that a cleared field can come back.
    EXPECT_EQ(rows.at(2).name, QStringLiteral("浦发银行"));
    EXPECT_EQ(rows.at(4).lastPrice, QStringLiteral("17000.12"));
}

TEST(QZRecordRowTest, AnInPlaceMergeOfBlockRecordsGivesTheirWholeRows)
{
    HqBlockListDataVO full;
    HqBlockListDataVO half;
    const google::protobuf::Descriptor *type = full.GetDescriptor();
    // The full record has "v" texts in every field, the half one "w" texts in the odd fields.
    // Going from full to half therefore empties field 0 and changes field 1 from "v1" to "w1".
    for (int i = 0; i < type->field_count(); ++i) {
        full.GetReflection()->SetString(&full, type->field(i), "v" + std::to_string(i));
        if (i % 2)
            half.GetReflection()->SetString(&half, type->field(i), "w" + std::to_string(i));
    }
    // The keys are worked out once from the message type and serve each merge of that type; they
    // don't depend on a record's contents.
    static const QZRecordRow::Keys keys = QZRecordRow::fieldKeys(HqBlockListDataVO::descriptor());
    QZMraketSocketModel row;
    row.consListArray.append(QZMraketSocketModel());
    row.warningSign = QStringLiteral("1");
    const HqBlockListDataVO empty;
    // The order takes one row through fewer fields, an unchanged repeat, all fields again and none
    // at all. After each step the row must equal one made afresh from that record.
    const HqBlockListDataVO *records[] = {&full, &half, &half, &full, &empty};
    for (const HqBlockListDataVO *record : records) {
        const HqBlockListDataVO &r = *record;
        QZRecordRow::merge(row, r, keys);
        expectRecordRowsEqual(row, QZHKSectionListLogic::rowFromBlockRecord(r));
    }
}

} // namespace
