/*
 * Keeps two process-wide flags as atomics, so that threads can read and flip them through the
 * static accessors without a lock. Each call touches one flag; the two are not updated as a pair.
 */
#pragma once

#include <atomic>

// Two switches of the code-table store, both on from the start.
class QZStockSaveManager
{
public:
    static QZStockSaveManager *sharedManager();

    static bool checkNetworking() { return sharedManager()->m_checkNetworking.load(); }
    static void setCheckNetworking(bool value) { sharedManager()->m_checkNetworking.store(value); }
    static bool write2Local() { return sharedManager()->m_write2Local.load(); }
    static void setWrite2Local(bool value) { sharedManager()->m_write2Local.store(value); }

private:
    QZStockSaveManager() = default;

    std::atomic<bool> m_checkNetworking{true};
    std::atomic<bool> m_write2Local{true};
};
