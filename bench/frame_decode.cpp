// Frame decode throughput: the codec (header, inflate, envelope parse) and the
// stream assembler, beside the libraries' own limit on the same bodies: raw
// zlib inflate into a buffer of known size plus a plain protobuf parse.

#include "protocol/wire/QZFrameAssembler.h"
#include "protocol/wire/QZFrameCodec.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <benchmark/benchmark.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <zlib.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {

// One encoded frame in the forms the benchmarks need: whole for the codec, body alone for raw
// zlib.
struct BenchFrame
{
    QByteArray frame;    // header + deflated body
    QByteArray body;     // deflated body
    qsizetype plainSize; // inflated size
    // Chooses the envelope for the plain parse: PBNotify when true, PBResponse when false.
    bool push;
};

// The frames of one mix and the same bytes joined in the same order, so wireBytes equals the
// stream's length and all three benchmarks work on identical data.
struct BenchMix
{
    std::vector<BenchFrame> frames;
    QByteArray stream; // every frame back to back, as the socket delivers them
    qint64 wireBytes = 0;
    qint64 plainBytes = 0;
};

// Quote-like text: prices, volumes, codes and flags, as the servers send them.
void benchFillStrings(google::protobuf::Message *m, std::mt19937 &rng)
{
    // Reflection lets one function fill any message type. Only singular string fields are set;
    // repeated fields and numbers keep their defaults.
    const google::protobuf::Descriptor *d = m->GetDescriptor();
    const google::protobuf::Reflection *r = m->GetReflection();
    char text[32];
    for (int i = 0; i < d->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *f = d->field(i);
        if (f->is_repeated() || f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_STRING)
            continue;
        // Each field draws once for the kind of text and once for its value. A draw of 305200 in
        // the first case gives "305.200". The last case gives a flag, "0" or "1".
        switch (rng() % 4) {
        case 0:
            std::snprintf(text, sizeof text, "%.3f", double(rng() % 500000) / 1000.0);
            break;
        case 1:
            std::snprintf(text, sizeof text, "%u", unsigned(rng() % 100000000));
            break;
        case 2:
            std::snprintf(text, sizeof text, "%05u.HK", unsigned(rng() % 10000));
            break;
        default:
            std::snprintf(text, sizeof text, "%u", unsigned(rng() % 2));
            break;
        }
        r->SetString(m, f, text);
    }
}

// Adds rows until the encoded envelope reaches targetPlain. There is at least one row, and the
// result overshoots the target by up to about a row.
BenchFrame benchAnswer(qsizetype targetPlain, std::mt19937 &rng)
{
    HqDetailBySecurityCodesResponse list;
    PBResponse response;
    response.set_requestid("0x600000c4a0f0_17041608001231804289383");
    response.set_requestmsgtype(HqRealTimeQueryDetailRequestMsgType);
    response.set_responsemsgtype(HqDetailBySecurityCodesResponseMsgType);
    do {
        benchFillStrings(list.add_data(), rng);
        // PackFrom replaces the payload, so the whole list is packed again for each row. That cost
        // falls in the set-up, not in the timing.
        response.mutable_payload()->PackFrom(list);
    } while (qsizetype(response.ByteSizeLong()) < targetPlain);
    const QByteArray frame = QZFrameCodec::encodeResponseFrame(response).value();
    // The first four bytes are the frame's header; zlib gets what follows.
    return {frame, frame.mid(4), qsizetype(response.ByteSizeLong()), false};
}

BenchFrame benchPush(std::mt19937 &rng)
{
    StatisticsNotify stat;
    benchFillStrings(&stat, rng);
    // Set after the random fill, which would otherwise overwrite the code and the type.
    stat.set_stockcode("00700.HK");
    stat.set_datatype("10000");
    PBNotify notify;
    notify.set_notifymsgtype(StatisticsMsgType);
    notify.set_notifyid(int(rng() % 100000));
    notify.set_notifytime(1704160800000ULL + rng() % 100000);
    notify.mutable_payload()->PackFrom(stat);
    const QByteArray frame = QZFrameCodec::encodeNotifyFrame(notify).value();
    return {frame, frame.mid(4), qsizetype(notify.ByteSizeLong()), true};
}

// The values are the benchmark arguments, and the first four also index the sizes in benchMix.
// Keep both orders in step.
enum BenchMixKind { kAnswers1K, kAnswers4K, kAnswers16K, kAnswers64K, kPushes, kMixed };

// Builds a mix on first use and keeps it; a non-empty frame list marks it as built. The seed
// depends on the kind alone, so the data is the same whichever benchmark asks first.
const BenchMix &benchMix(int kind)
{
    static BenchMix mixes[6];
    BenchMix &mix = mixes[kind];
    if (!mix.frames.empty())
        return mix;
    std::mt19937 rng(1234 + kind);
    auto add = [&mix](BenchFrame f) {
        mix.wireBytes += f.frame.size();
        mix.plainBytes += f.plainSize;
        mix.stream += f.frame;
        // The move comes last, because the lines above still read the frame.
        mix.frames.push_back(std::move(f));
    };
    const qsizetype sizes[] = {1024, 4096, 16384, 65536};
    switch (kind) {
    case kAnswers1K:
    case kAnswers4K:
    case kAnswers16K:
    case kAnswers64K:
        for (int i = 0; i < 32; ++i)
            add(benchAnswer(sizes[kind], rng));
        break;
    case kPushes:
        for (int i = 0; i < 2000; ++i)
            add(benchPush(rng));
        break;
    case kMixed:
        // A busy screen: a few list answers among many quote pushes.
        for (int i = 0; i < 400; ++i) {
            // Of the 400 frames, every 25th is an answer: 16 answers, four of each size, among 384
            // pushes.
            if (i % 25 == 0)
                add(benchAnswer(sizes[(i / 25) % 4], rng));
            else
                add(benchPush(rng));
        }
        break;
    }
    return mix;
}

void benchReport(benchmark::State &state, const BenchMix &mix)
{
    state.SetItemsProcessed(state.iterations() * qint64(mix.frames.size()));
    state.SetBytesProcessed(state.iterations() * mix.wireBytes);
    // The library multiplies this per-pass figure by the iterations and divides by the time: 2 MB
    // a pass, 100 passes in 0.5 s, gives 400.
    state.counters["inflated_MB/s"] = benchmark::Counter(
        double(mix.plainBytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// The limit: zlib inflate into a reused buffer of the known size, then a
// plain parse into a reused envelope.
void BM_LibraryLimit(benchmark::State &state)
{
    const BenchMix &mix = benchMix(int(state.range(0)));
    // 1 MiB leaves ample room above the largest answers, which are about 64 KB inflated.
    QByteArray out(1 << 20, Qt::Uninitialized);
    PBResponse response;
    PBNotify notify;
    for (auto _ : state) {
        for (const BenchFrame &f : mix.frames) {
            // uncompress reads size as the room available and overwrites it with the inflated
            // length. Without the reset, a small frame would leave too little room for a larger
            // one after it.
            uLongf size = uLongf(out.size());
            if (uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                           reinterpret_cast<const Bytef *>(f.body.constData()), uLong(f.body.size()))
                != Z_OK)
                state.SkipWithError("inflate failed");
            const bool ok = f.push ? notify.ParseFromArray(out.constData(), int(size))
                                   : response.ParseFromArray(out.constData(), int(size));
            benchmark::DoNotOptimize(ok);
        }
    }
    benchReport(state, mix);
}

// The codec on whole frames: header, the Part's inflate, envelope parse.
void BM_CodecDecodeFrame(benchmark::State &state)
{
    const BenchMix &mix = benchMix(int(state.range(0)));
    for (auto _ : state) {
        for (const BenchFrame &f : mix.frames) {
            // A new decoded frame is made and destroyed each time, so its allocations count here,
            // unlike in the limit above with its reused envelopes.
            QZDecodedFrame decoded = QZFrameCodec::decodeFrameData(f.frame);
            benchmark::DoNotOptimize(decoded.envelope());
        }
    }
    benchReport(state, mix);
}

// The receive path: the stream in 16 KB reads through the assembler.
void BM_AssemblerFeed(benchmark::State &state)
{
    const BenchMix &mix = benchMix(int(state.range(0)));
    constexpr qsizetype kRead = 16384;
    for (auto _ : state) {
        // A new assembler for each pass, so no pass starts with bytes left from another.
        QZFrameAssembler assembler;
        qsizetype routed = 0;
        // Reads ignore frame boundaries, and the last one is shorter: 40,000 bytes arrive as
        // 16384, 16384 and 7232.
        for (qsizetype pos = 0; pos < mix.stream.size(); pos += kRead) {
            const QList<QZDecodedFrame> frames =
                assembler.feed(QByteArrayView(mix.stream).sliced(pos, qMin(kRead, mix.stream.size() - pos)));
            routed += frames.size();
        }
        // The stream ends on a frame boundary, so every frame must be out by now. Only the count
        // is checked, not the contents.
        if (routed != qsizetype(mix.frames.size()))
            state.SkipWithError("frames lost");
    }
    benchReport(state, mix);
}

// Relies on the kinds being consecutive from kAnswers1K to kMixed. A new kind has to go between
// them, and the array in benchMix must grow with it.
void benchArgs(benchmark::internal::Benchmark *b)
{
    b->ArgName("mix");
    for (int kind = kAnswers1K; kind <= kMixed; ++kind)
        b->Arg(kind);
}

} // namespace

// mix: 0 = 1 KB answers, 1 = 4 KB, 2 = 16 KB, 3 = 64 KB, 4 = 200-byte pushes, 5 = mixed.
BENCHMARK(BM_LibraryLimit)->Apply(benchArgs);
BENCHMARK(BM_CodecDecodeFrame)->Apply(benchArgs);
BENCHMARK(BM_AssemblerFeed)->Apply(benchArgs);

BENCHMARK_MAIN();
