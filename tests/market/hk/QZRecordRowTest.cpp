#include "market/hk/QZHKSectionListLogic.h"
#include "market/list/QZListRecordRows.h"

#include "BlockFundFlowMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
        row.setValue(QString::fromStdString(r->GetString(record, f)),
                     QString::fromStdString(rename(f->name())));
    }
    return row;
}

// Every key of the row holds the same text, null or empty alike.
void expectRecordRowsEqual(const QZMraketSocketModel &actual, const QZMraketSocketModel &expected)
{
    for (const QString &key : QZMraketSocketModel::keyValueTable().keys()) {
        const QVariant a = actual.valueForKey(key);
        const QVariant e = expected.valueForKey(key);
        EXPECT_EQ(a.toString(), e.toString()) << qPrintable(key);
        EXPECT_EQ(a.toString().isNull(), e.toString().isNull()) << qPrintable(key);
    }
    EXPECT_EQ(actual.codeShowed(), expected.codeShowed());
}

std::string recordRowDetailName(const std::string &name)
{
    return name == "PE" ? "pe" : name == "PB" ? "pb" : name == "peTTM" ? "peTtm" : name;
}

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
    EXPECT_EQ(row.codeShowed(), QStringLiteral("600000"));
    EXPECT_EQ(row.name, QStringLiteral("浦发银行"));
    EXPECT_EQ(row.valueForKey(u"pe").toString(), QStringLiteral("12.3"));
    EXPECT_EQ(row.valueForKey(u"peTtm").toString(), QStringLiteral("11.9"));
    EXPECT_TRUE(QZListRecordRows::rowFromRecord(sparse).lastPrice.isEmpty());
}

TEST(QZRecordRowTest, ABlockRecordGivesTheRowOfItsFieldsSetByName)
{
    HqBlockListDataVO block;
    const google::protobuf::Descriptor *type = block.GetDescriptor();
    const google::protobuf::Reflection *r = block.GetReflection();
    // Every other field filled, so both filled and empty fields are compared.
    for (int i = 0; i < type->field_count(); i += 2)
        r->SetString(&block, type->field(i), "v" + std::to_string(i));
    const auto sameName = [](const std::string &name) { return name; };
    expectRecordRowsEqual(QZHKSectionListLogic::rowFromBlockRecord(block), recordRowByName(block, sameName));
    expectRecordRowsEqual(QZHKSectionListLogic::rowFromBlockRecord(HqBlockListDataVO()),
                          recordRowByName(HqBlockListDataVO(), sameName));
}

} // namespace
