#pragma once

namespace qz {

// Installs the indicators' defaults and archive format into the preference
// store (qz::TechInfoCodec), which keeps the archived parameters opaque.
class TechInfoPreferences
{
public:
    static void install();
};

} // namespace qz
