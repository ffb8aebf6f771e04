#pragma once

#include <QByteArray>
#include <QString>

class SandboxHttpServer;
class SandboxMembers;

// The demo members' avatar pictures, served as small PNG files over the HTTP
// API. A member whose avatar is a path ("/avatar/QZ80000001.png") gets it
// served there, and its avatar address becomes the full address on this
// server, as the sign-in answer hands it to the client.
class SandboxAvatarRoute
{
public:
    SandboxAvatarRoute() = delete;

    static constexpr int kSide = 64;

    static void attach(SandboxHttpServer *server, SandboxMembers *members);
    // A kSide x kSide PNG of a head and shoulders on a background of the
    // given colour (0xRRGGBB).
    static QByteArray picture(quint32 backgroundRgb);
};
