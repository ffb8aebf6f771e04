/*
 * Checks how code table documents become rows and how the shared list is loaded, replaced and
 * changed. Parsing tests hand bytes straight to stockListFromJson, while the source tests write a
 * stored file and a shipped copy and ask stockListObject which one it used. An absent result
 * (none) and an empty list mean different things throughout, so the tests check them apart. The
 * last tests cover readers on several threads and compare the shipped copy with the sandbox's own
 * rows.
 */
#include "tests/session/codetable/QZCodeTableTestFixture.h"

#include "sandbox/SandboxCodeTable.h"
#include "sandbox/SandboxMarket.h"

#include <QDir>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class QZStockListTest : public QZCodeTableFixture
{
};

TEST_F(QZStockListTest, ObjectFormReadsRowsOfNineAndTenEntriesAndSkipsShortOnes)
{
    // row() gives nine entries without an exchange type, so taking one off leaves eight, one too
    // few to be read.
    QJsonArray eight = row("00005.HK", "汇丰控股");
    eight.removeLast();
    // Ten entries plus one more: the row is still read, and the entry past the tenth is ignored.
    QJsonArray eleven = row("AAPL", "苹果", "20000", "NASDAQ");
    eleven.append("extra");
    const QJsonArray rows{row("00700.HK", "腾讯控股"), eight, row("hsi.hk", "恒生指数", "10001", "SEHK"),
                          eleven};
    // The short row still counts in the total.
    const std::optional<QZStockList::Rows> read = QZStockList::stockListFromJson(objectDocument(rows, 4));
    ASSERT_TRUE(read);
    ASSERT_EQ(codesOf(*read), (QStringList{"00700.HK", "hsi.hk", "AAPL"}));

    const QZSearchStockData &tencent = read->at(0);
    EXPECT_EQ(tencent.dataType(), "10000");
    EXPECT_EQ(tencent.cnName(), "腾讯控股");
    // The document holds "en 00700.HK"; the reading goes through the same upper-casing as the
    // row's setters, as "pin" and "p" below show too. The names "sec" and "nm" keep their case.
    EXPECT_EQ(tencent.enName(), "EN 00700.HK");
    EXPECT_EQ(tencent.ftName(), "腾讯控股");
    EXPECT_EQ(tencent.cnSpell(), "PIN");
    EXPECT_EQ(tencent.cnSpellAbbr(), "P");
    EXPECT_EQ(tencent.secName(), "sec");
    EXPECT_EQ(tencent.name(), "nm");
    // A row of nine entries has no exchange type, and the search type keeps the default of a new
    // row.
    EXPECT_TRUE(tencent.exchangeType().isEmpty());
    EXPECT_EQ(tencent.searchType(), -1);
    EXPECT_EQ(read->at(1).codeShowed(), "HSI");
    EXPECT_EQ(read->at(1).exchangeType(), "SEHK");
    EXPECT_EQ(read->at(2).exchangeType(), "NASDAQ");
}

TEST_F(QZStockListTest, ObjectFormCellsThatAreNotTextsReadAsTheirText)
{
    // The cells mix a number, a null, a boolean, a large integer and a decimal. 9007199254740993
    // is 2^53 + 1, which a double cannot hold, so the check on secName fails if the number passes
    // through a double on its way to text. 1.50, in contrast, comes out in its shortest form, 1.5.
    const QByteArray document = R"({"total":1,"data":[["00700.HK",10000,"腾讯控股",null,true,)"
                                R"("PIN","P",9007199254740993,1.50,"SEHK"]]})";
    const std::optional<QZStockList::Rows> read = QZStockList::stockListFromJson(document);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1);
    EXPECT_EQ(read->at(0).dataType(), "10000");
    EXPECT_TRUE(read->at(0).enName().isEmpty());
    // The boolean true reads as the text 1, not as the word.
    EXPECT_EQ(read->at(0).ftName(), "1");
    EXPECT_EQ(read->at(0).secName(), "9007199254740993");
    EXPECT_EQ(read->at(0).name(), "1.5");
}

TEST_F(QZStockListTest, ObjectFormNeedsTheTotalToCountTheData)
{
    const QJsonArray rows{row("00700.HK", "腾讯控股"), row("AAPL", "苹果")};
    // A total that is too high and one that is too low both refuse the whole document; no partial
    // list is returned.
    EXPECT_FALSE(QZStockList::stockListFromJson(objectDocument(rows, 3)));
    EXPECT_FALSE(QZStockList::stockListFromJson(objectDocument(rows, 1)));
    // A total written as text counts by its number.
    const QByteArray textTotal =
        QJsonDocument(QJsonObject{{"total", "2"}, {"data", rows}}).toJson();
    ASSERT_TRUE(QZStockList::stockListFromJson(textTotal));
    EXPECT_EQ(QZStockList::stockListFromJson(textTotal)->size(), 2);
}

// Every field of every row, a null text marked apart from an empty one.
QStringList stockListTestFields(const std::optional<QZStockList::Rows> &rows)
{
    // An absent list becomes one marker text, so that it compares unequal to an empty list, which
    // gives no fields at all.
    if (!rows)
        return {QStringLiteral("<none>")};
    QStringList fields;
    for (const QZSearchStockData &r : *rows) {
        // An empty text becomes "=" and a null one "<null>". Plain QString comparison treats null
        // and empty as equal and would hide the difference.
        for (const QString &f : {r.code(), r.codeShowed(), r.dataType(), r.cnName(), r.enName(),
                                 r.ftName(), r.cnSpell(), r.cnSpellAbbr(), r.secName(), r.name(),
                                 r.exchangeType()})
            fields << (f.isNull() ? QStringLiteral("<null>") : QLatin1Char('=') + f);
        // The bar closes each row, so fields cannot shift from one row to the next and still
        // compare equal.
        fields << QStringLiteral("|");
    }
    return fields;
}

TEST_F(QZStockListTest, ObjectFormReadsAsTheGeneralJsonReadingDoes)
{
    // A key of its own sends a document down the general JSON reading: each
    // document must read the same with and without it.
    const QByteArray documents[] = {
        R"({"total":3,"data":[["00700.HK","10000","腾讯控股","tencent","騰訊控股","tengxun","tx","s","n"],)"
        R"(["A\"B\\\/\b\f\n\r\t\u00e9\u4e2d","1",null,"","x","y","z","s","n","SEHK","more",null],)"
        R"(["short",null]]})",
        " { \"data\" : [ [ \"a.hk\" , \"2\" , \"c\" , \"d\" , \"e\" , \"f\" , \"g\" , \"h\" , \"i\" ] ] ,"
        "\r\n\t\"total\" : 1 } ",
        R"({"total":1,"data":[["\ud83d\ude00","1","c","d","e","f","g","h","i"]]})",
        R"({"total":1,"data":[["A","1","c","d","e","f","g","h",7]]})",
        R"({"total":0,"data":[]})",
        R"({"total":2,"data":[["A","1","c","d","e","f","g","h","i"]]})",
        // Texts repeated within a row and down a column, next to escaped,
        // empty and null ones of the same letters, and rows of ten and nine.
        R"({"total":4,"data":[["A","1","名","名","名","x","x","名","名","SEHK"],)"
        R"(["B","1","名","名\u540d","\u540d","","","","","SEHK"],)"
        R"(["C","2",null,"","名","x","X","名",null],)"
        R"(["D","2","名","","名","x","x","\u540d","名","SEHK","SEHK"]]})",
        // What the general reading lets through.
        "{\"total\":1,\"data\":[[\"a\tb\",\"1\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\"]]}",
        R"({"total":1,"data":[["a\q","1","c","d","e","f","g","h","i"]]})",
    };
    for (const QByteArray &document : documents) {
        // Trimming makes the closing brace the last byte, so inserting at size - 1 puts the extra
        // key inside the object: {"total":0,"data":[]} becomes {"total":0,"data":[],"other":1}.
        // Without the trim, the document with trailing space would be broken by the insertion.
        QByteArray general = document.trimmed();
        general.insert(general.size() - 1, ",\"other\":1");
        EXPECT_EQ(stockListTestFields(QZStockList::stockListFromJson(document)),
                  stockListTestFields(QZStockList::stockListFromJson(general)))
            << document.constData();
    }
    // Two readings that both gave none would also compare equal, so this pins one real result. The
    // first document has two full rows of eleven fields and a bar each, 2 * 12 = 24; its row of
    // two entries is skipped.
    EXPECT_EQ(stockListTestFields(QZStockList::stockListFromJson(documents[0])).size(), 24);
    // Not JSON, however close.
    for (const QByteArray &bad :
         {QByteArray(R"({"total":01,"data":[]})"), QByteArray(R"({"total":0,"data":[]} x)"),
          QByteArray(R"({"total":0,"data":[],})"), QByteArray("{\"total\":0,\"data\":[\"\xff\"]}")}) {
        // The four cases are a number with a leading zero, text after the closing brace, a
        // trailing comma, and a byte that is not valid UTF-8.
        EXPECT_FALSE(QZStockList::stockListFromJson(bad)) << bad.constData();
    }
}

TEST_F(QZStockListTest, ListFormMapsKeysOntoFields)
{
    // This form is a bare array of objects with no total to check. Keys are matched by name, so
    // fields may be missing or come in any order.
    const QByteArray document = R"([
        {"code": "600519.sh", "dataType": "30000", "cnName": "贵州茅台", "enName": "moutai",
         "cnSpell": "guizhoumaotai", "cnSpellAbbr": "gzmt", "exchangeType": "SSE", "other": 1},
        {"securityCode": "AAPL", "cnName": "苹果", "searchType": 1, "type": 3},
        "not an object"
    ])";
    const std::optional<QZStockList::Rows> read = QZStockList::stockListFromJson(document);
    ASSERT_TRUE(read);
    // The third element is a text and is skipped without failing the document.
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(read->at(0).code(), "600519.sh");
    EXPECT_EQ(read->at(0).codeShowed(), "600519");
    EXPECT_EQ(read->at(0).enName(), "MOUTAI");
    EXPECT_EQ(read->at(0).cnSpellAbbr(), "GZMT");
    EXPECT_EQ(read->at(0).exchangeType(), "SSE");
    // This object has no code key, so code() answers with its securityCode.
    EXPECT_EQ(read->at(1).code(), "AAPL");
    EXPECT_EQ(read->at(1).searchType(), 1);
    EXPECT_EQ(read->at(1).type(), 3);
}

TEST_F(QZStockListTest, DocumentsOfOtherShapesGiveNone)
{
    // In order: a document cut off in the middle, a lone text, a lone number, and no bytes at all.
    for (const QByteArray &bad : {QByteArray("{\"total\": 1, \"data\": [[\"A\""), QByteArray("\"text\""),
                                  QByteArray("12"), QByteArray("")}) {
        EXPECT_FALSE(QZStockList::stockListFromJson(bad)) << bad.constData();
    }
    // An empty array is a valid table without rows, so it gives an empty list and not none.
    const std::optional<QZStockList::Rows> empty = QZStockList::stockListFromJson("[]");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(QZStockListTest, PathRules)
{
    // The working directory belongs to the whole process, so it is kept here and put back below.
    // Short relative names are needed to reach the length limit, which the long path of a
    // temporary folder would pass at once.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    ASSERT_TRUE(writeFile("abcd.json", codesDocument({"AAPL"})));   // 9 characters
    ASSERT_TRUE(writeFile("abcde.json", codesDocument({"AAPL"})));  // 10 characters
    // The file exists and holds a valid row, so only the length of the path can make this none.
    // One more character, ten in all, is enough to have the file read.
    EXPECT_FALSE(QZStockList::stockListToQZStockSearchItem("abcd.json"));
    // With value_or a refused path shows as size 0 and a failed check, where reading an absent
    // optional would be undefined.
    EXPECT_EQ(QZStockList::stockListToQZStockSearchItem("abcde.json").value_or(QZStockList::Rows()).size(), 1);
    QDir::setCurrent(previous);

    // No file is an empty list, not none.
    const std::optional<QZStockList::Rows> missing =
        QZStockList::stockListToQZStockSearchItem(m_dir.filePath("missing.json"));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isEmpty());
}

TEST_F(QZStockListTest, SourceTwoFallsBackToTheShippedCopy)
{
    ASSERT_TRUE(writeBundle(codesDocument({"BUNDLE.HK"})));
    struct Case
    {
        const char *what;
        QByteArray stored; // empty: no stored file
        QStringList expected;
    };
    // These two rows are written with a total of 3 below, so the stored document parses as JSON
    // but fails its count.
    const QJsonArray two{row("A.HK", "甲"), row("B.HK", "乙")};
    const Case cases[] = {
        {"stored rows win", codesDocument({"STORED.HK"}), {"STORED.HK"}},
        {"no stored file", QByteArray(), {"BUNDLE.HK"}},
        {"failed total check", objectDocument(two, 3), {"BUNDLE.HK"}},
        {"empty list form", "[]", {"BUNDLE.HK"}},
        {"does not parse", "{not json", {"BUNDLE.HK"}},
    };
    for (const Case &c : cases) {
        // Clears the file of the case before, so that the case without a stored file really has
        // none. The first round has nothing to remove, and the result is not checked.
        QFile::remove(QZCodeTableFiles::jsonFilePath());
        if (!c.stored.isEmpty()) {
            ASSERT_TRUE(writeStored(c.stored));
        }
        // Source 2 tries the stored file first. An absent result and an empty list both lead on to
        // the shipped copy.
        EXPECT_EQ(codesOf(QZStockList::stockListObject(2).value_or(QZStockList::Rows())), c.expected) << c.what;
    }
}

TEST_F(QZStockListTest, OtherSources)
{
    ASSERT_TRUE(writeBundle(codesDocument({"BUNDLE.HK"})));
    ASSERT_TRUE(writeStored(codesDocument({"STORED.HK"})));
    // Zero and negative sources give none even though both files are present and valid.
    EXPECT_FALSE(QZStockList::stockListObject(0));
    EXPECT_FALSE(QZStockList::stockListObject(-3));
    EXPECT_EQ(codesOf(QZStockList::stockListObject(1).value_or(QZStockList::Rows())), QStringList{"BUNDLE.HK"});
    // A source above 2 behaves like source 1: it reads the shipped copy and does not look at the
    // stored file.
    EXPECT_EQ(codesOf(QZStockList::stockListObject(7).value_or(QZStockList::Rows())), QStringList{"BUNDLE.HK"});
    // Neither source has rows: the shipped copy's answer stands.
    ASSERT_TRUE(writeBundle("[1"));
    ASSERT_TRUE(writeStored("[]"));
    // The stored file gives an empty list and the shipped copy does not parse. The answer is none,
    // which comes from the shipped copy, and not the empty list of the stored file.
    EXPECT_FALSE(QZStockList::stockListObject(2));
}

TEST_F(QZStockListTest, SharedListLoadsOnDemandAndRereadsWhileEmpty)
{
    // Neither file exists yet and SetUp emptied the shared list, so the load finds no rows.
    EXPECT_TRUE(QZStockList::getStcokData().isEmpty());
    // Still empty, so the next call reads again.
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK", "AAPL"})));
    EXPECT_EQ(codesOf(QZStockList::getStcokData()), (QStringList{"00700.HK", "AAPL"}));
    // Loaded: the file is not read again.
    ASSERT_TRUE(writeStored(codesDocument({"MSFT"})));
    // Two rows are the earlier pair; reading the new file would give one.
    EXPECT_EQ(QZStockList::getStcokData().size(), 2);

    QZSearchStockData tesla;
    tesla.setCode("TSLA");
    // Setting the list replaces it whole, with no merge with the loaded rows and no reading of the
    // file.
    QZStockList::setStockesArray({tesla});
    EXPECT_EQ(codesOf(QZStockList::getStcokData()), QStringList{"TSLA"});
}

TEST_F(QZStockListTest, ChangesApplyToTheLoadedTable)
{
    ASSERT_TRUE(writeStored(codesDocument({"00700.HK"})));
    // The table was never read: a change must not stand in for it.
    QZStockList::changeSharedList([](QZStockList::Rows &rows) {
        QZSearchStockData apple;
        apple.setCode("AAPL");
        rows.append(apple);
    });
    // The change has to load the table first and then append. Appending to the unloaded list would
    // leave AAPL alone, and since the list would no longer be empty, 00700.HK would never be read.
    EXPECT_EQ(codesOf(QZStockList::getStcokData()), (QStringList{"00700.HK", "AAPL"}));
}

// Readers on several threads while another thread replaces and changes the
// list: every snapshot a reader gets is one whole list.
TEST_F(QZStockListTest, ReadersGetWholeSnapshotsWhileTheListIsReplaced)
{
    // Every row of a list carries the same generation number in secName, so a list mixed from two
    // generations can be told by comparing its rows.
    const auto listOf = [](int generation, int size) {
        QZStockList::Rows rows;
        for (int i = 0; i < size; ++i) {
            QZSearchStockData r;
            r.setCode(QStringLiteral("%1.HK").arg(i));
            r.setSecName(QString::number(generation));
            rows.append(r);
        }
        return rows;
    };
    // Filled before the readers start, because reading an empty shared list sends it to the files.
    QZStockList::setStockesArray(listOf(0, 50));
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                // The snapshot is held by value, so the loop below walks one list while the writer
                // goes on replacing the shared one.
                const QZStockList::Rows snapshot = QZStockList::getStcokData();
                const QString generation = snapshot.isEmpty() ? QString() : snapshot.first().secName();
                for (const QZSearchStockData &r : snapshot)
                    if (r.secName() != generation)
                        torn.fetch_add(1);
            }
        });
    }
    for (int g = 1; g <= 300; ++g) {
        // The size runs between 50 and 56, so lists of different lengths follow each other and a
        // length taken from one generation would not fit the next.
        QZStockList::setStockesArray(listOf(g, 50 + g % 7));
        QZStockList::changeSharedList([g](QZStockList::Rows &rows) {
            QZSearchStockData extra;
            extra.setCode("EXTRA");
            // The added row carries the current generation as well. With this thread as the only
            // writer, the change always meets the list set just above, so a snapshot stays uniform
            // with or without the extra row.
            extra.setSecName(QString::number(g));
            rows.append(extra);
        });
    }
    // The readers loop until they see this flag, so it must be set before the joins or they would
    // wait forever.
    stop.store(true);
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(torn.load(), 0);
    // The last round has g = 300 and 300 % 7 = 6, so its list has 56 rows and the appended one
    // makes 57.
    EXPECT_EQ(QZStockList::getStcokData().size(), 50 + 300 % 7 + 1);
}

TEST_F(QZStockListTest, ShippedCopyHoldsTheSandboxUniverse)
{
    // SetUp pointed the shipped copy at a temporary file that this test does not write; clearing
    // that path brings back the real one.
    QZCodeTableFiles::setBundleResourcePathForTesting(QString());
    const std::optional<QZStockList::Rows> shipped = QZStockList::stockListObject(1);
    ASSERT_TRUE(shipped);
    const QList<SandboxCodeTable::Row> universe = SandboxCodeTable::universeRows(SandboxMarket());
    // The loop indexes both lists with one counter, so equal sizes must be certain first. Rows are
    // compared by position, which makes their order part of the check.
    ASSERT_EQ(shipped->size(), universe.size());
    for (qsizetype i = 0; i < universe.size(); ++i) {
        EXPECT_EQ(shipped->at(i).code(), universe.at(i).code);
        EXPECT_EQ(shipped->at(i).cnName(), universe.at(i).cnName);
        EXPECT_EQ(shipped->at(i).cnSpellAbbr(), universe.at(i).cnSpellAbbr);
        EXPECT_EQ(shipped->at(i).exchangeType(), universe.at(i).exchangeType);
    }
}

} // namespace
