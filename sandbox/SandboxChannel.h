#pragma once

#include <QString>

#include <array>

// The three TCP servers the sandbox plays. Each listens on its own port and
// speaks the same frames; they differ in which requests they answer.
enum class SandboxChannel { Platform = 0, Quote = 1, QuotePush = 2 };

inline constexpr std::array<SandboxChannel, 3> kSandboxChannels = {
    SandboxChannel::Platform, SandboxChannel::Quote, SandboxChannel::QuotePush};

inline QString sandboxChannelName(SandboxChannel channel)
{
    switch (channel) {
    case SandboxChannel::Platform:
        return QStringLiteral("platform");
    case SandboxChannel::Quote:
        return QStringLiteral("quote");
    case SandboxChannel::QuotePush:
        return QStringLiteral("quote-push");
    }
    return QString();
}
