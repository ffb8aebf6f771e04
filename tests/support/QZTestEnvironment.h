#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace qz::test {

// Runs its set-up once, before the first test of the executable: what start-up
// would have installed for the folder's tests.
class StartUpEnvironment : public ::testing::Environment
{
public:
    explicit StartUpEnvironment(std::function<void()> setUp) : m_setUp(std::move(setUp)) {}
    void SetUp() override { m_setUp(); }

    // For a file-scope constant: `const auto *const env = StartUpEnvironment::add(...)`.
    static ::testing::Environment *add(std::function<void()> setUp)
    {
        return ::testing::AddGlobalTestEnvironment(new StartUpEnvironment(std::move(setUp)));
    }

private:
    std::function<void()> m_setUp;
};

} // namespace qz::test
