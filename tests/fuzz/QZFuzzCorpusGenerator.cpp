// Writes the seed corpus of every fuzz target from the project's own
// encoders, the sandbox's answers and the resource files, plus the inputs of
// faults found before. Run once by hand; its output is committed:
//   qz_fuzz_corpus <source dir>

#include "tests/fuzz/QZFuzzScreenCorpus.h"
#include "tests/support/QZZlibBomb.h"

#include "platform/QZKeyedArchiver.h"
#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxCodeTable.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMarket.h"

#include "PBEnvelope.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The source directory, set once by main before the first writer runs. Seeds are written below it,
// and the proto and theme files are read from it.
QString gQZFuzzRoot;

// Writes one seed to tests/fuzz/corpus/<target>/<name>, making the directory when needed. A
// failure is printed and the run goes on with the next seed.
void qzFuzzWrite(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString dir = gQZFuzzRoot + QStringLiteral("/tests/fuzz/corpus/") + QLatin1String(target);
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    // Truncating keeps the tail of a longer earlier seed from surviving. The write is tried only
    // after a successful open, and a short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

QByteArray qzFuzzJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Every field set once (a repeated field twice), nested messages one level
// deep, Any fields left empty.
void qzFuzzFill(Message *m, int depth)
{
    // The fields are found through the descriptor, so one routine fills every message type and new
    // fields are picked up without a change here.
    const Descriptor *d = m->GetDescriptor();
    const Reflection *r = m->GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor *f = d->field(i);
        // A single field passes the inner loop once, with n at 0. Only repeated fields see n at 1.
        const int times = f->is_repeated() ? 2 : 1;
        for (int n = 0; n < times; ++n) {
            switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_STRING: {
                const std::string text = n == 0 ? "00700.HK" : "12.345";
                // Reflection insists on Add for repeated fields and Set for single ones, and the
                // wrong one ends the program. The same choice is made in each case below.
                f->is_repeated() ? r->AddString(m, f, text) : r->SetString(m, f, text);
                break;
            }
            case FieldDescriptor::CPPTYPE_INT32:
                // A repeated field gets -7 and -8, so negative numbers are encoded too, and a
                // single one gets 700.
                f->is_repeated() ? r->AddInt32(m, f, -7 - n) : r->SetInt32(m, f, 700);
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                f->is_repeated() ? r->AddInt64(m, f, 1704160800000LL + n)
                                 : r->SetInt64(m, f, 1704160800000LL);
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                f->is_repeated() ? r->AddUInt32(m, f, 3u + n) : r->SetUInt32(m, f, 3u);
                break;
            case FieldDescriptor::CPPTYPE_UINT64:
                f->is_repeated() ? r->AddUInt64(m, f, 5u + n) : r->SetUInt64(m, f, 5u);
                break;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                f->is_repeated() ? r->AddDouble(m, f, 1.5 + n) : r->SetDouble(m, f, 1.5);
                break;
            case FieldDescriptor::CPPTYPE_FLOAT:
                f->is_repeated() ? r->AddFloat(m, f, 2.5f + n) : r->SetFloat(m, f, 2.5f);
                break;
            case FieldDescriptor::CPPTYPE_BOOL:
                f->is_repeated() ? r->AddBool(m, f, n == 0) : r->SetBool(m, f, true);
                break;
            case FieldDescriptor::CPPTYPE_ENUM: {
                // The last declared value is taken because the first is the default, and a proto3
                // field holding its default is not written out.
                const auto *value = f->enum_type()->value(f->enum_type()->value_count() - 1);
                f->is_repeated() ? r->AddEnum(m, f, value) : r->SetEnum(m, f, value);
                break;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // The outer message is at depth 0 and its children at 1, where message fields are
                // skipped. That also ends the recursion for a type that contains itself.
                if (depth < 1 && f->message_type()->full_name() != "google.protobuf.Any")
                    qzFuzzFill(f->is_repeated() ? r->AddMessage(m, f) : r->MutableMessage(m, f),
                               depth + 1);
                break;
            }
        }
    }
}

// Builds one frame of each sort with the project's encoder, then joins them into streams that are
// whole, cut, or broken in the middle.
void qzFuzzFrames()
{
    PBResponse response;
    response.set_requestid("0x600000c4a0f0_17041608001231804289383");
    response.set_requestmsgtype(HqRealTimeQueryTenLevelRequestMsgType);
    response.set_responsecode(0);
    response.set_responsemsg("ok");
    PBNotify notify;
    notify.set_notifymsgtype(StatisticsMsgType);
    notify.set_notifyid(12);
    notify.mutable_payload()->set_type_url("type.googleapis.com/StatisticsNotify");
    // The Any holds raw bytes, so this filler is carried in the envelope without having to parse
    // as the named type.
    notify.mutable_payload()->set_value(std::string(64, 's'));
    // The encoder gives an optional, and value() throws when it is empty, so a frame that can't be
    // encoded stops the run instead of leaving an empty seed.
    const QByteArray answer = QZFrameCodec::encodeResponseFrame(response).value();
    const QByteArray push = QZFrameCodec::encodeNotifyFrame(notify).value();
    const QByteArray plainPush = QZFrameCodec::encodeNotifyFrame(notify, false).value();
    const QByteArray heartbeat = QZFrameCodec::heartbeatFrame();
    const QByteArray request = QZFrameCodec::encodeRequestFrame(5, nullptr, "init", "sid").value();
    const QByteArray json =
        QZFrameCodec::encodeJsonFrame(
            {{"head", QVariantMap{{"serviceName", "svc"}, {"responseCode", "0"}, {"topicId", ""}}}})
            .value();
    const QByteArray pong = QByteArray::fromHex("00000004") + "Pong";
    // A count of zero cuts, so the frame behind it is delivered whole.
    const QByteArray none(1, '\0');
    // The first byte is the number of cuts, the next bytes their distances.
    qzFuzzWrite("frame_assembler", "answer", none + answer);
    qzFuzzWrite("frame_assembler", "push", none + push);
    qzFuzzWrite("frame_assembler", "plain_push", none + plainPush);
    qzFuzzWrite("frame_assembler", "heartbeat", none + heartbeat);
    qzFuzzWrite("frame_assembler", "request", none + request);
    qzFuzzWrite("frame_assembler", "json", none + json);
    qzFuzzWrite("frame_assembler", "pong", none + pong);
    // Three cuts at distances 2, 5 and 40, followed by three frames back to back.
    qzFuzzWrite("frame_assembler", "three_cut",
                QByteArray::fromHex("030205") + char(40) + answer + heartbeat + push);
    // The stray bytes stand between two good answers, so the seed covers both what comes before
    // the bad header and what follows it.
    qzFuzzWrite("frame_assembler", "overlong",
                none + answer + QByteArray::fromHex("4807A121") + answer);
    qzFuzzWrite("frame_assembler", "negative_length",
                none + QByteArray::fromHex("49000010") + QByteArray(16, 'x'));
    qzFuzzWrite("frame_assembler", "server_sent_type_one", none + request + answer);
    // A frame accepted by its length that inflates one byte past the ceiling.
    const QByteArray bomb = qz::zlibBomb(QZFrameHeader::kMaxInflatedLength + 1);
    // One cut at distance 2. The header gives the packed size of the bomb, not the size it
    // inflates to, and good answers stand on both sides of it.
    qzFuzzWrite("frame_assembler", "inflate_bomb",
                QByteArray::fromHex("0102") + answer
                    + QZFrameCodec::protocBufHeaderDataForProtocol(1, 2, 0, quint32(bomb.size()))
                    + bomb + answer);
}

// Writes one seed for each top-level message in the proto directory, filled by qzFuzzFill and
// packed into a response, a push or a request.
void qzFuzzEnvelopes()
{
    const QDir dir(gQZFuzzRoot + QStringLiteral("/protocol/messages"));
    int index = 0;
    // Sorting by name keeps the order the same from run to run. The kind of envelope follows from
    // that order, so a message added early shifts the kinds of those after it.
    for (const QString &proto : dir.entryList({QStringLiteral("*.proto")}, QDir::Files, QDir::Name)) {
        const google::protobuf::FileDescriptor *file =
            google::protobuf::DescriptorPool::generated_pool()->FindFileByName(proto.toStdString());
        // A proto file whose generated code is not linked into this program, or is registered
        // under another name, has no descriptor and is passed over. The index does not move for
        // it.
        if (!file)
            continue;
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor *d = file->message_type(i);
            const Message *prototype =
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(d);
            // The factory keeps the prototype, while New() hands over a fresh message that the
            // caller must free.
            std::unique_ptr<Message> message(prototype->New());
            qzFuzzFill(message.get(), 0);
            std::string body;
            // The envelopes take turns: index 0 is a response, 1 a push, 2 a request, and index 4
            // is a push again.
            char kind = char(index % 3);
            if (kind == 0) {
                PBResponse e;
                e.set_requestid("r");
                // PackFrom sets both the type URL and the bytes, so the receiver can tell which
                // message is inside.
                e.mutable_payload()->PackFrom(*message);
                body = e.SerializeAsString();
            } else if (kind == 1) {
                PBNotify e;
                e.set_notifymsgtype(StatisticsMsgType);
                e.mutable_payload()->PackFrom(*message);
                body = e.SerializeAsString();
            } else {
                PBRequest e;
                e.set_requestid("q");
                e.set_sid("sid");
                e.mutable_payload()->PackFrom(*message);
                body = e.SerializeAsString();
            }
            // The kind byte goes first and the serialized envelope follows it directly.
            qzFuzzWrite("envelope_mapper", QString::fromStdString(d->name()),
                        QByteArray(1, kind) + QByteArray::fromStdString(body));
            ++index;
        }
    }
}

void qzFuzzServerLists(const SandboxAppRoutes &routes)
{
    // Each list of servers sits under a "bgp" key within its section.
    const auto section = [](QJsonArray servers) { return QJsonObject{{"bgp", servers}}; };
    // The port is taken as a JSON value so that a seed can give it as a number or as text, as the
    // "hq" section below does.
    const auto server = [](const QJsonValue &port) {
        return QJsonObject{{"ip", "127.0.0.1"}, {"port", port}, {"text", "沙盒"}, {"tc_text", "沙盒"}};
    };
    qzFuzzWrite("server_list", "sandbox",
                qzFuzzJson(QJsonObject{{"platform", section({server(18081)})},
                                       {"hq", section({server(18082), server("18084")})},
                                       {"pcHqPush", section({server(18083)})}}));
    qzFuzzWrite("server_list", "empty_sandbox", qzFuzzJson(routes.serverList()));
    // Ports that don't fit: 1e300 is beyond every integer type, 65536 is one above the highest
    // port, and others are zero, letters or far too many digits. A bare 7 also stands where an
    // entry object belongs.
    qzFuzzWrite("server_list", "port_1e300",
                R"({"platform":{"bgp":[{"ip":"10.0.0.1","port":1e300},{"ip":"10.0.0.2","port":-1e300}]},)"
                R"("hq":{"bgp":[{"ip":"10.0.0.3","port":0},{"ip":"10.0.0.4","port":65536}]},)"
                R"("pcHqPush":{"bgp":[{"ip":"10.0.0.5","port":"abc"},{"ip":"10.0.0.6","port":"99999999999999999999"},7]}})");
}

void qzFuzzConfiguration(const SandboxAppRoutes &routes)
{
    const QJsonObject config = routes.configuration(QStringLiteral("http://127.0.0.1:18080"));
    qzFuzzWrite("client_config", "sandbox",
                qzFuzzJson(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"config", config}}));
    // Values of the wrong shape: a word for the refresh rate, a number for an address list, an
    // array for the URLs. The address text mixes a good entry with one that has no port and one
    // whose port, 99999, is too high.
    qzFuzzWrite("client_config", "commons",
                qzFuzzJson(QJsonObject{
                    {"commons", QJsonObject{{"customerServicePhone", ""}, {"refreshRate", "x"}}},
                    {"qzSocketInterfaceAddress", "1.2.3.4:8|a;bad;5.6.7.8:99999|b"},
                    {"hqSocketInterfaceAddress", 7},
                    {"urls", QJsonArray{1, 2}}}));
}

// Writes small tables in both document forms, then two irregular ones. In the last, the third row
// has nine values where the others have ten, and some texts are spelled with JSON escapes.
void qzFuzzCodeTables()
{
    const SandboxMarket market;
    // The first 40 rows, or fewer if there are not so many, keep the seed small enough to mutate
    // quickly.
    QList<SandboxCodeTable::Row> rows = SandboxCodeTable::universeRows(market).mid(0, 40);
    rows += SandboxCodeTable::generatedRows(20);
    qzFuzzWrite("code_table", "object", SandboxCodeTable::document(rows, SandboxCodeTable::Form::Object));
    qzFuzzWrite("code_table", "list",
                SandboxCodeTable::document(rows.mid(0, 10), SandboxCodeTable::Form::List));
    // The document is made from three rows, then each quoted 3 in its text becomes a quoted 9, so
    // a total written that way no longer agrees with the rows.
    qzFuzzWrite("code_table", "bad_total",
                SandboxCodeTable::document(rows.mid(0, 3), SandboxCodeTable::Form::Object)
                    .replace("\"3\"", "\"9\""));
    // Texts repeated within a row and down a column, beside escaped ones.
    qzFuzzWrite("code_table", "repeats",
                QByteArray(R"({"total":3,"data":[["A","1","名","名","名","x","x","名","名","SEHK"],)"
                           R"(["B","1","名","名\u540d","\u540d","","","","","SEHK"],)"
                           R"(["C","2",null,"","名","x","X","名",null]]})"));
}

void qzFuzzThemes()
{
    const QDir dir(gQZFuzzRoot + QStringLiteral("/resources/themes"));
    // Each theme goes into the corpus byte for byte under its own file name, and one that can't be
    // opened is skipped.
    for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            qzFuzzWrite("theme_xml", name, file.readAll());
    }
}

void qzFuzzArchives()
{
    // One map with many value types side by side: text, a nested list, a flag, whole and
    // fractional numbers, bytes, a null and a time. The byte array is given its length because its
    // first byte is zero, where a plain C string would end.
    const QVariantMap config{{"stockDefinitionVersion", "23"},
                             {"ptServerIPList", QVariantList{QVariantMap{{"IP", "127.0.0.1"},
                                                                         {"Port", "1808"},
                                                                         {"Name", "沙盒"}}}},
                             {"isHKTradingDay", true},
                             {"pushFrequencyNum", 3},
                             {"refreshRate", 2.5},
                             {"bytes", QByteArray("\x00\x01", 2)},
                             {"nothing", QVariant()},
                             {"when", QDateTime::fromMSecsSinceEpoch(1704160800000LL, Qt::UTC)}};
    qzFuzzWrite("keyed_archive", "config", QZKeyedArchiver::archivedDataWithRootObject(config));
    // Signed, unsigned and float values, then a null string beside one holding a single character.
    qzFuzzWrite("keyed_archive", "list",
                QZKeyedArchiver::archivedDataWithRootObject(
                    QVariantList{qint64(-1), quint64(2), 1.0f, QString(), QString("0")}));
    qzFuzzWrite("keyed_archive", "null_root", QZKeyedArchiver::archivedDataWithRootObject(QVariant()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exactly one argument is accepted, since every path is built from it. Nothing has been
    // written at this point.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <source dir>\n", argv[0]);
        return 2;
    }
    gQZFuzzRoot = QString::fromLocal8Bit(argv[1]);
    // The routes keep to this server by pointer, so it is declared first and destroyed last.
    SandboxHttpServer server;
    const SandboxAppRoutes routes(&server);
    qzFuzzFrames();
    qzFuzzEnvelopes();
    qzFuzzServerLists(routes);
    qzFuzzConfiguration(routes);
    qzFuzzCodeTables();
    qzFuzzThemes();
    qzFuzzArchives();
    // The exit status comes from this last step: 0 when it returns true, 1 otherwise.
    return qzFuzzWriteScreenCorpora(gQZFuzzRoot) ? 0 : 1;
}
