/*
 * Draws and encodes small PNG pictures by hand, with zlib supplying the compression and the
 * checksums, and registers one route for each member that has an avatar. Each picture is made once
 * when the routes are attached, and its bytes are kept in the route's handler. The HTTP server
 * must already be listening, because the address written back to the member contains its base URL.
 */
#include "sandbox/SandboxAvatarRoute.h"

#include "sandbox/SandboxHttpAnswer.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxMembers.h"

#include <QUrl>

#include <zlib.h>

namespace {

// PNG integers are big-endian: 64 is written as the bytes 00 00 00 40.
void sandboxPngUInt32(QByteArray &out, quint32 value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

// The length counts the data alone, while the checksum covers the type and the data. The type must
// have four characters.
void sandboxPngChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    sandboxPngUInt32(out, quint32(data.size()));
    QByteArray typed(type, 4);
    typed.append(data);
    out.append(typed);
    sandboxPngUInt32(out, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                        uInt(typed.size()))));
}

} // namespace

QByteArray SandboxAvatarRoute::picture(quint32 backgroundRgb)
{
    // RGB rows, each behind filter byte 0.
    QByteArray rows;
    rows.reserve((kSide * 3 + 1) * kSide);
    const double c = (kSide - 1) / 2.0;
    for (int y = 0; y < kSide; ++y) {
        rows.append('\0');
        for (int x = 0; x < kSide; ++x) {
            const double dx = x - c;
            const double headY = y - kSide * 0.38;
            // The body's centre, 65.28, lies below the last row, 63, so only the top of its circle
            // shows, from row 40 on. The head ends at row 35, which leaves a gap between them.
            const double bodyY = y - kSide * 1.02;
            const bool head = dx * dx + headY * headY <= (kSide * 0.18) * (kSide * 0.18);
            const bool body = dx * dx + bodyY * bodyY <= (kSide * 0.40) * (kSide * 0.40);
            const quint32 rgb = (head || body) ? 0xF4F6FAu : backgroundRgb;
            rows.append(char(rgb >> 16)).append(char(rgb >> 8)).append(char(rgb));
        }
    }
    uLongf packedSize = compressBound(uLong(rows.size()));
    QByteArray packed(int(packedSize), Qt::Uninitialized);
    if (compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
                 reinterpret_cast<const Bytef *>(rows.constData()), uLong(rows.size())) != Z_OK)
        return QByteArray();
    // compress has replaced the bound in packedSize with the real length; the unused tail must not
    // enter the chunk.
    packed.resize(int(packedSize));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    sandboxPngUInt32(header, kSide);
    sandboxPngUInt32(header, kSide);
    // Eight bits per sample and colour type 2 (RGB) match the three bytes per pixel written above;
    // the zeros are the standard compression and filter methods and no interlacing.
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    sandboxPngChunk(png, "IHDR", header);
    sandboxPngChunk(png, "IDAT", packed);
    sandboxPngChunk(png, "IEND", QByteArray());
    return png;
}

void SandboxAvatarRoute::attach(SandboxHttpServer *server, SandboxMembers *members)
{
    if (!server || !members || !server->isListening())
        return;
    static const quint32 backgrounds[] = {0x2F6FE0u, 0xE08A2Fu, 0x1AA665u, 0x8A5CD6u};
    int n = 0;
    for (SandboxMember member : members->members()) {
        if (member.avatar.isEmpty())
            continue;
        // A full address is cut back to its path, so one written by an earlier call gets the
        // current base URL below.
        const QString path = member.avatar.startsWith(QLatin1Char('/')) ? member.avatar
                                                                         : QUrl(member.avatar).path();
        // The colour index moves on only for members with an avatar, and the fifth picture takes
        // the first colour again.
        const QByteArray body = picture(backgrounds[n++ % 4]);
        server->addRoute(path, SandboxHttpRequest::Method::Get, SandboxHttpServer::Signing::None,
                         [body](const SandboxHttpRequest &) {
                             return SandboxHttpAnswer::plain(200, "image/png", body);
                         });
        member.avatar = server->baseUrl() + path;
        members->updateMember(member);
    }
}
